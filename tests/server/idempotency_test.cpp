// Changes sent with an Idempotency-Key are booked once per key and user.
#include "bodies.h"

#include <mutex>

namespace
{

// The body depends on the quantity alone, so two calls with the same quantity are the same request
// and another quantity makes a different one under the same key.
std::string addBody(std::int64_t qty)
{
    return json{{"detail_barang", json::array({movementLine(seeded::A, qty)})}}.dump();
}
} // namespace

class IdempotencyTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it is
        // checked here before seed() touches a server that may not be up.
        if (HasFatalFailure() || IsSkipped()) return;
        seed();
        login();
        // Taken after the seed, so movements() counts only what the test itself books.
        m_seeded = count("SELECT COUNT(*) FROM movements");
    }
    // An empty key sends no Idempotency-Key header at all, which is different from sending an
    // empty one.
    Reply add(std::int64_t qty, const std::string &key, const std::string &token = "use-default")
    {
        httplib::Headers headers;
        if (!key.empty()) headers.emplace("Idempotency-Key", key);
        return call("POST", "/api/v1/add_items", addBody(qty), token, headers);
    }
    // Returns the first column of the first row, so it also serves to look up an id. The result of
    // queryOne is not looked at: pass a query that surely yields a row, as COUNT does.
    std::int64_t count(const std::string &sql)
    {
        bo::Row row;
        store()->queryOne(sql, {}, row);
        return row.i(0);
    }
    // Movements booked since the seed.
    std::int64_t movements() { return count("SELECT COUNT(*) FROM movements") - m_seeded; }
    std::int64_t m_seeded = 0;
};

// Each test of the suite runs once per store kind, as the one-booking rule has to hold on both
// databases.
INSTANTIATE_TEST_SUITE_P(Stores, IdempotencyTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeName);

TEST_P(IdempotencyTest, ARepeatBooksOnceAndGetsTheSameAnswer)
{
    const std::int64_t stock = stockOf(seeded::A);
    // The key travels inside double quotes here, while other tests send it bare; both forms are
    // accepted.
    const Reply first = add(5, "\"8e03978e-40d5-43e8-bc93-6894a57f9324\"");
    ASSERT_EQ(first.status, 201) << first.body;
    EXPECT_FALSE(first.headers.count("Idempotent-Replayed"));
    const Reply repeat = add(5, "\"8e03978e-40d5-43e8-bc93-6894a57f9324\"");
    EXPECT_EQ(repeat.status, 201);
    EXPECT_EQ(repeat.body, first.body) << "the repeat must carry the booked number";
    EXPECT_EQ(repeat.headers.count("Idempotent-Replayed"), 1u);
    EXPECT_EQ(stockOf(seeded::A), stock + 5);
    EXPECT_EQ(movements(), 1);

    // The same key with another body is refused and books nothing.
    const Reply other = add(6, "\"8e03978e-40d5-43e8-bc93-6894a57f9324\"");
    EXPECT_EQ(other.status, 422);
    EXPECT_NE(other.message().find("sudah dipakai"), std::string::npos) << other.body;
    EXPECT_EQ(stockOf(seeded::A), stock + 5);

    // Without the header every request books.
    const Reply a = add(1, ""), b = add(1, "");
    ASSERT_EQ(a.status, 201);
    ASSERT_EQ(b.status, 201);
    EXPECT_NE(a.message(), b.message());
    // 5 from the first request and 1 from each of the two without a key make 7, in three
    // movements; the repeat and the refused 6 add nothing.
    EXPECT_EQ(stockOf(seeded::A), stock + 7);
    EXPECT_EQ(movements(), 3);
}

TEST_P(IdempotencyTest, KeysBelongToTheirUser)
{
    // Kept before the second login, so that the last request can still be sent as the first user.
    const std::string admin = m_token;
    ASSERT_EQ(add(2, "k-1").status, 201);
    const std::string cashier = login("kasir1");
    const Reply theirs = add(2, "k-1", cashier);
    ASSERT_EQ(theirs.status, 201) << theirs.body;
    EXPECT_FALSE(theirs.headers.count("Idempotent-Replayed")) << "another user read a kept answer";
    EXPECT_EQ(movements(), 2);
    // 422 and not 201: the first user's key is still bound to the body with quantity 2 after the
    // cashier used the same key.
    EXPECT_EQ(add(3, "k-1", admin).status, 422);
}

TEST_P(IdempotencyTest, ARefusedChangeKeepsNoAnswer)
{
    httplib::Headers headers{{"Idempotency-Key", "k-2"}};
    const Reply refused =
        call("POST", "/api/v1/add_items", "{\"detail_barang\": []}", "use-default", headers);
    ASSERT_EQ(refused.status, 400);
    // Had the refusal been kept, the corrected body below would differ from it and get 422 instead
    // of 201.
    EXPECT_EQ(count("SELECT COUNT(*) FROM idempotency_keys"), 0);
    // The corrected request under the same key is a first request.
    ASSERT_EQ(add(4, "k-2").status, 201);
    EXPECT_EQ(movements(), 1);
}

