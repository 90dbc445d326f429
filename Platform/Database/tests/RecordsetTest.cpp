#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/Recordset.h"

// Fields are found by name in any letter case, the first of two alike, among more names than a
// small index holds; a name that differs in anything but a letter's case is another field.
TEST(RecordsetTest, FindsEachFieldByItsNameInAnyCase) {
    std::vector<std::string> names{"Receipt_No", "AMOUNT", "amount", "Balance_FCAmount", "a_b", "A@B"};
    for (int i = 0; i < 40; ++i) names.push_back("Column" + std::to_string(i));
    const Db::Recordset rs(names, std::vector<Db::Value>(names.size(), Db::Value(1.0)));
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"receipt_no", 0}, {"RECEIPT_NO", 0}, {"Amount", 1},        {"amount", 1},
                          {"balance_fcamount", 3}, {"A_B", 4},  {"a`b", -1},           {"a@b", 5},
                          {"column0", 6},     {"COLUMN39", 45}, {"Column40", -1},      {"", -1},
                          {"Receipt_No ", -1}};
    for (const Case& c : cases) EXPECT_EQ(rs.fieldIndex(c.name), c.index) << c.name;
    EXPECT_THROW(rs["Missing"], Db::DatabaseError);
    EXPECT_EQ(Db::Recordset().fieldIndex("Receipt_No"), -1);
}
