/*
 * Sets up the program's state holders in a fixed order and hands them to Providers, which keeps
 * them and later removes them. The order matters because add() may look up an earlier holder while
 * preparing a new one.
 */
#include "app/state_holders.h"

#include "provider/auth_provider.h"
#include "provider/bank_account_provider.h"
#include "provider/bank_provider.h"
#include "provider/category_provider.h"
#include "provider/condition_provider.h"
#include "provider/item_provider.h"
#include "provider/promo_provider.h"
#include "provider/report_provider.h"
#include "provider/sidebar_provider.h"
#include "provider/stock_opname_provider.h"
#include "provider/summary_provider.h"
#include "provider/supplier_provider.h"
#include "provider/transaction_provider.h"
#include "provider/unit_provider.h"

void StateHolders::createAll()
{
    // Keeps a second call from adding every holder twice.
    if (!Providers::isEmpty()) return;
    // Goes first because add() passes it to each holder that offers initUtility().
    add<UtilityProvider>();
    add<AuthProvider>();
    add<SupplierProvider>();
    add<UnitProvider>();
    add<ConditionProvider>();
    add<CategoryProvider>();
    add<ItemProvider>();
    add<BankProvider>();
    add<BankAccountProvider>();
    add<TransactionProvider>();
    add<ReportProvider>();
    add<PromoProvider>();
    add<StockOpnameProvider>();
    add<SidebarProvider>();
    add<SummaryProvider>();
}

void StateHolders::destroyAll()
{
    Providers::removeAll();
}
