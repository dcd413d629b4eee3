#pragma once
// The shop's versioned schema, written once for both engines.
#include "store.h"

#include <span>
#include <string>

namespace bo
{

// The schema version this server writes.
int schemaVersion();
// The schema version the database holds (0: empty).
int storedSchemaVersion(Store &store);
// Applies the migrations the database has not seen yet up to `version`, each in its own
// transaction, which also takes the version (so servers starting at once migrate once); migration N
// brings the database from version N-1 to N. A database newer than the list is refused. SQLite keeps
// the version in user_version, PostgreSQL in the table schema_version.
void migrate(Store &store, std::span<const std::string> migrations, int version);
// The shop's own schema, in the store's dialect.
void migrate(Store &store, int version = schemaVersion());

} // namespace bo
