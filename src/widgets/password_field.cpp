/*
 * Builds a form field with hidden text and an eye button whose click flips the line edit's echo
 * mode. That mode is the one record of whether the text is hidden; icon and tooltip are derived
 * from it after each change.
 */
#include "widgets/password_field.h"

#include <QLineEdit>
#include <QToolButton>

// withEye runs before the base class is constructed, so it may store `this` for later clicks but
// must not use the field yet.
PasswordField::PasswordField(const QString &label, Options options, QWidget *parent)
    : CustomFormField(label, withEye(std::move(options), this), parent)
{
    setObjectName(QStringLiteral("passwordField"));
    iconButton()->setFocusPolicy(Qt::NoFocus);
    iconButton()->setObjectName(QStringLiteral("passwordEye"));
    showIcon();
}

CustomFormField::Options PasswordField::withEye(Options options, PasswordField *field)
{
    options.isObsecure = true;
    options.icon = QIcon(QStringLiteral(":/assets/icons/visibility.svg"));
    options.handleIcon = [field] { field->toggleVisibility(); };
    return options;
}

bool PasswordField::isHidingText() const
{
    return lineEdit()->echoMode() == QLineEdit::Password;
}

void PasswordField::toggleVisibility()
{
    lineEdit()->setEchoMode(isHidingText() ? QLineEdit::Normal : QLineEdit::Password);
    showIcon();
}

void PasswordField::showIcon()
{
    // While the text is hidden, icon and tooltip offer to show it.
    iconButton()->setIcon(QIcon(isHidingText() ? QStringLiteral(":/assets/icons/visibility.svg")
                                               : QStringLiteral(":/assets/icons/visibility_off.svg")));
    iconButton()->setToolTip(isHidingText() ? QStringLiteral("Tampilkan Password")
                                            : QStringLiteral("Sembunyikan Password"));
}
