/*
 * Abstract interface for stock counts: reading the status, looking up an item by barcode, sending
 * counted goods, finishing a count by its number, and reporting on counts.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/stock_opname_detail_item.h"
#include "domain/models/stock_opname_model.h"

#include <QCoroTask>
#include <QString>
#include <vector>

// The stock-count calls of the back-office server.
class StockOpnameRepository
{
public:
    virtual ~StockOpnameRepository() = default;

    virtual QCoro::Task<ApiReturnValue<StockOpnameModel>> checkStatus() = 0;
    virtual QCoro::Task<ApiReturnValue<StockOpnameDetailItem>> getDetailItem(QString barcode) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> sendBarang(StockOpnameModel count) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> finishStockOpname(QString noStockOpname) = 0;
    // The three arguments are plain texts, so the compiler cannot catch a swapped order: number,
    // sort, filter.
    virtual QCoro::Task<ApiReturnValue<std::vector<StockOpnameModel>>>
    reportStockOpname(QString noStockOpname, QString sort, QString filter) = 0;
    // Both bounds are texts; their type enforces neither a format nor an order.
    virtual QCoro::Task<ApiReturnValue<std::vector<QString>>> getStockOpnameNumber(QString startDate,
                                                                                   QString endDate) = 0;
};
