#pragma once

#include "domain/models/barang_model.h"
#include "domain/models/kategori_model.h"
#include "domain/models/satuan_model.h"
#include "domain/models/supplier_model.h"
#include "pages/master/master_form_sheet.h"
#include "widgets/custom_dropdown.h"

#include <optional>

class QLabel;

// The item sheet: adds an item (with a newly generated code) or edits one (quantity and barcode
// then fixed), works out the discount while prices are typed, keeps the path of a chosen picture,
// hands each saved item to the label printer through the barcode print file, prints its shelf
// label, and deletes.
class AddBarangScreen : public MasterFormSheet
{
    Q_OBJECT
public:
    explicit AddBarangScreen(std::optional<BarangModel> item, QWidget *parent = nullptr);

    CustomFormField *namaBarangField() const { return m_namaBarang; }
    CustomFormField *hargaBeliField() const { return m_hargaBeli; }
    CustomFormField *qtyField() const { return m_qty; }
    CustomFormField *discRpField() const { return m_discRp; }
    CustomFormField *kodeBarangField() const { return m_kodeBarang; }
    CustomFormField *hargaJualField() const { return m_hargaJual; }
    CustomFormField *discJualField() const { return m_discJual; }
    CustomFormField *hargaDiscField() const { return m_hargaDisc; }
    CustomFormField *barcodeField() const { return m_barcode; }
    CustomDropdown<KategoriModel> *subKategoriDropdown() const { return m_subKategori; }
    CustomDropdown<SupplierModel> *supplierDropdown() const { return m_supplier; }
    CustomDropdown<SatuanModel> *satuanDropdown() const { return m_satuan; }
    CustomButton *choosePictureButton() const { return m_choosePicture; }
    // Only in edit mode; nullptr in add mode.
    CustomButton *printButton() const { return m_print; }
    // "Cetak Label": one label of the item as the fields show it, on the layout chosen last.
    // Only in edit mode; nullptr in add mode.
    CustomButton *printLabelButton() const { return m_printLabel; }
    // The picture path sent as "gambar": "-" until a picture is chosen or loaded.
    const QString &picturePath() const { return m_picturePath; }

protected:
    void save() override;
    void remove() override;

private:
    void fill(const BarangModel &item);
    void choosePicture();
    void showPicture();
    void recomputeFromPercent();
    void recomputeAfterDiscount();
    // The checks of "Simpan" and "Cetak Barcode"; shows the first failure.
    bool passesChecks() const;
    BarangModel itemFromFields() const;
    void printBarcode();
    void printLabel();

    static QCoro::Task<void> loadCode(QPointer<AddBarangScreen> sheet);
    static QCoro::Task<void> awaitSave(QPointer<AddBarangScreen> sheet, QCoro::Task<bool> operation,
                                       bool editMode, QString kodeBarang, QString kodeSupplier);

    CustomFormField *m_namaBarang;
    CustomFormField *m_hargaBeli;
    CustomFormField *m_qty;
    CustomFormField *m_discRp;
    CustomFormField *m_kodeBarang;
    CustomFormField *m_hargaJual;
    CustomFormField *m_discJual;
    CustomFormField *m_hargaDisc;
    CustomFormField *m_barcode;
    CustomDropdown<KategoriModel> *m_subKategori;
    CustomDropdown<SupplierModel> *m_supplier;
    CustomDropdown<SatuanModel> *m_satuan;
    QLabel *m_picture;
    CustomButton *m_choosePicture;
    CustomButton *m_print = nullptr;
    CustomButton *m_printLabel = nullptr;
    QString m_id;
    QString m_picturePath = QStringLiteral("-");
};
