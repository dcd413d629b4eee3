#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/transaction/stock_opname_repository.h"

// The stock counts on the server paths "stock_opnames/...". Every query value is percent-encoded.
class StockOpnameService final : public StockOpnameRepository
{
public:
    explicit StockOpnameService(HttpClient client) : m_client(std::move(client)) {}

    static inline const QString noCountRunning = QStringLiteral("Stock Opname Masih Kosong, Bisa Digunakan");

    // The running count. An empty body means no count runs: no data, the message noCountRunning.
    // Another success status or an unreadable body is an ApiFailure.
    QCoro::Task<ApiReturnValue<StockOpnameModel>> checkStatus() override;
    QCoro::Task<ApiReturnValue<StockOpnameDetailItem>> getDetailItem(QString barcode) override;
    // Posts the count's lines as {"detail_barang": [...]}; the reply must be text or empty.
    QCoro::Task<ApiReturnValue<QString>> sendBarang(StockOpnameModel count) override;
    // Closes the count; its number goes in the query, no body.
    QCoro::Task<ApiReturnValue<QString>> finishStockOpname(QString noStockOpname) override;
    // `sort` "" sends an empty value; `filter` "TOKO", "RETURN" or "ALL".
    QCoro::Task<ApiReturnValue<std::vector<StockOpnameModel>>>
    reportStockOpname(QString noStockOpname, QString sort, QString filter) override;
    // The finished counts' numbers between the two "yyyy-MM-dd" days, each element as text.
    QCoro::Task<ApiReturnValue<std::vector<QString>>> getStockOpnameNumber(QString startDate,
                                                                           QString endDate) override;

private:
    HttpClient m_client;
};
