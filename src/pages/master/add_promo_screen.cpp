/*
 * Picks one item, with a quantity if it is a reference item, and puts it into the matching
 * promotion cart of the item provider. The drop-down callback stores the choice in m_chosen, which
 * save() reads. Nothing is sent to a server from here: the cart is changed and the sheet closes at
 * once.
 */
#include "pages/master/add_promo_screen.h"

#include "domain/services/toast.h"
#include "pages/master/add_barang_screen.h"
#include "pages/master/master_list_page.h"
#include "pages/master/promo_input.h"
#include "pages/master/promo_section.h"
#include "platform/screen_util.h"
#include "provider/item_provider.h"
#include "provider/providers.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/kit_icon.h"
#include "widgets/side_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

AddPromoScreen::AddPromoScreen(std::optional<BarangModel> item, std::optional<qint64> qty, bool acuan,
                               QWidget *parent)
    : MasterFormSheet(acuan ? QStringLiteral("Tambah Data Barang Acuan")
                            : QStringLiteral("Tambah Data Barang Hadiah"),
                      item.has_value(), false, parent),
      m_acuan(acuan), m_chosen(item)
{
    titleLabel()->setFont(Constant::slideTitle());
    m_item = new CustomDropdownWithSuffixButton<BarangModel>(
        QStringLiteral("Kode Barcode"), KitIcon::add(Qt::black),
        [] {
            MasterListPage::openSheet(new AddBarangScreen(std::nullopt),
                                      MasterListPage::widthShare(itemSheetShare));
        },
        item,
        [this](BarangModel chosen) {
            // This runs on a later choice, when the constructor has already created the quantity
            // field; for a gift the pointer stays null, hence the test below.
            m_chosen = std::move(chosen);
            // The quantity is typed next; left in the drop-down, the digits would search again and
            // swap the scanned item for the first match.
            if (m_quantity) m_quantity->lineEdit()->setFocus(Qt::OtherFocusReason);
        });
    m_item->setButtonTooltip(QStringLiteral("Tambah Data Barang"));
    // A sheet opened for an existing line keeps its item; m_chosen already holds it, so save()
    // needs no new choice.
    m_item->setEnabled(!item);
    ItemProvider &items = Providers::get<ItemProvider>();
    m_item->setData(items.list());
    // A new item from the item sheet arrives with the reload of the list.
    connect(&items, &ItemProvider::changed, m_item, [this, &items] { m_item->setData(items.list()); });
    body()->addWidget(m_item);

    if (acuan) {
        m_quantity =
            new CustomFormField(QStringLiteral("Quantity"), {.number = true, .selectAllOnFocus = true});
        if (qty) m_quantity->setText(QString::number(*qty));
        // Submitting the quantity field saves directly, so an item can be entered from the
        // keyboard alone.
        connect(m_quantity, &CustomFormField::submitted, this, [this] { save(); });
        body()->addWidget(m_quantity);
    }
    body()->addWidget(saveButton(), 0, Qt::AlignRight);
}

void AddPromoScreen::showEvent(QShowEvent *event)
{
    MasterFormSheet::showEvent(event);
    // The exchange marks the sheet as shown and returns the earlier state, so only the first
    // showing claims the focus. A locked drop-down is skipped.
    if (std::exchange(m_shownBefore, true) || !m_item->isEnabled()) return;
    // Queued after the form field's own claim of the focus on first showing.
    QTimer::singleShot(0, m_item, [item = m_item] { item->setFocus(Qt::OtherFocusReason); });
}

void AddPromoScreen::save()
{
    if (!m_chosen) {
        Toast::error(QStringLiteral("Mohon Pilih Barang"));
        return;
    }
    ItemProvider &items = Providers::get<ItemProvider>();
    if (!m_acuan) {
        // A gift has no quantity field, so this branch must return before m_quantity is used
        // below.
        items.addCartHadiah(*m_chosen);
        SideSheet::close(this);
        return;
    }
    // An empty quantity adds nothing; a 0 would make the promotion trigger on nothing.
    if (m_quantity->text().isEmpty() || !promosection::withinLimit(m_quantity)) return;
    // No value here means the text is not a positive number; 0 ends in the message, while 3 goes
    // on to the cart.
    const std::optional<qint64> qty = promoinput::positiveNumber(m_quantity->text());
    if (!qty) {
        Toast::error(QStringLiteral("Quantity Tidak Boleh Kosong / 0"));
        return;
    }
    // The flag tells the cart whether the sheet was opened for an existing line or for a new one.
    items.addCartPromo({*m_chosen, *qty}, isEditMode());
    SideSheet::close(this);
}
