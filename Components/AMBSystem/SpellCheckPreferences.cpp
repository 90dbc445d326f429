/*
 * Loads and saves one row of spell-check options keyed by company and branch. One table of column
 * names and member pointers drives the flag part of the UPDATE text, the values bound to it and
 * the load, so the three stay in step. A save checks the keys, then works inside RunVerb, which
 * turns exceptions into ErrDesc and False; the load runs outside it, so its exceptions reach the
 * caller.
 */
#include "Components/AMBSystem/SpellCheckPreferences.h"

#include <stdexcept>

#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// Pairs a column with a pointer to the member holding it, so loops can read or set the option on
// whichever object they run for.
struct Flag {
    const char* column;
    bool SpellCheckPreferences::*option;
};

// The flag columns, each named as its option.
constexpr Flag flags[] = {
    {"CheckSpelling", &SpellCheckPreferences::CheckSpelling},
    {"Suggest", &SpellCheckPreferences::Suggest},
    {"TypingErrorAction", &SpellCheckPreferences::TypingErrorAction},
    {"AutoDialog", &SpellCheckPreferences::AutoDialog},
    {"IgnoreUpperCase", &SpellCheckPreferences::IgnoreUpperCase},
    {"IgnoreWordsWithNos", &SpellCheckPreferences::IgnoreWordsWithNos},
    {"DontCorrectText", &SpellCheckPreferences::DontCorrectText},
};

constexpr const char* selectRow =
    "SELECT * FROM Default_SpellCheck_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?";
constexpr const char* addRow =
    "INSERT INTO Default_SpellCheck_Preferences (Company_Prefix, Branch_Prefix) VALUES (?, ?) ON CONFLICT DO NOTHING";

// The marks come in this order: the seven flags as listed in flags, four named columns, then the
// two keys, thirteen in all. SavePreferences must bind its values in the same order.
std::string updateSql() {
    std::string sql = "UPDATE Default_SpellCheck_Preferences SET ";
    for (const Flag& flag : flags) sql += std::string(flag.column) + " = ?, ";
    return sql + "CustomDictionary = ?, MainThesFile = ?, AutomaticDialog = ?, MainDictFile = ? "
                 "WHERE Company_Prefix = ? AND Branch_Prefix = ?";
}

// A number or file name the options cannot do without.
const Db::Value& required(const Db::Recordset& row, const char* column) {
    // The reference points into row, so callers convert the value while the recordset is still
    // alive.
    const Db::Value& value = row[column];
    if (value.isNull()) throw std::runtime_error(std::string("Invalid use of Null: ") + column);
    return value;
}

}  // namespace

bool SpellCheckPreferences::fail(std::string text) {
    errDesc_ = std::move(text);
    return false;
}

void SpellCheckPreferences::UseNewBranchOptions() {
    CheckSpelling = Suggest = AutoDialog = true;
    TypingErrorAction = false;  // words change only when the user picks a suggestion
    IgnoreUpperCase = IgnoreWordsWithNos = DontCorrectText = false;
    MainThesFile = "VSTH_AE";
    MainDictFile = "VSSP_AE";
    AutomaticDialog = 1;
    CustomDictionary = 4;
}

bool SpellCheckPreferences::SavePreferences() {
    // A row under a blank key would belong to no branch.
    if (Text::TrimView(CompanyPrefix).empty()) return fail("Unable to Save. Invalid Company Prefix");
    if (Text::TrimView(BranchPrefix).empty()) return fail("Unable to Save. Invalid Branch Prefix");
    return RunVerb(errDesc_, [&] {
        Db::Params values;
        for (const Flag& flag : flags) values.emplace_back(this->*flag.option);
        // Follows the flags with the other six values in the order of the marks in updateSql; a
        // swap here would write a value into the wrong column or key.
        values.insert(values.end(),
                      {CustomDictionary, MainThesFile, AutomaticDialog, MainDictFile, CompanyPrefix, BranchPrefix});
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        // Runs before the insert, so the shown row is compared with what the books held and not
        // with a row this save has just added.
        Shown.requireUnchanged(*db);
        // Makes sure a row exists for the UPDATE to hit: a new branch gets one holding only its
        // keys, and an existing row is left alone. Both statements share the transaction, so the
        // bare row is not committed without its options.
        db->execute(addRow, {CompanyPrefix, BranchPrefix});
        db->execute(updateSql(), values);
        transaction.commit();
        return true;
    });
}

bool SpellCheckPreferences::GetDefaultPreferences() {
    auto db = Db::Connection::open(ConnectionString);
    const Db::Recordset row = db->query(selectRow, {CompanyPrefix, BranchPrefix});
    // Returns before any option is assigned, which is how the options keep their values when there
    // is no row.
    if (row.empty()) return false;
    for (const Flag& flag : flags) this->*flag.option = row[flag.column].toBool();
    CustomDictionary = required(row, "CustomDictionary").toInt();
    MainDictFile = required(row, "MainDictFile").toString();
    MainThesFile = required(row, "MainThesFile").toString();
    AutomaticDialog = required(row, "AutomaticDialog").toInt();
    return true;
}

}  // namespace AMBSystem
