#pragma once

#include <atomic>

// How far a document's layout on a worker thread has come, and the window's way to stop it. Read
// and written from both threads: atomics only.
struct LayoutProgress {
    std::atomic<bool> cancelled{false};
    std::atomic<int> pages{0}; // laid out so far
    std::atomic<int> total{0}; // every page of the document, known once counted; 0 before
};

// Thrown out of a layout whose progress was cancelled; nothing of the file is kept.
struct LayoutCancelled {
};
