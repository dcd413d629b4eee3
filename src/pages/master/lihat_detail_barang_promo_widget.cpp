/*
 * Edits or removes one reference item of a promotion by building a changed copy of the whole
 * promotion. Both actions copy the item list, alter the entry at the stored index and hand the
 * result to the callback with this dialog; nothing is sent or closed here.
 */
#include "pages/master/lihat_detail_barang_promo_widget.h"

#include "domain/services/toast.h"
#include "pages/master/promo_input.h"
#include "pages/master/promo_section.h"
#include "platform/screen_util.h"
#include "widgets/custom_form_field.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
constexpr double itemWidthShare = 0.8;
constexpr double itemHeightShare = 0.4;
} // namespace

LihatDetailBarangPromoWidget::LihatDetailBarangPromoWidget(QWidget *context, PromoModel promo, int index,
                                                           SendUpdate sendUpdate)
    : PromoDetailDialog(context, itemWidthShare, itemHeightShare), m_promo(std::move(promo)), m_index(index),
      m_sendUpdate(std::move(sendUpdate))
{
    // at() throws on an index outside the list. The later accesses are unchecked and rely on this,
    // as neither m_promo nor m_index changes afterwards.
    const BarangPromoModel &line = m_promo.listBarang.at(size_t(index));
    m_namaBarang =
        new CustomFormField(QStringLiteral("Nama Barang"), {.isEnabled = false, .width = ScreenUtil::w(200)});
    m_namaBarang->setText(line.namaBarang);
    m_quantity = promosection::numberField(QStringLiteral("Quantity"), 100);
    m_quantity->setText(line.qty ? QString::number(*line.qty) : QString());
    connect(m_quantity, &CustomFormField::submitted, this, [this] { onUpdate(); });
    auto *row = new QHBoxLayout;
    row->addWidget(m_namaBarang);
    row->addWidget(m_quantity);
    row->addStretch();
    fields()->addLayout(row);
}

void LihatDetailBarangPromoWidget::onUpdate()
{
    // The limit check comes first and simply ends the update; the toast below covers an empty or
    // zero quantity.
    if (!promosection::withinLimit(m_quantity)) return;
    const std::optional<qint64> qty = promoinput::positiveNumber(m_quantity->text());
    if (!qty) {
        Toast::error(QStringLiteral("Quantity Tidak Boleh Kosong / 0"));
        return;
    }
    std::vector<BarangPromoModel> lines = m_promo.listBarang;
    lines[size_t(m_index)] = lines[size_t(m_index)].copyWith(*qty);
    m_sendUpdate(m_promo.copyWith(std::nullopt, std::nullopt, std::nullopt, std::move(lines)), this);
}

void LihatDetailBarangPromoWidget::onDelete()
{
    // A promotion must keep at least one reference item, so the last one cannot be removed.
    if (m_promo.listBarang.size() == 1) {
        Toast::error(QStringLiteral("Barang Acuan Tidak Boleh Kosong"));
        return;
    }
    std::vector<BarangPromoModel> lines = m_promo.listBarang;
    // With items A, B, C and index 1, the callback receives A, C, while m_promo still holds all
    // three.
    lines.erase(lines.begin() + m_index);
    m_sendUpdate(m_promo.copyWith(std::nullopt, std::nullopt, std::nullopt, std::move(lines)), this);
}
