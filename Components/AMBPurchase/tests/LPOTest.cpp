/*
 * Saves, loads, updates and processes purchase orders in a test database and checks the stored
 * rows, the item quantities on order and the number counters. Order lines travel as texts in a
 * grid: grid() builds it, order() attaches it to an order, and saved() stores the result under a
 * temporary number. processed() then takes that number with a fresh object and returns the final
 * one. Both helpers open their own transaction and commit only on success, so a refusal can be
 * checked by looking at the tables afterwards. One test needs no database and checks the discount
 * arithmetic of a single line.
 */
#include "Components/AMBPurchase/LPO.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <numeric>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "Components/AMBPurchase/tests/PurchaseFixture.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DecimalText.h"

namespace {

using AMBPurchase::LPO;
namespace G = AMBPurchase::LPOGrid;

// The same stamp is given on saving and on processing.
const Text::DateTime kSaved = Text::DateTime::fromDateTime(2026, 3, 1, 10, 0, 0);

// One line of the order form's grid.
struct GridLine {
    const char* item;  // without the company prefix; empty: a free-text line
    const char* unit = "Each";
    const char* unitQty = "1";
    // A line of quantity 0 is not stored, though its account is still checked.
    const char* qty = "1";
    const char* amount = "10";  // the price, and the amount the grid shows for one
    const char* account = "DCHOEX51001";
};

class LPOTest : public PurchaseTesting::PurchaseTest {
protected:
    // Lines start at row 1, and the two rows beyond the line count leave row 0 and the last row
    // empty. Loading an order sizes its grid the same way, to its lines and two more.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<GridLine>& lines) {
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const GridLine& l = lines[i];
            g->setText(r, G::ItemCode, l.item);
            g->setText(r, G::ItemName, std::string("Name of ") + l.item);
            g->setText(r, G::Unit, l.unit);
            g->setText(r, G::UnitQty, l.unitQty);
            g->setText(r, G::Quantity, l.qty);
            // Price and both amounts get the same text whatever the quantity. For 3 at 3.33 the
            // grid therefore shows 3.33, and the stored 9.99 has to come from quantity times
            // price.
            g->setText(r, G::UnitPrice, l.amount);
            g->setText(r, G::Amount, l.amount);
            g->setText(r, G::HomeAmount, l.amount);
            g->setText(r, G::AccountNo, l.account);
            g->setText(r, G::FreeOfCharge, "0");
            // Marks every line taxable; a test that wants an exempted line sets "0" here and marks
            // the item's card as well.
            g->setText(r, G::Taxable, "True");
        }
        return g;
    }

    // What the order form sets for saving.
    LPO order(GridModel::Grid* g, Db::Connection* connection = nullptr) {
        LPO o;
        o.AdoConnectionObject = connection != nullptr ? connection : &db();
        o.ConnectionString = connectionString();
        o.CompanyPrefix = "DC";
        o.BranchPrefix = "HO";
        o.DocumentPrefix = "LPO";
        o.VendorCode = "DCV0001";
        o.VendorName = "Harbour Supplies";
        o.CurrencyCode = "USD";
        o.CurrencySymbol = "$";
        o.LPODate = Text::DateTime::fromDate(2026, 3, 1);
        o.LPODueDate = Text::DateTime::fromDate(2026, 3, 15);
        // A blank rather than an empty text, to show that it is stored as NULL.
        o.LPOComments = " ";
        o.LastUpdate = kSaved;
        o.GridName = g;
        return o;
    }

    // Saves a new order in a transaction of its own; its temporary number, or "" with errDesc.
    std::string saved(const std::vector<GridLine>& lines, std::string& errDesc,
                      const std::function<void(LPO&)>& adjust = {}) {
        // The grid is declared before the order that points to it, so it is destroyed after it.
        auto g = grid(lines);
        Db::Transaction transaction(db());
        LPO o = order(g.get());
        // Runs last before the save, so it can override whatever order() set and, through
        // GridName, any cell of the grid.
        if (adjust) adjust(o);
        if (!o.Create_LPO()) {
            // The error text is written on failure only; after a success the caller's string keeps
            // what it held before.
            errDesc = o.ErrDesc();
            return "";
        }
        transaction.commit();
        return o.LPONo;
    }

    // The form's processing: a fresh object in a transaction of its own; the final number or "".
    std::string processed(const std::string& number, std::string& errDesc, const std::function<void(LPO&)>& adjust = {},
                          Db::Connection* connection = nullptr) {
        // The shared connection is used only when none is passed, so a thread that brings its own
        // never touches it.
        Db::Connection& on = connection != nullptr ? *connection : db();
        // A blank grid: the lines to process can only come from the stored order.
        GridModel::Grid g(2, G::Columns);
        Db::Transaction transaction(on);
        // Company, branch, vendor and currency are left unset on purpose, since processing has to
        // find them through the number alone.
        LPO o;
        o.LPONo = number;
        o.GridName = &g;
        o.AdoConnectionObject = &on;
        o.ConnectionString = connectionString();
        o.LastUpdate = kSaved;
        if (adjust) adjust(o);
        if (!o.Process_LPO()) {
            errDesc = o.ErrDesc();
            return "";
        }
        transaction.commit();
        // Processing replaces LPONo in the object, so this is the final number and no longer the
        // one passed in.
        return o.LPONo;
    }

    // Lets a case that expects a refusal count both tables from zero.
    void clearOrders() {
        db().execute("DELETE FROM LPO_Detail");
        db().execute("DELETE FROM LPO_Master");
    }
    // The key fills the single placeholder of the statement.
    double figure(const std::string& sql, const std::string& key) { return number(sql, {key}); }
    int64_t temporaryNext() {
        return db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'LPO'").toInt64();
    }
    // The items' cards, each marked taxable or exempt: a line is taxed as its card says.
    void cards(std::initializer_list<std::pair<const char*, bool>> marks) {
        // Codes are given without the company prefix, as in GridLine, and get it here. addItem()
        // takes the full code instead.
        for (const auto& [code, taxable] : marks)
            db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, TaxType) VALUES (?, 'DC', ?, ?)",
                         {std::string("DC") + code, std::string(code), taxable ? "Taxable" : "Exempted"});
    }
    // The two quantities are passed as database values so that a test can store NULL, for an item
    // with nothing on order yet.
    void addItem(const std::string& code, int type, const Db::Value& baseQty, const Db::Value& ordered) {
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, base_Qty, "
                     "Purchase_Order_Qty) VALUES (?, 'DC', ?, ?, ?, ?)",
                     {code, code, type, baseQty, ordered});
    }
    // A purchase code of that rate in the books.
    std::string taxCode(const std::string& code, double rate) {
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate, Tax_Type) VALUES"
                     " ('DC', 'HO', ?, ?, 'Purchase')",
                     {code, rate});
        return code;
    }
    Db::Value ordered(const std::string& code) {
        return db().scalar("SELECT Purchase_Order_Qty FROM Item_Master WHERE Item_Code = ?", {code});
    }
};

