#pragma once

#include <QByteArray>
#include <QUuid>
#include <memory>

// One thing the user does that changes data: a cart's booking, a count's finish, a master-data
// save. Every change request sent for it carries an Idempotency-Key made from the action and the
// request itself (method, URL and body), so the same request sent again, by the client's own
// repeat after a lost answer or by the user after the failure was shown, carries the same key and
// the server books it once, while another request (a changed cart) carries another key.
// Copies share the action. Once the server has answered one of its requests the action starts
// over: what is sent next is a new action, even with the same body.
class UserAction
{
public:
    UserAction();

    // The header value: a UUID as a quoted string (a structured-field string).
    QByteArray keyFor(const QByteArray &method, const QByteArray &url, const QByteArray &body) const;
    // The server answered: the next request belongs to a new action.
    void settle();

private:
    std::shared_ptr<QUuid> m_id;
};
