#pragma once

#include "domain/client/dio_error.h"

#include <exception>
#include <functional>
#include <optional>

class DioErrorException : public std::exception
{
public:
    explicit DioErrorException(DioError dioError);

    const DioError &dioError() const { return m_dioError; }
    std::optional<int> statusCode() const;
    // The body's "message" text; absent without a response, a JSON object or such a field.
    std::optional<QString> serverMessage() const;
    // The toast text: "[ " + status (or "null") + " ]   " + message (or "Error Accoured From Server").
    QString toastText() const;

    // Lock screen on 401, login page on "Invalid Refresh Token.", and otherwise `show` with the
    // toast text (empty: the error toast); nothing for an exchange the user cancelled.
    void showError(const std::function<void(const QString &)> &show = {}) const;

    const char *what() const noexcept override { return "HTTP exchange failed"; }

private:
    DioError m_dioError;
    std::optional<QString> m_serverMessage;
};