// Each case but the last also breaks the field checked next, so the message shows which check
// comes first. With the vendor's code and name both empty, the code must be the one reported.
TEST_P(LPOTest, ValidationRefusesInItsOrderAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(LPO&)> change;
        const char* refusal;
    };
    const Case cases[] = {
        {"connection", [](LPO& o) { o.AdoConnectionObject = nullptr; o.CompanyPrefix.clear(); }, "Invalid Connection."},
        {"company", [](LPO& o) { o.CompanyPrefix = "  "; o.DocumentPrefix.clear(); }, "Invalid Company Prefix."},
        {"document type", [](LPO& o) { o.DocumentPrefix.clear(); o.BranchPrefix.clear(); }, "Invalid Document Prefix."},
        {"branch", [](LPO& o) { o.BranchPrefix.clear(); o.VendorCode.clear(); }, "Invalid Branch Prefix."},
        {"vendor", [](LPO& o) { o.VendorCode.clear(); o.VendorName.clear(); }, "Invalid Vendor Code."},
        {"vendor name", [](LPO& o) { o.VendorName = " "; o.CurrencyCode.clear(); }, "Invalid Vendor Name."},
        {"currency", [](LPO& o) { o.CurrencyCode.clear(); }, "Invalid Currency Code."},
    };
    // Read once before the loop, because none of these cases may move the counter.
    const int64_t next = temporaryNext();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string error;
        EXPECT_EQ(saved({{"I1"}}, error, k.change), "");
        EXPECT_EQ(error, k.refusal);
    }
    // Complete except for its number, which an update needs and a new order does not.
    auto g = grid({{"I1"}});
    LPO unnumbered = order(g.get());
    EXPECT_FALSE(unnumbered.Update_LPO());
    EXPECT_EQ(unnumbered.ErrDesc(), "Invalid LPO No.");
    EXPECT_EQ(count("LPO_Master") + count("LPO_Detail"), 0);
    EXPECT_EQ(temporaryNext(), next);
}

