/*
 * Maps the four stock movements to their paths and leaves the work to two private coroutines: one
 * gets a number and expects 200, the other posts a model and expects 201. The public methods for
 * these kinds only pick the path, so a change in a helper reaches all four. The number of a stock
 * count goes its own way, because its request has a query and its reply is the whole body.
 */
#include "domain/services/transaction/transaction_service.h"

#include "domain/services/service_support.h"

namespace
{
const QString numberFailure = QStringLiteral("Something Wrong While Adding Data");
const QString addStockFailure = QStringLiteral("Something Wrong While Adding Stock Item");
} // namespace

// The path is taken by value, so it lives in the coroutine frame while the request is pending.
QCoro::Task<ApiReturnValue<QString>> TransactionService::invoice(QString path) const
{
    const HttpResponse response = co_await m_client.get(std::move(path));
    service::expectStatus(response, 200, numberFailure);
    co_return ApiReturnValue<QString>{service::messageField(response, numberFailure), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::send(QString path, SendTransactionModel model) const
{
    const HttpResponse response = co_await m_client.post(std::move(path), model.toJson());
    // Comes before the message is read, because only a 201 counts as booked.
    service::expectStatus(response, 201, addStockFailure);
    // Booked: an answer without the number is still a booking, never a failure to try again.
    co_return ApiReturnValue<QString>{service::messageText(response).value_or(QString()), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::getInvoiceAddItem()
{
    // Not a coroutine itself: the helper's task is handed straight to the caller.
    return invoice(QStringLiteral("add_items/invoice"));
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::getInvoiceMutationItem()
{
    return invoice(QStringLiteral("mutation_items/invoice"));
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::getInvoiceTakeItem()
{
    return invoice(QStringLiteral("take_items/invoice"));
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::getInvoiceWasteItem()
{
    return invoice(QStringLiteral("waste_items/invoice"));
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::getInvoiceStockOpname(GetStockOpnameNumber request)
{
    const HttpResponse response = co_await m_client.get(QStringLiteral("stock_opnames"), request.toQuery());
    service::expectStatus(response, 200, numberFailure);
    co_return ApiReturnValue<QString>{service::wholeBodyText(response, numberFailure), std::nullopt};
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::sendTransactionAdd(SendTransactionModel model)
{
    return send(QStringLiteral("add_items"), std::move(model));
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::sendTransactionReturn(SendTransactionModel model)
{
    // Returns share the path of getInvoiceMutationItem.
    return send(QStringLiteral("mutation_items"), std::move(model));
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::sendTransactionTake(SendTransactionModel model)
{
    return send(QStringLiteral("take_items"), std::move(model));
}

QCoro::Task<ApiReturnValue<QString>> TransactionService::sendTransactionWaste(SendTransactionModel model)
{
    return send(QStringLiteral("waste_items"), std::move(model));
}
