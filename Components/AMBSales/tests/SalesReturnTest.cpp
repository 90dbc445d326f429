// Saving a sales return from its grid, saving it again, and loading it back into the object and
// the grid.

#include <gtest/gtest.h>

#include "Components/AMBSales/tests/SalesReturnFixture.h"

namespace {

using namespace SalesReturnTesting;

// Saves returns built from fixture grids, reads the rows back from the master and detail tables,
// and loads them again through Get_Sales_Rtn and Populate_Details. The expected figures rest on
// the fixture's defaults, where an empty Line stands for 2 boxes at 25 less 5, so a change to
// those defaults changes what these tests must find. Numbers matter too: the temporary series
// starts at 1001 and moves on with each new return, so the count and order of saves within a test
// decide which return and line numbers come out.
TEST_P(SalesReturnTest, ANewReturnTakesTheNextTemporaryNumberOnlyWhenCommitted) {
    auto g = grid({{}});
    {
        // No commit follows, so the end of the block rolls the save back. A number taken outside
        // this transaction would be lost and leave a gap, which is why the series is checked
        // afterwards as well as the table.
        Db::Transaction rolledBack(db());
        SalesReturn s = salesReturn(g.get());
        ASSERT_TRUE(s.Create_Sales_Rtn()) << s.ErrDesc();
        EXPECT_EQ(s.SalesRtnNo.str(), "DCHOSRTTMP1001");
    }
    EXPECT_EQ(series("Temp_Next_No", "SRT"), 1001);
    EXPECT_TRUE(master("DCHOSRTTMP1001").empty());

    const std::string number = saved({{}});
    EXPECT_EQ(number, "DCHOSRTTMP1001");
    EXPECT_EQ(series("Temp_Next_No", "SRT"), 1002);
    const Db::Recordset m = master(number);
    EXPECT_EQ(m["Sales_Rtn_Identity"].toInt(), 1001);
    EXPECT_EQ(m["Processed_Flag"].toInt(), 0);
    EXPECT_EQ(m["Ref_No"].toString(), "DCHOINV5");
    EXPECT_EQ(m["Ref_Doc_Type"].toString(), "INV");
    EXPECT_EQ(m["Currency_Symbol"].toString(), "$");  // the books' home currency, not the one handed
    EXPECT_DOUBLE_EQ(m["Exchange_Rate"].toDouble(), 1);
}

// Two rules choose the rows. Against a source the tick decides: row 2 is left out, while row 3,
// ticked as -1, is kept although its code is empty and its quantity 0. Without a source the ticks
// are ignored and the first empty code ends the list, so 2 and 3 are saved and the 5 after the gap
// is not. A reference of blanks counts as none.
TEST_P(SalesReturnTest, RowsAreSavedByTheirTickWithASourceAndUpToTheFirstEmptyCodeWithout) {
    const struct {
        const char* name;
        const char* refNo;
        std::vector<Line> lines;
        std::vector<double> savedQty;
    } cases[] = {
        {"with a source: ticked rows, a quantity of 0 kept",
         "DCHOINV5",
         {{.qty = "2"}, {.tick = "0", .qty = "3"}, {.tick = "-1", .code = "", .qty = "0"}},
         {2, 0}},
        {"without: up to the first empty code",
         "  ",
         {{.tick = "0", .qty = "2"}, {.qty = "3"}, {.code = "", .qty = "4"}, {.qty = "5"}},
         {2, 3}},
    };
    for (const auto& c : cases) {
        const std::string number = saved(c.lines, c.refNo);
        Db::Recordset stored = lines(number);
        // A wrong count has to stop the test here, because the loop below steps through the
        // records without looking for their end.
        ASSERT_EQ(stored.recordCount(), c.savedQty.size()) << c.name;
        for (double qty : c.savedQty) {
            EXPECT_DOUBLE_EQ(stored["Sales_Rtn_Qty"].toDouble(), qty) << c.name;
            stored.moveNext();
        }
    }
    // The second case is the second return saved, hence 1002. Its blank reference is stored as
    // Null and not as blanks.
    EXPECT_TRUE(master("DCHOSRTTMP1002")["Ref_No"].isNull());
}

TEST_P(SalesReturnTest, ALineKeepsItsUnitLocationProjectAndOnInvoicesItsDiscountShare) {
    // A unit splits at its first hyphen: Box-A-B gives the name Box and the period A-B, while Box
    // alone gives a Null period. The blanks around the location name are trimmed off.
    const std::string number =
        saved({{.unit = "Box-A-B", .locationCode = "4", .locationName = " Yard ", .project = "DCHOPRJ12", .overall = "3"},
               {.unit = "Box"}});
    Db::Recordset stored = lines(number);
    EXPECT_EQ(stored["Item_Code"].toString(), "DCIT1");
    EXPECT_EQ(stored["Unit_Name"].toString(), "Box");
    EXPECT_EQ(stored["Period_Type"].toString(), "A-B");
    EXPECT_EQ(stored["Location_ID"].toInt(), 4);
    EXPECT_EQ(stored["Location_Name"].toString(), "Yard");
    EXPECT_EQ(stored["Proj_No"].toString(), "DCHOPRJ12");
    // 2 of the 5 boxes take 2/5 of the line's 3.00 of the invoice's discount, whatever the grid held.
    EXPECT_DOUBLE_EQ(stored["Invoice_OverAll_Disc"].toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(stored["Ref_SL_No"].toDouble(), 1);
    stored.moveNext();
    EXPECT_TRUE(stored["Period_Type"].isNull());
    EXPECT_EQ(stored["Location_ID"].toInt(), 1);
    EXPECT_EQ(stored["Location_Name"].toString(), "Location1");
    EXPECT_TRUE(stored["Proj_No"].isNull());
    // lines(number) queries afresh and stands on the first line, so this compares the second
    // line's number with the first's.
    EXPECT_EQ(stored["SL_No"].toInt64(), lines(number)["SL_No"].toInt64() + 1);

    const std::string delivery = saved({{.overall = "3"}}, "DCHODEL3", "DEL");
    // The return of a delivery stores no invoice discount even though the grid holds a 3: both
    // columns are Null, not 0.
    EXPECT_TRUE(lines(delivery)["Invoice_OverAll_Disc"].isNull());
    EXPECT_TRUE(lines(delivery)["Invoice_OverAll_FCDisc"].isNull());
}

// Handed totals and amounts that are not theirs, a new return and a resave alike store what their
// lines give: typed lines at their own net prices (2 boxes of the taxable bolt and 1 of the exempt
// part at 25.00 less 5.00), the 6.00 discount shared 4.00 and 2.00, 15 % tax on 36.00; a line of a
// foreign invoice its share of the line's home amount, in the one currency the return keeps.
TEST_P(SalesReturnTest, AReturnStoresTheFiguresItsLinesGiveWhateverItWasHanded) {
    db().execute("UPDATE Item_Master SET TaxType = 'Taxable' WHERE Item_Code = 'DCIT1'");
    db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate, "
                 "Tax_Type) VALUES ('DC', 'HO', 'DCHOT15', 'Tax 15', 15, 'Sales')");
    // At a rate of 0.5 the 194 of foreign money set below is the line's 97 at home. 2 of 5 boxes
    // must come out as 38.8 in both currency columns; 77.6 would mean that the foreign amount had
    // been used.
    db().execute("UPDATE Sales_Invoice_Master SET Foreign_Currency_Flag = 1, Exchange_Rate = 0.5");
    db().execute("UPDATE Sales_Invoice_Detail SET Sales_Inv_FC_Item_Amount = 194");
    const struct {
        const char* name;
        const char* refNo;
        std::vector<Line> lines;
        // The figures fit together as sub-total less discount plus tax: 60 - 6 + 5.4 = 59.4 and
        // 38.8 - 1.2 + 5.64 = 43.24.
        double subTotal, discount, tax, total;
        std::vector<double> amounts;
    } cases[] = {
        {"typed", "", {{.qty = "2"}, {.code = "MS1", .qty = "1"}}, 60, 6, 5.4, 59.4, {40, 20}},
        // 2 of 5 boxes of 97.00 less 3.00 of the invoice's discount; 15 % on 37.60.
        {"of a foreign invoice", "DCHOINV5", {{.qty = "2"}}, 38.8, 1.2, 5.64, 43.24, {38.8}},
    };
    for (const auto& c : cases) {
        for (const bool create : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (create ? ": new" : ": saved again"));
            auto g = grid(c.lines);
            // Puts a wrong amount into both amount cells of each row, so a save that took the
            // grid's amounts would store 1 per line.
            for (int r = 1; r <= static_cast<int>(c.lines.size()); ++r)
                for (const int col : {G::FCAmount, G::HomeAmount}) g->setText(r, col, "1");
            SalesReturn s = salesReturn(g.get(), c.refNo);
            s.RefDocType = *c.refNo != 0 ? "INV" : "";
            s.TaxCode = "DCHOT15";
            s.TaxRate = 15;
            // Counts for the typed lines alone. Against the invoice, the 1.2 that follows from its
            // line is stored in place of this 6.
            s.SalesRtnFCDiscAmount = 6;
            // The second pass needs a stored return to replace. The false totals are set after
            // this first save, so they reach the save under test in both passes.
            if (!create) {
                ASSERT_TRUE(save(s)) << s.ErrDesc();
            }
            s.SalesRtnSubTotal = s.SalesRtnFCSubTotal = s.SalesRtnTotalAmount = s.SalesRtnFCTotalAmount = 999;
            s.TaxAmount = 99;
            ASSERT_TRUE(save(s, create)) << s.ErrDesc();
            const Db::Recordset m = master(s.SalesRtnNo);
            for (const char* column : {"Sales_Rtn_SubTotal", "Sales_Rtn_FC_SubTotal"})
                EXPECT_DOUBLE_EQ(m[column].toDouble(), c.subTotal) << column;
            for (const char* column : {"Sales_Rtn_Disc_Amount", "Sales_Rtn_FC_Disc_Amount"})
                EXPECT_DOUBLE_EQ(m[column].toDouble(), c.discount) << column;
            EXPECT_DOUBLE_EQ(m["TaxAmount"].toDouble(), c.tax);
            for (const char* column : {"Sales_Rtn_Total_Amount", "Sales_Rtn_FC_Total_Amount"})
                EXPECT_DOUBLE_EQ(m[column].toDouble(), c.total) << column;
            Db::Recordset l = lines(s.SalesRtnNo);
            ASSERT_EQ(l.recordCount(), c.amounts.size());
            for (size_t i = 0; i < c.amounts.size(); ++i, l.moveNext()) {
                EXPECT_DOUBLE_EQ(l["Sales_Rtn_Item_Amount"].toDouble(), c.amounts[i]) << i;
                EXPECT_DOUBLE_EQ(l["Sales_Rtn_FC_Item_Amount"].toDouble(), c.amounts[i]) << i;
            }
        }
    }
}

