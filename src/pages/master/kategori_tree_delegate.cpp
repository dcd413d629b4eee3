/*
 * Paints a category node by hand over the style's own background and turns a click on its pencil
 * into a signal. Painting, size hint and click test share the same constants, and the button's
 * place comes from one function. A change to the layout must therefore be made in both paint() and
 * sizeHint(), or texts are cut short.
 */
#include "pages/master/kategori_tree_delegate.h"

#include "pages/master/kategori_tree_model.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr int margin = 4;
constexpr int buttonSize = 22;
constexpr int dotSize = 6;
constexpr int dotStep = 10;
const QColor dotColour(0x9e, 0x9e, 0x9e);
} // namespace

KategoriTreeDelegate::KategoriTreeDelegate(QIcon editIcon, QObject *parent)
    : QStyledItemDelegate(parent), m_editIcon(std::move(editIcon))
{
}

// Used for drawing and for hit testing, so the two cannot drift apart. A row at 0,0 with a height
// of 40 has its centre at y 19, which puts the button at 4,8 with a side of 22.
QRect KategoriTreeDelegate::editButtonRect(const QRect &rowRect)
{
    return QRect(rowRect.left() + margin, rowRect.center().y() - buttonSize / 2, buttonSize, buttonSize);
}

void KategoriTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With the text cleared the style draws just the background and selection; the two lines are
    // drawn below.
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect button = editButtonRect(option.rect);
    // The icon is drawn 16 pixels wide inside the 22-pixel button, so the clickable area is a
    // little larger than the picture.
    m_editIcon.paint(painter, button.adjusted(3, 3, -3, -3));

    const int depth = index.data(KategoriTreeModel::DepthRole).toInt();
    const int lineHeight = option.fontMetrics.height();
    // The two lines meet at the row's centre: the code lies above it, the name below.
    const int top = option.rect.center().y() - lineHeight;
    // Both lines start after the space for the dots. In a row starting at 0 the button ends at 25,
    // so a node of depth 2 has dots at 33 and 43 and its text at 53.
    const int textLeft = button.right() + 2 * margin + depth * dotStep;
    painter->setPen(Qt::NoPen);
    painter->setBrush(dotColour);
    for (int dot = 0; dot < depth; ++dot)
        painter->drawEllipse(QRect(button.right() + 2 * margin + dot * dotStep,
                                   top + (lineHeight - dotSize) / 2, dotSize, dotSize));

    painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
    const int textWidth = option.rect.right() - textLeft;
    const QString code = index.data(Qt::DisplayRole).toString();
    const QString name = index.data(KategoriTreeModel::NameRole).toString();
    painter->drawText(QRect(textLeft, top, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(code, Qt::ElideRight, textWidth));
    painter->drawText(QRect(textLeft, top + lineHeight, textWidth, lineHeight),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(name, Qt::ElideRight, textWidth));
    painter->restore();
}

// The wider of code and name decides the width. Depth 2 with a text of 100 gives 12 + 22 + 20 +
// 100 + 4 = 158; a font height of 16 gives 32 + 8 = 40 for the row.
QSize KategoriTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int depth = index.data(KategoriTreeModel::DepthRole).toInt();
    const int textWidth =
        std::max(option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()),
                 option.fontMetrics.horizontalAdvance(index.data(KategoriTreeModel::NameRole).toString()));
    return QSize(3 * margin + buttonSize + depth * dotStep + textWidth + margin,
                 std::max(buttonSize, 2 * option.fontMetrics.height()) + 2 * margin);
}

bool KategoriTreeDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Acting on the release rather than the press gives one signal per click. Returning true marks
    // the event as handled; other events and places go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            editButtonRect(option.rect).contains(mouse->position().toPoint())) {
            emit editClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
