/*
 * Tests saving a vendor's opening balance lines from a grid, loading them back and processing them
 * into documents and ledger rows. A test fills a grid, points a VendorOB at it, runs its
 * operations and then queries the tables through the fixture's connection. Processing works on a
 * set that an earlier save committed, so the two run in separate transactions. Credit lines are
 * expected to end as purchase invoices, debit lines as payments. VendorOB gets the grid and the
 * connection as raw pointers, so both must outlive it.
 */
#include "Components/AMBPurchase/VendorOB.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "Components/AMBPurchase/tests/PurchaseFixture.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBPurchase::VendorOB;

using Line = std::array<const char*, 4>;  // reference, date, amount, comment

const Text::DateTime kClicked = Text::DateTime::fromDateTime(2026, 1, 2, 8, 0, 0);
constexpr const char* kPayables = "DCHOLI21001";
constexpr const char* kAdvance = "DCHOAS11003";

class VendorOBTest : public PurchaseTesting::PurchaseTest {
protected:
    // The form's grid: header, the lines, one empty row below; the form keeps rate 1 in column 5.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines) {
        // Two lines give 4 rows: data in rows 1 and 2, and row 3 left empty for the reading to
        // stop at.
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, 9);
        for (size_t r = 0; r < lines.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            for (int col = 0; col < 3; ++col) g->setText(row, col + 1, lines[r][col]);
            // Deliberately not 1, so that a save reading the rate from the grid would fail the
            // Exchange_Rate check further down.
            g->setText(row, 5, "3");
            g->setText(row, 6, lines[r][3]);
        }
        return g;
    }

    // Returns an object with valid properties, so a test can spoil one and know which refusal to
    // expect. Handing over the fixture's own connection makes its writes part of whatever
    // transaction the test has open on db().
    VendorOB opening(const std::string& type, GridModel::Grid* g = nullptr) {
        VendorOB ob;
        ob.VendorCode = "DCV0001";
        ob.VendorName = "Harbour Supplies";
        ob.setOBType(type);
        ob.setCompanyPrefix("DC");
        // The blanks are part of the test: the document number expected later is DCHOVOB12, with
        // the prefix trimmed.
        ob.setBranchPrefix(" HO ");
        ob.setDocumentPrefix("VOB");
        ob.CurrencyCode = "USD";
        ob.LastUpdate = kClicked;
        ob.ConnectionString = connectionString();
        ob.AdoConnectionObject = &db();
        ob.GridName = g;
        return ob;
    }

    // The form's Process: save in one transaction, then process in a second.
    bool saveAndProcess(const std::string& type, const std::vector<Line>& lines, std::string& errDesc,
                        const std::string& currency = "USD", bool sync = false) {
        auto g = grid(lines);
        // False saves, true processes. The second pass starts from a new object, so processing
        // can't lean on anything the save left in the first one.
        for (bool process : {false, true}) {
            Db::Transaction transaction(db());
            VendorOB ob = opening(type, g.get());
            ob.CurrencyCode = currency;
            ob.SyncFlag = sync;
            if (!(process ? ob.Process_OB() : ob.Create_OB())) {
                errDesc = ob.ErrDesc();
                // Leaving without a commit drops this pass's transaction. If processing is what
                // failed, the set saved by the first pass stays committed.
                return false;
            }
            transaction.commit();
        }
        return true;
    }

    double openingBalance(const std::string& account) {
        return number("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account});
    }
    // Credit lines raise this and debit lines lower it: invoices of 100 and 50 give 150, an
    // advance of 80 gives -80.
    double vendorBalance() { return number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV0001'"); }
    int64_t documents() {
        return count("Purchase_Invoice_Master") + count("Payment_Master") + count("Accounts_Payable_Ledger");
    }
};

TEST_P(VendorOBTest, ValidationRefusesTheFirstFaultAndSavesNothing) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        const char* refusal;  // empty: accepted
    };
    // In the gap case R3 has a bad date and a negative amount, yet the save is accepted with one
    // row, because reading ends at the empty row 2.
    const Case cases[] = {
        {"empty grid", {}, "Invalid Reference No."},
        {"no reference in row 1", {{"", "01/01/2026", "10", ""}, {"R2", "01/01/2026", "10", ""}}, "Invalid Reference No."},
        {"no date in row 1", {{"R1", "", "10", ""}}, "Invalid Reference Date"},
        {"text amount", {{"R1", "01/01/2026", "abc", ""}}, "Invalid Amount"},
        {"negative amount later", {{"R1", "01/01/2026", "10", ""}, {"R2", "02/01/2026", "-5", ""}}, "Invalid Amount"},
        {"zero amount later", {{"R1", "01/01/2026", "10", ""}, {"R2", "02/01/2026", "0", ""}}, "Invalid Amount"},
        {"no date in the calendar", {{"R1", "31/02/2026", "10", ""}}, "Invalid Reference Date"},
        {"rows after a gap are not read", {{"R1", "01/01/2026", "10", ""}, {"", "", "", ""}, {"R3", "x", "-1", ""}}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto g = grid(k.lines);
        // Not committed, so the accepted case leaves no row behind to upset the count of 0 at the
        // end of the test.
        Db::Transaction transaction(db());
        VendorOB ob = opening("Credit", g.get());
        EXPECT_EQ(ob.Create_OB(), !*k.refusal) << ob.ErrDesc();
        if (*k.refusal) {
            EXPECT_EQ(ob.ErrDesc(), k.refusal);
        }
        EXPECT_EQ(count("Vendor_OB"), *k.refusal ? 0 : 1);
    }

    auto g = grid({{"R1", "01/01/2026", "10", ""}});
    struct Property {
        const char* name;
        std::function<void(VendorOB&)> change;
        const char* refusal;
    };
    const Property properties[] = {
        {"vendor", [](VendorOB& ob) { ob.VendorCode.clear(); }, "Invalid Vendor"},
        {"connection", [](VendorOB& ob) { ob.AdoConnectionObject = nullptr; }, "Invalid Connection."},
        {"type", [](VendorOB& ob) { ob.setOBType("  "); }, "Invalid Opening Balance Type"},
    };
    for (const Property& p : properties) {
        SCOPED_TRACE(p.name);
        for (bool process : {false, true}) {
            VendorOB ob = opening("Credit", g.get());
            p.change(ob);
            EXPECT_FALSE(process ? ob.Process_OB() : ob.Create_OB());
            EXPECT_EQ(ob.ErrDesc(), p.refusal);
        }
    }
    EXPECT_EQ(count("Vendor_OB"), 0);
    EXPECT_EQ(documents(), 0);
}

