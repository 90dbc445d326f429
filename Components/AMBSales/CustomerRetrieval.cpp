#include "Components/AMBSales/Customer.h"

#include "Components/AMBAccounts/LedgerAccountName.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

// A value column is copied whenever it is not Null.
void copyNotNull(const Db::Recordset& row, const char* column, std::string& property) {
    if (!row[column].isNull()) property = row[column].toString();
}

void copyNotNull(const Db::Recordset& row, const char* column, double& property) {
    if (!row[column].isNull()) property = row[column].toDouble();
}

void copyNotNull(const Db::Recordset& row, const char* column, bool& property) {
    if (!row[column].isNull()) property = row[column].toBool();
}

// The stored account number with its branch characters (3 and 4) replaced; an account number
// that is not there stays empty rather than becoming a bare branch prefix.
std::string accountInBranch(const std::string& accountNo, const std::string& branchPrefix) {
    if (branchPrefix.empty() || accountNo.empty()) return accountNo;
    return accountNo.substr(0, 2) + branchPrefix + (accountNo.size() > 4 ? accountNo.substr(4) : "");
}

}  // namespace

// The connection a read runs on: its own from ConnectionString when that is set, else the caller's.
Db::Connection& Customer::readConnection(std::unique_ptr<Db::Connection>& own) {
    if (ConnectionString.empty()) return AMBSystem::CallerConnection(AdoConnectionObject);
    own = Db::Connection::open(ConnectionString);
    return *own;
}

bool Customer::Get_Customer(const std::string& Customer_Code) {
    CustomerCode = Customer_Code;
    if (ConnectionString.empty() && AdoConnectionObject == nullptr)
        return fail("Invalid Connection string Property.");
    if (CustomerCode.empty()) return fail("Invalid Customer Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        std::unique_ptr<Db::Connection> own;
        const Db::Recordset row =
            readConnection(own).query("SELECT * FROM Customer_Master WHERE Customer_Code = ?", {CustomerCode});
        if (row.empty()) return fail("Invalid Customer Code");

        AMBSystem::CopyText(row, "Customer_Code", CustomerCode);
        AMBSystem::CopyText(row, "Customer_Name", CustomerName);
        AMBSystem::CopyText(row, "Customer_Address", CustomerAddress);
        AMBSystem::CopyText(row, "Customer_City", CustomerCity);
        AMBSystem::CopyText(row, "Customer_State", CustomerState);
        AMBSystem::CopyText(row, "Customer_Postal", CustomerPostal);
        AMBSystem::CopyText(row, "Customer_Country", CustomerCountry);
        copyNotNull(row, "Country_ID", CountryID);
        AMBSystem::CopyText(row, "Customer_Phone", CustomerPhone);
        AMBSystem::CopyText(row, "Customer_Fax", CustomerFax);
        AMBSystem::CopyText(row, "Customer_Email", CustomerEmail);
        AMBSystem::CopyText(row, "Customer_Contact_Name", CustomerContactName);
        AMBSystem::CopyText(row, "Customer_Contact_Phone", CustomerContactPhone);
        AMBSystem::CopyText(row, "Customer_Payment_Type", CustomerPaymentType);
        AMBSystem::CopyText(row, "Customer_Payment_Terms", CustomerPaymentTerms);
        copyNotNull(row, "Payment_Terms_ID", PaymentTermsID);
        copyNotNull(row, "Customer_Currency_Code", CustomerCurrencyCode);
        copyNotNull(row, "Currency_Code", CurrencyCode);
        AMBSystem::CopyText(row, "Currency_Name", CurrencyName);
        AMBSystem::CopyText(row, "Currency_Symbol", CurrencySymbol);
        copyNotNull(row, "Customer_Credit_limit", CustomerCreditLimit);
        copyNotNull(row, "Customer_Discount", CustomerDiscount);
        copyNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
        copyNotNull(row, "Customer_InActive_Flag", CustomerInActiveFlag);
        AMBSystem::CopyText(row, "Customer_Comments", CustomerComments);
        AMBSystem::CopyText(row, "Employee_ID", EmployeeID);
        AMBSystem::CopyText(row, "Sales_Person_Name", SalesPersonName);
        ARAccountNo = accountInBranch(row["AR_Account_No"].toString(), BranchPrefix);
        CustomerOBAmount = row["customer_OB_Amount"].toDouble();
        AMBSystem::CopyText(row, "customer_OB_Ledger_No", CustomerOBLedgerNo);
        AMBSystem::CopyText(row, "customer_OB_Type", CustomerOBType);
        AMBSystem::CopyText(row, "customer_OB_Document_No", CustomerOBDocumentNo);
        copyNotNull(row, "Customer_Grade", Grade);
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

bool Customer::Get_Customer_Balance(const std::string& Customer_Code) {
    CustomerCode = Customer_Code;
    if (CustomerCode.empty()) return fail("Invalid Customer Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row = AMBSystem::CallerConnection(AdoConnectionObject)
                                      .query("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?",
                                             {CustomerCode});
        if (row.empty()) return fail("Invalid Customer Code.");
        copyNotNull(row, "Customer_Balance", CustomerBalance);
        return true;
    });
}

std::string Customer::Get_AR_Account_Name() {
    ARAccountName = AMBAccounts::LedgerAccountName(ARAccountNo, ConnectionString, AdoConnectionObject);
    if (Text::TrimView(ARAccountName).empty()) {
        errDesc_ = "Invalid Account";
        return {};
    }
    return ARAccountName;
}

}  // namespace AMBSales
