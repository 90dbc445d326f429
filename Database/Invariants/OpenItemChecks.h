#pragma once
// Checks that what the aged lists, the statements and the year end read as open agrees with the
// books: the open-document views (AgedReceivables, AgedPayables) and their allocation rows against
// each party's card and sub-ledger lines.

#include <gtest/gtest.h>

#include <optional>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace OpenItemChecks {

// Success, or a failure naming each party and each document that disagree. Per customer and
// vendor, the open balance of its documents as the views give them (each document's amount less
// its settled parts, money on account among them) equals the movement of its sub-ledger lines,
// and with no date its card balance too. As on a day, only documents, lines and settlements to the end of
// that day count. With no date, each document of the views has the open part its own row stores (a
// receipt or payment its unallocated part), and every receipt's and payment's allocation rows are
// in the tables AMBSystem/MoneyAllocations keeps them in.
::testing::AssertionResult OpenItemsMatchBalances(Db::Connection& db,
                                                  const std::optional<Text::DateTime>& asOn = std::nullopt);

}  // namespace OpenItemChecks
