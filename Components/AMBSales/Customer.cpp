/*
 * Checks a customer's properties and writes them to its Customer_Master row, in one of two ways.
 * Both verbs pass Validate_Customer before they open a connection, and both leave the reason for a
 * refused save in errDesc_. Create_Customer overwrites the whole set of edited columns and carries
 * the change on to branch balance rows and to the tables that repeat the name, so its statements
 * depend on their order inside one transaction. Update_Customer collects only the columns it means
 * to change and issues a single statement against a row that must already exist.
 */
#include "Components/AMBSales/Customer.h"

#include "Components/AMBSystem/VerbSetup.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBSystem::RowWriter;

// Tables whose rows carry the customer's name beside its code; printed copies show the current name.
constexpr const char* kNamedTables[] = {"AR_Adjustment_Detail", "Sales_Invoice_Master", "AR_Adjustment_Master"};

}  // namespace

// Always returns false, so a check can record its message and leave the verb in one return
// statement.
bool Customer::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The first failing check decides the message, and the system status comes before the customer's
// own fields. Only emptiness is tested: a code of one blank passes, and so does a currency code
// that Currency_Master does not hold. Success leaves the earlier text of errDesc_ in place, so
// callers go by the result and not by the text.
bool Customer::Validate_Customer() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (ConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (CustomerCode.empty()) return fail("Invalid Customer Code.");
    if (CustomerName.empty()) return fail("Invalid Customer Name.");
    if (CustomerCurrencyCode.empty()) return fail("Invalid Customer Currency.");
    if (CurrencyCode.empty()) return fail("Invalid Currency.");
    return true;
}

// What Create_Customer writes over a stored customer, less Last_Update; the balances are never
// written by it.
const std::vector<std::string>& Customer::EditedColumns() {
    // Built once, on the first call, and handed out by reference. Keep it in step with the
    // RowWriter chain in Create_Customer: a column written there but absent here would be left out
    // of the comparison with the row the user was shown.
    static const std::vector<std::string> columns = {
        "Customer_Name", "Customer_AddressFlag", "Customer_Address", "Customer_FlatNo", "Customer_Building",
        "Customer_Block", "Customer_Road", "Customer_City", "Customer_State", "Customer_Postal",
        "Customer_Country", "Country_ID", "Customer_Phone", "Customer_Fax", "Customer_Email",
        "Customer_Contact_Name", "Customer_Contact_Phone", "Customer_Payment_Type", "Customer_Payment_Terms",
        "Payment_Terms_ID", "Customer_Currency_Code", "Currency_Code", "Currency_Name", "Currency_Symbol",
        "Customer_Credit_limit", "Customer_Discount", "Foreign_Currency_Flag", "Customer_Comments", "Employee_ID",
        "Sales_Person_Name", "AR_Account_No", "Customer_InActive_Flag", "Customer_Grade",
        "Customer_Contact_Designation", "Customer_Contact_Site", "Customer_Contact_Remarks", "customer_owner_name",
        "Customer_Owner_CPRNo", "Customer_CRNo", "Customer_CPRFlag"};
    return columns;
}

