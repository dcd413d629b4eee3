/*
 * Builds the fixed parts of the promotion dialog and routes its buttons: two call the subclass's
 * virtual methods, which decide whether the dialog closes, and the third rejects it directly. The
 * fields layout is still empty when it is placed between title and buttons, so what the subclass
 * adds later appears there.
 */
#include "pages/master/promo_detail_dialog.h"

#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"

#include <QLabel>
#include <QVBoxLayout>

PromoDetailDialog::PromoDetailDialog(QWidget *context, double widthShare, double heightShare)
    : OverlayDialog(context)
{
    setClosesOnBarrierClick(false);
    setWindowTitle(QStringLiteral("Detail Promo"));
    auto *title = new QLabel(QStringLiteral("Detail Promo"));
    title->setFont(Constant::title());
    m_fields = new QVBoxLayout;
    m_update = new CustomButton(QStringLiteral("Update"), Constant::green());
    m_delete = new CustomButton(QStringLiteral("Hapus"), Constant::red());
    m_cancel = new CustomButton(QStringLiteral("Batal"), QColor(0x75, 0x75, 0x75));
    for (CustomButton *button : {m_update, m_delete, m_cancel})
        button->setButtonWidth(ScreenUtil::w(100));

    cardLayout()->addWidget(title);
    cardLayout()->addLayout(m_fields);
    for (CustomButton *button : {m_update, m_delete, m_cancel})
        cardLayout()->addWidget(button, 0, Qt::AlignHCenter);
    cardLayout()->addStretch();
    // The window is measured once, at construction. In a 1000 by 800 window, shares of 0.4 and 0.5
    // give a card exactly 400 wide and at least 400 high, so tall fields can still stretch it.
    const QSize window = ScreenUtil::windowSize();
    card()->setFixedWidth(qRound(window.width() * widthShare));
    card()->setMinimumHeight(qRound(window.height() * heightShare));

    connect(m_update, &QPushButton::clicked, this, [this] { onUpdate(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}
