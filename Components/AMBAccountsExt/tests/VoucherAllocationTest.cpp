// A journal voucher's party line allocated over the party's open invoices: stored with the saved
// voucher under its number, held against what the party lines do to the party, and applied to the
// invoices when the voucher is processed, once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Components/AMBAccountsExt/tests/VoucherFixture.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Components/AMBBank/tests/BankFixture.h"
#include "Platform/Text/Convert.h"

namespace VoucherTesting {
namespace {

using namespace AMBAccountsExt;
namespace Col = AMBAccountsExt::AllocationGrid;

// One listed document and the change typed against it.
struct Allocated {
    // A prefix of seven characters, then the identity: allocation() cuts with substr(7), so
    // DCHOINV10 gives identity 10, and a number shorter than seven characters would throw.
    std::string number;
    // In the document's own currency, as is the change. A change below zero lowers the balance,
    // one above zero raises it, and zero leaves the row listed but not selected.
    double total;
    double change;
    std::string currency = "USD";
    // Home currency per unit of the document's currency, kept as text because it goes into a grid
    // cell as it stands. With "2", a change of -50 is worth -100 at home.
    std::string rate = "1";
};

// An invoice's table as the prefix of its number names it, with the columns that make it an open
// document of the party.
struct DocumentTable {
    // Besides naming the table in the SQL, this pointer is what addDocument() compares to
    // recognise the direct purchases, so pass the constants below rather than a new entry built
    // from an equal literal.
    const char* table;
    const char* key;
    const char* party;
    // The name differs by table: Process_Flag for direct purchases, Processed_Flag for the other
    // three.
    const char* processed;
    const char* total;    // at home
    const char* fcTotal;  // in its currency; a direct purchase keeps its rate instead of a home total
    // Chooses the side that addDocument() posts: a receivable against sales for a customer, an
    // expense against a payable for a vendor.
    bool customer;
};
const DocumentTable kSalesInvoices{"Sales_Invoice_Master", "Sales_Inv_No", "Customer_Code", "Processed_Flag",
                                   "Sales_Inv_Total_Amount", "Sales_Inv_FC_Total_Amount", true};
const DocumentTable kDirectSales{"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No", "Customer_Code", "Processed_Flag",
                                 "Dir_Sales_Inv_Total_Amount", "Dir_Sales_Inv_FC_Total_Amount", true};
const DocumentTable kPurchaseInvoices{"Purchase_Invoice_Master", "Purchase_Inv_No", "Vendor_Code", "Processed_Flag",
                                      "Purchase_Inv_Amount", "Purchase_Inv_FC_Amount", false};
// Exchange_Rate stands in the place of the home total here, so addDocument() must bind the rate
// and not an amount for this table.
const DocumentTable kDirectPurchases{"Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", "Vendor_Code",
                                     "Process_Flag", "Exchange_Rate", "Direct_Pur_Inv_FC_Amount", false};

// The account credited when addDocument() posts a customer's invoice; the receivable takes the
// debit.
const std::string kSales = "DCHOIN41002";

class VoucherAllocationTest : public VoucherTest {
protected:
    // A processed invoice, posted: its party's line and the sale or purchase against it.
    void addDocument(const DocumentTable& t, const std::string& number, const std::string& party, double balance,
                     double rate = 1) {
        // The balance comes in the document's currency. 1000 at rate 2 gives Balance_Amount 2000
        // and Balance_FCAmount 1000, and the ledger is posted with the 2000.
        const double home = balance * rate;
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // from the constants above; the values are bound. The literal 1 marks the document as
        // processed.
        db().execute(std::string("INSERT INTO ") + t.table + " (" + t.key + ", " + t.party +
                         ", Company_Prefix, Branch_Prefix, Balance_Amount, Balance_FCAmount, " + t.processed + ", " +
                         t.total + ", " + t.fcTotal + ") VALUES (?, ?, 'DC', 'HO', ?, ?, 1, ?, ?)",
                     {number, party, home, balance, t.table == kDirectPurchases.table ? rate : home, balance});
        // Both lines carry the home amount, so each posting balances. The party stands on the
        // receivable or payable line only, which lets a test compare that account with the
        // vouchers that settle it.
        const std::vector<YearEndTesting::Line> lines =
            t.customer ? std::vector<YearEndTesting::Line>{{kReceivable, home, 0, 'C', party}, {kSales, 0, home}}
                       : std::vector<YearEndTesting::Line>{{kPayable, 0, home, 'V', party}, {kExpense, home, 0}};
        YearEndTesting::Post(db(), number, kSaved, lines);
    }
    // Reads one column of one document as it now stands in the database. The column name goes into
    // the SQL text, so it has to be a literal from a test, while the number is bound.
    double column(const DocumentTable& t, const std::string& number, const char* name) {
        return db().scalar(std::string("SELECT ") + name + " FROM " + t.table + " WHERE " + t.key + " = ?", {number})
            .toDouble();
    }

