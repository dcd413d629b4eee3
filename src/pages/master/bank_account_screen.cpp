/*
 * Shows the bank accounts in a three-column table and opens one sheet for both adding and editing.
 * The constructor hands the table model to the base page, ties the provider's list to it and then
 * starts both loads without waiting for them. A new account opens the sheet with no record, an
 * activated row with the record found at that row.
 */
#include "pages/master/bank_account_screen.h"

#include "pages/master/add_bank_account_screen.h"
#include "provider/bank_account_provider.h"
#include "provider/bank_provider.h"
#include "provider/providers.h"
#include "widgets/record_table_view.h"

namespace
{
RecordTableModel<BankAccountModel> *accountTable()
{
    return new RecordTableModel<BankAccountModel>(
        {
            {QStringLiteral("Nama Bank"), [](const BankAccountModel &account) { return account.namaBank; }},
            {QStringLiteral("Nomor Rekening"),
             [](const BankAccountModel &account) { return account.noRekening; }},
            {QStringLiteral("Atas Nama"), [](const BankAccountModel &account) { return account.atasNama; }},
        },
        RunningNumber::lastEqualRow, &BankAccountModel::comparisonValues);
}
} // namespace

BankAccountScreen::BankAccountScreen(QWidget *parent)
    : MasterListPage(QStringLiteral("Data Rekening Bank"), accountTable(), parent),
      m_model(static_cast<RecordTableModel<BankAccountModel> *>(table()->model()))
{
    // The member cast above holds only while accountTable() is what the base class receives, since
    // table()->model() is read back as that type.
    BankAccountProvider &accounts = Providers::get<BankAccountProvider>();
    showList(accounts, m_model);
    startDetached(accounts.getAllData());
    startDetached(Providers::get<BankProvider>().getAllData());
    connect(this, &MasterListPage::addRequested, this,
            [] { openSheet(new AddBankAccountScreen(std::nullopt), widthShare(0.34)); });
    connect(this, &MasterListPage::editRequested, this,
            [this](int row) { openSheet(new AddBankAccountScreen(m_model->recordAt(row)), 600); });
}
