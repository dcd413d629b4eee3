/*
 * Builds the login page, a picture beside a form, and carries the login through. The button or
 * Enter in the password field leads to a check for empty fields and then to a coroutine that
 * awaits the AuthProvider and, on success, replaces this page with the home route. A stored
 * session takes another way: a check queued by the constructor pushes home on top of this page.
 */
#include "pages/auth/auth_screen.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "core/theme.h"
#include "domain/services/toast.h"
#include "platform/screen_util.h"
#include "provider/auth_provider.h"
#include "provider/providers.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/password_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

AuthScreen::AuthScreen(QWidget *parent)
    : QWidget(parent), m_picture(QStringLiteral(":/assets/images/login.png"))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Holds no picture itself: it only reserves the space, and paintEvent reads its geometry to
    // know where to draw.
    m_pictureArea = new QWidget(this);
    m_pictureArea->setObjectName(QStringLiteral("loginPicture"));
    // Stretch 2 against 1 for the form: a page 1200 wide gives about 800 to the picture and 400 to
    // the form.
    row->addWidget(m_pictureArea, 2);
    row->addWidget(buildForm(), 1);

    // After the navigator has put this page in place, so "/home" goes on top of it.
    QTimer::singleShot(0, this, &AuthScreen::skipWhenSessionStored);
}

QWidget *AuthScreen::buildForm()
{
    auto *form = new QWidget(this);
    auto *column = new QVBoxLayout(form);
    const int margin = qRound(ScreenUtil::w(20));
    column->setContentsMargins(margin, 0, margin, 0);
    column->setSpacing(qRound(ScreenUtil::h(4)));
    // Together with the stretch at the end this keeps the form vertically centred.
    column->addStretch(1);

    auto *welcome = new QLabel(QStringLiteral("Welcome Back,"), form);
    welcome->setFont(Constant::title());
    auto *prompt = new QLabel(QStringLiteral("Login to your account"), form);
    prompt->setFont(Constant::subtitle());
    QPalette grey = prompt->palette();
    grey.setColor(QPalette::WindowText, Constant::grey());
    prompt->setPalette(grey);
    column->addWidget(welcome);
    column->addWidget(prompt);
    column->addSpacing(qRound(ScreenUtil::h(8)));

    m_username = new CustomFormField(QStringLiteral("Username"), {.allCaps = false}, form);
    m_password = new PasswordField(QStringLiteral("Password"), {.allCaps = false}, form);
    column->addWidget(m_username);
    column->addWidget(m_password);
    column->addSpacing(qRound(ScreenUtil::h(8)));

    m_login = new CustomButton(QStringLiteral("LOGIN"), Theme::primary(), form);
    // Full width of the form rather than the button's own width.
    m_login->setMinimumWidth(0);
    // Lifts the upper limit on the width, without which the expanding policy could not fill the
    // form.
    m_login->setMaximumWidth(QWIDGETSIZE_MAX);
    m_login->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_login->setAutoDefault(true); // Enter on the focused button logs in
    column->addWidget(m_login);
    column->addStretch(1);

    connect(m_username, &CustomFormField::submitted, this, [this] { m_password->lineEdit()->setFocus(); });
    connect(m_password, &CustomFormField::submitted, this, &AuthScreen::login);
    connect(m_login, &QPushButton::clicked, this, &AuthScreen::login);
    return form;
}

void AuthScreen::skipWhenSessionStored()
{
    if (Providers::get<AuthProvider>().checkLastUser())
        NavigatorService::navigatorKey().pushNamed(NavigatorService::homeRoute);
}

void AuthScreen::login()
{
    // Only emptiness is tested and the text is not trimmed, so a single space passes.
    if (m_username->text().isEmpty()) {
        Toast::error(QStringLiteral("Username Tidak Boleh Kosong"));
        return;
    }
    if (m_password->text().isEmpty()) {
        Toast::error(QStringLiteral("Password Tidak Boleh Kosong"));
        return;
    }
    // The returned task is dropped and the coroutine runs on by itself, so it must handle its own
    // errors.
    submit(QPointer(this), AuthModel{m_username->text(), m_password->text()});
}

// Static, with a guarded pointer instead of `this`, because the page may be destroyed while the
// login is pending.
QCoro::Task<void> AuthScreen::submit(QPointer<AuthScreen> page, AuthModel auth)
{
    try {
        const bool loggedIn = co_await Providers::get<AuthProvider>().login(std::move(auth));
        // The pointer is tested after the await, when it is null if the page has gone. A result of
        // false leaves the page as it is.
        if (loggedIn && page)
            NavigatorService::navigatorKey().pushReplacementNamed(NavigatorService::homeRoute);
    } catch (const std::exception &e) {
        // Nobody awaits this task, so an exception that left it would go unnoticed.
        QTextStream(stdout) << e.what() << Qt::endl;
    }
}

void AuthScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The picture covers its area: scaled to fill, centred, the overflow cut off.
    const QRect area = m_pictureArea->geometry();
    if (m_picture.isNull() || area.isEmpty()) return;
    // A 1000x500 picture in an 800x800 area grows to 1600x800, and its left edge then lies (800 -
    // 1600) / 2 = 400 to the left of the area.
    const QSize scaled = m_picture.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(area.x() + (area.width() - scaled.width()) / 2,
                       area.y() + (area.height() - scaled.height()) / 2, scaled.width(), scaled.height());
    QPainter painter(this);
    // Without the clip the overflow would be painted across the form's part of the page.
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_picture);
}
