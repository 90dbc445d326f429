/*
 * Builds SELECT and UPDATE statements around table and column names given at run time, passing the
 * names through CheckedIdentifier and binding the values. ExistDocument and GetFldValue both go
 * through lookup(), which chooses the connection, while Change_Code repeats Execute_Change_Code
 * over a fixed list of payroll tables. These four catch exceptions and leave the text in ErrDesc,
 * so a false or empty result can mean either "not found" or "failed".
 */
#include "Components/AMBSystem/General.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Components/AMBSystem/SqlIdentifier.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {

namespace {

// Payroll tables and their employee key column, in the order a code change walks them.
constexpr std::array<std::pair<const char*, const char*>, 13> kPayrollKeys{{
    {"EmpMaster", "EmpID"},
    {"EmpDetail", "EmpID"},
    {"EmpContractPeriod", "EmpCode"},
    {"EmpLoan", "EmpID"},
    {"EmpTravel", "EmpID"},
    {"Training", "EmpID"},
    {"TimeCard", "EmpID"},
    {"SalaryPrintTblMast", "EmpID"},
    {"SalaryPrintTbldetail", "EmpID"},
    {"Attendance_Log", "EmpID"},
    {"Leaves_Master", "EmpID"},
    {"Settlement", "EmpID"},
    {"Leave_Salary", "EmpID"},
}};

// A key value compared as a number is bound as one; as text otherwise.
Db::Value keyValue(std::string_view value, bool numeric) {
    if (!numeric) return Db::Value(value);
    const double number = Text::CDbl(value);
    // "12" and "12.0" are bound as the integer 12, "12.5" as a double. The limit lies just below
    // 2^53, up to which a double holds whole numbers exactly; larger values stay doubles.
    if (std::trunc(number) == number && std::fabs(number) < 9e15) return Db::Value(static_cast<long long>(number));
    return Db::Value(number);
}

}  // namespace

// The exception thrown for a missing connection is caught in the public methods and reaches their
// callers as ErrDesc.
Db::Connection& General::callerConnection() const {
    if (!AdoConnectionObject) throw std::logic_error("No database connection was given.");
    return *AdoConnectionObject;
}

// `columns` and `tail` go into the statement as they stand, so a caller must pass fixed text or a
// checked name. Two conditions give "SELECT 1 FROM T WHERE A = ? AND B = ? LIMIT 1".
Db::Recordset General::lookup(std::string_view table, std::string_view columns, const Condition& first,
                              const Condition& second, std::string_view tail) {
    std::string sql = "SELECT " + std::string(columns) + " FROM " + std::string(CheckedIdentifier(table));
    Db::Params params;
    for (const Condition* c : {&first, &second}) {
        // The first empty column ends the list, so a second condition without a first is ignored.
        if (c->column.empty()) break;
        sql += params.empty() ? " WHERE " : " AND ";
        sql += std::string(CheckedIdentifier(c->column)) + " = ?";
        params.push_back(keyValue(c->value, c->numeric));
    }
    sql += tail;
    if (ADOConnectionString.empty()) return callerConnection().query(sql, params);
    return Db::Connection::open(ADOConnectionString)->query(sql, params);
}

void General::fail(const std::exception& error) {
    // A database error carries its own description, which is preferred to what(). The stored text
    // stays until the next failure; a success does not clear it.
    const auto* database = dynamic_cast<const Db::DatabaseError*>(&error);
    errDesc_ = database ? database->description() : error.what();
}

// lookup() skips an empty column name unchecked and would then ask about the whole table, so the
// key column goes through CheckedIdentifier before it gets there.
bool General::ExistDocument(std::string_view strTblName, std::string_view strFldName, std::string_view DocNo,
                            bool WhereFldNumYN, std::string_view SecondWhereFldName,
                            std::string_view SecondWhereFldValue, bool SecdWhereFldNumType) {
    try {
        // One row answers; a ledger can hold many lines of one document.
        return !lookup(strTblName, "1", {CheckedIdentifier(strFldName), DocNo, WhereFldNumYN},
                       {SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumType}, " LIMIT 1")
                    .empty();
    } catch (const std::exception& e) {
        fail(e);
    }
    return false;
}

