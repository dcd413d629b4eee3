#pragma once

#include <QString>
#include <exception>

// A plain failure: the server answered in the 200 range but not with the status the operation
// expects, or its body could not be read. Carries the operation's own message.
class ApiFailure : public std::exception
{
public:
    explicit ApiFailure(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
