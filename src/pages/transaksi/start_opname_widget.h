#pragma once

#include "domain/models/detail_barang.h"
#include "domain/models/stock_opname_detail_item.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <deque>
#include <optional>

class CustomButton;
class CustomFormField;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

// The counting view of a stock count: the count's chips and clock, the "Autotamic" switch, the
// scanned item's fields, "Quantity" in manual mode, the line count and "Simpan".
//
// A scanner types faster than the server answers, so scans queue: Enter in "Scan Barcode" takes
// the barcode, empties the field for the next scan at once, and the barcodes are looked up one
// after the other in the order typed, without the loading overlay. In automatic mode each found
// item counts one unit; in manual mode the found item waits in the fields for its quantity.
// Ctrl+S asks to finish ("Simpan"), Ctrl+B lists the counted lines ("Barang Masuk"), where a line
// can be corrected or removed.
class StartOpnameWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StartOpnameWidget(QWidget *parent = nullptr);

    // Shows the count in the chips and starts from empty fields.
    void showCount(const QString &number, const QString &location);

    CustomFormField *scanBarcode() const { return m_scan; }
    CustomFormField *barcode() const { return m_barcode; }
    CustomFormField *kodeBarang() const { return m_kodeBarang; }
    CustomFormField *namaBarang() const { return m_namaBarang; }
    CustomFormField *harga() const { return m_harga; }
    CustomFormField *stock() const { return m_stock; }
    CustomFormField *tanggalTerakhirSo() const { return m_tanggalTerakhir; }
    CustomFormField *jamTerakhirSo() const { return m_jamTerakhir; }
    CustomFormField *stockTerakhirSo() const { return m_stockTerakhir; }
    CustomFormField *quantity() const { return m_quantity; }
    QCheckBox *autotamic() const { return m_automatic; }
    QPushButton *barangMasuk() const { return m_barangMasuk; }
    CustomButton *simpan() const { return m_simpan; }
    QToolButton *backButton() const { return m_back; }
    void focusScan();
    // "No SO : ", "Lokasi : ", "Tanggal : ", "Jam : " with their values.
    QStringList chipTexts() const;

signals:
    void backRequested();
    // "Simpan", once every scan typed before it has been counted.
    void finishRequested();

private:
    struct Scan {
        QString barcode;
        bool automatic;
    };

    void takeScan(const QString &text);
    static QCoro::Task<void> lookUpScans(QPointer<StartOpnameWidget> self);
    void fill(const StockOpnameDetailItem &item);
    void clearItem();
    void addByHand();
    // Counts the item in the fields; false when refused (the reason shown).
    bool count(qint64 quantity);
    void showLines();
    void requestFinish();
    void refreshLineCount();
    void setAutomatic(bool automatic);
    void tick();

    QString m_number;
    QString m_location;
    std::optional<StockOpnameDetailItem> m_item; // the item in the fields, as the look-up answered
    std::deque<Scan> m_scans;
    bool m_lookingUp = false;
    bool m_finishAfterScans = false;

    std::array<QLabel *, 4> m_chips{};
    QCheckBox *m_automatic;
    CustomFormField *m_scan;
    CustomFormField *m_barcode;
    CustomFormField *m_kodeBarang;
    CustomFormField *m_namaBarang;
    CustomFormField *m_harga;
    CustomFormField *m_stock;
    CustomFormField *m_tanggalTerakhir;
    CustomFormField *m_jamTerakhir;
    CustomFormField *m_stockTerakhir;
    CustomFormField *m_quantity;
    QPushButton *m_barangMasuk;
    CustomButton *m_simpan;
    QToolButton *m_back;
};
