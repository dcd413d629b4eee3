/*
 * Fetches the user list with one GET, checking for status 200 before the body is decoded; both
 * steps are given the same failure text.
 */
#include "domain/services/user_service.h"

#include "domain/services/service_support.h"

QCoro::Task<ApiReturnValue<std::vector<UsersModel>>> UserService::getAllUser()
{
    const QString failed = QStringLiteral("Something Wrong While Adding Data");
    const HttpResponse response = co_await m_client.get(QStringLiteral("users"));
    service::expectStatus(response, 200, failed);
    std::vector<UsersModel> users = co_await service::decodeList<UsersModel>(response.body, failed);
    co_return ApiReturnValue<std::vector<UsersModel>>{std::move(users), {}};
}
