/*
 * Checks that the adjustment's identity, set and read as text, is rounded to a whole number: 12.6
 * reads back as 13.
 */
#include "Components/AMBAccounts/SalesAdjustment.h"

#include <gtest/gtest.h>

#include "Platform/Text/Convert.h"

namespace {

TEST(SalesAdjustment, IdentityIsHeldAsAWholeNumber) {
    AMBAccounts::SalesAdjustment adjustment;
    EXPECT_EQ(adjustment.ArAdjIdentity(), "0");
    adjustment.ArAdjIdentity("12");
    EXPECT_EQ(adjustment.ArAdjIdentity(), "12");
    adjustment.ArAdjIdentity("12.6");
    EXPECT_EQ(adjustment.ArAdjIdentity(), "13");
    // Text that is no number throws, leaving 13 held and ErrDesc empty.
    EXPECT_THROW(adjustment.ArAdjIdentity("twelve"), Text::ConversionError);
    EXPECT_EQ(adjustment.ArAdjIdentity(), "13");
    EXPECT_EQ(adjustment.ErrDesc(), "");
}

}  // namespace
