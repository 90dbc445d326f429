/*
 * Runs purchase invoices through processing against a seeded database and checks the documents,
 * ledgers and flags that result. A typical test adds receipt or order lines, stores a temporary
 * invoice with savedInvoice, turns it into a final one with processedInvoice, then reads the
 * tables back through posted, count and number. The steps share the db() connection, so their
 * order matters: an invoice processed earlier changes what a later one may take of the same line.
 * Amounts are worked to the cent, because parts of a line, its tax and its discount must add up to
 * the whole. In posted figures a debit is positive and a credit negative.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBPurchase/tests/PurchaseInvoiceFixture.h"
#include "Components/AMBPurchase/tests/PurchaseReturnFixture.h"

namespace {

using AMBPurchase::PurchaseInvoice;
using PurchaseTesting::InvoiceLine;
using PurchaseTesting::ReceiptLine;
namespace G = AMBPurchase::PurchaseInvoiceGrid;

// Matched as a part of the error text by the refusal test, so the processing code may add to this
// message but may not reword it.
constexpr const char* kInvalidTemporary = "Error while Processing, Invalid Temporary Purchase Invoice No.";

// Adds to the invoice fixture a before-and-after picture of the database, an order line and a
// reader of ledger texts. Seeding, saving and processing come from the base class.
class PurchaseInvoiceProcessingTest : public PurchaseTesting::PurchaseInvoiceTest {
protected:
    // Rows and figures of every table processing writes.
    std::vector<double> snapshot() {
        // Counts and sums share one vector of doubles in a fixed order, so two snapshots can be
        // compared with a single ==. Take the first after the invoice is saved: saving adds
        // temporary detail lines, which are among the figures, and the comparison is meant to show
        // what processing did.
        std::vector<double> figures;
        for (const char* table : {"General_Ledger", "Accounts_Payable_Ledger"}) figures.push_back(static_cast<double>(count(table)));
        figures.push_back(static_cast<double>(count("Purchase_Invoice_Master", "Processed_Flag = 1")));
        figures.push_back(static_cast<double>(count("Purchase_Invoice_Detail", "Purchase_Inv_No LIKE '%TMP%'")));
        figures.push_back(static_cast<double>(count("Goods_Receive_Detail", "Invoiced_Flag = 1")));
        figures.push_back(static_cast<double>(count("Goods_Receive_Master", "GRN_Invoiced_flag = 1")));
        figures.push_back(static_cast<double>(count("LPO_Master", "Invoiced_Flag = 1")));
        // The next final number is part of the picture, so a refused invoice that used up a number
        // would show as a difference.
        figures.push_back(static_cast<double>(nextNumber("PIV")));
        figures.push_back(number("SELECT COALESCE(SUM(Account_Balance), 0) FROM Chart_Of_Accounts"));
        figures.push_back(vendorBalance());
        return figures;
    }
    // The order's line of 5 of item I1 at 10.
    void addOrderedLine(double quantity = 5) {
        // The line number is fixed at 1 and the price at 10, so the amounts follow from the
        // quantity: the default 5 gives 50, and 10 gives 100. Home and foreign amounts are equal,
        // as for an order in the home currency.
        db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Unit_Qty, LPO_Qty, LPO_Unit_Price, LPO_Item_Amount, "
                     "LPO_FCItem_Amount) VALUES (?, 1, 'DCI1', 1, ?, 10, ?, ?)",
                     {kOrder, quantity, quantity * 10, quantity * 10});
    }
    // Reads one text, so it suits accounts the document posts to once. With two rows on an
    // account, nothing here says which of them is returned.
    std::string description(const std::string& documentNo, const std::string& account) {
        return row("SELECT GL_Description FROM General_Ledger WHERE Document_No = ? AND Account_No = ?", {documentNo, account})
            ["GL_Description"]
                .toString();
    }
};

// Processing debits the accrual with what the receipt credited, credits the vendor with what was
// billed, and books the gap as variance. The cases run one after another in the same database, so
// each needs a source that an earlier case has not billed.
TEST_P(PurchaseInvoiceProcessingTest, EachLineClearsWhatItsReceiptCreditedAndTheDifferenceIsTheVariance) {
    db().execute("INSERT INTO IPO_Master (IPO_No, Vendor_Code) VALUES ('DCHOOPO1', 'DCV0001')");
    addOrderedLine();
    // The expected figures are written as positive amounts, except the variance, which keeps its
    // sign: a bill of 45 for goods received at 50 gives -5. The fromOrder flag goes to
    // savedInvoice as its third argument and is not the fixture function of the same name, which
    // builds the Adjust.
    struct Case {
        const char* name;
        std::vector<InvoiceLine> lines;
        std::function<void()> receive;  // the receipt lines billed
        Adjust adjust;
        double accrual;
        double variance;  // debit positive
        double discount;
        double payable;
        bool fromOrder = false;
    };
    // Numbers the receipts. The closures below raise it when they run, and the loop then reads it
    // to learn which receipt was just added.
    int note = 0;
    auto receipt = [&](double amount, double share = 0, const char* taxType = "Exempted", double rate = 0) {
        // The amounts and tax are captured by value because the closure runs long after receipt()
        // has returned. The counter is captured by reference, so a number is taken when the case
        // runs and not when the table is built.
        return [=, this, &note] { addReceiptLine("DCHOGRN" + std::to_string(++note), 1, "DCI1", amount, share, taxType, rate); };
    };
    // In the receipt cases the variance is the billed amount less the receipt's amount net of its
    // order share: 55 - 50 = 5, 55 - (50 - 2) = 7 and 45 - 50 = -5. Tax is part of the accrual,
    // 100 + 10 = 110. The invoice's own discount is not a variance: the accrual is debited 50 and
    // the credit is split into 5 of discount and 45 owed. The import order has no receipt to
    // compare with, so its accrual is the 55 billed.
    const std::vector<Case> cases = {
        {"dearer", {{.price = 11, .amount = 55}}, receipt(50), {}, 50, 5, 0, 55},
        {"dearer less the order's share", {{.price = 11, .amount = 55, .share = 2}}, receipt(50, 2), {}, 48, 7, 0, 55},
        {"cheaper", {{.price = 9, .amount = 45}}, receipt(50), {}, 50, -5, 0, 45},
        {"taxable at 10 %", {{.amount = 100, .sourceAmount = 100, .taxRate = 10}}, receipt(100, 0, "Taxable", 10), {},
         110, 0, 0, 110},
        {"own discount", {{}}, receipt(50), [](PurchaseInvoice& i) {
             // Home and foreign fields are set together, and the total must stay the goods less
             // the discount, 50 - 5 = 45, for the postings to balance.
             i.PurchaseInvDiscAmount = i.PurchaseInvFCDiscAmount = 5;
             i.PurchaseInvAmount = i.PurchaseInvFCAmount = 45;
         },
         50, 0, 5, 45},
        {"import order", {{.price = 11, .amount = 55, .order = "DCHOOPO1"}}, [] {}, fromOrder("OPO", "DCHOOPO1"), 55, 0, 0, 55, true},
        // The order line of 50 carries the share the invoice takes of it.
        {"local order net of its share", {{.net = 46, .share = 4, .order = kOrder}},
         [this] { db().execute("UPDATE LPO_Detail SET LPO_Overall_Disc = 4, LPO_Overall_FC_Disc = 4 WHERE LPO_No = ?", {kOrder}); },
         fromOrder("LPO", kOrder), 46, 0, 0, 46, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.receive();
        std::vector<InvoiceLine> lines = k.lines;
        // Built after receive() has run, so it names the receipt that call added. The two order
        // cases add none and leave the counter as it was; their lines carry an order number as
        // well. The string is a named variable because the lines are given a pointer into it.
        const std::string source = "DCHOGRN" + std::to_string(note);
        for (InvoiceLine& l : lines) l.receipt = source.c_str();
        const std::string saved = savedInvoice(lines, k.adjust, k.fromOrder);
        std::string errDesc;
        // Processing works on another object than saving did, so the same adjustment is applied
        // again. Cases without one hold an empty Adjust, hence the test before the call.
        const std::string invoice = processedInvoice(saved, errDesc, [&](PurchaseInvoice& i) {
            if (k.adjust) k.adjust(i);
        });
        ASSERT_FALSE(invoice.empty()) << errDesc;
        EXPECT_DOUBLE_EQ(posted(invoice, kAccrual), k.accrual);
        EXPECT_DOUBLE_EQ(posted(invoice, kVariance), k.variance);
        // The comparison on the right becomes 1 or 0: a variance is posted as exactly one row, and
        // a zero variance leaves no row at all. The discount is checked the same way below.
        EXPECT_EQ(count("General_Ledger", "Document_No = ? AND Account_No = ?", {invoice, kVariance}), k.variance != 0);
        EXPECT_DOUBLE_EQ(posted(invoice, kDiscount), -k.discount);
        EXPECT_EQ(count("General_Ledger", "Document_No = ? AND Account_No = ?", {invoice, kDiscount}), k.discount != 0);
        EXPECT_DOUBLE_EQ(posted(invoice, kPayable), -k.payable);
        // The vendor's own ledger must carry the same amount as the payable account in the general
        // ledger. They are separate tables, so both are read.
        EXPECT_DOUBLE_EQ(number("SELECT APL_Credit_Amount FROM Accounts_Payable_Ledger WHERE Document_No = ?", {invoice}),
                         k.payable);
        EXPECT_TRUE(balanced(invoice));
    }
    // Checked after the loop because the two order cases come last. Both orders are billed in full
    // there, so each is marked as invoiced.
    EXPECT_EQ(count("LPO_Master", "LPO_No = ? AND Invoiced_Flag = 1", {kOrder}), 1);
    EXPECT_EQ(count("IPO_Master", "Invoiced_Flag = 1"), 1);
}

// Six lines of 10.01 billed at 0.377, each of a receipt line of 5 for 50.05 (18.87 at home): each
// line posts 3.77, so the vendor is owed 22.62, not 60.06 converted whole (22.64, which left the
// invoice two cents out of balance and refused).
TEST_P(PurchaseInvoiceProcessingTest, AForeignBillOwesWhatItsLinesPostEachConvertedOnce) {
    std::vector<PurchaseTesting::InvoiceLine> lines;
    for (int n = 1; n <= 6; ++n) {
        addReceiptLine("DCHOGRN1", n, "DCI1", 50.05);
        lines.push_back({.qty = 1, .price = 10.01, .amount = 10.01, .sourceAmount = 50.05, .sourcePrice = 10.01,
                         .receiptLine = n});
    }
    // 50.05 x 0.377 is 18.87 when rounded. There is no WHERE clause, so this relies on the table
    // holding just the six receipt lines added above. A fifth of 18.87 is 3.77, the same as 10.01
    // converted, and that is why no variance is expected.
    db().execute("UPDATE Goods_Receive_Detail SET GRN_Item_Amount = 18.87");
    // Used for the save and again for the processing, so both objects convert at the same rate.
    const auto foreign = [](PurchaseInvoice& i) {
        i.ForeignCurrencyFlag = true;
        i.ExchangeRate = 0.377;
    };
    std::string errDesc;
    const std::string invoice = processedInvoice(savedInvoice(lines, foreign), errDesc, foreign);
    ASSERT_FALSE(invoice.empty()) << errDesc;
    // Compared within a tolerance because a sum of six amounts such as 3.77 need not be exactly
    // 22.62 in binary. The error allowed is far below a cent.
    EXPECT_NEAR(posted(invoice, kAccrual), 22.62, 1e-9);
    EXPECT_EQ(count("General_Ledger", "Document_No = ? AND Account_No = ?", {invoice, kVariance}), 0);
    EXPECT_NEAR(posted(invoice, kPayable), -22.62, 1e-9);
    const Db::Recordset owed =
        db().query("SELECT APL_Credit_Amount, FC_APL_Credit_Amount FROM Accounts_Payable_Ledger WHERE Document_No = ?",
                   {invoice});
    EXPECT_NEAR(owed["APL_Credit_Amount"].toDouble(), 22.62, 1e-9);
    EXPECT_NEAR(owed["FC_APL_Credit_Amount"].toDouble(), 60.06, 1e-9);
    EXPECT_TRUE(balanced(invoice));
}

TEST_P(PurchaseInvoiceProcessingTest, AFreeLinePostsNothingAndTheReferenceFollowsEveryLedgerDescription) {
    addReceiptLine("DCHOGRN1", 1);
    addReceiptLine("DCHOGRN1", 2, "DCI2", 50, 0, "Exempted", 0, true);
    const std::string invoice = processedInvoice(savedInvoice({{.price = 12, .amount = 60}, {.item = "I2", .free = true, .receiptLine = 2}},
                                                 [](PurchaseInvoice& i) {
                                                     i.VendorRefInvoiceNo = "V-881";
                                                     i.VendorRefInvoiceDate = Text::DateTime::fromDateTime(2007, 1, 5, 0, 0, 0);
                                                     i.PurchaseInvDiscAmount = i.PurchaseInvFCDiscAmount = 1;
                                                     i.PurchaseInvAmount = i.PurchaseInvFCAmount = 59;
                                                 }));
    ASSERT_FALSE(invoice.empty());
    // The four rows are the accrual (50) and the variance (10) as debits, and the discount (1) and
    // the payable (59) as credits, 60 on each side. A posting for the free line would make the
    // count or the accrual differ.
    EXPECT_EQ(count("General_Ledger", "Document_No = ?", {invoice}), 4);
    EXPECT_DOUBLE_EQ(posted(invoice, kAccrual), 50);
    // The reference date of 5 January 2007 is written day first. Item and vendor appear in these
    // texts as I1 and V0001, without the DC that begins their stored codes.
    EXPECT_EQ(description(invoice, kDiscount), "Purchase Discount:- Ref.No:V-881- Ref.Date:05/01/2007");
    EXPECT_EQ(description(invoice, kAccrual), "Purchase Accrual:I1- Ref.No:V-881- Ref.Date:05/01/2007");
    EXPECT_EQ(description(invoice, kVariance), "Purchase Variance : 51002- Ref.No:V-881- Ref.Date:05/01/2007");
    EXPECT_EQ(description(invoice, kPayable), "Accounts Payable : Vendor Code - V0001- Ref.No:V-881- Ref.Date:05/01/2007");
    // The vendor ledger keeps the plain text: the reference number and date are added to the
    // general ledger's descriptions but not to this one.
    EXPECT_EQ(row("SELECT APL_Description FROM Accounts_Payable_Ledger WHERE Document_No = ?", {invoice})["APL_Description"]
                  .toString(),
              "Accounts Payable : Vendor Code - V0001");
    EXPECT_DOUBLE_EQ(vendorBalance(), 59);
}

TEST_P(PurchaseInvoiceProcessingTest, TheFinalNumberComesFromTheCounterOrTheUser) {
    // Two counters are involved. The temporary one names the saved invoice, here 12, and the PIV
    // counter names the processed one, here 40. Giving them different values shows which one each
    // step reads.
    db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 12 WHERE Document_Prefix = 'PIV'");
    setNextNumber("PIV", 40);
    addReceiptLine("DCHOGRN1", 1);
    const std::string saved = savedInvoice({{}});
    EXPECT_EQ(saved, "DCHOPIVTMP12");
    EXPECT_EQ(processedInvoice(saved), "DCHOPIV40");
    EXPECT_EQ(nextNumber("PIV"), 41);
    EXPECT_EQ(count("Purchase_Invoice_Master", "Purchase_Inv_No = 'DCHOPIV40' AND Purchase_Inv_Identity = 40 AND "
                                               "Processed_Flag = 1"),
              1);
    // The detail lines must move to the final number together with the master row, or the
    // processed invoice would have no lines.
    EXPECT_EQ(count("Purchase_Invoice_Detail", "Purchase_Inv_No = 'DCHOPIV40'"), 1);

    // A typed number above, at or below the counter; the counter moves past it only when it must.
    struct Typed {
        // The counter before processing, the number the user types, and the counter expected
        // afterwards.
        int next, identity, after;
    };
    int note = 1;
    // With the counter at 20, typing 25 moves it to 26. With both at 26 it moves to 27. With the
    // counter at 30, typing 27 leaves it at 30, since moving it back would hand out used numbers
    // again. The typed numbers differ from one another and from 40, so none of them meets an
    // existing invoice.
    for (const Typed& t : {Typed{20, 25, 26}, Typed{26, 26, 27}, Typed{30, 27, 30}}) {
        SCOPED_TRACE(t.next);
        setNextNumber("PIV", t.next);
        // Every round needs a receipt of its own, because a receipt line billed in full cannot be
        // billed a second time.
        addReceiptLine("DCHOGRN" + std::to_string(++note), 1);
        const std::string source = "DCHOGRN" + std::to_string(note);
        const std::string manual =
            processedInvoice(savedInvoice({{.receipt = source.c_str()}}), [identity = t.identity](PurchaseInvoice& i) {
                i.DocFlag = true;
                i.manualDocIdentity = identity;
            });
        EXPECT_EQ(manual, "DCHOPIV" + std::to_string(t.identity));
        EXPECT_EQ(nextNumber("PIV"), t.after);
    }
    std::string errDesc;
    // A processed invoice is found under its final number and refused. The empty return value is
    // how processedInvoice reports a refusal, with the reason in errDesc.
    EXPECT_EQ(processedInvoice("DCHOPIV40", errDesc), "");
    EXPECT_EQ(errDesc, "Already Processed");

    // Sync mode, off line, posts under the number the invoice has, and takes no counter.
    Testing::SetOnLineFlag(db(), false);
    addReceiptLine("DCHOGRN9", 1);
    const std::string synced = savedInvoice({{.receipt = "DCHOGRN9"}});
    // Read after the save, so the comparison below covers processing alone.
    const int64_t next = nextNumber("PIV");
    EXPECT_EQ(processedInvoice(synced, [](PurchaseInvoice& i) { i.SyncFlag = true; }), synced);
    EXPECT_EQ(nextNumber("PIV"), next);
    EXPECT_DOUBLE_EQ(posted(synced, kAccrual), 50);
    // In this mode the number does not change, so the second run finds the very same invoice. The
    // refusal must therefore rest on its having been processed, not on its number.
    EXPECT_EQ(processedInvoice(synced, errDesc, [](PurchaseInvoice& i) { i.SyncFlag = true; }), "");
    EXPECT_EQ(errDesc, "Already Processed");
}

TEST_P(PurchaseInvoiceProcessingTest, TheObjectThatProcessedAnInvoiceShowsItAgainWithItsLines) {
    addReceiptLine("DCHOGRN1", 1);
    addReceiptLine("DCHOGRN1", 2, "DCI2");
    const std::string saved = savedInvoice({{.receipt = "DCHOGRN1"}, {.item = "I2", .receipt = "DCHOGRN1", .receiptLine = 2}});
    AMBPurchase::PurchaseInvoice inv;
    {
        // Processing runs on the caller's connection inside the caller's transaction and is
        // committed here. The block ends the transaction before the invoice is read back through
        // the connection string.
        Db::Transaction transaction(db());
        inv.PurchaseInvNo = saved;
        inv.AdoConnectionObject = &db();
        inv.RefInvoiceType = "GRN";
        inv.TaxType = "PI";
        inv.LastUpdate = PurchaseTesting::kInvoiced;
        ASSERT_TRUE(inv.Process_Invoice()) << inv.ErrDesc();
        transaction.commit();
    }
    // The grid starts with two rows, the heading at 0 and one line at 1, while the invoice has two
    // lines. Loading must add the row that is read at index 2 below. PurchaseInvNo is not set
    // again either, so the lookup uses whatever number processing left in the object.
    GridModel::Grid lines(2, AMBPurchase::PurchaseInvoiceGrid::Columns);
    inv.ConnectionString = connectionString();
    inv.PInvoiceGridName = &lines;
    ASSERT_TRUE(inv.Get_Purchase_Invoice()) << inv.ErrDesc();
    EXPECT_EQ(lines.text(1, AMBPurchase::PurchaseInvoiceGrid::ItemName), "Name of I1");
    EXPECT_EQ(lines.text(2, AMBPurchase::PurchaseInvoiceGrid::ItemName), "Name of I2");
}

TEST_P(PurchaseInvoiceProcessingTest, ProcessingMarksEveryBilledReceiptLineOnce) {
    addReceiptLine("DCHOGRN1", 1);
    addReceiptLine("DCHOGRN1", 2, "DCI2");
    addReceiptLine("DCHOGRN2", 1, "DCI3");
    // Direct receipts are kept in tables of their own, and the line's kind, DGR, sends the billing
    // and the marking there instead of to the ordinary receipt tables.
    db().execute("INSERT INTO Direct_Goods_Receive_Master (Direct_GRN_No, Company_Prefix, Vendor_Code, Processed_Flag) "
                 "VALUES ('DCHODGR1', 'DC', 'DCV0001', 1)");
    db().execute("INSERT INTO Direct_Goods_Receive_Detail (Direct_GRN_No, SL_No, Item_Code, Item_Name, grn_qty, "
                 "GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount) VALUES ('DCHODGR1', 1, 'DCI4', 'Four', 5, 10, 50, 50)");
    const std::string invoice = processedInvoice(savedInvoice({
        {.receipt = "DCHOGRN1"},
        {.item = "I3", .receipt = "DCHOGRN2"},
        {.item = "I4", .receipt = "DCHODGR1", .kind = "DGR"},
    }));
    ASSERT_FALSE(invoice.empty());
    // The first receipt's master is marked although its second line is still unbilled. The master
    // flag therefore means that something on the receipt was billed, and it is the flag on the
    // detail line that shows what remains to be offered.
    EXPECT_EQ(count("Goods_Receive_Master", "GRN_Invoiced_flag = 1"), 2);
    EXPECT_EQ(count("Goods_Receive_Detail", "Invoiced_Flag = 1"), 2);
    EXPECT_EQ(count("Direct_Goods_Receive_Master", "Direct_GRN_Invoiced_Flag = 1"), 1);
    EXPECT_EQ(count("Direct_Goods_Receive_Detail", "Invoiced_Flag = 1"), 1);
    // Only the line no invoice billed is still offered.
    const Db::Recordset offered = row("SELECT GRN_No, SL_No FROM GRNforInvoicing");
    ASSERT_EQ(offered.recordCount(), 1u);
    EXPECT_EQ(offered["GRN_No"].toString(), "DCHOGRN1");
    EXPECT_EQ(offered["SL_No"].toInt(), 2);

    // A second invoice of a billed line is refused, in any letters of its kind.
    std::string errDesc;
    // The save accepts the billed line and the refusal comes at processing. The kind is given in
    // lower case to show that the letters' case does not let the line through.
    EXPECT_EQ(processedInvoice(savedInvoice({{.receipt = "DCHOGRN1", .kind = "grn"}}), errDesc), "");
    EXPECT_EQ(errDesc, "GRN Already Processed For Item Name of I1");
}

// A receipt line of 4 @ 6.25, taxed at 10 %, billed in parts: each invoice is offered what the
// processed and saved ones left of it, at its share of the line; an over-bill is refused and changes
// nothing; the completing part marks the line, and the order, billed in full. Each part is handed
// the offered row's source amounts, as a caller that types a smaller quantity over the row leaves
// them: it clears its running share of what the receipt credited the accrual (amount and tax), and
// the completing part the rest, so the accrual is cleared once, to the cent.
TEST_P(PurchaseInvoiceProcessingTest, AReceiptLineBilledInPartOffersTheRestAndTheLastPartCompletesIt) {
    db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Unit_Qty, LPO_Qty, LPO_Unit_Price, LPO_Item_Amount, "
                 "LPO_FCItem_Amount, Received_Qty) VALUES (?, 1, 'DCI1', 1, 4, 6.25, 25, 25, 4)",
                 {kOrder});
    addReceiptLine("DCHOGRN1", 1, "DCI1", 25, 0, "Taxable", 10);
    db().execute("UPDATE Goods_Receive_Detail SET grn_qty = 4, GRN_Unit_Price = 6.25, POD_SL_NO = 1");
    // The offer to a new invoice: the line's quantity and net amount, or nothing.
    const auto offered = [&]() -> std::pair<double, double> {
        // A new grid and a new invoice object are used for each call, so nothing from an earlier
        // offer remains. A blank receipt number in row 1 means that no line was offered. Exact
        // comparison of the returned pairs works because 6.25, 18.75 and 25 are exact in binary.
        GridModel::Grid g(2, G::Columns);
        PurchaseInvoice inv = receiptOffer(g);
        EXPECT_TRUE(inv.Get_GRN_details()) << inv.ErrDesc();
        if (Text::Trim(g.text(1, G::GRNNo)).empty()) return {0, 0};
        return {g.value(1, G::Quantity), g.value(1, G::NetAmount)};
    };
    // The source amount stays at the full 25 whatever the quantity, while the billed amount
    // follows it: part(3) is 18.75 out of 25. Processing has to work out the part's share itself.
    const auto part = [](double qty) {
        return InvoiceLine{
            .qty = qty, .price = 6.25, .amount = qty * 6.25, .sourceAmount = 25, .sourcePrice = 6.25, .taxRate = 10};
    };
    // The figure is a column name, which cannot be bound as a parameter and so is joined into the
    // text; the invoice number is bound. It reads a single row, which is enough for invoices of
    // one line.
    const auto billed = [&](const std::string& invoice, const char* figure) {
        return number(std::string("SELECT ") + figure + " FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?",
                      {invoice});
    };
    EXPECT_EQ(offered(), std::make_pair(4.0, 25.0));
    const std::string first = processedInvoice(savedInvoice({part(1)}));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(count("Goods_Receive_Detail", "Invoiced_Flag = 1"), 0);
    EXPECT_EQ(offered(), std::make_pair(3.0, 18.75));
    EXPECT_DOUBLE_EQ(billed(first, "GRN_Item_Amount"), 6.25);
    // 6.25 and 0.63 of the receipt's 2.50 of tax, as billed: no variance.
    EXPECT_NEAR(posted(first, kAccrual), 6.88, 1e-9);
    EXPECT_EQ(count("General_Ledger", "Document_No = ? AND Account_No = ?", {first, kVariance}), 0);
    EXPECT_NEAR(posted(first, kPayable), -6.88, 1e-9);

    // Saving 4 when 3 are left is allowed, and the quantity is checked at processing. The snapshot
    // is taken between the two, so that it covers the refused processing and not the save.
    const std::string over = savedInvoice({part(4)});
    const std::vector<double> before = snapshot();
    std::string errDesc;
    EXPECT_EQ(processedInvoice(over, errDesc), "");
    EXPECT_EQ(errDesc, "Quantity is more than the quantity left to invoice for Item Name of I1");
    EXPECT_EQ(snapshot(), before);
    // Saved invoices count against what is offered, as the next step shows. The refused one's 4
    // would already use up the line, so its detail rows are removed before the remaining 3 are
    // saved.
    db().execute("DELETE FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?", {over});

    // Saved, the rest is held: a third invoice is offered nothing.
    const std::string saved = savedInvoice({part(3)});
    EXPECT_EQ(offered(), std::make_pair(0.0, 0.0));
    const std::string rest = processedInvoice(saved);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(count("Goods_Receive_Detail", "Invoiced_Flag = 1"), 1);
    EXPECT_EQ(count("LPO_Master", "Invoiced_Flag = 1"), 1);
    EXPECT_EQ(number("SELECT SUM(Purchase_Inv_Item_Amount) FROM Purchase_Invoice_Detail d JOIN Purchase_Invoice_Master "
                     "m ON m.Purchase_Inv_No = d.Purchase_Inv_No WHERE m.Processed_Flag = 1"),
              25);
    EXPECT_DOUBLE_EQ(billed(rest, "GRN_Item_Amount"), 18.75);
    // The rest of the receipt's 27.50, its tax the rest of the receipt's (1.87, not 1.88 on 18.75):
    // billed at the receipt's price, the vendor is owed what was received.
    EXPECT_NEAR(posted(rest, kAccrual), 20.62, 1e-9);
    EXPECT_EQ(count("General_Ledger", "Document_No = ? AND Account_No = ?", {rest, kVariance}), 0);
    EXPECT_NEAR(posted(first, kAccrual) + posted(rest, kAccrual), 27.5, 1e-9);
    EXPECT_DOUBLE_EQ(vendorBalance(), 27.5);
    EXPECT_TRUE(balanced(first) && balanced(rest));
}

// A receipt line of 3 for 10.01 taxed 1.50 at 15 %, billed one at a time at its own price (3.34),
// at home and abroad: each part owes what it took of the line (3.34, 3.33, 3.34 and 0.50 of tax
// each), not quantity x price, so the vendor is owed what was received, the accrual is cleared
// with no variance, and the parts of the line's tax add up to it.
TEST_P(PurchaseInvoiceProcessingTest, AReceiptLineBilledInPartsAtItsOwnPriceOwesWhatWasReceived) {
    for (const bool foreign : {false, true}) {
        SCOPED_TRACE(foreign ? "foreign" : "home");
        const std::string note = foreign ? "DCHOGRN2" : "DCHOGRN1";
        addReceiptLine(note, 1, "DCI1", 10.01, 0, "Taxable", 15);
        // Three at 3.34 would come to 10.02, a cent more than the 10.01 received. The price cannot
        // reproduce the line, and that is what makes the running share visible.
        db().execute("UPDATE Goods_Receive_Detail SET grn_qty = 3, GRN_Unit_Price = 3.34 WHERE GRN_No = ?", {note});
        if (foreign) {
            db().execute("UPDATE Goods_Receive_Master SET Foreign_Currency_Flag = 1, Exchange_Rate = 0.5 WHERE GRN_No = ?",
                         {note});
            // The receipt's home amount at the rate of 0.5: 5.005, stored as 5.01. Three parts of
            // 1.67 then clear it exactly.
            db().execute("UPDATE Goods_Receive_Detail SET GRN_Item_Amount = 5.01 WHERE GRN_No = ?", {note});
        }
        const Adjust abroad = [foreign](PurchaseInvoice& i) {
            i.ForeignCurrencyFlag = foreign;
            if (foreign) i.ExchangeRate = 0.5;
        };
        // Both rounds bill the same vendor, so the second one starts from what the first left
        // owing and the balance is checked as a difference.
        const double owedBefore = vendorBalance();
        std::vector<double> owed;
        double tax = 0;
        for (int part = 0; part < 3; ++part) {
            std::string errDesc;
            const std::string invoice = processedInvoice(
                savedInvoice({{.qty = 1, .price = 3.34, .amount = 3.34, .sourceAmount = 10.01, .sourcePrice = 3.34,
                               .taxRate = 15, .receipt = note.c_str()}},
                             abroad),
                errDesc, abroad);
            ASSERT_FALSE(invoice.empty()) << errDesc;
            owed.push_back(number("SELECT FC_APL_Credit_Amount FROM Accounts_Payable_Ledger WHERE Document_No = ?",
                                  {invoice}));
            tax += number("SELECT GRN_Tax_Amount FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?", {invoice});
            EXPECT_EQ(count("General_Ledger", "Document_No = ? AND Account_No = ?", {invoice, kVariance}), 0);
            EXPECT_TRUE(balanced(invoice));
        }
        // The running share is the rounded total so far less what was taken before: 3.34, then
        // 6.67 - 3.34 = 3.33, then 10.01 - 6.67 = 3.34. With 0.50 of tax on each, that gives these
        // figures and a sum of 11.51. Abroad, each part comes to 1.67 and 0.25 of tax at home,
        // 5.76 in all.
        EXPECT_EQ(owed, (std::vector<double>{3.84, 3.83, 3.84}));
        EXPECT_NEAR(vendorBalance() - owedBefore, foreign ? 5.76 : 11.51, 1e-9);
        EXPECT_NEAR(tax, foreign ? 0.75 : 1.5, 1e-9);
        EXPECT_EQ(count("Goods_Receive_Detail", "GRN_No = ? AND Invoiced_Flag = 1", {note}), 1);
    }
}

// An order line of 3 for 10.00 billed one at a time at its own price (3.3333), each bill offered
// what is left: each part owes its running share of the line (3.33, 3.34, 3.33), not quantity x
// price (9.99 for the three). A local order's line taxed at 15 % owes 0.50 of its 1.50 with each
// part and clears the accrual with no variance; an import order's, billed abroad, owes its share
// in the order's currency, each converted once.
TEST_P(PurchaseInvoiceProcessingTest, AnOrderLineBilledInPartsAtItsOwnPriceOwesItsRunningShare) {
    // The kind is what the invoice calls the order, and the stem is what its tables and columns
    // are called. They differ for import orders, which are billed as OPO but stored under IPO.
    struct Case {
        const char* kind;
        const char* stem;
        std::string order;
        double taxRate;
        bool foreign;
        std::vector<double> owed;  // in the bill's currency
        double owedAtHome;
    };
    // The shares of 10.00 are 3.33, 6.67 - 3.33 = 3.34 and 10 - 6.67 = 3.33; the local order adds
    // 0.50 of tax to each, 11.50 in all. At the rate of 0.5 the import order's parts convert to
    // 1.67 each, 5.01 together, where converting the 10.00 whole would give 5.00.
    const std::vector<Case> cases = {
        {"LPO", "LPO", kOrder, 15, false, {3.83, 3.84, 3.83}, 11.5},
        {"OPO", "IPO", "DCHOIPO1", 0, true, {3.33, 3.34, 3.33}, 5.01},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        const std::string stem = k.stem;
        if (stem == "IPO") {
            addOrder(k.order, stem);
            // Its goods come with their bill: the accrual's check follows local orders' bills only.
            DocumentsStoredWithoutPostings();
        }
        // Local and import order lines have the same columns apart from the prefix, so one
        // statement serves both, with the stem joined into the names and the values bound.
        db().execute("INSERT INTO " + stem + "_Detail (" + stem + "_No, SL_No, Item_Code, Item_Name, Unit_Qty, " + stem +
                         "_Qty, " + stem + "_Unit_Price, " + stem + "_Item_Amount, " + stem + "_FCItem_Amount, TaxType) "
                         "VALUES (?, 1, 'DCI1', 'Name of I1', 1, 3, 3.3333, 10, 10, ?)",
                     {k.order, k.taxRate != 0 ? "Taxable" : "Exempted"});
        if (k.taxRate != 0) db().execute("UPDATE LPO_Master SET LPO_TaxRate = ? WHERE LPO_No = ?", {k.taxRate, k.order});
        // Combines the order reference with the currency, and is used for saving and processing
        // alike. It refers to k, so it must not outlive this round of the loop.
        const Adjust billing = [&](PurchaseInvoice& i) {
            fromOrder(k.kind, k.order)(i);
            i.ForeignCurrencyFlag = k.foreign;
            if (k.foreign) i.ExchangeRate = 0.5;
        };
        const double owedBefore = vendorBalance();
        std::vector<double> owed;
        // What each bill is offered of the line: the whole of it, then what the others left.
        for (const double offered : {10.0, 6.67, 3.33}) {
            std::string errDesc;
            const std::string invoice = processedInvoice(
                savedInvoice({{.qty = 1, .price = 3.3333, .amount = 3.33, .sourceAmount = offered,
                               .sourcePrice = 3.3333, .taxRate = k.taxRate, .order = k.order.c_str()}},
                             billing, true),
                errDesc, billing);
            ASSERT_FALSE(invoice.empty()) << errDesc;
            owed.push_back(number("SELECT FC_APL_Credit_Amount FROM Accounts_Payable_Ledger WHERE Document_No = ?",
                                  {invoice}));
            EXPECT_NEAR(posted(invoice, kAccrual), -posted(invoice, kPayable), 1e-9);
            EXPECT_EQ(count("General_Ledger", "Document_No = ? AND Account_No = ?", {invoice, kVariance}), 0);
            EXPECT_TRUE(balanced(invoice));
        }
        EXPECT_EQ(owed, k.owed);
        EXPECT_NEAR(vendorBalance() - owedBefore, k.owedAtHome, 1e-9);
        EXPECT_EQ(count(stem + "_Master", stem + "_No = ? AND Invoiced_Flag = 1", {k.order}), 1);
    }
}

// Two bills of an order line of 2 for 0.05 at its price, saved side by side, each the first part
// at its save (0.03): under the order's lock the one processed first takes 0.03 and the completing
// one the rest, 0.02, which it stores, posts and owes.
TEST_P(PurchaseInvoiceProcessingTest, ProcessingWorksEachOrderLinesPartAgainUnderTheOrdersLock) {
    // At 0.025 each, half the line is worth half a cent more than 0.02, so one part must be 0.03
    // and the other 0.02. Two parts of 0.03 would owe 0.06 for an order of 0.05.
    db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Item_Name, Unit_Qty, LPO_Qty, LPO_Unit_Price, "
                 "LPO_Item_Amount, LPO_FCItem_Amount) VALUES (?, 1, 'DCI1', 'Name of I1', 1, 2, 0.025, 0.05, 0.05)",
                 {kOrder});
    const InvoiceLine part{.qty = 1, .price = 0.025, .amount = 0.03, .sourceAmount = 0.05, .sourcePrice = 0.025,
                           .order = kOrder};
    const auto billed = [&](const std::string& invoice, const char* figure) {
        return number(std::string("SELECT ") + figure + " FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?",
                      {invoice});
    };
    const std::string first = savedInvoice({part}, fromOrder("LPO", kOrder), true);
    const std::string second = savedInvoice({part}, fromOrder("LPO", kOrder), true);
    EXPECT_DOUBLE_EQ(billed(second, "GRN_Item_Amount"), 0.03);
    // The invoice saved second is processed first, so a share fixed at the save or by the order of
    // saving would show. The names ending in an underscore hold the final numbers.
    const std::string second_ = processedInvoice(second, fromOrder("LPO", kOrder));
    const std::string first_ = processedInvoice(first, fromOrder("LPO", kOrder));
    ASSERT_FALSE(second_.empty() || first_.empty());
    // Stored cost, stored amount, accrual and payable must all use the share worked out at
    // processing. If one of them kept the 0.03 from the save, the completing invoice would show a
    // variance or fail to balance.
    for (const auto& [invoice, share] : {std::pair{second_, 0.03}, std::pair{first_, 0.02}}) {
        EXPECT_DOUBLE_EQ(billed(invoice, "GRN_Item_Amount"), share);
        EXPECT_DOUBLE_EQ(billed(invoice, "Purchase_Inv_Item_Amount"), share);
        EXPECT_NEAR(posted(invoice, kAccrual), share, 1e-9);
        EXPECT_NEAR(posted(invoice, kPayable), -share, 1e-9);
        EXPECT_TRUE(balanced(invoice));
    }
    EXPECT_EQ(count("General_Ledger", "Account_No = ?", {kVariance}), 0);
    EXPECT_EQ(count("LPO_Master", "LPO_No = ? AND Invoiced_Flag = 1", {kOrder}), 1);
}

// Two bills of a receipt line of 2 for 0.05 at its price, saved side by side, each its part worked
// at its save (0.03, then the rest 0.02), processed the other way round: under the line's lock the
// one processed first takes 0.03 and the completing one the rest, and each stores, posts and owes
// what it took then, with no variance.
TEST_P(PurchaseInvoiceProcessingTest, ProcessingWorksEachPartAgainUnderTheReceiptLinesLock) {
    addReceiptLine("DCHOGRN1", 1, "DCI1", 0.05);
    db().execute("UPDATE Goods_Receive_Detail SET grn_qty = 2, GRN_Unit_Price = 0.025");
    const auto part = [](double net) {
        return InvoiceLine{.qty = 1, .price = 0.025, .amount = net, .sourceAmount = 0.05, .sourcePrice = 0.025};
    };
    const auto billed = [&](const std::string& invoice, const char* figure) {
        return number(std::string("SELECT ") + figure + " FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?",
                      {invoice});
    };
    const std::string first = savedInvoice({part(0.03)});
    const std::string second = savedInvoice({part(0.02)});
    // Unlike the order line in the test above, the second save already allows for the first one
    // here and stores 0.02. Processing in the opposite order must then swap the two stored
    // figures.
    EXPECT_DOUBLE_EQ(billed(first, "GRN_Item_Amount"), 0.03);
    EXPECT_DOUBLE_EQ(billed(second, "GRN_Item_Amount"), 0.02);
    const std::string second_ = processedInvoice(second);
    const std::string first_ = processedInvoice(first);
    ASSERT_FALSE(second_.empty() || first_.empty());
    EXPECT_DOUBLE_EQ(billed(second_, "GRN_Item_Amount"), 0.03);
    EXPECT_DOUBLE_EQ(billed(first_, "GRN_Item_Amount"), 0.02);
    EXPECT_NEAR(posted(second_, kAccrual), 0.03, 1e-9);
    EXPECT_NEAR(posted(first_, kAccrual), 0.02, 1e-9);
    EXPECT_NEAR(posted(second_, kPayable), -0.03, 1e-9);
    EXPECT_NEAR(posted(first_, kPayable), -0.02, 1e-9);
    EXPECT_DOUBLE_EQ(billed(second_, "Purchase_Inv_Item_Amount"), 0.03);
    EXPECT_DOUBLE_EQ(billed(first_, "Purchase_Inv_Item_Amount"), 0.02);
    EXPECT_EQ(count("General_Ledger", "Account_No = ?", {kVariance}), 0);
    EXPECT_TRUE(balanced(first_) && balanced(second_));
}

// A receipt line of 3 whose share of its order's discount is 1.00, taken in turn by a bill, a
// return saved before that bill was processed, and a second bill: each takes its share after what
// was processed before it (0.33, 0.34, 0.33), so that the three add up to the line's share.
TEST_P(PurchaseInvoiceProcessingTest, ABillAndAReturnOfOneReceiptLineShareItsDiscountInTheOrderTheyAreProcessed) {
    addItem("DCSV", "FIFO", 2);
    addReceiptLine("DCHOGRN1", 1, "DCSV", 30, 1);
    // The return names its receipt by this identity, given as the text 1 below, so the receipt
    // must have that value before the return is saved.
    db().execute("UPDATE Goods_Receive_Master SET GRN_Identity = 1");
    db().execute("UPDATE Goods_Receive_Detail SET grn_qty = 3");
    // Saves and processes in one call, so a bill takes its share at the point where it is called.
    // The net is 10 - 0.33 = 9.67.
    const auto bill = [&] {
        return processedInvoice(savedInvoice(
            {{.item = "SV", .qty = 1, .amount = 10, .net = 9.67, .share = 0.33, .sourceAmount = 30}}));
    };
    // The return is given a bare pointer to this grid, so the grid must stay alive until the
    // return has been processed.
    auto grid = std::make_unique<GridModel::Grid>(3, AMBPurchase::PurchaseReturnGrid::Columns);
    namespace R = AMBPurchase::PurchaseReturnGrid;
    for (const auto& [col, text] : std::vector<std::pair<int, const char*>>{
             {R::Tick, "-1"}, {R::ItemCode, "SV"}, {R::ItemName, "Name of SV"}, {R::UnitCode, "1"}, {R::Unit, "Each"},
             {R::UnitQty, "1"}, {R::Quantity, "1"}, {R::FCUnitPrice, "10"}, {R::LocationCode, "1"}})
        grid->setText(1, col, text);
    AMBPurchase::PurchaseReturn returned = PurchaseTesting::PurchaseReturnOn(db(), connectionString(), grid.get());
    returned.Ref_Doc_Type = "REC";
    returned.Refno = returned.PurchaseRtnRefNo = "1";
    returned.StockMovementPrefix = "STM";
    {
        // Creating the return and updating its source belong together: the second runs only if the
        // first succeeded, and the commit comes after both.
        Db::Transaction saving(db());
        ASSERT_TRUE(returned.Create_Purchase_Rtn() && returned.UpdateReturnSource()) << returned.ErrDesc();
        saving.commit();
    }
    // The order of the next three steps is the point of the test. The return was saved before this
    // bill but is processed after it, so its share must be worked out from what has been taken by
    // then: 0.67 - 0.33 = 0.34. The last bill takes 1.00 - 0.67 = 0.33.
    const std::string first = bill();
    {
        Db::Transaction processing(db());
        ASSERT_TRUE(returned.Process_Return()) << returned.ErrDesc();
        processing.commit();
    }
    const std::string second = bill();
    const auto billedShare = [&](const std::string& invoice) {
        return number("SELECT PO_FC_Disc_Amount FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?", {invoice});
    };
    EXPECT_DOUBLE_EQ(billedShare(first), 0.33);
    EXPECT_DOUBLE_EQ(number("SELECT Purchase_Rtn_Overall_FC_Disc_Amount FROM Purchase_Return_Detail WHERE "
                            "Purchase_Rtn_No = ?",
                            {returned.PurchaseRtnNo}),
                     0.34);
    EXPECT_DOUBLE_EQ(billedShare(second), 0.33);
}

// An order of 10 tubes and 10 pens at 2.04 each under 20 % (15 + 5). The pens' receipt is saved at
// 20 %, the code is then cut to 17.5 % (12.5 + 5), the tubes' receipt saved after. Both are taxed at
// the books' 17.5 % when processed, 3.57 each (2.55 + 1.02), stored and posted; the bill of each
// empties its accrual.
TEST_P(PurchaseInvoiceProcessingTest, AReceiptAfterItsCodesRateChangedIsTaxedAtTheBooksRate) {
    db().execute("INSERT INTO TaxAuthorities (Code, Description, TaxRate, AccountNo) VALUES "
                 "('DCHOA3', 'State', 15, 'DCHOLI21006'), ('DCHOA4', 'City', 5, 'DCHOLI21007')");
    addTaxCode("DCHOT20", {{"DCHOA3", 15}, {"DCHOA4", 5}});
    addItem("DCI1", "FIFO");
    addItem("DCI2", "FIFO");
    addOrderLine(kOrder, 1, 20.40, 10);
    addOrderLine(kOrder, 2, 20.40, 10, 0, "LPO", "DCI2");
    const auto underTheCode = [](AMBPurchase::GRN& n) {
        n.TaxCode = "DCHOT20";
        n.TaxPercent = 20;  // a caller's rate, not the books'
    };
    // Each as a window opened before the change shows it, at the order's 20 %.
    const ReceiptLine pens{.item = "I2", .orderLine = 2, .taxType = "Taxable", .taxRate = 20};
    const ReceiptLine tubes{.taxType = "Taxable", .taxRate = 20};
    std::string errDesc;
    const std::string pensSaved = saved({pens}, errDesc, underTheCode);
    ASSERT_FALSE(pensSaved.empty()) << errDesc;
    // The code's total and its authority's part are kept in separate tables and are changed
    // together, so that 12.5 + 5 still makes 17.5.
    db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 17.5 WHERE Tax_Code = 'DCHOT20'");
    db().execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 12.5 WHERE TaxAuthorityCode = 'DCHOA3'");
    const std::string tubesSaved = saved({tubes}, errDesc, underTheCode);
    ASSERT_FALSE(tubesSaved.empty()) << errDesc;
    const auto rateOf = [this](const std::string& note) {
        return number("SELECT TaxPercent FROM Goods_Receive_Detail WHERE GRN_No = ?", {note});
    };
    // A saved receipt keeps the rate that held when it was saved, so the two differ until they are
    // processed. The caller passed 20 for both, which shows that the tubes' rate came from the tax
    // code.
    EXPECT_DOUBLE_EQ(rateOf(pensSaved), 20);
    EXPECT_DOUBLE_EQ(rateOf(tubesSaved), 17.5);

    for (const auto& [temporary, item] : {std::pair{pensSaved, "I2"}, std::pair{tubesSaved, "I1"}}) {
        SCOPED_TRACE(item);
        const std::string note = processed(temporary, errDesc, underTheCode);
        ASSERT_FALSE(note.empty()) << errDesc;
        // The pens' stored rate must be replaced and not merely passed over in the postings. The
        // tax on 20.40 is 2.55 at 12.5 % and 1.02 at 5 %, so the accrual is credited 23.97.
        EXPECT_DOUBLE_EQ(rateOf(note), 17.5);
        EXPECT_DOUBLE_EQ(number("SELECT GRN_FC_Total_Amount FROM Goods_Receive_Master WHERE GRN_No = ?", {note}), 20.40);
        EXPECT_DOUBLE_EQ(posted(note, kAccrual), -23.97);
        EXPECT_DOUBLE_EQ(posted(note, "DCHOLI21006"), 2.55);
        EXPECT_DOUBLE_EQ(posted(note, "DCHOLI21007"), 1.02);
        EXPECT_TRUE(balanced(note));

        const std::string bill = processedInvoice(savedInvoice({{.item = item, .qty = 10, .price = 2.04,
                                                                 .amount = 20.40, .sourceAmount = 20.40,
                                                                 .sourcePrice = 2.04, .taxRate = 17.5,
                                                                 .receipt = note.c_str()}}));
        ASSERT_FALSE(bill.empty());
        EXPECT_NEAR(posted(note, kAccrual) + posted(bill, kAccrual), 0, 1e-9);
        EXPECT_DOUBLE_EQ(
            number("SELECT SUM(GRN_Tax_Amount) FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?", {bill}), 3.57);
    }
}

// 10 tubes received at 2.04 under 20 % (15 + 5): 20.40 and tax 3.06 + 1.02. Two sent back give
// back 0.82 of tax, 0.61 and what makes it up, 0.21; the bill of the other 8 then empties the accrual.
TEST_P(PurchaseInvoiceProcessingTest, AReturnAndABillOfAReceiptLineTakeItsTaxToTheCentAndEmptyItsAccrual) {
    db().execute("INSERT INTO TaxAuthorities (Code, Description, TaxRate, AccountNo) VALUES "
                 "('DCHOA3', 'State', 15, 'DCHOLI21006'), ('DCHOA4', 'City', 5, 'DCHOLI21007')");
    addTaxCode("DCHOT20", {{"DCHOA3", 15}, {"DCHOA4", 5}});
    addItem("DCI1", "FIFO");
    addOrderLine(kOrder, 1, 20.40, 10);
    ReceiptLine tubes;
    tubes.taxType = "Taxable";
    tubes.taxRate = 20;
    std::string errDesc;
    const std::string note = processed(saved({tubes}), errDesc, [](AMBPurchase::GRN& n) {
        n.TaxCode = "DCHOT20";
        n.TaxPercent = 20;
    });
    ASSERT_FALSE(note.empty()) << errDesc;
    // 20.40 + 3.06 + 1.02. The return and the bill below must take exactly this amount back out of
    // the accrual between them.
    ASSERT_DOUBLE_EQ(posted(note, kAccrual), -24.48);

    namespace R = AMBPurchase::PurchaseReturnGrid;
    GridModel::Grid grid(3, R::Columns);
    for (const auto& [col, text] : std::vector<std::pair<int, const char*>>{
             {R::Tick, "-1"}, {R::ItemCode, "I1"}, {R::ItemName, "Name of I1"}, {R::UnitCode, "1"}, {R::Unit, "Each"},
             {R::UnitQty, "1"}, {R::Quantity, "2"}, {R::FCUnitPrice, "2.04"}, {R::LocationCode, "1"},
             {R::TaxType, "Taxable"}, {R::SourceLine, "1"}})
        grid.setText(1, col, text);
    AMBPurchase::PurchaseReturn returned = PurchaseTesting::PurchaseReturnOn(db(), connectionString(), &grid);
    returned.Ref_Doc_Type = "REC";
    // The return refers to its receipt by identity and not by document number, so the value is
    // read back and turned into text.
    returned.Refno = returned.PurchaseRtnRefNo =
        Text::CStr(number("SELECT GRN_Identity FROM Goods_Receive_Master WHERE GRN_No = ?", {note}));
    returned.TaxCode = "DCHOT20";
    returned.TaxPercent = 20;
    returned.TaxType = "PR";
    returned.StockMovementPrefix = "STM";
    {
        Db::Transaction saving(db());
        ASSERT_TRUE(returned.Create_Purchase_Rtn() && returned.UpdateReturnSource()) << returned.ErrDesc();
        saving.commit();
    }
    {
        Db::Transaction processing(db());
        ASSERT_TRUE(returned.Process_Return()) << returned.ErrDesc();
        processing.commit();
    }
    const std::string& sentBack = returned.PurchaseRtnNo;
    EXPECT_DOUBLE_EQ(number("SELECT PR_TaxAmount FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {sentBack}),
                     0.82);
    // Two tubes are 4.08, and 20 % of that is 0.82. The first authority gets 15 %, 0.61. Rounding
    // the second by itself gives 0.20 and a total of 0.81, so it takes the remainder, 0.21. The
    // accrual gets back 4.08 + 0.82 = 4.90.
    EXPECT_DOUBLE_EQ(posted(sentBack, "DCHOLI21006"), -0.61);
    EXPECT_DOUBLE_EQ(posted(sentBack, "DCHOLI21007"), -0.21);
    EXPECT_DOUBLE_EQ(posted(sentBack, kAccrual), 4.90);
    EXPECT_TRUE(balanced(sentBack));

    const std::string bill = processedInvoice(savedInvoice({{.qty = 8, .price = 2.04, .amount = 16.32,
                                                             .sourceAmount = 20.40, .sourcePrice = 2.04,
                                                             .taxRate = 20, .receipt = note.c_str()}}));
    ASSERT_FALSE(bill.empty());
    // The bill clears what the return left: 24.48 - 4.90 = 19.58, made up of 16.32 for the goods
    // and 4.08 - 0.82 = 3.26 of tax.
    EXPECT_NEAR(posted(note, kAccrual) + posted(sentBack, kAccrual) + posted(bill, kAccrual), 0, 1e-9);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GRN_Tax_Amount) FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?", {bill}),
                     3.26);
}

TEST_P(PurchaseInvoiceProcessingTest, AnOrderIsInvoicedOnlyOnceEveryItemIsBilledInFull) {
    // The order is for 10. After 4 it must stay open, and the 6 that follow complete it, so the
    // flag depends on the total billed over several invoices.
    addOrderedLine(10);
    std::string partly = processedInvoice(savedInvoice({{.qty = 4, .amount = 40, .sourceAmount = 40, .order = kOrder}}, fromOrder("LPO", kOrder), true),
                                          fromOrder("LPO", kOrder));
    ASSERT_FALSE(partly.empty());
    EXPECT_EQ(count("LPO_Master", "Invoiced_Flag = 1"), 0);
    const std::string rest = processedInvoice(savedInvoice({{.qty = 6, .amount = 60, .sourceAmount = 60, .order = kOrder}}, fromOrder("LPO", kOrder), true),
                                              fromOrder("LPO", kOrder));
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(count("LPO_Master", "Invoiced_Flag = 1"), 1);
}

TEST_P(PurchaseInvoiceProcessingTest, ARefusalLeavesEveryTableAsItWas) {
    // The before step spoils the data between saving and processing, since several of these
    // invoices could not be stored or seeded afterwards in the same way. Cases without that step
    // are refused for what the invoice itself contains.
    struct Case {
        const char* name;
        std::vector<InvoiceLine> lines;
        std::function<void()> before;
        Adjust adjust;
        std::string refusal;  // a part of the text
        const char* refType = "GRN";
    };
    const std::vector<Case> cases = {
        {"receipt line gone", {{}, {.item = "I2", .receiptLine = 2}},
         [this] { db().execute("DELETE FROM Goods_Receive_Detail WHERE SL_No = 2"); }, {}, kInvalidTemporary},
        // Nothing charged for: there is nothing to owe the vendor.
        {"payable refused", {{.free = true}, {.item = "I2", .free = true, .receiptLine = 2}}, {}, {},
         "Invalid Credit or Debit Amount"},
        {"no variance account", {{.price = 11, .amount = 55}},
         [this] { db().execute("UPDATE Default_Purchase_Preferences SET Pur_Variance_Account_No = NULL"); }, {},
         "Invalid Purchase Variance Account"},
        {"no purchase preferences", {{}}, [this] { db().execute("DELETE FROM Default_Purchase_Preferences"); }, {},
         "Set the Default Purchase Accrual account in the Purchase Preferences"},
        {"no discount account", {{}},
         [this] { db().execute("UPDATE Default_Purchase_Preferences SET Discount_Account_No = ''"); },
         [](PurchaseInvoice& i) {
             i.PurchaseInvDiscAmount = i.PurchaseInvFCDiscAmount = 5;
             i.PurchaseInvAmount = i.PurchaseInvFCAmount = 45;
         },
         "Set the Default Purchase discount account in the Purchase Preferences"},
        {"no order", {{}}, {}, fromOrder("LPO", "DCHOLPO99"), "Invalid Purchase Order No.", "LPO"},
    };
    int note = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string source = "DCHOGRN" + std::to_string(++note);
        for (int line = 1; line <= 3; ++line) addReceiptLine(source, line, "DCI" + std::to_string(line));
        std::vector<InvoiceLine> lines = k.lines;
        for (InvoiceLine& l : lines) l.receipt = source.c_str();
        const std::string saved = savedInvoice(lines, k.adjust);
        const std::vector<double> before = snapshot();
        {
            // This transaction is never committed. Leaving the block has to undo the before step
            // along with anything processing wrote, and the later cases depend on that because
            // they need the purchase preferences back.
            Db::Transaction processing(db());
            if (k.before) k.before();
            PurchaseInvoice inv;
            inv.PurchaseInvNo = saved;
            inv.AdoConnectionObject = &db();
            inv.ConnectionString = connectionString();
            // The object is given the kind of source but no order number, so the order that does
            // not exist has to be found through the saved invoice.
            inv.RefInvoiceType = k.refType;
            inv.LastUpdate = PurchaseTesting::kInvoiced;
            EXPECT_FALSE(inv.Process_Invoice());
            EXPECT_NE(inv.ErrDesc().find(k.refusal), std::string::npos) << inv.ErrDesc();
        }
        EXPECT_EQ(snapshot(), before);
        // The invoice must still be there under its temporary number and unprocessed, so that it
        // can be tried again.
        EXPECT_EQ(count("Purchase_Invoice_Master", "Purchase_Inv_No = ? AND Processed_Flag = 0", {saved}), 1);
    }
}

// Follows one purchase from order to bill with the real receipt code, where other tests write the
// receipt line straight into the tables. The receipt credits the accrual with 100 and 5 % tax, 105
// in all.
TEST_P(PurchaseInvoiceProcessingTest, OrderReceiptAndInvoiceClearTheAccrualAndBookTheVariance) {
    addItem("DCI1", "FIFO");
    addOrderLine(kOrder, 1, 100, 10);
    ReceiptLine taxable;
    taxable.taxType = "Taxable";
    taxable.taxRate = 5;
    const std::string note = processed(saved({taxable}));
    ASSERT_FALSE(note.empty());

    GridModel::Grid g(2, G::Columns);
    PurchaseInvoice offer = receiptOffer(g);
    ASSERT_TRUE(offer.Get_GRN_details()) << offer.ErrDesc();
    // Two rows are the heading and the single line on offer. Checking this first makes sure that
    // the edits below fall on the received line.
    ASSERT_EQ(g.rows(), 2);
    g.setText(1, G::Tick, "-1");
    // Types a price of 11 over the offered 10, as a user would. Home and foreign cells are changed
    // together, and the net amounts below must follow, 10 x 11 = 110.
    for (int col : {G::FCUnitPrice, G::UnitPrice}) g.setText(1, col, "11");
    g.setText(1, G::NetAmount, "110");
    g.setText(1, G::FCNetAmount, "110");
    std::string invoiceNo;
    {
        Db::Transaction saving(db());
        PurchaseInvoice inv = invoice(&g, {});
        inv.PurchaseInvSubTotal = inv.PurchaseInvFCSubTotal = 110;
        // 110 and 5 % tax of 5.50. The tax is worked on the dearer price, so it adds to the
        // variance as well as to what the vendor is owed.
        inv.PurchaseInvAmount = inv.PurchaseInvFCAmount = 115.5;
        ASSERT_TRUE(inv.Create_Purchase_Invoice()) << inv.ErrDesc();
        saving.commit();
        invoiceNo = inv.PurchaseInvNo;
    }
    invoiceNo = processedInvoice(invoiceNo);
    ASSERT_FALSE(invoiceNo.empty());
    EXPECT_DOUBLE_EQ(posted(note, kAccrual) + posted(invoiceNo, kAccrual), 0);
    EXPECT_DOUBLE_EQ(posted(invoiceNo, kVariance), 10.5);  // 10 dearer and its 0.50 of tax
    EXPECT_DOUBLE_EQ(vendorBalance(), 115.5);
    // The balance and the sum of the vendor's ledger entries are kept separately and must agree.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(APL_Credit_Amount - APL_Debit_Amount) FROM Accounts_Payable_Ledger"), 115.5);
    EXPECT_TRUE(balanced(invoiceNo));
    EXPECT_EQ(count("GRNforInvoicing"), 0);
}

TEST_P(PurchaseInvoiceProcessingTest, TwoUsersNeverProcessOneInvoiceOrBillOneReceiptLineTwice) {
    // The rest needs two connections writing at the same time, so it runs on PostgreSQL alone.
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    // The lambda has the same name as the helper it calls, and so the helper is named through its
    // class. Each user processes on a connection of its own, which makes the database's locks
    // decide between them.
    auto twoUsers = [&](const std::array<std::string, 2>& invoices) {
        return PurchaseTest::twoUsers(invoices, [&](const std::string& invoice, std::string& errDesc, Db::Connection* own) {
            return processedInvoice(invoice, errDesc, {}, own);
        });
    };
    addReceiptLine("DCHOGRN1", 1);
    const std::string one = savedInvoice({{}});
    const auto same = twoUsers({one, one});
    // Each side gives 1 if its result begins with the prefix of a processed number, so the sum
    // says that exactly one user succeeded, whichever it was.
    EXPECT_EQ((same[0].rfind("DCHOPIV", 0) == 0) + (same[1].rfind("DCHOPIV", 0) == 0), 1) << same[0] << " / " << same[1];
    // An accrual and a payable row, the postings of a single invoice without variance or discount.
    // A second posting would double both this count and the next.
    EXPECT_EQ(count("General_Ledger"), 2);
    EXPECT_EQ(count("Accounts_Payable_Ledger"), 1);

    addReceiptLine("DCHOGRN2", 1);
    // Two different invoices of one receipt line, both stored before either is processed. Neither
    // is a duplicate by number, so the receipt line itself has to stop the second.
    const auto rival = twoUsers({savedInvoice({{.receipt = "DCHOGRN2"}}), savedInvoice({{.receipt = "DCHOGRN2"}})});
    const int refused = (rival[0] == "refused: GRN Already Processed For Item Name of I1") +
                        (rival[1] == "refused: GRN Already Processed For Item Name of I1");
    EXPECT_EQ(refused, 1) << rival[0] << " / " << rival[1];
    // One entry from the first contest and one from this.
    EXPECT_EQ(count("Accounts_Payable_Ledger"), 2);
}

// Tests written with TEST_P run only when their suite is instantiated with parameters, which is
// left to this macro. A new TEST_P in this suite needs no registration of its own.
AMB_DATABASE_TEST_SUITE(PurchaseInvoiceProcessingTest);

}  // namespace