    // A saved voucher of the lines, its amount their debits.
    std::string saved(const std::vector<Line>& lines) {
        // The voucher is given a bare pointer to this grid, so the grid has to stay alive until
        // Create_Voucher has returned.
        auto g = grid(lines);
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        v.CurrencyCode = "USD";
        v.VoucherAmount = v.VoucherFCAmount = 0;
        // The compound assignment runs first and its result is copied to VoucherAmount, so the two
        // stay equal. Credits are left out: debits of 500 and 1000 give 1500, whatever stands
        // opposite them.
        for (const Line& l : lines) v.VoucherAmount = v.VoucherFCAmount += Text::Val(l.debit);
        v.ExchangeRate = 1;
        // An ASSERT cannot be used in a function that returns a value. After a failure the helper
        // therefore runs on, and the test goes on with whatever number the voucher holds.
        EXPECT_TRUE(v.Create_Voucher()) << v.ErrDesc();
        transaction.commit();
        // The number given at the save is a temporary one, such as DCHOJVRTMP41. Processing
        // replaces it, so a caller may use it to look up rows only until then.
        return v.VoucherNo;
    }

    // A grid of the voucher's layout for the party, the documents listed and changed as typed.
    static std::unique_ptr<GridModel::Grid> allocation(VoucherParty party, const std::vector<Allocated>& rows) {
        // Customer and vendor layouts keep the change, the listed amount, the balance and the rate
        // in columns of their own. Reading a grid with the other party's columns would miss the
        // typed amounts.
        const AllocationColumns& c = party == VoucherParty::Customer ? kVoucherSalesColumns : kVoucherPurchaseColumns;
        // Row 0 is left for the header and one blank row follows the last document, hence the two
        // extra. Code that walks the grid has to cope with that empty row.
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(rows.size()) + 2, Col::Columns);
        int r = 1;
        for (const Allocated& a : rows) {
            g->setText(r, Col::Selected, a.change != 0 ? "1" : "0");
            g->setText(r, Col::BranchName, "Head Office");
            g->setText(r, Col::DocumentNo, a.number);
            g->setText(r, Col::Identity, a.number.substr(7));
            g->setText(r, Col::Date, "04/05/2026");
            g->setText(r, Col::Comments, "Ref " + a.number.substr(7));
            g->setText(r, Col::Currency, a.currency);
            g->setText(r, Col::DocumentAmount, Text::CStr(a.total));
            g->setText(r, c.allocated, Text::CStr(a.change));
            g->setText(r, c.listed, Text::CStr(a.total));
            // What would be left after the change: 1000 with -300 shows 700. It is worked out from
            // the listed total, not read from the document's table.
            g->setText(r, c.balance, Text::CStr(a.total + a.change));
            g->setText(r, c.rate, a.rate);
            ++r;
        }
        return g;
    }
    // Only the address of the grid is kept, so the caller must hold the grid for as long as the
    // returned value, or an allocation that copied it, is in use.
    static AllocationGridKind kind(const GridModel::Grid& g, VoucherParty party, const std::string& type) {
        return {&g, type, "", false,
                party == VoucherParty::Customer ? kVoucherSalesColumns : kVoucherPurchaseColumns, true};
    }

    // Stores in a transaction of its own, committed on success; the refusal, empty when stored.
    std::string store(VoucherParty party, const std::string& number, const std::string& partyCode,
                      const std::vector<AllocationGridKind>& grids) {
        VoucherAllocation a;
        a.party = party;
        a.voucherNo = number;
        a.partyCode = partyCode;
        a.currencyCode = "USD";
        a.homeCurrency = "USD";
        a.lastUpdate = kSaved;
        a.grids = grids;
        std::string refusal;
        Db::Transaction transaction(db());
        // A refusal comes back as false with its text, and the transaction then ends without a
        // commit, so nothing of the attempt stays. Database errors are thrown instead and pass
        // through this helper.
        if (StoreVoucherAllocation(db(), a, refusal)) transaction.commit();
        return refusal;
    }
    std::string store(VoucherParty party, const std::string& number, const std::string& partyCode,
                      const std::vector<Allocated>& rows) {
        // The shorter form for a single grid. The grid is a local that lives until the inner call
        // has returned, which is long enough because nothing holds its address afterwards.
        const auto g = allocation(party, rows);
        return store(party, number, partyCode,
                     {kind(*g, party, party == VoucherParty::Customer ? "Invoice" : "Purchase Invoice")});
    }

