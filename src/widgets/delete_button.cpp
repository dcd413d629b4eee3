/*
 * Dresses a CustomButton as an icon-only delete button.
 */
#include "widgets/delete_button.h"

#include "utility/constant.h"
#include "widgets/kit_icon.h"

DeleteButton::DeleteButton(QWidget *parent) : CustomButton(QString(), Constant::red(), parent)
{
    setObjectName(QStringLiteral("deleteButton"));
    setIcon(KitIcon::deleteForever(Qt::white));
    setToolTip(QStringLiteral("Hapus"));
    // Two thirds of the height, at least 12: a height of 36 gives 24, and 15 gives 12 instead of
    // 10.
    const int side = std::max(12, height() * 2 / 3);
    setIconSize(QSize(side, side));
}
