#pragma once
// Purchase invoices of company DC, head office HO (document prefix PIV): processed receipt lines as
// the goods receipt leaves them, the invoice form's grid, and the form's save and process, each in
// a transaction of its own.

#include <functional>
#include <string>
#include <vector>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/tests/GRNFixture.h"

namespace PurchaseTesting {

inline const Text::DateTime kInvoiced = Text::DateTime::fromDateTime(2024, 3, 9, 11, 0, 0);

// One line of the invoice form's grid; by default 5 received at 10 billed at 10.
struct InvoiceLine {
    const char* tick = "1";
    const char* item = "I1";  // without the company prefix
    double qty = 5;
    double price = 10;         // the invoice's unit price
    double amount = 50;        // after the line discount, both currencies
    double net = 0;            // less the order's share; 0: the amount stands
    double share = 0;          // the order's discount share
    double sourceAmount = 50;  // the receipt's or order's line amount
    double sourcePrice = 10;
    double taxRate = 0;
    bool free = false;
    const char* receipt = "DCHOGRN1";
    int receiptLine = 1;
    const char* kind = "GRN";
    const char* order = "";  // full order number
    const char* receiptDate = "05/03/2024";
    const char* unit = "Each";
};

class PurchaseInvoiceTest : public GRNTest {
protected:
    static constexpr const char* kAccrual = "DCHOLI21002";
    static constexpr const char* kVariance = "DCHOEX51002";
    static constexpr const char* kDiscount = "DCHOIN41302";
    static constexpr const char* kPayable = "DCHOLI21001";

    static std::unique_ptr<GridModel::Grid> invoiceGrid(const std::vector<InvoiceLine>& lines, bool fromOrder = false) {
        namespace G = AMBPurchase::PurchaseInvoiceGrid;
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const InvoiceLine& l = lines[i];
            auto number = [&](int col, double value) { g->setText(r, col, Text::CStr(value)); };
            g->setText(r, G::Tick, l.tick);
            g->setText(r, fromOrder ? G::OrderNo : G::FullOrderNo, l.order);
            g->setText(r, G::ItemCode, l.item);
            g->setText(r, G::ItemName, std::string("Name of ") + l.item);
            g->setText(r, G::UnitCode, "1");
            g->setText(r, G::Unit, l.unit);
            number(G::UnitQty, 1);
            number(G::Quantity, l.qty);
            for (int col : {G::Amount, G::FCAmount}) number(col, l.amount);
            for (int col : {G::NetAmount, G::FCNetAmount}) number(col, l.net);
            for (int col : {G::OrderDiscountShare, G::FCOrderDiscountShare}) number(col, l.share);
            for (int col : {G::SourceAmount, G::SourceFCAmount}) number(col, l.sourceAmount);
            number(G::SourceUnitPrice, l.sourcePrice);
            number(G::UnitPrice, l.price);
            number(G::FCUnitPrice, l.price);
            number(G::TaxRate, l.taxRate);
            g->setText(r, G::FreeOfCharge, l.free ? "1" : "0");
            g->setText(r, G::GRNNo, l.receipt);
            g->setText(r, G::SourceLine, std::to_string(l.receiptLine));
            g->setText(r, G::ReceiptKind, l.kind);
            g->setText(r, G::GRNDate, l.receiptDate);
        }
        return g;
    }

    // What the invoice form sets for saving an invoice of received goods, totals from the lines.
    AMBPurchase::PurchaseInvoice invoice(GridModel::Grid* g, const std::vector<InvoiceLine>& lines,
                                         Db::Connection* connection = nullptr) {
        AMBPurchase::PurchaseInvoice inv;
        inv.AdoConnectionObject = connection != nullptr ? connection : &db();
        inv.ConnectionString = connectionString();
        inv.CompanyPrefix = "DC";
        inv.BranchPrefix = "HO";
        inv.DocumentPrefix = "PIV";
        inv.PurchaseInvDate = kInvoiced.datePart();
        inv.VendorCode = "DCV0001";
        inv.VendorName = "Harbour Supplies";
        inv.CurrencyCode = "USD";
        inv.CurrencySymbol = "$";
        inv.Purchase_Type = "Item";
        inv.InvoiceType = "GRN";
        inv.RefInvoiceType = "GRN";
        inv.LastUpdate = kInvoiced;
        inv.PInvoiceGridName = g;
        double total = 0;
        for (const InvoiceLine& l : lines)
            if (!l.free) {
                const double a = l.net != 0 ? l.net : l.amount;
                total += Text::RoundHalfEven(a + Text::RoundHalfEven(a * l.taxRate / 100, 2), 2);
            }
        inv.PurchaseInvSubTotal = inv.PurchaseInvFCSubTotal = total;
        inv.PurchaseInvAmount = inv.PurchaseInvFCAmount = total;
        return inv;
    }

