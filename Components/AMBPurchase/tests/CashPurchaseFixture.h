#pragma once
// Cash purchases of company DC, head office HO: items of each kind, a tax code of two
// authorities, a bank account, the cash purchase form's grid, and the form's save and process,
// each in a transaction of its own.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/tests/PurchaseFixture.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace PurchaseTesting {

inline const Text::DateTime kBought = Text::DateTime::fromDateTime(2024, 3, 5, 10, 0, 0);

// One line of a purchase document's grid, as the forms compute it.
struct BoughtLine {
    const char* item = "I1";  // without the company prefix
    double quantity = 1;
    double amount = 100;  // after the line discount
    double unitQty = 1;
    const char* unit = "Each";
    const char* location = "1";
    bool free = false;
    const char* account = "";  // empty: the purchase preferences' account
    const char* project = "";  // full number
};

// What the purchase documents' tests share: items, the tax code, figures of the books.
class PurchaseDocumentTest : public PurchaseTest {
protected:
    void SetUpCase() override {
        PurchaseTest::SetUpCase();
        LedgerChecks::AddAccount(db(), "DCHOLI21006", "DCHOLI210");
        LedgerChecks::AddAccount(db(), "DCHOLI21007", "DCHOLI210");
        db().execute("INSERT INTO TaxAuthorities (Code, Description, TaxRate, AccountNo) VALUES "
                     "('DCHOA1', 'State', 10, 'DCHOLI21006'), ('DCHOA2', 'City', 5, 'DCHOLI21007')");
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOT15', 'Fifteen', 15, 'Purchase')");
        for (const char* authority : {"DCHOA1", "DCHOA2"})
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                         "SELECT 'DCHOT15', Code, Description, TaxRate FROM TaxAuthorities WHERE Code = ?",
                         {authority});
    }

    void addItem(const std::string& code, const std::string& costing = "FIFO", int type = 0, double stock = 0,
                 double value = 0) {
        // Taxable on its card, as the lines are handed.
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, "
                     "Stock_In_Hand, Stock_Amount, Average_Cost, Landed_Cost, TaxType) VALUES (?, 'DC', ?, ?, ?, ?, ?, ?, ?,"
                     " 'Taxable')",
                     {code, "Name of " + code.substr(2), type, costing, stock, value, stock > 0 ? value / stock : 0.0,
                      stock > 0 ? value / stock : 0.0});
        if (stock != 0) openingStock(code, stock, value);
    }

    double item(const std::string& column, const std::string& code = "DCI1") {
        return number("SELECT " + column + " FROM Item_Master WHERE Item_Code = ?", {code});
    }
    double located(const std::string& code = "DCI1") {
        return number("SELECT COALESCE(SUM(Location_Qty), 0) FROM LocationStock WHERE Item_Code = ?", {code});
    }

    // The document's ledger lines in posting order: account and debit - credit.
    std::vector<std::pair<std::string, double>> postings(const std::string& documentNo) {
        std::vector<std::pair<std::string, double>> lines;
        Db::Recordset r = row("SELECT Account_No, GL_Debit_Amount - GL_Credit_Amount AS Net FROM General_Ledger WHERE "
                              "Document_No = ? ORDER BY GL_ID",
                              {documentNo});
        for (; !r.eof(); r.moveNext()) lines.emplace_back(r["Account_No"].toString(), r["Net"].toDouble());
        return lines;
    }
};

