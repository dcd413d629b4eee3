// The versioned schema: migration N brings a database from version N-1 to N. Append new
// migrations at the end; never change what one does once it has shipped. They are written in
// SQLite's words; inDialect() is the one place that knows PostgreSQL's.
#include "schema.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace bo
{

namespace
{

// 3: a threaded server. Codes and document numbers come from counter rows, taken in the
// transaction that uses them. The data version is one counter row that every change to a table
// raises, also a change by another program, so every reader can tell which data its snapshot holds.
std::string migration3(Dialect dialect)
{
    std::string sql = R"SQL(
CREATE TABLE counters (
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE data_version (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  n INTEGER NOT NULL
);
INSERT INTO data_version(n) VALUES (1);
)SQL";
    // PostgreSQL raises it once per transaction: every statement's trigger would write the row
    // again, and a bulk load (the demo shop) would pile up versions of it.
    if (dialect == Dialect::Postgres)
        sql +=
            "CREATE FUNCTION raise_data_version() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
            "IF current_setting('bo.data_version_raised', true) IS DISTINCT FROM 'yes' THEN "
            "UPDATE data_version SET n = n + 1; PERFORM set_config('bo.data_version_raised', 'yes', true); "
            "END IF; RETURN NULL; END$$;\n";
    for (const char *table :
         {"users", "sessions", "access_tokens", "units", "conditions", "banks", "bank_accounts", "suppliers",
          "categories", "items", "movements", "movement_lines", "stock_opnames", "stock_opname_lines",
          "promos", "promo_items", "sales", "sales_lines", "sales_promos"}) {
        if (dialect == Dialect::Postgres) {
            sql += std::string("CREATE TRIGGER ") + table + "_version AFTER INSERT OR UPDATE OR DELETE ON " +
                   table + " FOR EACH STATEMENT EXECUTE FUNCTION raise_data_version();\n";
            continue;
        }
        for (const char *change : {"INSERT", "UPDATE", "DELETE"})
            sql += std::string("CREATE TRIGGER ") + table + "_" + change + "_version AFTER " + change +
                   " ON " + table + " BEGIN UPDATE data_version SET n = n + 1; END;\n";
    }
    return sql;
}

// In SQLite's words; migration 3 is written for each dialect.
const std::array<std::string, 5> kMigrations = {
    R"SQL(
CREATE TABLE users (
  user_id TEXT PRIMARY KEY,
  user_name TEXT NOT NULL,
  level TEXT NOT NULL,
  password_hash TEXT NOT NULL
);
CREATE TABLE sessions (
  id INTEGER PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(user_id) ON DELETE CASCADE,
  refresh_hash TEXT NOT NULL UNIQUE,
  refresh_expires INTEGER NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE access_tokens (
  token_hash TEXT PRIMARY KEY,
  session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  expires INTEGER NOT NULL
);
CREATE TABLE units (
  id INTEGER PRIMARY KEY,
  kode_satuan TEXT NOT NULL UNIQUE CHECK (kode_satuan <> ''),
  nama_satuan TEXT NOT NULL
);
CREATE TABLE conditions (
  id INTEGER PRIMARY KEY,
  kondisi TEXT NOT NULL CHECK (kondisi <> '')
);
CREATE TABLE banks (
  id INTEGER PRIMARY KEY,
  kode_bank TEXT NOT NULL UNIQUE CHECK (kode_bank <> ''),
  nama_bank TEXT NOT NULL
);
CREATE TABLE bank_accounts (
  id INTEGER PRIMARY KEY,
  kode_bank TEXT NOT NULL REFERENCES banks(kode_bank),
  atas_nama TEXT NOT NULL,
  no_rekening TEXT NOT NULL
);
CREATE TABLE suppliers (
  id INTEGER PRIMARY KEY,
  kode_supplier TEXT NOT NULL UNIQUE CHECK (kode_supplier <> '' AND kode_supplier <> '-'),
  nama_supplier TEXT NOT NULL,
  contact_person TEXT NOT NULL DEFAULT '',
  handphone TEXT NOT NULL DEFAULT '',
  alamat_1 TEXT NOT NULL DEFAULT '',
  alamat_2 TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  fax TEXT NOT NULL DEFAULT '',
  kota TEXT NOT NULL DEFAULT '',
  telepon TEXT NOT NULL DEFAULT ''
);
CREATE TABLE categories (
  kode_kategori TEXT PRIMARY KEY CHECK (kode_kategori <> '' AND kode_kategori <> '-'),
  nama_kategori TEXT NOT NULL,
  parent_kategori TEXT REFERENCES categories(kode_kategori),
  status INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX categories_parent ON categories(parent_kategori);
CREATE TABLE items (
  id INTEGER PRIMARY KEY,
  kode_barang TEXT NOT NULL UNIQUE CHECK (kode_barang <> '' AND kode_barang <> '-'),
  barcode TEXT NOT NULL UNIQUE CHECK (barcode <> ''),
  nama_barang TEXT NOT NULL,
  kode_sub_kategori TEXT NOT NULL REFERENCES categories(kode_kategori),
  kode_supplier TEXT NOT NULL REFERENCES suppliers(kode_supplier),
  harga_beli INTEGER NOT NULL,
  harga_jual INTEGER NOT NULL,
  disc_jual REAL NOT NULL DEFAULT 0,
  disc_rp INTEGER NOT NULL DEFAULT 0,
  harga_disc INTEGER NOT NULL,
  kode_satuan TEXT NOT NULL REFERENCES units(kode_satuan),
  gambar TEXT NOT NULL DEFAULT '-',
  stock_toko INTEGER NOT NULL DEFAULT 0 CHECK (stock_toko >= 0),
  stock_return INTEGER NOT NULL DEFAULT 0 CHECK (stock_return >= 0),
  qty_awal INTEGER NOT NULL DEFAULT 0,
  tanggal_input TEXT NOT NULL,
  tanggal_so_terakhir TEXT NOT NULL DEFAULT '-',
  jam_so_terakhir TEXT NOT NULL DEFAULT '-',
  stock_so_terakhir INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX items_sub_kategori ON items(kode_sub_kategori);
CREATE INDEX items_supplier ON items(kode_supplier);
CREATE INDEX items_satuan ON items(kode_satuan);
CREATE INDEX items_tanggal_input ON items(tanggal_input);
CREATE TABLE movements (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('ADD', 'RETUR', 'TAKE', 'WASTE')),
  no_faktur TEXT NOT NULL UNIQUE,
  tanggal TEXT NOT NULL,
  jam TEXT NOT NULL,
  input_by TEXT NOT NULL
);
CREATE INDEX movements_kind_tanggal ON movements(kind, tanggal);
CREATE TABLE movement_lines (
  id INTEGER PRIMARY KEY,
  movement_id INTEGER NOT NULL REFERENCES movements(id) ON DELETE CASCADE,
  item_id INTEGER NOT NULL REFERENCES items(id),
  barcode TEXT NOT NULL,
  nama_barang TEXT NOT NULL,
  qty INTEGER NOT NULL CHECK (qty > 0),
  harga_jual INTEGER NOT NULL,
  kode_satuan TEXT NOT NULL,
  kondisi TEXT NOT NULL,
  jumlah INTEGER NOT NULL,
  no_ext TEXT NOT NULL,
  alasan TEXT,
  kode_supplier TEXT,
  type_tindakan TEXT
);
CREATE INDEX movement_lines_movement ON movement_lines(movement_id);
CREATE INDEX movement_lines_item ON movement_lines(item_id);
CREATE INDEX movement_lines_kondisi ON movement_lines(kondisi);
CREATE TABLE stock_opnames (
  id INTEGER PRIMARY KEY,
  no_stock_opname TEXT NOT NULL UNIQUE,
  location TEXT NOT NULL CHECK (location IN ('TOKO', 'RETURN')),
  jam TEXT NOT NULL,
  tanggal TEXT NOT NULL,
  tanggal_lokal TEXT NOT NULL,
  input_by TEXT NOT NULL,
  input_date TEXT NOT NULL,
  running INTEGER NOT NULL DEFAULT 1,
  finished_at TEXT
);
CREATE UNIQUE INDEX stock_opnames_one_running ON stock_opnames(running) WHERE running = 1;
CREATE TABLE stock_opname_lines (
  opname_id INTEGER NOT NULL REFERENCES stock_opnames(id) ON DELETE CASCADE,
  item_id INTEGER NOT NULL REFERENCES items(id),
  barcode TEXT NOT NULL,
  harga INTEGER NOT NULL,
  kode_satuan TEXT NOT NULL,
  kode_barang TEXT NOT NULL,
  nama_barang TEXT NOT NULL,
  stock INTEGER NOT NULL,
  quantity INTEGER NOT NULL CHECK (quantity >= 0),
  selisih INTEGER NOT NULL,
  waktu TEXT NOT NULL,
  PRIMARY KEY (opname_id, barcode)
);
CREATE INDEX stock_opname_lines_item ON stock_opname_lines(item_id);
CREATE TABLE promos (
  id INTEGER PRIMARY KEY,
  kode_promo TEXT NOT NULL UNIQUE CHECK (kode_promo <> '' AND kode_promo <> '-'),
  deskripsi TEXT NOT NULL,
  quantity INTEGER NOT NULL,
  type TEXT NOT NULL,
  type_promo TEXT,
  value_promo INTEGER,
  kuota INTEGER NOT NULL,
  batas_kuota INTEGER NOT NULL,
  berlaku_promo TEXT NOT NULL,
  tanggal_mulai TEXT NOT NULL
);
CREATE TABLE promo_items (
  promo_id INTEGER NOT NULL REFERENCES promos(id) ON DELETE CASCADE,
  role TEXT NOT NULL CHECK (role IN ('ACUAN', 'HADIAH')),
  item_id INTEGER NOT NULL REFERENCES items(id),
  qty INTEGER,
  position INTEGER NOT NULL
);
CREATE INDEX promo_items_promo ON promo_items(promo_id);
CREATE INDEX promo_items_item ON promo_items(item_id);
CREATE TABLE sales (
  id INTEGER PRIMARY KEY,
  no_transaksi TEXT NOT NULL UNIQUE,
  tanggal TEXT NOT NULL,
  jam TEXT NOT NULL,
  kasir TEXT NOT NULL REFERENCES users(user_id),
  sub_total INTEGER NOT NULL,
  diskon INTEGER NOT NULL,
  pembulatan INTEGER NOT NULL,
  tax INTEGER NOT NULL,
  total INTEGER NOT NULL
);
CREATE INDEX sales_tanggal ON sales(tanggal);
CREATE TABLE sales_lines (
  id INTEGER PRIMARY KEY,
  sale_id INTEGER NOT NULL REFERENCES sales(id) ON DELETE CASCADE,
  item_id INTEGER NOT NULL REFERENCES items(id),
  qty INTEGER NOT NULL,
  harga_beli INTEGER NOT NULL,
  harga_jual INTEGER NOT NULL,
  diskon INTEGER NOT NULL,
  sub_total INTEGER NOT NULL
);
CREATE INDEX sales_lines_sale ON sales_lines(sale_id);
CREATE INDEX sales_lines_item ON sales_lines(item_id, sale_id);
CREATE TABLE sales_promos (
  id INTEGER PRIMARY KEY,
  sale_id INTEGER NOT NULL REFERENCES sales(id) ON DELETE CASCADE,
  promo_id INTEGER NOT NULL REFERENCES promos(id),
  item_id INTEGER NOT NULL REFERENCES items(id),
  hadiah TEXT NOT NULL,
  quantity INTEGER NOT NULL,
  discount INTEGER NOT NULL
);
CREATE INDEX sales_promos_sale ON sales_promos(sale_id);
CREATE INDEX sales_promos_promo ON sales_promos(promo_id);
)SQL",

    // 2: the reports read whole ranges of sales and every item; these indexes hold what they read,
    // so no row of the table is looked up one by one.
    R"SQL(
DROP INDEX sales_tanggal;
CREATE INDEX sales_tanggal ON sales(tanggal, no_transaksi, kasir);
DROP INDEX sales_lines_sale;
CREATE INDEX sales_lines_sale ON sales_lines(sale_id, item_id, qty, harga_jual, diskon, sub_total, harga_beli);
CREATE INDEX items_code_name ON items(kode_barang, nama_barang, barcode, kode_sub_kategori);
)SQL",

    "", // 3: written for each dialect by migration3()

    // 4: the answers of changes sent with an Idempotency-Key, per user, so that a repeat books nothing.
    R"SQL(
CREATE TABLE idempotency_keys (
  user_id TEXT NOT NULL,
  idempotency_key TEXT NOT NULL,
  fingerprint TEXT NOT NULL,
  status INTEGER NOT NULL,
  content_type TEXT NOT NULL,
  body TEXT NOT NULL,
  created INTEGER NOT NULL,
  PRIMARY KEY (user_id, idempotency_key)
);
CREATE INDEX idempotency_keys_created ON idempotency_keys(created);
)SQL",

    // 5: sessions and access tokens moved to their own file, so that a login or a token refresh
    // does not count as a change of the shop's data. Open sessions end: everyone logs in once more.
    R"SQL(
DROP TABLE access_tokens;
DROP TABLE sessions;
)SQL",
};

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A migration in the store's dialect. PostgreSQL: ids are identity columns, whole numbers 64-bit,
// REAL double precision; WITHOUT ROWID is SQLite's alone.
std::string inDialect(const std::string &migration, Dialect dialect)
{
    if (dialect == Dialect::Sqlite) return migration;
    std::string sql = migration;
    replaceAll(sql, "INTEGER PRIMARY KEY", "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
    replaceAll(sql, "INTEGER", "BIGINT");
    replaceAll(sql, " REAL ", " DOUBLE PRECISION ");
    replaceAll(sql, ") WITHOUT ROWID;", ");");
    return sql;
}

void setVersion(Store &store, int version)
{
    if (store.dialect() == Dialect::Sqlite) {
        store.execute("PRAGMA user_version = " + std::to_string(version));
        return;
    }
    store.execute("DELETE FROM schema_version");
    store.execute("INSERT INTO schema_version(version) VALUES (?)", {static_cast<std::int64_t>(version)});
}

} // namespace

