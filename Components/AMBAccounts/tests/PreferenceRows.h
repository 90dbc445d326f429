#pragma once
// The preference tests' fixture, and reading their rows back.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Database/Connection.h"

namespace PreferenceRows {

inline const Text::DateTime Stamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 15);

// A test of one preference class: objects on the test database, ready to load or to save a pair.
template <class T>
class PreferenceTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
    }

    T prefs() {
        T p;
        p.ConnectionString = connectionString();
        return p;
    }
    T saved(const std::string& company = "DC", const std::string& branch = "HO") {
        T p = prefs();
        p.CompanyPrefix = company;
        p.BranchPrefix = branch;
        p.LastUpdate = Stamp;
        return p;
    }
};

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

// Which column stores which property, as the table's description pairs them.
template <class T, class M>
using Mapping = std::vector<std::pair<const char*, M T::*>>;

// Gives each text property a value of its own, so that two swapped columns show.
template <class T>
void FillDistinct(T& object, const Mapping<T, std::string>& mapping) {
    for (const auto& [column, member] : mapping) object.*member = std::string("V_") + column;
}

// Sets flag `on` alone, so that two swapped columns show.
template <class T>
void SetOneFlag(T& object, const Mapping<T, bool>& mapping, size_t on) {
    for (size_t i = 0; i < mapping.size(); ++i) object.*mapping[i].second = i == on;
}

template <class T, class M>
void ExpectStored(const Db::Recordset& row, const T& object, const Mapping<T, M>& mapping) {
    for (const auto& [column, member] : mapping) EXPECT_EQ(row[column], Db::Value(object.*member)) << column;
}

template <class T, class M>
void ExpectLoaded(const T& loaded, const T& saved, const Mapping<T, M>& mapping) {
    for (const auto& [column, member] : mapping) EXPECT_EQ(loaded.*member, saved.*member) << column;
}

}  // namespace PreferenceRows