TEST_P(VendorOBTest, ASetIsReplacedWholeAndLoadedBackIntoAGrowingGrid) {
    auto three = grid({{" R1 ", "05/12/2025", "100", " first "}, {"R2", "06/12/2025", "50.5", ""}, {"R3", "07/12/2025", "7", ""}});
    auto two = grid({{"R1", "05/12/2025", "100", " first "}, {"R2", "06/12/2025", "50.5", ""}});
    auto other = grid({{"ADV", "01/12/2025", "9", ""}});
    // Saved first, so the Credit saves that follow have a Debit set of the same vendor they must
    // leave alone.
    ASSERT_TRUE(opening("Debit", other.get()).Create_OB());
    // Saves three lines and then two under one vendor and type. The count of 2 below shows
    // replacement; adding would have given 5.
    for (auto* g : {three.get(), two.get()}) {
        VendorOB ob = opening("Credit", g);
        ASSERT_TRUE(ob.Create_OB()) << ob.ErrDesc();
        EXPECT_EQ(ob.CurrencySymbol, "$");
    }
    EXPECT_EQ(count("Vendor_OB", "OBType = 'Credit'"), 2);
    EXPECT_EQ(count("Vendor_OB", "OBType = 'Debit'"), 1);  // the other type's set stays
    Db::Recordset first = db().query("SELECT * FROM Vendor_OB WHERE OBType = 'Credit' AND SL_No = 1");
    EXPECT_EQ(first["Ref_No"].toString(), "R1");
    EXPECT_EQ(first["OB_Comments"].toString(), "first");
    EXPECT_EQ(first["Ref_Date"].toDateTime(), Text::DateTime::fromDate(2025, 12, 5));
    EXPECT_DOUBLE_EQ(first["Exchange_Rate"].toDouble(), 1);  // whatever the grid's column 5 holds
    EXPECT_EQ(count("Vendor_OB", "OBType = 'Credit' AND SL_No = 2 AND Balance_Amount = 50.5"), 1);

    // Starts with just the header row, so loading two lines has to grow it to 3.
    GridModel::Grid shown(1, 9);
    VendorOB loader = opening("Credit", &shown);
    ASSERT_TRUE(loader.Get_OB()) << loader.ErrDesc();
    EXPECT_EQ(shown.rows(), 3);
    EXPECT_EQ(shown.text(1, 2), "05/12/2025");
    EXPECT_EQ(shown.text(2, 3), "50.5");
    EXPECT_EQ(shown.text(1, 6), "first");
    EXPECT_FALSE(loader.ProcessedFlag());

    // Having no set to load is told apart from a failure by the empty error text.
    VendorOB none = opening("Credit", &shown);
    none.VendorCode = "DCV0404";
    EXPECT_FALSE(none.Get_OB());
    EXPECT_EQ(none.ErrDesc(), "");
}

