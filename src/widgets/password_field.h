#pragma once

#include "widgets/custom_form_field.h"

// A form field whose characters stay hidden until the eye button at its right is clicked; each
// click toggles. The eye button takes no keyboard focus, so Tab goes from field to field.
class PasswordField : public CustomFormField
{
    Q_OBJECT
public:
    PasswordField(const QString &label, Options options, QWidget *parent = nullptr);

    bool isHidingText() const;
    void toggleVisibility();

private:
    static Options withEye(Options options, PasswordField *field);
    void showIcon();
};
