/*
 * Pins the JSON text that the login, logout and user models read and write, and the fixed content
 * of the side menu. The model tests need no window or server: they build a value or parse a
 * literal and compare whole objects or dumps, so a renamed key or a changed key order shows at
 * once. The menu test walks the list, gathers the slot numbers it can open and compares them with
 * a computed set.
 */
#include "domain/models/auth_model.h"
#include "domain/models/auth_model_response.h"
#include "domain/models/logout_model.h"
#include "domain/models/users_model.h"
#include "pages/list_menu_lite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace
{

TEST(AuthModelsTest, RequestBodiesKeepTheirKeyOrder)
{
    // Compared as text, so user_id must come first; a plain nlohmann::json object would sort its
    // keys and put password ahead.
    EXPECT_EQ(AuthModel({"kasir1", "Rahasia"}).toJson().dump(),
              R"({"user_id":"kasir1","password":"Rahasia"})");
    EXPECT_EQ(LogoutModel({"kasir1", "r-1"}).toJson().dump(),
              R"({"user_id":"kasir1","refresh_token":"r-1"})");
    // Reading goes by key, so the reversed input still fills the user first.
    EXPECT_EQ(AuthModel::fromJson(nlohmann::json::parse(R"({"password":"p","user_id":"u"})")),
              AuthModel({"u", "p"}));
}

TEST(AuthModelsTest, LoginAnswerReadsWritesAndCopiesWithANewToken)
{
    const auto json = nlohmann::json::parse(
        R"({"user_id":"KASIR1","level":"2","refresh_token":"r-1","access_token":"a-1","extra":5})");
    const AuthModelResponse answer = AuthModelResponse::fromJson(json);
    EXPECT_EQ(answer, AuthModelResponse({"a-1", "r-1", "KASIR1", "2"}));
    // Here the keys come out in alphabetical order, not in member order, and the unknown "extra"
    // is gone.
    EXPECT_EQ(answer.toJson().dump(),
              R"({"access_token":"a-1","level":"2","refresh_token":"r-1","user_id":"KASIR1"})");

    EXPECT_EQ(answer.copyWith(QStringLiteral("a-2")), AuthModelResponse({"a-2", "r-1", "KASIR1", "2"}));
    // No new token means the old one is kept.
    EXPECT_EQ(answer.copyWith(std::nullopt), answer);
}

TEST(AuthModelsTest, ReadingFailsOnAMissingKeyOrANonText)
{
    // In turn: level missing, level as a number, token null. The body is printed to tell which
    // case broke.
    for (const char *body : {R"({"access_token":"a","refresh_token":"r","user_id":"u"})",
                             R"({"access_token":"a","refresh_token":"r","user_id":"u","level":2})",
                             R"({"access_token":null,"refresh_token":"r","user_id":"u","level":"2"})"})
        EXPECT_THROW(AuthModelResponse::fromJson(nlohmann::json::parse(body)), nlohmann::json::exception)
            << body;
    EXPECT_THROW(UsersModel::fromJson(nlohmann::json::parse(R"({"user_id":"u","level":"1"})")),
                 nlohmann::json::exception);
}

TEST(AuthModelsTest, UsersAreEqualOnAllThreeFieldsAndShowIdSlashName)
{
    const UsersModel user =
        UsersModel::fromJson(nlohmann::json::parse(R"({"user_id":"K01","user_name":"SITI","level":"3"})"));
    EXPECT_EQ(user, UsersModel({"K01", "SITI", "3"}));
    EXPECT_NE(user, UsersModel({"K01", "SITI", "1"}));
    EXPECT_NE(user, UsersModel({"K01", "SITA", "3"}));
    EXPECT_EQ(user.toString(), QStringLiteral("K01 / SITI"));
}

TEST(MenuTest, SixEntriesOpenEverySlotButTwoAndSixOnce)
{
    const auto &menu = listMenuLite();
    // Must stop the test on failure: the loop below uses the same index for heads, which has six
    // elements.
    ASSERT_EQ(menu.size(), 6u);
    const std::vector<std::pair<QString, QString>> heads = {
        {"Ringkasan", "Keadaan Toko Sekilas Dengan Grafik"},
        {"Master", "Master data Menu"},
        {"Transaksi", "Tambah, Mutasi, Ambil, Waste Retur"},
        {"Stock Opname", "Adjust Stock System Dengan Stock Opname"},
        {"Laporan", "Laporan Semua Macam Transaksi"},
        {"Keluar Program", "Tutup program yang sedang berjalan"},
    };
    // A multiset keeps duplicates, so two entries that open the same slot fail the comparison.
    std::multiset<int> opened;
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].title, heads[i].first);
        EXPECT_EQ(menu[i].subtitle, heads[i].second);
        // An entry opens a slot or a submenu, or neither like the last one, but not both.
        EXPECT_FALSE(menu[i].index && menu[i].submenu) << i;
        if (menu[i].index) opened.insert(*menu[i].index);
        for (const SubMenuModel &entry : menu[i].submenu.value_or(std::vector<SubMenuModel>{}))
            opened.insert(entry.index);
    }
    EXPECT_EQ(menu[0].index, 24);
    EXPECT_EQ(menu[2].index, 8);
    EXPECT_EQ(menu[3].index, 22);
    EXPECT_FALSE(menu[5].index || menu[5].submenu);
    EXPECT_EQ(menu[1].submenu->size(), 8u);
    EXPECT_EQ(menu[4].submenu->at(2), SubMenuModel({"Laporan Best Seller", 11}));
    EXPECT_EQ(menu[4].submenu->back(), SubMenuModel({"Laporan Stock Opname", 23}));

    std::multiset<int> expected;
    // Gives 23 slots: three opened directly, eight under "Master" and so twelve under "Laporan".
    for (int slot = 0; slot < 25; ++slot)
        if (slot != 2 && slot != 6) expected.insert(slot);
    EXPECT_EQ(opened, expected);
}

} // namespace
