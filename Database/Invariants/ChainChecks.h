#pragma once
// Checks that follow quantities along a chain of documents: each line of a source is taken no
// more than it holds.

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

// Success, or a failure naming each branch whose purchase accrual account (its purchase
// preferences') does not hold the goods received and not billed: each unbilled receipt line's
// kept part at what the receipt credited, less what invoices of an order billed ahead of its goods
// at the order line's price; to a cent a line. What returns other than against a receipt, and their
// debit memos, post on it is taken as it stands.
::testing::AssertionResult PurchaseAccrualHoldsUnbilledGoods(Db::Connection& db);

}  // namespace ChainChecks
