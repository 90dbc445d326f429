#pragma once
// Purchase returns of company DC, head office HO: the return form's grid, its save (with the
// source counted as the form does) and its processing, each in a transaction of its own. Goods
// come in through cash purchases, so the batches and the stock ledger are the library's own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBPurchase/tests/CashPurchaseFixture.h"

namespace PurchaseTesting {

inline const Text::DateTime kReturned = Text::DateTime::fromDateTime(2024, 4, 2, 9, 0, 0);

// One line of the return form's grid.
struct ReturnLine {
    const char* item = "I1";
    double quantity = 1;
    double amount = 10;
    double unitQty = 1;
    const char* unit = "Each";
    const char* location = "1";
    bool ticked = true;
    const char* project = "";
    const char* taxType = "";  // "Taxable" is taxed at the return's rate
    double orderPerUnit = 0;   // the source line's discount share a unit, as the form offers it
    int sourceLine = 0;        // the source line it shows; 0: none, found by item
};

// What the return form sets for saving a return of DCV0001 in USD on `db`.
inline AMBPurchase::PurchaseReturn PurchaseReturnOn(Db::Connection& db, const std::string& connectionString,
                                                   GridModel::Grid* g) {
    AMBPurchase::PurchaseReturn r;
    r.AdoConnectionObject = &db;
    r.ConnectionString = connectionString;
    r.CompanyPrefix = "DC";
    r.BranchPrefix = "HO";
    r.DocumentPrefix = "PRT";
    r.CurrencyCode = "USD";
    r.PurchaseRtnDate = kReturned.datePart();
    r.VendorCode = "DCV0001";
    r.VendorName = "Harbour Supplies";
    r.ExchangeRate = 1;
    r.LastUpdate = kReturned;
    r.PurRetGridName = g;
    return r;
}

class PurchaseReturnTest : public CashPurchaseTest {
protected:
    static std::unique_ptr<GridModel::Grid> returnGrid(const std::vector<ReturnLine>& lines) {
        namespace R = AMBPurchase::PurchaseReturnGrid;
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, R::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const ReturnLine& l = lines[i];
            g->setText(r, R::Tick, l.ticked ? "-1" : "0");
            g->setText(r, R::ItemCode, l.item);
            g->setText(r, R::ItemName, std::string("Name of ") + l.item);
            g->setText(r, R::UnitCode, "1");
            g->setText(r, R::Unit, l.unit);
            g->setText(r, R::UnitQty, Text::CStr(l.unitQty));
            g->setText(r, R::Quantity, Text::CStr(l.quantity));
            g->setText(r, R::FCUnitPrice, Text::CStr(l.amount / l.quantity));
            g->setText(r, R::FCAmount, Text::CStr(l.amount));
            g->setText(r, R::Amount, Text::CStr(l.amount));
            g->setText(r, R::LocationCode, l.location);
            g->setText(r, R::LocationName, "Location1");
            g->setText(r, R::ProjectNo, l.project);
            g->setText(r, R::TaxType, l.taxType);
            if (l.sourceLine != 0) g->setText(r, R::SourceLine, std::to_string(l.sourceLine));
            if (l.orderPerUnit == 0) continue;
            // As the form works the line out from the source's share a unit.
            g->setText(r, R::FCOverallDiscountPerUnit, Text::CStr(l.orderPerUnit));
            AMBPurchase::WorkOutReturnLine(*g, r, 2);
        }
        return g;
    }

    // What the return form sets for saving: a return of the lines' total.
    AMBPurchase::PurchaseReturn purchaseReturn(GridModel::Grid* g, const std::vector<ReturnLine>& lines) {
        AMBPurchase::PurchaseReturn r = PurchaseReturnOn(db(), connectionString(), g);
        for (const ReturnLine& l : lines) r.PurchaseRtnSubTotal += l.amount;
        r.PurchaseRtnFCSubTotal = r.PurchaseRtnAmount = r.PurchaseRtnFCAmount = r.PurchaseRtnSubTotal;
        return r;
    }

    // Saves the return in a transaction of its own, a new one or `number` again, and counts it on
    // its source as the form does; its number, or "" with errDesc.
    std::string savedReturn(const std::vector<ReturnLine>& lines, std::string& errDesc,
                            const std::function<void(AMBPurchase::PurchaseReturn&)>& adjust = {},
                            const std::string& number = {}) {
        auto g = returnGrid(lines);
        Db::Transaction transaction(db());
        AMBPurchase::PurchaseReturn r = purchaseReturn(g.get(), lines);
        r.PurchaseRtnNo = number;
        if (adjust) adjust(r);
        const bool stored = number.empty() ? r.Create_Purchase_Rtn() : r.Update_Purchase_Rtn();
        if (!stored || (!r.Ref_Doc_Type.empty() && !r.UpdateReturnSource())) {
            errDesc = r.ErrDesc();
            return "";
        }
        transaction.commit();
        return r.PurchaseRtnNo;
    }
    std::string savedReturn(const std::vector<ReturnLine>& lines,
                            const std::function<void(AMBPurchase::PurchaseReturn&)>& adjust = {},
                            const std::string& number = {}) {
        std::string errDesc;
        const std::string saved = savedReturn(lines, errDesc, adjust, number);
        EXPECT_FALSE(saved.empty()) << errDesc;
        return saved;
    }

    // The form's processing; the final number, or "" with errDesc. `memo` receives the debit memo's number.
    std::string processedReturn(const std::string& number, std::string& errDesc,
                                const std::function<void(AMBPurchase::PurchaseReturn&)>& adjust = {},
                                Db::Connection* connection = nullptr, std::string* memo = nullptr) {
        Db::Connection& on = connection != nullptr ? *connection : db();
        Db::Transaction transaction(on);
        AMBPurchase::PurchaseReturn r;
        r.PurchaseRtnNo = number;
        r.AdoConnectionObject = &on;
        r.ConnectionString = connectionString();
        r.TaxType = "PR";
        r.StockMovementPrefix = "STM";
        r.LastUpdate = kReturned;
        if (adjust) adjust(r);
        if (!r.Process_Return()) {
            errDesc = r.ErrDesc();
            return "";
        }
        transaction.commit();
        if (memo != nullptr) *memo = r.DebitMemoNo();
        return r.PurchaseRtnNo;
    }
    std::string processedReturn(const std::string& number,
                                const std::function<void(AMBPurchase::PurchaseReturn&)>& adjust = {}) {
        std::string errDesc;
        const std::string finalNo = processedReturn(number, errDesc, adjust);
        EXPECT_FALSE(finalNo.empty()) << errDesc;
        return finalNo;
    }

    // Goods bought for cash on a day of March 2024, as the batches date them.
    std::string bought(const std::vector<BoughtLine>& lines, int day) {
        return processed(saved(lines, [&](AMBPurchase::CashPurchase& p) {
            p.CashPurInvDate = Text::DateTime::fromDate(2024, 3, day);
        }));
    }
};

}  // namespace PurchaseTesting
