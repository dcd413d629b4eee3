#pragma once

#include "widgets/labelled_box.h"

#include <QIcon>
#include <QPointer>
#include <functional>

#include "widgets/dropdown_menu.h"
class QLabel;
class QToolButton;

// What every drop-down shares, whatever its item type: the label, the box that shows the chosen
// item's text (or "Silahkan Pilih"), the optional button inside the box, and the searchable menu
// that a click (or Space, Enter, Down) opens. The item type lives in CustomDropdown<T>.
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
    // Texts of the items in menu order: the fixed data, then the loaded items once ready.
    virtual QStringList itemTexts() const = 0;
    virtual bool isLoading() const = 0;
    // The user chose the item at `index` of itemTexts().
    virtual void chooseIndex(int index) = 0;

    void setShownText(const std::optional<QString> &text);
    // Call when the loaded items arrive, so an open menu shows them.
    void refreshMenu();
    void setSuffixButton(const QIcon &icon, std::function<void()> action, const QString &tooltip);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_text = nullptr;
    QToolButton *m_suffix = nullptr;
    QPointer<DropdownMenu> m_menu;
};
