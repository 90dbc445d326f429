// What a document is taxed by comes from the books in its verb, whatever its window hands: a line
// is taxed as its item's card says (the FIFO item's card is exempt and its line handed as taxable,
// the LIFO item's card taxable and its line handed as exempt), and at its tax code's rate as the
// books hold it (the window hands the rate it loaded).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/TradingWalk/tests/WalkBooks.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Grid/Grid.h"

namespace {

using namespace TradingWalk;

// References into kItems rather than copies, because the grid builder tells the two items apart by
// address.
const Item& kExemptOnCard = kItems[0];
const Item& kTaxableOnCard = kItems[1];

// The grid's columns of one kind and the texts its mark takes.
struct MarkedGrid {
    // Column numbers differ from grid to grid, so each document kind passes its own.
    int itemCode, itemName, mark;
    // The wording belongs to the grid: "1" and "0" for purchase orders and cash memos, "Taxable"
    // and "Exempted" for cash purchases. The stored TaxType is in words for each of them.
    const char* taxable;
    const char* exempt;
};

class CardTaxMarksTest : public Invariants::BalancedTest {
protected:
    // The cards are marked before any document is saved, since a saved line is expected to carry
    // the mark its card holds at that moment. The marks are the reverse of what the grid builder
    // hands.
    void SetUpCase() override {
        WriteNewBooks(db());
        MarkCard(db(), kExemptOnCard, false);
        MarkCard(db(), kTaxableOnCard, true);
    }

    // Two lines at 100.00, each handed the mark its card does not give.
    static std::unique_ptr<GridModel::Grid> handed(int columns, const MarkedGrid& g,
                                                   const std::function<void(GridModel::Grid&, int)>& fill) {
        // The lines go to rows 1 and 2; rows 0 and 3 get no text here.
        auto grid = std::make_unique<GridModel::Grid>(4, columns);
        int row = 1;
        for (const Item* item : {&kExemptOnCard, &kTaxableOnCard}) {
            grid->setText(row, g.itemCode, item->code);
            grid->setText(row, g.itemName, std::string("Item ") + item->code);
            // The texts are swapped on purpose: the exempt item gets the taxable text and the
            // taxable item the exempt one. A save that believed the grid would therefore store
            // both marks the wrong way round.
            grid->setText(row, g.mark, item == &kExemptOnCard ? g.taxable : g.exempt);
            // The filler adds the columns peculiar to the kind and must leave code, name and mark
            // alone, as it runs after they are set. The row moves on only after the call.
            fill(*grid, row++);
        }
        return grid;
    }
    std::string storedMark(const char* detail, const char* key, const std::string& number, const Item& item) {
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // from the literals of the kinds table; the number and item code are bound. Item_Code is
        // stored with the company prefix DC, while the grid takes the bare code.
        return db()
            .scalar(std::string("SELECT TaxType FROM ") + detail + " WHERE " + key + " = ? AND Item_Code = ?",
                    {number, std::string("DC") + item.code})
            .toString();
    }

