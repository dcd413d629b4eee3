/*
 * Calls the supplier and category services directly against a fake server, without window or
 * providers, and pins the request each operation sends and how replies become data or exceptions.
 * A table describes the operations, and one loop plays each row through three replies: the
 * expected status, another success status and a 500. A second test covers the reading of bodies:
 * order, defaults and unreadable content. A wrong success status or body surfaces as ApiFailure
 * with the operation's own message, a 500 as DioErrorException.
 */
#include "support/fake_server.h"
#include "support/run_task.h"

#include "domain/client/api_failure.h"
#include "domain/client/dio_error_exception.h"
#include "domain/services/master/category_service.h"
#include "domain/services/master/supplier_service.h"

#include <functional>
#include <gtest/gtest.h>

using testsupport::runTask;

namespace
{

// One service operation: what it sends, the status it expects and its plain-failure message.
struct Call {
    std::string name;
    std::string method;
    // Full path from the server root; the "api/v1/" part comes from the client's base URL. It is
    // used both to script the reply and to check the request.
    std::string path;
    int expectedStatus;
    // Compared as exact text, so key order and spacing count.
    std::string body; // "" for no body
    QString failure;
    // Runs the operation on the client and tells whether the result carries data.
    std::function<bool(HttpClient)> run;
};

// The id shows up in the PUT path as "s-7" but not in the expected body, while the empty alamat2
// is still sent as "".
SupplierModel supplier()
{
    return SupplierModel{.id = "s-7",
                         .kodeSupplier = "-",
                         .namaSupplier = "PT MAJU",
                         .contactPerson = "BUDI",
                         .handphone = "0811",
                         .alamat1 = "JL A",
                         .alamat2 = "",
                         .kota = "BDG",
                         .telepon = "0811",
                         .fax = "02",
                         .email = "X@Y.ID"};
}

// The three category writes share this model and send different parts of it: adding sends code,
// name and parent, editing code and name, deleting the code alone. The status is sent by none of
// them.
KategoriModel kategori()
{
    return KategoriModel{
        .status = true, .kodeKategori = "K12", .namaKategori = "SABUN", .parentKategori = "K1"};
}

// A template because the operations return tasks with different result types. An exception from
// the task passes through to the caller, which the failure checks rely on.
template <class Task> bool hasData(Task task)
{
    return runTask(std::move(task)).data.has_value();
}

// The key order is part of the expectation and differs from the model's field order: email and fax
// come before kota and telepon. Adding and editing send the same text.
const std::string supplierBody =
    R"({"kode_supplier":"-","nama_supplier":"PT MAJU","contact_person":"BUDI","handphone":"0811","alamat_1":"JL A",)"
    R"("alamat_2":"","email":"X@Y.ID","fax":"02","kota":"BDG","telepon":"0811"})";

// The adds expect 201 and the other operations 200. Suppliers are addressed by id in the path,
// categories by kode_kategori in the body, so even the category DELETE carries one.
std::vector<Call> calls()
{
    return {
        {"getAllSupplier", "GET", "/api/v1/suppliers", 200, "", "Something Wrong While Getting Data Supplier",
         [](HttpClient c) { return hasData(SupplierService(c).getAllSupplier()); }},
        {"addSupplier", "POST", "/api/v1/suppliers", 201, supplierBody,
         "Something Wrong While Adding Supplier",
         [](HttpClient c) { return hasData(SupplierService(c).addSupplier(supplier())); }},
        {"editSupplier", "PUT", "/api/v1/suppliers/s-7", 200, supplierBody,
         "Something Wrong While Updating Supplier",
         [](HttpClient c) { return hasData(SupplierService(c).editSupplier(supplier())); }},
        {"deleteSupplier", "DELETE", "/api/v1/suppliers/s-7", 200, "",
         "Something Wrong While Deletting Supplier",
         [](HttpClient c) { return hasData(SupplierService(c).deleteSupplier("s-7")); }},
        {"getAllCategory", "GET", "/api/v1/category", 200, "", "Something Wrong While Getting Category",
         [](HttpClient c) { return hasData(CategoryService(c).getAllCategory()); }},
        {"getAllCategoryV2", "GET", "/api/v1/category/all-category", 200, "",
         "Something Wrong While Getting Category",
         [](HttpClient c) { return hasData(CategoryService(c).getAllCategoryV2()); }},
        {"getAllSubCategory", "GET", "/api/v1/category/sub-categories", 200, "",
         "Something Wrong While Getting Sub Category",
         [](HttpClient c) { return hasData(CategoryService(c).getAllSubCategory()); }},
        {"addCategory", "POST", "/api/v1/category", 201,
         R"({"kode_kategori":"K12","nama_kategori":"SABUN","parent_kategori":"K1"})",
         "Something Wrong While Adding Category",
         [](HttpClient c) { return hasData(CategoryService(c).addCategory(kategori())); }},
        {"EditCategory", "PUT", "/api/v1/category", 200, R"({"kode_kategori":"K12","nama_kategori":"SABUN"})",
         "Something Wrong While Editing Category",
         [](HttpClient c) { return hasData(CategoryService(c).EditCategory(kategori())); }},
        {"DeleteCategory", "DELETE", "/api/v1/category", 200, R"({"kode_kategori":"K12"})",
         "Something Wrong While Delete Category",
         [](HttpClient c) { return hasData(CategoryService(c).DeleteCategory(kategori())); }},
    };
}

class SupcatServiceTest : public ::testing::Test
{
protected:
    // The server's base URL has to end in a slash for the joined address to match the paths in the
    // table. The token comes back in the requests as "Bearer tok-5".
    HttpClient client() const
    {
        return HttpClient(QString::fromStdString(server.baseUrl()) + "api/v1/", "tok-5");
    }
    FakeServer server;
};

TEST_F(SupcatServiceTest, EachOperationSendsItsRequestAndChecksItsStatus)
{
    for (const Call &call : calls()) {
        SCOPED_TRACE(call.name);
        // Without this, requests left from earlier rows would break the count of exactly one
        // below.
        server.clearRequests();
        // An empty array is enough to count as data for each operation, the adds and deletes
        // included.
        server.on(call.method, call.path,
                  FakeServer::Reply::json(call.expectedStatus, nlohmann::json::array()));
        EXPECT_TRUE(call.run(client()));
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, call.method);
        EXPECT_EQ(requests[0].path, call.path);
        EXPECT_EQ(requests[0].body, call.body);
        EXPECT_EQ(requests[0].header("Authorization"), "Bearer tok-5");

        // Another success status is a plain failure with the operation's message.
        const int otherStatus = call.expectedStatus == 200 ? 201 : 200;
        // addSupplier expects 201 and gets 200 here; getAllSupplier expects 200 and gets 201. Both
        // are success codes, so a check for any 2xx would let them through.
        server.on(call.method, call.path, FakeServer::Reply::json(otherStatus, nlohmann::json::array()));
        // ADD_FAILURE is reached when nothing was thrown and does not end the test, so the
        // remaining rows still run.
        try {
            call.run(client());
            ADD_FAILURE() << "status " << otherStatus << " was accepted";
        } catch (const ApiFailure &failure) {
            EXPECT_EQ(failure.message(), call.failure);
        }

        server.on(call.method, call.path, FakeServer::Reply::json(500, {{"message", "rusak"}}));
        EXPECT_THROW(call.run(client()), DioErrorException);
    }
}

