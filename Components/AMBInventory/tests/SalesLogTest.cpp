// The sales log: validation with its header, point-of-sale returns, numbering.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/AMBInventory/SalesLog.h"
#include "Components/AMBInventory/tests/StockFixture.h"

namespace {

using AMBInventory::SalesLog;
using StockTesting::StockFixture;

// Precedes the messages of the field checks and shows DC0042 without its company prefix. A missing
// connection and a missing counter are reported without it.
const std::string kHeader = "Sales Log Validation \r\nItem No. : 0042\r\n";

// Runs SalesLog against the fixture's database. line() gives a valid sale, the tests alter it and
// call Create_SalesLog, and then compare the message, the rows of Sales_Log and the SLG counter,
// which moves with the lines that are accepted.
class SalesLogTest : public StockFixture {
protected:
    // The amount matches the rest: 2 at 15 make 30. SLG is the log's own number series; SIV
    // belongs to the sales document the line comes from.
    SalesLog line() {
        SalesLog s;
        s.AdoConnectionObject = &db();
        s.CompanyPrefix = "DC";
        s.BranchPrefix = "HO";
        s.DocumentPrefix = "SLG";
        s.ItemCode = "DC0042";
        s.ItemName = "Ink";
        s.UnitName = "Each";
        s.UnitQty = 1;
        s.SalesQty = 2;
        s.SalesUnitPrice = 15;
        s.SalesItemAmount = 30;
        s.SalesDocumentNo = "DCHOSIV1001";
        s.SalesDocumentPrefix = "SIV";
        s.SalesLogDate = StockTesting::day(5);
        s.LastUpdate = StockTesting::kStamp;
        return s;
    }
};

TEST_P(SalesLogTest, LineIsStoredUnderTheLogsNumber) {
    SalesLog s = line();
    // More decimals than a price needs: the inventory value must be stored as it is, not rounded
    // like money.
    s.InventoryValue = 12.345678901;
    ASSERT_TRUE(s.Create_SalesLog()) << s.ErrDesc();
    EXPECT_EQ(s.SalesLogNo, "DCHOSLG1001");
    EXPECT_EQ(counter("HO", "SLG"), 1002);
    const Db::Recordset row = db().query("SELECT * FROM Sales_Log");
    EXPECT_DOUBLE_EQ(row["Inventory_Value"].toDouble(), 12.345678901);
    // A project that was not set is stored as NULL, not as an empty text.
    EXPECT_TRUE(row["Proj_No"].isNull());
    EXPECT_EQ(row["Sales_Document_No"].toString(), "DCHOSIV1001");

    // A row that already carries the drawn number is rewritten, not doubled.
    db().execute("INSERT INTO Sales_Log (Sales_Log_No, Item_Code) VALUES ('DCHOSLG1002', 'DCOLD')");
    s.ProjNo = "P7";
    ASSERT_TRUE(s.Create_SalesLog()) << s.ErrDesc();
    // The first line and the planted row make two. A third row would mean the number 1002 was
    // stored twice.
    EXPECT_EQ(count("Sales_Log"), 2);
    EXPECT_EQ(db().scalar("SELECT Item_Code FROM Sales_Log WHERE Sales_Log_No = 'DCHOSLG1002'").toString(), "DC0042");
    EXPECT_EQ(db().scalar("SELECT Proj_No FROM Sales_Log WHERE Sales_Log_No = 'DCHOSLG1002'").toString(), "P7");
}

TEST_P(SalesLogTest, LinesNumberedAtOnceTakeTheNumbersOfDrawsOfTheirOwn) {
    // The second number is stored already: its line rewrites it, as a draw of its own would.
    db().execute("INSERT INTO Sales_Log (Sales_Log_No, Item_Code) VALUES ('DCHOSLG1002', 'DCOLD')");
    // Shared by the lines below through a pointer, so it has to outlive them. It is made for 3
    // lines, and the counter moves from 1001 to 1004 in all.
    AMBInventory::SalesLogNumbers numbers(3);
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
        // A new object per line: the shared numbers are what carries the sequence on, not anything
        // left on the object.
        SalesLog s = line();
        s.Numbers = &numbers;
        ASSERT_TRUE(s.Create_SalesLog()) << s.ErrDesc();
        drawn.push_back(s.SalesLogNo);
        EXPECT_EQ(s.SalesLogIdentity, 1001 + i);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"DCHOSLG1001", "DCHOSLG1002", "DCHOSLG1003"}));
    EXPECT_EQ(counter("HO", "SLG"), 1004);
    // Three lines and one planted row give three rows, because the second line took over the row
    // of 1002.
    EXPECT_EQ(count("Sales_Log"), 3);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Log WHERE Item_Code = 'DC0042'").toInt(), 3);
    // A line more than were drawn for is refused.
    SalesLog extra = line();
    extra.Numbers = &numbers;
    EXPECT_FALSE(extra.Create_SalesLog());
    EXPECT_EQ(extra.ErrDesc(), "No sales log number was drawn for this line.");
    EXPECT_EQ(count("Sales_Log"), 3);
}