    // The voucher processed and its allocation applied on one connection and transaction, as the
    // form does; the refusal, empty when committed.
    std::string processed(VoucherParty party, const std::string& number, Db::Connection* cn = nullptr,
                          std::chrono::milliseconds held = {}) {
        // Without a connection of its own the call uses the fixture's. The concurrent case passes
        // one for each child process.
        Db::Connection& on = cn ? *cn : db();
        Db::Transaction transaction(on);
        Voucher v;
        v.AdoConnectionObject = &on;
        v.ADOConnectionString = connectionString();
        v.VoucherNo = number;
        v.LastUpdate = kSaved;
        v.DocumentName = "Journal Voucher";
        // On success VoucherNo holds the final number, so the temporary one is passed separately
        // in the next step. An early return leaves the transaction uncommitted, and with it the
        // voucher unprocessed.
        if (!v.Process_Voucher(number)) return v.ErrDesc();
        std::string refusal;
        // Process_Voucher already settles a stored allocation by itself, as a later test shows.
        // This further call, with the old and the new number, must therefore not apply it again:
        // the balances expected by the tests allow for one application only.
        if (!ProcessVoucherAllocation(on, party, number, v.VoucherNo, 2, kSaved, refusal)) return refusal;
        // Waits with the work done but not committed, so that a second process can start on the
        // same voucher in the meantime. The default is no wait.
        std::this_thread::sleep_for(held);
        transaction.commit();
        return {};
    }
};

TEST_P(VoucherAllocationTest, ACustomerCreditSettlesTheInvoiceWhenTheVoucherIsProcessed) {
    addDocument(kSalesInvoices, "DCHOINV1", "DCC001", 1000);
    // The customer's credit of 1000 equals the invoice's whole balance, so the allocation of -1000
    // matches the line and brings the invoice to nothing.
    const std::string number = saved({{"General", kBank, "1000", "0"}, {"Customer", "DCC001", "0", "1000"}});
    ASSERT_EQ(number, "DCHOJVRTMP41");
    ASSERT_EQ(store(VoucherParty::Customer, number, "DCC001", {{"DCHOINV1", 1000, -1000}}), "");

    const Db::Recordset master = db().query("SELECT * FROM AR_Adjustment_Master");
    ASSERT_EQ(master.recordCount(), 1u);
    EXPECT_EQ(master["Adj_Document_Type"].toString(), "Voucher");
    EXPECT_EQ(master["Adj_Document_No"].toString(), number);
    // The identity is the number's digits without the TMP marker, while the prefix column keeps
    // the JVR.
    EXPECT_EQ(master["Adj_Document_Identity"].toString(), "41");
    EXPECT_EQ(master["Adj_Document_Prefix"].toString(), "JVR");
    EXPECT_EQ(master["Customer_Code"].toString(), "DCC001");
    // A change that lowers the balance is stored as a positive adjustment: -1000 in the grid
    // becomes 1000 here and in the detail row.
    EXPECT_DOUBLE_EQ(master["Adj_Document_Adjusted_Amount"].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(master["Adj_Document_Bal_Amount"].toDouble(), 0);
    const Db::Recordset detail = db().query("SELECT * FROM AR_Adjustment_Detail");
    ASSERT_EQ(detail.recordCount(), 1u);
    EXPECT_EQ(detail["Document_Type"].toString(), "Invoice");
    EXPECT_EQ(detail["Document_Prefix"].toString(), "INV");
    EXPECT_DOUBLE_EQ(detail["Adjustment_Amount"].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(detail["Adjustment_FC_Amount"].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(detail["Document_Amount"].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(detail["WriteOff_FCAmount"].toDouble(), 0);
    EXPECT_TRUE(detail["VendorCust"].isNull());
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_Amount"), 1000);  // untouched until processed

    ASSERT_EQ(processed(VoucherParty::Customer, number), "");
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_Amount"), 0);
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_FCAmount"), 0);
    // Unlike the adjustment rows, the invoice keeps the sign of the change, so a settlement shows
    // as a negative amount.
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Voucher_Amount"), -1000);
    // Processing moves master and detail from the temporary number to the final one. Both are
    // counted, since a detail left behind would no longer be found through its voucher.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Master WHERE Adj_Document_No = 'DCHOJVR7'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = 'DCHOJVR7'"), 1);
    EXPECT_EQ(balance(kReceivable), 0);  // the invoice's 1000 less the voucher's credit
}

// The signed home total of the allocation against what the party lines do to the party.
TEST_P(VoucherAllocationTest, TheAllocationChangesBalancesByWhatThePartyLinesChangeTheParty) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        // The number given in the table below is only a placeholder, as the loop replaces it for
        // each case.
        Allocated row;
        double rate;
        bool accepted;
        // Balances at home and in the document's currency, then the invoice's Voucher_Amount at
        // home. For a refused case these are the untouched values.
        double balanceAfter, fcBalanceAfter, voucherAmount;
    };
    // The foreign case compares at home: -50 BHD at 2 is -100, which matches the credit of 100,
    // and leaves 2000 - 100 = 1900 at home and 1000 - 50 = 950 in BHD. In the last case -1500
    // equals the voucher's total, yet is refused because the customer's own line is only 1000.
    const std::vector<Case> cases = {
        {"credit lowers", {{"General", kBank, "300", "0"}, {"Customer", "DCC001", "0", "300"}},
         {"DCHOINV1", 1000, -300}, 1, true, 700, 700, -300},
        {"debit raises", {{"Customer", "DCC001", "300", "0"}, {"General", kBank, "0", "300"}},
         {"DCHOINV1", 1000, 300}, 1, true, 1300, 1300, 300},
        {"foreign at its rate", {{"General", kBank, "100", "0"}, {"Customer", "DCC001", "0", "100"}},
         {"DCHOINV1", 1000, -50, "BHD", "2"}, 2, true, 1900, 950, -100},
        {"raising while credited", {{"General", kBank, "300", "0"}, {"Customer", "DCC001", "0", "300"}},
         {"DCHOINV1", 1000, 300}, 1, false, 1000, 1000, 0},
        {"mixed voucher, the party's part",
         {{"General", kExpense, "500", "0"}, {"General", kBank, "0", "500"}, {"General", kBank, "1000", "0"},
          {"Customer", "DCC001", "0", "1000"}},
         {"DCHOINV1", 1000, -1000}, 1, true, 0, 0, -1000},
        {"mixed voucher, more than the party's part",
         {{"General", kExpense, "500", "0"}, {"General", kBank, "0", "500"}, {"General", kBank, "1000", "0"},
          {"Customer", "DCC001", "0", "1000"}},
         {"DCHOINV1", 2000, -1500}, 1, false, 2000, 2000, 0},
    };
    // Each case gets an invoice of its own, from DCHOINV10 upwards, since all cases share one
    // database and a balance changed by one would upset the next.
    int next = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Allocated row = c.row;
        row.number = "DCHOINV" + std::to_string(next++);
        addDocument(kSalesInvoices, row.number, "DCC001", row.total, c.rate);
        const std::string number = saved(c.lines);
        const std::string refusal = store(VoucherParty::Customer, number, "DCC001", {row});
        // The raising case shows that the sign counts: +300 has the size of the customer's credit
        // but the opposite direction, so it is refused with the same text as a wrong amount.
        EXPECT_EQ(refusal, c.accepted ? "" : kInvalidAdjustment);
        EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Master WHERE Adj_Document_No = ?", {number}),
                  c.accepted ? 1 : 0);
        // A refused allocation refuses the save in the form: nothing is processed.
        if (c.accepted) {
            ASSERT_EQ(processed(VoucherParty::Customer, number), "");
        }
        EXPECT_DOUBLE_EQ(column(kSalesInvoices, row.number, "Balance_Amount"), c.balanceAfter);
        EXPECT_DOUBLE_EQ(column(kSalesInvoices, row.number, "Balance_FCAmount"), c.fcBalanceAfter);
        EXPECT_DOUBLE_EQ(column(kSalesInvoices, row.number, "Voucher_Amount"), c.voucherAmount);
    }
    // The foreign row: its amount at the document's rate, the rate kept.
    const Db::Recordset foreign =
        db().query("SELECT * FROM AR_Adjustment_Detail WHERE Currency_Code = 'BHD'");
    // Just one case is in BHD, so the currency alone finds its row. The document amount is at home
    // too: 1000 at 2 is 2000.
    ASSERT_EQ(foreign.recordCount(), 1u);
    EXPECT_DOUBLE_EQ(foreign["Adjustment_FC_Amount"].toDouble(), 50);
    EXPECT_DOUBLE_EQ(foreign["Adjustment_Amount"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(foreign["Document_Amount"].toDouble(), 2000);
    EXPECT_DOUBLE_EQ(foreign["Exchange_Rate"].toDouble(), 2);
}

TEST_P(VoucherAllocationTest, ASecondSaveReplacesTheRowsAndAVoucherWithoutThePartysLineStoresNothing) {
    addDocument(kSalesInvoices, "DCHOINV1", "DCC001", 500);
    addDocument(kDirectSales, "DCHODSI2", "DCC001", 500);
    // Both saves below have to add up to this credit of 400: first -400 on one invoice, then -150
    // and -250 spread over two grids. Otherwise the second would be refused and would replace
    // nothing.
    const std::string number = saved({{"General", kBank, "400", "0"}, {"Customer", "DCC001", "0", "400"}});
    ASSERT_EQ(store(VoucherParty::Customer, number, "DCC001", {{"DCHOINV1", 500, -400}}), "");
    // Again: an invoice and a direct invoice; a row without an amount is not stored.
    const auto invoices = allocation(VoucherParty::Customer, {{"DCHOINV1", 500, -150}, {"DCHOINV3", 80, 0}});
    const auto direct = allocation(VoucherParty::Customer, {{"DCHODSI2", 500, -250}});
    ASSERT_EQ(store(VoucherParty::Customer, number, "DCC001",
                    {kind(*invoices, VoucherParty::Customer, "Invoice"),
                     kind(*direct, VoucherParty::Customer, "Direct Invoice")}),
              "");
    // The master is replaced as well, not added to.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Master"), 1);
    const Db::Recordset rows = db().query("SELECT Document_No, Document_Type FROM AR_Adjustment_Detail ORDER BY Document_No");
    // Ordered by number, the direct invoice DCHODSI2 comes before DCHOINV1. Two rows also show
    // that the -400 of the first save is gone and that DCHOINV3, with no change, was left out.
    ASSERT_EQ(rows.recordCount(), 2u);
    EXPECT_EQ(rows.at(0, "Document_Type").toString(), "Direct Invoice");
    EXPECT_EQ(rows.at(1, "Document_No").toString(), "DCHOINV1");
    ASSERT_EQ(processed(VoucherParty::Customer, number), "");
    // Only the second save is applied: 500 - 150 = 350 here and 500 - 250 = 250 on the direct
    // invoice. Had the first one remained, this balance would be lower by another 400.
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_Amount"), 350);
    EXPECT_DOUBLE_EQ(column(kDirectSales, "DCHODSI2", "Balance_Amount"), 250);
    EXPECT_DOUBLE_EQ(column(kDirectSales, "DCHODSI2", "Voucher_FCAmount"), -250);

    // Another customer's documents under a voucher that credits DCC001 only.
    const std::string other = saved({{"General", kBank, "100", "0"}, {"Customer", "DCC001", "0", "100"}});
    // The amount would fit the voucher's credit, so it is the party that decides. The message
    // shows the customer code without its leading DC.
    EXPECT_EQ(store(VoucherParty::Customer, other, "DCC002", {{"DCHOINV1", 350, -100}}),
              "The voucher has no Customer line of C002, whose documents are adjusted");
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Master WHERE Adj_Document_No = ?", {other}), 0);
}

TEST_P(VoucherAllocationTest, AFailingSecondGridLeavesNeitherTheVoucherNorItsAllocation) {
    // The trigger lets rows of type Invoice in and fails on the first Direct Invoice, so the error
    // comes after part of the allocation has been written. Each database needs its own syntax for
    // it.
    if (db().dialect() == Db::Dialect::SQLite) {
        db().executeScript("CREATE TRIGGER no_direct BEFORE INSERT ON AR_Adjustment_Detail WHEN NEW.Document_Type ="
                           " 'Direct Invoice' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        db().executeScript("CREATE FUNCTION no_direct() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION"
                           " 'refused'; END $$; CREATE TRIGGER no_direct BEFORE INSERT ON AR_Adjustment_Detail FOR EACH"
                           " ROW WHEN (NEW.Document_Type = 'Direct Invoice') EXECUTE FUNCTION no_direct()");
    }
    const auto lines = grid({{"General", kBank, "300", "0"}, {"Customer", "DCC001", "0", "300"}});
    const auto invoices = allocation(VoucherParty::Customer, {{"DCHOINV1", 500, -100}});
    // Together with the -100 above this makes the customer's -300, so the allocation passes the
    // check against the lines and gets as far as the inserts.
    const auto direct = allocation(VoucherParty::Customer, {{"DCHODSI2", 500, -200}});
    {
        // The voucher form's save: the voucher, then its allocation, in one transaction.
        Db::Transaction transaction(db());
        // The block never commits. Leaving it rolls back the voucher together with the detail row
        // already written, which the counts below confirm.
        Voucher v = voucher(lines.get());
        v.CurrencyCode = "USD";
        v.VoucherAmount = v.VoucherFCAmount = 300;
        ASSERT_TRUE(v.Create_Voucher()) << v.ErrDesc();
        VoucherAllocation a;
        a.voucherNo = v.VoucherNo;
        a.partyCode = "DCC001";
        a.homeCurrency = "USD";
        a.grids = {kind(*invoices, VoucherParty::Customer, "Invoice"),
                   kind(*direct, VoucherParty::Customer, "Direct Invoice")};
        std::string refusal;
        // A database failure arrives as an exception and not through the refusal text, so a caller
        // that looks only at the result would not see it.
        EXPECT_ANY_THROW(StoreVoucherAllocation(db(), a, refusal));
    }
    for (const char* table : {"Voucher_Master", "Voucher_Detail", "AR_Adjustment_Master", "AR_Adjustment_Detail"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

// The allocation given to the voucher goes in with its save, stays through an update that leaves
// it as it was, goes with the voucher to its final number and is settled by its processing alone;
// a refused update stores none of a new one.
TEST_P(VoucherAllocationTest, TheVouchersOwnAllocationIsSavedWithItAndSettledByItsProcessing) {
    addDocument(kSalesInvoices, "DCHOINV1", "DCC001", 1000);
    const auto lines = grid({{"General", kBank, "400", "0"}, {"Customer", "DCC001", "0", "400"}});
    const auto invoices = allocation(VoucherParty::Customer, {{"DCHOINV1", 1000, -400}});
    // Gives a fresh voucher with the same lines and amounts each time. The copies share the grid
    // behind lines, which is declared first and so outlives them.
    const auto voucherOf = [&] {
        Voucher v = voucher(lines.get());
        v.CurrencyCode = "USD";
        v.VoucherAmount = v.VoucherFCAmount = 400;
        return v;
    };
    // No voucher number is set, because it does not exist until Create_Voucher assigns it. The
    // grids member refers to the invoices grid, which must last until the final update at the end
    // of the test.
    VoucherAllocation typed;
    typed.party = VoucherParty::Customer;
    typed.partyCode = "DCC001";
    typed.currencyCode = typed.homeCurrency = "USD";
    typed.lastUpdate = kSaved;
    typed.grids = {kind(*invoices, VoucherParty::Customer, "Invoice")};
    Voucher v = voucherOf();
    v.Allocation = typed;
    ASSERT_TRUE(v.Create_Voucher()) << v.ErrDesc();
    const std::string number = v.VoucherNo;
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {number}), 1);

    // This voucher carries no Allocation, and that means leave the stored rows alone, not delete
    // them.
    Voucher comments = voucherOf();
    comments.VoucherNo = number;
    comments.VoucherComments = "Settled in May";
    ASSERT_TRUE(comments.Update_Voucher()) << comments.ErrDesc();
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {number}), 1);

    // No Allocation is set here either: processing reads the rows stored under the number, and no
    // separate call to apply them follows. The balance goes from 1000 to 600.
    Voucher p;
    p.AdoConnectionObject = &db();
    p.ADOConnectionString = connectionString();
    p.VoucherNo = number;
    p.LastUpdate = kSaved;
    p.DocumentName = "Journal Voucher";
    ASSERT_TRUE(p.Process_Voucher(number)) << p.ErrDesc();
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_Amount"), 600);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {p.VoucherNo}), 1);
    EXPECT_EQ(db().scalar("SELECT Adj_Document_Identity FROM AR_Adjustment_Master WHERE Adj_Document_No = ?",
                          {p.VoucherNo})
                  .toString(),
              p.VoucherNo.substr(7));

    // The temporary number is no longer a voucher's after processing, so the update fails. No
    // adjustment rows may turn up under that number, and the invoice keeps its 600.
    Voucher late = voucherOf();
    late.VoucherNo = number;
    late.Allocation = typed;
    EXPECT_FALSE(late.Update_Voucher());
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {number}), 0);
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_Amount"), 600);
}

