#include "widgets/show_delete_confirmation.h"

#include "utility/constant.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QPushButton *textButton(const QString &caption, const QColor &colour, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Constant::subtitle());
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " padding: 6px 16px; }"
                                         "QPushButton:hover, QPushButton:focus { background: #14000000; }")
                              .arg(colour.name()));
    return button;
}

} // namespace

ShowDeleteConfirmation *ShowDeleteConfirmation::open(QWidget *context,
                                                     std::function<void(ShowDeleteConfirmation *)> onDelete)
{
    auto *dialog = new ShowDeleteConfirmation(context, std::move(onDelete));
    dialog->QDialog::open();
    return dialog;
}

ShowDeleteConfirmation::ShowDeleteConfirmation(QWidget *context,
                                               std::function<void(ShowDeleteConfirmation *)> onDelete)
    : OverlayDialog(context), m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("showDeleteConfirmation"));
    setWindowTitle(QStringLiteral("Hapus Data"));

    auto *title = new QLabel(QStringLiteral("Hapus Data"), card());
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(Constant::title());
    auto *text = new QLabel(QStringLiteral("Anda yakin akan menghapus data ini ?"), card());
    text->setObjectName(QStringLiteral("dialogText"));
    text->setFont(Constant::normal());

    m_delete = textButton(QStringLiteral("Hapus"), Constant::red(), card());
    m_cancel = textButton(QStringLiteral("Batal"), QColor(0x33, 0x33, 0x33), card());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    cardLayout()->addWidget(title);
    cardLayout()->addWidget(text);
    cardLayout()->addLayout(buttons);
    card()->setMinimumWidth(360);

    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_onDelete) m_onDelete(this);
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}
