/*
 * Checks the report requests and records by themselves, with no server or provider. Requests go
 * through toQuery and encodeQuery and are compared as finished query text. Records are built from
 * JSON, either one at a time with fromJson, which throws on a value it cannot accept, or as a
 * whole answer with service::readList, which returns no value instead of throwing.
 */
#include "domain/client/query_params.h"
#include "domain/models/laporan_detail_tambah_barang_laporan.h"
#include "domain/models/laporan_persediaan_request_model.h"
#include "domain/models/laporan_request_date_model.h"
#include "domain/models/laporan_request_laporan_best_seller_model.h"
#include "domain/models/laporan_request_laporan_margin_barang_model.h"
#include "domain/models/laporan_request_laporan_margin_per_faktur_model.h"
#include "domain/models/laporan_request_laporan_penjualan_kasir_model.h"
#include "domain/models/laporan_request_laporan_promo_model.h"
#include "domain/models/laporan_request_laporan_sales_item_model.h"
#include "domain/models/laporan_sales_model.h"
#include "domain/models/laporan_sales_request_model.h"
#include "domain/models/laporan_tambah_barang_model.h"
#include "domain/services/service_support.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace
{

TEST(ReportRequestTest, QueryStringsKeepTheKeyOrderAndSendAbsentInvoicesAsBareKeys)
{
    // Holds the pairs before encoding, so a row covers both steps: the order toQuery gives them
    // and the text encodeQuery makes of them.
    struct Case {
        QueryParams query;
        QString expected;
    };
    const std::vector<Case> cases = {
        {LaporanSalesRequestModel{"2023-07-31", "2023-07-01", std::nullopt, std::nullopt}.toQuery(),
         "end_date=2023-07-31&start_date=2023-07-01&start_faktur&end_faktur"},
        {LaporanSalesRequestModel{"2023-07-31", "2023-07-01", "F-1", std::nullopt}.toQuery(),
         "end_date=2023-07-31&start_date=2023-07-01&start_faktur=F-1&end_faktur"},
        {RequestLaporanSalesItemModel{"2023-07-01", "2023-07-31", "ALL", "ALL", "DETAIL"}.toQuery(),
         "start_date=2023-07-01&end_date=2023-07-31&barcode=ALL&kode_kategori=ALL&type=DETAIL"},
        {RequestLaporanPenjualanKasirModel{"2023-07-01", "2023-07-31", "semua"}.toQuery(),
         "start_date=2023-07-01&end_date=2023-07-31&kasir=semua"},
        {RequestLaporanPromoModel{"2023-07-01", "2023-07-31", "-"}.toQuery(),
         "start_date=2023-07-01&end_date=2023-07-31&kode_promo=-"},
        {RequestLaporanMarginPerFakturModel{"2023-07-01", "2023-07-31"}.toQuery(),
         "start_date=2023-07-01&end_date=2023-07-31"},
        {RequestLaporanMarginBarangModel{"2023-07-01", "2023-07-31", "899"}.toQuery(),
         "start_date=2023-07-01&end_date=2023-07-31&barcode=899"},
        {LaporanPersediaanRequestModel{"K1", "nama"}.toQuery(), "kode_sub_kategori=K1&sort_by=nama"},
        {RequestLaporanBestSellerModel{"2023-07-01", "2023-07-31", "qty", 25}.toQuery(),
         "start_date=2023-07-01&end_date=2023-07-31&type=qty&data_length=25"},
        {LaporanRequestDateModel{"2023-07-01", "2023-07-31"}.toQuery(),
         "start_date=2023-07-01&end_date=2023-07-31"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(encodeQuery(c.query), c.expected);
}

TEST(ReportRecordTest, JamIsTheLocalMonthDayAndMinute)
{
    // A null array means TZ was not set at all, which differs from set but empty; the restore
    // below depends on that difference.
    const QByteArray previous = qgetenv("TZ");
    // POSIX counts the offset westward from UTC, hence the minus sign for a zone to the east.
    qputenv("TZ", "UTC-7"); // seven hours ahead of UTC
    // Makes the C library read TZ again; changing the variable alone may leave the old zone in
    // use.
    tzset();
    // 15:04 UTC plus seven hours is 22:04 on the same day, so the result is "07-03 22:04". It is
    // kept in a variable and checked only after the zone has been put back.
    const QString jam = LaporanSalesModel::localMonthDayTime("2023-07-03T15:04:00.000Z");
    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    // Needed a second time, or later tests in this process could still run seven hours ahead.
    tzset();
    EXPECT_EQ(jam, "07-03 22:04");
    EXPECT_THROW(LaporanSalesModel::localMonthDayTime("kemarin"), std::exception);
}

TEST(ReportRecordTest, NewItemLinesFillWhatIsMissing)
{
    // One key is present, one is null and the rest are absent. Null counts as absent: both give
    // "-" for text, and the missing quantity gives 0.
    const auto line = detailTambahBarangLaporan::fromJson(Json{{"barcode", "899"}, {"nama_barang", nullptr}});
    EXPECT_EQ(line, (detailTambahBarangLaporan{"-", "899", "-", "-", "-", 0}));
    // Defaults cover only what is missing. A value of the wrong type throws, so the text "5" is
    // not turned into the number 5.
    EXPECT_THROW(detailTambahBarangLaporan::fromJson(Json{{"quantity", "5"}}), std::exception);
}

// A list reads element by element; one element that breaks its record's rules spoils the answer.
TEST(ReportRecordTest, AListIsReadOnlyWhenEveryElementKeepsItsRules)
{
    const Json good = {{"tanggal", "2023-07-03"},
                       {"detail_barang", Json::array({{{"barcode", "899"}, {"quantity", 4}}})}};
    struct Case {
        Json body;
        bool readable;
    };
    // The broken records are copies of the good one with a single change, so only that change can
    // make the answer unreadable.
    Json missingList = good;
    missingList.erase("detail_barang");
    Json realQuantity = good;
    realQuantity["detail_barang"][0]["quantity"] = 1.5;
    // An empty array is readable and gives zero records, while an object is not a list. One good
    // record beside a bad one does not save the answer, and a quantity of 1.5 spoils it from one
    // level down, inside detail_barang.
    const std::vector<Case> cases = {
        {Json::array({good, good}), true},
        {Json::array(), true},
        {Json::object(), false},
        {Json::array({good, missingList}), false},
        {Json::array({realQuantity}), false},
        {Json::array({1}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.dump());
        const auto records =
            service::readList<LaporanTambahBarangModel>(QByteArray::fromStdString(c.body.dump()));
        // has_value separates "no records" from "could not be read"; checking for an empty list
        // would confuse the two.
        EXPECT_EQ(records.has_value(), c.readable);
    }
    const auto read =
        service::readList<LaporanTambahBarangModel>(QByteArray::fromStdString(Json::array({good}).dump()));
    // Stops the test here if anything is missing, because the next line indexes both the records
    // and the detail lines.
    ASSERT_TRUE(read && read->size() == 1 && (*read)[0].detailBarang.size() == 1);
    EXPECT_EQ((*read)[0].detailBarang[0], (detailTambahBarangLaporan{"-", "899", "-", "-", "-", 4}));
}

} // namespace
