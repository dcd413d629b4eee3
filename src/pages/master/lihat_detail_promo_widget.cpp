/*
 * Shows one stored promotion and lets its description, quota and quota limit be changed, or the
 * promotion be deleted. The constructor fills the fields from its own copy of the promotion, with
 * two extra read-only ones for a price cut. onUpdate() validates the input and passes a changed
 * copy to the update callback; onDelete() asks for confirmation before calling the delete
 * callback. Sending and closing are left to those callbacks, which get this dialog as an argument.
 */
#include "pages/master/lihat_detail_promo_widget.h"

#include "domain/services/toast.h"
#include "pages/master/promo_input.h"
#include "pages/master/promo_screen.h"
#include "pages/master/promo_section.h"
#include "platform/screen_util.h"
#include "utility/constant.h"
#include "utility/helper.h"
#include "widgets/custom_date_picker.h"
#include "widgets/custom_form_field.h"
#include "widgets/show_delete_confirmation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
constexpr double widthShare = 0.8;
constexpr double heightShare = 0.5;
} // namespace

LihatDetailPromoWidget::LihatDetailPromoWidget(QWidget *context, PromoModel promo, SendUpdate sendUpdate,
                                               SendDelete sendDelete)
    : PromoDetailDialog(context, widthShare, heightShare), m_promo(std::move(promo)),
      m_sendUpdate(std::move(sendUpdate)), m_sendDelete(std::move(sendDelete))
{
    auto *row = new QHBoxLayout;
    m_deskripsi = new CustomFormField(QStringLiteral("Deskripsi"),
                                      {.selectAllOnFocus = true, .width = ScreenUtil::w(200)});
    m_deskripsi->setText(m_promo.deskripsi);
    row->addWidget(m_deskripsi);
    // Other kinds skip this block and leave both members null, so code using the two accessors
    // must check first.
    if (promoinput::isKind(m_promo.type, PromoScreen::potongan)) {
        // The kind as stored: a percent cut must not read as rupiah.
        m_typePotongan = new CustomDropdown<QString>(QStringLiteral("Type Potongan"), m_promo.typePromo);
        m_typePotongan->setData({QStringLiteral("Rp"), QStringLiteral("Persen")});
        m_typePotongan->setFieldWidth(ScreenUtil::w(100));
        m_typePotongan->setEnabled(false);
        m_nilai =
            new CustomFormField(QStringLiteral("Nilai"), {.isEnabled = false, .width = ScreenUtil::w(80)});
        // A missing value shows as an empty field, which keeps it apart from a stored 0.
        m_nilai->setText(m_promo.valuePromo ? QString::number(*m_promo.valuePromo) : QString());
        row->addWidget(m_typePotongan);
        row->addWidget(m_nilai);
    }
    // The calendar still opens, but the day it writes is not sent: the stored date stays.
    m_batasPromo = new CustomDatePicker(ScreenUtil::w(100), [this](std::optional<QDate> day) {
        if (day) m_batasPromo->lineEdit()->setText(Helper::convertDateOnlyIndo(*day));
    });
    m_batasPromo->setFieldEnabled(false);
    // The stored date text is shown unchanged, whereas a picked day would be formatted by Helper.
    m_batasPromo->lineEdit()->setText(m_promo.berlakuPromo);
    m_kuota = promosection::numberField(QStringLiteral("Kuota"), 90);
    m_kuota->setText(QString::number(m_promo.kuota));
    m_batasKuota = promosection::numberField(QStringLiteral("Batas Kuota"), 90);
    m_batasKuota->setText(QString::number(m_promo.batasKuota));
    row->addWidget(m_batasPromo);
    row->addWidget(m_kuota);
    row->addWidget(m_batasKuota);
    row->addStretch();
    fields()->addLayout(row);

    // "Update" does not send the flag, so the box only shows it.
    m_active = new QCheckBox(QStringLiteral("Aktif Promo / Tidak Aktif"));
    m_active->setChecked(m_promo.isActive);
    m_active->setEnabled(false);
    m_active->setFixedWidth(qRound(ScreenUtil::w(150)));
    m_used = new QLabel(QStringLiteral("Promo Terpakai : ") + QString::number(m_promo.used));
    m_used->setFont(Constant::normal());
    fields()->addWidget(m_active);
    fields()->addWidget(m_used);

    // Submitting any of the three editable fields does the same as the update action. This runs
    // last because the list copies the pointers, which must be set by then.
    for (CustomFormField *field : {m_deskripsi, m_kuota, m_batasKuota})
        connect(field, &CustomFormField::submitted, this, [this] { onUpdate(); });
}

void LihatDetailPromoWidget::onUpdate()
{
    // Both limits are tested before any parsing. The || stops at the first failure, so a bad quota
    // keeps the quota limit from being checked in the same attempt.
    if (!promosection::withinLimit(m_kuota) || !promosection::withinLimit(m_batasKuota)) return;
    const std::optional<qint64> kuota = promoinput::positiveNumber(m_kuota->text());
    const std::optional<qint64> batasKuota = promoinput::positiveNumber(m_batasKuota->text());
    // One message is shown at a time, in the order quota limit, description, quota. With all three
    // fields empty, only the quota limit is reported.
    if (!batasKuota) {
        Toast::error(QStringLiteral("Batas Kuota Tidak Boleh Kosong / 0"));
        return;
    }
    if (m_deskripsi->text().isEmpty()) {
        Toast::error(QStringLiteral("Deskripsi Tidak Boleh Kosong"));
        return;
    }
    if (!kuota) {
        Toast::error(QStringLiteral("Kuota Tidak Boleh Kosong / 0"));
        return;
    }
    // The result starts from the stored promotion, so its code, price cut, date and flag go along
    // as loaded. The last argument is the reference item list; std::nullopt leaves it alone.
    m_sendUpdate(m_promo.copyWith(m_deskripsi->text(), kuota, batasKuota, std::nullopt), this);
}

void LihatDetailPromoWidget::onDelete()
{
    // The confirmation calls back later, when this dialog may already be gone. The guarded pointer
    // then reads null and nothing is deleted, where a captured this would dangle.
    QPointer<LihatDetailPromoWidget> self(this);
    ShowDeleteConfirmation::open(this, [self](ShowDeleteConfirmation *confirmation) {
        // Both dialogs are handed over open, so the receiver can close them on success and leave
        // them up after a failure.
        if (self) self->m_sendDelete(self->m_promo.kodePromo, confirmation, self);
    });
}
