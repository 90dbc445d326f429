/*
 * Prepares orders, items, accounts and tax codes through plain SQL and drives a goods receipt from
 * the form to its final number. grid() turns ReceiptLine values into cells, note() wires that grid
 * into a GRN, and saved() runs Create_GRN, commits and gives back a temporary number. processed()
 * hands that number to a new GRN with no grid, so processing depends on what saving left in the
 * database. Order lines and items are added by the derived tests and have to exist before a
 * receipt of them is processed.
 */
#pragma once
// Goods received notes against purchase orders of company DC, head office HO: the order rows as
// the order library leaves them, items of each costing type, a tax code of two authorities, the
// receipt form's grid, and the form's save and process, each in a transaction of its own.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/tests/PurchaseFixture.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace PurchaseTesting {

// An inline variable, so all sources that include this header share one object. It is the 5th of
// March, and the ledger text checked in the processing tests shows it day first as 05/03/2024, so
// a change here breaks that check.
inline const Text::DateTime kReceived = Text::DateTime::fromDateTime(2024, 3, 5, 10, 0, 0);

// One line of the receipt form's grid.
struct ReceiptLine {
    const char* item = "I1";  // without the company prefix
    // Both quantities are in the unit of the order line, boxes for instance, and not in stock
    // units.
    double ordered = 10;
    double received = 10;
    // Matches SL_No in the order's detail table.
    int orderLine = 1;
    // Stock units in one unit received: 2 boxes at 12 bring 24 into stock.
    double unitQty = 1;
    const char* unit = "Each";
    const char* location = "1";
    double share = 0;  // the order line's share of the order's discount
    const char* taxType = "Exempted";
    // In percent, to go with a taxType of Taxable: 5 on a net amount of 216 gives 10.80.
    double taxRate = 0;
    bool free = false;
    const char* account = "DCHOAS11002";
    bool ticked = true;
};

class GRNTest : public PurchaseTest {
protected:
    // Company DC, branch HO, stem LPO and number 7 in one string. note() refers to this order
    // unless a test changes the reference.
    static constexpr const char* kOrder = "DCHOLPO7";

    void SetUpCase() override {
        // The base set-up comes first because the rows below are added to the database it leaves.
        PurchaseTest::SetUpCase();
        addOrder(kOrder);
        LedgerChecks::AddAccount(db(), "DCHOLI21006", "DCHOLI210");
        LedgerChecks::AddAccount(db(), "DCHOLI21007", "DCHOLI210");
        db().execute("INSERT INTO TaxAuthorities (Code, Description, TaxRate, AccountNo) VALUES "
                     "('DCHOA1', 'State', 3, 'DCHOLI21006'), ('DCHOA2', 'City', 2, 'DCHOLI21007')");
        // 3 and 2 make the code's rate 5, which has to agree with the TaxPercent that processed()
        // sets along with this code.
        addTaxCode("DCHOT5", {{"DCHOA1", 3}, {"DCHOA2", 2}});
    }

