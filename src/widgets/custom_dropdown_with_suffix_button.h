#pragma once

#include "widgets/custom_dropdown.h"

#include <QToolButton>

// A CustomDropdown with a button inside the box on its right (for example "add a new one").
// No button when `buttonIcon` is null. Takes the width its container gives.
//
//   auto *bank = new CustomDropdownWithSuffixButton<BankModel>(
//       "Bank", KitIcon::add(Qt::black), [this] { addBank(); }, std::nullopt,
//       [this](BankModel chosen) { m_bank = chosen; });
//   bank->setButtonTooltip("Tambah Bank");
template <class T> class CustomDropdownWithSuffixButton : public CustomDropdown<T>
{
public:
    CustomDropdownWithSuffixButton(const QString &label, const QIcon &buttonIcon,
                                   std::function<void()> onButton, std::optional<T> selected = std::nullopt,
                                   std::function<void(T)> onChanged = {}, QWidget *parent = nullptr)
        : CustomDropdown<T>(label, std::move(selected), std::move(onChanged), parent)
    {
        this->setSuffixButton(buttonIcon, std::move(onButton), QString());
    }

    // Text shown when the pointer rests on the button.
    void setButtonTooltip(const QString &tooltip)
    {
        if (this->suffixButton()) this->suffixButton()->setToolTip(tooltip);
    }
};