TEST_P(VoucherAllocationTest, AVendorLineSettlesInvoicesOpeningBalancesAndDirectInvoicesByPrefix) {
    addDocument(kPurchaseInvoices, "DCHOPIV1", "DCV001", 400);
    addDocument(kPurchaseInvoices, "DCHOVOB2", "DCV001", 100);
    addDocument(kDirectPurchases, "DCHODPI3", "DCV001", 50);
    addDocument(kPurchaseInvoices, "DCHOXYZ4", "DCV001", 30);
    // For a vendor the sides are reversed: a debit lowers what is owed and so goes with negative
    // changes. The 580 is 400 + 100 + 50 + 30, including the document whose prefix is not
    // recognised.
    const std::string number = saved({{"Vendor", "DCV001", "580", "0"}, {"General", kBank, "0", "580"}});
    const auto invoices = allocation(VoucherParty::Vendor, {{"DCHOPIV1", 400, -400}, {"DCHOVOB2", 100, -100},
                                                            {"DCHOXYZ4", 30, -30}});
    const auto direct = allocation(VoucherParty::Vendor, {{"DCHODPI3", 50, -50}});
    ASSERT_EQ(store(VoucherParty::Vendor, number, "DCV001",
                    {kind(*invoices, VoucherParty::Vendor, "Purchase Invoice"),
                     kind(*direct, VoucherParty::Vendor, "Direct Purchase Invoice")}),
              "");
    const Db::Recordset row = db().query("SELECT * FROM AP_Adjustment_Detail WHERE Document_No = 'DCHOPIV1'");
    // The reference is the text of the grid's Comments column, which allocation() fills with "Ref
    // " and the identity.
    EXPECT_EQ(row["Ref_Doc_No"].toString(), "Ref 1");
    EXPECT_DOUBLE_EQ(row["Discount_Amount"].toDouble(), 0);
    EXPECT_EQ(db().scalar("SELECT Vendor_Code FROM AP_Adjustment_Master").toString(), "DCV001");

    ASSERT_EQ(processed(VoucherParty::Vendor, number), "");
    EXPECT_DOUBLE_EQ(column(kPurchaseInvoices, "DCHOPIV1", "Balance_Amount"), 0);
    // DCHOVOB2 lies in the same table as the purchase invoices, so the VOB prefix has to lead
    // there just as PIV does.
    EXPECT_DOUBLE_EQ(column(kPurchaseInvoices, "DCHOVOB2", "Balance_FCAmount"), 0);
    EXPECT_DOUBLE_EQ(column(kDirectPurchases, "DCHODPI3", "Balance_Amount"), 0);
    EXPECT_DOUBLE_EQ(column(kDirectPurchases, "DCHODPI3", "Voucher_Amount"), -50);
    EXPECT_DOUBLE_EQ(column(kPurchaseInvoices, "DCHOXYZ4", "Balance_Amount"), 30);  // only renamed
    // Renaming covers all four rows, also the one that is not settled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AP_Adjustment_Detail WHERE Adj_Document_No = 'DCHOJVR7'"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AP_Adjustment_Detail WHERE Adj_Document_No = 'DCHOJVR7' AND"
                    " Settlement_Date IS NULL AND Document_No = 'DCHOXYZ4'"),
              1);  // the row naming no document is not settled
    EXPECT_EQ(balance(kPayable), 0);  // the invoices' 580 less the voucher's debit

    // A second voucher on an invoice: its amount replaces the first's, the balance carries both.
    addDocument(kPurchaseInvoices, "DCHOPIV5", "DCV001", 100);
    // The grid lists 100 both times, although only 70 is left when the second voucher is
    // processed. Settlement works from the stored balance: 100 - 30 - 50 = 20, while
    // Voucher_Amount holds just the last -50.
    for (const char* amount : {"30", "50"}) {
        const std::string next = saved({{"Vendor", "DCV001", amount, "0"}, {"General", kBank, "0", amount}});
        ASSERT_EQ(store(VoucherParty::Vendor, next, "DCV001", {{"DCHOPIV5", 100, -Text::Val(amount)}}), "");
        ASSERT_EQ(processed(VoucherParty::Vendor, next), "");
    }
    EXPECT_DOUBLE_EQ(column(kPurchaseInvoices, "DCHOPIV5", "Voucher_Amount"), -50);
    EXPECT_DOUBLE_EQ(column(kPurchaseInvoices, "DCHOPIV5", "Balance_Amount"), 20);
}

