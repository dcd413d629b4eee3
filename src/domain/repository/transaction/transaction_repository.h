#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/get_stock_opname_number.h"
#include "domain/models/send_transaction_model.h"

#include <QCoroTask>
#include <QString>

// The stock-transaction calls of the back-office server: the invoice number of each kind, the
// number of a new stock count, and the submission of each kind.
class TransactionRepository
{
public:
    virtual ~TransactionRepository() = default;

    virtual QCoro::Task<ApiReturnValue<QString>> getInvoiceAddItem() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> getInvoiceMutationItem() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> getInvoiceTakeItem() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> getInvoiceWasteItem() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> getInvoiceStockOpname(GetStockOpnameNumber request) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> sendTransactionAdd(SendTransactionModel model) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> sendTransactionReturn(SendTransactionModel model) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> sendTransactionTake(SendTransactionModel model) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> sendTransactionWaste(SendTransactionModel model) = 0;
};
