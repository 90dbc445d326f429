/*
 * Saves cash purchases, processes them, and then reads the stock, ledger, payable and cheque
 * tables directly to see what processing wrote. A purchase goes through saved first, which gives a
 * temporary number, and processed then takes that number and returns the final one. Each step
 * commits only when it succeeds, so a refused purchase can be compared with a snapshot taken just
 * before. Expected postings are debit less credit, which makes a credit negative.
 */
#include <gtest/gtest.h>

#include <array>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBPurchase/tests/CashPurchaseFixture.h"

namespace CashPurchaseProcessingTests {

using AMBPurchase::CashPurchase;
using PurchaseTesting::BoughtLine;

constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kCash = "DCHOAS11101";
constexpr const char* kBank = "DCHOAS11102";
constexpr const char* kPayable = "DCHOLI21001";
// Credited with a free line's worth against the inventory debit, so the goods enter stock without
// being paid for.
constexpr const char* kFreeGoods = "DCHOEX51004";

class CashPurchaseProcessingTest : public PurchaseTesting::CashPurchaseTest {
protected:
    // The base set-up comes first, since the items and the bank belong to its company. DCI1 starts
    // with 100 worth 500, an average of 5, while DCI2 starts empty, so its costs come from the
    // test's own purchase alone. The bank's next cheque is 100, from which the cheque tests count.
    void SetUpCase() override {
        CashPurchaseTest::SetUpCase();
        addItem("DCI1", "FIFO", 0, 100, 500);
        addItem("DCI2", "LIFO");
        db().execute("INSERT INTO Bank_List (Account_No, Account_Name, Company_Prefix, Branch_Prefix, Next_Check_No) "
                     "VALUES (?, 'Bank', 'DC', 'HO', 100)",
                     {kBank});
    }
    // Lines of 500 and a free 40, tax 25 at 15 %, paid as asked.
    std::string taxedPurchase(const std::string& payment) {
        // The tests expect 581 to be paid: 500 for the first line and 81 of tax, the free 40 left
        // out. The 575 handed in below must therefore not survive processing.
        return saved({{.quantity = 5, .amount = 500}, {.item = "I2", .quantity = 2, .amount = 40, .free = true}},
                     [&](CashPurchase& p) {
                         // The cheque, bank and card fields are filled whatever the payment, so
                         // the type alone sets one case apart from another.
                         p.Payment_Type = payment;
                         p.Cheque_Bank_AccountNo = kBank;
                         p.ChequeNo = "000777";
                         p.ChequeBank = "Harbour Bank";
                         p.CreditCardNo = "4111111111111111";
                         p.TaxCode = "DCHOT15";
                         p.TaxPercent = 15;
                         // Handed the tax of the paid line alone: the purchase charges its free
                         // line's tax as well, 15 % of 540.
                         p.TaxAmount = 75;
                         p.CashPurInvFCSubTotal = 500;
                         p.CashPurInvAmount = p.CashPurInvFCAmount = 575;
                     });
    }
    double nextCheque() { return number("SELECT Next_Check_No FROM Bank_List WHERE Account_No = ?", {kBank}); }
    // The purchase stores as still owed what the books' answer says it owes.
    void expectStoredOpen(const std::string& doc, double owed) {
        const AMBBank::OpenItem answer = AMBBank::OpenItemOf(db(), AMBSystem::PartyKind::Vendor, doc);
        EXPECT_NEAR(answer.balance, owed, 1e-9) << "the answer";
        const Db::Recordset stored =
            row("SELECT Balance_Amount, Balance_FCAmount FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {doc});
        // Compared with the answer and not with owed, so the stored balance and the computed one
        // cannot drift apart unnoticed.
        EXPECT_NEAR(stored["Balance_Amount"].toDouble(), answer.balance, 1e-9) << "stored";
        EXPECT_NEAR(stored["Balance_FCAmount"].toDouble(), answer.fcBalance, 1e-9) << "stored, in its currency";
    }
    // Rows of every table processing writes and the counters it raises.
    std::vector<int64_t> snapshot() {
        // Two snapshots compare equal only when no row was added and no counter moved. Rows are
        // counted, not read, so figures changed in place, such as an item's stock or a bank's next
        // cheque, need checks of their own.
        std::vector<int64_t> figures;
        for (const char* table : {"General_Ledger", "Stock_Movement", "Purchase_Log", "LocationStock", "PDC_Master",
                                  "Accounts_Payable_Ledger"})
            figures.push_back(count(table));
        for (const char* prefix : {"CAP", "STM", "PLG", "PDC"}) figures.push_back(nextNumber(prefix));
        // Falls by one when a purchase is marked processed, which the row counts above would not
        // show.
        figures.push_back(count("Cash_Purchase_Master", "process_Flag = 0"));
        return figures;
    }
};

TEST_P(CashPurchaseProcessingTest, GoodsComeIntoStockAtTheLinesOneNet) {
    // Stands ready at price 1 so that the second purchase has a vendor row to bring to 3.75.
    db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Last_Purchase_Price) VALUES ('DCV0001', 'DCI2', 1)");
    // 50 base units for 300 onto 100 worth 500.
    const std::string plain = processed(saved({{.quantity = 50, .amount = 300}}));
    // 500 + 300 over 100 + 50. The landed cost is that of this receipt alone, 300 / 50 = 6, and
    // the previous average is the opening 500 / 100 = 5.
    EXPECT_DOUBLE_EQ(item("Average_Cost"), 800.0 / 150);
    EXPECT_DOUBLE_EQ(item("Stock_Amount"), 800);
    EXPECT_DOUBLE_EQ(item("Stock_In_Hand"), 150);
    EXPECT_DOUBLE_EQ(item("Landed_Cost"), 6);
    EXPECT_DOUBLE_EQ(item("Prv_Average_Cost"), 5);