TEST_P(SalesLogTest, PointOfSaleLinesMayComeBack) {
    SalesLog pos = line();
    // The reference prefix POS is what permits a negative line: -2 at 15 give -30. The same
    // figures under CSM are refused below.
    pos.RefDocumentPrefix = "POS";
    pos.SalesQty = -2;
    pos.SalesItemAmount = -30;
    EXPECT_TRUE(pos.Create_SalesLog()) << pos.ErrDesc();
    SalesLog memo = line();
    memo.RefDocumentPrefix = "CSM";
    memo.SalesQty = -2;
    memo.SalesItemAmount = -30;
    EXPECT_FALSE(memo.Create_SalesLog());
    EXPECT_EQ(memo.ErrDesc(), kHeader + "Invalid Sales Quantity.");
    // Zero is refused even for a point-of-sale line, so a quantity may be negative there but not
    // missing.
    pos.SalesQty = 0;
    EXPECT_FALSE(pos.Create_SalesLog());
    EXPECT_EQ(count("Sales_Log"), 1);
}

TEST_P(SalesLogTest, RefusalsNameTheFirstBrokenRule) {
    struct Case {
        const char* name;
        std::function<void(SalesLog&)> spoil;
        std::string error;
    };
    // Cases with two broken fields show the order: connection before company, company before
    // document, unit price before amount. Branch ZZ passes the field checks and fails at the
    // counter.
    const Case cases[] = {
        {"no connection", [](SalesLog& s) { s.AdoConnectionObject = nullptr; s.CompanyPrefix = ""; }, "Invalid Connection."},
        {"company and document", [](SalesLog& s) { s.CompanyPrefix = " "; s.SalesDocumentNo = ""; },
         kHeader + "Invalid Company Prefix."},
        {"series", [](SalesLog& s) { s.DocumentPrefix = ""; }, kHeader + "Invalid Document Prefix."},
        {"branch", [](SalesLog& s) { s.BranchPrefix = ""; }, kHeader + "Invalid Branch Prefix."},
        {"price", [](SalesLog& s) { s.SalesUnitPrice = 0; s.SalesItemAmount = 0; }, kHeader + "Invalid Sales Unit Price."},
        {"amount", [](SalesLog& s) { s.SalesItemAmount = 0; }, kHeader + "Invalid Sales Item Amount."},
        {"document", [](SalesLog& s) { s.SalesDocumentNo = ""; }, kHeader + "Invalid Sales Document Number."},
        {"document prefix", [](SalesLog& s) { s.SalesDocumentPrefix = ""; }, kHeader + "Invalid Sales Document Prefix."},
        {"no counter", [](SalesLog& s) { s.BranchPrefix = "ZZ"; },
         "There is no Sales Log counter (SLG) for company DC, branch ZZ."},
    };
    for (const Case& c : cases) {
        SalesLog s = line();
        c.spoil(s);
        EXPECT_FALSE(s.Create_SalesLog()) << c.name;
        EXPECT_EQ(s.ErrDesc(), c.error) << c.name;
    }
    SalesLog free = line();
    free.FOC_Flag = true;
    // The flag allows a price and amount of 0, which the price case above shows to be refused
    // otherwise.
    free.SalesUnitPrice = free.SalesItemAmount = 0;
    EXPECT_TRUE(free.Create_SalesLog()) << free.ErrDesc();
    EXPECT_EQ(free.ErrDesc(), "");
    // The one row is the free line, so none of the refused cases stored anything.
    EXPECT_EQ(count("Sales_Log"), 1);
}

AMB_DATABASE_TEST_SUITE(SalesLogTest);

}  // namespace
