#pragma once

#include "domain/models/supplier_model.h"
#include "widgets/overlay_dialog.h"

#include <functional>
#include <optional>

class CustomButton;
class CustomFormField;
class QCheckBox;
class QWidget;
template <class T> class CustomDropdown;

// "Silahkan Pilih Opsi Ambil Barang Rusak": where damaged goods taken out go, to the shop or to a
// supplier, with a remark. The remark and the supplier belong to the page, which hands them in
// and is told of every change, so they outlive the dialog. "Kirim Barang Rusak" finishes it with
// toShop or toSupplier, as the box is ticked at that moment; a click outside rejects it.
class AmbilbarangRusakDialog : public OverlayDialog
{
    Q_OBJECT
public:
    enum Result { dismissed = 0, toShop = 1, toSupplier = 2 };

    struct Binding {
        QString keterangan;
        std::optional<SupplierModel> supplier;
        std::function<void(QString)> onKeterangan;
        std::function<void(SupplierModel)> onSupplier;
    };

    AmbilbarangRusakDialog(QWidget *context, Binding binding);

    CustomFormField *keteranganField() const { return m_keterangan; }
    QCheckBox *toShopBox() const { return m_toShop; }
    CustomDropdown<SupplierModel> *supplierDropdown() const { return m_supplier; }
    QWidget *supplierArea() const { return m_supplierArea; }
    CustomButton *sendButton() const { return m_send; }

private:
    void setToSupplier(bool toSupplier);

    Binding m_binding;
    bool m_toSupplier = false;
    bool m_suppliersRequested = false;
    QWidget *m_box = nullptr;
    CustomFormField *m_keterangan = nullptr;
    QCheckBox *m_toShop = nullptr;
    QWidget *m_supplierArea = nullptr;
    CustomDropdown<SupplierModel> *m_supplier = nullptr;
    CustomButton *m_send = nullptr;
};
