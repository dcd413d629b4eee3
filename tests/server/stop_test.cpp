// A stop asked for from another thread is never lost, however early it comes: the signal thread of
// the program may stop the server before it has started listening.
#include "backoffice_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <random>
#include <thread>

namespace
{

TEST(ServerStopTest, AStopBeforeOrWhileServingEndsTheServing)
{
    for (const int stopAfterMs : {-1, 0, 1, 5}) {
        SCOPED_TRACE(stopAfterMs);
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("bo-stop-" + std::to_string(std::random_device()()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            bo::ServerConfig config;
            config.dataDir = dir;
            config.passwordRounds = 1000;
            bo::BackofficeServer server(config);
            ASSERT_GT(server.bind("127.0.0.1", 0), 0);
            if (stopAfterMs < 0) server.stop();
            std::thread stopper([&] {
                if (stopAfterMs < 0) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
                server.stop();
            });
            auto serving = std::async(std::launch::async, [&] { return server.serve(); });
            EXPECT_EQ(serving.wait_for(std::chrono::seconds(10)), std::future_status::ready);
            stopper.join();
            // A lost stop leaves the server serving: stop it again so the test ends and reports.
            while (serving.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
                server.stop();
        }
        std::filesystem::remove_all(dir);
    }
}

} // namespace
