#pragma once
// The reference server in the test's own process on a demo shop, reached over real HTTP on
// 127.0.0.1. For the test programs that link the server.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"
#include "platform/server_settings.h"

#include <QString>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

class DemoServer
{
public:
    // Seeds the demo shop of `size` into a folder of its own; nothing listens before start().
    DemoServer(const std::string &name, bo::DemoSize size)
        : m_dir(std::filesystem::temp_directory_path() /
                ("bo-" + name + "-" + std::to_string(std::random_device()())))
    {
        bo::ServerConfig config;
        config.dataDir = m_dir;
        config.passwordRounds = 1000;
        m_server = std::make_unique<bo::BackofficeServer>(config);
        m_logins = bo::seedDemo(*m_server->database().session(), m_server->config(), size).logins;
    }
    ~DemoServer()
    {
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    bo::BackofficeServer &server() { return *m_server; }
    int port() const { return m_port; }
    const std::string &token() const { return m_token; }

    // Serves on a thread of its own, points the client at it and logs in as "admin"; answers the
    // access token, empty when any step failed.
    std::string start()
    {
        m_port = m_server->bind("127.0.0.1", 0);
        if (m_port <= 0) return {};
        m_thread = std::thread([this] { m_server->serve(); });
        ServerSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
        const nlohmann::json login{{"user_id", "admin"}, {"password", m_logins.at("admin")}};
        const auto answer =
            httplib::Client("127.0.0.1", m_port).Post("/api/auth/login", login.dump(), "application/json");
        if (!answer || answer->status != 201) return {};
        m_token = nlohmann::json::parse(answer->body).at("access_token").get<std::string>();
        return m_token;
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::map<std::string, std::string> m_logins;
    std::thread m_thread;
    int m_port = 0;
    std::string m_token;
};
