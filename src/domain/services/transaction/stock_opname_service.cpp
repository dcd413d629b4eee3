/*
 * Turns each stock count request into one HTTP call and its reply into a typed result, as
 * coroutines that share nothing but the client. A method awaits the reply and checks the status
 * before it looks at the body. JSON objects are parsed on a worker thread, while number lists and
 * plain text are read in place. The reading helpers catch parse errors and answer with an empty
 * optional, which the coroutines turn into an ApiFailure carrying the parser's own text or a fixed
 * message.
 */
#include "domain/services/transaction/stock_opname_service.h"

#include "domain/services/service_support.h"

#include <QDebug>
#include <QStringDecoder>

namespace
{

// The record of a JSON object body, read on a worker; a read failure carries its own message.
template <class Record> std::optional<Record> readObject(const QByteArray &body, QString *failure)
{
    // A std::exception from the parser and one from fromJson end in the same catch. The input is
    // given as a pointer pair, so its length comes from size() and not from a terminating zero.
    try {
        return Record::fromJson(nlohmann::json::parse(body.constData(), body.constData() + body.size()));
    } catch (const std::exception &error) {
        *failure = QString::fromUtf8(error.what());
        // The empty optional is the only sign of failure; the text behind `failure` is written on
        // this path alone.
        return std::nullopt;
    }
}

// Takes the body by value because the coroutine is suspended while the worker reads, when the
// caller's buffer may be gone.
template <class Record> QCoro::Task<Record> decodeObject(QByteArray body)
{
    // Lives in the coroutine frame, so the pointer handed to the worker stays valid across the
    // co_await. It is read only after the worker has finished.
    QString failure;
    std::optional<Record> record = co_await QtConcurrent::run(&readObject<Record>, body, &failure);
    if (!record) throw ApiFailure(failure);
    co_return std::move(*record);
}

// A JSON array's elements as texts: a text as it is, anything else as its JSON form.
std::optional<std::vector<QString>> readTexts(const QByteArray &body)
{
    // Unlike readObject this drops the parser's text: the caller has a fixed message of its own.
    try {
        const auto json = nlohmann::json::parse(body.constData(), body.constData() + body.size());
        // Valid JSON of another shape, such as {} or 42, is refused just like malformed text.
        if (!json.is_array()) return std::nullopt;
        std::vector<QString> texts;
        texts.reserve(json.size());
        // A reply ["A1", 7, null] gives the texts A1, 7 and null; no element is skipped, so the
        // count and order stay those of the reply.
        for (const nlohmann::json &element : json)
            texts.push_back(
                QString::fromStdString(element.is_string() ? element.get<std::string>() : element.dump()));
        return texts;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A plain-text reply: anything but a JSON object or array, in UTF-8.
std::optional<QString> plainText(const QByteArray &body)
{
    // The last argument turns parser exceptions off. Text that is no JSON, or an empty body, gives
    // a discarded value, which is neither object nor array and so goes on as text. A JSON string
    // passes too and keeps its quotation marks, since the raw body is decoded.
    const auto json = nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_object() || json.is_array()) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(body);
    // Can only be asked after decoding, because the decoder notes invalid bytes while it converts.
    if (utf8.hasError()) return std::nullopt;
    return text;
}

// Shared by sendBarang and finishStockOpname.
const QString countFailure = QStringLiteral("Error");

} // namespace

QCoro::Task<ApiReturnValue<StockOpnameModel>> StockOpnameService::checkStatus()
{
    const HttpResponse response = co_await m_client.get(QStringLiteral("stock_opnames/status"));
    service::expectStatus(response, 200,
                          QStringLiteral("Stock Opname Sedang Berlangsung, Silahkan Selesaikan Dahulu"));
    // Has to come before the decoding: an empty body is not valid JSON and would end as an
    // ApiFailure instead of the message that no count runs.
    if (response.body.isEmpty()) co_return ApiReturnValue<StockOpnameModel>{std::nullopt, noCountRunning};
    StockOpnameModel count = co_await decodeObject<StockOpnameModel>(response.body);
    co_return ApiReturnValue<StockOpnameModel>{std::move(count), std::nullopt};
}

QCoro::Task<ApiReturnValue<StockOpnameDetailItem>> StockOpnameService::getDetailItem(QString barcode)
{
    // The barcode is moved into the query, so the parameter must not be used after this line.
    QueryParams query{{QStringLiteral("barcode"), std::move(barcode)}};
    const HttpResponse response =
        co_await m_client.get(QStringLiteral("stock_opnames/detail-item"), std::move(query));
    service::expectStatus(response, 200, QStringLiteral("Something Wrong While Adding Data"));
    StockOpnameDetailItem item = co_await decodeObject<StockOpnameDetailItem>(response.body);
    co_return ApiReturnValue<StockOpnameDetailItem>{std::move(item), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> StockOpnameService::sendBarang(StockOpnameModel count)
{
    // The ordered variant keeps object keys in the order they were inserted. Starting from array()
    // makes a count without lines send [] rather than null.
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const DetailBarang &line : count.detailBarang)
        lines.push_back(line.toJson());
    // The inner braces form a key and value pair, which the library reads as an object with one
    // member.
    nlohmann::ordered_json body{{"detail_barang", std::move(lines)}};
    const HttpResponse response = co_await m_client.post(QStringLiteral("stock_opnames"), std::move(body));
    service::expectStatus(response, 201, countFailure);
    std::optional<QString> text = plainText(response.body);
    // Reached when a 201 reply holds a JSON object, a JSON array or invalid UTF-8. An empty body
    // is an engaged, empty text and passes.
    if (!text) throw ApiFailure(countFailure);
    co_return ApiReturnValue<QString>{std::move(*text), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> StockOpnameService::finishStockOpname(QString noStockOpname)
{
    QueryParams query{{QStringLiteral("no_stock_opname"), std::move(noStockOpname)}};
    // The std::nullopt fills the body argument, so the number travels in the query alone.
    const HttpResponse response =
        co_await m_client.post(QStringLiteral("stock_opnames/finish"), std::nullopt, std::move(query));
    service::expectStatus(response, 201, countFailure);
    // The reply's body is not read; the status decides, and the text is fixed here.
    co_return ApiReturnValue<QString>{QStringLiteral("Stock Opname Berhasil Diselesaikan"), std::nullopt};
}

QCoro::Task<ApiReturnValue<std::vector<StockOpnameModel>>>
StockOpnameService::reportStockOpname(QString noStockOpname, QString sort, QString filter)
{
    // One text for both ways to fail, a wrong status and an unreadable list.
    const QString failure = QStringLiteral("Get Report Stock Opname Gagal");
    QueryParams query{{QStringLiteral("no_stock_opname"), std::move(noStockOpname)},
                      {QStringLiteral("sort"), std::move(sort)},
                      {QStringLiteral("filter"), std::move(filter)}};
    const HttpResponse response =
        co_await m_client.get(QStringLiteral("stock_opnames/report"), std::move(query));
    service::expectStatus(response, 200, failure);
    std::vector<StockOpnameModel> counts =
        co_await service::decodeList<StockOpnameModel>(response.body, failure);
    co_return ApiReturnValue<std::vector<StockOpnameModel>>{std::move(counts), std::nullopt};
}

QCoro::Task<ApiReturnValue<std::vector<QString>>> StockOpnameService::getStockOpnameNumber(QString startDate,
                                                                                           QString endDate)
{
    const QString failure = QStringLiteral("Get List Stock Opname Gagal");
    QueryParams query{{QStringLiteral("start_date"), std::move(startDate)},
                      {QStringLiteral("end_date"), std::move(endDate)}};
    const HttpResponse response =
        co_await m_client.get(QStringLiteral("stock_opnames/get-number"), std::move(query));
    // Checked by hand so that the status reaches the debug log, while the exception carries only
    // the fixed message.
    if (response.statusCode != 200) {
        qDebug() << "stock count numbers: unexpected status" << response.statusCode;
        throw ApiFailure(failure);
    }
    std::optional<std::vector<QString>> numbers = readTexts(response.body);
    // An empty array is an engaged optional with no elements and counts as success; only a body
    // that is no JSON array ends here.
    if (!numbers) {
        qDebug() << "stock count numbers: unreadable reply";
        throw ApiFailure(failure);
    }
    co_return ApiReturnValue<std::vector<QString>>{std::move(*numbers), std::nullopt};
}
