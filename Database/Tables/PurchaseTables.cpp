#include <cstdlib>

#include "Database/Tables/Tables.h"

namespace Schema {

namespace {

// What payments have settled of a purchase document, and what it still owes, home and foreign.
Table& settledPurchase(Catalog& c, const std::string& table, const std::string& key) {
    return c.table(table)
        .text(key)
        .text("Vendor_Code")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .real("Paid_Amount", 0)
        .real("Paid_FC_Amount", 0)
        .real("Voucher_Amount", 0)  // what the last journal voucher that settled it changed
        .real("Voucher_FCAmount", 0)
        .real("Balance_Amount", 0)
        .real("Balance_FCAmount", 0)
        .primaryKey({key});
}

// Purchase orders under the stem "LPO" (local) or "IPO" (import): the master row under the
// order's number, its lines by SL_No. The flags start false, as the order lists and the goods
// receipt expect.
void purchaseOrderTables(Catalog& c, const std::string& stem) {
    c.table(stem + "_Master")
        .text(stem + "_No")
        .text("Temporary_No")  // the number it was saved under, once processed
        .real(stem + "_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime(stem + "_Date")
        .dateTime(stem + "_Due_Date")
        .text("Vendor_Code")
        .text("Vendor_Name")
        .text(stem + "_Comments")
        .text("RFQ_No")
        .real(stem + "_Discount_Percent", 0)
        .real(stem + "_FC_Discount_Amount", 0)
        .real(stem + "_Discount_Amount", 0)
        .real(stem + "_FC_Subtotal", 0)
        .real(stem + "_SubTotal", 0)
        .real(stem + "_FC_Total_Amount", 0)
        .real(stem + "_Total_Amount", 0)
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Exchange_Rate", 1)
        .text("Purchase_Type")
        .text("TaxCode")
        .text("TaxDescription")
        .real(stem + "_TaxRate", 0)
        .real(stem + "_TaxAmount", 0)
        .integer("Processed_Flag", 0)
        .integer("Cancel_Flag", 0)
        .integer("fulfilled_Flag", 0)
        .integer("Allow_Cancel_Flag", 0)
        .integer("Invoiced_Flag", 0)
        .dateTime("Last_Update")
        .primaryKey({stem + "_No"})
        .index({"Vendor_Code"})
        .index({"TaxCode"});

    // An order's lines; Received_Qty is raised by the goods receipts against it.
    c.table(stem + "_Detail")
        .identity(stem + "_Detail_ID")
        .text(stem + "_No")
        .integer("SL_No")
        .text("Item_Code")
        .text("Vendor_Item_Code")
        .text("Item_Name")
        .text("Unit_Name")
        .text("Period_Type")
        .text("Unit_Code")
        .real("Unit_Qty", 1)
        .real(stem + "_Qty", 0)
        .real(stem + "_Unit_Price", 0)
        .real(stem + "_Item_Discount_Percent", 0)
        .real(stem + "_Item_Discount_amount", 0)
        .real(stem + "_FCItem_Discount_Amount", 0)
        .real(stem + "_Item_Amount", 0)
        .real(stem + "_FCItem_Amount", 0)
        .text("Account_No")
        .text("Proj_No")
        .integer("FOC_Flag", 0)
        .real(stem + "_Overall_FC_Disc", 0)
        .real(stem + "_Overall_Disc", 0)
        .text("TaxType")
        .real("Received_Qty", 0)
        .dateTime("Last_Update")
        .index({stem + "_No"})
        .index({"Item_Code"});
}

// A received line of a note or a direct receipt, under the receipt's number: what it received and
// at what price, and whether an invoice billed it.
Table& receivedLineColumns(Table& t, const std::string& number) {
    return t.text(number)
        .integer("SL_No")
        .text("Item_Code")
        .text("Vendor_Item_Code")
        .text("Item_Name")
        .text("Unit_Name")
        .text("Unit_Code")
        .real("Unit_Qty", 1)
        .real("grn_qty", 0)
        .integer("FOC_Flag", 0)
        .text("Proj_No")
        .text("TaxType")
        .real("TaxPercent", 0)
        .real("GRN_Unit_Price", 0)
        .real("GRN_Item_Amount", 0)
        .real("GRN_FC_Item_Amount", 0)
        .real("GRN_Item_Disc_Amount", 0)
        .real("GRN_FC_Item_Disc_Amount", 0)
        .dateTime("Last_Update")
        .integer("Invoiced_Flag", 0)
        .uniqueIndex({number, "SL_No"});
}

// Goods received notes: saved under a temporary number (...TMP<identity>), processed under the
// final one; the lines by SL_No, numbered 1..n on every save.
void goodsReceiptTables(Catalog& c) {
    c.table("Goods_Receive_Master")
        .text("GRN_No")
        .text("Temporary_No")  // the number it was saved under, once processed
        .real("GRN_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime("GRN_Date")
        .text("GRN_Comments")
        .text("GRN_Ref_Document_No")
        .text("GRN_Ref_Document_Prefix")
        .dateTime("GRN_Order_Date")
        .integer("GRN_Invoiced_flag", 0)
        .text("Vendor_Code")
        .text("Vendor_name")
        .text("Vendor_Ref_Document_No")
        .dateTime("Vendor_Ref_Document_Date")
        .integer("Foreign_Currency_Flag", 0)
        .real("Exchange_Rate", 1)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("GRN_SubTotal", 0)
        .real("GRN_FC_SubTotal", 0)
        .real("GRN_Discount_Amount", 0)
        .real("GRN_FC_Discount_Amount", 0)
        .real("GRN_Total_Amount", 0)
        .real("GRN_FC_Total_Amount", 0)
        .dateTime("Last_Update")
        .text("Purchase_Type")
        .integer("Processed_Flag", 0)
        .integer("Cancel_Flag", 0)
        .integer("Year_End_Flag", 0)
        .real("Grn_Costing_Amount", 0)
        .real("GRN_FC_Costing_Amount", 0)
        .primaryKey({"GRN_No"})
        .index({"Vendor_Code"})
        .index({"GRN_Ref_Document_No", "Cancel_Flag", "GRN_No"});  // an order's notes that count

    receivedLineColumns(c.table("Goods_Receive_Detail").identity("GRN_Dtl_ID"), "GRN_No")
        .text("Period_Type")
        .integer("POD_SL_NO")
        .text("Account_No")
        .text("Location_Name")
        .text("location_ID")
        .real("PO_Overall_Disc", 0)
        .real("PO_Overall_FC_Disc", 0)
        .real("Return_Qty")
        .index({"Item_Code"})
        // A note's lines are read and renamed by its number; what an order's notes took of each of its
        // lines is summed off this index alone.
        .index({"GRN_No", "POD_SL_NO", "grn_qty"});
}

// A purchase invoice's lines, 1..n per invoice; GRN_No with GRN_SL_NO names the receipt line an
// invoice of received goods bills, TaxPercent the rate its note credited.
void purchaseInvoiceLines(Catalog& c) {
    c.table("Purchase_Invoice_Detail")
        .text("Purchase_Inv_No")
        .integer("SL_No")
        .text("Vendor_Code")
        .text("Vendor_name")
        .text("Order_No")
        .dateTime("Order_Date")
        .text("Vendor_Ref_Document_No")
        .dateTime("Vendor_Ref_Document_Date")
        .text("Item_Code")
        .text("Vendor_Item_Code")
        .text("Item_Name")
        .real("Unit_Code")
        .text("Unit_Name")
        .text("Period_Type")
        .integer("FOC_Flag", 0)
        .real("Unit_Qty", 1)
        .real("Purchase_Inv_Qty", 0)
        .real("Purchase_Inv_Unit_Price", 0)
        .real("Purchase_Inv_Item_Disc_Amount", 0)
        .real("Purchase_Inv_Item_Amount", 0)
        .real("Purchase_Inv_FC_Item_Amount", 0)
        .real("Purchase_Inv_Item_FC_Disc_Amount", 0)
        .real("PO_Disc_Amount", 0)
        .real("PO_FC_Disc_Amount", 0)
        .text("TaxType")
        .real("TaxPercent", 0)
        .text("Proj_No")
        .real("grn_qty", 0)
        .integer("GRN_SL_NO")
        .text("GRN_No")
        .dateTime("GRN_Date")
        .text("GRN_Flag")
        .real("Purchase_Inv_Overall_FC_Disc_Amount")
        .real("Purchase_Inv_Overall_Disc_Amount")
        .real("GRN_Item_Amount", 0)
        .real("GRN_FC_Item_Amount", 0)
        .real("GRN_Tax_Amount")  // its part of its receipt line's tax at home, as the receipt claimed it
        .real("GRN_Unit_Price", 0)
        .real("Return_Qty")
        .dateTime("Last_Update")
        .uniqueIndex({"Purchase_Inv_No", "SL_No"})
        .index({"Item_Code"})
        .index({"GRN_No"})
        .index({"Order_No"});
}

// Direct goods receipts: received without an order. Their rows come from outside; invoicing reads
// their lines and marks them.
void directGoodsReceiptTables(Catalog& c) {
    c.table("Direct_Goods_Receive_Master")
        .text("Direct_GRN_No")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Direct_GRN_Date")
        .text("Vendor_Code")
        .text("Vendor_name")
        .text("Vendor_Ref_Document_No")
        .dateTime("Vendor_Ref_Document_Date")
        .text("Purchase_Type")
        .integer("Processed_Flag", 0)
        .integer("Cancel_Flag", 0)
        .integer("Direct_GRN_Invoiced_Flag", 0)
        .dateTime("Last_Update")
        .primaryKey({"Direct_GRN_No"})
        .index({"Vendor_Code"});

    receivedLineColumns(c.table("Direct_Goods_Receive_Detail"), "Direct_GRN_No");
}

// One side of GRNforInvoicing: the uninvoiced lines of processed, uncancelled receipts of one kind,
// with what was sent back against the receipt (Return_Qty) while some is kept.
std::string receiptLinesForInvoicing(const std::string& stem, const std::string& number, const std::string& date,
                                     const std::string& kind, const std::string& orderNo, const std::string& orderDate,
                                     const std::string& share, const std::string& fcShare, const std::string& returned) {
    return "SELECT M.Vendor_Code, COALESCE(NULLIF(M.Purchase_Type, ''), 'Item') AS PurType, M.Company_Prefix, "
           "M.Vendor_name AS Vendor_Name, " + orderNo + " AS \"Order No\", " + orderDate + " AS \"Order Date\", "
           "M.Vendor_Ref_Document_No, M.Vendor_Ref_Document_Date, D.Item_Code, D.Vendor_Item_Code, D.Item_Name, "
           "D.Unit_Code, D.Unit_Name, D.Unit_Qty, D.FOC_Flag, D.grn_qty, D.GRN_Unit_Price, D.GRN_Item_Disc_Amount, "
           "D.GRN_FC_Item_Disc_Amount, D.GRN_Item_Amount, D.GRN_FC_Item_Amount, D.Proj_No, D.SL_No, M." + number +
           " AS GRN_No, M." + date + " AS GRN_Date, " + kind + " AS GRN_Flag, " + share + " AS PO_Overall_Disc, " +
           fcShare + " AS PO_Overall_FC_Disc, D.TaxType, D.TaxPercent, " + returned + " AS Return_Qty FROM " + stem +
           "_Detail D JOIN " + stem + "_Master M ON M." + number + " = D." + number + " WHERE M.Processed_Flag <> 0 AND "
           "COALESCE(M.Cancel_Flag, 0) = 0 AND COALESCE(D.Invoiced_Flag, 0) = 0 AND D.grn_qty - " + returned + " > 0";
}

// The documents a purchase return can be made against: processed, uncancelled, with a line not
// yet returned in full (Return_Qty counts in the line's own unit). An invoice line counts only
// when its order has the item. The positions of the first five columns are the lookup's results;
// the named columns after them are its search columns and filters.
struct ReturnSourceView {
    const char* name;
    const char* master;
    const char* detail;
    const char* number;
    const char* identity;
    const char* date;
    const char* processed;
    const char* quantity;
    const char* shownHeading;
    const char* dateHeading;
    const char* kind;        // the fifth column, empty for none
    const char* identityAs;  // the search columns' names
    const char* dateAs;
    const char* lineCondition;  // more of the line, as D
    const char* refKind;        // the return's Purchase_ref_Doc of this source
};

std::string returnSourceSql(const ReturnSourceView& v) {
    const std::string number = std::string("M.") + v.number;
    std::string sql = "SELECT SUBSTR(" + number + ", 8) AS \"" + v.shownHeading + "\", " + number + ", M." + v.date +
                      " AS \"" + v.dateHeading + "\", M.Vendor_name AS \"Vendor Name\", ";
    if (*v.kind != '\0') sql += v.kind;
    sql += std::string("M.Branch_Prefix, M.Company_Prefix, M.") + v.identity + " AS " + v.identityAs + ", M." + v.date +
           " AS " + v.dateAs + ", M.Vendor_name AS Vendor_Name FROM " + v.master + " M WHERE M." + v.processed +
           " <> 0 AND COALESCE(M.Cancel_Flag, 0) = 0 AND EXISTS (SELECT 1 FROM " + v.detail + " D WHERE D." + v.number +
           " = " + number + " AND D." + v.quantity + " - COALESCE(D.Return_Qty, 0) > 0" + v.lineCondition + ")";
    return sql;
}

// Returns stored before their lines named their source lines: a line whose item stands on one line
// of its processed source names that line and takes its free mark; where the item stands on
// several, which one it took cannot be told, and the line goes on taking by item.
void nameReturnSourceLines(Db::Connection& db, const ReturnSourceView& v) {
    Db::Recordset unnamed = db.query(
        "SELECT DISTINCT m.Purchase_Rtn_No, m.Purchase_Rtn_Ref_No, m.Company_Prefix, m.Branch_Prefix FROM "
        "Purchase_Return_Master m JOIN Purchase_Return_Detail d ON d.Purchase_Rtn_No = m.Purchase_Rtn_No WHERE "
        "m.Purchase_ref_Doc = ? AND m.Purchase_Rtn_Ref_No IS NOT NULL AND d.Ref_SL_No IS NULL",
        {v.refKind});
    const std::string master = v.master, detail = v.detail, number = v.number;
    const std::string sameItem = " FROM " + detail + " s WHERE s." + number + " = ? AND s.Item_Code = "
                                 "Purchase_Return_Detail.Item_Code";
    for (; !unnamed.eof(); unnamed.moveNext()) {
        const double identity = std::strtod(unnamed["Purchase_Rtn_Ref_No"].toString().c_str(), nullptr);
        const Db::Value source = db.scalar("SELECT " + number + " FROM " + master + " WHERE " + v.identity + " = ? AND " +
                                               v.processed + " <> 0 AND Company_Prefix = ? AND Branch_Prefix = ?",
                                           {identity, unnamed["Company_Prefix"], unnamed["Branch_Prefix"]});
        if (source.isNull()) continue;
        db.execute("UPDATE Purchase_Return_Detail SET Ref_Doc_No = ?, Ref_SL_No = (SELECT MIN(s.SL_No)" + sameItem +
                       "), FOC_Flag = (SELECT COALESCE(MAX(s.FOC_Flag), 0)" + sameItem +
                       ") WHERE Purchase_Rtn_No = ? AND Ref_SL_No IS NULL AND (SELECT COUNT(*)" + sameItem + ") = 1",
                   {source, source, source, unnamed["Purchase_Rtn_No"], source});
    }
}

// Lots stored before they named the purchase line that brought them in: a lot names the one line
// of its receipt or cash purchase of its item, free mark and quantity; where several lines match,
// which one it came on cannot be told, and the lot goes on being given back by its document.
void nameLotSourceLines(Db::Connection& db) {
    const struct {
        const char* detail;
        const char* number;
        const char* quantity;
    } purchases[] = {{"Goods_Receive_Detail", "GRN_No", "grn_qty"},
                     {"Cash_Purchase_Detail", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Qty"}};
    for (const auto& p : purchases) {
        const std::string matching = std::string(" FROM ") + p.detail + " s WHERE s." + p.number +
                                     " = Purchase_Log.Purchase_Document_No AND s.Item_Code = Purchase_Log.Item_Code AND "
                                     "COALESCE(s.FOC_Flag, 0) = COALESCE(Purchase_Log.FOC_Flag, 0) AND s." +
                                     p.quantity + " = Purchase_Log.Purchase_Qty";
        db.execute("UPDATE Purchase_Log SET Purchase_Document_SL_No = (SELECT MIN(s.SL_No)" + matching +
                   ") WHERE Purchase_Document_SL_No IS NULL AND (SELECT COUNT(*)" + matching + ") = 1");
    }
}

void purchaseReturnSources(Catalog& c) {
    const ReturnSourceView views[] = {
        {"QueryPurchaseReturnPurchaseInvoice", "Purchase_Invoice_Master", "Purchase_Invoice_Detail", "Purchase_Inv_No",
         "Purchase_Inv_Identity", "Purchase_Inv_Date", "Processed_Flag", "Purchase_Inv_Qty", "Invoice No",
         "Invoice Date", "'P' AS Type, ", "Purchase_Inv_Identity", "Purchase_Inv_Date",
         " AND EXISTS (SELECT 1 FROM LPO_Detail L WHERE L.LPO_No = D.Order_No AND L.Item_Code = D.Item_Code)", "INV"},
        {"QueryPurchaseReturnPurchaseReceive", "Goods_Receive_Master", "Goods_Receive_Detail", "GRN_No", "GRN_Identity",
         "GRN_Date", "Processed_Flag", "grn_qty", "GRN No", "Date", "'R' AS Ty_Pe, ", "Recieve_Identity",
         "Recieve_Date", " AND COALESCE(D.Invoiced_Flag, 0) = 0", "REC"},
        {"QueryPurchaseReturnCashPurchase", "Cash_Purchase_Master", "Cash_Purchase_Detail", "Cash_Pur_Inv_No",
         "Cash_Pur_Inv_Identity", "Cash_Pur_Inv_Date", "process_Flag", "Cash_Pur_Inv_Qty", "Invoice No", "Date", "",
         "Cash_Purchase_Identity", "Cash_Purchase_Date", "", "CAP"},
    };
    for (const ReturnSourceView& view : views) c.view(view.name, returnSourceSql(view));
    c.step("purchase return lines name their source lines", [views](Db::Connection& db) {
        for (const ReturnSourceView& view : views) nameReturnSourceLines(db, view);
    });
    c.step("lots name the purchase lines that brought them in", nameLotSourceLines);
}

}  // namespace

// Purchase documents as far as payments and cheques settle them; the purchase library adds its
// own columns here.
void addPurchaseTables(Catalog& c) {
    settledPurchase(c, "Purchase_Invoice_Master", "Purchase_Inv_No")
        .text("Temporary_No")  // the number it was saved under, once processed
        .text("Document_Prefix")
        .integer("Purchase_Inv_Identity")
        .dateTime("Purchase_Inv_Date")
        .text("Vendor_Ref_Invoice_No")
        .dateTime("Vendor_Ref_Invoice_Date")
        .text("Vendor_name")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Purchase_Inv_SubTotal", 0)
        .real("Purchase_Inv_FC_SubTotal", 0)
        .real("Purchase_Inv_Amount", 0)
        .real("Purchase_Inv_FC_Amount", 0)
        .real("Exchange_Rate", 1)
        .integer("Processed_Flag", 0)
        .text("Purchase_Inv_Comments")
        .text("Vendor_Ref_Document_Prefix")
        .integer("Cancel_Flag", 0)
        .integer("Allow_Cancel_Flag", 0)
        .integer("fulfilled_Flag", 0)
        .integer("Year_End_Flag", 0)
        .real("Purchase_Inv_Disc_Percent", 0)
        .real("Purchase_Inv_Disc_Amount", 0)
        .real("Purchase_Inv_FC_Disc_Amount", 0)
        .real("Purchase_Variance", 0)
        .real("FC_Purchase_Variance", 0)
        .text("Invoice_Type")
        .text("PO_No")
        .dateTime("PO_Date")
        .text("Purchase_Type")
        .index({"Vendor_Code"})
        .index({"PO_No"});
    purchaseInvoiceLines(c);
    // Rows the database supplies; payments and vouchers settle them.
    settledPurchase(c, "Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No")
        .text("Direct_Pur_Inv_Identity")
        .dateTime("Direct_Pur_Inv_Date")
        .text("Vendor_Ref_Invoice_No")
        .dateTime("Vendor_Ref_Invoice_Date")
        .text("Currency_Code")
        .real("Exchange_Rate", 1)
        .real("Direct_Pur_Inv_FC_Amount", 0)
        .integer("Process_Flag", 0)
        .integer("Cancel_Flag", 0);
    // A cash purchase paid by cheque or card follows its cheque: Status, and once cleared it is
    // settled (adjusted = paid, balance 0).
    c.table("Cash_Purchase_Master")
        .text("Cash_Pur_Inv_No")
        .text("Temporary_No")  // the number it was saved under, once processed
        .text("Vendor_Code")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .text("Status")
        .real("Adjusted_Amount", 0)
        .real("Adjusted_FCAmount", 0)
        .dateTime("Settlement_Date")  // the day its cheque's clearing settled it
        .real("Balance_Amount", 0)
        .real("Balance_FCAmount", 0)
        .real("Cash_Pur_Inv_Identity")
        .text("Document_Prefix")
        .dateTime("Cash_Pur_Inv_Date")
        .text("Vendor_name")
        .text("Vendor_Ref_Invoice_No")
        .dateTime("Vendor_Ref_Invoice_Date")
        .text("Vendor_Ref_Document_Prefix")
        .text("Cash_Pur_Inv_Comments")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Cash_Pur_Inv_FC_Amount", 0)
        .real("Cash_Pur_Inv_Amount", 0)
        .real("Cash_Pur_Inv__SubTotal", 0)
        .real("Cash_Pur_Inv_FC_SubTotal", 0)
        .real("Cash_Pur_Inv_Disc_Percent", 0)
        .real("Cash_Pur_Inv_Disc_Amount", 0)
        .real("Cash_Pur_Inv_FC_Disc_Amount", 0)
        .text("Purchase_Type")
        .real("Exchange_Rate", 1)
        .text("Payment_Type")
        .text("CreditCard_No")
        .text("CreditCard_Name")
        .text("CreditCard_Code")
        .text("Cheque_Bank")
        .dateTime("Cheque_Date")
        .text("Cheque_No")
        .text("Cheque_Bank_AccountNo")
        .text("ChequeToPay")
        .integer("fulfilled_Flag", 0)
        .integer("process_Flag", 0)
        .integer("Cancel_Flag", 0)
        .integer("Allow_Cancel_Flag", 0)
        .integer("Year_End_Flag", 0)
        .text("TaxCode")
        .text("TaxDescription")
        .real("CP_TaxRate", 0)
        .real("CP_TaxAmount", 0)
        .primaryKey({"Cash_Pur_Inv_No"})
        .index({"Vendor_Code"})
        .index({"TaxCode"});

    // A cash purchase's lines; SL_No runs over the whole table. Return_Qty, in the line's unit, is
    // what purchase returns took back of it.
    c.table("Cash_Purchase_Detail")
        .identity("Cash_Pur_Inv_Dtl_ID")
        .text("Cash_Pur_Inv_No")
        .integer("SL_No")
        .text("Item_Code")
        .text("Vendor_Item_Code")
        .text("Item_Name")
        .real("Unit_Code")
        .text("Unit_Name")
        .text("Period_Type")
        .integer("FOC_Flag", 0)
        .real("Unit_Qty", 1)
        .real("Cash_Pur_Inv_Qty", 0)
        .real("Cash_Pur_Inv_Unit_Price", 0)
        .real("Cash_Pur_Inv_Item_Disc_Percent", 0)
        .real("Cash_Pur_Inv_Item_Disc_Amount", 0)
        .real("Cash_Pur_Inv_Item_FC_Disc_Amount", 0)
        .real("Cash_Pur_Inv_Item_Amount", 0)
        .real("Cash_Pur_Inv_FC_Item_Amount", 0)
        .text("Proj_No")
        .text("Account_No")
        .text("Location_Name")
        .text("location_ID")
        .real("Cash_Pur_Inv_Overall_FC_Disc_Amount")
        .real("Cash_Pur_Inv_Overall_Disc_Amount")
        .text("TaxType")
        .real("Return_Qty")
        .dateTime("Last_Update")
        .uniqueIndex({"Cash_Pur_Inv_No", "SL_No"})
        .index({"Item_Code"})
        .index({"SL_No"});  // a line takes the table-wide top number: MAX must not scan every line

    // A purchase return: goods sent back against a processed invoice ("INV"), goods receipt
    // ("REC") or cash purchase ("CAP") named by Purchase_Rtn_Ref_No, or without a source.
    c.table("Purchase_Return_Master")
        .text("Vendor_Code")
        .dateTime("Last_Update")
        .text("Purchase_Rtn_No")
        .text("Temporary_No")  // the number it was saved under, once processed
        .real("Purchase_Rtn_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime("Purchase_Rtn_Date")
        .text("Vendor_name")
        .text("Purchase_Rtn_Ref_No")
        .text("Purchase_Rtn_Comments")
        .text("Purchase_ref_Doc")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Purchase_Rtn_Amount", 0)
        .real("Purchase_Rtn_FC_Amount", 0)
        .real("Purchase_Rtn_SubTotal", 0)
        .real("Purchase_Rtn_FC_SubTotal", 0)
        .real("Purchase_Rtn_Disc_Amount", 0)
        .real("Purchase_Rtn_FC_Disc_Amount", 0)
        .integer("Year_End_Flag", 0)
        .text("TaxCode")
        .text("TaxDescription")
        .real("PR_TaxRate", 0)
        .real("PR_TaxAmount", 0)
        .real("Exchange_Rate", 1)
        .integer("Processed_Flag", 0)
        .integer("Cancel_Flag", 0)
        .integer("Allow_Cancel_Flag", 0)
        // Processed without the debit memo its money needed: the vendor was not charged.
        .integer("Memo_Skipped_Flag", 0)
        .primaryKey({"Purchase_Rtn_No"})
        .index({"Vendor_Code"});

    // Opening-balance lines of vendors: one set per vendor, side ("Credit" or "Debit") and
    // branch; OB_Inv_No names the invoice or payment that processing made of a line.
    addOpeningBalanceLines(c, "Vendor_OB", "Vendor_Code");

    // A vendor's record of an item: its own code, description and last price; one row per vendor
    // and item is expected. Rows come with the database.
    c.table("Vendor_Items")
        .text("Vendor_Code")
        .text("Item_Code")
        .text("Vendor_Item_Code")
        .text("Vendor_Item_Description")
        .real("Last_Purchase_Price")
        .dateTime("Last_Update")
        .index({"Vendor_Code", "Item_Code"})
        .index({"Item_Code"})
        .text("Company_Prefix")
        .text("Item_Name");

    // Projects that lines of purchase documents are charged to; "Started" ones take postings.
    c.table("Project_Master")
        .text("Proj_No")
        .text("Proj_Name")
        .text("Proj_Status")
        .dateTime("Proj_Starting_Date")
        .text("Company_Prefix")
        .primaryKey({"Proj_No"});

    // Purchase document lines, as far as the item code change rewrites them; the purchase
    // libraries add their own columns.
    c.table("Purchase_Return_Detail")
        .text("Item_Code")
        .dateTime("Last_Update")
        .text("Purchase_Rtn_No")
        .integer("SL_No")
        .text("Vendor_Item_Code")
        .text("Item_Name")
        .real("Unit_Code")
        .text("Unit_Name")
        .text("Period_Type")
        .real("Unit_Qty", 1)
        .real("pur_rtn_qty", 0)
        .real("Purchase_Rtn_Unit_Price", 0)
        .real("Purchase_Rtn_Item_Discount_Amount", 0)
        .real("purchase_rtn_item_amount", 0)
        .real("purchase_rtn_FC_item_amount", 0)
        .real("Purchase_Rtn_FC_Item_Discount_Amount", 0)
        .real("Purchase_Rtn_Overall_FC_Disc_Amount", 0)
        .real("Purchase_Rtn_Overall_Disc_Amount", 0)
        .text("Proj_No")
        .text("Location_Name")
        .text("location_ID")
        .real("Purchase_Rtn_Overall_Inv_FC_Disc_Amt")
        .real("Purchase_Rtn_Overall_Inv_Disc_Amt")
        .text("TaxType")
        // The source line the line takes back (older lines without one take by item, in table
        // order), and whether that line came free of charge.
        .text("Ref_Doc_No")
        .integer("Ref_SL_No")
        .integer("FOC_Flag", 0)
        .uniqueIndex({"Purchase_Rtn_No", "SL_No"})
        .index({"Item_Code"})
        .index({"SL_No"});  // a line takes the table-wide top number: MAX must not scan every line

    // Local purchase orders: saved under a temporary number (...TMP<identity>), processed under
    // the final one. Import orders have the same shape; their rows come from outside.
    purchaseOrderTables(c, "LPO");
    purchaseOrderTables(c, "IPO");
    goodsReceiptTables(c);
    directGoodsReceiptTables(c);
    // The receipt lines still to invoice: processed, uncancelled notes and direct receipts whose
    // lines no invoice has marked.
    const std::string notes = receiptLinesForInvoicing("Goods_Receive", "GRN_No", "GRN_Date", "'GRN'",
                                                       "M.GRN_Ref_Document_No", "M.GRN_Order_Date", "D.PO_Overall_Disc",
                                                       "D.PO_Overall_FC_Disc", "COALESCE(D.Return_Qty, 0)");
    const std::string direct = receiptLinesForInvoicing("Direct_Goods_Receive", "Direct_GRN_No", "Direct_GRN_Date",
                                                        "'DGR'", "''", "NULL", "0", "0", "0");
    c.view("GRNforInvoicing", notes + " UNION ALL " + direct + " ORDER BY GRN_No, SL_No");
    purchaseReturnSources(c);
}

}  // namespace Schema