    using Adjust = std::function<void(AMBPurchase::PurchaseInvoice&)>;
    // What the form sets for an invoice of an order of the kind.
    static Adjust fromOrder(const char* kind, const std::string& order) {
        return [=](AMBPurchase::PurchaseInvoice& i) {
            i.InvoiceType = i.RefInvoiceType = kind;
            i.PONo = order;
            i.PODate = kReceived.datePart();
        };
    }

    // Saves a new invoice in a transaction of its own; its temporary number, or "" with errDesc.
    std::string savedInvoice(const std::vector<InvoiceLine>& lines, std::string& errDesc, const Adjust& adjust = {},
                             bool fromOrder = false) {
        auto g = invoiceGrid(lines, fromOrder);
        Db::Transaction transaction(db());
        AMBPurchase::PurchaseInvoice inv = invoice(g.get(), lines);
        if (adjust) adjust(inv);
        if (!inv.Create_Purchase_Invoice()) {
            errDesc = inv.ErrDesc();
            return "";
        }
        transaction.commit();
        return inv.PurchaseInvNo;
    }
    std::string savedInvoice(const std::vector<InvoiceLine>& lines, const Adjust& adjust = {}, bool fromOrder = false) {
        std::string errDesc;
        const std::string number = savedInvoice(lines, errDesc, adjust, fromOrder);
        EXPECT_FALSE(number.empty()) << errDesc;
        return number;
    }

    // The form's processing: a fresh object in a transaction of its own; the final number or "".
    std::string processedInvoice(const std::string& number, std::string& errDesc, const Adjust& adjust = {},
                                 Db::Connection* connection = nullptr) {
        Db::Connection& on = connection != nullptr ? *connection : db();
        Db::Transaction transaction(on);
        AMBPurchase::PurchaseInvoice inv;
        inv.PurchaseInvNo = number;
        inv.AdoConnectionObject = &on;
        inv.ConnectionString = connectionString();
        inv.RefInvoiceType = "GRN";
        inv.TaxType = "PI";
        inv.LastUpdate = kInvoiced;
        if (adjust) adjust(inv);
        if (!inv.Process_Invoice()) {
            errDesc = inv.ErrDesc();
            return "";
        }
        transaction.commit();
        return inv.PurchaseInvNo;
    }
    std::string processedInvoice(const std::string& number, const Adjust& adjust = {}) {
        std::string errDesc;
        const std::string finalNo = processedInvoice(number, errDesc, adjust);
        EXPECT_FALSE(finalNo.empty()) << errDesc;
        return finalNo;
    }

    // A processed note's line as the receipt leaves it: 5 received at 10, or as given; its ledger
    // lines are not posted.
    void addReceiptLine(const std::string& note, int line, const std::string& item = "DCI1", double amount = 50,
                        double share = 0, const char* taxType = "Exempted", double taxRate = 0, bool free = false) {
        DocumentsStoredWithoutPostings();
        if (count("Goods_Receive_Master", "GRN_No = ?", {note}) == 0)
            db().execute("INSERT INTO Goods_Receive_Master (GRN_No, Company_Prefix, Branch_Prefix, GRN_Date, Vendor_Code, "
                         "Vendor_name, GRN_Ref_Document_No, GRN_Order_Date, Purchase_Type, Processed_Flag) VALUES "
                         "(?, 'DC', 'HO', ?, 'DCV0001', 'Harbour Supplies', ?, ?, 'Item', 1)",
                         {note, kReceived.datePart(), kOrder, kReceived.datePart()});
        db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                     "Unit_Qty, grn_qty, FOC_Flag, GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount, PO_Overall_Disc, "
                     "PO_Overall_FC_Disc, TaxType, TaxPercent) VALUES (?, ?, ?, ?, '1', 'Each', 1, 5, ?, 10, ?, ?, ?, ?, "
                     "?, ?)",
                     {note, line, item, "Name of " + item.substr(2), free ? 1 : 0, amount, amount, share, share,
                      taxType, taxRate});
    }

    // A new invoice of the vendor's receipts about to be offered their lines into `g`.
    AMBPurchase::PurchaseInvoice receiptOffer(GridModel::Grid& g) {
        AMBPurchase::PurchaseInvoice offer;
        offer.ConnectionString = connectionString();
        offer.PInvoiceGridName = &g;
        offer.VendorCode = "DCV0001";
        offer.Purchase_Type = "Item";
        return offer;
    }

    double vendorBalance() {
        return number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV0001'");
    }
};

}  // namespace PurchaseTesting
