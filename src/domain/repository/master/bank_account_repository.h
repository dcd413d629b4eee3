/*
 * Declares the asynchronous calls to list, add, edit and delete bank accounts, each giving an
 * ApiReturnValue once awaited.
 */
#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/bank_account_model.h"

#include <QCoroTask>
#include <vector>

class BankAccountRepository
{
public:
    virtual ~BankAccountRepository() = default;
    virtual QCoro::Task<ApiReturnValue<std::vector<BankAccountModel>>> getBankAccount() = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> addBankAccount(BankAccountModel account) = 0;
    virtual QCoro::Task<ApiReturnValue<QString>> editBankAccount(BankAccountModel account) = 0;
    /* Takes the id alone, while add and edit take the whole account. */
    virtual QCoro::Task<ApiReturnValue<QString>> deleteBankAccount(QString id) = 0;
};
