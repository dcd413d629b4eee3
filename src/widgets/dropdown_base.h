#pragma once

#include "widgets/labelled_box.h"

#include "widgets/dropdown_menu.h"

#include <QIcon>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QToolButton;

// What every drop-down shares, whatever its item type: the label, the box that shows the chosen
// item's text (or "Silahkan Pilih"), the optional button inside the box, and the searchable menu
// that a click (or Space, Enter, Down) opens. Typing a character into the closed drop-down opens
// the menu with that character in its search box, so a barcode scanned while the drop-down has
// the focus lands in the search. The item type lives in CustomDropdown<T>.
class DropdownBase : public LabelledBox
{
    Q_OBJECT
public:
    static inline const QString placeholder = QStringLiteral("Silahkan Pilih");

    explicit DropdownBase(const QString &label, QWidget *parent = nullptr);

    // The text the box shows.
    QString shownText() const;
    void openMenu();
    // The open menu, or null.
    DropdownMenu *openedMenu() const { return m_menu; }
    QToolButton *suffixButton() const { return m_suffix; }

protected:
    // The user chose the item at `index` of the texts last given to setItemTexts().
    virtual void chooseIndex(int index) = 0;

    void setShownText(const std::optional<QString> &text);
    // The texts of the items in menu order, given whenever the items or the loading state change;
    // an open menu shows them at once.
    void setItemTexts(QStringList texts, bool loading);
    void setSuffixButton(const QIcon &icon, std::function<void()> action, const QString &tooltip);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_text = nullptr;
    QToolButton *m_suffix = nullptr;
    QPointer<DropdownMenu> m_menu;
    std::shared_ptr<const DropdownEntries> m_entries = DropdownEntries::from({});
    bool m_loading = false;
};
