#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Draws one category node on two lines: a pencil button in front, then on the first line one grey
// dot per depth level and the code, on the second line as many blank dots and the name.
class KategoriTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    KategoriTreeDelegate(QIcon editIcon, QObject *parent = nullptr);

    // Where the pencil button of a node drawn in `rowRect` lies.
    static QRect editButtonRect(const QRect &rowRect);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void editClicked(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QIcon m_editIcon;
};
