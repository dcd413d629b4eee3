#pragma once

#include "domain/models/promo_model.h"
#include "pages/master/promo_detail_dialog.h"
#include "widgets/custom_dropdown.h"

#include <functional>

class CustomDatePicker;
class CustomFormField;
class QCheckBox;
class QLabel;
class ShowDeleteConfirmation;

// The "Detail Promo" dialog of a stored promotion: change its description, quota and quota
// limit, or delete it. The price cut, the last valid date and the active flag are shown as stored
// and cannot be changed here (the server keeps the flag).
class LihatDetailPromoWidget : public PromoDetailDialog
{
    Q_OBJECT
public:
    using SendUpdate = std::function<void(PromoModel changed, QDialog *dialog)>;
    // "Hapus" confirmed: the page deletes the promotion and closes both dialogs on success.
    using SendDelete =
        std::function<void(QString kodePromo, ShowDeleteConfirmation *confirmation, QDialog *dialog)>;

    LihatDetailPromoWidget(QWidget *context, PromoModel promo, SendUpdate sendUpdate, SendDelete sendDelete);

    CustomFormField *deskripsiField() const { return m_deskripsi; }
    // Only for a price cut; nullptr otherwise.
    CustomDropdown<QString> *typePotonganDropdown() const { return m_typePotongan; }
    CustomFormField *nilaiField() const { return m_nilai; }
    CustomDatePicker *batasPromoField() const { return m_batasPromo; }
    CustomFormField *kuotaField() const { return m_kuota; }
    CustomFormField *batasKuotaField() const { return m_batasKuota; }
    QCheckBox *activeBox() const { return m_active; }
    QLabel *usedLabel() const { return m_used; }

protected:
    void onUpdate() override;
    void onDelete() override;

private:
    PromoModel m_promo;
    SendUpdate m_sendUpdate;
    SendDelete m_sendDelete;
    CustomFormField *m_deskripsi;
    CustomDropdown<QString> *m_typePotongan = nullptr;
    CustomFormField *m_nilai = nullptr;
    CustomDatePicker *m_batasPromo;
    CustomFormField *m_kuota;
    CustomFormField *m_batasKuota;
    QCheckBox *m_active;
    QLabel *m_used;
};