// A return is worked to the digits the books hold at its save, whoever calls it: at three, a
// discount of 6.005 stays whole where two digits would make it 6.01.
TEST_P(SalesReturnTest, AReturnIsWorkedToTheDigitsTheBooksHold) {
    db().execute("UPDATE Company_Master SET AmountDigits = 3 WHERE Company_Prefix = 'DC'");
    auto g = grid({{.qty = "2"}});
    SalesReturn s = salesReturn(g.get(), "");
    s.RefDocType = "";
    s.SalesRtnFCDiscAmount = 6.005;
    ASSERT_TRUE(save(s)) << s.ErrDesc();
    const Db::Recordset m = master(s.SalesRtnNo);
    EXPECT_DOUBLE_EQ(m["Sales_Rtn_Disc_Amount"].toDouble(), 6.005);
    // 40 for the two boxes less 6.005, with no tax: the third digit survives in the total as well.
    EXPECT_DOUBLE_EQ(m["Sales_Rtn_Total_Amount"].toDouble(), 33.995);
}

// Two of the cases carry two faults and expect the message of the one that is checked first. That
// fixes the order: the customer name before the total, and the total before the sub-total.
TEST_P(SalesReturnTest, BadInputIsRefusedInOrderAndWritesNothing) {
    const struct {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(SalesReturn&);
        const char* why;
    } cases[] = {
        {"no connection", [](SalesReturn& s) { s.AdoConnectionObject = nullptr; }, "Invalid Connection."},
        {"blank document prefix", [](SalesReturn& s) { s.DocumentPrefix = "  "; }, "Invalid Document Prefix."},
        {"no customer", [](SalesReturn& s) { s.CustomerCode = ""; }, "Invalid Customer Code."},
        {"name before total",
         [](SalesReturn& s) {
             // A name of one blank counts as missing, just as the document prefix of two blanks
             // does.
             s.CustomerName = " ";
             s.SalesRtnTotalAmount = -1;
         },
         "Invalid Customer Name."},
        {"total before sub-total",
         [](SalesReturn& s) {
             s.SalesRtnTotalAmount = -1;
             s.SalesRtnSubTotal = -1;
         },
         "Invalid Sales Return Total Amount."},
        {"no currency", [](SalesReturn& s) { s.CurrencyCode = ""; }, "Invalid Currency Code."},
    };
    auto g = grid({{}});
    for (const auto& c : cases) {
        // Built anew for each case, so the fault of one cannot set off the message expected of the
        // next.
        SalesReturn s = salesReturn(g.get());
        c.change(s);
        EXPECT_FALSE(save(s)) << c.name;
        EXPECT_EQ(s.ErrDesc(), c.why) << c.name;
    }
    // Zero is the edge of the allowed range: a total of -1 is refused above, and 0 is accepted.
    SalesReturn zero = salesReturn(g.get());
    zero.SalesRtnTotalAmount = zero.SalesRtnSubTotal = 0;
    EXPECT_TRUE(save(zero)) << zero.ErrDesc();
    // One step on from 1001: the six refusals took no number, and the return with the zero totals
    // took one.
    EXPECT_EQ(series("Temp_Next_No", "SRT"), 1002);
    EXPECT_EQ(count("Sales_Return_Master"), 1);
}

