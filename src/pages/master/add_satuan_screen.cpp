/*
 * Shows a code and a name for a unit and sends them to the unit provider as an addition or an
 * edit, depending on whether a unit was passed in.
 */
#include "pages/master/add_satuan_screen.h"

#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/unit_provider.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"

// A new unit carries "-" as its id, while an edited one keeps its own for both saving and
// deleting.
AddSatuanScreen::AddSatuanScreen(std::optional<SatuanModel> unit, QWidget *parent)
    : MasterFormSheet(unit ? QStringLiteral("Edit Data Satuan") : QStringLiteral("Tambah Data Satuan"),
                      unit.has_value(), parent),
      m_code(field(QStringLiteral("Kode Satuan"))), m_name(field(QStringLiteral("Nama Satuan"))),
      m_id(unit ? unit->id : QStringLiteral("-"))
{
    m_code->setFieldWidth(ScreenUtil::w(100));
    // The locked field still holds the code, and save() reads it from there in both modes.
    m_code->setEnabled(!unit);
    if (unit) {
        m_code->setText(unit->kodeSatuan);
        m_name->setText(unit->namaSatuan);
    }

    layoutColumns({m_code}, {m_name});
}

void AddSatuanScreen::save()
{
    if (!validate({filled(m_code, QStringLiteral("Mohon Isi Kode Satuan")),
                   filled(m_name, QStringLiteral("Mohon Isi Nama Satuan"))}))
        return;
    // The values are given by position, so they must stay in the order id, code, name.
    SatuanModel unit{m_id, m_code->text(), m_name->text()};
    UnitProvider &units = Providers::get<UnitProvider>();
    if (isEditMode())
        finishSave(units.editUnit(std::move(unit)), QStringLiteral("Berhasil Mengubah Data Satuan"));
    else
        finishSave(units.addUnit(std::move(unit)), QStringLiteral("Berhasil Menambahkan Data Satuan"));
}

void AddSatuanScreen::remove()
{
    // The id is copied into the lambda, so the deletion does not depend on the sheet's members.
    confirmDelete([id = m_id] { return Providers::get<UnitProvider>().deleteUnit(id); },
                  QStringLiteral("Berhasil Menghapus Data Satuan"));
}