int schemaVersion()
{
    return static_cast<int>(kMigrations.size());
}

int storedSchemaVersion(Store &store)
{
    Row row;
    store.queryOne(store.dialect() == Dialect::Sqlite
                       ? "PRAGMA user_version"
                       : "SELECT COALESCE(MAX(version), 0) FROM schema_version",
                   {}, row);
    return static_cast<int>(row.i(0));
}

void migrate(Store &store, std::span<const std::string> migrations, int version)
{
    if (store.dialect() == Dialect::Postgres)
        store.script("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    const int known = static_cast<int>(migrations.size());
    for (int next = 1; next <= version; ++next) {
        store.transaction([&] {
            const int current = storedSchemaVersion(store);
            if (current > known)
                throw std::runtime_error("the database has schema version " + std::to_string(current) +
                                         ", newer than this server knows (" + std::to_string(known) + ")");
            if (current >= next) return;
            store.script(migrations[static_cast<std::size_t>(next - 1)]);
            setVersion(store, next);
        });
    }
}

void migrate(Store &store, int version)
{
    std::vector<std::string> migrations;
    for (const std::string &sql : kMigrations)
        migrations.push_back(inDialect(sql.empty() ? migration3(store.dialect()) : sql, store.dialect()));
    migrate(store, migrations, version);
}

} // namespace bo
