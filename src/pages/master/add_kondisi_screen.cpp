/*
 * Shows a single text field for a condition and passes it to the condition provider, either as a
 * new record or, by id, for deletion.
 */
#include "pages/master/add_kondisi_screen.h"

#include "provider/condition_provider.h"
#include "provider/providers.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AddKondisiScreen::AddKondisiScreen(std::optional<KondisiModel> condition, QWidget *parent)
    : MasterFormSheet(condition ? QStringLiteral("Edit Data Kondisi") : QStringLiteral("Tambah Data Kondisi"),
                      condition.has_value(), parent),
      m_condition(field(QStringLiteral("Nama Kondisi"))), m_id(condition ? condition->id : QString())
{
    if (condition) m_condition->setText(condition->kondisi);
    auto *buttons = new QHBoxLayout;
    // The delete button may be null. The stretch keeps the save button at the right edge whether
    // or not it is there.
    if (deleteButton()) buttons->addWidget(deleteButton());
    buttons->addStretch();
    buttons->addWidget(saveButton());
    body()->addWidget(m_condition);
    body()->addLayout(buttons);
}

void AddKondisiScreen::save()
{
    if (!validate({filled(m_condition, QStringLiteral("Mohon Isi Kode Kondisi"))})) return;
    // The id is sent as "-" even when the sheet was opened on an existing condition; m_id serves
    // deletion only.
    finishSave(Providers::get<ConditionProvider>().addCondition(
                   KondisiModel{QStringLiteral("-"), m_condition->text()}),
               QStringLiteral("Berhasil Menambahkan Data Kondisi"));
}

void AddKondisiScreen::remove()
{
    // Copying the id lets the deletion run after the confirmation without reading the sheet.
    confirmDelete([id = m_id] { return Providers::get<ConditionProvider>().deleteUnit(id); },
                  QStringLiteral("Berhasil Menghapus Data Kondisi"));
}
