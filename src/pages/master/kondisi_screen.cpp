/*
 * Builds the condition list page from a one-column table model and connects it to
 * ConditionProvider. The constructor binds list to model before it starts the load, and routes add
 * and edit requests to the same form, empty or filled from the row.
 */
#include "pages/master/kondisi_screen.h"

#include "pages/master/add_kondisi_screen.h"
#include "provider/condition_provider.h"
#include "provider/providers.h"
#include "widgets/record_table_view.h"

namespace
{
RecordTableModel<KondisiModel> *conditionTable()
{
    return new RecordTableModel<KondisiModel>(
        {{QStringLiteral("Deskripsi"), [](const KondisiModel &condition) { return condition.kondisi; }}},
        RunningNumber::lastEqualRow, &KondisiModel::comparisonValues);
}
} // namespace

KondisiScreen::KondisiScreen(QWidget *parent)
    : MasterListPage(QStringLiteral("Data Kondisi Barang"), conditionTable(), parent),
      m_model(static_cast<RecordTableModel<KondisiModel> *>(table()->model()))
{
    ConditionProvider &conditions = Providers::get<ConditionProvider>();
    showList(conditions, m_model);
    startDetached(conditions.getAllData());
    connect(this, &MasterListPage::addRequested, this,
            [] { openSheet(new AddKondisiScreen(std::nullopt), widthShare(0.34)); });
    connect(this, &MasterListPage::editRequested, this,
            [this](int row) { openSheet(new AddKondisiScreen(m_model->recordAt(row)), 600); });
}