TEST_P(SalesReturnTest, SavingAgainReplacesTheLinesUnderTheSameNumberUntilProcessed) {
    const std::string number = saved({{}, {}});
    saved({{}});
    auto g = grid({{.qty = "1"}});
    SalesReturn s = salesReturn(g.get());
    // The object is new, so it has to be told which return it stands for, by the number and the
    // identity of the first one saved.
    s.SalesRtnNo = number;
    s.SalesRtnIdentity = 1001;
    s.CustomerName = "Gulf Traders W.L.L.";
    ASSERT_TRUE(save(s, false)) << s.ErrDesc();
    EXPECT_EQ(s.SalesRtnNo.str(), number);
    EXPECT_EQ(master(number)["Customer_Name"].toString(), "Gulf Traders W.L.L.");
    EXPECT_EQ(lines(number).recordCount(), 1u);
    // Lines are numbered across returns and not within one: the first return took 1 and 2, the
    // second took 3, so the replacement line gets 4 and the old numbers are not used again.
    EXPECT_EQ(lines(number)["SL_No"].toInt64(), 4);
    // Two new returns took two numbers; the save under an existing number takes none.
    EXPECT_EQ(series("Temp_Next_No", "SRT"), 1003);

    db().execute("UPDATE Sales_Return_Master SET Processed_Flag = 1");
    EXPECT_FALSE(save(s, false));
    EXPECT_EQ(s.ErrDesc(), "Already Processed");
    // The refusal must come before the old lines are deleted, or undo that deletion, for this line
    // to be still there.
    EXPECT_EQ(lines(number).recordCount(), 1u);
}

