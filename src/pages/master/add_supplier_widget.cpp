/*
 * Shows the supplier form and builds one record from it for both adding and editing. Values
 * without an input field, namely the id, the code and the mobile number, are held in members from
 * the constructor on, and typedSupplier() joins them with the typed text.
 */
#include "pages/master/add_supplier_widget.h"

#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"

namespace
{
CustomFormField *digitsField(const QString &label)
{
    return new CustomFormField(label, CustomFormField::Options{.telp = true, .selectAllOnFocus = true});
}

// A digits-only field cannot show "-", the text of an absent value: an empty one is sent as "-".
QString digitsOrAbsent(const CustomFormField *field)
{
    // This keeps an absent number stable through an edit: a stored "-" shows as an empty field and
    // goes back as "-", while "0215550" is sent unchanged.
    const QString digits = field->text();
    return digits.isEmpty() ? QStringLiteral("-") : digits;
}
} // namespace

// m_handphone is optional so that a new supplier, which has no value, differs from an existing one
// whose stored number is merely empty; that empty number is kept. A new supplier's id and code are
// both "-".
AddSupplierWidget::AddSupplierWidget(std::optional<SupplierModel> supplier, QWidget *parent)
    : MasterFormSheet(supplier ? QStringLiteral("Edit Data Supplier")
                               : QStringLiteral("Tambah Data Supplier"),
                      supplier.has_value(), parent),
      m_name(field(QStringLiteral("Nama Supplier"))),
      m_contactPerson(field(QStringLiteral("Contact Person"))), m_address1(field(QStringLiteral("Alamat 1"))),
      m_address2(field(QStringLiteral("Alamat 2"))), m_town(field(QStringLiteral("Kota"))),
      m_telephone(digitsField(QStringLiteral("Telepon"))), m_fax(digitsField(QStringLiteral("Fax"))),
      m_email(field(QStringLiteral("Email"))), m_id(supplier ? supplier->id : QStringLiteral("-")),
      m_code(supplier ? supplier->kodeSupplier : QStringLiteral("-")),
      m_handphone(supplier ? std::optional(supplier->handphone) : std::nullopt)
{
    if (supplier) {
        m_name->setText(supplier->namaSupplier);
        m_contactPerson->setText(supplier->contactPerson);
        m_address1->setText(supplier->alamat1);
        m_address2->setText(supplier->alamat2);
        m_town->setText(supplier->kota);
        m_telephone->setText(supplier->telepon);
        m_fax->setText(supplier->fax);
        m_email->setText(supplier->email);
    }

    layoutColumns({m_name, m_contactPerson, m_address1, m_address2}, {m_town, m_telephone, m_fax, m_email},
                  true);
}

SupplierModel AddSupplierWidget::typedSupplier() const
{
    // Worked out once because it may fill two members: a new supplier with the phone left empty
    // gets "-" as both phone and mobile number.
    const QString telepon = digitsOrAbsent(m_telephone);
    // The sheet has no mobile field: an edit keeps the stored one, a new supplier takes the phone.
    return SupplierModel{.id = m_id,
                         .kodeSupplier = m_code,
                         .namaSupplier = m_name->text(),
                         .contactPerson = m_contactPerson->text(),
                         .handphone = m_handphone.value_or(telepon),
                         .alamat1 = m_address1->text(),
                         .alamat2 = m_address2->text(),
                         .kota = m_town->text(),
                         .telepon = telepon,
                         .fax = digitsOrAbsent(m_fax),
                         .email = m_email->text()};
}

void AddSupplierWidget::save()
{
    // Only the name is required. Empty address, town, contact or email fields are sent as empty
    // text, not as "-".
    if (!validate({filled(m_name, QStringLiteral("Mohon Isi Nama Supplier"))})) return;
    SupplierProvider &suppliers = Providers::get<SupplierProvider>();
    if (isEditMode())
        finishSave(suppliers.editData(typedSupplier()), QStringLiteral("Berhasil Mengubah Data Supplier"));
    else
        finishSave(suppliers.addData(typedSupplier()), QStringLiteral("Berhasil Menambahkan Data Supplier"));
}

void AddSupplierWidget::remove()
{
    // Deletion needs the id alone, copied so that it is still at hand once the user has confirmed.
    confirmDelete([id = m_id] { return Providers::get<SupplierProvider>().deleteData(id); },
                  QStringLiteral("Berhasil Menghapus Data Supplier"));
}
