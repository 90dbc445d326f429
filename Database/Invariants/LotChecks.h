#pragma once
// Checks that follow goods from the lot that bought them to the card that holds them.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace LotChecks {

// Success, or a failure naming each stock item whose card disagrees with its purchase lots and
// listing those lots: a FIFO or LIFO item holds exactly its lots' open quantity (Total_Purchase_Qty
// less Sold_Qty) at their open value (open quantity at each lot's unit cost), to the company's
// digits; no lot has sold more than it bought or less than nothing; and no item with something in
// hand is worth 0.00. Items without lots are held to the last rule alone.
::testing::AssertionResult StockMatchesLots(Db::Connection& db);

}  // namespace LotChecks
