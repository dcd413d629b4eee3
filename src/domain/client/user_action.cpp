#include "domain/client/user_action.h"

UserAction::UserAction() : m_id(std::make_shared<QUuid>(QUuid::createUuid()))
{
}

QByteArray UserAction::keyFor(const QByteArray &method, const QByteArray &url, const QByteArray &body) const
{
    // A name-based UUID in the action's namespace: unguessable as the action's own random id, and
    // the same for the same request.
    const QUuid key = QUuid::createUuidV5(*m_id, method + ' ' + url + '\n' + body);
    return '"' + key.toByteArray(QUuid::WithoutBraces) + '"';
}

void UserAction::settle()
{
    *m_id = QUuid::createUuid();
}
