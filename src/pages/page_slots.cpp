#include "pages/page_slots.h"

#include <QWidget>

QWidget *createSlotPage(int index)
{
    switch (index) {
    default:
        return nullptr;
    }
}
