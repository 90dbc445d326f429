#pragma once
// The saved but unprocessed sales documents of one company and branch, dated within a range, of
// one kind at a time, written as rows into a report grid the caller has laid out (rows 0 to 13).
// The plain report lists full numbers; the consolidated one adds each document's branch office and
// its stored identity. Both list the whole last day of the range on either engine.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateTime.h"

namespace Toolkit {

class UnprocessedDocuments {
public:
    // The days of the range; a time of day is dropped.
    Text::DateTime FromDate() const { return fromDate_; }
    void FromDate(const Text::DateTime& date) { fromDate_ = date.datePart(); }
    Text::DateTime ToDate() const { return toDate_; }
    void ToDate(const Text::DateTime& date) { toDate_ = date.datePart(); }

    // "Sales Orders", "Delivery Notes", ... for the plain report; "Consolidated Unprocessed Sales
    // Orders", ... for the consolidated one. Compared exactly.
    std::string SourceType;
    GridModel::Grid* GridName = nullptr;  // not owned
    std::string CompanyPrefix;
    std::string BranchPrefix;

    // Kept for the caller; no operation uses them.
    std::shared_ptr<Db::Recordset> rs;
    std::string BranchName;
    bool Consolidation = false;
    std::string ConsolidationLevel;

    // The query of the current SourceType (values bound when it runs); " " for an unknown kind.
    std::string FrameQuery() const;
    // Appends one row per document from row 14 on and a closing row with a thin bottom line.
    // False without a document (nothing written, no message) or after a failure shown to the user.
    // pStRow is not used: the first document always lands in row 14.
    bool DisplayReport(int32_t pStRow);

    std::string FrameConsolidatedQuery() const;
    bool DisplayConsolidatedReport(int32_t pStRow);

    static constexpr int kFirstRow = 14;

    struct Source;  // one kind of document: its table and columns

private:
    enum class Kind { Plain, Consolidated };

    std::string frame(Kind kind) const;
    bool display(Kind kind);
    void writeRow(Kind kind, const Db::Recordset& record, int row) const;
    void closeRows() const;

    Text::DateTime fromDate_;
    Text::DateTime toDate_;
};

}  // namespace Toolkit
