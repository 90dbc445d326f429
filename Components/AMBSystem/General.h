#pragma once
// Generic lookups: does a row with this key exist, what is one column's value in it. Callers name
// the table and columns; key values always reach the database as bound parameters. A lookup runs
// on a connection of its own when ADOConnectionString is set (committed rows only), else on the
// caller's connection (inside its transaction). Also maps a date format to its SQL Server style
// number and changes an employee code across the payroll tables.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSystem {

class General {
public:
    Text::DateTime LastUpdate;               // stored only
    std::string ADOConnectionString;         // when set, each lookup opens its own connection
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's connection; not owned
    std::string BranchPrefix;                // stored only
    std::string Database;                    // database kind; stored only
    GridModel::Grid* GridName = nullptr;     // stored only; not owned
    std::string CompanyPrefix;               // stored only

    const std::string& ErrDesc() const { return errDesc_; }

    // True when at least one row of strTblName has strFldName = DocNo (and, when
    // SecondWhereFldName is not empty, SecondWhereFldName = SecondWhereFldValue). A flag set
    // compares that value as a number. False with ErrDesc on an error.
    bool ExistDocument(std::string_view strTblName, std::string_view strFldName, std::string_view DocNo,
                       bool WhereFldNumYN = false, std::string_view SecondWhereFldName = {},
                       std::string_view SecondWhereFldValue = {}, bool SecdWhereFldNumType = false);

    // fldName of the first row found under the same conditions (of the whole table when
    // WhereFldName is blank), as text in the system's fixed forms; the empty text when there is no
    // row, the value is Null, or on an error (with ErrDesc).
    std::string GetFldValue(std::string_view TblName, std::string_view fldName, std::string_view WhereFldName = {},
                            std::string_view WhereFldValue = {}, bool WhereFldNumYN = false,
                            std::string_view SecondWhereFldName = {}, std::string_view SecondWhereFldValue = {},
                            bool SecdWhereFldNumYN = false);

    // Does nothing and returns false, whatever it is given.
    bool Get_Last_Update(std::string_view TblName, std::string_view WhereFldName = {},
                         std::string_view WhereFldValue = {}, bool WhereFldNumYN = false,
                         std::string_view SecondWhereFldName = {}, std::string_view SecondWhereFldValue = {},
                         bool SecdWhereFldNumYN = false);

    // SQL Server's CONVERT style number of a date format (exact match, letter case included); 0 if unknown.
    static int32_t get_date_code(std::string_view date_format);

    // Changes an employee code in every payroll table, in order, on AdoConnectionObject; stops at
    // the first failure (the tables changed before it stay changed until the caller rolls back).
    bool Change_Code(const std::string& pOldCode, const std::string& pNewCode);

    // Sets pChangeColName to pNewValue and Last_Update to today (a table without that column only
    // the code) in every row of pTableName whose pChangeColName is pWhere, on AdoConnectionObject;
    // only rows that also meet rowCondition, a fixed SQL condition of the caller's own (never
    // outside input), when one is given.
    bool Execute_Change_Code(std::string_view pTableName, std::string_view pChangeColName, std::string_view pNewValue,
                             std::string_view pWhere, std::string_view rowCondition = {}, bool stampsLastUpdate = true);

private:
    struct Condition {
        std::string_view column;
        std::string_view value;
        bool numeric;
    };

    // Runs a SELECT on the lookup's connection: its own when ADOConnectionString is set; tail ends
    // the statement (a row limit).
    Db::Recordset lookup(std::string_view table, std::string_view columns, const Condition& first,
                         const Condition& second, std::string_view tail = {});
    Db::Connection& callerConnection() const;
    void fail(const std::exception& error);

    std::string errDesc_;
};

}  // namespace AMBSystem