TEST_P(VoucherAllocationTest, ProcessingRefusesABalanceBelowNothingAndSettlesOnce) {
    addDocument(kSalesInvoices, "DCHOINV1", "DCC001", 100);
    const std::vector<Line> lines{{"General", kBank, "100", "0"}, {"Customer", "DCC001", "0", "100"}};
    const std::string first = saved(lines);
    // Both allocations are stored before either is processed, and each takes the full 100. Storing
    // reserves nothing, so the conflict can only come out at processing.
    const std::string second = saved(lines);
    ASSERT_EQ(store(VoucherParty::Customer, first, "DCC001", {{"DCHOINV1", 100, -100}}), "");
    ASSERT_EQ(store(VoucherParty::Customer, second, "DCC001", {{"DCHOINV1", 100, -100}}), "");
    ASSERT_EQ(processed(VoucherParty::Customer, first), "");
    EXPECT_EQ(processed(VoucherParty::Customer, second),
              "The balance of DCHOINV1 is less than the amount adjusted against it");
    // The refusal undoes the processing as a whole: the voucher stays unprocessed and its
    // allocation stays under the temporary number.
    EXPECT_EQ(count("SELECT process_Flag FROM Voucher_Master WHERE Voucher_No = ?", {second}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {second}), 1);
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_Amount"), 0);

    // Two users processing one voucher at once: it settles once.
    addDocument(kSalesInvoices, "DCHOINV2", "DCC001", 300);
    const std::string shared = saved(lines);
    ASSERT_EQ(store(VoucherParty::Customer, shared, "DCC001", {{"DCHOINV2", 300, -100}}), "");
    const auto user = [&] {
        // Each child opens a connection of its own, since one connection must not be shared across
        // processes. The wait of 300 ms before the commit makes the two overlap.
        const std::unique_ptr<Db::Connection> cn = connect();
        return processed(VoucherParty::Customer, shared, cn.get(), std::chrono::milliseconds(300)).empty();
    };
    const pid_t one = BankTesting::InChildProcess(user);
    const pid_t two = BankTesting::InChildProcess(user);
    // Either child may win, so the exit codes are compared without regard to order: one success
    // and one refusal.
    EXPECT_EQ((std::multiset<int>{BankTesting::ExitCode(one), BankTesting::ExitCode(two)}),
              (std::multiset<int>{0, 1}));
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV2", "Balance_Amount"), 200);
}

