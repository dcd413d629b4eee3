/*
 * Each thread waits on a latch sized to n before it calls the body, and the caller goes on only
 * after joining them all.
 */
#pragma once
#include <functional>
#include <latch>
#include <thread>
#include <vector>

// Runs body(0) ... body(n - 1) on n threads, released together.
inline void inParallel(int n, const std::function<void(int)> &body)
{
    std::latch ready(n);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            body(i);
        });
    for (std::thread &t : threads)
        t.join();
}
