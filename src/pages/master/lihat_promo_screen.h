#pragma once

#include "domain/models/promo_model.h"
#include "widgets/custom_dropdown.h"
#include "widgets/record_table_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <optional>

class CustomButton;
class QStackedWidget;
class RecordTableView;
class ShowDeleteConfirmation;

// The promotion browsing page ("Lihat Data Promo"): the stored promotions in "Kode Promo", the
// reference and gift items of the chosen one, and the dialogs that change or delete it. Every
// change sends the whole promotion, reloads the list and selects the same promotion again.
class LihatPromoScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LihatPromoScreen(QWidget *parent = nullptr);

    const std::optional<PromoModel> &selected() const { return m_selected; }
    void select(std::optional<PromoModel> promo);

    CustomDropdown<PromoModel> *kodePromoDropdown() const { return m_kodePromo; }
    CustomButton *detailButton() const { return m_detail; }
    RecordTableView *acuanTable() const { return m_acuanTable; }
    RecordTableView *hadiahTable() const { return m_hadiahTable; }
    // True while the tables (not "Data Kosong..") are shown.
    bool showsTables() const;

    void openPromoDialog();
    void openLineDialog(int row);

private:
    void sendUpdate(PromoModel promo, QDialog *dialog);
    void sendDelete(QString kodePromo, ShowDeleteConfirmation *confirmation, QDialog *dialog);
    static QCoro::Task<void> applyUpdate(QPointer<LihatPromoScreen> page, PromoModel promo,
                                         QPointer<QDialog> dialog);
    static QCoro::Task<void> applyDelete(QPointer<LihatPromoScreen> page, QString kodePromo,
                                         QPointer<ShowDeleteConfirmation> confirmation,
                                         QPointer<QDialog> dialog);

    std::optional<PromoModel> m_selected;
    CustomDropdown<PromoModel> *m_kodePromo;
    CustomButton *m_detail;
    RecordTableModel<BarangPromoModel> *m_acuanModel;
    RecordTableModel<BarangPromoModel> *m_hadiahModel;
    RecordTableView *m_acuanTable;
    RecordTableView *m_hadiahTable;
    QStackedWidget *m_acuanStack;
    QStackedWidget *m_hadiahStack;
};