TEST_F(SupcatServiceTest, ListsAreReadInServerOrderAndAnUnreadableBodyIsAPlainFailure)
{
    const nlohmann::json suppliers = nlohmann::json::array({{{"_id", "1"},
                                                             {"kode_supplier", "S1"},
                                                             {"nama_supplier", "A"},
                                                             {"contact_person", ""},
                                                             {"handphone", ""},
                                                             {"alamat_1", ""},
                                                             {"alamat_2", ""},
                                                             {"kota", ""},
                                                             {"telepon", ""},
                                                             {"fax", ""},
                                                             {"email", ""}}});
    // A copy that differs in its code alone, so finding S2 at index 1 shows that the server's
    // order was kept.
    nlohmann::json second = suppliers[0];
    second["kode_supplier"] = "S2";
    server.on("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, {suppliers[0], second}));
    const auto read = runTask(SupplierService(client()).getAllSupplier()).data.value();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].kodeSupplier, "S2");

    // The entry has a code and children but no name, which reads as "-" instead of failing.
    server.on("GET", "/api/v1/category",
              FakeServer::Reply::json(
                  200, nlohmann::json::array(
                           {{{"kode_kategori", "K1"}, {"sub_kategori", nlohmann::json::array()}}})));
    const auto tree = runTask(CategoryService(client()).getAllCategory()).data.value();
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].namaKategori, "-");

    // Three ways to be unreadable under status 200: an object where an array is expected, an entry
    // without kode_kategori, and text that is not JSON. The second differs from the readable entry
    // above in the missing code, which makes that key mandatory.
    for (const std::string &body : {std::string(R"({"kode_kategori":"K1"})"),
                                    std::string("[{\"sub_kategori\":[]}]"), std::string("not json")}) {
        server.on("GET", "/api/v1/category", FakeServer::Reply::text(200, body, "application/json"));
        try {
            runTask(CategoryService(client()).getAllCategory());
            ADD_FAILURE() << body << " was read";
        } catch (const ApiFailure &failure) {
            EXPECT_EQ(failure.message(), "Something Wrong While Getting Category");
        }
    }
}

} // namespace
