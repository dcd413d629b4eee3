#include "backoffice_server.h"

#include "database.h"
#include "idempotency.h"
#include "routes.h"

#include <chrono>
#include <ctime>
#include <iostream>

namespace bo
{

Database::Database(const std::filesystem::path &file) : m_store(std::make_unique<SqliteStore>(file))
{
    migrate(*m_store);
}

namespace
{
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string prefixed(bool auth, const std::string &path)
{
    return (auth ? "/api/v1/" : "/api/") + path;
}
} // namespace

httplib::Server::Handler Api::wrap(Handler h, bool auth)
{
    // Captures the database and the configuration, which outlive the server; not the Api.
    return [db = &m_db, config = &m_config, h = std::move(h), auth](const httplib::Request &req,
                                                                    httplib::Response &res) {
        const auto started = std::chrono::steady_clock::now();
        const double startedCpu = threadCpuMs();
        std::unique_lock lock(db->mutex());
        Ctx ctx{req, res, db->store(), *config, {}, &lock};
        struct Log {
            const httplib::Request &req;
            httplib::Response &res;
            const ServerConfig &config;
            std::chrono::steady_clock::time_point started;
            double startedCpu;
            ~Log()
            {
                if (!config.logRequests) return;
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                        .count();
                // The thread's CPU time tells the server's own work apart from a busy machine.
                std::cerr << req.method << ' ' << req.path << ' ' << res.status << ' ' << ms << " ms (cpu "
                          << threadCpuMs() - startedCpu << " ms)\n";
            }
        } log{req, res, *config, started, startedCpu};
        try {
            if (auth) ctx.userId = authenticate(ctx);
            h(ctx);
        } catch (const HttpError &e) {
            replyMessage(res, e.status, e.what());
        } catch (const nlohmann::json::exception &e) {
            replyMessage(res, 400, std::string("Data tidak valid: ") + e.what());
        } catch (const std::exception &e) {
            std::cerr << "backoffice-server: " << req.method << ' ' << req.path << ": " << e.what() << '\n';
            replyMessage(res, 500, "Terjadi kesalahan pada server");
        }
    };
}

void Api::get(const std::string &path, Handler h, bool auth)
{
    m_http.Get(prefixed(auth, path), wrap(std::move(h), auth));
}
void Api::getCached(const std::string &path, Producer produce)
{
    get(path, [db = &m_db, produce = std::move(produce)](Ctx &ctx) {
        // The path and every query value, each prefixed with its length so no two queries share a key.
        std::string key = ctx.req.path;
        for (const auto &[name, value] : ctx.req.params)
            key +=
                '\n' + std::to_string(name.size()) + ':' + name + std::to_string(value.size()) + ':' + value;
        const std::uint64_t version = ctx.db.dataVersion();
        JsonBlocks blocks = db->cache().find(key, version);
        if (!blocks) {
            blocks = produce(ctx).finish();
            db->cache().put(key, version, blocks);
        }
        replyBlocks(ctx.res, 200, std::move(blocks));
    });
}
Api::Handler Api::changing(Handler h, bool auth)
{
    // Login, refresh and logout change only sessions; a repeat of them is harmless.
    if (!auth) return h;
    return [h = std::move(h)](Ctx &ctx) { runIdempotent(ctx, h); };
}
void Api::post(const std::string &path, Handler h, bool auth)
{
    m_http.Post(prefixed(auth, path), wrap(changing(std::move(h), auth), auth));
}
void Api::put(const std::string &path, Handler h, bool auth)
{
    m_http.Put(prefixed(auth, path), wrap(changing(std::move(h), auth), auth));
}
void Api::del(const std::string &path, Handler h, bool auth)
{
    m_http.Delete(prefixed(auth, path), wrap(changing(std::move(h), auth), auth));
}

std::int64_t pathId(const httplib::Request &req, const std::string &what)
{
    const std::string text = req.matches.size() > 1 ? req.matches[1].str() : std::string();
    try {
        std::size_t used = 0;
        const long long id = std::stoll(text, &used);
        if (used == text.size() && id > 0) return id;
    } catch (const std::exception &) {
    }
    notFound(what + " tidak ditemukan");
}

std::string nextCode(Store &db, const std::string &table, const std::string &column,
                     const std::string &prefix, int digits)
{
    // Table and column names are fixed by the callers, never taken from a request.
    Row row;
    db.queryOne("SELECT COALESCE(MAX(CAST(substr(" + column + ", ?) AS INTEGER)), 0) FROM " + table +
                    " WHERE " + column + " GLOB ?",
                {static_cast<std::int64_t>(prefix.size() + 1), prefix + "[0-9]*"}, row);
    std::string number = std::to_string(row.i(0) + 1);
    if (static_cast<int>(number.size()) < digits)
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return prefix + number;
}

BackofficeServer::BackofficeServer(ServerConfig config) : m_config(std::move(config))
{
    std::filesystem::create_directories(m_config.dataDir);
    std::filesystem::permissions(m_config.dataDir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    m_db = std::make_unique<Database>(m_config.dataDir / "backoffice.sqlite3");
    m_http = std::make_unique<httplib::Server>();
    routes();
}

BackofficeServer::~BackofficeServer()
{
    stop();
}

Database &BackofficeServer::database()
{
    return *m_db;
}

void BackofficeServer::routes()
{
    httplib::Server &http = *m_http;
    http.set_payload_max_length(m_config.maxBodyBytes);
    // An answer goes out as its header and its body in two writes. With Nagle's algorithm the body
    // of a kept-alive connection's next answer waits for the acknowledgement of the header, which
    // the client delays by about 40 ms. Accepted sockets inherit the option from the listener.
    http.set_tcp_nodelay(true);
    http.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (!res.body.empty()) return;
        std::string message = "Terjadi kesalahan";
        if (res.status == 404)
            message = "Alamat tidak ditemukan";
        else if (res.status == 413)
            message = "Isi permintaan terlalu besar";
        else if (res.status == 400)
            message = "Permintaan tidak valid";
        replyMessage(res, res.status, message);
    });
    http.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        replyMessage(res, 500, "Terjadi kesalahan pada server");
    });
    Api api(http, *m_db, m_config);
    registerAuth(api);
    registerMaster(api);
    registerStock(api);
    registerPromos(api);
    registerReports(api);
}

int BackofficeServer::bind(const std::string &host, int port)
{
    if (port == 0) return m_http->bind_to_any_port(host);
    return m_http->bind_to_port(host, port) ? port : -1;
}

bool BackofficeServer::serve()
{
    return m_http->listen_after_bind();
}

void BackofficeServer::stop()
{
    if (m_http) m_http->stop();
}

} // namespace bo
