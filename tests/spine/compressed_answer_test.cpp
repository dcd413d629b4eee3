// The client asks for compressed answers and reads them decoded; a compressed answer that breaks
// off is a failure like any other.
#include "support/app_fixture.h"
#include "support/gzip_data.h"
#include "support/run_task.h"

#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "domain/client/gzip_body.h"
#include "domain/services/master/unit_service.h"
#include "provider/providers.h"
#include "provider/unit_provider.h"

using testsupport::runTask;
using Reply = FakeServer::Reply;

namespace
{

// A unit list well over 64 KiB.
nlohmann::ordered_json manyUnits()
{
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    // The numbers run from 0 to 2999, so finding "SATUAN NOMOR 2999" at the end of a decoded list
    // shows that the tail arrived too.
    for (int i = 0; i < 3000; ++i)
        units.push_back({{"_id", "u" + std::to_string(i)},
                         {"kode_satuan", "K" + std::to_string(i)},
                         {"nama_satuan", "SATUAN NOMOR " + std::to_string(i)}});
    return units;
}

std::string manyUnitsText()
{
    // The exact bytes matter to the callers: one compares decoded text with it, another derives
    // the size ceiling from its length.
    return manyUnits().dump();
}

class CompressedAnswerTest : public AppFixture
{
};

TEST_F(CompressedAnswerTest, AGzipAnswerIsDecoded)
{
    const nlohmann::ordered_json units = manyUnits();
    Reply reply = Reply::json(200, units);
    reply.gzip = true;
    server->on("GET", "/api/v1/unit", reply);

    const auto list = runTask(UnitService(Client(QStringLiteral("token-1")).init()).getAllUnit());

    const auto requests = server->requestsTo("GET", "/api/v1/unit");
    ASSERT_EQ(requests.size(), 1u);
    // Searches within the header, since it may list other encodings besides gzip.
    EXPECT_NE(requests[0].header("Accept-Encoding").find("gzip"), std::string::npos)
        << requests[0].header("Accept-Encoding");
    const auto sent = server->gzipReplies();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].contentEncoding, "gzip");
    EXPECT_GT(sent[0].bodyBytes, 65536u);
    // Confirms that the server really compressed the answer: a body of 200000 bytes, for example,
    // would have to travel in fewer than 50000.
    EXPECT_LT(sent[0].wireBytes, sent[0].bodyBytes / 4);
    ASSERT_TRUE(list.data);
    ASSERT_EQ(list.data->size(), units.size());
    EXPECT_EQ(list.data->back().namaSatuan, QStringLiteral("SATUAN NOMOR 2999"));
}

TEST(GzipBody, OnlyOneWholeStreamIsDecoded)
{
    const std::string text = manyUnitsText();
    const std::string whole = testsupport::gzipped(text);
    std::string corrupt = whole;
    // XOR with a mask that is not zero is certain to change the byte. The middle of the stream
    // lies in the compressed data, away from header and trailer.
    corrupt[corrupt.size() / 2] = char(corrupt[corrupt.size() / 2] ^ 0x5a);
    std::string wrongLength = whole;
    // A gzip stream ends with a CRC and the unpacked length, four bytes each, lowest byte first.
    // Flipping a bit in the last byte changes only the length, so the data and its CRC still
    // agree. Cutting off eight bytes, as in a case below, removes exactly this trailer.
    wrongLength[wrongLength.size() - 1] = char(wrongLength.back() ^ 0x01);
    const struct {
        const char *name;
        std::string data;
    } broken[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"without its trailer", whole.substr(0, whole.size() - 8)},
        {"corrupt", corrupt},
        {"length not matching", wrongLength},
        {"followed by other bytes", whole + "{}"},
        {"not gzip", text},
        {"empty", ""},
    };
    // The intact stream is decoded first; a decoder that refused everything would otherwise pass
    // the loop below.
    const auto decoded = gunzip(QByteArray::fromStdString(whole));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->toStdString(), text);
    for (const auto &c : broken)
        EXPECT_FALSE(gunzip(QByteArray::fromStdString(c.data))) << c.name;
}

TEST_F(CompressedAnswerTest, AGzipAnswerThatBreaksOffIsAFailure)
{
    Reply reply = Reply::json(200, manyUnits());
    reply.gzip = true;
    // The server announces a 200 but breaks off within the compressed body, so the client has a
    // good status and unusable data.
    reply.cutShort = true;
    server->on("GET", "/api/v1/unit", reply);
    try {
        const HttpResponse response =
            runTask(Client(QStringLiteral("token-1")).init().get(QStringLiteral("unit")));
        ADD_FAILURE() << "read " << response.body.size() << " bytes of a broken answer";
    } catch (const DioErrorException &failure) {
        // The 200 is not reported: a caller that looks at the status cannot take the broken answer
        // for a success.
        EXPECT_FALSE(failure.statusCode());
    }
    // Exactly one compressed reply went out, so the failure comes from that reply and the read was
    // not sent again.
    ASSERT_EQ(server->gzipReplies().size(), 1u);
    EXPECT_EQ(server->gzipReplies()[0].contentEncoding, "gzip");
}

} // namespace

// An answer past the ceiling is refused before it is held whole, with an error toast: on the
// length it announces (also when it would never arrive whole), and while a compressed one is
// decoded (a few kilobytes on the wire may unpack to gigabytes).
TEST_F(CompressedAnswerTest, AnAnswerPastTheCeilingIsRefusedWithAToast)
{
    storeSession();
    const std::string units = manyUnitsText();
    // One byte below the size of the body, so the smallest possible excess must already be
    // refused.
    HttpClient::setMaximumBodyBytes(qint64(units.size()) - 1);
    const struct {
        const char *name;
        bool gzip;
        bool cutShort;
    } cases[] = {
        {"announced length", false, false},
        {"announced, then broken off", false, true},
        {"compressed, past it once decoded", true, false},
    };
    const QString refused = QStringLiteral("Jawaban server terlalu besar dan tidak dibaca");
    for (const auto &c : cases) {
        Reply reply = Reply::text(200, units, "application/json");
        // Compressed, the body is far smaller on the wire than the ceiling, so the limit can only
        // be passed while decoding.
        reply.gzip = c.gzip;
        reply.cutShort = c.cutShort;
        server->on("GET", "/api/v1/unit", reply);
        try {
            const HttpResponse response =
                runTask(Client(QStringLiteral("token-1")).init().get(QStringLiteral("unit")));
            ADD_FAILURE() << c.name << ": read " << response.body.size() << " bytes";
        } catch (const DioErrorException &failure) {
            EXPECT_FALSE(failure.statusCode()) << c.name;
            EXPECT_EQ(failure.toastText(), refused) << c.name;
        }
    }
    // Through a page's holder the refusal is an error toast, and the list stays as it was.
    runTask(Providers::get<UnitProvider>().getAllData());
    // The reply registered last in the loop, the compressed one, is still in place and answers
    // this call as well.
    EXPECT_TRUE(waitForToast(refused));
    EXPECT_TRUE(Providers::get<UnitProvider>().list().empty());

    // At the ceiling exactly, the answer is read.
    HttpClient::setMaximumBodyBytes(qint64(units.size()));
    // Sent uncompressed, so the announced length equals the ceiling exactly. This pins the limit
    // as inclusive.
    server->on("GET", "/api/v1/unit", Reply::text(200, units, "application/json"));
    const auto list = runTask(UnitService(Client(QStringLiteral("token-1")).init()).getAllUnit());
    ASSERT_TRUE(list.data);
    EXPECT_EQ(list.data->size(), 3000u);
}
