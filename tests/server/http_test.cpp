// How answers travel: kept-alive connections without delay.
#include "server_fixture.h"

#include <algorithm>
#include <chrono>

// Small answers on a kept-alive connection must not wait for the client's delayed acknowledgement
// (about 40 ms a request when the server leaves Nagle's algorithm on).
TEST_F(ServerTest, KeptAliveConnectionsAnswerWithoutDelay)
{
    seed();
    login();
    httplib::Client client("127.0.0.1", m_port);
    client.set_keep_alive(true);
    client.set_bearer_token_auth(m_token);
    std::vector<double> ms;
    for (int i = 0; i < 50; ++i) {
        const auto started = std::chrono::steady_clock::now();
        const httplib::Result r = client.Get("/api/v1/unit");
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
    }
    std::nth_element(ms.begin(), ms.begin() + 25, ms.end());
    EXPECT_LT(ms[25], 2.0) << "median of 50 small requests on one connection, in ms";
}