// A saved voucher whose lines were changed after its allocation was stored: processing applies
// only an allocation that still is what the party lines do to the party.
TEST_P(VoucherAllocationTest, AnAllocationTheEditedLinesNoLongerMatchIsRefusedAtProcessing) {
    struct Case {
        const char* name;
        std::vector<Line> edited;
    };
    // The first case keeps the customer but changes the amount from 1000 to 500. The second keeps
    // the amount but moves it to a customer other than the one the allocation was stored for. Each
    // must be caught by itself.
    const std::vector<Case> cases = {
        {"lines halved", {{"General", kBank, "500", "0"}, {"Customer", "DCC001", "0", "500"}}},
        {"another customer", {{"General", kBank, "1000", "0"}, {"Customer", "DCC002", "0", "1000"}}},
    };
    int next = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string invoice = "DCHOINV" + std::to_string(next++);
        addDocument(kSalesInvoices, invoice, "DCC001", 1000);
        const std::string number = saved({{"General", kBank, "1000", "0"}, {"Customer", "DCC001", "0", "1000"}});
        ASSERT_EQ(store(VoucherParty::Customer, number, "DCC001", {{invoice, 1000, -1000}}), "");
        {
            // Saved again with the allocation untouched: the form stores it only when it changed.
            auto g = grid(c.edited);
            Db::Transaction transaction(db());
            Voucher v = voucher(g.get());
            v.VoucherNo = number;
            v.CurrencyCode = "USD";
            // The first line of each edited set is the debit, so it gives the voucher's amount.
            v.VoucherAmount = v.VoucherFCAmount = Text::Val(c.edited[0].debit);
            ASSERT_TRUE(v.Update_Voucher()) << v.ErrDesc();
            transaction.commit();
        }
        EXPECT_EQ(processed(VoucherParty::Customer, number),
                  "The adjustment stored with this voucher no longer matches its Customer lines; save the voucher "
                  "with its adjustment again.");
        // The refusal comes before anything lasting is done to the invoice, which keeps its full
        // balance.
        EXPECT_DOUBLE_EQ(column(kSalesInvoices, invoice, "Balance_Amount"), 1000);
    }
}

