#pragma once
// Checks that follow quantities and money along a chain of documents: each line of a source is
// taken no more than it holds, and what its followers carry of its money adds up to it.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace ChainChecks {

// Success, or a failure naming each source line taken past what it holds, in base units and to the
// company's quantity digits: ordered >= delivered (received); delivered >= invoiced + returned
// against the delivery; invoiced (bought, received) >= returned; received >= billed + returned
// against the receipt; a purchase order line >= billed (by its own invoices and those of its
// receipts) + returned against its receipts. Each by the line's own counters and by the
// processed, uncancelled follower lines that point at it, summed.
::testing::AssertionResult SourceLinesCoverFollowers(Db::Connection& db);

// Success, or a failure naming each source line whose processed followers took more of its money
// than it holds: a sales order line's amount after its discount share against its deliveries',
// a delivery or direct delivery line's against its invoices' (in the delivery's currency); a
// purchase order line's against its goods receipts' and against the invoices billing it directly,
// a receipt line's against its invoices' (in the order's currency); and each processed return
// against a sales invoice, a delivery, a direct delivery, a purchase invoice or a goods receipt,
// priced as sold, that credits other than its lines' quantity shares of their source lines' amount
// less the discounts on them, to the two cents a line its amount and discount may each round by.
::testing::AssertionResult FollowersTakeTheirLinesMoney(Db::Connection& db);

// Success, or a failure naming each branch whose purchase accrual account (its purchase
// preferences') does not hold, over all its ledger lines (a year end's opening line included), the
// goods received and not billed less the goods sent back and not charged back: each unbilled
// receipt line's kept part at what the receipt credited, amount after discount and tax; less what
// invoices of an order billed ahead of its goods, at what they cleared a unit (amount after
// discount and tax); less each processed return other than against a receipt, its lines and tax;
// plus what processed debit memos credit it. To a cent a line.
::testing::AssertionResult PurchaseAccrualHoldsUnbilledGoods(Db::Connection& db);

}  // namespace ChainChecks
