#pragma once
// New rows of the small reference tables (countries, credit cards) take the highest key plus 1.
// The read and the insert must share one write transaction, or two users take one key: SQLite's
// transaction already holds the one write lock, PostgreSQL's table lock makes a second writer wait
// while readers pass.

#include <cstdint>
#include <string_view>

#include "Platform/Database/Connection.h"

namespace Toolkit {

// Inside the caller's open transaction: holds the table against other writers until it ends, so
// what the caller reads before writing stays true (readers pass).
void LockTableForWriting(Db::Connection& db, std::string_view table);

// Inside the caller's open transaction: holds the table against other writers until it ends and
// gives its highest keyColumn plus 1 (1 for an empty table).
int32_t NextKeyForInsert(Db::Connection& db, std::string_view table, std::string_view keyColumn);

}  // namespace Toolkit
