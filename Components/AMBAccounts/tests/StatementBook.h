#pragma once
// A small book for income statement tests: balanced two-line entries posted through the ledger
// line with balances rolled up, a second branch and a second company with charts copied from the
// shipped one, and the period 01/04/2024 to 31/03/2025.

#include <gtest/gtest.h>

#include <string>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Testing/ChartCopy.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace StatementBook {

inline const Text::DateTime kFrom = Text::DateTime::fromDate(2024, 4, 1);
inline const Text::DateTime kTo = Text::DateTime::fromDate(2025, 3, 31);

// Debit one account, credit another, both rolled up their head accounts.
inline void Post(Db::Connection& db, const std::string& documentNo, const Text::DateTime& date,
                 const std::string& debitAccount, const std::string& creditAccount, double amount) {
    AMBAccounts::GeneralLedger gl;
    gl.AdoConnectionObject = &db;
    gl.DocumentNo = documentNo;
    gl.DocumentPrefix = "JV";
    gl.CurrencyCode = "USD";
    gl.CurrencySymbol = "$";
    gl.GLDate = date;
    gl.LastUpdate = date;
    gl.GLDescription = "Statement test";
    for (const bool debit : {true, false}) {
        gl.AccountNo = debit ? debitAccount : creditAccount;
        gl.GLDebitAmount = debit ? amount : 0;
        gl.GLCreditAmount = debit ? 0 : amount;
        ASSERT_TRUE(gl.GLInsert()) << gl.ErrDesc();
        ASSERT_TRUE(gl.COAPosting(gl.AccountNo, debit ? amount : -amount)) << gl.ErrDesc();
    }
}

// The amount text of the first row at or after `from` whose caption is `caption`.
inline std::string AmountOf(const GridModel::Grid& grid, const std::string& caption, int from = 0) {
    const int row = grid.findRow(caption, from, 1, true);
    return row < 0 ? "<no row " + caption + ">" : grid.text(row, 5);
}

}  // namespace StatementBook
