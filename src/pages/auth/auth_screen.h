#pragma once

#include "domain/models/auth_model.h"

#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CustomButton;
class CustomFormField;
class PasswordField;

// The login page (route "/"). On opening it skips to the main window when a session is stored.
// "LOGIN" or Enter in the password field logs in; Enter in the username field moves on to the
// password.
class AuthScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AuthScreen(QWidget *parent = nullptr);

    CustomFormField *usernameField() const { return m_username; }
    PasswordField *passwordField() const { return m_password; }
    CustomButton *loginButton() const { return m_login; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildForm();
    void skipWhenSessionStored();
    void login();
    static QCoro::Task<void> submit(QPointer<AuthScreen> page, AuthModel auth);

    QPixmap m_picture;
    QWidget *m_pictureArea = nullptr;
    CustomFormField *m_username = nullptr;
    PasswordField *m_password = nullptr;
    CustomButton *m_login = nullptr;
};
