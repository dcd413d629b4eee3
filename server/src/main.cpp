// backoffice-server [--listen 127.0.0.1:8080] [--data DIR|postgresql://...] [--state DIR] [--demo]
//                   [--access-ttl SECONDS] [--access-max SECONDS] [--log]
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"
#include "pg_store.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <pthread.h>

namespace
{

void usage(std::ostream &out)
{
    out << "usage: backoffice-server [--listen HOST:PORT] [--data DIR|postgresql://...] [--state DIR] "
           "[--demo] "
           "[--access-ttl SECONDS] [--access-max SECONDS] [--log]\n"
           "  --listen      address to listen on (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --data        folder of the database (default $XDG_DATA_HOME/backoffice-server), or the URL\n"
           "                of a PostgreSQL database that several servers share\n"
           "  --state       folder of this server's own files: login sessions, demo logins (default: the\n"
           "                --data folder, or $XDG_DATA_HOME/backoffice-server with a PostgreSQL URL)\n"
           "  --demo        on first start, fill the database with a demo shop and print its logins\n"
           "  --access-ttl  seconds an access token lives without use (default 900)\n"
           "  --access-max  seconds an access token lives at most, however used (default 43200)\n"
           "  --log         one line per request on standard error (method, path, status, time)\n";
}

// An environment variable that is set but empty counts as unset. The last resort is a relative
// path, so it depends on the directory the program was started from.
std::filesystem::path defaultDataDir()
{
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "backoffice-server";
    if (const char *home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "backoffice-server";
    return "backoffice-server-data";
}

// Ends with status 2, the status for a bad command line or configuration; failures while running
// give 1. Being noreturn, it lets whole() go straight on to its return.
[[noreturn]] void refuse(const std::string &message)
{
    std::cerr << "backoffice-server: " << message << "\n";
    std::exit(2);
}

// Digits only, no sign, no spaces, within [min, max]; anything else ends the program.
std::int64_t whole(const std::string &text, std::int64_t min, std::int64_t max, const std::string &what)
{
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars alone takes a minus sign and would read "-0" as 0, which the range check lets
    // through when `min` is 0; it would also stop quietly at the x of "12x".
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A number too large for 64 bits passes the digit test but sets `error`, so `n` is never used
    // in that case.
    if (!digits || error != std::errc() || end != text.data() + text.size() || n < min || n > max)
        refuse(what + ", not \"" + text + "\"");
    return n;
}

// A lifetime in whole seconds, from one second to a year.
std::int64_t seconds(const std::string &flag, const std::string &text)
{
    constexpr std::int64_t kYear = 365 * 24 * 3600;
    return whole(text, 1, kYear,
                 flag + " needs a whole number of seconds from 1 to " + std::to_string(kYear));
}

} // namespace

// Runs in a fixed order: read the arguments, settle folder and address, block the signals, build
// the server, seed the demo shop, bind, then serve until stopped.
int main(int argc, char **argv)
{
    std::string listen = "127.0.0.1:8080";
    bool demo = false;
    bo::ServerConfig config;
    std::string folder, state;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the flag and moves `i` past it, so the loop doesn't read it as
        // a flag. Whatever follows is taken, even if it begins with "--". Call it once per flag,
        // since each call consumes an argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "backoffice-server: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--listen")
            listen = value();
        else if (arg == "--data") {
            // A URL leaves `folder` empty, so the server's own files then go to --state or the
            // default folder.
            const std::string data = value();
            if (bo::isPostgresUrl(data))
                config.databaseUrl = data;
            else
                folder = data;
        } else if (arg == "--state")
            state = value();
        else if (arg == "--demo")
            demo = true;
        else if (arg == "--log")
            config.logRequests = true;
        else if (arg == "--access-ttl")
            config.accessTtlSeconds = seconds(arg, value());
        else if (arg == "--access-max")
            config.accessMaxSeconds = seconds(arg, value());
        else if (arg == "--help" || arg == "-h") {
            // Answers at once: arguments after it are not looked at, and no server is built.
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "backoffice-server: unknown argument " << arg << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    // Settled after the loop so that the order of --state and --data doesn't matter; --state wins
    // when both are given.
    config.dataDir = !state.empty() ? state : !folder.empty() ? folder : defaultDataDir().string();
    // The last colon splits host from port, so "[::1]:8080" gives "[::1]" and 8080. "8080" has no
    // colon and ":8080" no host; both are refused.
    const auto colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) refuse("--listen needs HOST:PORT, not \"" + listen + "\"");
    // The range check comes before the cast, so the port always fits an int.
    const int port =
        static_cast<int>(whole(listen.substr(colon + 1), 0, 65535, "--listen needs a port from 0 to 65535"));
    const std::string host = listen.substr(0, colon);

    // Block SIGINT and SIGTERM in every thread; one thread waits for them and stops the server.
    // A shell starts background jobs with SIGINT ignored; an ignored signal never reaches sigwait.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A new thread inherits the mask of the one that creates it, so this must come before the
    // server is built and before any other thread starts. A thread that had the signals unblocked
    // could take SIGTERM with its default action and end the process without stop().
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        bo::BackofficeServer server(config);
        // Seeding is done before the port is bound, so no client can connect to a half-filled
        // shop.
        if (demo) {
            const bo::DemoResult seeded = bo::seedDemo(*server.database().session(), server.config());
            if (seeded.seeded) {
                std::cout << "Demo shop created. Logins (also in "
                          << (config.dataDir / "demo-logins.txt").string() << "):\n";
                for (const auto &[user, password] : seeded.logins)
                    std::cout << "  " << user << " " << password << "\n";
            } else
                std::cout << "Database already filled; demo logins stay in "
                          << (config.dataDir / "demo-logins.txt").string() << "\n";
        }
        // Returns the port really in use, which differs from the one asked for when that was 0; a
        // negative result means the address could not be taken.
        const int bound = server.bind(host, port);
        if (bound < 0) {
            std::cerr << "backoffice-server: cannot listen on " << listen << "\n";
            return 1;
        }
        // Printed only once the port is bound, and flushed by endl, so a program reading this
        // output through a pipe sees the address right away.
        std::cout << "backoffice-server listening on http://" << host << ":" << bound << "/" << std::endl;
        std::thread waiter([&] {
            int received = 0;
            // sigwait takes the pending signal itself, so no handler runs and stop() is called
            // from an ordinary thread, free of the limits on signal handlers.
            sigwait(&signals, &received);
            server.stop();
        });
        // Blocks the main thread until the waiter calls stop() or the listener fails.
        server.serve();
        // serve() also ends when the listener fails; wake the waiter in that case.
        pthread_kill(waiter.native_handle(), SIGTERM);
        // After a normal stop the waiter is already past sigwait, and the extra SIGTERM stays
        // blocked and does nothing. The join must come before the try block ends, because the
        // waiter uses `server` and `signals` and a thread that is still joinable ends the program
        // when destroyed.
        waiter.join();
        std::cout << "backoffice-server stopped" << std::endl;
    } catch (const bo::ConfigError &e) {
        // A configuration the server rejects ends with status 2, like a bad argument.
        refuse(e.what());
    } catch (const std::exception &e) {
        // Other failures, such as one thrown while building the server or seeding, end with status
        // 1.
        std::cerr << "backoffice-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
