#pragma once

#include "domain/models/promo_model.h"
#include "pages/master/promo_detail_dialog.h"

#include <functional>

class CustomFormField;

// The "Detail Promo" dialog of one reference item of a stored promotion: change its quantity or
// remove it from the promotion. Either way the whole promotion goes to `sendUpdate` with the
// changed reference list; the page sends it, reloads and closes this dialog.
class LihatDetailBarangPromoWidget : public PromoDetailDialog
{
    Q_OBJECT
public:
    using SendUpdate = std::function<void(PromoModel changed, QDialog *dialog)>;

    LihatDetailBarangPromoWidget(QWidget *context, PromoModel promo, int index, SendUpdate sendUpdate);

    CustomFormField *namaBarangField() const { return m_namaBarang; }
    CustomFormField *quantityField() const { return m_quantity; }

protected:
    void onUpdate() override;
    void onDelete() override;

private:
    PromoModel m_promo;
    int m_index;
    SendUpdate m_sendUpdate;
    CustomFormField *m_namaBarang;
    CustomFormField *m_quantity;
};