    // 4 boxes of 12 for 200 under a header discount of 10 %: one net of 180 for 48 base units.
    const std::string boxes = processed(saved({{.item = "I2", .quantity = 4, .amount = 200, .unitQty = 12, .unit = "Box"}},
                                              [](CashPurchase& p) {
                                                  p.CashPurInvDiscPercent = 10;
                                                  p.CashPurInvFCDiscAmount = p.CashPurInvDiscAmount = 20;
                                              }));
    // 200 less 20 is 180, over 4 x 12 = 48 base units. The same 3.75 has to reach the item, the
    // vendor's price and the movement.
    EXPECT_DOUBLE_EQ(item("Landed_Cost", "DCI2"), 3.75);
    EXPECT_DOUBLE_EQ(item("Stock_In_Hand", "DCI2"), 48);
    EXPECT_DOUBLE_EQ(located("DCI2"), 48);
    EXPECT_DOUBLE_EQ(number("SELECT Last_Purchase_Price FROM Vendor_Items WHERE Item_Code = 'DCI2'"), 3.75);
    const Db::Recordset in = row("SELECT * FROM Stock_Movement WHERE Document_No = ?", {boxes});
    ASSERT_EQ(in.recordCount(), 1u);
    EXPECT_EQ(in["Document_Type"].toString(), "IN");
    EXPECT_DOUBLE_EQ(in["In_Qty"].toDouble(), 48);
    EXPECT_DOUBLE_EQ(in["In_Price"].toDouble(), 3.75);
    const Db::Recordset batch = row("SELECT * FROM Purchase_Log WHERE Purchase_Document_No = ?", {boxes});
    // The batch keeps both counts: 48 in base units and the 4 boxes as bought.
    EXPECT_DOUBLE_EQ(batch["Total_Purchase_Qty"].toDouble(), 48);
    EXPECT_DOUBLE_EQ(batch["Purchase_Qty"].toDouble(), 4);
    EXPECT_DOUBLE_EQ(batch["Purchase_Item_Amount"].toDouble(), 180);
    // The discount lowers the inventory debit itself, so goods and cash both post 180.
    EXPECT_DOUBLE_EQ(posted(boxes, kInventory), 180);
    EXPECT_DOUBLE_EQ(posted(boxes, kCash), -180);
    EXPECT_TRUE(balanced(plain));
}

TEST_P(CashPurchaseProcessingTest, CashPaysTheLinesThatAreNotFreeAndTheTax) {
    const std::string number = processed(taxedPurchase("cash"));
    // The final number replaces the temporary one, and the lines are looked up under it below.
    ASSERT_EQ(number.rfind("DCHOCAP", 0), 0u);
    // The tax is 15 % of 540, 81, split by the authorities' 10 and 5 into 54 and 27. The free
    // line's debit and credit of 40 cancel out, and the six lines sum to zero. Their order counts,
    // since postings reads them by GL_ID.
    const std::vector<std::pair<std::string, double>> expected = {
        {kInventory, 500}, {kInventory, 40}, {kFreeGoods, -40}, {kCash, -581}, {"DCHOLI21006", 54}, {"DCHOLI21007", 27}};
    const auto lines = postings(number);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, expected[i].first) << i;
        EXPECT_NEAR(lines[i].second, expected[i].second, 1e-9) << i;
    }
    // Typed in another letter case, the type is stored as spelt: the purchase is paid, not in transit.
    EXPECT_EQ(row("SELECT Status FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {number})["Status"].toString(),
              "Processed");
    EXPECT_EQ(count("PDC_Master"), 0);
    EXPECT_EQ(count("Cash_Purchase_Detail", "Cash_Pur_Inv_No = ?", {number}), 2);
    expectStoredOpen(number, 0);
}

