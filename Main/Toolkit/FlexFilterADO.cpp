/*
 * Shows one account's ledger lines below an editable filter row. An edit goes from SetData() into
 * filters_, is joined with the other columns' conditions and set on the rowset, which is then read
 * again. Record numbers from the grid are therefore one ahead of the rowset's.
 */
#include "Main/Toolkit/FlexFilterADO.h"

#include "Main/Toolkit/Messages.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

std::string CurrentAccountNo;

namespace {

// The document-prefix row of a line is the one of the line's own company and branch, which its
// document number begins with, so that every line is listed once.
constexpr const char* kLedgerLines =
    "SELECT GL_Date AS \"Date\", GL_Description AS \"Description\", GL_Debit_Amount AS \"Debit\", "
    "GL_Credit_Amount AS \"Credit\", Document_Name AS \"Reference\", Document_No AS \"Ref. No.\" "
    "FROM General_Ledger, Document_Prefix WHERE Account_No = ? "
    "AND General_Ledger.Document_Prefix = Document_Prefix.Document_Prefix "
    "AND Document_Prefix.Company_Prefix = SUBSTR(General_Ledger.Document_No, 1, 2) "
    "AND Document_Prefix.Branch_Prefix = SUBSTR(General_Ledger.Document_No, 3, 2) "
    "ORDER BY GL_Date, GL_ID";

constexpr const char* kFilterMessage =
    "Error in filter string. Remember to enclose strings in single quotes (e.g. > 'BONAP').";

}  // namespace

FlexFilterADO::FlexFilterADO(const std::string& connectionString)
    : connection_(Db::Connection::open(connectionString)) {
    // The account is bound here once, so a later change of CurrentAccountNo does not alter the
    // lines of this object.
    rows_.open(*connection_, kLedgerLines, {CurrentAccountNo});
    reads_ = 1;
    filters_.assign(rows_.fieldCount() + 1, std::string());
}

int32_t FlexFilterADO::GetFieldCount() { return static_cast<int32_t>(rows_.fieldCount()); }

int32_t FlexFilterADO::GetRecordCount() { return static_cast<int32_t>(rows_.recordCount()) + 1; }

std::string FlexFilterADO::GetFieldName(int32_t Field) {
    if (Field < 0 || Field >= GetFieldCount()) return {};
    return rows_.fieldName(static_cast<size_t>(Field));
}

std::string FlexFilterADO::GetData(int32_t Field, int32_t Record) {
    if (Field < 0 || Field >= GetFieldCount() || Record < 0 || Record >= GetRecordCount()) return {};
    if (Record == 0) return filters_[static_cast<size_t>(Field)];
    // Record 0 is the filter row, so with three lines GetRecordCount() is 4 and record 3 reads
    // rowset row 2.
    return rows_.value(static_cast<size_t>(Record - 1), static_cast<size_t>(Field)).toString();
}

void FlexFilterADO::SetData(int32_t Field, int32_t Record, const std::string& NewData) {
    if (Record != 0 || Field < 0 || Field >= GetFieldCount()) return;
    filters_[static_cast<size_t>(Field)] = Text::Trim(NewData);
    applyFilter();
}

// A condition without a leading >, < or = gets an "=". "> 100" under Debit and "'abc'" under
// Reference make: [Debit] > 100 AND [Reference] ='abc'. Blank columns add nothing.
std::string FlexFilterADO::joinedFilter() const {
    std::string joined;
    for (size_t f = 0; f < rows_.fieldCount(); ++f) {
        const std::string& typed = filters_[f];
        if (typed.empty()) continue;
        const char first = typed.front();
        const std::string condition =
            "[" + rows_.fieldName(f) + "] " + (first == '>' || first == '<' || first == '=' ? "" : "=") + typed;
        joined += (joined.empty() ? "" : " AND ") + condition;
    }
    return joined;
}

void FlexFilterADO::applyFilter() {
    const std::string joined = joinedFilter();
    // An edit that leaves the joined text the same costs no new read.
    if (joined == rows_.filter()) return;
    try {
        rows_.setFilter(joined);
    } catch (const DataSources::FilterError&) {
        ShowInformation(kFilterMessage);
        // Dropping the filter brings all lines back, while the typed text stays in filters_ and is
        // joined again at the next edit.
        rows_.setFilter("");
    }
    try {
        rows_.requery();
        // Counts only reads that succeeded, as a throwing requery() skips it.
        ++reads_;
    } catch (const std::exception&) {
        // The lines read before stay.
    }
}

}  // namespace Toolkit