    // Each kind of document with a tax code, saved through its library from a window that loaded
    // the walk's code at kTaxPercent and hands that rate.
    struct TaxedKind {
        const char* kind;
        const char* master;
        const char* detail;
        const char* key;
        // Master columns holding the document's tax amount and the rate it was saved at; the tests
        // read them back by name because each master table names them differently.
        const char* taxColumn;
        const char* rateColumn;
        // The saved number under the tax code, or "" and the refusal.
        std::function<std::string(Db::Connection&, const std::string& code, std::string& refusal)> save;
    };
    // The savers capture this for the connection string, so the list must not outlive the fixture.
    // Each saver builds its own grid and document, which lets one entry be saved several times in
    // a test.
    std::vector<TaxedKind> taxedKinds() {
        return {
        {"purchase order", "LPO_Master", "LPO_Detail", "LPO_No", "LPO_TaxAmount", "LPO_TaxRate",
         [this](Db::Connection& on, const std::string& code, std::string& refusal) {
             namespace L = AMBPurchase::LPOGrid;
             // The document below keeps only a plain pointer to this grid, so the grid is declared
             // first and lives until the save is over.
             auto grid = handed(L::Columns, {L::ItemCode, L::ItemName, L::Taxable, "1", "0"}, [](GridModel::Grid& g, int r) {
                 // Only the first entry is spelled std::pair: the list takes its element type from
                 // it, and the bare braces after it could not be deduced on their own.
                 for (auto [col, text] : {std::pair{L::Unit, "Each"}, {L::UnitCode, "1"}, {L::UnitQty, "1"},
                                          {L::Quantity, "1"}, {L::UnitPrice, "100"}, {L::Amount, "100"},
                                          {L::HomeAmount, "100"}, {L::AccountNo, "DCHOAS11002"}, {L::FreeOfCharge, "0"}})
                     g.setText(r, col, text);
             });
             AMBPurchase::LPO o;
             // The caller's connection, on which its transaction is already open, so that what the
             // save writes is committed or dropped with it.
             o.AdoConnectionObject = &on;
             o.ConnectionString = connectionString();
             o.CompanyPrefix = "DC";
             o.BranchPrefix = "HO";
             o.DocumentPrefix = "LPO";
             o.VendorCode = kVendor;
             o.VendorName = "Vendor";
             o.CurrencyCode = "USD";
             o.CurrencySymbol = "$";
             o.LPODate = o.LPODueDate = kYearStart.addDays(5);
             // The rate as the window loaded it. The second test leaves this at 15 while the books
             // move to 20, so a stored 15 would show that the window's rate was used.
             o.LPOTaxPercent = kTaxPercent;
             o.TaxCode = code;
             o.LastUpdate = kYearStart.addDays(5);
             o.GridName = grid.get();
             // An empty result stands for a refusal, with the reason passed out beside it; the
             // callers tell success by the number alone.
             if (o.Create_LPO()) return o.LPONo;
             refusal = o.ErrDesc();
             return std::string();
         }},
        {"cash purchase", "Cash_Purchase_Master", "Cash_Purchase_Detail", "Cash_Pur_Inv_No", "CP_TaxAmount",
         "CP_TaxRate",
         [this](Db::Connection& on, const std::string& code, std::string& refusal) {
             namespace C = AMBPurchase::CashPurchaseGrid;
             // This grid takes its marks as words, where the other two take 1 and 0.
             auto grid = handed(C::Columns, {C::ItemCode, C::ItemName, C::TaxType, "Taxable", "Exempted"},
                                [](GridModel::Grid& g, int r) {
                                    for (auto [col, text] :
                                         {std::pair{C::UnitCode, "1"}, {C::Unit, "Each"}, {C::UnitQty, "1"},
                                          {C::Quantity, "1"}, {C::Amount, "100"}, {C::FCAmount, "100"},
                                          {C::LocationCode, "1"}, {C::LocationName, "Location1"},
                                          {C::AccountNo, "DCHOAS11002"}, {C::FreeOfCharge, "0"}})
                                        g.setText(r, col, text);
                                });
             AMBPurchase::CashPurchase p;
             p.AdoConnectionObject = &on;
             p.ConnectionString = connectionString();
             p.CompanyPrefix = "DC";
             p.BranchPrefix = "HO";
             p.DocumentPrefix = "CAP";
             p.CurrencyCode = "USD";
             p.CashPurInvDate = p.VendorRefInvoiceDate = kYearStart.addDays(5);
             p.VendorCode = kVendor;
             p.VendorName = "Vendor";
             p.VendorRefInvoiceNo = "INV-1";
             p.Purchase_Type = "Item";
             p.Payment_Type = "Cash";
             p.TaxCode = code;
             p.TaxPercent = kTaxPercent;
             p.LastUpdate = kYearStart.addDays(5);
             p.GridName = grid.get();
             if (p.Create_Cash_Purchase_Invoice()) return p.CashPurInvNo;
             refusal = p.ErrDesc();
             return std::string();
         }},
        {"cash memo", "Cash_Memo_Master", "Cash_Memo_Detail", "Cash_Memo_No", "Cash_Memo_TaxAmount",
         "Cash_Memo_TaxRate",
         [this](Db::Connection& on, const std::string& code, std::string& refusal) {
             namespace M = AMBSales::CashMemoGrid;
             // The memo's grid has foreign and home columns for price and amount. Both hold 100,
             // which agrees with the exchange rate of 1 set below.
             auto grid = handed(M::Columns, {M::ItemCode, M::ItemName, M::Taxable, "1", "0"}, [](GridModel::Grid& g, int r) {
                 for (auto [col, text] : {std::pair{M::UnitCode, "1"}, {M::Unit, "Each"}, {M::UnitQty, "1"},
                                          {M::Qty, "1"}, {M::FCUnitPrice, "100"}, {M::HomeUnitPrice, "100"},
                                          {M::FCAmount, "100"}, {M::HomeAmount, "100"}, {M::FreeOfCharge, "0"},
                                          {M::LocationName, "Location1"}, {M::LocationCode, "1"}})
                     g.setText(r, col, text);
             });
             AMBSales::CashMemo m;
             m.AdoDBConnectionObject = &on;
             m.ADOConnectionString = connectionString();
             m.CompanyPrefix = "DC";
             m.BranchPrefix = "HO";
             m.DocumentPrefix = "CHM";
             m.CustomerCode = kCustomer;
             m.CustomerName = "Customer";
             m.CurrencyCode = "USD";
             m.PaymentType = "Cash";
             m.CashMemoDate = kYearStart.addDays(5);
             m.TaxCode = code;
             m.CashMemoTaxPercent = kTaxPercent;
             m.ExchangeRate = 1;
             m.LastUpdate = kYearStart.addDays(5);
             m.CMGridName = grid.get();
             if (m.Create_CashMemo()) return m.CashMemoNo;
             refusal = m.ErrDesc();
             return std::string();
         }},
        };
    }
    // Saved and committed under the code: its number, or "" and the refusal.
    std::string saved(const TaxedKind& k, const std::string& code, std::string& refusal) {
        // Committed only when a number came back; a refused save leaves the block uncommitted, and
        // the second test counts the master rows to see that nothing stayed.
        Db::Transaction transaction(db());
        const std::string number = k.save(db(), code, refusal);
        if (!number.empty()) transaction.commit();
        return number;
    }
    double stored(const TaxedKind& k, const char* column, const std::string& number) {
        return db()
            .scalar(std::string("SELECT ") + column + " FROM " + k.master + " WHERE " + k.key + " = ?", {number})
            .toDouble();
    }
};

TEST_P(CardTaxMarksTest, EveryKindTaxesItsLinesAsTheirCardsSayWhateverTheGridHands) {
    for (const TaxedKind& k : taxedKinds()) {
        SCOPED_TRACE(k.kind);
        std::string refusal;
        const std::string number = saved(k, kTaxCode, refusal);
        ASSERT_FALSE(number.empty()) << refusal;
        EXPECT_EQ(storedMark(k.detail, k.key, number, kExemptOnCard), "Exempted");
        EXPECT_EQ(storedMark(k.detail, k.key, number, kTaxableOnCard), "Taxable");
        // Only one of the two lines of 100.00 is taxed, so at 15 percent the tax is 15, not 30.
        // Swapped marks would give the same 15, which is why the stored mark of each line is
        // checked as well.
        EXPECT_DOUBLE_EQ(stored(k, k.taxColumn, number), 100 * kTaxPercent / 100);
    }
}

// Another machine changed the code's rate to 20 (its authorities with it) after the window loaded
// it at 15: the document stores 20 and the tax at 20. A code deleted since is refused, by its
// name, and nothing is stored.
TEST_P(CardTaxMarksTest, EveryKindStoresItsCodesRateAsTheBooksHoldItNotAsTheWindowLoadedIt) {
    // The rate goes from 15 to 20 and the authority at 10 goes to 15, so both rise by the same 5
    // and the authorities keep step with the code's rate.
    db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 20 WHERE Tax_Code = ?", {std::string(kTaxCode)});
    db().execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 15 WHERE TaxCode = ? AND TaxAuthorityRate = 10",
                 {std::string(kTaxCode)});
    // Added and then deleted, so the code is one the books once held, and no master row carries it
    // by the time a document names it.
    db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate) VALUES ('DC', 'HO',"
                 " 'DCHOGONE', 15)");
    db().execute("DELETE FROM TaxCodeMaster WHERE Tax_Code = 'DCHOGONE'");
    for (const TaxedKind& k : taxedKinds()) {
        SCOPED_TRACE(k.kind);
        std::string refusal;
        const std::string number = saved(k, kTaxCode, refusal);
        ASSERT_FALSE(number.empty()) << refusal;
        // The window still hands 15, so 20 can only have come from the books. The tax is 20 as
        // well, being 20 percent of the single taxable line of 100.00.
        EXPECT_DOUBLE_EQ(stored(k, k.rateColumn, number), 20);
        EXPECT_DOUBLE_EQ(stored(k, k.taxColumn, number), 20);

        // Counted after the good save and before the refused one, so the comparison covers the
        // refused document alone.
        const double documents = db().scalar(std::string("SELECT COUNT(*) FROM ") + k.master).toDouble();
        EXPECT_EQ(saved(k, "DCHOGONE", refusal), "");
        EXPECT_EQ(refusal, "Invalid Tax Code DCHOGONE");
        EXPECT_EQ(db().scalar(std::string("SELECT COUNT(*) FROM ") + k.master).toDouble(), documents);
    }
}

// gtest runs TEST_P cases only for a suite that has been instantiated, so this line has to stay
// with the class.
AMB_DATABASE_TEST_SUITE(CardTaxMarksTest);

}  // namespace
