/*
 * Loads one customer's master row into the object's properties, reads a customer's balance on its
 * own, and looks up the name of the receivable account. The parts meet in those properties: the
 * load leaves ARAccountNo set and the name lookup starts from it, so the number must be there
 * before the name is asked for. A refusal comes back as false, or as an empty name, with its text
 * in errDesc_.
 */
#include "Components/AMBSales/Customer.h"

#include "Components/AMBAccounts/PartyAccounts.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
// CustomerCode takes the argument before any check, so after a refusal it holds the code asked for
// while the other properties still hold what they had.
bool Customer::Get_Customer(const std::string& Customer_Code) {
    CustomerCode = Customer_Code;
    // Either way of reaching the database is enough; the call is refused only when both the string
    // and the caller's connection are missing.
    if (ConnectionString.empty() && AdoConnectionObject == nullptr)
        return fail("Invalid Connection string Property.");
    if (CustomerCode.empty()) return fail("Invalid Customer Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared before the recordset, so a connection placed in it is destroyed after the rows
        // read through it.
        std::unique_ptr<Db::Connection> own;
        const Db::Recordset row =
            AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own).query("SELECT * FROM Customer_Master WHERE Customer_Code = ?", {CustomerCode});
        if (row.empty()) return fail("Invalid Customer Code");

        // The code read from the row replaces the one passed in, so from here on the property
        // follows the table's own spelling.
        AMBSystem::CopyText(row, "Customer_Code", CustomerCode);
        AMBSystem::CopyText(row, "Customer_Name", CustomerName);
        AMBSystem::CopyText(row, "Customer_Address", CustomerAddress);
        AMBSystem::CopyText(row, "Customer_City", CustomerCity);
        AMBSystem::CopyText(row, "Customer_State", CustomerState);
        AMBSystem::CopyText(row, "Customer_Postal", CustomerPostal);
        AMBSystem::CopyText(row, "Customer_Country", CustomerCountry);
        AMBSystem::CopyWhenNotNull(row, "Country_ID", CountryID);
        AMBSystem::CopyText(row, "Customer_Phone", CustomerPhone);
        AMBSystem::CopyText(row, "Customer_Fax", CustomerFax);
        AMBSystem::CopyText(row, "Customer_Email", CustomerEmail);
        AMBSystem::CopyText(row, "Customer_Contact_Name", CustomerContactName);
        AMBSystem::CopyText(row, "Customer_Contact_Phone", CustomerContactPhone);
        AMBSystem::CopyText(row, "Customer_Payment_Type", CustomerPaymentType);
        AMBSystem::CopyText(row, "Customer_Payment_Terms", CustomerPaymentTerms);
        AMBSystem::CopyWhenNotNull(row, "Payment_Terms_ID", PaymentTermsID);
        AMBSystem::CopyWhenNotNull(row, "Customer_Currency_Code", CustomerCurrencyCode);
        AMBSystem::CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
        AMBSystem::CopyText(row, "Currency_Name", CurrencyName);
        AMBSystem::CopyText(row, "Currency_Symbol", CurrencySymbol);
        AMBSystem::CopyWhenNotNull(row, "Customer_Credit_limit", CustomerCreditLimit);
        AMBSystem::CopyWhenNotNull(row, "Customer_Discount", CustomerDiscount);
        AMBSystem::CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
        AMBSystem::CopyWhenNotNull(row, "Customer_InActive_Flag", CustomerInActiveFlag);
        AMBSystem::CopyText(row, "Customer_Comments", CustomerComments);
        AMBSystem::CopyText(row, "Employee_ID", EmployeeID);
        AMBSystem::CopyText(row, "Sales_Person_Name", SalesPersonName);
        const std::string stored = row["AR_Account_No"].toString();
        // With a BranchPrefix the stored account is turned into that branch's account; without one
        // it is kept as stored. BranchPrefix therefore has to be set before the load.
        ARAccountNo = BranchPrefix.empty() ? stored : AMBAccounts::AccountInBranch(stored, BranchPrefix);
        CustomerOBAmount = row["customer_OB_Amount"].toDouble();
        AMBSystem::CopyText(row, "customer_OB_Ledger_No", CustomerOBLedgerNo);
        AMBSystem::CopyText(row, "customer_OB_Type", CustomerOBType);
        AMBSystem::CopyText(row, "customer_OB_Document_No", CustomerOBDocumentNo);
        AMBSystem::CopyWhenNotNull(row, "Customer_Grade", Grade);
        CustomerAddressFlag = row["Customer_AddressFlag"].toBool();
        AMBSystem::CopyText(row, "Customer_FlatNo", CustomerFlatNo);
        AMBSystem::CopyText(row, "Customer_Building", CustomerBuilding);
        AMBSystem::CopyText(row, "Customer_Block", CustomerBlock);
        AMBSystem::CopyText(row, "Customer_Road", CustomerRoad);
        AMBSystem::CopyText(row, "Customer_Contact_Designation", ContactDesignation);
        AMBSystem::CopyText(row, "Customer_Contact_Site", ContactSite);
        AMBSystem::CopyText(row, "Customer_Contact_Remarks", ContactRemarks);
        AMBSystem::CopyText(row, "customer_owner_name", OwnerName);
        AMBSystem::CopyText(row, "Customer_Owner_CPRNo", OwnerCPRNo);
        AMBSystem::CopyText(row, "Customer_CRNo", CustomerCRNo);
        CustomerCPRFlag = row["Customer_CPRFlag"].toBool();
        return true;
    });
}

// Works only on the caller's connection, with no fallback to ConnectionString as in Get_Customer.
// Reading there means it also sees what the caller's own open transaction has already changed.
bool Customer::Get_Customer_Balance(const std::string& Customer_Code) {
    CustomerCode = Customer_Code;
    if (CustomerCode.empty()) return fail("Invalid Customer Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row = AMBSystem::CallerConnection(AdoConnectionObject)
                                      .query("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?",
                                             {CustomerCode});
        // An unknown code leaves CustomerBalance at its earlier value, so the result must be
        // tested before the balance is used.
        if (row.empty()) return fail("Invalid Customer Code.");
        AMBSystem::CopyWhenNotNull(row, "Customer_Balance", CustomerBalance);
        return true;
    });
}

std::string Customer::Get_AR_Account_Name() {
    ARAccountName = AMBAccounts::LedgerAccountName(ARAccountNo, ConnectionString, AdoConnectionObject);
    // A name of nothing but spaces counts as no account. Trimming serves this test only: a name
    // that passes is returned exactly as it was looked up.
    if (Text::TrimView(ARAccountName).empty()) {
        errDesc_ = "Invalid Account";
        return {};
    }
    return ARAccountName;
}

}  // namespace AMBSales