TEST_P(VendorOBTest, CreditLinesBecomeOpeningInvoicesAndLowerThePayablesOpening) {
    // From 12, the two invoices take 12 and 13 and leave 14 as the next number.
    setNextNumber("VOB", 12);
    const double before = openingBalance(kPayables);
    std::string error;
    ASSERT_TRUE(saveAndProcess("Credit", {{"INV-1", "05/12/2025", "100", "old"}, {"INV-2", "06/12/2025", "50", ""}}, error))
        << error;

    Db::Recordset invoices = db().query("SELECT * FROM Purchase_Invoice_Master ORDER BY Purchase_Inv_Identity");
    ASSERT_EQ(invoices.recordCount(), 2u);
    EXPECT_EQ(invoices["Purchase_Inv_No"].toString(), "DCHOVOB12");
    EXPECT_EQ(invoices["Vendor_Ref_Invoice_No"].toString(), "INV-1");
    // Reference and comment are joined with a colon; the payment in the debit test, whose line has
    // no comment, carries the bare reference.
    EXPECT_EQ(invoices["Purchase_Inv_Comments"].toString(), "INV-1 : old");
    EXPECT_DOUBLE_EQ(invoices["Balance_Amount"].toDouble(), 100);
    EXPECT_EQ(invoices["Processed_Flag"].toInt(), 1);
    invoices.moveNext();
    EXPECT_EQ(invoices["Purchase_Inv_No"].toString(), "DCHOVOB13");
    EXPECT_EQ(nextNumber("VOB"), 14);

    // The description carries the vendor code without its company prefix: DCV0001 becomes V0001.
    EXPECT_EQ(count("Accounts_Payable_Ledger", "APL_Credit_Amount > 0 AND Account_No = ? AND APL_Description = ?",
                    {kPayables, "Vendor Opening Balance Vendor Code-V0001"}),
              2);
    EXPECT_DOUBLE_EQ(vendorBalance(), 150);
    EXPECT_DOUBLE_EQ(openingBalance(kPayables) - before, -150);
    // Processing acts on the account's opening balance and writes no general ledger rows under
    // this prefix.
    EXPECT_EQ(count("General_Ledger", "Document_Prefix = 'VOB'"), 0);

    GridModel::Grid shown(2, 9);
    VendorOB loader = opening("Credit", &shown);
    ASSERT_TRUE(loader.Get_OB());
    EXPECT_TRUE(loader.ProcessedFlag());
    EXPECT_EQ(shown.text(1, 7), "12");
    EXPECT_EQ(shown.text(1, 8), "DCHOVOB12");

    // A processed set is neither saved over nor processed again.
    for (bool process : {false, true}) {
        SCOPED_TRACE(process ? "process" : "save");
        auto g = grid({{"R9", "01/01/2026", "70", ""}});
        Db::Transaction transaction(db());
        // Both attempts must stop before taking a number or touching a balance, which the three
        // checks after the loop confirm.
        VendorOB again = opening("Credit", g.get());
        EXPECT_FALSE(process ? again.Process_OB() : again.Create_OB());
        EXPECT_EQ(again.ErrDesc(), "Opening Balance Already Processed");
    }
    EXPECT_EQ(count("Purchase_Invoice_Master"), 2);
    EXPECT_EQ(nextNumber("VOB"), 14);
    EXPECT_DOUBLE_EQ(openingBalance(kPayables) - before, -150);
}

