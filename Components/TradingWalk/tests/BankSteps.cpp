// A bank transaction as its window saves it: money paid into the head office's bank or drawn out
// of it, against one or two accounts of the chart, saved and then processed.

#include <string>
#include <vector>

#include "Components/AMBBank/BankTransaction.h"
#include "Components/TradingWalk/tests/WalkCommit.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"

namespace TradingWalk {

std::string BankTransactionStep(Books& books, Draw& draw) {
    const bool deposit = draw.upTo(2) == 0;
    AMBBank::BankTransactionEntry entry{.companyPrefix = "DC",
                                        .branchPrefix = "HO",
                                        .documentPrefix = "BKT",
                                        .type = deposit ? "Deposit" : "Withdrawal",
                                        .bankAccountNo = kBank,
                                        .bankAccountName = "Harbour Bank",
                                        .date = books.day,
                                        .reference = "Walk"};
    // Cash paid in or drawn, at times beside an expense.
    entry.lines.push_back({.accountNo = kCashInHand, .accountName = "Cash In Hand",
                           .amount = Amount(draw.quantity(), draw.unitPrice())});
    if (draw.upTo(2) == 0)
        entry.lines.push_back({.accountNo = kExpense, .accountName = "Expense", .amount = Amount(1, draw.unitPrice())});
    for (const auto& line : entry.lines) entry.amount = Cents(entry.amount + line.amount);
    AMBBank::BankTransaction bt;
    bt.AdoConnectionObject = &books.db;
    return saveThenProcess(
        books,
        [&] {
            bt.LastUpdate = Text::DateTime::now();
            return bt.Save(entry) ? std::string() : bt.ErrDesc();
        },
        [&] {
            bt.LastUpdate = Text::DateTime::now();
            if (!bt.BT_Process()) return bt.ErrDesc();
            if (books.model) books.model->banked(bt.BTNo, deposit ? entry.amount : -entry.amount);
            return std::string();
        });
}

}  // namespace TradingWalk