TEST_P(IdempotencyTest, MalformedKeysAreRefused)
{
    // Too long at 256 characters, empty between its quotes, and with a space inside.
    for (const std::string &key : {std::string(256, 'k'), std::string("\"\""), std::string("a b")}) {
        SCOPED_TRACE(key);
        const Reply r = add(1, key);
        EXPECT_EQ(r.status, 400);
        EXPECT_NE(r.message().find("Idempotency-Key"), std::string::npos) << r.body;
    }
    EXPECT_EQ(movements(), 0);
}

TEST_P(IdempotencyTest, DeletesAndUpdatesAreKeptToo)
{
    const Reply created =
        call("POST", "/api/v1/unit", json{{"kode_satuan", "UJI1"}, {"nama_satuan", "Uji satu"}}.dump());
    ASSERT_EQ(created.status, 201) << created.body;
    const std::int64_t id = count("SELECT id FROM units WHERE kode_satuan = 'UJI1'");
    const std::string path = "/api/v1/unit/" + std::to_string(id);
    const httplib::Headers rename{{"Idempotency-Key", "rename"}};
    const std::string renamed = json{{"kode_satuan", "UJI2"}, {"nama_satuan", "Uji dua"}}.dump();
    ASSERT_EQ(call("PUT", path, renamed, "use-default", rename).status, 200);
    // Renamed back by someone else in between: the repeat does not rename it again.
    ASSERT_EQ(call("PUT", path, json{{"kode_satuan", "UJI1"}, {"nama_satuan", "Uji satu"}}.dump()).status,
              200);
    EXPECT_EQ(call("PUT", path, renamed, "use-default", rename).status, 200);
    // The code went UJI1, UJI2, UJI1. Had the repeat run again, it would be UJI2 and this count 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM units WHERE kode_satuan = 'UJI1'"), 1);

    const httplib::Headers removal{{"Idempotency-Key", "remove"}};
    const Reply removed = call("DELETE", path, "", "use-default", removal);
    ASSERT_EQ(removed.status, 200) << removed.body;
    // The unit is gone by now, so only the kept answer can give 200 here.
    const Reply repeat = call("DELETE", path, "", "use-default", removal);
    EXPECT_EQ(repeat.status, 200) << "a lost answer to a delete must not turn into 404";
    EXPECT_EQ(repeat.body, removed.body);
}

TEST_P(IdempotencyTest, KeptAnswersArePurgedAfterADay)
{
    ASSERT_EQ(add(1, "old").status, 201);
    // Access tokens do not last a day: each step logs in again.
    m_clockOffset = 24 * 3600 - 60;
    login();
    ASSERT_EQ(add(1, "newer").status, 201);
    EXPECT_EQ(count("SELECT COUNT(*) FROM idempotency_keys"), 2) << "kept for less than a day";
    // "old" is now 86460 seconds old, past the day of 86400, while "newer" is 120 seconds old.
    // That leaves "newer" and "newest" as the two rows counted below.
    m_clockOffset = 24 * 3600 + 60;
    login();
    ASSERT_EQ(add(1, "newest").status, 201);
    EXPECT_EQ(count("SELECT COUNT(*) FROM idempotency_keys WHERE idempotency_key = 'old'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM idempotency_keys"), 2);
    // Forgotten: the same key books anew.
    const Reply again = add(1, "old");
    EXPECT_EQ(again.status, 201);
    EXPECT_FALSE(again.headers.count("Idempotent-Replayed"));
    // "old", "newer", "newest" and "old" once more: purging a key forgets the answer, not the
    // movement it booked.
    EXPECT_EQ(movements(), 4);
}

// A client that repeats while the first request still runs: both get the one booking's answer.
TEST_P(IdempotencyTest, RepeatsAtTheSameTimeBookOnce)
{
    const std::int64_t stock = stockOf(seeded::A);
    // Sized before the threads start and never resized, so each thread writes its own element and
    // needs no lock. The replies are read only after all threads are joined.
    std::vector<Reply> replies(4);
    std::vector<std::thread> senders;
    for (Reply &reply : replies)
        senders.emplace_back([&] { reply = add(3, "together"); });
    for (std::thread &t : senders)
        t.join();
    for (const Reply &reply : replies) {
        EXPECT_EQ(reply.status, 201) << reply.body;
        EXPECT_EQ(reply.body, replies[0].body);
    }
    EXPECT_EQ(movements(), 1);
    // Four separate bookings would have added 12.
    EXPECT_EQ(stockOf(seeded::A), stock + 3);
}
