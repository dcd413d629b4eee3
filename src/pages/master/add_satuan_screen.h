#pragma once

#include "domain/models/satuan_model.h"
#include "pages/master/master_form_sheet.h"

#include <optional>

// The unit sheet: adds a unit, or edits one (its code then fixed) and deletes it.
class AddSatuanScreen : public MasterFormSheet
{
    Q_OBJECT
public:
    explicit AddSatuanScreen(std::optional<SatuanModel> unit, QWidget *parent = nullptr);

    CustomFormField *codeField() const { return m_code; }
    CustomFormField *nameField() const { return m_name; }

protected:
    void save() override;
    void remove() override;

private:
    CustomFormField *m_code;
    CustomFormField *m_name;
    QString m_id;
};
