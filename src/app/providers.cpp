/*
 * Fills and empties one process-wide list of state holders, keyed by type. createAll() appends
 * them in dependency order through add(), and destroyAll() removes them from the back.
 */
#include "app/providers.h"

#include "provider/auth_provider.h"
#include "provider/bank_account_provider.h"
#include "provider/bank_provider.h"
#include "provider/category_provider.h"
#include "provider/condition_provider.h"
#include "provider/item_provider.h"
#include "provider/sidebar_provider.h"
#include "provider/supplier_provider.h"
#include "provider/unit_provider.h"

std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> &Providers::holders()
{
    static std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> all;
    return all;
}

void Providers::createAll()
{
    // A repeated call changes nothing while holders exist.
    if (!holders().empty())
        return;
    // Must stay first: add() fetches it for holders that have initUtility(), and get() aborts
    // through qFatal when it is missing.
    add<UtilityProvider>();
    add<AuthProvider>();
    add<SupplierProvider>();
    add<UnitProvider>();
    add<ConditionProvider>();
    add<CategoryProvider>();
    add<ItemProvider>();
    add<BankProvider>();
    add<BankAccountProvider>();
    add<SidebarProvider>();
}

void Providers::destroyAll()
{
    // Last created, first gone: later holders may refer to earlier ones.
    while (!holders().empty())
        holders().pop_back();
}
