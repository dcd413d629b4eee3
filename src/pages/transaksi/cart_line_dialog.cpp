/*
 * Asks what to do with one cart line and closes with a different result code for each of its three
 * buttons. The caller learns the answer from that result alone; the dialog changes nothing in the
 * cart itself. Escape ends a QDialog with result 0, so batal has to keep the value 0 for Escape to
 * mean "Batal".
 */
#include "pages/transaksi/cart_line_dialog.h"

#include "utility/constant.h"
#include "widgets/text_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CartLineDialog::CartLineDialog(QWidget *context) : OverlayDialog(context)
{
    setWindowTitle(QStringLiteral("Hapus Barang"));
    setClosesOnBarrierClick(false);

    auto *title = new QLabel(QStringLiteral("Hapus Barang"), card());
    title->setFont(Constant::title());
    auto *text = new QLabel(QStringLiteral("Anda yakin akan menghapus barang ini ?"), card());
    text->setFont(Constant::normal());

    const QColor dark(0x33, 0x33, 0x33);
    m_edit = new TextButton(QStringLiteral("Edit"), dark, card());
    m_remove = new TextButton(QStringLiteral("Hapus"), Constant::red(), card());
    m_cancel = new TextButton(QStringLiteral("Batal"), dark, card());
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_edit, m_remove, m_cancel}) {
        // One stretch before each button and one after the last give four equal gaps across the
        // row.
        buttons->addStretch(1);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    cardLayout()->addWidget(title);
    cardLayout()->addWidget(text);
    cardLayout()->addLayout(buttons);
    card()->setMinimumWidth(360);

    connect(m_edit, &QPushButton::clicked, this, [this] { done(edit); });
    connect(m_remove, &QPushButton::clicked, this, [this] { done(hapus); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(batal); });
}
