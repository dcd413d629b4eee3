#pragma once
#include "database.h"
#include "http_util.h"

#include <functional>
#include <mutex>

namespace bo
{

// Registers handlers under "/api/" (auth = false) or "/api/v1/" (auth = true). Every handler runs
// under the database lock, inside try/catch: HttpError -> its status, JSON faults -> 400,
// anything else -> 500, each with {"message": ...}. Authorised changes honour "Idempotency-Key".
class Api
{
public:
    using Handler = std::function<void(Ctx &)>;
    // Builds a large answer that depends on the stored data and the query alone.
    using Producer = std::function<JsonOut(Ctx &)>;
    Api(httplib::Server &http, Database &db, const ServerConfig &config)
        : m_http(http), m_db(db), m_config(config)
    {
    }

    void get(const std::string &path, Handler h, bool auth = true);
    // A GET whose answer is kept in the database's cache, per query, until the data changes.
    void getCached(const std::string &path, Producer produce);
    void post(const std::string &path, Handler h, bool auth = true);
    void put(const std::string &path, Handler h, bool auth = true);
    void del(const std::string &path, Handler h, bool auth = true);

private:
    httplib::Server::Handler wrap(Handler h, bool auth);
    // An authorised POST, PUT or DELETE, done once per Idempotency-Key.
    static Handler changing(Handler h, bool auth);
    httplib::Server &m_http;
    Database &m_db;
    const ServerConfig &m_config;
};

// Answers the user id of a valid access token; 401 otherwise.
std::string authenticate(Ctx &ctx);

void registerAuth(Api &api);
void registerMaster(Api &api);
void registerStock(Api &api);
void registerPromos(Api &api);
void registerReports(Api &api);

// Shared by several route files.
std::int64_t pathId(const httplib::Request &req, const std::string &what); // 404 when not a number
std::string nextCode(Store &db, const std::string &table, const std::string &column,
                     const std::string &prefix, int digits);

} // namespace bo
