#pragma once

#include "widgets/custom_button.h"

// A CustomButton filled with Constant::red showing a white delete-forever icon instead of a
// caption. Connect to clicked().
class DeleteButton : public CustomButton
{
    Q_OBJECT
public:
    explicit DeleteButton(QWidget *parent = nullptr);
};