TEST_P(SalesReturnTest, LoadingKeepsWhatANullColumnDoesNotSay) {
    const std::string number = saved({});
    db().execute("UPDATE Sales_Return_Master SET TaxRate = NULL, TaxAmount = 15, Ref_No = NULL");
    SalesReturn s;
    s.ConnectionString = connectionString();
    s.SalesRtnNo = number;
    // Values set beforehand show which fields the load writes. A Null column leaves its field
    // alone, so 7 and "kept" survive, while a filled one replaces it, so the exchange rate of 3
    // becomes 1. An object used again for another return can therefore carry over fields from the
    // one before.
    s.TaxRate = 7;
    s.RefNo = "kept";
    s.ExchangeRate = 3;
    ASSERT_TRUE(s.Get_Sales_Rtn()) << s.ErrDesc();
    EXPECT_DOUBLE_EQ(s.TaxRate, 7);
    EXPECT_DOUBLE_EQ(s.TaxAmount, 15);
    EXPECT_EQ(s.RefNo, "kept");
    EXPECT_EQ(s.CustomerCode.str(), "DCC001");
    EXPECT_DOUBLE_EQ(s.ExchangeRate, 1);

    s.SalesRtnNo = "DCHOSRTTMP9";
    EXPECT_FALSE(s.Get_Sales_Rtn());
    EXPECT_EQ(s.ErrDesc(), "Invalid Sales Return Number");
}

