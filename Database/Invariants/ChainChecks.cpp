#include "Database/Invariants/ChainChecks.h"

#include <cmath>
#include <sstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBSystem/SourceTakes.h"
#include "Database/Invariants/Digits.h"

namespace ChainChecks {
namespace {

// One link of a chain: a query giving each source line (Doc, Line) with what it holds (Have) and
// what its followers took (Used), both in base units.
struct Link {
    const char* held;  // "ordered"
    const char* used;  // "delivered"
    std::string sql;
};

// A line against what the record of takes holds taken of it.
std::string recorded(const AMBSystem::SourceLines& lines) {
    return std::string("SELECT s.") + lines.number + " AS Doc, s.SL_No AS Line, s." + lines.quantity +
           " * COALESCE(s.Unit_Qty, 1) AS Have, " + AMBSystem::TakenSql(lines, "s", AMBSystem::Holding::Processed) +
           " * COALESCE(s.Unit_Qty, 1) AS Used FROM " + lines.detail + " s";
}

struct Followers {
    const char* detail;
    const char* master;
    const char* key;
    const char* processed;
    const char* quantity;
};

// What the processed, uncancelled follower lines of a source line took, in base units; `where`
// ties a follower line f and its master m to the source line.
std::string taken(const Followers& f, const std::string& where) {
    return std::string("COALESCE((SELECT SUM(f.") + f.quantity + " * COALESCE(f.Unit_Qty, 1)) FROM " + f.detail +
           " f JOIN " + f.master + " m ON m." + f.key + " = f." + f.key + " WHERE m." + f.processed +
           " <> 0 AND COALESCE(m.Cancel_Flag, 0) = 0 AND " + where + "), 0)";
}

// A source line against its followers (and counters already in base units).
std::string sourceAgainst(const std::string& table, const std::string& number, const std::string& quantity,
                          const std::string& used) {
    return "SELECT s." + number + " AS Doc, s.SL_No AS Line, s." + quantity + " * COALESCE(s.Unit_Qty, 1) AS Have, " +
           used + " AS Used FROM " + table + " s";
}

constexpr Followers kDeliveries{"Delivery_Detail", "Delivery_Master", "Delivery_No", "Processed_Flag", "Delivery_Qty"};
constexpr Followers kInvoices{"Sales_Invoice_Detail", "Sales_Invoice_Master", "Sales_Inv_No", "Processed_Flag",
                              "Sales_Inv_Qty"};
constexpr Followers kReceipts{"Goods_Receive_Detail", "Goods_Receive_Master", "GRN_No", "Processed_Flag", "grn_qty"};
constexpr Followers kBills{"Purchase_Invoice_Detail", "Purchase_Invoice_Master", "Purchase_Inv_No", "Processed_Flag",
                           "Purchase_Inv_Qty"};

const std::string kReturned = std::string("COALESCE(s.") + AMBSystem::kReturned + ", 0) * COALESCE(s.Unit_Qty, 1)";

// What the processed invoices of a purchase order line s bill, by the order itself or through its
// goods receipts, and what was sent back against those receipts, in base units.
std::string orderLineBilledAndReturned() {
    const std::string ofOrder = taken(kBills, "COALESCE(m.Invoice_Type, 'GRN') <> 'GRN' AND f.Order_No = s.LPO_No AND "
                                              "(f.GRN_SL_NO = s.SL_No OR (f.GRN_SL_NO IS NULL AND f.Item_Code = s.Item_Code))");
    const std::string receiptLine = "JOIN Goods_Receive_Master r ON r.GRN_No = g.GRN_No WHERE r.GRN_Ref_Document_No = "
                                    "s.LPO_No AND g.POD_SL_NO = s.SL_No AND r.Processed_Flag <> 0 AND "
                                    "COALESCE(r.Cancel_Flag, 0) = 0";
    const std::string ofReceipts =
        "COALESCE((SELECT SUM(f.Purchase_Inv_Qty * COALESCE(f.Unit_Qty, 1)) FROM Purchase_Invoice_Detail f JOIN "
        "Purchase_Invoice_Master m ON m.Purchase_Inv_No = f.Purchase_Inv_No JOIN Goods_Receive_Detail g ON g.GRN_No = "
        "f.GRN_No AND g.SL_No = f.GRN_SL_NO " + receiptLine + " AND m.Processed_Flag <> 0 AND COALESCE(m.Cancel_Flag, 0) "
        "= 0 AND COALESCE(m.Invoice_Type, 'GRN') = 'GRN' AND UPPER(COALESCE(f.GRN_Flag, '')) = 'GRN'), 0)";
    const std::string returned = std::string("COALESCE((SELECT SUM(g.") + AMBSystem::kReturned +
                                 " * COALESCE(g.Unit_Qty, 1)) FROM Goods_Receive_Detail g " + receiptLine + "), 0)";
    return ofOrder + " + " + ofReceipts + " + " + returned;
}

std::vector<Link> links() {
    std::vector<Link> all = {
        {"ordered", "delivered", recorded(AMBSystem::SalesOrderLines())},
        {"ordered", "delivered by deliveries",
         sourceAgainst("Sales_Order_Detail", "Sales_Ord_No", "Sales_Ord_Ordered_Qty",
                       taken(kDeliveries, "m.Source_No = s.Sales_Ord_No AND f.Sales_Ord_Dtl_SL_No = s.SL_No"))},
        {"ordered", "received", recorded(AMBSystem::PurchaseOrderLines("LPO"))},
        {"ordered", "received", recorded(AMBSystem::PurchaseOrderLines("IPO"))},
        {"ordered", "received by goods receipts",
         sourceAgainst("LPO_Detail", "LPO_No", "LPO_Qty",
                       taken(kReceipts, "m.GRN_Ref_Document_No = s.LPO_No AND f.POD_SL_NO = s.SL_No"))},
        {"ordered", "billed and returned against receipts",
         sourceAgainst("LPO_Detail", "LPO_No", "LPO_Qty", orderLineBilledAndReturned())},
        {"received", "billed by invoices and returned",
         sourceAgainst("Goods_Receive_Detail", "GRN_No", "grn_qty",
                       kReturned + " + " +
                           taken(kBills, "UPPER(COALESCE(f.GRN_Flag, 'GRN')) = 'GRN' AND f.GRN_No = s.GRN_No AND "
                                         "f.GRN_SL_NO = s.SL_No"))},
        {"invoiced", "returned", recorded(AMBSystem::SalesInvoiceLines())},
        {"sold", "returned", recorded(AMBSystem::CashMemoLines())},
        {"received", "billed and returned", recorded(AMBSystem::ReceiptLines())},
        {"bought", "returned", recorded(AMBSystem::PurchaseInvoiceLines())},
        {"bought", "returned", recorded(AMBSystem::CashPurchaseLines())},
        {"delivered", "invoiced and returned", recorded(AMBSystem::DeliveryLines())},
        {"delivered", "invoiced and returned", recorded(AMBSystem::DirectDeliveryLines())},
    };
    // A delivery and a direct delivery are billed alike.
    for (const std::string stem : {"Delivery", "Direct_Delivery"}) {
        const std::string number = stem + "_No", quantity = stem + "_Qty";
        all.push_back({"delivered", "billed by invoices and returned",
                       sourceAgainst(stem + "_Detail", number, quantity,
                                     kReturned + " + " +
                                         taken(kInvoices, "f.Delivery_No = s." + number + " AND f.Delivery_Dtl_SL_No = s.SL_No"))});
    }
    return all;
}

}  // namespace

::testing::AssertionResult SourceLinesCoverFollowers(Db::Connection& db) {
    const int digits = Invariants::QuantityDigits(db);
    std::ostringstream faults;
    for (const Link& link : links()) {
        Db::Recordset lines = db.query(link.sql + " ORDER BY 1, 2");
        for (; !lines.eof(); lines.moveNext()) {
            const double have = lines["Have"].toDouble(), used = lines["Used"].toDouble();
            // A line of a negative quantity (a return at the till) holds nothing to take.
            if (used <= 0 || used <= have || Invariants::AgreeToDigits(used, have, digits)) continue;
            faults << "\n  " << lines["Doc"].toString() << " line " << lines["Line"].toString() << ": " << link.held
                   << " " << Db::doubleToText(have) << ", " << link.used << " " << Db::doubleToText(used);
        }
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "source lines taken past what they hold:" << faults.str();
}

namespace {

// A source line's money against what its followers took of it: each row Doc, Line, Have, Used and
// Unlike, the followers priced otherwise than the line: their lines' money is not the line's.
struct MoneyLink {
    const char* held;
    const char* used;
    std::string sql;
};

// Prices a follower line f and its source line s compare by; no price pair: the follower takes
// the source's price by construction.
struct LinePrices {
    std::string sourcePrice, sourceDiscount;
    std::string price, discount;
};

std::string differ(const std::string& a, const std::string& b) {
    return "ABS(COALESCE(" + a + ", 0) - COALESCE(" + b + ", 0)) > 0.000001";
}

std::string followerMoney(const std::string& detail, const std::string& master, const std::string& key,
                          const std::string& net, const LinePrices& p, const std::string& where) {
    const std::string from = " FROM " + detail + " f JOIN " + master + " m ON m." + key + " = f." + key +
                             " WHERE m.Processed_Flag <> 0 AND COALESCE(m.Cancel_Flag, 0) = 0 AND " + where;
    const std::string priced = p.price.empty() ? "" : differ(p.price, p.sourcePrice) + " OR ";
    return "COALESCE((SELECT SUM(" + net + ")" + from + "), 0) AS Used, (SELECT COUNT(*)" + from + " AND (" + priced +
           differ(p.discount, p.sourceDiscount) + ")) AS Unlike";
}

// A delivery or direct delivery line's discount: the order's share or, without one, its own.
std::string deliveryDiscount(const std::string& stem) {
    return "COALESCE(NULLIF(s.Sales_Ord_Overall_Disc, 0), s." + stem + "_OverAll_Disc_Amount)";
}

// Purchase invoice lines billing a source line s, priced as it, in the document currency: their
// amounts are stored net of the order's discount share.
std::string purchaseBills(const std::string& sourcePrice, const std::string& sourceDiscount, const std::string& where) {
    return followerMoney("Purchase_Invoice_Detail", "Purchase_Invoice_Master", "Purchase_Inv_No",
                         "COALESCE(f.Purchase_Inv_FC_Item_Amount, 0)",
                         {sourcePrice, sourceDiscount, "f.Purchase_Inv_Unit_Price", "f.Purchase_Inv_Item_FC_Disc_Amount"},
                         where);
}

std::vector<MoneyLink> moneyLinks() {
    std::vector<MoneyLink> all = {
        {"ordered net", "delivered net",
         "SELECT s.Sales_Ord_No AS Doc, s.SL_No AS Line, COALESCE(s.Sales_Ord_Item_Amount, 0) - "
         "COALESCE(s.Sales_Ord_Overall_Disc, 0) AS Have, " +
             followerMoney("Delivery_Detail", "Delivery_Master", "Delivery_No",
                           "COALESCE(f.Delivery_Item_Amount, 0) - COALESCE(f.Sales_Ord_Overall_Disc, 0)",
                           {"s.Sales_Ord_Unit_Price", "s.Sales_Ord_Disc_Amount", "f.Delivery_Dtl_Unit_Price",
                            "f.Delivery_Disc_Amount"},
                           "m.Source_No = s.Sales_Ord_No AND f.Sales_Ord_Dtl_SL_No = s.SL_No") +
             " FROM Sales_Order_Detail s"},
    };
    // An invoice bills a delivery line in the delivery's currency.
    for (const std::string stem : {"Delivery", "Direct_Delivery"}) {
        const std::string number = stem + "_No";
        const std::string shareOf = deliveryDiscount(stem);
        // A direct delivery keeps its own share in each currency; a delivery only a home one.
        const std::string ownShown = stem == "Direct_Delivery" ? "s.Direct_Delivery_OverAll_Fc_Disc_Amount"
                                                               : "s." + stem + "_OverAll_Disc_Amount";
        all.push_back(
            {"delivered net", "invoiced net",
             "SELECT s." + number + " AS Doc, s.SL_No AS Line, CASE WHEN COALESCE(d.Foreign_Currency_Flag, 0) <> 0 THEN "
             "COALESCE(s." + stem + "_FC_Item_Amount, 0) - COALESCE(NULLIF(s.Sales_Ord_Overall_FC_Disc, 0), " + ownShown +
                 ", 0) ELSE COALESCE(s." + stem + "_Item_Amount, 0) - COALESCE(" + shareOf +
                 ", 0) END AS Have, " +
                 followerMoney("Sales_Invoice_Detail", "Sales_Invoice_Master", "Sales_Inv_No",
                               "COALESCE(f.Sales_Inv_Item_Amount, 0) - COALESCE(f.Sales_Ord_Overall_Disc, 0)",
                               {"s." + stem + "_Dtl_FC_Unit_Price", "s." + stem + "_FC_Disc_Amount",
                                "f.Sales_Inv_FC_Unit_Price", "f.Sales_Inv_Dtl_FC_Disc_Amount"},
                               "f.Delivery_No = s." + number + " AND f.Delivery_Dtl_SL_No = s.SL_No") +
                 " FROM " + stem + "_Detail s JOIN " + stem + "_Master d ON d." + number + " = s." + number});
    }
    // Orders, receipts and their bills compare in the order's currency, which all of them carry:
    // no foreign order needs skipping.
    for (const std::string stem : {"LPO", "IPO"}) {
        const std::string number = stem + "_No", share = "s." + stem + "_Overall_FC_Disc";
        const std::string order = "SELECT s." + number + " AS Doc, s.SL_No AS Line, COALESCE(s." + stem +
                                  "_FCItem_Amount, 0) - COALESCE(" + share + ", 0) AS Have, ";
        // A receipt takes its order line's price: only a discount of its own tells it apart.
        all.push_back({"ordered net", "received net",
                       order +
                           followerMoney("Goods_Receive_Detail", "Goods_Receive_Master", "GRN_No",
                                         "COALESCE(f.GRN_FC_Item_Amount, 0) - COALESCE(f.PO_Overall_FC_Disc, 0)",
                                         {"", "s." + stem + "_FCItem_Discount_Amount", "", "f.GRN_FC_Item_Disc_Amount"},
                                         "m.GRN_Ref_Document_No = s." + number + " AND f.POD_SL_NO = s.SL_No") +
                           " FROM " + stem + "_Detail s"});
        all.push_back({"ordered net", "billed by the order net",
                       order +
                           purchaseBills("s." + stem + "_Unit_Price", "s." + stem + "_FCItem_Discount_Amount",
                                         "COALESCE(m.Invoice_Type, 'GRN') <> 'GRN' AND f.Order_No = s." + number +
                                             " AND f.GRN_SL_NO = s.SL_No") +
                           " FROM " + stem + "_Detail s"});
    }
    all.push_back({"received net", "billed net",
                   "SELECT s.GRN_No AS Doc, s.SL_No AS Line, COALESCE(s.GRN_FC_Item_Amount, 0) - "
                   "COALESCE(s.PO_Overall_FC_Disc, 0) AS Have, " +
                       purchaseBills("s.GRN_Unit_Price", "s.GRN_FC_Item_Disc_Amount",
                                     "UPPER(COALESCE(f.GRN_Flag, 'GRN')) = 'GRN' AND f.GRN_No = s.GRN_No AND "
                                     "f.GRN_SL_NO = s.SL_No") +
                       " FROM Goods_Receive_Detail s"});
    return all;
}

// A kind of return: its tables, the source it names, how a line finds its source line (by line
// number, or by item where the source has it on one line only) and what it credits before tax.
struct Returns {
    const char* master;
    const char* detail;
    const char* number;
    const char* quantity;
    const char* source;      // the master's column naming the source document
    bool byIdentity;         // by its number's identity in the return's branch, as the form shows it
    const char* sourceKind;  // the master's column naming its kind
    const char* sourceKey;   // a source line's column a return line names it by
    const char* returnKey;
    const char* price;
    const char* discount;
    const char* credited;    // on the master m: its lines less its discount
};

constexpr Returns kSalesReturns{"Sales_Return_Master", "Sales_Return_Detail", "Sales_Rtn_No", "Sales_Rtn_Qty",
                                "Ref_No", false, "Ref_Doc_Type", "SL_No", "Ref_SL_No", "Sales_Rtn_FC_Unit_Price",
                                "Sales_Rtn_FC_Disc_Amount",
                                "COALESCE(m.Sales_Rtn_SubTotal, 0) - COALESCE(m.Sales_Rtn_Disc_Amount, 0)"};
constexpr Returns kPurchaseReturns{"Purchase_Return_Master", "Purchase_Return_Detail", "Purchase_Rtn_No",
                                   "pur_rtn_qty", "Purchase_Rtn_Ref_No", true, "Purchase_ref_Doc", "Item_Code", "Item_Code",
                                   "Purchase_Rtn_Unit_Price", "Purchase_Rtn_FC_Item_Discount_Amount",
                                   "COALESCE(m.Purchase_Rtn_SubTotal, 0) - COALESCE(m.Purchase_Rtn_Disc_Amount, 0)"};

// A source a return names by kind: its lines, what a line holds after the discounts on it (on s)
// and the price a return line priced as sold carries.
struct ReturnedFrom {
    const Returns& returns;
    std::string kind, detail, number, quantity, net, price, discount;
    const char* name;  // "invoice"
    std::string master = "", identity = "";  // of a source named by identity
};

// The number of the source a return m names.
std::string sourceNumberOf(const ReturnedFrom& k) {
    const Returns& t = k.returns;
    if (!t.byIdentity) return std::string("m.") + t.source;
    return "(SELECT MAX(n." + k.number + ") FROM " + k.master + " n WHERE CAST(CAST(n." + k.identity +
           " AS INTEGER) AS TEXT) = TRIM(m." + t.source + ") AND n.Company_Prefix = m.Company_Prefix AND "
           "n.Branch_Prefix = m.Branch_Prefix AND n.Processed_Flag <> 0)";
}

// Per processed home-currency return of the source whose lines are priced as sold: what it
// credits and its lines' quantity shares of their source lines' net, a free line's left out (it
// credits nothing). A return line finding no
// one source line leaves its return out.
std::string returnCredits(const ReturnedFrom& k) {
    const Returns& t = k.returns;
    const std::string sourceNo = sourceNumberOf(k);
    const auto lineOf = [&](const std::string& source, const std::string& returned) {
        return source + "." + k.number + " = " + sourceNo + " AND " + source + "." + t.sourceKey + " = " + returned +
               "." + t.returnKey;
    };
    return std::string("SELECT m.") + t.number + " AS Doc, COUNT(*) AS Parts, MAX(" + t.credited +
           ") AS Credited, SUM(r." + t.quantity + " * COALESCE(r.Unit_Qty, 1) / (s." + k.quantity +
           " * COALESCE(s.Unit_Qty, 1)) * (" + k.net + ")) AS Share FROM " + t.master + " m JOIN " + t.detail +
           " r ON r." + t.number + " = m." + t.number + " JOIN " + k.detail + " s ON " + lineOf("s", "r") +
           " WHERE m.Processed_Flag <> 0 AND COALESCE(m.Cancel_Flag, 0) = 0 AND m." + t.sourceKind + " = '" + k.kind +
           "' AND COALESCE(m.Foreign_Currency_Flag, 0) = 0 AND s." + k.quantity +
           " <> 0 AND COALESCE(s.FOC_Flag, 0) = 0 AND NOT EXISTS (SELECT 1 FROM " +
           t.detail + " o LEFT JOIN " + k.detail + " v ON " + lineOf("v", "o") + " WHERE o." + t.number + " = m." +
           t.number + " AND (v.SL_No IS NULL OR " + differ("o." + std::string(t.price), "v." + k.price) + " OR " +
           differ("o." + std::string(t.discount), "v." + k.discount) + " OR EXISTS (SELECT 1 FROM " + k.detail +
           " w WHERE " + lineOf("w", "o") + " AND w.SL_No <> v.SL_No))) GROUP BY m." + t.number + " ORDER BY m." +
           t.number;
}

std::vector<ReturnedFrom> returnSources() {
    std::vector<ReturnedFrom> all = {
        {kSalesReturns, "INV", "Sales_Invoice_Detail", "Sales_Inv_No", "Sales_Inv_Qty",
         "COALESCE(s.Sales_Inv_Item_Amount, 0) - COALESCE(s.Sales_Inv_Overall_Disc_Amount, 0)", "Sales_Inv_FC_Unit_Price",
         "Sales_Inv_Dtl_FC_Disc_Amount", "invoice"},
        // An invoice's lines are stored net of the order's share; a receipt's are not.
        {kPurchaseReturns, "INV", "Purchase_Invoice_Detail", "Purchase_Inv_No", "Purchase_Inv_Qty",
         "COALESCE(s.Purchase_Inv_Item_Amount, 0) - COALESCE(s.Purchase_Inv_Overall_Disc_Amount, 0)",
         "Purchase_Inv_Unit_Price", "Purchase_Inv_Item_FC_Disc_Amount", "invoice", "Purchase_Invoice_Master",
         "Purchase_Inv_Identity"},
        {kPurchaseReturns, "REC", "Goods_Receive_Detail", "GRN_No", "grn_qty",
         "COALESCE(s.GRN_Item_Amount, 0) - COALESCE(s.PO_Overall_Disc, 0)", "GRN_Unit_Price", "GRN_FC_Item_Disc_Amount",
         "receipt", "Goods_Receive_Master", "GRN_Identity"},
    };
    for (const auto& [kind, stem] : {std::pair{"DEL", "Delivery"}, std::pair{"DDL", "Direct_Delivery"}}) {
        const std::string s = stem;
        all.push_back({kSalesReturns, kind, s + "_Detail", s + "_No", s + "_Qty",
                       "COALESCE(s." + s + "_Item_Amount, 0) - COALESCE(" + deliveryDiscount(s) + ", 0)",
                       s + "_Dtl_FC_Unit_Price", s + "_FC_Disc_Amount", "delivery"});
    }
    return all;
}

}  // namespace

::testing::AssertionResult FollowersTakeTheirLinesMoney(Db::Connection& db) {
    std::ostringstream faults;
    for (const MoneyLink& link : moneyLinks()) {
        Db::Recordset lines = db.query(link.sql + " ORDER BY 1, 2");
        for (; !lines.eof(); lines.moveNext()) {
            const double have = lines["Have"].toDouble(), used = lines["Used"].toDouble();
            // Parts of a line are shares of it by running total: together never more than it.
            if (have <= 0 || used <= have + 0.005 || lines["Unlike"].toInt64() > 0) continue;
            faults << "\n  " << lines["Doc"].toString() << " line " << lines["Line"].toString() << ": " << link.held
                   << " " << Invariants::MoneyText(have) << ", " << link.used << " " << Invariants::MoneyText(used);
        }
    }
    for (const ReturnedFrom& source : returnSources())
        for (Db::Recordset r = db.query(returnCredits(source)); !r.eof(); r.moveNext()) {
            const double credited = r["Credited"].toDouble(), share = r["Share"].toDouble();
            // Amount and discount each taken by running total: two cents a line either way.
            if (std::fabs(credited - share) <= 0.02 * r["Parts"].toDouble() + 0.000001) continue;
            faults << "\n  return " << r["Doc"].toString() << ": credits " << Invariants::MoneyText(credited)
                   << ", its lines' share of their " << source.name << " lines " << Invariants::MoneyText(share);
        }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "followers apart from their source lines' money:" << faults.str();
}

namespace {

// Per branch: what its processed receipts credit the accrual with for goods kept and not billed,
// by what is left of each line.
std::string unbilledReceipts() {
    return "SELECT r.Company_Prefix AS Company, r.Branch_Prefix AS Branch, COUNT(*) AS Lines, "
           "SUM((COALESCE(g.GRN_Item_Amount, 0) - COALESCE(g.PO_Overall_Disc, 0)) * (1 + CASE WHEN g.TaxType = "
           "'Taxable' THEN COALESCE(g.TaxPercent, 0) ELSE 0 END / 100) * " +
           AMBSystem::LeftSql(AMBSystem::ReceiptLines(), "g", AMBSystem::Holding::Processed) +
           " / g.grn_qty) AS Held FROM Goods_Receive_Detail g JOIN Goods_Receive_Master r ON r.GRN_No = g.GRN_No WHERE "
           "r.Processed_Flag <> 0 AND COALESCE(r.Cancel_Flag, 0) = 0 AND COALESCE(g.FOC_Flag, 0) = 0 AND g.grn_qty <> 0 "
           "GROUP BY r.Company_Prefix, r.Branch_Prefix";
}

// Per branch: what invoices of an order billed beyond the goods of it they cover (receipt lines
// counted billed with no invoice of their own), at what those invoices cleared of the line a unit:
// its amount after its discount share, with its tax at its rate. An item that moves no stock is
// billed ahead to its account, not the accrual.
const std::string& billedAhead() {
    static const std::string sql =
        std::string("SELECT o.Company_Prefix AS Company, o.Branch_Prefix AS Branch, COUNT(*) AS Lines, SUM(COALESCE((SELECT "
        "SUM((COALESCE(d.GRN_Item_Amount, 0) * d.Purchase_Inv_Qty / d.grn_qty - COALESCE(d.PO_Disc_Amount, 0)) * (1 + "
        "CASE WHEN d.TaxType = 'Taxable' THEN COALESCE(d.TaxPercent, 0) ELSE 0 END / 100)) / SUM(d.Purchase_Inv_Qty) FROM "
        "Purchase_Invoice_Detail d JOIN Purchase_Invoice_Master m ON m.Purchase_Inv_No = d.Purchase_Inv_No WHERE "
        "m.Processed_Flag <> 0 AND COALESCE(m.Invoice_Type, 'GRN') <> 'GRN' AND d.Order_No = l.LPO_No AND d.GRN_SL_NO = "
        "l.SL_No AND d.grn_qty <> 0 AND d.Purchase_Inv_Qty <> 0), 0) * (COALESCE((SELECT SUM(d.Purchase_Inv_Qty) FROM "
        "Purchase_Invoice_Detail d JOIN Purchase_Invoice_Master m ON m.Purchase_Inv_No = d.Purchase_Inv_No WHERE "
        "m.Processed_Flag <> 0 AND COALESCE(m.Invoice_Type, 'GRN') <> 'GRN' AND d.Order_No = l.LPO_No AND d.GRN_SL_NO = "
        "l.SL_No), 0) - COALESCE((SELECT SUM(g.grn_qty - ") + AMBSystem::CountedSql(AMBSystem::ReceiptLines(), "g") +
        ") FROM Goods_Receive_Detail g JOIN "
        "Goods_Receive_Master r ON r.GRN_No = g.GRN_No WHERE r.GRN_Ref_Document_No = l.LPO_No AND g.POD_SL_NO = l.SL_No "
        "AND r.Processed_Flag <> 0 AND COALESCE(r.Cancel_Flag, 0) = 0 AND " + AMBSystem::WholeSql(AMBSystem::ReceiptLines(), "g") +
        " AND NOT EXISTS "
        "(SELECT 1 FROM Purchase_Invoice_Detail b JOIN Purchase_Invoice_Master bm ON bm.Purchase_Inv_No = b.Purchase_Inv_No "
        "WHERE bm.Processed_Flag <> 0 AND b.GRN_No = g.GRN_No AND b.GRN_SL_NO = g.SL_No)), 0))) AS Held FROM LPO_Detail l "
        "JOIN LPO_Master o ON o.LPO_No = l.LPO_No LEFT JOIN Item_Master i ON i.Item_Code = l.Item_Code WHERE l.LPO_Qty <> "
        "0 AND COALESCE(l.FOC_Flag, 0) = 0 AND COALESCE(i.Item_Type, 0) IN (0, 3) GROUP BY o.Company_Prefix, "
        "o.Branch_Prefix";
    return sql;
}

// Per branch: goods sent back other than against their receipt wait on the accrual for their
// charge back to the vendor: each processed return's lines and tax, as its document holds them;
// goods that came free go back off the free-goods account instead. The close purges none of these
// returns, so what it carries of them still stands on them.
constexpr const char* kSentBack =
    "SELECT r.Company_Prefix AS Company, r.Branch_Prefix AS Branch, COUNT(*) AS Lines, SUM(COALESCE((SELECT "
    "SUM(d.purchase_rtn_item_amount) FROM Purchase_Return_Detail d WHERE d.Purchase_Rtn_No = r.Purchase_Rtn_No AND "
    "COALESCE(d.FOC_Flag, 0) = 0), 0) + "
    "COALESCE(r.PR_TaxAmount, 0)) AS Held FROM Purchase_Return_Master r WHERE r.Processed_Flag <> 0 AND "
    "COALESCE(r.Cancel_Flag, 0) = 0 AND COALESCE(r.Purchase_ref_Doc, '') <> 'REC' GROUP BY r.Company_Prefix, "
    "r.Branch_Prefix";

// Per branch: what processed debit memos charged back on the accrual, by their own lines.
constexpr const char* kChargedBack =
    "SELECT v.Company_Prefix AS Company, v.Branch_Prefix AS Branch, COUNT(*) AS Lines, SUM(COALESCE(d.Credit_Amount, 0) "
    "- COALESCE(d.Debit_Amount, 0)) AS Held FROM Voucher_Detail d JOIN Voucher_Master v ON v.Voucher_No = d.Voucher_No "
    "JOIN Default_Purchase_Preferences p ON p.Company_Prefix = v.Company_Prefix AND p.Branch_Prefix = v.Branch_Prefix "
    "AND p.Pur_Accrual_Account_No = d.Account_No WHERE v.Document_Prefix = 'DRM' AND COALESCE(v.process_Flag, 0) <> 0 "
    "GROUP BY v.Company_Prefix, v.Branch_Prefix";

struct Accrual {
    double held = 0;
    int lines = 0;
};

}  // namespace

::testing::AssertionResult PurchaseAccrualHoldsUnbilledGoods(Db::Connection& db) {
    std::map<std::pair<std::string, std::string>, Accrual> expected;
    for (const auto& [sql, sign] : {std::pair{unbilledReceipts(), 1.0}, std::pair{billedAhead(), -1.0},
                                    std::pair{std::string(kSentBack), -1.0}, std::pair{std::string(kChargedBack), 1.0}})
        for (Db::Recordset part = db.query(sql); !part.eof(); part.moveNext()) {
            Accrual& a = expected[{part["Company"].toString(), part["Branch"].toString()}];
            a.held += sign * (part["Held"].isNull() ? 0 : part["Held"].toDouble());
            a.lines += static_cast<int>(part["Lines"].toInt64());
        }
    std::ostringstream faults;
    Db::Recordset branch = db.query(
        "SELECT p.Company_Prefix, p.Branch_Prefix, p.Pur_Accrual_Account_No, COALESCE((SELECT SUM(g.GL_Credit_Amount - "
        "g.GL_Debit_Amount) FROM General_Ledger g WHERE g.Account_No = p.Pur_Accrual_Account_No), 0) AS Balance FROM "
        "Default_Purchase_Preferences p WHERE COALESCE(p.Pur_Accrual_Account_No, '') <> '' ORDER BY 1, 2");
    for (; !branch.eof(); branch.moveNext()) {
        const Accrual a = expected[{branch["Company_Prefix"].toString(), branch["Branch_Prefix"].toString()}];
        const double balance = branch["Balance"].toDouble();
        if (std::fabs(balance - a.held) <= 0.01 * (a.lines + 1)) continue;
        faults << "\n  " << branch["Pur_Accrual_Account_No"].toString() << ": balance " << Db::doubleToText(balance)
               << ", goods received and not billed less those sent back " << Db::doubleToText(std::round(a.held * 100) / 100);
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "purchase accruals apart from the goods received and not billed:"
                                         << faults.str();
}

}  // namespace ChainChecks
