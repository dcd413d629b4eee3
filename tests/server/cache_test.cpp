#include "http_util.h"
#include "response_cache.h"
#include "server_fixture.h"

namespace
{
bo::JsonBlocks blocksOf(const std::string &text)
{
    return std::make_shared<const std::vector<std::string>>(std::vector<std::string>{text});
}

std::string etagOf(const Reply &reply)
{
    const auto found = reply.headers.find("ETag");
    return found == reply.headers.end() ? std::string() : found->second;
}

std::int64_t listedQty(const json &items, const std::string &barcode)
{
    for (const json &item : items)
        if (item["barcode"] == barcode) return item["qty"].get<std::int64_t>();
    return -1;
}
} // namespace

TEST(ResponseCacheTest, KeepsAnswersForOneVersionWithinItsLimit)
{
    bo::ResponseCache cache(10);
    cache.put("a", 1, blocksOf("aaaa"));
    cache.put("b", 1, blocksOf("bbbb"));
    ASSERT_TRUE(cache.find("a", 1)); // "a" is now the most recently used
    cache.put("c", 1, blocksOf("cccc"));
    EXPECT_TRUE(cache.find("a", 1));
    EXPECT_FALSE(cache.find("b", 1)) << "the least recently used answer stays over the limit";
    EXPECT_TRUE(cache.find("c", 1));
    cache.put("big", 1, blocksOf(std::string(11, 'x')));
    EXPECT_FALSE(cache.find("big", 1));
    EXPECT_FALSE(cache.find("a", 2)) << "an answer of older data was served";
    EXPECT_FALSE(cache.find("c", 1)) << "a newer version forgets every older answer";
}

// The item list and the reports are kept between requests; every change, through the server or
// straight into its database file, shows in the next answer.
TEST_P(ServerTest, KeptAnswersFollowEveryChangeToTheData)
{
    seed();
    login();
    const std::string barcode = "8990001000050";
    const std::string today = bo::localDate(std::time(nullptr));
    const std::string adds = "/api/v1/reports/add_stocks?start_date=" + today + "&end_date=" + today;
    const std::int64_t before = listedQty(get("/api/v1/item").data(), barcode);
    ASSERT_GE(before, 0);
    ASSERT_EQ(get(adds).data().size(), 0u);
    const Reply again = get("/api/v1/item");
    EXPECT_EQ(listedQty(again.data(), barcode), before);

    const json line{{"barcode", barcode},   {"qty", 5},
                    {"harga_jual", 1000},   {"kode_satuan", "PCS"},
                    {"kondisi", "BAIK"},    {"jumlah", 5000},
                    {"no_ext", ""},         {"alasan", ""},
                    {"kode_supplier", "-"}, {"type_tindakan", "KIRIM TOKO"}};
    ASSERT_EQ(post("/api/v1/add_items", json{{"detail_barang", json::array({line})}}).status, 201);
    EXPECT_EQ(listedQty(get("/api/v1/item").data(), barcode), before + 5);
    EXPECT_EQ(get(adds).data().size(), 1u);

    // Another program writing to the same database.
    writeAsAnotherProgram("UPDATE items SET stock_toko = 777 WHERE barcode = ?", {barcode});
    EXPECT_EQ(listedQty(get("/api/v1/item").data(), barcode), 777);
}

// Logins, refreshes and logouts write only sessions: the kept item list stays valid for every PC.
TEST_P(ServerTest, SessionsDoNotEmptyTheKeptAnswers)
{
    seed();
    const Reply first =
        post("/api/auth/login", json{{"user_id", "kasir1"}, {"password", m_demo.logins.at("kasir1")}});
    ASSERT_EQ(first.status, 201);
    m_token = first.data()["access_token"];
    const bo::ResponseCache &cache = m_server->database().cache();
    ASSERT_EQ(get("/api/v1/item").status, 200);
    const std::uint64_t hits = cache.hits(), misses = cache.misses();

    const Reply renewed = post("/api/auth/token",
                               json{{"user_id", "kasir1"}, {"refresh_token", first.data()["refresh_token"]}});
    ASSERT_EQ(renewed.status, 201) << renewed.body;
    m_token = renewed.data()["access_token"];
    ASSERT_EQ(get("/api/v1/item").status, 200);
    login("admin");
    ASSERT_EQ(post("/api/auth/logout",
                   json{{"user_id", "kasir1"}, {"refresh_token", first.data()["refresh_token"]}})
                  .status,
              201);
    ASSERT_EQ(get("/api/v1/item").status, 200);
    EXPECT_EQ(cache.hits(), hits + 2) << "a session change emptied the kept answers";
    EXPECT_EQ(cache.misses(), misses);

    // A change of the shop's data, here or by another program, still empties them.
    ASSERT_EQ(post("/api/v1/unit", json{{"kode_satuan", "UJI"}, {"nama_satuan", "Uji"}}).status, 201);
    ASSERT_EQ(get("/api/v1/item").status, 200);
    EXPECT_EQ(cache.misses(), misses + 1);
    writeAsAnotherProgram("UPDATE units SET nama_satuan = 'Uji lagi' WHERE kode_satuan = 'UJI'");
    ASSERT_EQ(get("/api/v1/item").status, 200);
    EXPECT_EQ(cache.misses(), misses + 2);
}

// A kept list carries a tag of its data version: asked with that tag the server answers a bodyless
// 304; after any change, by this server or another program, the tag no longer matches.
TEST_P(ServerTest, AListAskedWithItsTagIsNotSentAgainUntilTheDataChanges)
{
    seed();
    login();
    const auto withTag = [this](const std::string &ifNoneMatch) {
        return call("GET", "/api/v1/item", "", "use-default", {{"If-None-Match", ifNoneMatch}});
    };
    const Reply first = get("/api/v1/item");
    ASSERT_EQ(first.status, 200);
    const std::string tag = etagOf(first);
    ASSERT_TRUE(tag.starts_with("W/\"")) << tag;

    const struct {
        std::string ifNoneMatch;
        int status;
    } cases[] = {
        {tag, 304},
        {tag.substr(2), 304}, // the same tag without its weak mark
        {"W/\"other\", " + tag, 304},
        {"*", 304},
        {"W/\"other\"", 200},
        {"", 200},
    };
    for (const auto &c : cases) {
        const Reply answer = withTag(c.ifNoneMatch);
        EXPECT_EQ(answer.status, c.status) << c.ifNoneMatch;
        EXPECT_EQ(etagOf(answer), tag) << c.ifNoneMatch;
        if (c.status == 304) {
            EXPECT_TRUE(answer.body.empty()) << c.ifNoneMatch;
        } else {
            EXPECT_EQ(answer.body, first.body) << c.ifNoneMatch;
        }
    }
    // Without a login the tag tells nothing.
    EXPECT_EQ(call("GET", "/api/v1/item", "", "", {{"If-None-Match", tag}}).status, 401);

    ASSERT_EQ(post("/api/v1/unit", json{{"kode_satuan", "LUSIN"}, {"nama_satuan", "LUSIN"}}).status, 201);
    const Reply changed = withTag(tag);
    EXPECT_EQ(changed.status, 200);
    const std::string newTag = etagOf(changed);
    EXPECT_NE(newTag, tag);
    writeAsAnotherProgram("UPDATE items SET stock_toko = stock_toko + 1");
    EXPECT_EQ(withTag(newTag).status, 200);
}
