/*
 * Connects the general party card to the sales library's Customer. The table of texts, column
 * names and limits sets the card up for customers, and the overrides translate between PartyRecord
 * and Customer. Each override builds a fresh Customer through customerOf, so no library object is
 * kept from one call to the next. Failures are handed back as a false or empty result, in several
 * cases with the library's ErrDesc as the error text, and the overrides show no messages
 * themselves.
 */
#include "Main/Masters/frmCustomerCard.h"

#include "Components/AMBSales/Customer.h"
#include "Main/Toolkit/SetupInUse.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace Masters {

namespace {

using Toolkit::Program;

// The entries must stay in the order in which PartyCardText declares them, as designated
// initialisers require.
const PartyCardText kCustomerCard{
    .formName = "frmCustomerCard",
    .caption = "Customer Card",
    .noun = "Customer",
    .module = "AMB.CustomerCard",
    .codeBox = "txtCustomerID",
    .codeCaption = "Code",
    .searchImage = "ImgCustomerNo",
    .newTip = "Create a New Customer",
    .deleteCaption = "&Delete ",
    .deleteTip = "Delete this Customer",
    .obTip = "Beginning Balance for this Customer",
    .closeCaption = "Clos&e",
    .closeTip = "Close this Window",
    .emailCaption = "Email",
    .termsFrame = "Sales Information",
    .typeCaption = "Payment Type",
    .creditLimitCaption = "Credit Limit ",
    .contactFrame = "Customer Contact",
    .contactNameCaption = "Contact Name",
    .contactPhoneCaption = "Contact Phone",
    .validationIcon = Prompt::Icon::Information,
    .clearedPanel = "",
    .deleteQuestion = "Do you want to delete this Customer ?",
    .deleteIcon = Prompt::Icon::Question,
    .deleteDefault = Prompt::DefaultButton::Second,
    .obCheckProcedure = "Opening Balance Check",
    .obCheckFailureProcedure = "Delete Record",
    .numbersRunTimeErrors = true,
    .focusesNameOnDisplay = true,
    .limitWithDigits = true,
    .termsSelectedAbove = 0,
    .counter = Toolkit::MasterCounter::Customer,
    .table = "Customer_Master",
    .codeColumn = "Customer_Code",
    .editedColumns = &AMBSales::Customer::EditedColumns,
    .nameColumn = "Customer_Name",
    .countryColumn = "Customer_Country",
    .inactiveColumn = "Customer_InActive_Flag",
    .lookupCriteria = 4,
    .lookupCaption = "Customer Search",
    .lookupDisplayName = "Customers",
    .obForm = "frmCustomerOBInvoices",
    .limits = {.code = 15, .address = 255, .phone = 50, .email = 50, .contactName = 50, .comments = 255},
};

// Sets only the connection string, the code and the company and branch prefixes; nothing is read
// from the database here. Callers that need stored values must call Get_Customer on the result.
AMBSales::Customer customerOf(const std::string& code) {
    const auto& g = Program().Globals;
    AMBSales::Customer customer;
    customer.ConnectionString = g.ConnectionString;
    customer.CustomerCode = code;
    customer.CompanyPrefix = g.CompanyPrefix;
    customer.BranchPrefix = g.BranchPrefix;
    return customer;
}

}  // namespace

// NewRecord runs here, once the base is built, because virtual calls made inside the base
// constructor would not reach this class's overrides.
frmCustomerCard::frmCustomerCard(QWidget* parent) : PartyCard(kCustomerCard, parent) { NewRecord(); }

bool frmCustomerCard::loadParty(const std::string& code, PartyRecord& party) {
    AMBSales::Customer c = customerOf(code);
    // A failed read returns before party is assigned, so the caller's record is left as it was.
    if (!c.Get_Customer(code)) return false;
    // The assignment replaces the whole record, so members not listed fall back to their defaults.
    // The balance is one of them: readBalance fetches it separately.
    party = {.code = c.CustomerCode,
             .name = c.CustomerName,
             .address = c.CustomerAddress,
             .city = c.CustomerCity,
             .state = c.CustomerState,
             .country = c.CustomerCountry,
             .countryId = c.CountryID,
             .postal = c.CustomerPostal,
             .phone = c.CustomerPhone,
             .fax = c.CustomerFax,
             .email = c.CustomerEmail,
             .comments = c.CustomerComments,
             .contactName = c.CustomerContactName,
             .contactPhone = c.CustomerContactPhone,
             .paymentType = c.CustomerPaymentType,
             .paymentTerms = c.CustomerPaymentTerms,
             .paymentTermsId = c.PaymentTermsID,
             .discount = c.CustomerDiscount,
             .creditLimit = c.CustomerCreditLimit};
    return true;
}

// Opens a connection for this one read. db is declared before c and therefore outlives it, which
// keeps the raw pointer in c valid. An empty result means the read failed, as distinct from a
// balance of 0.
std::optional<double> frmCustomerCard::readBalance(const std::string& code) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    AMBSales::Customer c = customerOf(code);
    c.AdoConnectionObject = db.get();
    if (!c.Get_Customer_Balance(code)) return std::nullopt;
    return c.CustomerBalance;
}

