#include "backoffice_server.h"

#include "bounded_http.h"
#include "database.h"
#include "gzip.h"
#include "idempotency.h"
#include "routes.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <iostream>
#include <random>
#include <system_error>
#include <thread>

namespace bo
{

namespace
{

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The server's own folder: made for the owner alone when it is new. A folder that was there is left
// as it is, unless anyone may write into it: then another user could swap the database or sessions.
void prepareFolder(const std::filesystem::path &folder)
{
    namespace fs = std::filesystem;
    if (fs::create_directories(folder)) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        return;
    }
    if (!fs::is_directory(folder)) throw ConfigError(folder.string() + " is not a folder");
    if ((fs::status(folder).permissions() & fs::perms::others_write) != fs::perms::none)
        throw ConfigError(folder.string() +
                          " may be written by every user; give the server a folder of its own");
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
        const std::unique_ptr<Store> store = db->session();
        Ctx ctx{req, res, *store, db->sessions(), *config, {}};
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
            if (const int refused = BoundedHttpServer::refusedStatus())
                throw HttpError(refused, httpStatusMessage(refused));
            if (auth) ctx.userId = authenticate(ctx);
            h(ctx);
        } catch (const HttpError &e) {
            replyMessage(res, e.status, e.what());
        } catch (const DuplicateKey &) {
            replyMessage(res, 400, "Data dengan kode yang sama sudah ada");
        } catch (const StorageUnavailable &e) {
            std::cerr << "backoffice-server: " << req.method << ' ' << req.path << ": " << e.what() << '\n';
            replyMessage(res, 503, e.what());
        } catch (const nlohmann::json::exception &e) {
            replyMessage(res, 400, std::string("Data tidak valid: ") + e.what());
        } catch (const std::exception &e) {
            std::cerr << "backoffice-server: " << req.method << ' ' << req.path << ": " << e.what() << '\n';
            replyMessage(res, 500, "Terjadi kesalahan pada server");
        }
        // Answers built in one piece; streamed ones are compressed where they are built (getCached).
        gzipLargeBody(req, res);
    };
}

void Api::get(const std::string &path, Handler h, bool auth)
{
    m_http.Get(prefixed(auth, path), wrap(std::move(h), auth));
}
namespace
{

// What this run of the server puts before the data version in a tag: a version read after a
// restart (a restored database counts its versions again) never names an answer of another run.
const std::string &runTag()
{
    static const std::string tag = [] {
        std::random_device random;
        return std::to_string(random()) + std::to_string(random());
    }();
    return tag;
}

// Whether an If-None-Match header names `tag` (compared weakly: "W/" set aside) or is "*".
bool namesTag(const std::string &ifNoneMatch, std::string_view tag)
{
    const auto opaque = [](std::string_view value) {
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        if (value.starts_with("W/")) value.remove_prefix(2);
        return value;
    };
    std::string_view rest = ifNoneMatch;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view one = opaque(rest.substr(0, comma));
        if (one == "*" || one == opaque(tag)) return true;
        if (comma == std::string_view::npos) return false;
        rest.remove_prefix(comma + 1);
    }
}

} // namespace

void Api::getCached(const std::string &path, Producer produce)
{
    get(path, [db = &m_db, produce = std::move(produce)](Ctx &ctx) {
        // The answer's tag is the data version: a client holding the answer of the same version
        // asks with it and gets a bodyless 304 instead.
        const std::uint64_t version = ctx.db.dataVersion();
        const std::string tag = "W/\"" + runTag() + '-' + std::to_string(version) + '"';
        ctx.res.set_header("ETag", tag);
        if (ctx.req.has_header("If-None-Match") && namesTag(ctx.req.get_header_value("If-None-Match"), tag)) {
            ctx.res.status = 304;
            return;
        }
        // The path and every query value, each prefixed with its length so no two queries share a key.
        std::string key = ctx.req.path;
        for (const auto &[name, value] : ctx.req.params)
            key +=
                '\n' + std::to_string(name.size()) + ':' + name + std::to_string(value.size()) + ':' + value;
        // A client that takes gzip gets a large answer compressed, and the cache keeps that form,
        // so it is compressed once per change of the data.
        const bool gzip = acceptsGzip(ctx.req);
        if (gzip) key += "\ngzip";
        JsonBlocks blocks = db->cache().find(key, version);
        if (!blocks) {
            blocks = produce(ctx).finish();
            if (gzip && sizeOf(blocks) > kGzipAbove) blocks = gzipBlocks(*blocks);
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
    // Digits only, without a sign or a leading zero: one id has one spelling ("+6" and "06" are
    // not 6).
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error == std::errc() && end == text.data() + text.size() && id > 0 && text.front() != '0') return id;
    notFound(what + " tidak ditemukan");
}

BackofficeServer::BackofficeServer(ServerConfig config) : m_config(std::move(config))
{
    prepareFolder(m_config.dataDir);
    m_db = std::make_unique<Database>(m_config);
    HttpLimits limits;
    limits.maxBodyBytes = m_config.maxBodyBytes;
    limits.requestTime = m_config.requestTime;
    limits.maxConnectionsPerAddress = m_config.maxConnectionsPerAddress;
    m_http = std::make_unique<BoundedHttpServer>(limits);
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

std::string BackofficeServer::answer(const std::string &request)
{
    return m_http->answerBytes(request);
}

std::size_t BackofficeServer::openConnections() const
{
    return m_http->connectionCount();
}

void BackofficeServer::routes()
{
    BoundedHttpServer &http = *m_http;
    // An answer goes out as its header and its body in two writes. With Nagle's algorithm the body
    // of a kept-alive connection's next answer waits for the acknowledgement of the header, which
    // the client delays by about 40 ms. Accepted sockets inherit the option from the listener.
    http.set_tcp_nodelay(true);
    http.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (const int refused = BoundedHttpServer::refusedStatus()) res.status = refused;
        if (res.body.empty()) replyMessage(res, res.status, httpStatusMessage(res.status));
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
    return m_http->bindTo(host, port);
}

bool BackofficeServer::serve()
{
    // Each side writes its flag before reading the other's, so at least one of them sees the
    // other: either serve() sees the stop and returns, or stop() sees the serving and waits for
    // the listener to run (a stop before it runs would be ignored by it).
    m_serving = true;
    const bool served = m_stopAsked || m_http->listen_after_bind();
    m_serving = false;
    m_http->closeConnections();
    return served;
}

void BackofficeServer::stop()
{
    m_stopAsked = true;
    if (!m_http) return;
    while (m_serving && !m_http->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_http->stop();
}

} // namespace bo
