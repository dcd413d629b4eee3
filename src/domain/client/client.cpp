/*
 * Builds the operation's HttpClient; no slash is inserted, so baseUrl() must end with one.
 */
#include "domain/client/client.h"

#include "platform/server_settings.h"

HttpClient Client::init(bool isAuth) const
{
    return HttpClient(
        ServerSettings::baseUrl() + (isAuth ? QStringLiteral("api/") : QStringLiteral("api/v1/")), m_token);
}
