// The client asks for compressed answers and reads them decoded; a compressed answer that breaks
// off is a failure like any other.
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "domain/services/master/unit_service.h"

using testsupport::runTask;
using Reply = FakeServer::Reply;

namespace
{

class CompressedAnswerTest : public AppFixture
{
protected:
    // A unit list well over 64 KiB.
    static nlohmann::ordered_json manyUnits()
    {
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (int i = 0; i < 3000; ++i)
            units.push_back({{"_id", "u" + std::to_string(i)},
                             {"kode_satuan", "K" + std::to_string(i)},
                             {"nama_satuan", "SATUAN NOMOR " + std::to_string(i)}});
        return units;
    }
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
    EXPECT_NE(requests[0].header("Accept-Encoding").find("gzip"), std::string::npos)
        << requests[0].header("Accept-Encoding");
    const auto sent = server->gzipReplies();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].contentEncoding, "gzip");
    EXPECT_GT(sent[0].bodyBytes, 65536u);
    EXPECT_LT(sent[0].wireBytes, sent[0].bodyBytes / 4);
    ASSERT_TRUE(list.data);
    ASSERT_EQ(list.data->size(), units.size());
    EXPECT_EQ(list.data->back().namaSatuan, QStringLiteral("SATUAN NOMOR 2999"));
}

TEST_F(CompressedAnswerTest, AGzipAnswerThatBreaksOffIsAFailure)
{
    Reply reply = Reply::json(200, manyUnits());
    reply.gzip = true;
    reply.cutShort = true;
    server->on("GET", "/api/v1/unit", reply);
    try {
        const HttpResponse response =
            runTask(Client(QStringLiteral("token-1")).init().get(QStringLiteral("unit")));
        ADD_FAILURE() << "read " << response.body.size() << " bytes of a broken answer";
    } catch (const DioErrorException &failure) {
        EXPECT_FALSE(failure.statusCode());
    }
    ASSERT_EQ(server->gzipReplies().size(), 1u);
    EXPECT_EQ(server->gzipReplies()[0].contentEncoding, "gzip");
}

} // namespace
