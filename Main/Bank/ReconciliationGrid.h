#pragma once
// The columns of the reconciliation worksheet: one bank ledger line per row, ticked when the
// statement shows it.

namespace Bank::ReconciliationColumn {

enum : int {
    Tick = 0,         // -1 ticked, 0 not
    Date = 1,         // dd/mm/yyyy; a row with a date is a line
    Description = 2,
    Reference = 3,    // the name of the line's document type
    DocumentNo = 4,   // without company and branch prefixes
    ChequeNo = 5,
    Debit = 6,
    Credit = 7,
    LineId = 8,       // hidden: BL_ID of the ledger line
    FullDocument = 9,  // hidden: the full document number
    Count = 10
};

constexpr int kRows = 25;  // the heading and 24 empty rows

}  // namespace Bank::ReconciliationColumn
