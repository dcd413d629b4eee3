/*
 * Asks whether damaged goods go to the shop or to a supplier, and keeps the supplier part of the
 * card in step with the tick box. The dialog starts in the shop state: box ticked, m_toSupplier
 * false, supplier area hidden. Each toggle runs setToSupplier, which records the choice, asks for
 * the supplier list when it is first needed and animates the change of height. The send button
 * turns the recorded choice into the dialog's result, while the remark and the supplier travel
 * through the binding's callbacks.
 */
#include "pages/transaksi/ambilbarang_rusak_dialog.h"

#include "core/theme.h"
#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown.h"
#include "widgets/custom_form_field.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace
{
constexpr int animationMs = 200;
constexpr double boxWidth = 100;
constexpr double toShopHeight = 70;
constexpr double toSupplierHeight = 100;
} // namespace

AmbilbarangRusakDialog::AmbilbarangRusakDialog(QWidget *context, Binding binding)
    : OverlayDialog(context), m_binding(std::move(binding))
{
    const QString title = QStringLiteral("Silahkan Pilih Opsi Ambil Barang Rusak");
    setWindowTitle(title);
    auto *titleLabel = new QLabel(title, card());
    titleLabel->setFont(Constant::title());

    m_box = new QWidget(card());
    m_box->setFixedWidth(qRound(ScreenUtil::w(boxWidth)));
    m_box->setFixedHeight(qRound(ScreenUtil::h(toShopHeight)));
    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);

    m_keterangan = new CustomFormField(QStringLiteral("Keterangan"),
                                       CustomFormField::Options{.onChange = m_binding.onKeterangan});
    m_keterangan->setText(m_binding.keterangan);
    m_toShop = new QCheckBox(QStringLiteral("Kirim Barang Ke Toko"));
    m_toShop->setFont(Constant::normal());
    // Ticked before toggled is connected, so setToSupplier does not run here; m_toSupplier already
    // starts as false, which matches.
    m_toShop->setChecked(true);

    m_supplierArea = new QWidget;
    auto *supplierLayout = new QVBoxLayout(m_supplierArea);
    supplierLayout->setContentsMargins(0, 0, 0, 0);
    m_supplier = new CustomDropdown<SupplierModel>(QStringLiteral("Supplier Tujuan"), m_binding.supplier,
                                                   m_binding.onSupplier);
    supplierLayout->addWidget(m_supplier);
    // The effect stays on the area for good: setToSupplier fetches it with graphicsEffect() and
    // animates its opacity.
    m_supplierArea->setGraphicsEffect(new QGraphicsOpacityEffect(m_supplierArea));
    m_supplierArea->hide();

    boxLayout->addWidget(m_keterangan);
    boxLayout->addWidget(m_toShop);
    boxLayout->addWidget(m_supplierArea);
    boxLayout->addStretch(1);

    m_send = new CustomButton(QStringLiteral("Kirim Barang Rusak"), Theme::primary());
    m_send->setButtonWidth(ScreenUtil::w(boxWidth));

    cardLayout()->addWidget(titleLabel);
    cardLayout()->addWidget(m_box);
    cardLayout()->addWidget(m_send, 0, Qt::AlignRight);

    connect(m_toShop, &QCheckBox::toggled, this, [this](bool ticked) { setToSupplier(!ticked); });
    connect(m_send, &QPushButton::clicked, this, [this] { done(m_toSupplier ? toSupplier : toShop); });
    m_keterangan->lineEdit()->setFocus();
}

void AmbilbarangRusakDialog::setToSupplier(bool toSupplier)
{
    m_toSupplier = toSupplier;
    // The first untick asks for the list and raises the flag, so further toggles reuse the same
    // dropdown data.
    if (toSupplier && !m_suppliersRequested) {
        m_suppliersRequested = true;
        m_supplier->setGetData(Providers::get<SupplierProvider>().getDropdown());
    }

    // A fixed height is a minimum and a maximum together, not one property, so each step is passed
    // on by hand. If h() returned its argument unchanged, the first untick would grow the box from
    // 70 to 100 in 200 ms.
    auto *grow = new QVariantAnimation(m_box);
    grow->setDuration(animationMs);
    grow->setStartValue(m_box->height());
    grow->setEndValue(qRound(ScreenUtil::h(toSupplier ? toSupplierHeight : toShopHeight)));
    connect(grow, &QVariantAnimation::valueChanged, m_box,
            [box = m_box](const QVariant &value) { box->setFixedHeight(value.toInt()); });
    grow->start(QAbstractAnimation::DeleteWhenStopped);

    m_supplierArea->setVisible(toSupplier);
    // Only the appearing area fades in; going back to the shop hides it at once.
    if (!toSupplier) return;
    auto *fade = new QPropertyAnimation(m_supplierArea->graphicsEffect(), "opacity", m_supplierArea);
    fade->setDuration(animationMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
