/*
 * Turns a failed exchange into what the user sees. The constructor parses the response body once
 * for the server's message, and the other methods work from that stored text and the DioError.
 * showError compares the message with fixed texts to choose between login page, lock screen and
 * toast, so those texts must match the server's exactly.
 */
#include "domain/client/dio_error_exception.h"

#include "domain/services/screen_presenter.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"

#include <QTextStream>
#include <nlohmann/json.hpp>

namespace
{
const QString invalidRefreshToken = QStringLiteral("Invalid Refresh Token.");
const QString wrongPassword = QStringLiteral("Password Salah");

std::optional<QString> messageOf(const std::optional<DioError::Response> &response)
{
    if (!response) return std::nullopt;
    // The final false turns parse exceptions off: an empty or malformed body gives a discarded
    // value, which is not an object and so yields no message.
    const auto body = nlohmann::json::parse(
        response->body.constData(), response->body.constData() + response->body.size(), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    const auto message = body.find("message");
    if (message == body.end() || !message->is_string()) return std::nullopt;
    return QString::fromStdString(message->get<std::string>());
}
} // namespace

// m_serverMessage is computed from m_dioError after the move, so m_dioError must stay declared
// first.
DioErrorException::DioErrorException(DioError dioError)
    : m_dioError(std::move(dioError)), m_serverMessage(messageOf(m_dioError.response))
{
}

std::optional<int> DioErrorException::statusCode() const
{
    if (!m_dioError.response) return std::nullopt;
    return m_dioError.response->statusCode;
}

std::optional<QString> DioErrorException::serverMessage() const
{
    return m_serverMessage;
}

QString DioErrorException::toastText() const
{
    if (m_dioError.tooLarge) return QStringLiteral("Jawaban server terlalu besar dan tidak dibaca");
    const auto status = statusCode();
    return QStringLiteral("[ %1 ]   %2")
        .arg(status ? QString::number(*status) : QStringLiteral("null"),
             m_serverMessage.value_or(QStringLiteral("Error Accoured From Server")));
}

void DioErrorException::showError(const std::function<void(const QString &)> &show) const
{
    if (m_dioError.cancelled) return;
    QTextStream(stdout) << m_serverMessage.value_or(QStringLiteral("null")) << Qt::endl;

    if (m_serverMessage == invalidRefreshToken) {
        if (ScreenPresenter *presenter = ScreenPresenter::installed()) presenter->showLoginPage();
        SharedPreferencesService().clearAll();
        return;
    }
    // There is no return here: a 401 brings up the lock screen and then the toast too, while a
    // wrong password gets the toast alone.
    if (m_serverMessage != wrongPassword && statusCode() == 401)
        if (ScreenPresenter *presenter = ScreenPresenter::installed()) presenter->showLockScreen();
    show ? show(toastText()) : Toast::error(toastText());
}
