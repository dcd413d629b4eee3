#pragma once

#include "widgets/overlay_dialog.h"

class CustomButton;
class QVBoxLayout;

// The frame of the two "Detail Promo" dialogs of the browsing page: the title, the fields the
// subclass lays out in fields(), and the buttons "Update" (green), "Hapus" (red) and "Batal" one
// above the other. A click outside does not close it (the typed values would be lost); Escape
// and "Batal" do. The card takes `widthShare` and `heightShare` of the window.
class PromoDetailDialog : public OverlayDialog
{
    Q_OBJECT
public:
    CustomButton *updateButton() const { return m_update; }
    CustomButton *deleteButton() const { return m_delete; }
    CustomButton *cancelButton() const { return m_cancel; }

protected:
    PromoDetailDialog(QWidget *context, double widthShare, double heightShare);

    QVBoxLayout *fields() const { return m_fields; }

    // "Update" was clicked (or Enter pressed in a field).
    virtual void onUpdate() = 0;
    // "Hapus" was clicked.
    virtual void onDelete() = 0;

private:
    QVBoxLayout *m_fields;
    CustomButton *m_update;
    CustomButton *m_delete;
    CustomButton *m_cancel;
};
