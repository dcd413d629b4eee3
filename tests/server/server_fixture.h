#pragma once
// Starts the server in-process on 127.0.0.1 with a random port and a temporary data folder.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;

struct Reply {
    int status = 0; // 0: no answer
    std::string body;
    httplib::Headers headers;
    json data() const { return json::parse(body, nullptr, false); }
    std::string message() const
    {
        const json j = data();
        return j.is_object() && j.contains("message") && j["message"].is_string()
                   ? j["message"].get<std::string>()
                   : "";
    }
};

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts with the demo seed at a small size; the fixture's logins are read from its result.
    void seed(int items = 60, int salesLines = 600);
    std::string login(const std::string &user = "admin");

    Reply call(const std::string &method, const std::string &path, const std::string &body = "",
               const std::string &token = "use-default", const httplib::Headers &extra = {});
    Reply get(const std::string &path) { return call("GET", path); }
    Reply post(const std::string &path, const json &body) { return call("POST", path, body.dump()); }
    Reply put(const std::string &path, const json &body) { return call("PUT", path, body.dump()); }
    Reply del(const std::string &path, const json &body = nullptr)
    {
        return call("DELETE", path, body.is_null() ? "" : body.dump());
    }
    bo::Store &store() { return m_server->database().store(); }
    void run(const std::vector<struct Case> &cases);
    std::int64_t stockOf(const std::string &barcode, const char *column = "stock_toko");

    std::filesystem::path m_dir;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_token;
    std::atomic<std::int64_t> m_clockOffset{0};
    bo::DemoResult m_demo;
};
