#include "Database/Invariants/ChainChecks.h"

#include <sstream>
#include <string>
#include <vector>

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

// A line's own counters against its quantity.
std::string counter(const std::string& table, const std::string& number, const std::string& quantity,
                    const std::string& counters) {
    return "SELECT " + number + " AS Doc, SL_No AS Line, " + quantity + " * COALESCE(Unit_Qty, 1) AS Have, (" +
           counters + ") * COALESCE(Unit_Qty, 1) AS Used FROM " + table;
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

const std::string kReturned = "COALESCE(s.Return_Qty, 0) * COALESCE(s.Unit_Qty, 1)";

std::vector<Link> links() {
    std::vector<Link> all = {
        {"ordered", "delivered",
         counter("Sales_Order_Detail", "Sales_Ord_No", "Sales_Ord_Ordered_Qty", "COALESCE(Sales_Ord_Delivered_Qty, 0)")},
        {"ordered", "delivered by deliveries",
         sourceAgainst("Sales_Order_Detail", "Sales_Ord_No", "Sales_Ord_Ordered_Qty",
                       taken(kDeliveries, "m.Source_No = s.Sales_Ord_No AND f.Sales_Ord_Dtl_SL_No = s.SL_No"))},
        {"ordered", "received", counter("LPO_Detail", "LPO_No", "LPO_Qty", "COALESCE(Received_Qty, 0)")},
        {"ordered", "received", counter("IPO_Detail", "IPO_No", "IPO_Qty", "COALESCE(Received_Qty, 0)")},
        {"ordered", "received by goods receipts",
         sourceAgainst("LPO_Detail", "LPO_No", "LPO_Qty",
                       taken(kReceipts, "m.GRN_Ref_Document_No = s.LPO_No AND f.POD_SL_NO = s.SL_No"))},
        {"received", "billed by invoices",
         sourceAgainst("Goods_Receive_Detail", "GRN_No", "grn_qty",
                       taken(kBills, "f.GRN_No = s.GRN_No AND f.GRN_SL_NO = s.SL_No"))},
        {"invoiced", "returned",
         counter("Sales_Invoice_Detail", "Sales_Inv_No", "Sales_Inv_Qty", "COALESCE(Return_Qty, 0)")},
        {"sold", "returned", counter("Cash_Memo_Detail", "Cash_Memo_No", "Cash_Memo_Qty", "COALESCE(Return_Qty, 0)")},
        {"received", "returned", counter("Goods_Receive_Detail", "GRN_No", "grn_qty", "COALESCE(Return_Qty, 0)")},
        {"bought", "returned",
         counter("Purchase_Invoice_Detail", "Purchase_Inv_No", "Purchase_Inv_Qty", "COALESCE(Return_Qty, 0)")},
        {"bought", "returned",
         counter("Cash_Purchase_Detail", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Qty", "COALESCE(Return_Qty, 0)")},
    };
    // A delivery and a direct delivery are billed alike.
    for (const std::string stem : {"Delivery", "Direct_Delivery"}) {
        const std::string number = stem + "_No", quantity = stem + "_Qty";
        all.push_back({"delivered", "invoiced and returned",
                       counter(stem + "_Detail", number, quantity, "COALESCE(Invoiced_Qty, 0) + COALESCE(Return_Qty, 0)")});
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

}  // namespace ChainChecks
