#pragma once

#include "../items/item_samples.h"
#include "../master/master_page_fixture.h"
#include "promo_samples.h"
#include "support/fixed_clock.h"

#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/dropdown_base.h"
#include "widgets/dropdown_menu.h"

#include <QListView>
#include <QTest>

// The promotion pages on a fixed day (3 July 2023) with two items on the server: item code
// 00125 / barcode 89910000125 and item code 00126 / barcode 89910000126.
class PromoPageFixture : public MasterPageFixture
{
protected:
    using Json = nlohmann::ordered_json;
    using Reply = FakeServer::Reply;

    void SetUp() override
    {
        MasterPageFixture::SetUp();
        Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2023, 7, 3), QTime(9, 0))));
        Json soap = itemsamples::itemJson("i1", "00125");
        Json towel = itemsamples::itemJson("i2", "00126");
        towel["nama_barang"] = "HANDUK";
        server->on("GET", "/api/v1/item", Reply::json(200, itemsamples::listOf({soap, towel})));
    }

    static ItemProvider &items() { return Providers::get<ItemProvider>(); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    // The visible widget of type W on top, or null.
    template <class W> static W *shown()
    {
        W *found = nullptr;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *candidate = qobject_cast<W *>(widget); candidate && candidate->isVisible())
                found = candidate;
        return found;
    }
};
