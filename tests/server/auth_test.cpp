/*
 * Exercises login, token renewal, logout and expiry, along with password storage and the body size
 * limit, through requests to the server. Tests call seed() before they log in, and take the
 * passwords from m_demo.logins. The access token in m_token goes along with later requests, so
 * assigning it switches the session in use. m_clockOffset moves the server's clock by a number of
 * seconds from its start, which lets hours or days pass without waiting.
 */
#include "cases.h"

TEST_P(ServerTest, LoginGivesTokensAndTheUserList)
{
    seed();
    // A bearer header on login is ignored.
    const Reply r =
        call("POST", "/api/auth/login",
             json{{"user_id", "admin"}, {"password", m_demo.logins.at("admin")}}.dump(), "garbage");
    ASSERT_EQ(r.status, 201) << r.body;
    const json j = r.data();
    EXPECT_EQ(j["user_id"], "admin");
    EXPECT_EQ(j["level"], "1");
    EXPECT_EQ(j["access_token"].get<std::string>().size(), 64u);
    EXPECT_EQ(j["refresh_token"].get<std::string>().size(), 64u);
    // From here on the requests carry this token; the user list below is refused without one.
    m_token = j["access_token"];
    const Reply users = get("/api/v1/users");
    ASSERT_EQ(users.status, 200);
    ASSERT_TRUE(users.data().is_array());
    EXPECT_EQ(users.data()[0], (json{{"user_id", "admin"}, {"user_name", "ADMINISTRATOR"}, {"level", "1"}}));
}

TEST_P(ServerTest, AuthenticationCases)
{
    seed();
    const std::string admin = m_demo.logins.at("admin");
    // Wrong password, unknown user and locked cashier get the same status and message, so an
    // answer does not reveal which names exist. A missing or non-text password is a malformed
    // request and gets 400 instead of 401.
    run({
        {"wrong password", "POST", "/api/auth/login", json{{"user_id", "admin"}, {"password", "nope"}}.dump(),
         401, "Password Salah"},
        {"unknown user", "POST", "/api/auth/login", json{{"user_id", "ghost"}, {"password", admin}}.dump(),
         401, "Password Salah"},
        {"locked cashier", "POST", "/api/auth/login", json{{"user_id", "kasir2"}, {"password", "!"}}.dump(),
         401, "Password Salah"},
        {"password with a character more", "POST", "/api/auth/login",
         json{{"user_id", "admin"}, {"password", "X" + admin}}.dump(), 401, "Password Salah"},
        {"missing password", "POST", "/api/auth/login", json{{"user_id", "admin"}}.dump(), 400, "password"},
        {"password not text", "POST", "/api/auth/login", json{{"user_id", "admin"}, {"password", 12}}.dump(),
         400, "password"},
        {"malformed JSON", "POST", "/api/auth/login", "{\"user_id\": ", 400, "JSON"},
        {"array body", "POST", "/api/auth/login", "[]", 400, ""},
        {"bad refresh", "POST", "/api/auth/token",
         json{{"user_id", "admin"}, {"refresh_token", "abc"}}.dump(), 401, "Invalid Refresh Token."},
        {"refresh without keys", "POST", "/api/auth/token", "{}", 401, "Invalid Refresh Token."},
        {"no token on v1", "GET", "/api/v1/unit", "", 401, ""},
        {"unknown path", "GET", "/api/v1/nothing-here", "", 404, ""},
    });
    run({{"garbage token", "GET", "/api/v1/unit", "", 401, ""}});
}

TEST_P(ServerTest, RefreshRenewsAndLogoutRevokes)
{
    seed();
    const Reply r =
        post("/api/auth/login", json{{"user_id", "kasir1"}, {"password", m_demo.logins.at("kasir1")}});
    ASSERT_EQ(r.status, 201);
    // Kept apart from m_token, which holds only the access token; the refresh token travels in the
    // request body.
    const std::string refresh = r.data()["refresh_token"];
    m_token = r.data()["access_token"];
    EXPECT_EQ(get("/api/v1/unit").status, 200);

    // The access token expires after 15 minutes; the refresh token still works.
    m_clockOffset = 16 * 60;
    const Reply expired = get("/api/v1/unit");
    EXPECT_EQ(expired.status, 401);
    EXPECT_FALSE(expired.message().empty());
    // Refresh ignores the (expired) bearer header.
    const Reply renewed = post("/api/auth/token", json{{"user_id", "kasir1"}, {"refresh_token", refresh}});
    ASSERT_EQ(renewed.status, 201) << renewed.body;
    // The clock still stands at 16 minutes, so the 200 that follows can only come from the new
    // token.
    m_token = renewed.data()["access_token"];
    EXPECT_EQ(get("/api/v1/unit").status, 200);
    // The refresh token belongs to its user.
    EXPECT_EQ(post("/api/auth/token", json{{"user_id", "admin"}, {"refresh_token", refresh}}).message(),
              "Invalid Refresh Token.");

    const Reply out = post("/api/auth/logout", json{{"user_id", "kasir1"}, {"refresh_token", refresh}});
    EXPECT_EQ(out.status, 201) << out.body;
    // Logout was given only the refresh token, yet the access token of that session stops working
    // too, well before its own time is up.
    EXPECT_EQ(get("/api/v1/unit").status, 401);
    const Reply again = post("/api/auth/token", json{{"user_id", "kasir1"}, {"refresh_token", refresh}});
    EXPECT_EQ(again.status, 401);
    EXPECT_EQ(again.message(), "Invalid Refresh Token.");

    // Refresh tokens expire after 7 days.
    const Reply second =
        post("/api/auth/login", json{{"user_id", "kasir1"}, {"password", m_demo.logins.at("kasir1")}});
    // The offset is absolute, not added to the last one. The second login happened at 16 minutes,
    // so keeping that term makes its refresh token exactly 8 days old, one day past the limit.
    m_clockOffset = 16 * 60 + 8 * 24 * 3600;
    EXPECT_EQ(post("/api/auth/token",
                   json{{"user_id", "kasir1"}, {"refresh_token", second.data()["refresh_token"]}})
                  .status,
              401);
}

