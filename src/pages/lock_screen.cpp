/*
 * Shows a centred password form with two ways out. Unlocking hands the typed password to
 * AuthProvider in a coroutine, which opens the home route only once the token is renewed. Logging
 * out clears the stored preferences and opens the login route without waiting for anything.
 */
#include "pages/lock_screen.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "core/theme.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "platform/screen_util.h"
#include "provider/auth_provider.h"
#include "provider/providers.h"
#include "widgets/custom_button.h"
#include "widgets/password_field.h"
#include "widgets/text_button.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

LockScreen::LockScreen(QWidget *parent) : QWidget(parent)
{
    const double width = ScreenUtil::w(200);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(qRound(ScreenUtil::h(6)));
    // This stretch and the equal one at the end share the spare height, which centres the form
    // vertically.
    column->addStretch(1);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("lockIcon"));
    const int iconSize = qRound(ScreenUtil::w(30));
    icon->setPixmap(QIcon(QStringLiteral(":/assets/icons/lock.svg")).pixmap(iconSize, iconSize));
    column->addWidget(icon, 0, Qt::AlignHCenter);

    m_password = new PasswordField(QStringLiteral("Password"), {.width = width}, this);
    column->addWidget(m_password, 0, Qt::AlignHCenter);

    m_unlock = new CustomButton(QStringLiteral("Masuk"), Theme::primary(), this);
    m_unlock->setButtonWidth(width);
    m_unlock->setAutoDefault(true); // Enter on the focused button unlocks
    column->addWidget(m_unlock, 0, Qt::AlignHCenter);

    m_logout = new TextButton(QStringLiteral("Logout"), Theme::primary(), this);
    m_logout->setObjectName(QStringLiteral("lockLogout"));
    m_logout->setFocusPolicy(Qt::TabFocus);
    column->addWidget(m_logout, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(m_password, &CustomFormField::submitted, this, &LockScreen::unlock);
    connect(m_unlock, &QPushButton::clicked, this, &LockScreen::unlock);
    connect(m_logout, &QPushButton::clicked, this, &LockScreen::logout);
}

void LockScreen::unlock()
{
    if (m_password->text().isEmpty()) {
        Toast::error(QStringLiteral("Mohon Masukan Password"));
        return;
    }
    // The task is dropped, not awaited: a QCoro task starts at once and runs on after its handle
    // is gone.
    refresh(QPointer(this), m_password->text());
}

// Static, with the page as a QPointer and the password by value, so the coroutine needs nothing of
// the page if it is deleted during the wait.
QCoro::Task<void> LockScreen::refresh(QPointer<LockScreen> page, QString password)
{
    try {
        AuthProvider &auth = Providers::get<AuthProvider>();
        const bool renewed = co_await auth.refreshToken(std::move(password));
        // The pointer is null once the page is destroyed, and a late answer must then not
        // navigate. Without a renewal the page simply stays open.
        if (renewed && page)
            NavigatorService::navigatorKey().pushReplacementNamed(NavigatorService::homeRoute);
    } catch (const std::exception &e) {
        // Nothing awaits this task, so an exception has to end here; it is written to standard
        // output.
        QTextStream(stdout) << e.what() << Qt::endl;
    }
}

void LockScreen::logout()
{
    // Cleared before the login page opens, so its start-up check finds no session.
    SharedPreferencesService().clearAll();
    NavigatorService::navigatorKey().pushReplacementNamed(NavigatorService::loginRoute);
}
