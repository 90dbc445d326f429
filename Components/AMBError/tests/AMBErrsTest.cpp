/*
 * Checks that records keep their order and fields, that positions run from 1 to Count(), and that
 * the collection can be used again after clearing.
 */
#include "Components/AMBError/AMBErrs.h"

#include <gtest/gtest.h>

namespace AMBError {
namespace {

TEST(AMBErrs, KeepsRecordsInTheOrderAdded) {
    AMBErrs errors;
    EXPECT_EQ(errors.Count(), 0);
    // Kept as a copy, so it stays valid while the next Add may move the stored records.
    const AMBErr first = errors.Add("Demo Co", "Head Office", "AMB.SalesInvoice", "Save", "Disk full");
    errors.Add("Demo Co", "Head Office", "AMB.CashMemo", "Process", "Deadlock", 1205);
    EXPECT_EQ(first.ErrorMessage, "Disk full");
    ASSERT_EQ(errors.Count(), 2);
    const AMBErr& one = errors.Item(1);
    EXPECT_EQ(one.CompanyName, "Demo Co");
    EXPECT_EQ(one.BranchName, "Head Office");
    EXPECT_EQ(one.ModuleName, "AMB.SalesInvoice");
    EXPECT_EQ(one.MethodName, "Save");
    // No number was passed, which must stay distinct from a number of 0.
    EXPECT_FALSE(one.ErrorNumber.has_value());
    EXPECT_EQ(errors.Item(2).ErrorMessage, "Deadlock");
    EXPECT_EQ(errors.Item(2).ErrorNumber, 1205);
}

TEST(AMBErrs, ClearErrorEmptiesAndItemRefusesBadPositions) {
    AMBErrs errors;
    EXPECT_THROW(errors.Item(1), std::out_of_range);
    errors.Add("C", "B", "AMB.LPO", "Vendor Display", "Invalid use of Null");
    // 0 is refused although a record exists, because positions start at 1.
    EXPECT_THROW(errors.Item(0), std::out_of_range);
    EXPECT_THROW(errors.Item(2), std::out_of_range);
    errors.ClearError();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_THROW(errors.Item(1), std::out_of_range);
    // After clearing, numbering starts at 1 again.
    errors.Add("C", "B", "AMB.LPO", "Save", "Again");
    EXPECT_EQ(errors.Item(1).ErrorMessage, "Again");
}

}  // namespace
}  // namespace AMBError