// Bought at 0.377 in a foreign currency, a purchase pays what its lines post, each converted once,
// and its tax converted once: six lines of 10.01 post 3.77 each and pay 22.62, not 60.06 converted
// whole (22.64); a line taxed 1.50 pays 0.57 of tax at home, not 1.50. Either was refused as out
// of balance.
TEST_P(CashPurchaseProcessingTest, AForeignPurchasePaysWhatItsLinesAndItsTaxPostAtHome) {
    const struct {
        const char* name;
        size_t lines;
        double taxPercent;
        // Account and home amount in posting order. The taxed case pays 3.77 + 0.57 = 4.34, its
        // tax split 10 to 5 into 0.38 and 0.19.
        std::vector<std::pair<std::string, double>> posted;
    } cases[] = {
        {"six lines", 6, 0, {{kInventory, 3.77}, {kInventory, 3.77}, {kInventory, 3.77}, {kInventory, 3.77},
                             {kInventory, 3.77}, {kInventory, 3.77}, {kCash, -22.62}}},
        {"a taxed line", 1, 15, {{kInventory, 3.77}, {kCash, -4.34}, {"DCHOLI21006", 0.38}, {"DCHOLI21007", 0.19}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Used for saving and again for processing, because processing starts from a fresh object
        // that carries none of the first one's settings.
        const auto foreign = [&](CashPurchase& p) {
            p.ForeignCurrencyFlag = true;
            p.ExchangeRate = 0.377;
            if (c.taxPercent > 0) {
                p.TaxCode = "DCHOT15";
                p.TaxPercent = c.taxPercent;
            }
        };
        std::string errDesc;
        const std::string number =
            processed(saved(std::vector<BoughtLine>(c.lines, BoughtLine{.amount = 10.01}), foreign), errDesc, foreign);
        ASSERT_FALSE(number.empty()) << errDesc;
        const auto lines = postings(number);
        ASSERT_EQ(lines.size(), c.posted.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].first, c.posted[i].first) << i;
            EXPECT_NEAR(lines[i].second, c.posted[i].second, 1e-9) << i;
        }
    }
}

// A saved purchase whose stored figures no longer follow its lines (a line's price rewritten since)
// is worked again under its lock when processed: it stores and posts what its lines give.
TEST_P(CashPurchaseProcessingTest, ProcessingWorksTheFiguresAgainFromTheStoredLines) {
    const std::string temporary =
        saved({{.quantity = 5, .amount = 500}, {.item = "I2", .quantity = 2, .amount = 40}},
              [](CashPurchase& p) { p.CashPurInvFCDiscAmount = p.CashPurInvDiscAmount = 10; });
    // Only the unit price changes; the stored line amount and the master's totals still follow the
    // old 500. The checks below hold only if the line is worked again as 5 x 90 = 450.
    db().execute("UPDATE Cash_Purchase_Detail SET Cash_Pur_Inv_Unit_Price = 90 WHERE Cash_Pur_Inv_No = ? AND Item_Code"
                 " = 'DCI1'",
                 {temporary});
    const std::string document = processed(temporary);
    ASSERT_FALSE(document.empty());
    // 450 + 40 less 10, spread 9.18 and 0.82.
    const auto figure = [&](const std::string& sql) { return number(sql, {document}); };
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Pur_Inv_FC_SubTotal FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?"), 490);
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Pur_Inv_FC_Amount FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?"), 480);
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Pur_Inv_Amount FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?"), 480);
    Db::Recordset line = row("SELECT Cash_Pur_Inv_Item_Amount AS Amount, Cash_Pur_Inv_Overall_Disc_Amount AS Share"
                             " FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No",
                             {document});
    EXPECT_DOUBLE_EQ(line["Amount"].toDouble(), 450);
    // 10 x 450 / 490 rounds to 9.18, and the other line's 0.82 brings the shares to exactly 10.
    EXPECT_DOUBLE_EQ(line["Share"].toDouble(), 9.18);
    line.moveNext();
    EXPECT_DOUBLE_EQ(line["Share"].toDouble(), 0.82);
    // The lines post 440.82 and 39.18, their amounts less their shares.
    EXPECT_NEAR(posted(document, kInventory), 480, 1e-9);
    EXPECT_NEAR(posted(document, kCash), -480, 1e-9);
    EXPECT_TRUE(balanced(document));
}