TEST_P(SalesReturnTest, StoredLinesFillTheGridWithTheirMarkByTheReturnsState) {
    const std::string number = saved({{.project = "DCHOPRJ"}, {.unit = "Box-Month", .project = "DCHOP"}, {}});
    // The mark follows the flags on the object and not the stored row, which stays the same
    // through the three passes. For a cancelled return the cell is not written at all, hence the
    // text put there first.
    const struct {
        bool processed;
        bool cancelled;
        const char* mark;
    } states[] = {{true, false, "-1"}, {false, false, "0"}, {false, true, "untouched"}};
    for (const auto& state : states) {
        GridModel::Grid g(2, G::Columns);
        g.setText(1, G::Selected, "untouched");
        SalesReturn s;
        s.ConnectionString = connectionString();
        s.SalesRtnNo = number;
        s.SalRetGridName = &g;
        s.ProcessedFlag = state.processed;
        s.CancelFlag = state.cancelled;
        ASSERT_TRUE(s.Populate_Details()) << s.ErrDesc();
        // Three lines end in five rows: the heading, the lines and one spare row after them.
        EXPECT_EQ(g.rows(), 5);
        EXPECT_EQ(g.text(1, G::Selected), state.mark);
    }
    // Has its five rows from the start, so that cells can be filled before the load to tell a
    // blank that was written from a cell that was skipped.
    GridModel::Grid g(5, G::Columns);
    g.setText(1, G::ProjectShown, "x");
    g.setText(2, G::ProjectShown, "x");
    SalesReturn s;
    s.ConnectionString = connectionString();
    s.SalesRtnNo = number;
    s.SalRetGridName = &g;
    ASSERT_TRUE(s.Populate_Details());
    EXPECT_EQ(g.text(1, G::ItemCode), "IT1");
    EXPECT_EQ(g.text(1, G::ReturnQty), "2");
    // DCHOPRJ with nothing after it shows as an empty text that replaces the x, while the shorter
    // DCHOP leaves the cell as it was. ProjectNo holds the full value either way.
    EXPECT_EQ(g.text(1, G::ProjectShown), "");
    EXPECT_EQ(g.text(1, G::ProjectNo), "DCHOPRJ");
    // Joined again from the name Box and the period Month, which are stored in separate columns.
    EXPECT_EQ(g.text(2, G::Unit), "Box-Month");
    EXPECT_EQ(g.text(2, G::ProjectShown), "x");
    EXPECT_EQ(g.text(2, G::ProjectNo), "DCHOP");
    EXPECT_EQ(g.text(3, G::LocationName), "Location1");
    EXPECT_EQ(g.text(3, G::SourceLineNo), "1");

    // A Null stops the load where it stands.
    db().execute("UPDATE Sales_Return_Detail SET Sales_Rtn_Qty = NULL WHERE SL_No = 2");
    GridModel::Grid partial(1, G::Columns);
    s.SalRetGridName = &partial;
    EXPECT_FALSE(s.Populate_Details());
    // rfind with position 0 matches only at the very start, so whatever follows these words in the
    // message does not matter.
    EXPECT_EQ(s.ErrDesc().rfind("Invalid use of Null", 0), 0u) << s.ErrDesc();
    EXPECT_EQ(partial.text(1, G::SourceLineNo), "1");
    EXPECT_EQ(partial.text(2, G::UnitQty), "12");
    EXPECT_EQ(partial.text(2, G::ReturnQty), "");
}

AMB_DATABASE_TEST_SUITE(SalesReturnTest);

}  // namespace
