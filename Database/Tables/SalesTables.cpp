#include "Database/Tables/Tables.h"

namespace Schema {

namespace {

// A sales document's master row, as far as the customer's record and the unprocessed-documents
// lists read it: number (the key), identity, date, total, processed flag and the customer. The
// libraries that write these documents add their own columns here.
struct SalesDocument {
    const char* table;
    const char* stem;  // "Sales_Inv": Sales_Inv_No, Sales_Inv_Identity, ...
    const char* processedFlag;
};

Table& addSalesDocument(Catalog& c, const SalesDocument& d) {
    const std::string stem = d.stem;
    return c.table(d.table)
        .text(stem + "_No")
        .integer(stem + "_Identity")
        .dateTime(stem + "_Date")
        .real(stem + "_Total_Amount", 0)
        .integer(d.processedFlag, 0)
        .text("Customer_Code")
        .text("Customer_Name")
        .text("Payment_Terms")
        .text("Payment_Type")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .text("Temporary_No")  // the number it was saved under, once processed
        .primaryKey({stem + "_No"})
        .index({"Customer_Code"});
}

// What a cash memo takes over from the sales order or delivery it is made from.
void sourceHeader(Table& t, const std::string& stem) {
    t.text("Currency_Code")
        .text("Currency_Symbol")
        .real("Exchange_Rate", 1)
        .text("Employee_ID")
        .text("Employee_Name")
        .real(stem + "_SubTotal", 0)
        .real(stem + "_FC_SubTotal", 0)
        .real(stem + "_Disc_Amount", 0)
        .real(stem + "_FC_Disc_Amount", 0)
        .real(stem + "_FC_Total_Amount", 0);
}

// What receipts have settled of a document, home and foreign, and what the last journal voucher
// that settled it changed.
void settledAmounts(Table& t) {
    t.real("Paid_Amount", 0).real("Paid_FC_Amount", 0).real("Voucher_Amount", 0).real("Voucher_FCAmount", 0);
}

// The open lines of one kind of delivery, in the columns the invoice offer reads: what is still to
// bill of a line is its quantity less what came back and what was billed, more than a trace.
// A delivery's line carries its order's discount share; a direct delivery's, under the same names,
// its own share of its discount in each currency.
std::string deliveriesForInvoicing(const std::string& s, const std::string& kind) {
    const std::string discountShares =
        s == "Direct_Delivery"
            ? "COALESCE(NULLIF(d.Sales_Ord_Overall_Disc, 0), d.Direct_Delivery_OverAll_Disc_Amount) AS "
              "Sales_Ord_Overall_Disc, COALESCE(NULLIF(d.Sales_Ord_Overall_FC_Disc, 0), "
              "d.Direct_Delivery_OverAll_Fc_Disc_Amount) AS Sales_Ord_Overall_FC_Disc"
            : "d.Sales_Ord_Overall_Disc, d.Sales_Ord_Overall_FC_Disc";
    return "SELECT m.Customer_Code, m.Company_Prefix, m.Branch_Prefix, m." + s + "_Identity AS Delivery_Identity, "
           "d.SL_No AS Dtl_ID, m." + s + "_Date AS Delivery_Date, d.Item_Code, d.Item_Name, d.Unit_Code, d.Unit_Qty, "
           "d.Unit_Name, d.Period_Type, d.FOC_Flag, d." + s + "_Qty AS Delivery_Qty, d.Invoiced_Qty, "
           "COALESCE(d.Return_Qty, 0) AS Return_Qty, "
           "m.Foreign_Currency_Flag, d." + s + "_Dtl_Unit_Price AS Delivery_Dtl_Unit_Price, d." + s +
           "_Dtl_FC_Unit_Price AS Delivery_Dtl_FC_Unit_Price, d." + s + "_Disc_Amount AS Delivery_Disc_Amount, d." +
           s + "_FC_Disc_Amount AS Delivery_FC_Disc_Amount, d." + s +
           "_OverAll_Disc_Amount AS Delivery_OverAll_Disc_Amount, d." + s + "_Item_Amount AS Delivery_Item_Amount, d." +
           s + "_FC_Item_Amount AS Delivery_FC_Item_Amount, " + discountShares +
           ", d.Proj_No, m.Address_Code, a.Address_Desc, m.Delivery_Ref_No, d.SL_No, '" +
           kind + "' AS Delivery_Flag, m." + s + "_No AS Delivery_No FROM " + s + "_Master m INNER JOIN " + s +
           "_Detail d ON d." + s + "_No = m." + s + "_No LEFT JOIN Customer_Address a ON a.Customer_Code = "
           "m.Customer_Code AND a.Address_Code = m.Address_Code WHERE m.Processed_Flag <> 0 AND m.Cancel_Flag = 0 "
           "AND m.Paid_Flag = 0 AND COALESCE(m.Payment_Type, '') <> 'Cash' AND d." + s +
           "_Qty - COALESCE(d.Return_Qty, 0) - d.Invoiced_Qty > 0.0000001";
}

void addCustomerMaster(Catalog& c) {
    c.table("Customer_Master")
        .text("Customer_Code")
        .text("Company_Prefix")
        .text("Customer_Name")
        .integer("Customer_AddressFlag")
        .text("Customer_Address")
        .text("Customer_FlatNo")
        .text("Customer_Building")
        .text("Customer_Block")
        .text("Customer_Road")
        .text("Customer_City")
        .text("Customer_State")
        .text("Customer_Postal")
        .text("Customer_Country")
        .real("Country_ID")
        .text("Customer_Phone")
        .text("Customer_Fax")
        .text("Customer_Email")
        .text("Customer_Contact_Name")
        .text("Customer_Contact_Phone")
        .text("Customer_Payment_Type")
        .text("Customer_Payment_Terms")
        .real("Payment_Terms_ID")
        .text("Customer_Currency_Code")
        .text("Currency_Code")
        .text("Currency_Name")
        .text("Currency_Symbol")
        .real("Customer_Credit_limit")
        .real("Customer_Discount")
        .integer("Foreign_Currency_Flag")
        .integer("Customer_InActive_Flag")
        .text("Customer_Comments")
        .text("Employee_ID")
        .text("Sales_Person_Name")
        .text("AR_Account_No")
        .text("Customer_Grade")
        .text("Customer_Contact_Designation")
        .text("Customer_Contact_Site")
        .text("Customer_Contact_Remarks")
        .text("customer_owner_name")
        .text("Customer_Owner_CPRNo")
        .text("Customer_CRNo")
        .integer("Customer_CPRFlag")
        // Kept by the receivable postings and the year-end run.
        .real("Customer_Balance", 0)
        .real("Customer_FC_Balance", 0)
        // The customer's opening-balance document.
        .real("customer_OB_Amount")
        .text("customer_OB_Ledger_No")
        .text("customer_OB_Type")
        .text("customer_OB_Document_No")
        .integer("Allow_Delete_Flag")
        .dateTime("Last_Update")
        .primaryKey({"Customer_Code"});
}

// Tax authorities and the tax codes that split a tax over them; codes carry the company and
// branch prefixes in front, so they are unique keys.
void addTaxTables(Catalog& c) {
    c.table("TaxAuthorities")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Code")
        .text("Description")
        .real("TaxRate", 0)
        .text("AccountNo")
        .text("AccountName")
        .primaryKey({"Code"});

    c.table("TaxCodeMaster")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Tax_Code")
        .text("Tax_Description")
        .real("Tax_Rate", 0)
        .integer("DefaultCode", 0)
        .text("Tax_Type")
        .primaryKey({"Tax_Code"});

    // The identity keeps an authority's place in its code as it was saved.
    c.table("TaxCodeDetails")
        .identity("TaxCode_Detail_ID")
        .text("TaxCode")
        .text("TaxAuthorityCode")
        .text("TaxAuthorityName")
        .real("TaxAuthorityRate", 0)
        .index({"TaxCode"});
}

// Sales returns: goods taken back against a sales document, their stock back at its stored cost.
void addSalesReturnTables(Catalog& c) {
    addSalesDocument(c, {"Sales_Return_Master", "Sales_Rtn", "Processed_Flag"})
        .text("Document_Prefix")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Sales_Rtn_SubTotal", 0)
        .real("Sales_Rtn_Disc_Amount", 0)
        .real("Sales_Rtn_FC_SubTotal", 0)
        .real("Sales_Rtn_FC_Disc_Amount", 0)
        .real("Sales_Rtn_FC_Total_Amount", 0)
        .integer("Cancel_Flag", 0)
        .integer("Allow_Cancel_Flag", 0)
        .text("Ref_No")
        .dateTime("Ref_Date")
        .text("Ref_Doc_Type")
        .text("Sales_Rtn_Comments")
        .text("Employee_ID")
        .text("Employee_Name")
        .integer("Year_End_Flag", 0)
        .real("Exchange_Rate", 1)
        .text("TaxCode")
        .text("TaxDescription")
        .real("TaxRate")
        .real("TaxAmount")
        // Processed without the credit memo its money needed: the ledger holds only its stock.
        .integer("Memo_Skipped_Flag", 0);
    // A returned line; SL_No runs over the whole table.
    c.table("Sales_Return_Detail")
        .text("Sales_Rtn_No")
        .integer("SL_No")
        .text("Item_Code")
        .text("Item_Name")
        .real("Unit_Code")
        .text("Unit_Name")
        .text("Period_Type")
        .real("Unit_Qty")
        .real("Sales_Rtn_Qty")
        .real("Sales_Rtn_FC_Unit_Price")
        .real("Invoice_OverAll_FCDisc")
        .real("Invoice_OverAll_Disc")
        .real("Sales_Rtn_FC_Disc_Amount")
        .real("Sales_Rtn_FC_Item_Amount")
        .real("Sales_Rtn_Unit_Price")
        .real("Sales_Rtn_Disc_Amount")
        .real("Sales_Rtn_Item_Amount")
        .text("Proj_No")
        .text("Location_Name")
        .real("Location_ID")
        .real("Inventory_Value")
        .real("Ref_SL_No")
        .dateTime("Last_Update")
        .primaryKey({"Sales_Rtn_No", "SL_No"})
        .index({"Item_Code"})
        .index({"SL_No"});  // a line takes the table-wide top number
    // Direct sales invoice lines, as far as a return raises their returned quantity.
    c.table("Direct_Sales_Invoice_Detail")
        .text("Dir_Sales_Inv_No")
        .integer("SL_No")
        .text("Item_Code")
        .real("Dir_Sales_Inv_Qty", 0)  // what a return may take back of the line
        .real("Return_Qty", 0)
        .dateTime("Last_Update")
        .primaryKey({"Dir_Sales_Inv_No", "SL_No"});
}

}  // namespace

void addSalesTables(Catalog& c) {
    addCustomerMaster(c);
    addTaxTables(c);

    // One row per customer and branch other than the one it was made in.
    c.table("Customer_Master_Balance")
        .text("Customer_Code")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .primaryKey({"Customer_Code", "Branch_Prefix"});

    // Delivery addresses; the caller numbers them within the customer.
    c.table("Customer_Address")
        .text("Customer_Code")
        .text("Address_Code")
        .text("Address_Desc")
        .text("Company_Prefix")
        .text("Customer_Address")
        .text("Customer_City")
        .text("Customer_State")
        .text("Customer_Postal")
        .integer("Country_ID")
        .text("Customer_Country")
        .text("Customer_Phone")
        .text("Customer_Fax")
        .text("Customer_Email")
        .text("Customer_Contact_Name")
        .text("Customer_Contact_Phone")
        .dateTime("Last_Update")
        .primaryKey({"Customer_Code", "Address_Code"});

    // Opening-balance lines of customers: one set per customer, side ("Debit" or "Credit") and
    // branch; OB_Inv_No names the invoice or receipt that processing made of a line.
    addOpeningBalanceLines(c, "Customer_OB", "Customer_Code");

    // Sales orders and deliveries: what invoices and cash memos read of them and mark.
    // An order's flags start false: its save never writes them, its processing and follow-ups do.
    sourceHeader(addSalesDocument(c, {"Sales_Order_Master", "Sales_Ord", "Process_Flag"})
                     .integer("Paid_Flag", 0)
                     .integer("Cancel_Flag", 0)
                     .integer("Allow_Cancel_Flag", 0)
                     .integer("Delivered_Flag", 0)
                     .integer("Invoiced_Flag", 0)
                     .integer("Year_End_Flag", 0)
                     .text("Document_Prefix")
                     .integer("Foreign_Currency_Flag", 0)
                     .real("Sales_Ord_Disc_Percent", 0)
                     .text("Sales_Quot_No")
                     .text("Customer_PO_No")
                     .dateTime("Customer_PO_Date")
                     .text("Sales_Ord_Comments")
                     .integer("Location_ID")
                     .text("Location_Name")
                     .dateTime("Delivery_Date"),
                 "Sales_Ord");
    // Quotations are made outside the system; an order made from one marks it ordered.
    c.table("Sales_Quotation_Master")
        .text("Sales_Quot_No")
        .integer("process_Flag", 0)
        .integer("Allow_Cancel_Flag", 0)
        .dateTime("Last_Update")
        .primaryKey({"Sales_Quot_No"});
    for (const char* stem : {"Delivery", "Direct_Delivery"}) {
        const std::string master = std::string(stem) + "_Master";
        Table& head = addSalesDocument(c, {master.c_str(), stem, "Processed_Flag"});
        head.integer("Invoiced_Flag", 0)
            .integer("Paid_Flag", 0)
            .integer("Cancel_Flag", 0)
            .text("Document_Prefix")
            .integer("Foreign_Currency_Flag", 0)
            .text("Address_Code")
            .text("Delivery_Ref_No");
        sourceHeader(head, stem);
        // A delivery line is billed by invoices until Invoiced_Qty reaches its quantity.
        const std::string s = stem;
        head.dateTime(s + "_End_Date")
            .text(s + "_Comments")
            .real("Balance_Amount", 0)
            .real("Balance_FCAmount", 0)
            .integer("Allow_Cancel_Flag", 0);  // loading reads it as a flag: never Null
        Table& line = c.table(s + "_Detail");
        if (s == "Direct_Delivery") {
            head.real("Direct_Delivery_Disc_Percent", 0);
            line.real("Direct_Delivery_Dtl_Disc_Percent", 0).real("Direct_Delivery_OverAll_Fc_Disc_Amount");
        } else {
            // The order a delivery was made from, and each line's order line.
            head.text("Source_No").dateTime("Source_Date").text("Source_Prefix").text("source_Name");
            line.real("Sales_Ord_Dtl_SL_No").real("Sales_Ord_Balance_Qty");
        }
        line.text("Location_Name").real("Location_ID").real("Inventory_Value", 0);
        line.text(s + "_No")
            .integer("SL_No")
            .text("Item_Code")
            .text("Item_Name")
            .real("Unit_Code")
            .text("Unit_Name")
            .text("Period_Type")
            .real("Unit_Qty", 1)
            .integer("FOC_Flag", 0)
            .real(s + "_Qty", 0)
            .real("Invoiced_Qty", 0)
            .real("Return_Qty", 0)
            .real(s + "_Dtl_Unit_Price", 0)
            .real(s + "_Dtl_FC_Unit_Price", 0)
            .real(s + "_Disc_Amount", 0)
            .real(s + "_FC_Disc_Amount", 0)
            .real(s + "_OverAll_Disc_Amount")
            .real(s + "_Item_Amount", 0)
            .real(s + "_FC_Item_Amount", 0)
            .real("Sales_Ord_Overall_Disc", 0)
            .real("Sales_Ord_Overall_FC_Disc", 0)
            .text("Proj_No")
            .dateTime("Last_Update")
            .primaryKey({s + "_No", "SL_No"})
            .index({"Item_Code"})
            .index({"SL_No"});  // a line takes the table-wide top number
    }
    // The delivery lines still to invoice: of processed, uncancelled deliveries not settled by a
    // cash memo, the lines whose invoiced quantity has not reached the delivered one.
    c.view("DeliveriesForInvoicingBasic", deliveriesForInvoicing("Delivery", "SalesOrder") + " UNION ALL " +
                                              deliveriesForInvoicing("Direct_Delivery", "Direct"));
    // One row per customer with delivery lines still to invoice, for the invoice's customer lookup.
    c.view("DeliveriesforInvoicing",
           "SELECT b.Customer_Code, b.Company_Prefix, MAX(c.Customer_Name) AS Customer_Name FROM "
           "DeliveriesForInvoicingBasic b INNER JOIN Customer_Master c ON c.Customer_Code = b.Customer_Code "
           "GROUP BY b.Customer_Code, b.Company_Prefix");
    // An invoice's outstanding part (Balance_Amount) equals its total while nothing settled it.
    // Receipts raise the paid part and lower the balance; a bounced receipt cheque gives them back.
    settledAmounts(addSalesDocument(c, {"Sales_Invoice_Master", "Sales_Inv", "Processed_Flag"})
                       .text("Document_Prefix")
                       .integer("Foreign_Currency_Flag", 0)
                       .text("Currency_Code")
                       .text("Currency_Symbol")
                       .real("Exchange_Rate", 1)
                       .real("Sales_Inv_SubTotal", 0)
                       .real("Sales_Inv_FC_SubTotal", 0)
                       .real("Sales_Inv_FC_Total_Amount", 0)
                       .real("Balance_Amount", 0)
                       .real("Balance_FCAmount", 0)
                       .text("Sales_Inv_Comments")
                       .dateTime("Sales_Inv_End_Date")
                       .real("Sales_Inv_Disc_Percent", 0)
                       .real("Sales_Inv_Disc_Amount", 0)
                       .real("Sales_Inv_FC_Disc_Amount", 0)
                       .real("Sales_Inv_Tax_Percent")
                       .real("Sales_Inv_Tax_Amount")
                       .real("Sales_Inv_FC_Tax_Amount")
                       .text("Employee_ID")
                       .text("Employee_Name")
                       .text("Invoice_Ref_no")
                       .text("TaxCode")
                       .text("TaxDescription")
                       .integer("Cancel_Flag", 0)
                       .integer("Allow_Cancel_Flag", 0));
    // An invoice line: a delivery line (or part of one) billed, under the invoice's number.
    c.table("Sales_Invoice_Detail")
        .text("Sales_Inv_No")
        .integer("SL_No")
        .text("Delivery_Identity")
        .dateTime("Delivery_Date")
        .text("Item_Code")
        .text("Item_Name")
        .text("TaxType")
        .real("Unit_Code")
        .text("Unit_Name")
        .text("Period_Type")
        .integer("FOC_Flag", 0)
        .real("Unit_Qty")
        .real("Sales_Inv_Qty")
        .real("Delivery_Qty")
        .real("Sales_Inv_FC_Unit_Price")
        .real("Sales_Inv_Unit_Price")
        .real("Sales_Inv_Dtl_FC_Disc_Amount")
        .real("Sales_Inv_Dtl_Disc_Amount")
        .real("Sales_Ord_Overall_FC_Disc")
        .real("Sales_Ord_Overall_Disc")
        .real("Sales_Inv_FC_Item_Amount")
        .real("Sales_Inv_Item_Amount")
        .real("Sales_Inv_Overall_Disc_Amount", 0)
        .real("Delivery_Dtl_SL_No")
        .text("Delivery_Flag")
        .text("Delivery_No")
        .text("Address_Code")
        .text("Delivery_Ref_No")
        .real("Delivery_Dtl_FC_Unit_Price", 0)
        .text("Proj_No")
        .real("Return_Qty", 0)
        .integer("parentsalesInv_allitemsreturned", 0)
        .dateTime("Last_Update")
        .primaryKey({"Sales_Inv_No", "SL_No"})
        .index({"Item_Code"});
    // An invoice's stored lines for its reload, with the delivering branch (a branch prefix is
    // unique over all companies) and the delivery address when the customer still has it.
    c.view("qrySalesInvoiceDeatails",
           "SELECT d.*, b.Branch_Name, a.Address_Desc, m.Customer_Code FROM Sales_Invoice_Detail d "
           "INNER JOIN Sales_Invoice_Master m ON m.Sales_Inv_No = d.Sales_Inv_No "
           "INNER JOIN Branch_Master b ON b.Branch_Prefix = SUBSTR(d.Delivery_No, 3, 2) "
           "LEFT JOIN Customer_Address a ON a.Customer_Code = m.Customer_Code AND a.Address_Code = d.Address_Code");
    settledAmounts(addSalesDocument(c, {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv", "Processed_Flag"})
                       .real("Balance_Amount", 0)
                       .real("Balance_FCAmount", 0)
                       .text("Dir_Sales_Inv_Comments")
                       .text("Currency_Code")
                       .real("Exchange_Rate", 1)
                       .real("Dir_Sales_Inv_FC_Total_Amount", 0)
                       .integer("Cancel_Flag", 0));
    // A cash memo paid by cheque or card follows its cheque: Status, and once cleared it is settled.
    addSalesDocument(c, {"Cash_Memo_Master", "Cash_Memo", "Process_Flag"})
        .text("Status")
        .real("Adjusted_Amount", 0)
        .real("Adjusted_FCAmount", 0)
        .dateTime("Settlement_Date")  // the day its cheque's clearing settled it
        .real("Balance_Amount", 0)
        .real("Balance_FCAmount", 0)
        .text("Document_Prefix")
        .dateTime("Cash_Memo_End_Date")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Cash_Memo_SubTotal", 0)
        .real("Cash_Memo_FC_Sub_Total", 0)
        .real("cash_memo_Disc_Percent", 0)
        .real("Cash_Memo_Disc_Amount", 0)
        .real("Cash_Memo_FC_Disc_Amount", 0)
        .real("Cash_Memo_FC_Total_Amount", 0)
        .text("Employee_ID")
        .text("Employee_Name")
        .text("Cash_Memo_Comments")
        .text("Reference_No")
        .text("Reference_Document_Prefix")
        .text("Reference_Document_Name")
        .text("CreditCard_Code")
        .text("CreditCard_Name")
        .text("CreditCard_No")
        .text("Cheque_No")
        .text("Cheque_Bank")
        .dateTime("Cheque_Date")
        .integer("Location_ID")
        .text("Location_Name")
        .real("Exchange_Rate", 1)
        .text("TaxCode")
        .text("TaxDescription")
        .real("Cash_Memo_TaxRate")
        .real("Cash_Memo_TaxAmount")
        .integer("Delivered_Flag", 0)
        .integer("Cancel_Flag", 0)
        .integer("Allow_Cancel_Flag", 0);
    // A cash memo line. SL_No runs over the whole table, so it is unique within each memo too.
    c.table("Cash_Memo_Detail")
        .text("Cash_Memo_No")
        .integer("SL_No")
        .text("Item_Code")
        .text("Item_Name")
        .text("TaxType")
        .real("Unit_Code")
        .text("Unit_Name")
        .text("Period_Type")
        .real("Unit_Qty")
        .real("Cash_Memo_Qty")
        .real("Cash_Memo_Delivered_Qty")
        .real("Cash_Memo_FC_Unit_Price")
        .real("Cash_Memo_Dtl_Disc_Percent")
        .real("Cash_Memo_FC_Disc_Amount")
        .real("Cash_Memo_FC_Item_Amount")
        .real("Cash_Memo_Item_Amount")
        .real("Cash_Memo_Disc_Amount")
        .real("Cash_Memo_Unit_Price")
        .real("Reference_SL_No")
        .text("Proj_No")
        .integer("FOC_Flag", 0)
        .text("Location_Name")
        .real("Location_ID")
        .real("Cash_Memo_OverAll_FC_Disc_Amount")
        .real("Cash_Memo_OverAll_Disc_Amount")
        .real("Inventory_Value", 0)
        .real("Return_Qty", 0)
        .dateTime("Last_Update")
        .primaryKey({"Cash_Memo_No", "SL_No"})
        .index({"Item_Code"})
        .index({"SL_No"});  // a line takes the table-wide top number: MAX must not scan every line
    addSalesReturnTables(c);
    // The documents a sales return can be made against, one row each: processed, not cancelled,
    // with a line not yet returned in full. Number part, full number, date, payment type, kind code
    // (and an invoice's customer, which its lookup shows).
    c.view("QuerySalesReturnSalesInvoiceNos",
           "SELECT DISTINCT SUBSTR(m.Sales_Inv_No, 8) AS \"Invoice No\", m.Sales_Inv_No, m.Sales_Inv_Date AS "
           "\"Invoice Date\", m.Customer_Name AS \"Customer Name\", m.Payment_Type, 'I' AS Type, m.Branch_Prefix "
           "FROM Sales_Invoice_Master m INNER JOIN "
           "Sales_Invoice_Detail d ON d.Sales_Inv_No = m.Sales_Inv_No WHERE m.Processed_Flag <> 0 AND "
           "m.Cancel_Flag = 0 AND d.Sales_Inv_Qty - COALESCE(d.Return_Qty, 0) > 0");
    c.view("QuerySalesReturnDeliveryNo",
           "SELECT DISTINCT SUBSTR(m.Delivery_No, 8) AS \"Delivery No\", m.Delivery_No, m.Delivery_Date AS \"Date\", "
           "m.Payment_Type, 'L' AS Type, m.Branch_Prefix FROM Delivery_Master m INNER JOIN Delivery_Detail d ON "
           "d.Delivery_No = m.Delivery_No WHERE m.Processed_Flag <> 0 AND m.Cancel_Flag = 0 AND m.Paid_Flag = 0 AND "
           "d.Delivery_Qty - COALESCE(d.Invoiced_Qty, 0) - COALESCE(d.Return_Qty, 0) > 0");
    c.view("QuerySalesReturnCashMemo",
           "SELECT DISTINCT SUBSTR(m.Cash_Memo_No, 8) AS \"Cash Memo No\", m.Cash_Memo_No, m.Cash_Memo_Date AS "
           "\"Date\", m.Payment_Type, 'CHM' AS Type, m.Branch_Prefix FROM Cash_Memo_Master m INNER JOIN "
           "Cash_Memo_Detail d ON d.Cash_Memo_No = m.Cash_Memo_No WHERE m.Process_Flag <> 0 AND m.Cancel_Flag = 0 "
           "AND d.Cash_Memo_Qty - COALESCE(d.Return_Qty, 0) > 0");

    // A sales order line, as far as a cash memo takes it over.
    c.table("Sales_Order_Detail")
        .text("Sales_Ord_No")
        .integer("SL_No")
        .text("Item_Name")
        .real("Unit_Code")
        .text("Unit_Name")
        .text("Period_Type")
        .integer("FOC_Flag", 0)
        .real("Unit_Qty", 1)
        .real("Sales_Ord_Ordered_Qty", 0)
        .real("Sales_Ord_Delivered_Qty", 0)
        .real("Sales_Ord_FC_Unit_Price", 0)
        .real("Sales_Ord_Dtl_Disc_Percent", 0)
        .real("Sales_Ord_FC_Disc_Amount", 0)
        .real("Sales_Ord_FC_Item_Amount", 0)
        .real("Sales_Ord_Item_Amount", 0)
        .real("Sales_Ord_Disc_Amount", 0)
        .real("Sales_Ord_Unit_Price", 0)
        .text("Proj_No")
        .text("Item_Code")
        .real("Sales_Ord_Overall_Disc")
        .real("Sales_Ord_Overall_FC_Disc")
        .real("Sales_Quot_SL_No")
        .dateTime("Last_Update")
        .uniqueIndex({"Sales_Ord_No", "SL_No"})
        .index({"Item_Code"})
        .index({"SL_No"});  // a line takes the table-wide top number: MAX must not scan every line
}

}  // namespace Schema