bool Customer::Create_Customer() {
    if (!Validate_Customer()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        // Declared outside the call that fills it, so that the hold lasts until the lambda ends,
        // past the commit below.
        std::optional<AMBSystem::HeldSetup> setup;
        AMBSystem::HoldCallerSetup(setup, *db);
        // Must come before the writes: after them the stored row would carry this save's own
        // values and no longer tell whether another user had changed it.
        ShownAs.requireUnchanged(*db);

        const Db::Recordset currency =
            db->query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode});
        // A code with no row in Currency_Master leaves the caller's symbol to be stored. The
        // property itself is changed, so the caller sees the looked-up symbol after the verb.
        if (!currency.empty()) CurrencySymbol = Text::Trim(currency["Currency_Symbol"].toString());

        // The key row first, so that two users saving one new code make one row: the second
        // waits for the first and then edits the row it made. An existing row keeps its company.
        db->execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix) VALUES (?, ?) "
                    "ON CONFLICT (Customer_Code) DO NOTHING",
                    {CustomerCode, CompanyPrefix});
        // Only one form of address survives a save. With the flag set, a flat of "12" and a free
        // text of "Main Road", the flat is stored and Customer_Address becomes Null; with the flag
        // clear it is the other way round. City, state, postal code and country belong to both
        // forms.
        const bool structured = CustomerAddressFlag;
        // Every column is set whether or not its property was filled, so a caller editing a stored
        // customer must load it first or its old values are lost. The count of rows changed is not
        // needed, because the insert above has made sure of the row.
        RowWriter()
            .set("Customer_Name", CustomerName)
            .set("Customer_AddressFlag", CustomerAddressFlag)
            .set("Customer_Address", structured ? Db::Value() : AMBSystem::TextOrNull(CustomerAddress))
            .set("Customer_FlatNo", structured ? AMBSystem::TextOrNull(CustomerFlatNo) : Db::Value())
            .set("Customer_Building", structured ? AMBSystem::TextOrNull(CustomerBuilding) : Db::Value())
            .set("Customer_Block", structured ? AMBSystem::TextOrNull(CustomerBlock) : Db::Value())
            .set("Customer_Road", structured ? AMBSystem::TextOrNull(CustomerRoad) : Db::Value())
            .set("Customer_City", AMBSystem::TextOrNull(CustomerCity))
            .set("Customer_State", AMBSystem::TextOrNull(CustomerState))
            .set("Customer_Postal", AMBSystem::TextOrNull(CustomerPostal))
            .set("Customer_Country", CustomerCountry)
            .set("Country_ID", CountryID)
            .set("Customer_Phone", AMBSystem::TextOrNull(CustomerPhone))
            .set("Customer_Fax", AMBSystem::TextOrNull(CustomerFax))
            .set("Customer_Email", AMBSystem::TextOrNull(CustomerEmail))
            .set("Customer_Contact_Name", AMBSystem::TextOrNull(CustomerContactName))
            .set("Customer_Contact_Phone", AMBSystem::TextOrNull(CustomerContactPhone))
            .set("Customer_Payment_Type", AMBSystem::TextOrNull(CustomerPaymentType))
            .set("Customer_Payment_Terms", AMBSystem::TextOrNull(CustomerPaymentTerms))
            .set("Payment_Terms_ID", PaymentTermsID)
            .set("Customer_Currency_Code", CustomerCurrencyCode)
            .set("Currency_Code", CurrencyCode)
            .set("Currency_Name", AMBSystem::TextOrNull(CurrencyName))
            .set("Currency_Symbol", CurrencySymbol)
            .set("Customer_Credit_limit", CustomerCreditLimit)
            .set("Customer_Discount", CustomerDiscount)
            .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
            .set("Customer_Comments", AMBSystem::TextOrNull(CustomerComments))
            .set("Employee_ID", AMBSystem::TextOrNull(EmployeeID))
            // Without a sales person's identity the name means nothing.
            .set("Sales_Person_Name", EmployeeID.empty() ? Db::Value() : Db::Value(SalesPersonName))
            .set("AR_Account_No", ARAccountNo)
            .set("Customer_InActive_Flag", CustomerInActiveFlag)
            .set("Customer_Grade", AMBSystem::TextOrNull(Grade))
            .set("Last_Update", LastUpdate)
            .set("Customer_Contact_Designation", AMBSystem::TextOrNull(ContactDesignation))
            .set("Customer_Contact_Site", AMBSystem::TextOrNull(ContactSite))
            .set("Customer_Contact_Remarks", AMBSystem::TextOrNull(ContactRemarks))
            .set("customer_owner_name", AMBSystem::TextOrNull(OwnerName))
            .set("Customer_Owner_CPRNo", AMBSystem::TextOrNull(OwnerCPRNo))
            .set("Customer_CRNo", AMBSystem::TextOrNull(CustomerCRNo))
            .set("Customer_CPRFlag", CustomerCPRFlag)
            .update(*db, "Customer_Master", "Customer_Code", CustomerCode);

        // A row for every other branch of the company that lacks one; none is ever removed.
        Db::Recordset branches = db->query(
            "SELECT Branch_Prefix FROM Branch_Master WHERE Company_Prefix = ? AND Branch_Prefix <> ? "
            "ORDER BY Branch_Prefix",
            {CompanyPrefix, BranchPrefix});
        // With branches A, B and C and a caller in A, rows are tried for B and C; if B already has
        // one, the conflict clause leaves it untouched, balance included, and only C is added. A
        // new row names no balance column, so those start at the table's defaults.
        for (; !branches.eof(); branches.moveNext())
            db->execute("INSERT INTO Customer_Master_Balance (Customer_Code, Company_Prefix, Branch_Prefix, Last_Update) "
                        "VALUES (?, ?, ?, ?) ON CONFLICT (Customer_Code, Branch_Prefix) DO NOTHING",
                        {CustomerCode, CompanyPrefix, branches["Branch_Prefix"], LastUpdate});

        // A table name cannot be a bound parameter, so it is joined into the text, from the fixed
        // list only; the name and code are bound.
        for (const char* table : kNamedTables)
            db->execute(std::string("UPDATE ") + table + " SET Customer_Name = ? WHERE Customer_Code = ?",
                        {CustomerName, CustomerCode});
        // Last of all, so that the customer, its branch rows and the copied names become visible
        // to others together.
        transaction.commit();
        return true;
    });
}

