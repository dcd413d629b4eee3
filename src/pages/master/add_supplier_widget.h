#pragma once

#include "domain/models/supplier_model.h"
#include "pages/master/master_form_sheet.h"

#include <optional>

// The supplier sheet: adds a supplier, or edits and deletes one. Only the name is required;
// "Telepon" and "Fax" take digits only. The code is never typed: a new supplier is sent with
// "-", an edited one with the code it was read with.
class AddSupplierWidget : public MasterFormSheet
{
    Q_OBJECT
public:
    explicit AddSupplierWidget(std::optional<SupplierModel> supplier, QWidget *parent = nullptr);

    CustomFormField *nameField() const { return m_name; }
    CustomFormField *contactPersonField() const { return m_contactPerson; }
    CustomFormField *address1Field() const { return m_address1; }
    CustomFormField *address2Field() const { return m_address2; }
    CustomFormField *townField() const { return m_town; }
    CustomFormField *telephoneField() const { return m_telephone; }
    CustomFormField *faxField() const { return m_fax; }
    CustomFormField *emailField() const { return m_email; }

protected:
    void save() override;
    void remove() override;

private:
    SupplierModel typedSupplier() const;

    CustomFormField *m_name;
    CustomFormField *m_contactPerson;
    CustomFormField *m_address1;
    CustomFormField *m_address2;
    CustomFormField *m_town;
    CustomFormField *m_telephone;
    CustomFormField *m_fax;
    CustomFormField *m_email;
    QString m_id;
    QString m_code;
    std::optional<QString> m_handphone;
};