std::string General::GetFldValue(std::string_view TblName, std::string_view fldName, std::string_view WhereFldName,
                                 std::string_view WhereFldValue, bool WhereFldNumYN,
                                 std::string_view SecondWhereFldName, std::string_view SecondWhereFldValue,
                                 bool SecdWhereFldNumYN) {
    try {
        Condition first{WhereFldName, WhereFldValue, WhereFldNumYN};
        Condition second{SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumYN};
        // A name of spaces counts as blank here, though lookup() tests only for empty. Both
        // conditions are dropped together.
        if (Text::TrimView(WhereFldName).empty()) first = second = Condition{};
        const Db::Recordset rs = lookup(TblName, CheckedIdentifier(fldName), first, second);
        // The query has no order or row limit, so when several rows match, the database decides
        // which comes first. Use a key that names one row.
        return rs.empty() ? std::string() : rs.field(size_t{0}).toString();
    } catch (const std::exception& e) {
        fail(e);
    }
    return {};
}

bool General::Get_Last_Update(std::string_view, std::string_view, std::string_view, bool, std::string_view,
                              std::string_view, bool) {
    return false;
}

// "dd/MM/yy" gives 3 and "dd/MM/yyyy" gives 103, but "DD/MM/YYYY" gives 0. SQL Server takes 0 as
// its default style, so an unknown format passed on is not refused there.
int32_t General::get_date_code(std::string_view date_format) {
    static constexpr std::pair<std::string_view, int32_t> kStyles[] = {
        {"MM/dd/yy", 1},          {"MM/dd/yyyy", 101},   {"yy.MM.dd", 2},
        {"yyyy.MM.dd", 102},      {"dd/MM/yy", 3},       {"dd/MM/yyyy", 103},
        {"dd.MM.yy", 4},          {"dd.MM.yyyy", 104},   {"dd-MM-yy", 5},
        {"dd-MM-yyyy", 105},      {"dd mon yy", 6},      {"dd mon yyyy", 106},
        {"mon dd, yy", 7},        {"mon dd, yyyy", 107}, {"hh:mm:ss", 108},
        {"MM-dd-yy", 10},         {"MM-dd-yyyy", 110},   {"yy/MM/dd", 11},
        {"yyyy/MM/dd", 111},      {"yyMMdd", 12},        {"yyyyMMdd", 112},
        {"dd mon yyyy hh:mm:ss:mmm", 113},               {"hh:mi:ss:mmm", 114},
        {"yyyy-MM-dd hh:mi:ss", 120},                    {"yyyy-MM-dd hh:mi:ss.mmm", 121},
    };
    for (const auto& [format, style] : kStyles)
        if (format == date_format) return style;
    return 0;
}

// Takes the old code first, while Execute_Change_Code takes the new one first. Last_Update is
// stamped in each table, so a table added to the list needs that column. Run it inside a
// transaction.
bool General::Change_Code(const std::string& pOldCode, const std::string& pNewCode) {
    for (const auto& [table, column] : kPayrollKeys)
        if (!Execute_Change_Code(table, column, pNewCode, pOldCode)) return false;
    return true;
}

bool General::Execute_Change_Code(std::string_view pTableName, std::string_view pChangeColName,
                                  std::string_view pNewValue, std::string_view pWhere, std::string_view rowCondition,
                                  bool stampsLastUpdate) {
    try {
        const std::string column(CheckedIdentifier(pChangeColName));
        std::string sql = "UPDATE " + std::string(CheckedIdentifier(pTableName)) + " SET " + column + " = ?" +
                          (stampsLastUpdate ? ", Last_Update = ?" : "") + " WHERE " + column + " = ?";
        // The parentheses keep an OR in the condition from reaching rows with another code.
        if (!rowCondition.empty()) sql += " AND (" + std::string(rowCondition) + ")";
        Db::Params params;
        params.reserve(3);
        // The values must follow the order of the question marks: new code, then the date if
        // stamped, then old code.
        params.emplace_back(pNewValue);
        if (stampsLastUpdate) params.emplace_back(Text::DateTime::now().datePart());
        params.emplace_back(pWhere);
        // The number of rows changed is not looked at, so a table without this code counts as
        // success.
        callerConnection().execute(sql, params);
        return true;
    } catch (const std::exception& e) {
        fail(e);
    }
    return false;
}

}  // namespace AMBSystem
