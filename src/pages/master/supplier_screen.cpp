/*
 * Sets up the list page for suppliers: a nine-column text table, the provider that supplies its
 * records, and the sheet for adding or editing one. Both requests open the same widget, and the
 * optional record passed to it tells the two cases apart.
 */
#include "pages/master/supplier_screen.h"

#include "pages/master/add_supplier_widget.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"
#include "widgets/record_table_view.h"

namespace
{
// Passed to openSheet as it stands, unlike the unit page's share of the window width.
constexpr double sheetWidth = 600.0;

RecordTableModel<SupplierModel> *supplierTable()
{
    using S = SupplierModel;
    // The order here is the order on screen, since the model uses the column index directly in
    // this list. With the running number hidden nothing is put in front, so index 0 is the
    // supplier code.
    return new RecordTableModel<SupplierModel>(
        {
            {QStringLiteral("Kode Supplier"), [](const S &s) { return s.kodeSupplier; }},
            {QStringLiteral("Nama Supplier"), [](const S &s) { return s.namaSupplier; }},
            {QStringLiteral("Contact Person"), [](const S &s) { return s.contactPerson; }},
            {QStringLiteral("Alamat 1"), [](const S &s) { return s.alamat1; }},
            {QStringLiteral("Alamat 2"), [](const S &s) { return s.alamat2; }},
            {QStringLiteral("Kota"), [](const S &s) { return s.kota; }},
            {QStringLiteral("Telepon"), [](const S &s) { return s.telepon; }},
            {QStringLiteral("Fax"), [](const S &s) { return s.fax; }},
            {QStringLiteral("Email"), [](const S &s) { return s.email; }},
        },
        RunningNumber::hidden, &S::comparisonValues);
}
} // namespace

// The model is created in the base class call and fetched back from the table, so m_model points
// to the very object being displayed.
SupplierScreen::SupplierScreen(QWidget *parent)
    : MasterListPage(QStringLiteral("Input Data Pemasok ( Supplier )"), supplierTable(), parent),
      m_model(static_cast<RecordTableModel<SupplierModel> *>(table()->model()))
{
    SupplierProvider &suppliers = Providers::get<SupplierProvider>();
    showList(suppliers, m_model);
    startDetached(suppliers.getAllData());
    connect(this, &MasterListPage::addRequested, this,
            [] { openSheet(new AddSupplierWidget(std::nullopt), sheetWidth); });
    connect(this, &MasterListPage::editRequested, this,
            [this](int row) { openSheet(new AddSupplierWidget(m_model->recordAt(row)), sheetWidth); });
}
