#pragma once

#include "domain/models/barang_model.h"
#include "pages/master/master_form_sheet.h"
#include "widgets/custom_dropdown_with_suffix_button.h"

#include <optional>

// The side sheet of the promotion entry page that puts one item into a promotion cart: a
// reference item with its quantity ("Tambah Data Barang Acuan"), or a gift ("Tambah Data Barang
// Hadiah"). Opened for a reference line, it changes that line's quantity only. The item
// drop-down lists the program's items (a scanned barcode in its search chooses the item), and
// its button opens the item sheet to add a missing one.
class AddPromoScreen : public MasterFormSheet
{
    Q_OBJECT
public:
    AddPromoScreen(std::optional<BarangModel> item, std::optional<qint64> qty, bool acuan,
                   QWidget *parent = nullptr);

    CustomDropdownWithSuffixButton<BarangModel> *itemDropdown() const { return m_item; }
    // Only for a reference item; nullptr for a gift.
    CustomFormField *quantityField() const { return m_quantity; }

    static constexpr double itemSheetShare = 0.44;

protected:
    void save() override;
    // A new line starts in the item drop-down, where a scanned barcode chooses the item.
    void showEvent(QShowEvent *event) override;

private:
    bool m_shownBefore = false;
    bool m_acuan;
    std::optional<BarangModel> m_chosen;
    CustomDropdownWithSuffixButton<BarangModel> *m_item;
    CustomFormField *m_quantity = nullptr;
};
