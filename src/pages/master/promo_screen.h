#pragma once

#include "domain/models/barang_model.h"
#include "domain/models/barang_model_promo_temp.h"
#include "domain/models/promo_model.h"
#include "widgets/custom_dropdown.h"
#include "widgets/record_table_model.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

class CustomButton;
class CustomDatePicker;
class CustomFormField;
class QLabel;
class QStackedWidget;
class QToolButton;
class RecordTableView;

// The promotion entry page ("Data Promo"). The user first picks the kind of promotion on two
// cards ("Barang": gift items, "Potongan": a price cut), then collects the reference items (and
// the gifts) in the item holder's promotion carts through AddPromoScreen, fills in the
// description, the price cut, the last valid date and the quotas, and saves. The carts outlive
// the page, so an unfinished entry is still there when the user comes back.
class PromoScreen : public QWidget
{
    Q_OBJECT
public:
    static inline const QString barang = QStringLiteral("Barang");
    static inline const QString potongan = QStringLiteral("Potongan");
    static constexpr double sheetShare = 0.34;

    explicit PromoScreen(QWidget *parent = nullptr);

    // "" while the type cards are shown.
    const QString &type() const { return m_type; }
    void chooseType(const QString &type);

    QToolButton *barangCard() const { return m_barangCard; }
    QToolButton *potonganCard() const { return m_potonganCard; }
    QToolButton *backButton() const { return m_back; }
    CustomButton *addAcuanButton() const { return m_addAcuan; }
    CustomButton *addHadiahButton() const { return m_addHadiah; }
    RecordTableView *acuanTable() const { return m_acuanTable; }
    RecordTableView *hadiahTable() const { return m_hadiahTable; }
    CustomFormField *deskripsiField() const { return m_deskripsi; }
    CustomDropdown<QString> *typePotonganDropdown() const { return m_typePotongan; }
    CustomFormField *nilaiField() const { return m_nilai; }
    CustomDatePicker *batasPromoField() const { return m_batasPromo; }
    CustomFormField *kuotaField() const { return m_kuota; }
    CustomFormField *batasKuotaField() const { return m_batasKuota; }
    CustomButton *saveButton() const { return m_save; }

    void save();

protected:
    // Enter on a focused type card chooses it, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showType();
    void showCarts();
    void openLineOptions(int row);
    void confirmGiftRemoval(int row);
    // The first failed check's message, or nothing when the entry may be sent.
    std::optional<QString> firstFailure() const;
    PromoModel promoFromEntry() const;
    void clearAfterSave();
    static QCoro::Task<void> create(QPointer<PromoScreen> page, PromoModel promo);

    QString m_type;
    QString m_kind = QStringLiteral("Rp");
    std::optional<QDate> m_chosenDay;

    QStackedWidget *m_stack;
    QToolButton *m_barangCard;
    QToolButton *m_potonganCard;
    QToolButton *m_back;
    CustomButton *m_addAcuan;
    CustomButton *m_addHadiah;
    QWidget *m_hadiahSection;
    RecordTableModel<BarangModelPromoTemp> *m_acuanModel;
    RecordTableModel<BarangModel> *m_hadiahModel;
    RecordTableView *m_acuanTable;
    RecordTableView *m_hadiahTable;
    CustomFormField *m_deskripsi;
    CustomDropdown<QString> *m_typePotongan;
    CustomFormField *m_nilai;
    CustomDatePicker *m_batasPromo;
    CustomFormField *m_kuota;
    CustomFormField *m_batasKuota;
    CustomButton *m_save;
};
