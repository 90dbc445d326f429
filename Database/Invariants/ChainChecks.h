#pragma once
// Checks that follow quantities along a chain of documents: each line of a source is taken no
// more than it holds.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace ChainChecks {

// Success, or a failure naming each source line taken past what it holds, in base units and to the
// company's quantity digits: ordered >= delivered (received); delivered >= invoiced + returned
// against the delivery; invoiced (bought, received) >= returned; received >= billed. Each by the
// line's own counters and by the processed, uncancelled follower lines that point at it.
::testing::AssertionResult SourceLinesCoverFollowers(Db::Connection& db);

}  // namespace ChainChecks
