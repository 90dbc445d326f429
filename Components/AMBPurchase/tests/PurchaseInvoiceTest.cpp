/*
 * Drives purchase invoice saves, updates, loads and lookups against a real database and compares
 * the rows and error texts that result. A test describes its grid lines as InvoiceLine values,
 * then either lets savedInvoice do the whole save or builds the grid and the invoice itself and
 * calls the create or update inside its own Db::Transaction. Stored results are read back through
 * lines, row and count, while loads go through a connection string and so see committed data only.
 * An expected number often rests on fixture defaults, such as 50 for the amount of a line that
 * sets none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Components/AMBPurchase/tests/PurchaseInvoiceFixture.h"

namespace {

using AMBPurchase::PurchaseInvoice;
using PurchaseTesting::InvoiceLine;
namespace G = AMBPurchase::PurchaseInvoiceGrid;

class PurchaseInvoiceDocumentTest : public PurchaseTesting::PurchaseInvoiceTest {
protected:
    // Gives the number the next save will take, not the last one used, and reading it does not use
    // it up.
    int64_t temporaryCounter() {
        return db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' "
                           "AND Document_Prefix = 'PIV'")
            .toInt64();
    }
    // The order by SL_No matters because callers walk the result with moveNext and compare it
    // position by position.
    Db::Recordset lines(const std::string& number) {
        return row("SELECT * FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? ORDER BY SL_No", {number});
    }
};

TEST_P(PurchaseInvoiceDocumentTest, ValidationReportsTheFirstFailingCheckAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(PurchaseInvoice&)> set;
        const char* text;  // nullptr: the save passes
    };
    // Most failing cases spoil a single field. "company and vendor" blanks two, and expecting only
    // the company text pins the order of the checks. Blanks count as empty, and zero is the lowest
    // amount accepted: -0.01 fails, 0 passes.
    const std::vector<Case> cases = {
        {"no connection", [](PurchaseInvoice& i) { i.AdoConnectionObject = nullptr; }, "Invalid Connection."},
        {"company and vendor", [](PurchaseInvoice& i) { i.CompanyPrefix = " "; i.VendorCode = ""; }, "Invalid Company Prefix."},
        {"document", [](PurchaseInvoice& i) { i.DocumentPrefix = ""; }, "Invalid Document Prefix."},
        {"branch", [](PurchaseInvoice& i) { i.BranchPrefix = ""; }, "Invalid Branch Prefix."},
        {"vendor", [](PurchaseInvoice& i) { i.VendorCode = "  "; }, "Invalid Vendor Code."},
        {"amount", [](PurchaseInvoice& i) { i.PurchaseInvAmount = -0.01; }, "Invalid Purchase Invoice Amount."},
        {"sub total", [](PurchaseInvoice& i) { i.PurchaseInvSubTotal = -0.01; }, "Invalid LPO Sub Total."},
        {"currency", [](PurchaseInvoice& i) { i.CurrencyCode = ""; }, "Invalid Currency Code."},
        {"zero amounts", [](PurchaseInvoice& i) { i.PurchaseInvAmount = i.PurchaseInvSubTotal = 0; }, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both baselines are read anew for each case, since a passing case moves them and would
        // upset any case placed after it.
        const int64_t counter = temporaryCounter();
        const int64_t stored = count("Purchase_Invoice_Master");
        std::string errDesc;
        // A refused save returns an empty number and leaves its reason in errDesc. The braces {{}}
        // mean one line with the fixture's defaults.
        const std::string number = savedInvoice({{}}, errDesc, k.set);
        if (k.text == nullptr) {
            EXPECT_FALSE(number.empty()) << errDesc;
            continue;
        }
        EXPECT_EQ(errDesc, k.text);
        EXPECT_EQ(temporaryCounter(), counter);
        EXPECT_EQ(count("Purchase_Invoice_Master"), stored);
    }
}

TEST_P(PurchaseInvoiceDocumentTest, SavesTakeTemporaryNumbersAndASecondSaveReplacesTheLines) {
    const int64_t counter = temporaryCounter();
    const std::string first = savedInvoice({{}, {.item = "I2"}});
    const std::string second = savedInvoice({{}});
    // If the counter reads 7 at the start, the two saves become DCHOPIVTMP7 and DCHOPIVTMP8 and
    // the counter ends at 9.
    EXPECT_EQ(first, "DCHOPIVTMP" + std::to_string(counter));
    EXPECT_EQ(second, "DCHOPIVTMP" + std::to_string(counter + 1));
    EXPECT_EQ(temporaryCounter(), counter + 2);

    // The middle line is unticked, so three grid rows must leave two stored lines.
    const std::vector<InvoiceLine> again = {{.item = "I3"}, {.tick = "0", .item = "I4"}, {.item = "I5"}};
    auto g = invoiceGrid(again);
    {
        // The block ends the transaction before the stored rows are read. The invoice gets a raw
        // pointer to the grid, which g owns and must keep alive until the update is done.
        Db::Transaction transaction(db());
        PurchaseInvoice inv = invoice(g.get(), again);
        inv.PurchaseInvNo = first;
        inv.VendorName = " ";
        // 77 and 70 match no sum of the lines, so either would be recognised if it reached the
        // stored balance.
        inv.PurchaseInvAmount = 77;
        inv.PurchaseInvFCAmount = 70;
        ASSERT_TRUE(inv.Update_Purchase_Invoice()) << inv.ErrDesc();
        transaction.commit();
    }
    Db::Recordset stored = lines(first);
    ASSERT_EQ(stored.recordCount(), 2u);
    EXPECT_EQ(stored["SL_No"].toInt(), 1);
    EXPECT_EQ(stored["Item_Code"].toString(), "DCI3");
    stored.moveNext();
    EXPECT_EQ(stored["SL_No"].toInt(), 2);
    EXPECT_EQ(stored["Item_Code"].toString(), "DCI5");
    const Db::Recordset master = row("SELECT * FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {first});
    EXPECT_EQ(master["Vendor_name"].toString(), "Harbour Supplies");
    // The totals handed over give way to what the lines give.
    EXPECT_DOUBLE_EQ(master["Balance_Amount"].toDouble(), 100);
    // Two ticked lines of 50 make 100. Counting the unticked one as well would give 150.
    EXPECT_DOUBLE_EQ(master["Balance_FCAmount"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(master["Exchange_Rate"].toDouble(), 1);
    EXPECT_EQ(master["Processed_Flag"].toInt(), 0);
    EXPECT_TRUE(master["PO_No"].isNull());
    EXPECT_TRUE(master["PO_Date"].isNull());
}

TEST_P(PurchaseInvoiceDocumentTest, AnUpdateOfAProcessedOrVanishedInvoiceIsRefused) {
    const std::string number = savedInvoice({{}});
    auto g = invoiceGrid({{}});
    // Returns the refusal text. The transaction is left without a commit, as a refused update has
    // nothing to keep.
    auto update = [&](const std::string& no) {
        Db::Transaction transaction(db());
        PurchaseInvoice inv = invoice(g.get(), {{}});
        inv.PurchaseInvNo = no;
        EXPECT_FALSE(inv.Update_Purchase_Invoice());
        return inv.ErrDesc();
    };
    EXPECT_EQ(update("DCHOPIVTMP999"), AMBSystem::DocumentGoneText("DCHOPIVTMP999"));
    db().execute("UPDATE Purchase_Invoice_Master SET Processed_Flag = 1");
    EXPECT_EQ(update(number), "Already Processed");
    // The refused update has neither removed the stored line nor added a second one.
    EXPECT_EQ(count("Purchase_Invoice_Detail", "Purchase_Inv_No = ?", {number}), 1);
    EXPECT_EQ(update(" "), "Invalid Purchase Invoice No");
    db().execute("UPDATE Purchase_Invoice_Master SET Processed_Flag = 0");  // marked by hand, without its postings
}

TEST_P(PurchaseInvoiceDocumentTest, LoadingFillsTheDefaultsAndSeesOnlyCommittedRows) {
    const std::string number = savedInvoice({{}}, [](PurchaseInvoice& i) {
        i.ForeignCurrencyFlag = false;
        i.ExchangeRate = 3.5;
        i.VendorRefInvoiceNo = "V-881";
    });
    // One column gets NULL and the other an empty string, so both kinds of missing value are shown
    // to fall back to a default on loading.
    db().execute("UPDATE Purchase_Invoice_Master SET Invoice_Type = NULL, Purchase_Type = ''");
    GridModel::Grid g(2, G::Columns);
    PurchaseInvoice loaded;
    loaded.ConnectionString = connectionString();
    loaded.PurchaseInvNo = number;
    loaded.PInvoiceGridName = &g;
    // The 9 is there to be overwritten. With the foreign currency flag off the rate loads as 1,
    // whatever the caller held before and although 3.5 was handed to the save.
    loaded.ExchangeRate = 9;
    ASSERT_TRUE(loaded.Get_Purchase_Invoice()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.InvoiceType, "GRN");
    EXPECT_EQ(loaded.Purchase_Type, "Item");
    EXPECT_DOUBLE_EQ(loaded.ExchangeRate, 1);
    EXPECT_EQ(loaded.VendorRefInvoiceNo, "V-881");
    EXPECT_EQ(loaded.VendorName, "Harbour Supplies");
    EXPECT_DOUBLE_EQ(loaded.BalanceAmount, 50);
    // The company prefix is put on when saving and taken off when loading: I1 in the grid is DCI1
    // in the table.
    EXPECT_EQ(g.text(1, G::ItemCode), "I1");

    // A save not yet committed is not there for a reader of its own.
    auto lineGrid = invoiceGrid({{}});
    // Stays open to the end of the test. The reader below connects by its own connection string,
    // so the pending invoice must look absent to it, even though its number has already been given
    // out.
    Db::Transaction open(db());
    PurchaseInvoice pending = invoice(lineGrid.get(), {{}});
    ASSERT_TRUE(pending.Create_Purchase_Invoice()) << pending.ErrDesc();
    PurchaseInvoice reader;
    reader.ConnectionString = connectionString();
    reader.PurchaseInvNo = pending.PurchaseInvNo;
    reader.PInvoiceGridName = &g;
    EXPECT_FALSE(reader.Get_Purchase_Invoice());
    // The text is compared exactly, including the two spaces after "Number".
    EXPECT_EQ(reader.ErrDesc(), "Purchase Invoice Number  Does Not Exists.");
    reader.PurchaseInvNo = "";
    EXPECT_FALSE(reader.Get_Purchase_Invoice());
    EXPECT_EQ(reader.ErrDesc(), "Invalid Purchase Invoice Number");
}

TEST_P(PurchaseInvoiceDocumentTest, TicksAndTheEndOfTheLinesDecideWhichRowsAreStored) {
    const std::vector<std::pair<const char*, bool>> ticks = {{"1", true},     {"-1", true},     {"True", true},
                                                             {"0", false},    {"False", false}, {"", false}};
    std::vector<InvoiceLine> rows;
    for (const auto& [tick, stored] : ticks) rows.push_back({.tick = tick});
    auto g = invoiceGrid(rows);
    // A row with items 6, 7 and 8 empty ends the lines: the ticked row after it is not read.
    g->setRows(g->rows() + 1);
    const int after = g->rows() - 1;
    g->setText(after, G::Tick, "1");
    g->setText(after, G::ItemCode, "I9");
    // Nothing is committed here; the counts below see the new rows while the transaction is still
    // open.
    Db::Transaction transaction(db());
    PurchaseInvoice inv = invoice(g.get(), rows);
    ASSERT_TRUE(inv.Create_Purchase_Invoice()) << inv.ErrDesc();
    // Three of the six ticks are marked true in the table above. A further true entry there needs
    // this number raised too.
    EXPECT_EQ(count("Purchase_Invoice_Detail", "Purchase_Inv_No = ?", {inv.PurchaseInvNo}), 3);
    // Its tick of 1 would be enough to store I9, so a count of zero shows that reading stopped
    // before it.
    EXPECT_EQ(count("Purchase_Invoice_Detail", "Item_Code = 'DCI9'"), 0);
}

TEST_P(PurchaseInvoiceDocumentTest, TheInvoiceDiscountIsSharedOverTheStoredLinesTheLastTakingTheRest) {
    struct Case {
        const char* name;
        std::vector<double> amounts;
        double percent;
        double discount;
        std::vector<double> shares;  // empty: no share written
    };
    // With a percentage, each line but the last takes that part of its amount, and the last takes
    // what is left: 59.99 - 10 - 20 = 29.99. Without one, the discount is spread by amount: 50 *
    // 100 / 600 = 8.33, 50 * 200 / 600 = 16.67, and the rest is 25. A single line is also the
    // last, so it takes 8.5 although 10 % of 80 is 8. A discount of zero writes no shares, even
    // with a percentage set.
    const std::vector<Case> cases = {
        {"at 10 %", {100, 200, 300}, 10, 60, {10, 20, 30}},
        {"rounded total", {100, 200, 300}, 10, 59.99, {10, 20, 29.99}},
        {"no percent", {100, 200, 300}, 0, 50, {8.33, 16.67, 25}},
        {"one line", {80}, 10, 8.5, {8.5}},
        {"none", {100, 200}, 10, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<InvoiceLine> rows;
        for (double a : k.amounts) rows.push_back({.amount = a});
        const std::string number = savedInvoice(rows, [&](PurchaseInvoice& i) {
            i.PurchaseInvDiscPercent = k.percent;
            i.PurchaseInvFCDiscAmount = i.PurchaseInvDiscAmount = k.discount;
        });
        Db::Recordset stored = lines(number);
        ASSERT_EQ(stored.recordCount(), k.amounts.size());
        // The record moves on in the loop header so that the continue below advances it as well.
        for (size_t i = 0; i < k.amounts.size(); ++i, stored.moveNext()) {
            if (k.shares.empty()) {
                EXPECT_TRUE(stored["Purchase_Inv_Overall_Disc_Amount"].isNull());
                EXPECT_TRUE(stored["Purchase_Inv_Overall_FC_Disc_Amount"].isNull());
                continue;
            }
            // This comparison allows only a few units in the last binary place, so shares have to
            // be stored rounded to two decimals; 8.3333 would fail.
            EXPECT_DOUBLE_EQ(stored["Purchase_Inv_Overall_Disc_Amount"].toDouble(), k.shares[i]);
            EXPECT_DOUBLE_EQ(stored["Purchase_Inv_Overall_FC_Disc_Amount"].toDouble(), k.shares[i]);
        }
    }
}

TEST_P(PurchaseInvoiceDocumentTest, EachColumnGoesWhereTheLineKeepsIt) {
    // The first line fills the optional columns and the second leaves them out. A net of 0 means
    // none was given, so the amount of 40 is stored instead of 95's counterpart. "Box-Monthly"
    // splits at the dash into unit and period, while plain "Box" leaves the period null.
    const std::string number = savedInvoice({
        {.amount = 100, .net = 95, .share = 5, .taxRate = 5, .receipt = "DCHOGRN4", .receiptLine = 3,
         .order = "DCHOLPO7", .unit = "Box-Monthly"},
        {.amount = 40, .net = 0, .receiptDate = "", .unit = "Box"},
    });
    Db::Recordset stored = lines(number);
    EXPECT_DOUBLE_EQ(stored["Purchase_Inv_Item_Amount"].toDouble(), 95);
    EXPECT_DOUBLE_EQ(stored["PO_Disc_Amount"].toDouble(), 5);
    EXPECT_EQ(stored["TaxType"].toString(), "Taxable");
    EXPECT_DOUBLE_EQ(stored["TaxPercent"].toDouble(), 5);
    EXPECT_EQ(stored["Order_No"].toString(), "DCHOLPO7");
    EXPECT_EQ(stored["GRN_No"].toString(), "DCHOGRN4");
    EXPECT_EQ(stored["GRN_SL_NO"].toInt(), 3);
    EXPECT_EQ(stored["GRN_Flag"].toString(), "GRN");
    // The first line sets no receipt date, so this is the fixture's default.
    EXPECT_EQ(stored["GRN_Date"].toDateTime(), Text::DateTime::fromDateTime(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(stored["Unit_Name"].toString(), "Box");
    EXPECT_EQ(stored["Period_Type"].toString(), "Monthly");
    EXPECT_DOUBLE_EQ(stored["grn_qty"].toDouble(), 5);
    stored.moveNext();
    EXPECT_DOUBLE_EQ(stored["Purchase_Inv_Item_Amount"].toDouble(), 40);
    EXPECT_EQ(stored["TaxType"].toString(), "Exempted");
    EXPECT_TRUE(stored["GRN_Date"].isNull());
    EXPECT_TRUE(stored["Period_Type"].isNull());

    // An invoice type in other letters stores no receipt link, only the source line it bills.
    const std::string other = savedInvoice({{}}, [](PurchaseInvoice& i) { i.InvoiceType = "grn"; });
    const Db::Recordset plain = lines(other);
    for (const char* column : {"GRN_No", "GRN_Date", "GRN_Flag"}) EXPECT_TRUE(plain[column].isNull()) << column;
    EXPECT_EQ(plain["GRN_SL_NO"].toInt(), 1);
}

TEST_P(PurchaseInvoiceDocumentTest, AnUnreadableDateRefusesTheSaveNamingItsRow) {
    std::string errDesc;
    // The date has the right shape but names a day that does not exist. The row in the message
    // counts from 1, and the valid first line is not saved either.
    EXPECT_EQ(savedInvoice({{}, {.receiptDate = "31/02/2024"}}, errDesc), "");
    EXPECT_EQ(errDesc, "Invalid date \"31/02/2024\" in row 2");
    EXPECT_EQ(count("Purchase_Invoice_Master"), 0);
}

TEST_P(PurchaseInvoiceDocumentTest, LookUpsBindTheValueAsTyped) {
    // The two names differ only in quote and tilde. A lookup that swapped the quote for a tilde,
    // as StringValidation does, would find DCV0003 instead of DCV0002.
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name) VALUES ('DCV0002', 'O''Neil'), ('DCV0003', 'O~Neil')");
    PurchaseInvoice inv;
    inv.ConnectionString = connectionString();
    EXPECT_EQ(inv.GetFldValue("Vendor_Master", "Vendor_Code", "Vendor_Name", "O'Neil"), "DCV0002");
    EXPECT_EQ(inv.GetFldValue("Vendor_Master", "Vendor_Code", "Vendor_Name", "Nobody"), "");
    EXPECT_EQ(PurchaseInvoice::StringValidation("a'b'c", true), "a~b~c");
    EXPECT_EQ(PurchaseInvoice::StringValidation("a~b", false), "a'b");
}

// TEST_P bodies are only patterns until their suite is instantiated, so a new suite needs a line
// like this for its tests to run.
AMB_DATABASE_TEST_SUITE(PurchaseInvoiceDocumentTest);

}  // namespace