TEST_P(VendorOBTest, ADebitLineBecomesAnAdvancePaymentAndRaisesTheAdvanceOpening) {
    const double before = openingBalance(kAdvance);
    std::string error;
    ASSERT_TRUE(saveAndProcess("Debit", {{"ADV-7", "05/12/2025", "80", ""}}, error)) << error;
    Db::Recordset payment = db().query("SELECT * FROM Payment_Master");
    ASSERT_EQ(payment.recordCount(), 1u);
    EXPECT_EQ(payment["Payment_To"].toString(), "Vendor");
    EXPECT_EQ(payment["Payment_To_Code"].toString(), "DCV0001");
    EXPECT_EQ(payment["Payment_Type"].toString(), "Cash");
    EXPECT_EQ(payment["Payment_Status"].toString(), "Processed");
    EXPECT_DOUBLE_EQ(payment["Balance_Amount"].toDouble(), 80);
    EXPECT_EQ(payment["Payment_Comments"].toString(), "ADV-7");
    EXPECT_EQ(count("Accounts_Payable_Ledger", "APL_Debit_Amount = 80 AND Account_No = ? AND Ref_No = 'ADV-7'",
                    {kAdvance}),
              1);
    EXPECT_DOUBLE_EQ(vendorBalance(), -80);
    EXPECT_DOUBLE_EQ(openingBalance(kAdvance) - before, 80);
}

TEST_P(VendorOBTest, SyncFlagLeavesTheOpeningBalancesAlone) {
    const double before = openingBalance(kPayables);
    std::string error;
    ASSERT_TRUE(saveAndProcess("Credit", {{"INV-1", "05/12/2025", "100", ""}}, error, "USD", true)) << error;
    EXPECT_EQ(count("Purchase_Invoice_Master"), 1);
    // A filled OB_Inv_No marks a processed line, so the document was made and numbered even though
    // the chart's opening stays put.
    EXPECT_EQ(count("Vendor_OB", "OB_Inv_No <> ''"), 1);
    EXPECT_DOUBLE_EQ(openingBalance(kPayables), before);
}

TEST_P(VendorOBTest, AFailedRunLeavesNothingOnceRolledBack) {
    struct Case {
        const char* name;
        const char* type;
        const char* currency;
        const char* change;
        const char* refusal;
    };
    // The first two cases cross the type with the missing account: a debit set is refused for want
    // of a payables account, a credit set for want of an advance account. Both are needed whatever
    // the type, and a blank counts as missing just as Null does.
    const Case cases[] = {
        {"no payables account", "Debit", "USD", "UPDATE Default_Account_Preferences SET AP_Account_No = ' '",
         "Invalid Accounts Payable Account"},
        {"no advance account, even for invoices", "Credit", "USD",
         "UPDATE Default_Account_Preferences SET AdvPmt_Account_No = NULL", "Invalid Advance Payment Account"},
        {"payables account not in the chart", "Credit", "USD",
         "UPDATE Default_Account_Preferences SET AP_Account_No = 'DCHOLI99999'",
         "Error while Processing vendor Opening balance."},
        // Last: the rows the other cases restore are gone.
        {"branch without preferences", "Credit", "USD", "DELETE FROM Default_Account_Preferences",
         "Invalid Company and Branch Code"},
    };
    const int64_t next = nextNumber("VOB");
    const double opening = openingBalance(kPayables);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Undoes the previous case's change, so each refusal has a single cause.
        db().execute("UPDATE Default_Account_Preferences SET AP_Account_No = ?, AdvPmt_Account_No = ?",
                     {kPayables, kAdvance});
        if (*k.change) db().execute(k.change);
        std::string error;
        EXPECT_FALSE(saveAndProcess(k.type, {{"R1", "05/12/2025", "100", ""}, {"R2", "06/12/2025", "5", ""}}, error,
                                    k.currency));
        EXPECT_EQ(error, k.refusal);
        EXPECT_EQ(documents(), 0);
        // The set itself may stay saved from the first pass, so this looks for lines with an
        // invoice number and not for an empty table.
        EXPECT_EQ(count("Vendor_OB", "OB_Inv_No <> ''"), 0);
        EXPECT_EQ(nextNumber("VOB"), next);
        EXPECT_DOUBLE_EQ(openingBalance(kPayables), opening);
        EXPECT_DOUBLE_EQ(vendorBalance(), 0);
    }
}

// TEST_P only defines the tests; googletest runs them once the suite is instantiated with its
// parameters.
AMB_DATABASE_TEST_SUITE(VendorOBTest);

}  // namespace
