// The libFuzzer target of the server's request handlers: each input is one request to a server on
// a seeded database, as "METHOD path?query" on its first line and the body after it, sent by a
// logged-in admin under /api/v1/. Whatever comes, the answer is a 2xx, 3xx or 4xx: a 500 is a
// handler that failed on input it should have refused, and ends the run.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace
{

class FuzzServer
{
public:
    FuzzServer()
    {
        m_dir = std::filesystem::temp_directory_path() / ("bo-fuzz-server-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_dir);
        bo::ServerConfig config;
        config.dataDir = m_dir;
        config.passwordRounds = 1000;
        m_server = std::make_unique<bo::BackofficeServer>(config);
        bo::DemoSize size;
        size.items = 30;
        size.suppliers = 3;
        size.salesLines = 200;
        const bo::DemoResult demo = bo::seedDemo(*m_server->database().session(), m_server->config(), size);
        const std::string body =
            nlohmann::json{{"user_id", "admin"}, {"password", demo.logins.at("admin")}}.dump();
        const std::string answer = m_server->answer(
            "POST /api/auth/login HTTP/1.1\r\nHost: fuzz\r\nContent-Type: application/json\r\n"
            "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body);
        const auto json = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4), nullptr, false);
        if (!json.is_object() || !json.contains("access_token")) {
            std::fprintf(stderr, "fuzz server: no login: %s\n", answer.c_str());
            std::abort();
        }
        m_token = json["access_token"].get<std::string>();
    }
    ~FuzzServer()
    {
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }

    std::string answer(std::string_view input)
    {
        const std::size_t lineEnd = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, lineEnd);
        const std::string_view body = lineEnd < input.size() ? input.substr(lineEnd + 1) : std::string_view();
        const std::size_t space = line.find(' ');
        std::string method(line.substr(0, std::min(space, line.size())));
        if (method != "POST" && method != "PUT" && method != "DELETE") method = "GET";
        const std::string_view target = space == std::string_view::npos ? line : line.substr(space + 1);
        return m_server->answer(
            method + " /api/v1/" + escaped(target) + " HTTP/1.1\r\nHost: fuzz\r\n" +
            "Authorization: Bearer " + m_token + "\r\nContent-Type: application/json\r\n" +
            "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body));
    }

private:
    // The target as a request line carries it: bytes other than these are percent-encoded.
    static std::string escaped(std::string_view target)
    {
        static const std::string_view kept =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/?&=_.-+%";
        std::string out;
        for (const char c : target) {
            if (kept.find(c) != std::string_view::npos) {
                out += c;
                continue;
            }
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        }
        return out;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::string m_token;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzServer server;
    const std::string answer = server.answer(std::string_view(reinterpret_cast<const char *>(data), size));
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.compare(9, 1, "5") == 0) {
        std::fprintf(stderr, "fuzz server: %s\n", answer.substr(0, 400).c_str());
        std::abort();
    }
    return 0;
}
