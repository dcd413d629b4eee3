#pragma once

#include <QObject>
#include <QPointer>

// The "Batal" of one wait. A read started while its scope is open belongs to it: cancelling ends
// the exchange at once (the connection is dropped, so the server stops sending) and the call fails
// quietly. Changes never belong to it: a change cut off halfway would leave its outcome unknown.
class RequestCancel : public QObject
{
    Q_OBJECT
public:
    bool isCancelled() const { return m_cancelled; }
    void cancel();

    // The cancel that reads starting now belong to; null outside every scope.
    static QPointer<RequestCancel> current();

    // Open while a call is started: its requests are made before its first wait, so they see it.
    class Scope
    {
    public:
        explicit Scope(RequestCancel *cancel);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QPointer<RequestCancel> m_outer;
    };

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};
