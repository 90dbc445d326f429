/*
 * Carries the properties common to sales documents between stored rows, master columns and the
 * objects that post goods and money. Reading a stored order or delivery fills the members, and
 * saving copies a part of them into a RowWriter. stockPosting and postingHeader hand the members
 * on as they stand at the time of the call, so a document has to be loaded or filled in before
 * either is used. The two look-ups at the top answer from the posted rows themselves, not from a
 * document's flags.
 */
#include "Components/AMBSales/SalesDocumentProperties.h"

#include "Components/AMBSales/SalesPostings.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbSetup.h"

namespace AMBSales {

// A single movement row under the number is enough for true; its quantity is not looked at, and
// the prefix takes no part in the match.
bool StockIssuedFor(Db::Connection& db, const std::string& number, const std::string& /*documentPrefix*/) {
    return !db.query("SELECT 1 FROM Stock_Movement WHERE Document_No = ?", {number}).empty();
}

bool SalesLoggedFor(Db::Connection& db, const std::string& number, const std::string& /*documentPrefix*/) {
    return !db.query("SELECT 1 FROM Sales_Log WHERE Sales_Document_No = ?", {number}).empty();
}

// Returns false at all times, so a method can store its reason and leave in one statement: return
// fail("...").
bool SalesHeaderProperties::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

void SalesHeaderProperties::setHeaderColumns(AMBSystem::RowWriter& row) const {
    row.set("Company_Prefix", CompanyPrefix)
        .set("Branch_Prefix", BranchPrefix)
        .set("Document_Prefix", DocumentPrefix)
        .set("Customer_Code", CustomerCode)
        .set("Customer_Name", CustomerName)
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_Code", CurrencyCode)
        .set("Currency_Symbol", CurrencySymbol);
}

void SalesDocumentProperties::readStoredHeader(const Db::Recordset& row, const AMBSystem::DocumentTables& tables,
                                               std::string& number, int32_t& identity) {
    using AMBSystem::Required;
    auto text = [&](const char* column) { return Required(row, column).toString(); };
    auto flag = [&](const char* column) { return Required(row, column).toBool(); };
    // The number, identity and processed columns are named by the tables argument because they
    // differ between kinds of document; the other names here are fixed, so each master read this
    // way must have them.
    number = text(tables.numberColumn);
    CompanyPrefix = text("Company_Prefix");
    BranchPrefix = text("Branch_Prefix");
    DocumentPrefix = text("Document_Prefix");
    identity = static_cast<int32_t>(Required(row, tables.identityColumn).toInt());
    CustomerCode = text("Customer_Code");
    CustomerName = text("Customer_Name");
    ForeignCurrencyFlag = flag("Foreign_Currency_Flag");
    CurrencyCode = text("Currency_Code");
    CurrencySymbol = text("Currency_Symbol");
    CancelFlag = flag("Cancel_Flag");
    AllowCancelFlag = flag("Allow_Cancel_Flag");
    ProcessFlag = flag(tables.processedColumn);
    AMBSystem::CopyWhenNotNull(row, "Payment_Terms", PaymentTerms);
    PaymentType = text("Payment_Type");
    PaidFlag = flag("Paid_Flag");
    InvoicedFlag = AMBSystem::MarkedInvoiced(row);
}

AMBInventory::StockPosting SalesHeaderProperties::stockPosting(Db::Connection* db, const std::string& movementPrefix,
                                                               const std::string& number, const Text::DateTime& date,
                                                               const std::string& comments) const {
    return AMBInventory::StockPosting({.connection = db,
                                       .companyPrefix = CompanyPrefix,
                                       .branchPrefix = BranchPrefix,
                                       .movementPrefix = movementPrefix,
                                       .documentNo = number,
                                       .documentPrefix = DocumentPrefix,
                                       .documentDate = date,
                                       .comments = comments,
                                       .lastUpdate = LastUpdate});
}

SalesDocumentHeader SalesHeaderProperties::postingHeader(Db::Connection* db, const std::string& number,
                                                         const Text::DateTime& date) const {
    SalesDocumentHeader h;
    h.connection = db;
    h.connectionString = ADOConnectionString;
    h.documentNo = number;
    h.documentPrefix = DocumentPrefix;
    h.companyPrefix = CompanyPrefix;
    h.branchPrefix = BranchPrefix;
    h.date = date;
    h.customerCode = CustomerCode;
    h.currencyCode = CurrencyCode;
    h.currencySymbol = CurrencySymbol;
    h.foreignCurrency = ForeignCurrencyFlag;
    h.exchangeRate = ExchangeRate;
    h.lastUpdate = LastUpdate;
    // The digits come from the company's setup, which takes a query. Without a connection the
    // header keeps the default of its own type, so amounts rounded by a header made on null do not
    // follow the company's setting.
    if (db != nullptr) h.amountDigits = AMBSystem::SetupDigits(*db, CompanyPrefix).amount;
    return h;
}

}  // namespace AMBSales