    struct Share {
        const char* authority;
        double rate;
    };
    // A purchase code in the books at the sum of its authorities' shares.
    void addTaxCode(const std::string& code, const std::vector<Share>& shares) {
        double rate = 0;
        // The rate of the code is summed from its shares, so the two tables cannot disagree: 6 and
        // 4 give 10.
        for (const Share& s : shares) rate += s.rate;
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate, Tax_Type) VALUES"
                     " ('DC', 'HO', ?, ?, 'Purchase')",
                     {code, rate});
        // The name stored here differs from the authority's Description, so a message shows which
        // table it was read from: the refusal for DCHOA3 says 'Port' and not 'Name of DCHOA3'.
        for (const Share& s : shares)
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                         "VALUES (?, ?, ?, ?)",
                         {code, s.authority, std::string("Name of ") + s.authority, s.rate});
    }

    // An order as processing leaves it; stem "LPO" or "IPO".
    void addOrder(const std::string& number, const std::string& stem = "LPO", const Db::Value& purchaseType = "Item",
                  bool invoiced = false, double discountPercent = 0) {
        // The stem is joined into the statement because table and column names cannot be bound as
        // parameters, so it has to be a fixed text from the test. Processed_Flag is written as 1
        // whatever the arguments.
        db().execute("INSERT INTO " + stem + "_Master (" + stem + "_No, Company_Prefix, Branch_Prefix, Vendor_Code, " +
                         "Purchase_Type, Invoiced_Flag, Processed_Flag, " + stem + "_Discount_Percent) VALUES "
                         "(?, 'DC', 'HO', 'DCV0001', ?, ?, 1, ?)",
                     {number, purchaseType, invoiced ? 1 : 0, discountPercent});
    }
    // An order line: its amount after discount, quantity and discount per unit, document currency.
    void addOrderLine(const std::string& number, int line, double amount, double quantity, double discount = 0,
                      const std::string& stem = "LPO", const std::string& item = "DCI1") {
        // The line starts with nothing received. Unit_Qty and the line's shares of the order
        // discount are not written here, so a test that needs them updates the row afterwards.
        db().execute("INSERT INTO " + stem + "_Detail (" + stem + "_No, SL_No, Item_Code, " + stem + "_FCItem_Amount, " +
                         stem + "_Qty, " + stem + "_FCItem_Discount_Amount, Received_Qty) VALUES (?, ?, ?, ?, ?, ?, 0)",
                     {number, line, item, amount, quantity, discount});
    }
    void addItem(const std::string& code, const std::string& costing = "FIFO", int type = 0, double stock = 0,
                 double value = 0) {
        // The code needs its two-letter company prefix, which substr(2) cuts off for the name; a
        // code shorter than that throws. Landed cost 7 and 100 on order are fixed starting points
        // that the processing tests count from. The average is value over stock, 1000 / 100 = 10,
        // or 0 without stock so that nothing is divided by zero.
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, "
                     "Stock_In_Hand, Stock_Amount, Average_Cost, Landed_Cost, Purchase_Order_Qty) "
                     "VALUES (?, 'DC', ?, ?, ?, ?, ?, ?, 7, 100)",
                     {code, "Name of " + code.substr(2), type, costing, stock, value, stock > 0 ? value / stock : 0.0});
        // An item opened at 0 gets its Item_Master row and nothing more.
        if (stock != 0) openingStock(code, stock, value);
    }

    static std::unique_ptr<GridModel::Grid> grid(const std::vector<ReceiptLine>& lines) {
        namespace G = AMBPurchase::GRNGrid;
        // One row for the header and one blank row after the lines: two lines make a grid of 4
        // rows.
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const ReceiptLine& l = lines[i];
            // A ticked box is held as -1, an empty one as 0.
            g->setText(r, G::Tick, l.ticked ? "-1" : "0");
            g->setText(r, G::ItemCode, l.item);
            g->setText(r, G::ItemName, std::string("Name of ") + l.item);
            g->setText(r, G::Unit, l.unit);
            g->setText(r, G::UnitCode, "1");
            g->setText(r, G::UnitQty, Text::CStr(l.unitQty));
            g->setText(r, G::OrderedQty, Text::CStr(l.ordered));
            g->setText(r, G::ReceivedQty, Text::CStr(l.received));
            g->setText(r, G::LocationCode, l.location);
            g->setText(r, G::OrderLine, std::to_string(l.orderLine));
            g->setText(r, G::AccountNo, l.account);
            g->setText(r, G::FreeOfCharge, l.free ? "1" : "0");
            // The home and foreign shares are written as equal, which fits the exchange rate of 1
            // in note(). A test that combines another rate with a share has to set the two cells
            // itself.
            g->setText(r, G::OverallDiscount, Text::CStr(l.share));
            g->setText(r, G::OverallFCDiscount, Text::CStr(l.share));
            g->setText(r, G::TaxType, l.taxType);
            g->setText(r, G::TaxRate, Text::CStr(l.taxRate));
        }
        return g;
    }

    // What the receipt form sets for saving.
    AMBPurchase::GRN note(GridModel::Grid* g, Db::Connection* connection = nullptr) {
        AMBPurchase::GRN n;
        // Without a connection from the caller the fixture's own is used.
        n.AdoConnectionObject = connection != nullptr ? connection : &db();
        n.CompanyPrefix = "DC";
        n.BranchPrefix = "HO";
        n.DocumentPrefix = "GRN";
        n.VendorCode = "DCV0001";
        n.VendorName = "Harbour Supplies";
        n.CurrencyCode = "USD";
        n.CurrencySymbol = "$";
        // The date alone, while LastUpdate below keeps the time of 10:00 as well.
        n.GRNDate = kReceived.datePart();
        n.OrderDate = kReceived.datePart();
        n.GRNRefDocumentNo = kOrder;
        n.GRNRefDocumentPrefix = "LPO";
        n.ExchangeRate = 1;
        n.LastUpdate = kReceived;
        // A plain pointer: the caller has to keep the grid alive for as long as the note is used.
        n.GridName = g;
        return n;
    }

    // Saves a new note in a transaction of its own; its temporary number, or "" with errDesc.
    std::string saved(const std::vector<ReceiptLine>& lines, std::string& errDesc,
                      const std::function<void(AMBPurchase::GRN&)>& adjust = {}) {
        auto g = grid(lines);
        Db::Transaction transaction(db());
        AMBPurchase::GRN n = note(g.get());
        // Runs after the defaults, so a test can override any of them. The check comes first
        // because calling an empty std::function throws.
        if (adjust) adjust(n);
        if (!n.Create_GRN()) {
            // The message is copied on a refusal, and errDesc stays as it was on success. The
            // return that follows skips the commit.
            errDesc = n.ErrDesc();
            return "";
        }
        transaction.commit();
        return n.GRNNo;
    }
    std::string saved(const std::vector<ReceiptLine>& lines) {
        std::string errDesc;
        const std::string number = saved(lines, errDesc);
        // EXPECT and not ASSERT, because the bare return inside ASSERT does not compile in a
        // function that returns a string.
        EXPECT_FALSE(number.empty()) << errDesc;
        return number;
    }

    // The form's processing: a fresh object in a transaction of its own; the final number or "".
    std::string processed(const std::string& number, std::string& errDesc,
                          const std::function<void(AMBPurchase::GRN&)>& adjust = {},
                          Db::Connection* connection = nullptr) {
        // The transaction and the note have to share one connection, or the commit below would not
        // cover the note's rows.
        Db::Connection& on = connection != nullptr ? *connection : db();
        Db::Transaction transaction(on);
        AMBPurchase::GRN n;
        n.GRNNo = number;
        n.AdoConnectionObject = &on;
        n.ConnectionString = connectionString();
        n.TaxType = "GRN";
        n.TaxCode = "DCHOT5";
        n.TaxPercent = 5;
        n.PurchaseLogPrefix = "PLG";
        n.StockMovementPrefix = "STM";
        n.LastUpdate = kReceived;
        if (adjust) adjust(n);
        if (!n.ProcessGRN()) {
            errDesc = n.ErrDesc();
            return "";
        }
        transaction.commit();
        // ProcessGRN has replaced the temporary number by now, so this is the final one, such as
        // DCHOGRN53.
        return n.GRNNo;
    }
    std::string processed(const std::string& number) {
        std::string errDesc;
        const std::string finalNo = processed(number, errDesc);
        EXPECT_FALSE(finalNo.empty()) << errDesc;
        return finalNo;
    }
};

}  // namespace PurchaseTesting
