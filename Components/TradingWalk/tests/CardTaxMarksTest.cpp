// A line is taxed as its item's card says in every kind of document, whatever mark the caller's
// grid hands: the FIFO item's card is exempt and its line handed as taxable, the LIFO item's card
// taxable and its line handed as exempt; each library stores the cards' marks and taxes only the
// LIFO line.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/TradingWalk/tests/WalkBooks.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Grid/Grid.h"

namespace {

using namespace TradingWalk;

const Item& kExemptOnCard = kItems[0];
const Item& kTaxableOnCard = kItems[1];

// The grid's columns of one kind and the texts its mark takes.
struct MarkedGrid {
    int itemCode, itemName, mark;
    const char* taxable;
    const char* exempt;
};

class CardTaxMarksTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteNewBooks(db());
        MarkCard(db(), kExemptOnCard, false);
        MarkCard(db(), kTaxableOnCard, true);
    }

    // Two lines at 100.00, each handed the mark its card does not give.
    static std::unique_ptr<GridModel::Grid> handed(int columns, const MarkedGrid& g,
                                                   const std::function<void(GridModel::Grid&, int)>& fill) {
        auto grid = std::make_unique<GridModel::Grid>(4, columns);
        int row = 1;
        for (const Item* item : {&kExemptOnCard, &kTaxableOnCard}) {
            grid->setText(row, g.itemCode, item->code);
            grid->setText(row, g.itemName, std::string("Item ") + item->code);
            grid->setText(row, g.mark, item == &kExemptOnCard ? g.taxable : g.exempt);
            fill(*grid, row++);
        }
        return grid;
    }
    std::string storedMark(const char* detail, const char* key, const std::string& number, const Item& item) {
        return db()
            .scalar(std::string("SELECT TaxType FROM ") + detail + " WHERE " + key + " = ? AND Item_Code = ?",
                    {number, std::string("DC") + item.code})
            .toString();
    }
};

TEST_P(CardTaxMarksTest, EveryKindTaxesItsLinesAsTheirCardsSayWhateverTheGridHands) {
    const struct {
        const char* kind;
        const char* master;
        const char* detail;
        const char* key;
        const char* taxColumn;
        std::function<std::string(Db::Connection&)> save;  // the saved number, or "" on a refusal
    } kinds[] = {
        {"purchase order", "LPO_Master", "LPO_Detail", "LPO_No", "LPO_TaxAmount",
         [&](Db::Connection& on) {
             namespace L = AMBPurchase::LPOGrid;
             auto grid = handed(L::Columns, {L::ItemCode, L::ItemName, L::Taxable, "1", "0"}, [](GridModel::Grid& g, int r) {
                 for (auto [col, text] : {std::pair{L::Unit, "Each"}, {L::UnitCode, "1"}, {L::UnitQty, "1"},
                                          {L::Quantity, "1"}, {L::UnitPrice, "100"}, {L::Amount, "100"},
                                          {L::HomeAmount, "100"}, {L::AccountNo, "DCHOAS11002"}, {L::FreeOfCharge, "0"}})
                     g.setText(r, col, text);
             });
             AMBPurchase::LPO o;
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
             o.LPOTaxPercent = kTaxPercent;
             o.TaxCode = kTaxCode;
             o.AmtDig = 2;
             o.LastUpdate = kYearStart.addDays(5);
             o.GridName = grid.get();
             return o.Create_LPO() ? o.LPONo : std::string();
         }},
        {"cash purchase", "Cash_Purchase_Master", "Cash_Purchase_Detail", "Cash_Pur_Inv_No", "CP_TaxAmount",
         [&](Db::Connection& on) {
             namespace C = AMBPurchase::CashPurchaseGrid;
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
             p.TaxCode = kTaxCode;
             p.TaxPercent = kTaxPercent;
             p.AmtDig = 2;
             p.LastUpdate = kYearStart.addDays(5);
             p.GridName = grid.get();
             return p.Create_Cash_Purchase_Invoice() ? p.CashPurInvNo : std::string();
         }},
        {"cash memo", "Cash_Memo_Master", "Cash_Memo_Detail", "Cash_Memo_No", "Cash_Memo_TaxAmount",
         [&](Db::Connection& on) {
             namespace M = AMBSales::CashMemoGrid;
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
             m.TaxCode = kTaxCode;
             m.CashMemoTaxPercent = kTaxPercent;
             m.ExchangeRate = 1;
             m.AmtDig = 2;
             m.LastUpdate = kYearStart.addDays(5);
             m.CMGridName = grid.get();
             return m.Create_CashMemo() ? m.CashMemoNo : std::string();
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        std::string number;
        {
            Db::Transaction transaction(db());
            number = k.save(db());
            ASSERT_FALSE(number.empty());
            transaction.commit();
        }
        EXPECT_EQ(storedMark(k.detail, k.key, number, kExemptOnCard), "Exempted");
        EXPECT_EQ(storedMark(k.detail, k.key, number, kTaxableOnCard), "Taxable");
        EXPECT_DOUBLE_EQ(db().scalar(std::string("SELECT ") + k.taxColumn + " FROM " + k.master + " WHERE " + k.key +
                                         " = ?",
                                     {number})
                             .toDouble(),
                         100 * kTaxPercent / 100);
    }
}

AMB_DATABASE_TEST_SUITE(CardTaxMarksTest);

}  // namespace
