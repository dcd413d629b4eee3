#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <memory>
#include <vector>

// The texts of a drop-down's items in menu order with their lower-case forms, made once when the
// items change and shared by every opening of the menu.
struct DropdownEntries {
    QStringList texts;
    QStringList lowered;

    static std::shared_ptr<const DropdownEntries> from(QStringList texts);
};

// The rows a drop-down's menu shows: the entries whose text contains the filter, ignoring case,
// in entry order. The shown rows are kept as entry indices, so a keystroke only tests each
// candidate's lower-case form; a filter that extends the previous one tests only the rows
// already shown.
class DropdownListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit DropdownListModel(QObject *parent = nullptr);

    // Replaces the entries; the filter stays.
    void setEntries(std::shared_ptr<const DropdownEntries> entries);
    void setFilter(const QString &typed);

    // The index among the entries of the item shown in `row`, or -1.
    int entryAt(int row) const;
    QStringList shownTexts() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void refilter(bool withinShown);

    std::shared_ptr<const DropdownEntries> m_entries;
    QString m_filter; // lower case
    std::vector<int> m_rows;
};
