#include <string>

#include "Components/AMBBank/OpenItems.h"
#include "Database/Tables/Tables.h"

namespace Schema {

namespace {

// A receipt's or payment's allocated and still unallocated parts, home and foreign, and the state
// of the cheque or card that paid it.
Table& allocatedAndChequeState(Table& t) {
    return t.real("Adjusted_Amount", 0)
        .real("Adjusted_FCAmount", 0)
        .integer("Cheque_Cleared_Flag", 0)
        .integer("Cheque_NSF_Flag", 0);
}

// What both documents keep of a card slip, a project, cancelling, and the one adjustment of an
// advance once its allocation covers it.
Table& cardAndFlags(Table& t) {
    return t.text("CreditCard_No")  // masked: all but the last four digits "*"
        .text("CreditCard_Name")
        .text("CreditCard_Code")
        .text("Proj_No")
        .integer("Cancel_Flag", 0)
        .integer("Allow_Cancel_Flag", 0)
        .integer("Advance_Adjusted_Flag", 0);
}

// One row per document an allocation settled, in the document's currency and at home.
Table& allocationRows(Table& t) {
    return t.text("Document_No")
        .text("Document_Type")
        .real("Adjustment_Amount", 0)
        .real("Adjustment_FC_Amount", 0)
        .real("Discount_Amount", 0)
        .real("Discount_FCAmount", 0)
        .dateTime("Settlement_Date");  // the day the allocation was applied
}

}  // namespace

// Receipts and payments and their allocations against open documents.
void addReceiptTables(Catalog& c) {
    cardAndFlags(allocatedAndChequeState(c.table("Receipt_Master")
                                .text("Receipt_No")
                                .text("Temporary_No")  // the number it was saved under, once processed
                                .integer("Receipt_Identity")
                                .dateTime("Receipt_Date")
                                .text("Document_Prefix")
                                .text("Receipt_To")  // "Customer", ...
                                .text("Receipt_To_Code")
                                .text("Receipt_To_Name")
                                .text("Receipt_Type")    // "Cash", ...
                                .text("Receipt_Status")  // "Processed", ...
                                .integer("Foreign_Currency_Flag", 0)
                                .text("Currency_Code")
                                .text("Currency_Symbol")
                                .real("Exchange_Rate", 1)
                                .real("Receipt_Amount", 0)
                                .real("Receipt_FCAmount", 0)
                                .real("Balance_Amount", 0)
                                .real("Balance_FCAmount", 0)
                                .integer("Advance_Payment_Flag", 0)
                                .integer("Processed_Flag", 0)
                                .text("Receipt_Comments")
                                .text("Company_Prefix")
                                .text("Branch_Prefix")
                                .dateTime("Last_Update")))
        .text("Employee_Code")
        .text("Salesperson_Name")
        .text("Receipt_Cheque_No")
        .text("Receipt_Cheque_Bank")
        .dateTime("Receipt_Cheque_Date")
        .text("Receipt_Cheque_Ref")
        .primaryKey({"Receipt_No"})
        .index({"Receipt_To_Code"});

    c.table("AR_Adjustment_Master")
        .text("Adj_Document_No")
        .text("Adj_Document_Identity")
        .text("Adj_Document_Prefix")
        .text("Customer_Code")
        .text("Customer_Name")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .real("Exchange_Rate", 1)
        .text("Adj_Document_Type")  // "Receipt", "Voucher"
        .dateTime("Adj_Document_Date")
        .real("Adj_Document_Amount", 0)
        .real("Adj_Document_FC_Amount", 0)
        .real("Adj_Document_Adjusted_Amount", 0)
        .real("Adj_Document_Adjusted_FC_Amount", 0)
        .real("Adj_Document_Bal_Amount", 0)
        .real("Adj_Document_Bal_FC_Amount", 0)
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .integer("FC_Revaluation_Flag", 0)
        .primaryKey({"Adj_Document_No"})
        .index({"Customer_Code"});

    allocationRows(c.table("AR_Adjustment_Detail")
                       .text("Adj_Document_No")
                       .text("Customer_Code")
                       .text("Customer_Name")
                       .dateTime("Last_Update"))
        .text("VendorCust")  // whose memo a credit-memo row settles
        .real("WriteOff_Amount", 0)
        .real("WriteOff_FCAmount", 0)
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .text("Branch_Name")
        .text("Document_Identity")
        .dateTime("Document_Date")
        .text("Document_Comments")
        .text("Currency_Code")
        .real("Document_Amount", 0)
        .real("Document_FC_Amount", 0)
        .real("Exchange_Rate", 1)
        .index({"Adj_Document_No"})
        .index({"Document_No"})  // what other allocations hold of a document
        .index({"Customer_Code"});

    // PDC_Processed_Flag: the payment's cheque or card has been posted.
    cardAndFlags(allocatedAndChequeState(c.table("Payment_Master")
                                .text("Payment_No")
                                .text("Temporary_No")  // the number it was saved under, once processed
                                .text("Payment_To_Code")
                                .real("Payment_Amount", 0)
                                .real("Balance_Amount", 0)
                                .real("Balance_FCAmount", 0)
                                .integer("Advance_Payment_Flag", 0)
                                .text("Company_Prefix")
                                .text("Branch_Prefix")
                                .dateTime("Last_Update")
                                .text("Payment_Status")))
        .integer("PDC_Processed_Flag", 0)
        .text("Document_Prefix")
        .integer("Payment_Identity")
        .dateTime("Payment_Date")
        .text("Payment_To")  // "Vendor", "Customer", ...
        .text("Payment_To_Name")
        .text("Payment_Type")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Payment_FC_Amount", 0)
        .real("Exchange_Rate", 1)
        .integer("Processed_Flag", 0)
        .text("Payment_Comments")
        .text("Payment_Ref_No")
        .text("Payment_Bank_Account_No")
        .text("Payment_Bank_Account_Name")
        .text("Payment_Cheque_No")
        .dateTime("Payment_Cheque_Date")
        .text("Payment_Cheque_Pay_To")
        .primaryKey({"Payment_No"})
        .index({"Payment_To_Code"});

    c.table("AP_Adjustment_Master")
        .text("Adj_Document_No")
        .text("Adj_Document_Identity")
        .text("Adj_Document_Prefix")
        .text("Vendor_Code")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .real("Exchange_Rate", 1)
        .text("Adj_Document_Type")  // "Payment", "Voucher"
        .dateTime("Adj_Document_Date")
        .real("Adj_Document_Amount", 0)
        .real("Adj_Document_FC_Amount", 0)
        .real("Adj_Document_Adjusted_Amount", 0)
        .real("Adj_Document_Adjusted_FC_Amount", 0)
        .real("Adj_Document_Bal_Amount", 0)
        .real("Adj_Document_Bal_FC_Amount", 0)
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .text("Vendor_Name")
        .primaryKey({"Adj_Document_No"});

    allocationRows(c.table("AP_Adjustment_Detail").text("Adj_Document_No").text("Vendor_Code").dateTime("Last_Update"))
        .text("VendorCust")  // whose memo a memo row settles: "Vendor", "Customer"
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .text("Branch_Name")
        .text("Document_Identity")
        .dateTime("Document_Date")
        .text("Document_Comments")
        .text("Currency_Code")
        .text("Ref_Doc_No")  // the vendor's invoice number, a memo's comments
        .dateTime("Ref_Doc_Date")
        .real("Document_Amount", 0)
        .real("Document_FC_Amount", 0)
        .real("Exchange_Rate", 1)
        .text("Vendor_Name")
        .index({"Adj_Document_No"})
        .index({"Document_No"});

    // The open items of customers and of vendors, as on no date: the reports and the year-end
    // run bound the document and settlement days and pick the balances they need.
    for (const AMBSystem::PartyKind party : {AMBSystem::PartyKind::Customer, AMBSystem::PartyKind::Vendor})
        c.view(AMBBank::OpenItemsViewName(party), AMBBank::OpenItemsViewSql(party));

    // The open documents an aged report or a statement prints, one row each, under the key of the
    // run that wrote them (user and workstation): a run replaces only its own rows.
    Table& openItems = c.table("Cust_Stat_Tbl")
                           .text("Run_Key")
                           .text("Company_Prefix")
                           .text("Branch_Prefix")
                           .text("Branch_Name")
                           .text("Customer_Code")
                           .text("Customer_Name")
                           .text("Vendor_Code")
                           .text("Vendor_Name")
                           .text("PaymentTerms")
                           .integer("Days")
                           .text("Sdocument_Prefix")
                           .text("Sdocument_Type")
                           .text("Sdocument_No")
                           .text("Sdocument_Identity")
                           .dateTime("Sdocument_Date")
                           .real("Document_Amount")
                           .real("Paid_Amount")
                           .real("Balance")
                           .real("Document_Fcamount")
                           .real("Fcpaid_Amount")
                           .real("Fcbalance");
    for (const char* party : {"Customer_", "Vendor_"})
        for (const char* column : {"Address", "City", "State", "Postal", "Country", "Contact_Name", "Contact_Phone",
                                   "Phone", "Fax"})
            openItems.text(std::string(party) + column);
    openItems.index({"Run_Key"});
}

}  // namespace Schema
