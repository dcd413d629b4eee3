/*
 * Collects a code and a name for a new bank and hands them to BankProvider. The base is told there
 * is no edit mode, so the sheet only ever adds. Its back button closes the sheet without saving.
 */
#include "pages/master/add_bank_screen.h"

#include "provider/bank_provider.h"
#include "provider/providers.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/kit_icon.h"
#include "widgets/side_sheet.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

AddBankScreen::AddBankScreen(QWidget *parent)
    : MasterFormSheet(QStringLiteral("Tambah Data Bank"), false, parent), m_back(new QToolButton),
      m_code(new CustomFormField(QStringLiteral("Kode Bank"))),
      m_name(new CustomFormField(QStringLiteral("Nama Bank")))
{
    m_back->setIcon(KitIcon::chevronLeft(Qt::black));
    m_back->setToolTip(QStringLiteral("Kembali"));
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, [this] { SideSheet::close(this); });
    // Index 0 puts the back button before whatever the heading already holds.
    heading()->insertWidget(0, m_back);

    body()->addWidget(m_code);
    body()->addWidget(m_name);
    body()->addWidget(saveButton(), 0, Qt::AlignRight);
}

void AddBankScreen::save()
{
    if (!validate({filled(m_name, QStringLiteral("Mohon Isi Nama Bank")),
                   filled(m_code, QStringLiteral("Mohon Isi Kode Bank"))}))
        return;
    // BankModel is filled by position, the code before the name, which is the reverse of the order
    // checked above.
    finishSave(Providers::get<BankProvider>().addBank(BankModel{QString(), m_code->text(), m_name->text()}),
               QStringLiteral("Berhasil Menambahkan Data Bank"));
}
