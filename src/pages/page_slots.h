#pragma once

class QWidget;

// The 24 page slots of the main window. Creates the page of `index` afresh, or nothing for a slot
// that holds no page (yet).
QWidget *createSlotPage(int index);
