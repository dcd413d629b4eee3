#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class CustomButton;
class PasswordField;
class QPushButton;

// Shown after the server refused the token (route "/lockscreen"): the password unlocks and renews
// the token; "Logout" ends the session without asking the server.
class LockScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LockScreen(QWidget *parent = nullptr);

    PasswordField *passwordField() const { return m_password; }
    CustomButton *unlockButton() const { return m_unlock; }
    QPushButton *logoutButton() const { return m_logout; }

private:
    void unlock();
    void logout();
    static QCoro::Task<void> refresh(QPointer<LockScreen> page, QString password);

    PasswordField *m_password = nullptr;
    CustomButton *m_unlock = nullptr;
    QPushButton *m_logout = nullptr;
};