class CashPurchaseTest : public PurchaseDocumentTest {
protected:
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<BoughtLine>& lines, int rows = 0) {
        namespace G = AMBPurchase::CashPurchaseGrid;
        auto g = std::make_unique<GridModel::Grid>(rows > 0 ? rows : static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const BoughtLine& l = lines[i];
            g->setText(r, G::ItemCode, l.item);
            g->setText(r, G::ItemName, std::string("Name of ") + l.item);
            g->setText(r, G::UnitCode, "1");
            g->setText(r, G::Unit, l.unit);
            g->setText(r, G::UnitQty, Text::CStr(l.unitQty));
            g->setText(r, G::Quantity, Text::CStr(l.quantity));
            g->setText(r, G::Amount, Text::CStr(l.amount));
            g->setText(r, G::FCAmount, Text::CStr(l.amount));
            g->setText(r, G::LocationCode, l.location);
            g->setText(r, G::LocationName, "Location1");
            g->setText(r, G::AccountNo, l.account);
            g->setText(r, G::ProjectNo, l.project);
            g->setText(r, G::ProjectShown, std::string(l.project).size() > 7 ? std::string(l.project).substr(7) : "");
            g->setText(r, G::FreeOfCharge, l.free ? "1" : "0");
            g->setText(r, G::TaxType, "Taxable");
        }
        return g;
    }

    // What the cash purchase form sets for saving: a cash purchase of the lines' total.
    AMBPurchase::CashPurchase purchase(GridModel::Grid* g, Db::Connection* connection = nullptr) {
        AMBPurchase::CashPurchase p;
        p.AdoConnectionObject = connection != nullptr ? connection : &db();
        p.ConnectionString = connectionString();
        p.CompanyPrefix = "DC";
        p.BranchPrefix = "HO";
        p.DocumentPrefix = "CAP";
        p.CurrencyCode = "USD";
        p.CashPurInvDate = kBought.datePart();
        p.VendorCode = "DCV0001";
        p.VendorName = "Harbour Supplies";
        p.VendorRefInvoiceNo = "INV-55";
        p.VendorRefInvoiceDate = kBought.datePart();
        p.Purchase_Type = "Item";
        p.Payment_Type = "Cash";
        p.ChequeDate = Text::DateTime::fromDate(2024, 3, 20);
        p.LastUpdate = kBought;
        p.GridName = g;
        return p;
    }

    // Saves a new cash purchase in a transaction of its own; its temporary number, or "" with errDesc.
    std::string saved(const std::vector<BoughtLine>& lines, std::string& errDesc,
                      const std::function<void(AMBPurchase::CashPurchase&)>& adjust = {}) {
        auto g = grid(lines);
        Db::Transaction transaction(db());
        AMBPurchase::CashPurchase p = purchase(g.get());
        if (adjust) adjust(p);
        if (!p.Create_Cash_Purchase_Invoice()) {
            errDesc = p.ErrDesc();
            return "";
        }
        transaction.commit();
        return p.CashPurInvNo;
    }
    std::string saved(const std::vector<BoughtLine>& lines,
                      const std::function<void(AMBPurchase::CashPurchase&)>& adjust = {}) {
        std::string errDesc;
        const std::string number = saved(lines, errDesc, adjust);
        EXPECT_FALSE(number.empty()) << errDesc;
        return number;
    }

    // The form's processing: a fresh object in a transaction of its own; the final number or "".
    std::string processed(const std::string& number, std::string& errDesc,
                          const std::function<void(AMBPurchase::CashPurchase&)>& adjust = {},
                          Db::Connection* connection = nullptr) {
        Db::Connection& on = connection != nullptr ? *connection : db();
        Db::Transaction transaction(on);
        AMBPurchase::CashPurchase p;
        p.CashPurInvNo = number;
        p.AdoConnectionObject = &on;
        p.ConnectionString = connectionString();
        p.TaxType = "CP";
        p.PurchaseLogPrefix = "PLG";
        p.StockMovementPrefix = "STM";
        p.LastUpdate = kBought;
        if (adjust) adjust(p);
        if (!p.Process_Cash_Purchase()) {
            errDesc = p.ErrDesc();
            return "";
        }
        transaction.commit();
        return p.CashPurInvNo;
    }
    std::string processed(const std::string& number) {
        std::string errDesc;
        const std::string finalNo = processed(number, errDesc);
        EXPECT_FALSE(finalNo.empty()) << errDesc;
        return finalNo;
    }
};

}  // namespace PurchaseTesting