// One settlement for every allocation: a document is checked by its running balance, each part
// rounded once and the balance stored rounded, and the day of the voucher is the settlement's.
TEST_P(VoucherAllocationTest, TheSettlementChecksTheRunningBalanceAndStoresItRounded) {
    addDocument(kSalesInvoices, "DCHOINV1", "DCC001", 1000);
    const std::string twice = saved({{"General", kBank, "1200", "0"}, {"Customer", "DCC001", "0", "1200"}});
    // The same invoice twice: -600 and -600 match the credit of 1200, so storing accepts them, and
    // each alone would fit the balance of 1000. Only the running balance shows the excess, as 1000
    // - 600 leaves 400 for the second 600.
    const auto g = allocation(VoucherParty::Customer, {{"DCHOINV1", 1000, -600}, {"DCHOINV1", 1000, -600}});
    ASSERT_EQ(store(VoucherParty::Customer, twice, "DCC001", {kind(*g, VoucherParty::Customer, "Invoice")}), "");
    EXPECT_EQ(processed(VoucherParty::Customer, twice),
              "The balance of DCHOINV1 is less than the amount adjusted against it");
    // The first 600 fitted, but it is not kept once the second is refused.
    EXPECT_DOUBLE_EQ(column(kSalesInvoices, "DCHOINV1", "Balance_Amount"), 1000);

    addDocument(kSalesInvoices, "DCHOINV2", "DCC001", 105);
    // The parts add up to exactly 105, but in binary floating point taking them off one after
    // another leaves a tiny remainder. Unrounded, the invoice would stay open with it.
    for (const char* part : {"35.10", "34.90", "35.00"}) {
        const std::string number = saved({{"General", kBank, part, "0"}, {"Customer", "DCC001", "0", part}});
        ASSERT_EQ(store(VoucherParty::Customer, number, "DCC001", {{"DCHOINV2", 105, -Text::Val(part)}}), "");
        ASSERT_EQ(processed(VoucherParty::Customer, number), "");
    }
    // Compared exactly on purpose, because a stored remainder is just what must not be there.
    EXPECT_EQ(column(kSalesInvoices, "DCHOINV2", "Balance_Amount"), 0.0) << "stored rounded, not 7.1e-15";
    const Db::Recordset days = db().query(
        "SELECT DISTINCT d.Settlement_Date, m.Voucher_Date FROM AR_Adjustment_Detail d JOIN Voucher_Master m"
        " ON m.Voucher_No = d.Adj_Document_No WHERE d.Document_No = 'DCHOINV2'");
    // DISTINCT folds the three settlements into one row only if all share the same pair of dates.
    // A single row with a missing settlement date would make a second one.
    ASSERT_EQ(days.recordCount(), 1u);
    EXPECT_EQ(days["Settlement_Date"].toDateTime(), days["Voucher_Date"].toDateTime());
    // Rules out the case where all three dates are missing, which DISTINCT alone would also fold
    // into one row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Document_No = 'DCHOINV2' AND"
                    " Settlement_Date IS NOT NULL"),
              3);
}

// TEST_P only defines the tests; this line supplies the parameter they run with. A test that needs
// database-specific SQL has to branch on the dialect, as the trigger test does.
AMB_DATABASE_TEST_SUITE(VoucherAllocationTest);

}  // namespace
}  // namespace VoucherTesting
