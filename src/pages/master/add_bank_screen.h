#pragma once

#include "pages/master/master_form_sheet.h"

class QToolButton;

// The bank sheet, opened over the bank-account sheet: adds a bank, then returns to that sheet.
class AddBankScreen : public MasterFormSheet
{
    Q_OBJECT
public:
    explicit AddBankScreen(QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    CustomFormField *codeField() const { return m_code; }
    CustomFormField *nameField() const { return m_name; }

protected:
    void save() override;

private:
    QToolButton *m_back;
    CustomFormField *m_code;
    CustomFormField *m_name;
};