TEST_P(CashPurchaseProcessingTest, ChequeAndCardCreditThePayableAndLeaveARecordInTransit) {
    struct Case {
        const char* payment;
        bool online;
        double nextCheque;
        const char* bank;
    };
    // The cases run in turn on one database, so the next cheque adds up: 100 becomes 101 and then
    // 102, on line or off, and the card leaves it at 102. Reordering the cases changes the
    // expected numbers.
    for (const Case c : {Case{"Cheque", true, 101, kBank}, Case{"Cheque", false, 102, kBank},
                         Case{"Credit Card", true, 102, kBank}}) {
        SCOPED_TRACE(std::string(c.payment) + (c.online ? " on line" : " off line"));
        std::string errDesc;
        // The flag is set inside processing's own transaction, just before the purchase is
        // processed.
        const std::string doc =
            processed(taxedPurchase(c.payment), errDesc, [&](CashPurchase&) { Testing::SetOnLineFlag(db(), c.online); });
        ASSERT_FALSE(doc.empty()) << errDesc;
        // The whole 581 is credited to the payable, and the payable ledger has to show the same
        // sum for the document.
        EXPECT_DOUBLE_EQ(posted(doc, kPayable), -581);
        EXPECT_DOUBLE_EQ(number("SELECT SUM(APL_Credit_Amount) FROM Accounts_Payable_Ledger WHERE Document_No = ?", {doc}),
                         581);
        // One record per purchase, for a card as for a cheque, naming the bank account in both
        // cases.
        const Db::Recordset record = row("SELECT * FROM PDC_Master WHERE Source_No = ?", {doc});
        ASSERT_EQ(record.recordCount(), 1u);
        EXPECT_EQ(record["Status"].toString(), "In Transit");
        EXPECT_EQ(record["Cleared"].toString(), "No");
        EXPECT_EQ(record["TransactionType"].toString(), "Cash Purchase");
        EXPECT_DOUBLE_EQ(record["ChequeAmount"].toDouble(), 581);
        EXPECT_DOUBLE_EQ(record["Cheque_FCAmount"].toDouble(), 581);
        EXPECT_EQ(record["BankID"].toString(), c.bank);
        EXPECT_EQ(row("SELECT Status FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {doc})["Status"].toString(),
                  "In Transit");
        EXPECT_DOUBLE_EQ(nextCheque(), c.nextCheque);
        EXPECT_TRUE(balanced(doc));
        // Owed whole until the register clears it.
        expectStoredOpen(doc, 581);
    }
    // The card number handed over by taxedPurchase must not be found in the master as it was
    // typed.
    EXPECT_EQ(count("Cash_Purchase_Master", "CreditCard_No = '4111111111111111'"), 0);
}

TEST_P(CashPurchaseProcessingTest, EachLineDebitsItsOwnAccountOrThePreferences) {
    // The first line names its account and is debited there; the second leaves it empty and falls
    // back to the preferences' inventory account.
    const std::string number = processed(saved({{.amount = 60, .account = "DCHOEX51002"}, {.item = "I2", .amount = 40}}));
    EXPECT_DOUBLE_EQ(posted(number, "DCHOEX51002"), 60);
    EXPECT_DOUBLE_EQ(posted(number, kInventory), 40);

    db().execute("UPDATE Default_Purchase_Preferences SET Cash_Purchase_Account_No = ''");
    // Saving still succeeds without the default account; the refusal comes when the second line
    // needs it in processing. The first line's own account does not rescue the purchase.
    const std::string refused = saved({{.amount = 60, .account = "DCHOEX51002"}, {.item = "I2", .amount = 40}});
    // Taken after saving, so that only what processing does could make a difference.
    const auto before = snapshot();
    std::string errDesc;
    EXPECT_EQ(processed(refused, errDesc), "");
    EXPECT_EQ(errDesc, "Invalid Default Inventoty Account. Set Default Accounts in the Purchase Preferences");
    EXPECT_EQ(snapshot(), before);
}

TEST_P(CashPurchaseProcessingTest, ManualNumbersMoveTheCounterPastThem) {
    // The counter before and after the number 25 is given by hand. It moves to 26 when it stood at
    // 20 or 25, and stays at 30, which is already past it.
    for (const std::array<int64_t, 2> c : {std::array<int64_t, 2>{20, 26}, {25, 26}, {30, 30}}) {
        SCOPED_TRACE(c[0]);
        const std::string saved_ = saved({{}});
        setNextNumber("CAP", c[0]);
        // Left uncommitted, unlike in processed, so that each pass can use DCHOCAP25 again. The
        // counter is therefore checked while the transaction is still open.
        Db::Transaction transaction(db());
        CashPurchase p;
        p.CashPurInvNo = saved_;
        p.AdoConnectionObject = &db();
        p.ConnectionString = connectionString();
        p.DocFlag = true;
        p.manualDocIdentity = 25;
        p.PurchaseLogPrefix = "PLG";
        p.StockMovementPrefix = "STM";
        p.LastUpdate = PurchaseTesting::kBought;
        ASSERT_TRUE(p.Process_Cash_Purchase()) << p.ErrDesc();
        EXPECT_EQ(p.CashPurInvNo, "DCHOCAP25");
        EXPECT_EQ(nextNumber("CAP"), c[1]);
    }
}

TEST_P(CashPurchaseProcessingTest, AFailedTaxSplitLeavesEverythingAsItWas) {
    // One of the tax code's two authorities loses its account, so the split cannot be completed.
    // The payment is by cheque so that the bank's counter is at stake too.
    db().execute("UPDATE TaxAuthorities SET AccountNo = '' WHERE Code = 'DCHOA2'");
    const std::string number = taxedPurchase("Cheque");
    const auto before = snapshot();
    // Read apart, as the snapshot does not cover Bank_List.
    const double cheque = nextCheque();
    std::string errDesc;
    EXPECT_EQ(processed(number, errDesc), "");
    EXPECT_EQ(errDesc, "Invalid Account Number for Authority -'City'");
    EXPECT_EQ(snapshot(), before);
    EXPECT_DOUBLE_EQ(nextCheque(), cheque);
    EXPECT_DOUBLE_EQ(item("Stock_In_Hand"), 100);

    // Untaxed, because the City authority still has no account here. The final number is then
    // handed in again and must be refused.
    const std::string twice = processed(saved({{}}));
    std::string again;
    EXPECT_EQ(processed(twice, again), "");
    EXPECT_EQ(again, "Already Processed");
}

TEST_P(CashPurchaseProcessingTest, TwoUsersProcessingOnePurchaseNumberAndPostItOnce) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    const std::string one = saved({{.quantity = 2, .amount = 50}});
    // Both users get the same temporary number, each on a connection of its own, so that they
    // compete for the one purchase.
    const auto results = twoUsers({one, one}, [&](const std::string& number, std::string& errDesc, Db::Connection* own) {
        return processed(number, errDesc, {}, own);
    });
    // The two comparisons add up as 0 or 1, so exactly one user may come away with a final number.
    EXPECT_EQ((results[0].rfind("DCHOCAP", 0) == 0) + (results[1].rfind("DCHOCAP", 0) == 0), 1)
        << results[0] << " / " << results[1];
    // One inventory debit and one cash credit; a second posting would make four, with two
    // movements and 104 in stock.
    EXPECT_EQ(count("General_Ledger", "Document_No LIKE 'DCHOCAP%'"), 2);
    EXPECT_EQ(count("Stock_Movement", "Document_No LIKE 'DCHOCAP%'"), 1);
    EXPECT_DOUBLE_EQ(item("Stock_In_Hand"), 102);
}

// TEST_P tests run only once their suite is instantiated, so this line has to follow the class's
// name.
AMB_DATABASE_TEST_SUITE(CashPurchaseProcessingTest);

}  // namespace CashPurchaseProcessingTests
