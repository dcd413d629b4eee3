#pragma once

#include "domain/models/kondisi_model.h"
#include "pages/master/master_form_sheet.h"

#include <optional>

// The condition sheet. Conditions cannot be changed on the server: saving always adds the typed
// text as a new condition (also when opened on an existing one), which the user may then delete.
class AddKondisiScreen : public MasterFormSheet
{
    Q_OBJECT
public:
    explicit AddKondisiScreen(std::optional<KondisiModel> condition, QWidget *parent = nullptr);

    CustomFormField *conditionField() const { return m_condition; }

protected:
    void save() override;
    void remove() override;

private:
    CustomFormField *m_condition;
    QString m_id;
};
