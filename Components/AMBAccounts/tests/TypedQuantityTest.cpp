// A line's quantity as the company keeps it: what a typed quantity becomes, and what is refused.

#include <gtest/gtest.h>

#include <string>

#include "Components/AMBAccounts/AmountDigits.h"

namespace {

TEST(TypedQuantityTest, ATypedQuantityIsTakenToTheQuantityDigits) {
    struct Case {
        const char* typed;
        int digits;
        const char* taken;
    };
    for (const Case& c : {Case{"3.333", 2, "3.33"}, Case{"0.4", 0, "0"}, Case{"2.5", 0, "2"}, Case{"3.5", 0, "4"},
                          Case{"1.25", 2, "1.25"}, Case{"-0.125", 2, "-0.12"}, Case{"7", 3, "7"},
                          Case{"abc", 2, "abc"}, Case{"", 2, ""}}) {
        SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.digits));
        EXPECT_EQ(AMBAccounts::TypedQuantityAsTaken(c.typed, c.digits), c.taken);
    }
}

}  // namespace
