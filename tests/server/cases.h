#pragma once
#include "server_fixture.h"

#include <vector>

// One request and what must come back; a table of these runs in order against one server.
struct Case {
    std::string name;
    std::string method;
    std::string path;
    std::string body; // raw text, so that malformed JSON can be sent
    int status;
    std::string message; // when not empty: the reply's "message" must contain it
};

inline void
runCases(ServerTest &t, const std::vector<Case> &cases,
         const std::function<Reply(const std::string &, const std::string &, const std::string &)> &call)
{
    (void)t;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = call(c.method, c.path, c.body);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        if (!c.message.empty()) {
            EXPECT_NE(r.message().find(c.message), std::string::npos) << c.name << ": " << r.body;
        }
        if (r.status >= 400) {
            EXPECT_FALSE(r.message().empty()) << c.name << " fails without a message: " << r.body;
        }
    }
}