TEST_P(ServerTest, PasswordsAreStoredOnlyAsPbkdf2Hashes)
{
    seed();
    bo::Row row;
    // Reads the column straight from the store, since what matters is the stored text and not
    // whether a login succeeds.
    store()->queryOne("SELECT password_hash FROM users WHERE user_id = 'admin'", {}, row);
    // rfind with position 0 can match only at the start, so this is a "begins with" test; 0 means
    // the prefix was found there.
    EXPECT_EQ(row.s(0).rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_EQ(row.s(0).find(m_demo.logins.at("admin")), std::string::npos);
    const auto logins = m_dir / "demo-logins.txt";
    ASSERT_TRUE(std::filesystem::exists(logins));
    // Masking with perms::all leaves just the read, write and execute bits. The result must be
    // 0600: the owner reads and writes, group and others get nothing.
    EXPECT_EQ(std::filesystem::status(logins).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_P(ServerTest, OversizedBodiesAreRefused)
{
    seed();
    // Logged in first, so that a missing token cannot be the reason for the refusal.
    login();
    // The body is well-formed JSON with a value of 5,242,880 characters, so its size is what the
    // 413 answers.
    const std::string big =
        "{\"kode_satuan\": \"" + std::string(5 * 1024 * 1024, 'A') + "\", \"nama_satuan\": \"X\"}";
    const Reply r = call("POST", "/api/v1/unit", big);
    EXPECT_EQ(r.status, 413);
}

// An access token lives while it is used: it ends after 15 idle minutes, and 12 hours after it was
// given however busy its user is. The clock is the fixture's.
TEST_P(ServerTest, AccessTokensEndWhenIdleOrOld)
{
    seed();
    login();
    // Requests at minutes 14, 28, 42 and 56. The later ones come long after the first 15 minutes,
    // so they pass only because each use starts the idle time again.
    for (int minute = 14; minute <= 14 * 4; minute += 14) {
        m_clockOffset = minute * 60;
        ASSERT_EQ(get("/api/v1/unit").status, 200) << "used every 14 minutes, refused at minute " << minute;
    }
    // Minute 71, exactly 15 minutes after the last use at minute 56: the limit itself already
    // counts as expired.
    m_clockOffset = (14 * 4 + 15) * 60;
    const Reply idle = get("/api/v1/unit");
    EXPECT_EQ(idle.status, 401);
    EXPECT_EQ(idle.message(), "Token sudah kedaluwarsa");

    // Put back before the new login so that the new token's age starts at zero and the offsets
    // below equal its age.
    m_clockOffset = 0;
    login();
    // The last use is at minute 710. Steps of 10 minutes stay below the idle limit, so idleness
    // cannot end this token.
    for (int minute = 10; minute < 12 * 60; minute += 10) {
        m_clockOffset = minute * 60;
        ASSERT_EQ(get("/api/v1/unit").status, 200) << "refused at minute " << minute;
    }
    // Minute 720 is only 10 minutes after the last use, which leaves the token's total age as the
    // reason for the refusal.
    m_clockOffset = 12 * 3600;
    EXPECT_EQ(get("/api/v1/unit").status, 401) << "outlived its longest lifetime";
}

TEST_P(ServerTest, TheDummyHashCostsWhatARealOneCosts)
{
    // Unknown users are checked against it: made at start with the configured rounds, so an unknown
    // name answers as slowly as a wrong password, and the first login waits for one hash only.
    const std::string &dummy = m_server->database().sessions().dummyHash();
    // Same prefix as the stored password hashes, so checking against it takes the same algorithm
    // and the same number of rounds. It is read before seed(), so it exists before there is a
    // login.
    EXPECT_EQ(dummy.rfind("pbkdf2-sha256$1000$", 0), 0u) << dummy;
    seed();
    const Reply unknown = post("/api/auth/login", json{{"user_id", "ghost"}, {"password", "x"}});
    EXPECT_EQ(unknown.status, 401);
    // Compares addresses: after a login with an unknown name the session store still hands out the
    // same string object.
    EXPECT_EQ(&m_server->database().sessions().dummyHash(), &dummy);
    EXPECT_EQ(m_server->database().sessions().dummyHash(), dummy) << "made again on a login";
}
