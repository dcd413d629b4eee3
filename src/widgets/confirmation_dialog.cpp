/*
 * Fills the card of the OverlayDialog with a title, a text and a row of two buttons. Only the
 * cancel button is connected here, to reject(); a subclass connects confirmButton() itself.
 */
#include "widgets/confirmation_dialog.h"

#include "utility/constant.h"
#include "widgets/text_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ConfirmationDialog::ConfirmationDialog(QWidget *context, const QString &title, const QString &text,
                                       const QString &confirmCaption)
    : OverlayDialog(context)
{
    setWindowTitle(title);

    auto *titleLabel = new QLabel(title, card());
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setFont(Constant::title());
    auto *textLabel = new QLabel(text, card());
    textLabel->setObjectName(QStringLiteral("dialogText"));
    textLabel->setFont(Constant::normal());

    m_confirm = new TextButton(confirmCaption, Constant::red(), card());
    m_cancel = new TextButton(QStringLiteral("Batal"), QColor(0x33, 0x33, 0x33), card());
    // Created without a parent, as addLayout() below hands it to the card's layout.
    auto *buttons = new QHBoxLayout;
    // Three equal stretches share the spare width, giving the same space before, between and after
    // the buttons.
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    cardLayout()->addWidget(titleLabel);
    cardLayout()->addWidget(textLabel);
    cardLayout()->addLayout(buttons);
    card()->setMinimumWidth(360);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}
