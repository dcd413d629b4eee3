/*
 * Fetches document numbers, keeps one cart per transaction kind and submits entered lines to the
 * server. The four invoice getters differ only in the service method they give to requestInvoice,
 * which stores the number and emits changed(). Work that resumes after a server call checks that
 * the provider still exists before it touches a member.
 */
#include "provider/transaction_provider.h"

#include "domain/services/transaction/transaction_service.h"
#include "provider/service_call.h"

void TransactionProvider::initUtility(UtilityProvider *utility)
{
    m_utility = utility;
    emit changed();
}

QCoro::Task<void>
TransactionProvider::requestInvoice(QCoro::Task<ApiReturnValue<QString>> (TransactionService::*operation)())
{
    // The provider may be destroyed while the call is awaited; the QPointer then turns null, and
    // the test after the await comes before any member is used.
    QPointer<TransactionProvider> self(this);
    ServiceAnswer<QString> answer = co_await callService(m_utility, operation);
    if (!self || !answer || answer->isEmpty()) co_return;
    m_invoice = *answer;
    emit changed();
}

QCoro::Task<void> TransactionProvider::getInvoiceAddItem()
{
    return requestInvoice(&TransactionService::getInvoiceAddItem);
}

QCoro::Task<void> TransactionProvider::getInvoiceMutationItem()
{
    return requestInvoice(&TransactionService::getInvoiceMutationItem);
}

QCoro::Task<void> TransactionProvider::getInvoiceMTakeItem()
{
    return requestInvoice(&TransactionService::getInvoiceTakeItem);
}

QCoro::Task<void> TransactionProvider::getInvoiceWasteItem()
{
    return requestInvoice(&TransactionService::getInvoiceWasteItem);
}

// try_emplace makes a cart only for a kind not seen before and otherwise returns the existing one.
// References into a std::map stay valid when other kinds are added.
StockMovementCart &TransactionProvider::cart(const QString &kind)
{
    return m_carts.try_emplace(kind, StockMovementCart::movesExistingStock(kind)).first->second;
}

QCoro::Task<std::optional<QString>> TransactionProvider::sendTransaction(SendTransactionModel model,
                                                                         QString kind)
{
    // Kinds are compared exactly, so "add" in lower case would keep this starting choice.
    auto operation = &TransactionService::sendTransactionWaste;
    if (kind == QLatin1String("ADD"))
        operation = &TransactionService::sendTransactionAdd;
    else if (kind == QLatin1String("RETUR"))
        operation = &TransactionService::sendTransactionReturn;
    else if (kind == QLatin1String("TAKE"))
        operation = &TransactionService::sendTransactionTake;

    QPointer<TransactionProvider> self(this);
    // Made before the co_await: GCC 12 destroys a temporary holding the action there once too often.
    const CallOptions booking{.action = m_booking};
    ServiceAnswer<QString> answer = co_await callService(booking, m_utility, operation, std::move(model));
    if (!answer) co_return std::nullopt;
    // Loading ends before the signals go out, so slots that start calls of their own do so after
    // this wait.
    answer.endLoading();
    if (self) {
        emit changed();
        emit booked();
    }
    // The answer belongs to this coroutine, so the caller gets the number even if the provider is
    // gone.
    co_return answer.take();
}

void TransactionProvider::clearInvoice()
{
    m_invoice.clear();
    emit changed();
}

QCoro::Task<void> TransactionProvider::getInvoiceStockOpname(GetStockOpnameNumber request)
{
    // Emptied before the call, so a failed or empty answer cannot leave the previous count's
    // number in place.
    m_stockOpnameNumber.clear();
    QPointer<TransactionProvider> self(this);
    ServiceAnswer<QString> answer =
        co_await callService(m_utility, &TransactionService::getInvoiceStockOpname, std::move(request));
    if (!self || !answer || answer->isEmpty()) co_return;
    m_stockOpnameNumber = *answer;
    emit changed();
}
