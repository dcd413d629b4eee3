#include "pages/page_slots.h"

#include "pages/master/satuan_screen.h"

#include <QWidget>

QWidget *createSlotPage(int index)
{
    switch (index) {
    case 3:
        return new SatuanScreen;
    default:
        return nullptr;
    }
}
