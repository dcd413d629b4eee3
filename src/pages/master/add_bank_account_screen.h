#pragma once

#include "domain/models/bank_account_model.h"
#include "domain/models/bank_model.h"
#include "pages/master/master_form_sheet.h"

#include <optional>

template <class T> class CustomDropdownWithSuffixButton;

// The bank-account sheet: the bank drop-down (with "Tambah Data Bank", which opens AddBankScreen
// on top), the account number and the holder's name; delete in edit mode. The bank list is
// requested whenever the sheet is built and again whenever the banks change.
class AddBankAccountScreen : public MasterFormSheet
{
    Q_OBJECT
public:
    explicit AddBankAccountScreen(std::optional<BankAccountModel> account, QWidget *parent = nullptr);

    CustomDropdownWithSuffixButton<BankModel> *bankDropdown() const { return m_bank; }
    CustomFormField *accountNumberField() const { return m_noRekening; }
    CustomFormField *holderField() const { return m_atasNama; }
    const std::optional<BankModel> &chosenBank() const { return m_chosenBank; }

protected:
    void save() override;
    void remove() override;

private:
    void requestBanks();
    // In edit mode, until a bank is chosen: the first known bank with the account's bank code.
    void preselectBank();
    void choose(BankModel bank);

    CustomDropdownWithSuffixButton<BankModel> *m_bank;
    CustomFormField *m_noRekening;
    CustomFormField *m_atasNama;
    std::optional<BankModel> m_chosenBank;
    QString m_kodeBank; // the edited account's bank code
    QString m_id;
};
