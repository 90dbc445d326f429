#pragma once
// Reading preference rows back in the preference tests.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Database/Connection.h"

namespace PreferenceRows {

inline int64_t Count(Db::Connection& db, const std::string& table) {
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt64();
}

// The one row of the pair (an empty recordset, with a test failure, when there is none).
inline Db::Recordset Row(Db::Connection& db, const std::string& table, const std::string& company,
                         const std::string& branch) {
    Db::Recordset row =
        db.query("SELECT * FROM " + table + " WHERE Company_Prefix = ? AND Branch_Prefix = ?", {company, branch});
    EXPECT_EQ(row.recordCount(), 1u) << table << " " << company << "/" << branch;
    return row;
}

// A row as the new-branch set-up writes it: keys and digits only.
inline void AddNewBranchRow(Db::Connection& db, const std::string& table, const std::string& qtyDigitsColumn,
                            const std::string& company, const std::string& branch) {
    db.execute("INSERT INTO " + table + " (Company_Prefix, Branch_Prefix, pricing_digits, Amount_digits, " +
                   qtyDigitsColumn + ") VALUES (?, ?, 2, 2, 3)",
               {company, branch});
}

}  // namespace PreferenceRows