// Creates or updates a customer through the same Create_Customer call; isNew only decides whether
// the stored row is loaded first. That load must come before the assignments below, or it would
// overwrite what the user typed.
bool frmCustomerCard::storeParty(const PartyRecord& party, bool isNew, std::string& error) {
    const auto& g = Program().Globals;
    AMBSales::Customer c = customerOf(party.code);
    // An update starts from the stored row: the library writes every property it is given, and
    // empty ones as Null, so what the card does not show must come back as it was.
    if (!isNew && !c.Get_Customer(party.code)) {
        error = c.ErrDesc();
        return false;
    }
    c.ForeignCurrencyFlag = false;
    c.CompanyPrefix = g.CompanyPrefix;
    c.BranchPrefix = g.BranchPrefix;
    c.CustomerCode = party.code;
    c.CustomerName = party.name;
    c.CustomerAddress = party.address;
    c.CustomerCity = party.city;
    c.CustomerState = party.state;
    c.CustomerCountry = party.country;
    c.CountryID = party.countryId;
    c.CustomerPostal = party.postal;
    c.CustomerPhone = party.phone;
    c.CustomerFax = party.fax;
    c.CustomerEmail = party.email;
    c.CustomerComments = party.comments;
    c.CustomerContactName = party.contactName;
    c.CustomerContactPhone = party.contactPhone;
    c.CustomerPaymentType = party.paymentType;
    c.CustomerPaymentTerms = party.paymentTerms;
    c.PaymentTermsID = party.paymentTermsId;
    c.CustomerDiscount = party.discount;
    c.CustomerCreditLimit = party.creditLimit;
    c.SalesPersonName.clear();
    c.EmployeeID.clear();
    c.CurrencyName = g.HomeCurrencyName;
    c.CustomerCurrencyCode = g.HomeCurrencyCode;
    c.CurrencyCode = g.HomeCurrencyCode;
    // The card works in the home currency, so the balance and the foreign currency balance take
    // the same figure.
    c.CustomerBalance = c.CustomerFCBalance = party.balance;
    c.CustomerInActiveFlag = false;
    // Needs the balance assigned just above. A balance of 250 with no opening amount gives false,
    // while 0 and 0 give true. For an existing customer the opening amount comes from the row
    // loaded at the top, as the card does not set it.
    c.AllowDeleteFlag = !(c.CustomerBalance > 0 || c.CustomerOBAmount > 0);
    c.LastUpdate = clickTime();
    // This is the row as the card showed it, not the copy loaded at the top of this call, which
    // may already hold another user's changes.
    c.ShownAs = shownRow();
    // Nothing reads this object; its lifetime is what counts. It needs a name to last until the
    // function returns and so cover Create_Customer, as an unnamed temporary would end with its
    // own statement.
    const Toolkit::WorkingUnderCopy typedUnder;
    c.ConnectionString = g.ConnectionString;
    if (c.Create_Customer()) return true;
    error = c.ErrDesc();
    return false;
}

std::optional<OpeningDocument> frmCustomerCard::openingDocument(const std::string& code, std::string& error) {
    AMBSales::Customer c = customerOf(code);
    if (!c.Get_Customer(code)) {
        error = c.ErrDesc();
        return std::nullopt;
    }
    // The number is trimmed here, so a document passed on to openingDocumentAdjusted or
    // removeOpeningDocument carries no padding.
    return OpeningDocument{c.CustomerOBType, Text::Trim(c.CustomerOBDocumentNo), c.CustomerOBAmount};
}

bool frmCustomerCard::openingDocumentAdjusted(const std::string& code, const OpeningDocument& document) {
    AMBSales::Customer c = customerOf(code);
    // The type and number come from the caller's document, so the stored customer is not loaded
    // for this check.
    c.CustomerOBType = document.type;
    c.CustomerOBDocumentNo = document.number;
    return c.Adjusted();
}

bool frmCustomerCard::removeOpeningDocument(Db::Connection& db, const std::string& code, const OpeningDocument& document,
                                          std::string& error) {
    AMBSales::Customer c = customerOf(code);
    // Uses the caller's connection, so the removal belongs to whatever transaction is open on it.
    // The customer is local and does not outlive db.
    c.AdoConnectionObject = &db;
    if (c.Delete_Previous_OB(document.type, document.number)) return true;
    error = c.ErrDesc();
    return false;
}

// Changes no data itself: on a refusal, error receives the library's reason for the caller to
// show.
bool frmCustomerCard::deletionAllowed(Db::Connection& db, const std::string& code, std::string& error) {
    AMBSales::Customer c = customerOf(code);
    if (c.Can_Delete(db)) return true;
    error = c.ErrDesc();
    return false;
}

bool frmCustomerCard::deleteStored(const std::string& code, std::string& error) {
    AMBSales::Customer c = customerOf(code);
    // Unlike removeOpeningDocument, this is given no connection by the caller; the customer has
    // only the connection string set by customerOf.
    if (c.DeleteRecord()) return true;
    error = c.ErrDesc();
    return false;
}

}  // namespace Masters