// Unlike Create_Customer, this neither compares ShownAs nor touches branch rows or the names held
// in other tables.
bool Customer::Update_Customer() {
    if (!Validate_Customer()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        RowWriter row;
        // Most texts are written only when given, so an edit keeps what it does not set.
        auto given = [&row](const char* column, const std::string& text) {
            // A skipped column is absent from the statement altogether, so this verb cannot clear
            // such a text. A text of blanks is not empty and does overwrite.
            if (!text.empty()) row.set(column, text);
        };
        row.set("Customer_Name", CustomerName);
        // Both address forms are written as given, whatever the flag says; neither is set to Null
        // here.
        given("Customer_Address", CustomerAddress);
        row.set("Customer_AddressFlag", CustomerAddressFlag);
        given("Customer_FlatNo", CustomerFlatNo);
        given("Customer_Building", CustomerBuilding);
        given("Customer_Block", CustomerBlock);
        given("Customer_Road", CustomerRoad);
        given("Customer_City", CustomerCity);
        given("Customer_State", CustomerState);
        given("Customer_Postal", CustomerPostal);
        // Set without the test for emptiness: an empty country replaces the stored one.
        row.set("Customer_Country", CustomerCountry).set("Country_ID", CountryID);
        given("Customer_Phone", CustomerPhone);
        given("Customer_Fax", CustomerFax);
        given("Customer_Email", CustomerEmail);
        given("Customer_Contact_Name", CustomerContactName);
        given("Customer_Contact_Phone", CustomerContactPhone);
        given("Customer_Payment_Type", CustomerPaymentType);
        given("Customer_Payment_Terms", CustomerPaymentTerms);
        row.set("Payment_Terms_ID", PaymentTermsID)
            .set("Customer_Currency_Code", CustomerCurrencyCode)
            .set("Currency_Code", CurrencyCode);
        given("Currency_Name", CurrencyName);
        given("Currency_Symbol", CurrencySymbol);
        // Numbers and flags have no value that means "not given", so a credit limit left at 0 is
        // stored as 0. The comments are set directly too, which lets an empty text clear them.
        row.set("Customer_Credit_limit", CustomerCreditLimit)
            .set("Customer_Discount", CustomerDiscount)
            .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
            .set("Customer_Comments", CustomerComments);
        given("Employee_ID", EmployeeID);
        given("Sales_Person_Name", SalesPersonName);
        given("AR_Account_No", ARAccountNo);
        given("Customer_Grade", Grade);
        row.set("Customer_InActive_Flag", CustomerInActiveFlag).set("Last_Update", LastUpdate);
        given("Customer_Contact_Designation", ContactDesignation);
        given("Customer_Contact_Site", ContactSite);
        given("Customer_Contact_Remarks", ContactRemarks);
        given("customer_owner_name", OwnerName);
        given("Customer_Owner_CPRNo", OwnerCPRNo);
        given("Customer_CRNo", CustomerCRNo);
        row.set("Customer_CPRFlag", CustomerCPRFlag);

        auto db = Db::Connection::open(ConnectionString);
        // An update that matches no row is not an error to the database, so the count is what
        // reveals an unknown code. Nothing has been written in that case.
        if (row.update(*db, "Customer_Master", "Customer_Code", CustomerCode) == 0)
            return fail("Customer Code Does Not Exists");
        return true;
    });
}

}  // namespace AMBSales
