#pragma once

#include "widgets/labelled_box.h"

#include <QIcon>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

// A labelled single-line text field, 33 adapted text units high: the label above, the box below
// with the label as hint. By default typed text is turned into upper case.
//
//   auto *name = new CustomFormField("Nama Supplier");
//   auto *phone = new CustomFormField("Telp", {.allCaps = false, .telp = true});
//   connect(phone, &CustomFormField::submitted, page, &Page::save);
//
// Input rules (the first option that holds wins): `number` keeps digits and groups them by
// thousands (1,234); `telp` keeps digits only; `allCaps` upper-cases; `decimal` keeps digits and
// "." and groups. `decimal` therefore only acts with `allCaps` switched off. Characters a rule
// does not allow are dropped as they are typed or pasted; a number too big for 64 bits is
// refused (the previous text stays). setText() shows a loaded value as it came, so it is sent back
// unchanged unless the user edits it; only number fields group its digits.
//
// The first field shown in a window (or in a newly shown side sheet) takes the keyboard focus,
// unless the code that showed them gave it to one of them already.
// lineEdit() is the focus target and the text controller.
class CustomFormField : public LabelledBox
{
    Q_OBJECT
public:
    // Designated initializers must follow this order.
    struct Options {
        bool allCaps = true;
        bool decimal = false;
        bool number = false;
        bool telp = false;
        bool isEnabled = true;
        bool isObsecure = false;                 // hides the characters (passwords)
        bool numberKeyboard = false;             // a hint for on-screen keyboards only
        bool selectAllOnFocus = false;           // select the whole text whenever the field gains focus
        std::optional<double> width;             // pixels; none: the container's width
        QIcon icon;                              // a button at the right end of the box
        std::function<void()> handleIcon;        // the icon button's action
        std::function<void(QString)> onChange;   // text after each edit by the user
        std::function<void()> onEditingComplete; // Enter pressed (before onSubmit)
        std::function<void(QString)> onSubmit;   // text when Enter is pressed
    };

    explicit CustomFormField(const QString &label, QWidget *parent = nullptr);
    CustomFormField(const QString &label, Options options, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *iconButton() const { return m_iconButton; }
    QString text() const;
    void setText(const QString &text);
    void setSelectAllOnFocus(bool on);

signals:
    // After each edit by the user, with the text as the input rules left it (not for setText).
    void textChanged(const QString &text);
    // Enter pressed: editingCompleted first, then submitted with the text.
    void editingCompleted();
    void submitted(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyInputRules(const Options &options);
    static void claimFocusOfFirstShown();

    QLineEdit *m_edit = nullptr;
    QToolButton *m_iconButton = nullptr;
    QString m_previousText;
    bool m_selectAllOnFocus = false;
    bool m_shownBefore = false;
    bool m_rulesApplyToSetText = false;
};
