#pragma once

#include "domain/client/http_client.h"
#include "domain/repository/transaction/transaction_repository.h"

// The four kinds of stock movement on their paths ("add_items", "mutation_items", "take_items",
// "waste_items"): GET path + "/invoice" answers {"message": number} with 200, POST path books the
// lines and answers 201 with the number it booked as "message", which the sends give ("" from a
// server that names none). A new stock count's number is the whole body of GET "stock_opnames".
class TransactionService final : public TransactionRepository
{
public:
    explicit TransactionService(HttpClient client) : m_client(std::move(client)) {}

    QCoro::Task<ApiReturnValue<QString>> getInvoiceAddItem() override;
    QCoro::Task<ApiReturnValue<QString>> getInvoiceMutationItem() override;
    QCoro::Task<ApiReturnValue<QString>> getInvoiceTakeItem() override;
    QCoro::Task<ApiReturnValue<QString>> getInvoiceWasteItem() override;
    // Nothing when the body is empty.
    QCoro::Task<ApiReturnValue<QString>> getInvoiceStockOpname(GetStockOpnameNumber request) override;
    QCoro::Task<ApiReturnValue<QString>> sendTransactionAdd(SendTransactionModel model) override;
    QCoro::Task<ApiReturnValue<QString>> sendTransactionReturn(SendTransactionModel model) override;
    QCoro::Task<ApiReturnValue<QString>> sendTransactionTake(SendTransactionModel model) override;
    QCoro::Task<ApiReturnValue<QString>> sendTransactionWaste(SendTransactionModel model) override;

private:
    QCoro::Task<ApiReturnValue<QString>> invoice(QString path) const;
    QCoro::Task<ApiReturnValue<QString>> send(QString path, SendTransactionModel model) const;

    HttpClient m_client;
};
