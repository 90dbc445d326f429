#pragma once
// The sales log: one Sales_Log row per sold or returned line, numbered in the branch's sales-log
// series. Works on the caller's connection inside its transaction.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

// A document's sales-log numbers drawn at once for its lines, at the first line's: the series'
// counter read and raised once, and which of the numbers rows already carry read in one
// statement. The caller's transaction holds the series, so each line gets the number a draw of
// its own would give it.
class SalesLogNumbers {
public:
    struct Number {
        int32_t identity = 0;
        std::string text;
        bool stored = false;  // a row already carries it
    };

    explicit SalesLogNumbers(int32_t count) : count_(count) {}

    // The next line's number, drawn with the others at the first; false with errDesc when the
    // counter is missing or cannot be raised, or every number was taken.
    bool take(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
              const std::string& seriesPrefix, Number& number, std::string& errDesc);

private:
    bool draw(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
              const std::string& seriesPrefix, std::string& errDesc);

    int32_t count_;
    std::vector<Number> numbers_;
    size_t next_ = 0;
};

class SalesLog {
public:
    std::string ProjNo;            // written when not empty; untrimmed
    std::string ConnectionString;  // kept only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    double InventoryValue = 0;
    double SalesLogIdentity = 0;   // set by the verb
    Text::DateTime SalesLogDate;
    double UnitCode = 0;
    bool FOC_Flag = false;         // a free-of-charge line may have price and amount 0
    double UnitQty = 0;
    double SalesQty = 0;           // base units
    double SalesUnitPrice = 0;
    double SalesItemAmount = 0;
    Text::DateTime LastUpdate;
    SalesLogNumbers* Numbers = nullptr;  // the document's, drawn for all its lines; none: drawn here
    // The document's new rows, held for the caller to flush; none: stored at once.
    AMBSystem::RowBatch* Rows = nullptr;

    // Texts stored trimmed.
    AMBSystem::TrimmedText CompanyPrefix;
    AMBSystem::TrimmedText BranchPrefix;
    AMBSystem::TrimmedText DocumentPrefix;     // the sales-log series
    AMBSystem::TrimmedText RefDocumentPrefix;  // "POS" admits returned lines; not stored
    AMBSystem::TrimmedText SalesLogNo;         // set by the verb
    AMBSystem::TrimmedText ItemCode;
    AMBSystem::TrimmedText ItemName;
    AMBSystem::TrimmedText UnitName;
    AMBSystem::TrimmedText PeriodType;         // kept only
    AMBSystem::TrimmedText SalesDocumentNo;
    AMBSystem::TrimmedText SalesDocumentPrefix;

    const std::string& ErrDesc() const { return errDesc_; }

    // Validates, numbers and stores the line's row.
    bool Create_SalesLog();

private:
    bool fail(std::string message);
    // The first rule the line breaks, or empty.
    std::string brokenRule() const;
    void addRow(Db::Connection& db, const AMBSystem::RowWriter& row) const;

    std::string errDesc_;
};

}  // namespace AMBInventory
