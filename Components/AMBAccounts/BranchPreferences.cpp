/*
 * Loads and saves one preference row per company and branch, and looks up account names. A save
 * passes Validation, then in one transaction checks the shown row, reads the pair's row for update
 * and updates or inserts it. A load keeps the prefixes, queries the pair and hands the row to a
 * callback. Failed checks leave their text in errDesc_ and return false. The free functions at the
 * end read single columns and differ in what a Null becomes: empty text, an error, today or off.
 */
#include "Components/AMBAccounts/BranchPreferences.h"

#include <memory>
#include <stdexcept>

#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

constexpr const char* byPair = " WHERE Company_Prefix = ? AND Branch_Prefix = ?";

// One pass over columns builds the pieces of both statements, with values in column order so that
// each placeholder meets its own value. When the row exists, columns must not be empty, or the
// UPDATE has nothing after SET.
void writeRow(Db::Connection& db, const std::string& table, const std::string& companyPrefix,
              const std::string& branchPrefix, bool exists, const std::vector<std::pair<std::string, Db::Value>>& columns) {
    std::string names = "Company_Prefix, Branch_Prefix";
    std::string marks = "?, ?";
    std::string assignments;
    Db::Params values;
    for (const auto& [column, value] : columns) {
        names += ", " + column;
        marks += ", ?";
        assignments += (assignments.empty() ? "" : ", ") + column + " = ?";
        values.push_back(value);
    }
    if (exists) {
        // The keys stand in the WHERE, after the assignments, so they are bound last; the INSERT
        // names them first and binds them first.
        values.insert(values.end(), {companyPrefix, branchPrefix});
        db.execute("UPDATE " + table + " SET " + assignments + byPair, values);
    } else {
        values.insert(values.begin(), {companyPrefix, branchPrefix});
        db.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
    }
}

}  // namespace

// Returns false so that a check can record its message and leave in one statement.
bool BranchPreferences::fail(std::string text) {
    errDesc_ = std::move(text);
    return false;
}

bool BranchPreferences::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (CompanyPrefix.empty()) return fail("Invalid Company.");
    if (BranchPrefix.empty()) return fail("Invalid Branch.");
    return true;
}

bool BranchPreferences::saveRow(const Columns& columns) {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        // Comes before the write, so that a row another user changed since it was shown is refused
        // before it is overwritten.
        Shown.requireUnchanged(*db);
        // Read for update inside the transaction, since the choice between UPDATE and INSERT has
        // to hold until the commit.
        const bool exists =
            !db->queryForUpdate("SELECT Company_Prefix FROM " + table_ + byPair, {CompanyPrefix, BranchPrefix}).empty();
        writeRow(*db, table_, CompanyPrefix, BranchPrefix, exists, columns);
        transaction.commit();
        return true;
    });
}

bool BranchPreferences::loadRow(std::string companyPrefix, std::string branchPrefix, std::string_view missingRow,
                                const Loader& load, Db::Connection* connection) {
    // Set before the checks, so even a failed load leaves the object naming the pair last asked
    // for.
    CompanyPrefix = std::move(companyPrefix);
    BranchPrefix = std::move(branchPrefix);
    if (CompanyPrefix.empty()) return fail("Invalid Company.");
    if (BranchPrefix.empty()) return fail("Invalid Branch.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        std::unique_ptr<Db::Connection> own;
        // own keeps a connection opened here alive until load has finished; one passed in is only
        // borrowed.
        if (connection == nullptr) connection = (own = Db::Connection::open(ConnectionString)).get();
        const Db::Recordset row =
            connection->query("SELECT * FROM " + table_ + byPair, {CompanyPrefix, BranchPrefix});
        if (row.empty()) return fail(std::string(missingRow));
        load(row, *connection);
        return true;
    });
}

std::string BranchPreferences::lookUpName(const std::string& accountNo, std::string& name) {
    AMBSystem::General lookup;
    lookup.ADOConnectionString = ConnectionString;
    name = lookup.GetFldValue("Chart_Of_Accounts", "Account_Name", "Account_No", accountNo, false);
    // An error is tested before the blank name, so that a failed lookup is not reported as an
    // invalid account.
    if (!lookup.ErrDesc().empty()) throw std::runtime_error(lookup.ErrDesc());
    if (Text::TrimView(name).empty()) {
        fail("Invalid Account");
        return {};
    }
    return name;
}

std::string BranchPreferences::Get_Account_Name(std::string Account_No) {
    AccountNo = std::move(Account_No);
    return lookUpName(AccountNo, AccountName);
}

std::string AccountColumn(const Db::Value& column) { return column.toString(); }

// Returns the same reference, so the check can wrap a column inside a conversion; the result lives
// no longer than the column passed in.
const Db::Value& NotNull(const Db::Value& column) {
    if (column.isNull()) throw std::runtime_error("Invalid use of Null");
    return column;
}

Text::DateTime StampOrToday(const Db::Value& column) {
    return column.isNull() ? Text::DateTime::now().datePart() : column.toDateTime();
}

// Table and column names cannot be bound as parameters, so they go into the SQL text and must be
// fixed names from code; the prefixes are bound.
bool BranchFlagOn(Db::Connection& db, const char* table, const char* column, const std::string& companyPrefix,
                  const std::string& branchPrefix) {
    const Db::Value flag = db.scalar(std::string("SELECT ") + column + " FROM " + table +
                                         " WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                                     {companyPrefix, branchPrefix});
    return !flag.isNull() && flag.toBool();
}

}  // namespace AMBAccounts