// The discount is split over the stored lines in proportion to their amounts, and the last stored
// line takes what is left, so the shares add up exactly. For 3.02 over three lines of 10.05 that
// is 1.01, 1.01 and 1.00.
TEST_P(LPOTest, GridLinesAreStoredAsTheLayoutSays) {
    struct Case {
        const char* name;
        std::vector<GridLine> lines;
        double discountPercent;
        double discount;
        std::vector<double> shares;  // per stored line; empty: none written
        const char* refusal = "";
    };
    const Case cases[] = {
        {"discount split by percent", {{"I1", "Each", "1", "1", "100"}, {"I2", "Each", "1", "1", "50"}}, 12.5, 18.75,
         {12.5, 6.25}},
        {"a quantity-0 line between takes no share",
         {{"I1", "Each", "1", "1", "100"}, {"I9", "Each", "1", "0", "70"}, {"I2", "Each", "1", "1", "50"}}, 12.5, 18.75,
         {12.5, 6.25}},
        {"a quantity-0 line last: the last stored line takes the remainder",
         {{"I1", "Each", "1", "1", "10.05"}, {"I2", "Each", "1", "1", "10.05"}, {"I3", "Each", "1", "1", "10.05"},
          {"I9", "Each", "1", "0", "10"}},
         10, 3.02, {1.01, 1.01, 1.0}},
        {"no discount", {{"I1"}}, 0, 0, {}},
        {"an empty account fails even on a quantity-0 line", {{"I1"}, {"I2", "Each", "1", "0", "5", ""}}, 0, 0, {},
         "Invalid Details"},
        {"no line with a quantity", {{"I1", "Each", "1", "0"}}, 0, 0, {}, "Invalid Details"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The counts of a refused case must not see the orders of the cases before it.
        clearOrders();
        std::string error;
        const std::string number = saved(k.lines, error, [&](LPO& o) {
            o.LPODiscountPercent = k.discountPercent;
            o.LPOFCDiscountAmount = k.discount;
            o.LPODiscountAmount = 999;  // the visible box's home value is replaced
        });
        EXPECT_EQ(error, k.refusal);
        if (*k.refusal) {
            EXPECT_EQ(count("LPO_Master") + count("LPO_Detail"), 0);
            continue;
        }
        Db::Recordset lines = db().query("SELECT * FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No", {number});
        // The case without shares has one line, hence the minimum of 1.
        ASSERT_EQ(lines.recordCount(), std::max<size_t>(k.shares.size(), 1));
        for (size_t i = 0; !lines.eof(); lines.moveNext(), ++i) {
            EXPECT_EQ(lines["SL_No"].toInt64(), static_cast<int64_t>(i + 1));
            if (!k.shares.empty()) {
                EXPECT_DOUBLE_EQ(lines["LPO_Overall_FC_Disc"].toDouble(), k.shares[i]);
                EXPECT_DOUBLE_EQ(lines["LPO_Overall_Disc"].toDouble(), k.shares[i]);
            }
        }
        // Compared with a tolerance, as adding up binary fractions may miss the exact sum by a
        // hair.
        EXPECT_NEAR(figure("SELECT SUM(LPO_Overall_FC_Disc) FROM LPO_Detail WHERE LPO_No = ?", number), k.discount,
                    1e-9);
        EXPECT_DOUBLE_EQ(figure("SELECT LPO_Discount_Amount FROM LPO_Master WHERE LPO_No = ?", number), k.discount);
    }
}

// Follows two lines into the tables and back into a grid, including the forms that differ between
// the two: item codes without prefix, joined units and shortened account and project numbers.
TEST_P(LPOTest, UnitsAndFlagsRoundTripThroughTheGrid) {
    cards({{"I1", true}, {"I2", false}});
    std::string error;
    const std::string number =
        saved({{"I1", "Box-Month", "0", "5", "40"}, {"I2", "Each", "12", "2", "7.5"}}, error, [](LPO& o) {
            // The order already points to the grid at this moment, so changes to its cells are
            // still part of the save.
            o.GridName->setText(1, G::FreeOfCharge, "1");
            o.GridName->setText(2, G::Taxable, "0");
            o.GridName->setText(2, G::ProjectNo, "DCHOPRJ0042");
            o.RFQNo = " Q-7 ";
        });
    ASSERT_NE(number, "") << error;
    // Company DC, branch HO, type LPO, then TMP and the temporary counter's number, here the first
    // one drawn in this test.
    EXPECT_EQ(number, "DCHOLPOTMP1001");
    Db::Recordset first = db().query("SELECT * FROM LPO_Detail WHERE LPO_No = ? AND SL_No = 1", {number});
    EXPECT_EQ(first["Item_Code"].toString(), "DCI1");
    EXPECT_EQ(first["Unit_Name"].toString(), "Box");
    EXPECT_EQ(first["Period_Type"].toString(), "Month");
    // The grid said 0; a unit quantity of 0 is stored as 1.
    EXPECT_DOUBLE_EQ(first["Unit_Qty"].toDouble(), 1);
    EXPECT_EQ(first["TaxType"].toString(), "Taxable");
    EXPECT_DOUBLE_EQ(first["Received_Qty"].toDouble(), 0);
    Db::Recordset master = db().query("SELECT * FROM LPO_Master WHERE LPO_No = ?", {number});
    EXPECT_TRUE(master["LPO_Comments"].isNull());
    EXPECT_EQ(master["RFQ_No"].toString(), "Q-7");
    for (const char* flag : {"Processed_Flag", "Cancel_Flag", "fulfilled_Flag", "Allow_Cancel_Flag", "Invoiced_Flag"})
        EXPECT_EQ(master[flag].toInt(), 0) << flag;

    // Starts with a single row to show that loading resizes the grid: two lines make four rows.
    GridModel::Grid shown(1, G::Columns);
    LPO loader = order(&shown);
    loader.LPONo = number;
    ASSERT_TRUE(loader.Get_LPO()) << loader.ErrDesc();
    EXPECT_EQ(shown.rows(), 4);
    EXPECT_EQ(shown.text(1, G::ItemCode), "I1");
    EXPECT_EQ(shown.text(1, G::Unit), "Box-Month");
    EXPECT_EQ(shown.text(2, G::Unit), "Each");
    EXPECT_EQ(shown.text(1, G::FreeOfCharge), "1");
    // The name of a free line is shown in bold, that of a charged line is not.
    EXPECT_TRUE(shown.cellFormat(1, G::ItemName).bold);
    EXPECT_FALSE(shown.cellFormat(2, G::ItemName).bold);
    EXPECT_EQ(shown.text(2, G::Taxable), "0");
    // The columns meant for display drop the leading company, branch and type letters: DCHOPRJ0042
    // is shown as 0042 and DCHOEX51001 as 51001.
    EXPECT_EQ(shown.text(2, G::ProjectShown), "0042");
    EXPECT_EQ(shown.text(2, G::AccountShown), "51001");
    EXPECT_EQ(shown.text(2, G::Amount), "15");  // 2 at 7.50
    // order() never sets a purchase type, so "Item" is the value for an order stored without one.
    EXPECT_EQ(loader.Purchase_Type, "Item");
    EXPECT_FALSE(loader.ProcessedFlag);

    LPO missing = order(&shown);
    missing.LPONo = "DCHOLPOTMP9";
    EXPECT_FALSE(missing.Get_LPO());
    EXPECT_EQ(missing.ErrDesc(), "Invalid LPO Number");
}

// Loading and saving again must not round or recompute its way to other values. The first line's
// discount of 3.70 is deliberately not 10 % of 33.30, which would be 3.33, so a recalculation from
// the percentage would show.
TEST_P(LPOTest, ALoadedOrderSavedUnchangedKeepsEveryAmount) {
    std::string error;
    const std::string number = saved({{"I1", "Each", "1", "3", "33.3"}, {"I2", "Box", "6", "2", "120"}}, error, [](LPO& o) {
        o.GridName->setText(1, G::DiscountPercent, "10");
        o.GridName->setText(1, G::DiscountAmount, "3.7");
        o.LPODiscountPercent = 5;
        o.LPOFCDiscountAmount = 7.67;
    });
    ASSERT_NE(number, "") << error;
    const char* kLine = "SELECT SL_No, Item_Code, Unit_Name, Unit_Qty, LPO_Qty, LPO_Unit_Price, LPO_Item_Discount_Percent, "
                        "LPO_Item_Discount_amount, LPO_Item_Amount, LPO_FCItem_Amount, LPO_Overall_Disc, Account_No, TaxType "
                        "FROM LPO_Detail ORDER BY SL_No";
    // Turns each line into one text, so two states compare in a single check. There is no
    // condition on the number, as the test keeps only one order.
    auto snapshot = [&] {
        std::vector<std::string> rows;
        for (Db::Recordset r = db().query(kLine); !r.eof(); r.moveNext()) {
            std::string row;
            for (size_t c = 0; c < r.fieldCount(); ++c) row += r.field(c).toString() + "|";
            rows.push_back(row);
        }
        return rows;
    };
    const auto before = snapshot();

    GridModel::Grid g(2, G::Columns);
    LPO reloaded = order(&g);
    reloaded.LPONo = number;
    ASSERT_TRUE(reloaded.Get_LPO()) << reloaded.ErrDesc();
    {
        Db::Transaction transaction(db());
        ASSERT_TRUE(reloaded.Update_LPO()) << reloaded.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count("LPO_Master"), 1);
    // 3 x (33.30 - 3.70) = 88.80 and 2 x 120.00 = 240.00, together 328.80, less 7.67. The unit
    // quantity of 6 does not enter the amount.
    EXPECT_DOUBLE_EQ(figure("SELECT LPO_Total_Amount FROM LPO_Master WHERE LPO_No = ?", number), 321.13);
}

// 3 at 3.33 taxable, a free taxable sample worth 0.25 and an exempted 6.67, less 1.67 and taxed at
// 10 %: the free line takes no share but is taxed on its worth. Handed figures that are not the
// lines' (a new order, one saved again, stored figures tampered with before processing) never
// stay: the order stores, and processing stores again, what its lines give.
TEST_P(LPOTest, AnOrderStoresTheFiguresItsLinesGiveWhateverItWasHanded) {
    // Run after each of the three ways to store the order, so all of them are held to the same
    // figures.
    const auto expectLinesFigures = [&](const std::string& number) {
        const Db::Recordset m = db().query("SELECT * FROM LPO_Master WHERE LPO_No = ?", {number});
        // 9.99 + 6.67; the free line's 0.25 is stored on its line but kept out of the subtotal.
        for (const char* column : {"LPO_SubTotal", "LPO_FC_Subtotal"}) EXPECT_DOUBLE_EQ(m[column].toDouble(), 16.66) << column;
        for (const char* column : {"LPO_Discount_Amount", "LPO_FC_Discount_Amount"})
            EXPECT_DOUBLE_EQ(m[column].toDouble(), 1.67) << column;
        EXPECT_DOUBLE_EQ(m["LPO_Discount_Percent"].toDouble(), 10.02);  // 1.67 of 16.66
        EXPECT_DOUBLE_EQ(m["LPO_TaxAmount"].toDouble(), 0.92);  // (9.99 - 1.00 + 0.25) x 10 %
        // 16.66 - 1.67 + 0.92.
        for (const char* column : {"LPO_Total_Amount", "LPO_FC_Total_Amount"})
            EXPECT_DOUBLE_EQ(m[column].toDouble(), 15.91) << column;
        const double amounts[] = {9.99, 0.25, 6.67};
        // The first line gets 10.02 % of 9.99, about 1.00, and the last takes the remaining 0.67.
        const double shares[] = {1.00, 0, 0.67};
        Db::Recordset l = db().query("SELECT * FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No", {number});
        ASSERT_EQ(l.recordCount(), 3u);
        for (int i = 0; i < 3; ++i, l.moveNext()) {
            for (const char* column : {"LPO_Item_Amount", "LPO_FCItem_Amount"})
                EXPECT_DOUBLE_EQ(l[column].toDouble(), amounts[i]) << column << " " << i;
            for (const char* column : {"LPO_Overall_Disc", "LPO_Overall_FC_Disc"})
                EXPECT_DOUBLE_EQ(l[column].toDouble(), shares[i]) << column << " " << i;
        }
    };
    cards({{"I1", true}, {"I2", true}, {"I3", false}});
    const std::vector<GridLine> lines = {{"I1", "Each", "1", "3", "3.33"}, {"I2", "Each", "1", "1", "0.25"},
                                         {"I3", "Each", "1", "1", "6.67"}};
    const std::string code = taxCode("DCHOT10", 10);
    // Among the money figures set here only the discount of 1.67 is a real input. The grid
    // amounts, both percentages and the totals are wrong on purpose and must be replaced.
    const auto handed = [&](LPO& o) {
        o.TaxCode = code;
        o.GridName->setText(2, G::FreeOfCharge, "1");
        o.GridName->setText(3, G::Taxable, "0");
        for (int r = 1; r <= 3; ++r) o.GridName->setText(r, G::Amount, "1");
        o.LPODiscountPercent = 99;
        o.LPOFCDiscountAmount = 1.67;
        o.LPOTaxPercent = 99;  // the books' 10 holds
        o.LPOTaxAmount = o.LPOFCSubtotal = o.LPOFCTotalAmount = 999;
    };
    std::string error;
    const std::string number = saved(lines, error, handed);
    ASSERT_NE(number, "") << error;
    {
        SCOPED_TRACE("new");
        expectLinesFigures(number);
    }
    {
        SCOPED_TRACE("saved again");
        // A new grid and a new object, so nothing computed during the first save can carry over.
        auto g = grid(lines);
        LPO again = order(g.get());
        handed(again);
        again.LPONo = number;
        Db::Transaction transaction(db());
        ASSERT_TRUE(again.Update_LPO()) << again.ErrDesc();
        transaction.commit();
        expectLinesFigures(number);
    }
    // Quantities, prices and the master's discount of 1.67 stay untouched, since these are what
    // processing rebuilds the other figures from.
    db().execute("UPDATE LPO_Detail SET LPO_Item_Amount = 1, LPO_FCItem_Amount = 1, LPO_Overall_Disc = 7,"
                 " LPO_Overall_FC_Disc = 7 WHERE LPO_No = ?",
                 {number});
    db().execute("UPDATE LPO_Master SET LPO_SubTotal = 999, LPO_FC_Subtotal = 999, LPO_TaxAmount = 999,"
                 " LPO_Total_Amount = 999, LPO_FC_Total_Amount = 999 WHERE LPO_No = ?",
                 {number});
    const std::string final = processed(number, error);
    ASSERT_NE(final, "") << error;
    SCOPED_TRACE("processed");
    expectLinesFigures(final);
}

// Half cents go away from zero: 0.05 over two lines of 1.25 gives 0.03 and 0.02, and the taxable
// one's 1.22 at 25 % is 0.31.
// Each figure is rounded once, half away from zero, to the amount digits the books hold at the
// order's save, whatever digits the copy that sends it loaded at its start.
TEST_P(LPOTest, HalfCentsGoAwayFromZeroAtTheBooksDigits) {
    cards({{"I1", true}, {"I2", false}});
    const std::string code = taxCode("DCHOT25", 25);
    struct Case {
        int digits;
        double firstShare, secondShare, tax, total;
    };
    // With 3 digits nothing is lost in the split: 0.025 each, 1.225 at 25 % is 0.30625 and so
    // 0.306, and the total is 2.50 - 0.05 + 0.306 = 2.756.
    for (const Case& c : {Case{2, 0.03, 0.02, 0.31, 2.76}, Case{3, 0.025, 0.025, 0.306, 2.756}}) {
        SCOPED_TRACE(c.digits);
        // Changed in the database between two saves of one run, so digits remembered from an
        // earlier read would fail the second case.
        db().execute("UPDATE Company_Master SET AmountDigits = ? WHERE Company_Prefix = 'DC'", {c.digits});
        std::string error;
        const std::string number = saved({{"I1", "Each", "1", "1", "1.25"}, {"I2", "Each", "1", "1", "1.25"}}, error,
                                         [&](LPO& o) {
                                             o.TaxCode = code;
                                             o.GridName->setText(2, G::Taxable, "0");
                                             o.LPOFCDiscountAmount = 0.05;
                                             o.LPOTaxPercent = 25;
                                         });
        ASSERT_NE(number, "") << error;
        const auto share = [&](int line) {
            // The line number is joined into the statement because figure() binds only one value.
            return figure("SELECT LPO_Overall_FC_Disc FROM LPO_Detail WHERE LPO_No = ? AND SL_No = " +
                              std::to_string(line),
                          number);
        };
        EXPECT_DOUBLE_EQ(share(1), c.firstShare);
        EXPECT_DOUBLE_EQ(share(2), c.secondShare);
        EXPECT_DOUBLE_EQ(figure("SELECT LPO_TaxAmount FROM LPO_Master WHERE LPO_No = ?", number), c.tax);
        EXPECT_DOUBLE_EQ(figure("SELECT LPO_Total_Amount FROM LPO_Master WHERE LPO_No = ?", number), c.total);
    }
}

// A line's discount follows the figure typed of it, as the order form asks.
TEST(LPOLineTest, AnOrderLineFollowsTheFigureTyped) {
    using AMBPurchase::LPOLineEdit;
    // Comparing the formatted texts avoids false differences in the last binary digits.
    const auto shown = [](double value) { return Text::FormatDecimal(value, 2); };
    struct Case {
        const char* name;
        // The values are quantity, price, discount percentage and discount per unit, in that
        // order.
        AMBPurchase::LPOLine line;
        LPOLineEdit edited;
        std::string percent, perUnit;
    };
    // Only the figure tied to the edited one may change: 10 off a price of 200 gives 5 %, and 50 %
    // of 0.25 is 0.125, rounded to 0.13. Without a price there is nothing to divide by, so the
    // percentage stays as it was.
    const Case cases[] = {
        {"a percentage gives the discount per unit", {5, 100, 10, 0}, LPOLineEdit::DiscountPercent, "10.00", "10.00"},
        {"a new quantity keeps the discount", {6, 100, 10, 10}, LPOLineEdit::Quantity, "10.00", "10.00"},
        {"a discount per unit gives the percentage", {2, 200, 0, 10}, LPOLineEdit::DiscountPerUnit, "5.00", "10.00"},
        {"the discount per unit rounds to the price digits, halves away from zero", {1, 0.25, 50, 0},
         LPOLineEdit::DiscountPercent, "50.00", "0.13"},
        {"a percentage of 0 leaves the discount", {1, 100, 0, 7}, LPOLineEdit::DiscountPercent, "0.00", "7.00"},
        {"no price: the percentage stays", {1, 0, 3, 5}, LPOLineEdit::DiscountPerUnit, "3.00", "5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AMBPurchase::LPOLine line = AMBPurchase::LPOLineAfterEdit(c.line, c.edited, 2);
        EXPECT_EQ(shown(line.discountPercent), c.percent);
        EXPECT_EQ(shown(line.discountPerUnit), c.perUnit);
    }
}

// Covers both effects of processing, the final number and the quantities on order, then shows that
// a second attempt under either number repeats neither.
TEST_P(LPOTest, ProcessingNumbersTheOrderAndRaisesStockItemsOnOrder) {
    addItem("DCBOX", 0, 1, 0);      // stock, base factor 1
    addItem("DCSRV", 2, 1, 4);      // service
    addItem("DCMSC", 3, 1, Db::Value());  // miscellaneous, nothing on order yet
    addItem("DCRAW", 0, 0, 0);      // stock without a base factor
    setNextNumber("LPO", 7);
    std::string error;
    // BOX appears twice to show that its lines add up, and the last line has no item, so it must
    // be carried over without touching a card.
    const std::string temporary = saved({{"BOX", "Box", "12", "5"}, {"SRV", "Each", "1", "3"}, {"BOX", "Each", "1", "2"},
                                         {"MSC", "Each", "2", "4"}, {"RAW", "Each", "1", "9"}, {"", "Each", "1", "1"}},
                                        error);
    ASSERT_NE(temporary, "") << error;
    EXPECT_EQ(processed(temporary, error), "DCHOLPO7") << error;
    EXPECT_DOUBLE_EQ(ordered("DCBOX").toDouble(), 62);  // 5 x 12, then 2 x 1
    // A service keeps its 4; its 3 ordered units are not added.
    EXPECT_DOUBLE_EQ(ordered("DCSRV").toDouble(), 4);
    // 4 x 2, with the NULL on the card counted as 0.
    EXPECT_DOUBLE_EQ(ordered("DCMSC").toDouble(), 8);
    // Without a base factor the 9 ordered units add nothing.
    EXPECT_DOUBLE_EQ(ordered("DCRAW").toDouble(), 0);
    EXPECT_EQ(nextNumber("LPO"), 8);
    EXPECT_EQ(count("LPO_Master", "LPO_No = 'DCHOLPO7' AND LPO_Identity = 7 AND Processed_Flag = 1"), 1);
    // All six lines, the free-text one included, move to the final number and none stays under the
    // temporary one.
    EXPECT_EQ(count("LPO_Detail", "LPO_No = 'DCHOLPO7'"), 6);
    EXPECT_EQ(count("LPO_Detail", "LPO_No = ?", {temporary}), 0);

    // A processed order is neither processed again nor saved over.
    EXPECT_EQ(processed("DCHOLPO7", error), "");
    EXPECT_EQ(error, "Purchase Order Already Processed");
    // The refused attempt must not raise the stock figure or draw a number a second time.
    EXPECT_DOUBLE_EQ(ordered("DCBOX").toDouble(), 62);
    EXPECT_EQ(nextNumber("LPO"), 8);
    auto g = grid({{"BOX"}});
    LPO over = order(g.get());
    over.LPONo = "DCHOLPO7";
    EXPECT_FALSE(over.Update_LPO());
    EXPECT_EQ(over.ErrDesc(), "Invalid LPO No.");
    // Saved again from a window still holding the number it was processed from: no second order.
    LPO again = order(g.get());
    again.LPONo = temporary;
    EXPECT_FALSE(again.Update_LPO());
    EXPECT_EQ(again.ErrDesc(), "Invalid LPO No.");
    EXPECT_EQ(count("LPO_Master", "LPO_No = ?", {temporary}), 0);

    // Its grid is set to exactly its lines and two more.
    GridModel::Grid shown(20, G::Columns);
    LPO loader = order(&shown);
    loader.LPONo = "DCHOLPO7";
    ASSERT_TRUE(loader.Get_LPO()) << loader.ErrDesc();
    EXPECT_EQ(shown.rows(), 8);
    EXPECT_TRUE(loader.ProcessedFlag);
}

// A number chosen by hand pushes the counter only when it is at or past it: 120 moves 100 to 121
// but leaves 130 alone. A refused number leaves both the counter and the temporary order as they
// were.
TEST_P(LPOTest, ManualNumbersMoveTheCounterOnlyForward) {
    struct Case {
        const char* name;
        double manual;
        int64_t nextBefore;
        int64_t nextAfter;
        const char* refusal = "";
    };
    const Case cases[] = {
        {"above the counter", 120, 100, 121},
        {"below the counter", 120, 130, 130},
        {"already used", 120, 200, 200, "Purchase Order No. 120 already exists"},
        {"zero", 0, 100, 100, "Invalid Purchase Order No. 0"},
        {"a fraction", 2.5, 100, 100, "Invalid Purchase Order No. 2.5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The "already used" case relies on DCHOLPO120 from the case before it, so it skips the
        // clearing and must keep its place in the list.
        if (k.refusal != std::string("Purchase Order No. 120 already exists")) clearOrders();
        setNextNumber("LPO", k.nextBefore);
        std::string error;
        const std::string temporary = saved({{"I1"}}, error);
        const std::string final = processed(temporary, error, [&](LPO& o) {
            // Makes processing take the number from manualDocIdentity instead of the counter.
            o.DocFlag = true;
            o.manualDocIdentity = k.manual;
        });
        EXPECT_EQ(error, k.refusal);
        EXPECT_EQ(final, *k.refusal ? "" : "DCHOLPO120");
        EXPECT_EQ(nextNumber("LPO"), k.nextAfter);
        // On success the temporary number disappears; after a refusal it still holds the order,
        // ready for another attempt.
        EXPECT_EQ(count("LPO_Master", "LPO_No = ?", {temporary}), *k.refusal ? 1 : 0);
    }
}

TEST_P(LPOTest, AFailedProcessingLeavesTheSavedOrderOnceRolledBack) {
    // Written straight into the table and without lines, a state that Create_LPO refuses to store.
    db().execute("INSERT INTO LPO_Master (LPO_No, LPO_Identity, Company_Prefix, Branch_Prefix, Document_Prefix, "
                 "Vendor_Code) VALUES ('DCHOLPOTMP5', 5, 'DC', 'HO', 'LPO', 'DCV0001')");
    const int64_t next = nextNumber("LPO");
    std::string error;
    EXPECT_EQ(processed("DCHOLPOTMP5", error), "");
    EXPECT_EQ(error, "Error while Processing, Invalid Temporary Purchase Order No.");
    EXPECT_EQ(count("LPO_Master", "LPO_No = 'DCHOLPOTMP5' AND Processed_Flag = 0"), 1);
    // A failed attempt leaves no gap in the final numbers.
    EXPECT_EQ(nextNumber("LPO"), next);

    // No number and an unknown number are told apart by their messages.
    for (const char* number : {"", "DCHOLPOTMP404"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(processed(number, error), "");
        EXPECT_EQ(error, *number ? "Invalid LPO Number" : "Invalid Purchase Order No");
    }
}

// Four threads process 100 orders at the same time; the final numbers must be exactly 1 to 100.
TEST_P(LPOTest, OrdersProcessedAtOnceTakeDistinctGaplessNumbers) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "row locks are what this shows";
    constexpr int kThreads = 4, kEach = 25;
    setNextNumber("LPO", 1);
    std::vector<std::string> temporaries;
    std::string error;
    // The orders are saved one after another on the shared connection, so only the processing runs
    // in parallel.
    for (int i = 0; i < kThreads * kEach; ++i) temporaries.push_back(saved({{"I1"}}, error));
    // One list per thread, so the threads write their results without a lock.
    std::vector<std::vector<std::string>> finals(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread works in transactions on a connection of its own and leaves the shared
            // one alone.
            auto own = Db::Connection::open(connectionString());
            // Steps by the thread count, so no order is taken twice: thread 1 gets 1, 5, 9 and so
            // on.
            for (int i = t; i < kThreads * kEach; i += kThreads) {
                // The text is dropped, but a failure still shows, as the empty number it returns
                // is not among the expected ones.
                std::string failure;
                finals[t].push_back(processed(temporaries[i], failure, {}, own.get()));
            }
        });
    for (std::thread& t : threads) t.join();
    // A number given out twice would collapse into one entry here and leave the set short, so
    // comparing the sets finds duplicates as well as gaps.
    std::set<std::string> numbers;
    for (const auto& list : finals) numbers.insert(list.begin(), list.end());
    std::set<std::string> expected;
    for (int i = 1; i <= kThreads * kEach; ++i) expected.insert("DCHOLPO" + std::to_string(i));
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(nextNumber("LPO"), kThreads * kEach + 1);
}

AMB_DATABASE_TEST_SUITE(LPOTest);

}  // namespace
