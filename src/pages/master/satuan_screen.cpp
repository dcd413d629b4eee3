/*
 * Fills the common list page with a two-column unit table fed by the unit provider. The
 * constructor passes provider and model to showList before it starts loading, then answers add and
 * edit requests with an AddSatuanScreen, given either no record or the chosen one.
 */
#include "pages/master/satuan_screen.h"

#include "pages/master/add_satuan_screen.h"
#include "provider/providers.h"
#include "provider/unit_provider.h"
#include "widgets/record_table_view.h"

namespace
{
RecordTableModel<SatuanModel> *unitTable()
{
    return new RecordTableModel<SatuanModel>(
        {
            {QStringLiteral("Kode Satuan"), [](const SatuanModel &unit) { return unit.kodeSatuan; }},
            {QStringLiteral("Nama Satuan"), [](const SatuanModel &unit) { return unit.namaSatuan; }},
        },
        RunningNumber::hidden, &SatuanModel::comparisonValues);
}
} // namespace

// The cast is unchecked, so its type must stay the one unitTable() creates.
SatuanScreen::SatuanScreen(QWidget *parent)
    : MasterListPage(QStringLiteral("Data Satuan Barang"), unitTable(), parent),
      m_model(static_cast<RecordTableModel<SatuanModel> *>(table()->model()))
{
    UnitProvider &units = Providers::get<UnitProvider>();
    showList(units, m_model);
    startDetached(units.getAllData());
    connect(this, &MasterListPage::addRequested, this,
            [] { openSheet(new AddSatuanScreen(std::nullopt), widthShare(0.34)); });
    // The row is a displayed position; recordAt maps it through the current filter.
    connect(this, &MasterListPage::editRequested, this,
            [this](int row) { openSheet(new AddSatuanScreen(m_model->recordAt(row)), widthShare(0.34)); });
}
