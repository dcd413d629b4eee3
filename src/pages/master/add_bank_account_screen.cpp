/*
 * Creates or edits one bank account in a form sheet. An account passed to the constructor selects
 * edit mode: its values fill the fields, and its bank code is looked up among the loaded banks.
 * The bank, picked by hand or preselected, is kept in m_chosenBank, and save() reads it from
 * there, not from the drop-down. Each change of the bank data requests the list again and retries
 * the preselection, since the banks may arrive after the sheet has opened.
 */
#include "pages/master/add_bank_account_screen.h"

#include "pages/master/add_bank_screen.h"
#include "pages/master/master_list_page.h"
#include "provider/bank_account_provider.h"
#include "provider/bank_provider.h"
#include "provider/providers.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_with_suffix_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"
#include "widgets/dropdown_menu.h" // completes the drop-down's menu pointer
#include "widgets/kit_icon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

AddBankAccountScreen::AddBankAccountScreen(std::optional<BankAccountModel> account, QWidget *parent)
    : MasterFormSheet(account ? QStringLiteral("Edit Data Rekening") : QStringLiteral("Tambah Data Rekening"),
                      account.has_value(), parent),
      m_bank(new CustomDropdownWithSuffixButton<BankModel>(
          QStringLiteral("Kode Bank"), KitIcon::addCard(Qt::black),
          [] { MasterListPage::openSheet(new AddBankScreen, MasterListPage::widthShare(0.34)); })),
      m_noRekening(field(QStringLiteral("No Rekening"))), m_atasNama(field(QStringLiteral("Atas Nama"))),
      m_kodeBank(account ? account->kodeBank : QString()), m_id(account ? account->id : QString())
{
    m_bank->setButtonTooltip(QStringLiteral("Tambah Data Bank"));
    m_bank->setOnChanged([this](BankModel bank) { choose(std::move(bank)); });
    if (account) {
        m_noRekening->setText(account->noRekening);
        m_atasNama->setText(account->atasNama);
        preselectBank();
    }

    auto *buttons = new QHBoxLayout;
    // The delete button may be null; the stretch keeps the save button at the right either way.
    if (deleteButton()) buttons->addWidget(deleteButton());
    buttons->addStretch();
    buttons->addWidget(saveButton());
    body()->addWidget(m_bank);
    body()->addWidget(m_noRekening);
    body()->addWidget(m_atasNama);
    body()->addLayout(buttons);

    requestBanks();
    // The sheet is the context object, so the connection ends with it and the lambda cannot run on
    // a deleted sheet.
    connect(&Providers::get<BankProvider>(), &MasterDataNotifier::changed, this, [this] {
        requestBanks();
        preselectBank();
    });
}

void AddBankAccountScreen::requestBanks()
{
    m_bank->setGetData(Providers::get<BankProvider>().getDropdown());
}

void AddBankAccountScreen::preselectBank()
{
    // A bank already chosen is left alone, so a refreshed list cannot undo the user's pick. A new
    // account has no code to look up.
    if (!isEditMode() || m_chosenBank) return;
    for (const BankModel &bank : Providers::get<BankProvider>().list()) {
        if (bank.kodeBank == m_kodeBank) {
            // Set here directly, so that save() does not depend on setSelectedItem() calling
            // choose(). When no bank has the code, it stays empty and the user has to pick one.
            m_chosenBank = bank;
            m_bank->setSelectedItem(bank);
            return;
        }
    }
}

void AddBankAccountScreen::choose(BankModel bank)
{
    m_chosenBank = std::move(bank);
    // After the drop-down's menu has closed and handed the focus back.
    QTimer::singleShot(0, m_noRekening->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void AddBankAccountScreen::save()
{
    // m_chosenBank is dereferenced right after this check, so the entry for a missing bank must
    // stay in the list.
    if (!validate({filled(m_atasNama, QStringLiteral("Mohon Isi Atas Nama")),
                   filled(m_noRekening, QStringLiteral("Mohon Isi Nomor Rekening")),
                   {!m_chosenBank, QStringLiteral("Mohon Pilih Kode Bank")}}))
        return;
    // m_id is the edited account's id, and empty for a new one.
    BankAccountModel account{m_chosenBank->kodeBank, QStringLiteral("-"), m_atasNama->text(),
                             m_noRekening->text(), m_id};
    BankAccountProvider &accounts = Providers::get<BankAccountProvider>();
    if (isEditMode())
        finishSave(accounts.editBank(std::move(account)), QStringLiteral("Berhasil Mengubah Data Rekening"));
    else
        finishSave(accounts.addBank(std::move(account)),
                   QStringLiteral("Berhasil Menambahkan Data Rekening"));
}

void AddBankAccountScreen::remove()
{
    // The id is captured by value instead of through the sheet, so the deletion can be requested
    // without touching the sheet's members.
    confirmDelete([id = m_id] { return Providers::get<BankAccountProvider>().deleteBank(id); },
                  QStringLiteral("Berhasil Menghapus Data Rekening"));
}
