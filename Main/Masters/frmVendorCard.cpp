#include "Main/Masters/frmVendorCard.h"

#include "Components/AMBPurchase/Vendor.h"
#include "Main/Toolkit/SetupInUse.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace Masters {

namespace {

using Toolkit::Program;

const PartyCardText kVendorCard{
    .formName = "frmVendorCard",
    .caption = "Vendor Card",
    .noun = "Vendor",
    .module = "AMB.VendorCard",
    .codeBox = "txtVendorID",
    .codeCaption = "ID",
    .searchImage = "ImgVendorNo",
    .newTip = "Create New Vendor",
    .deleteCaption = "&Delete",
    .deleteTip = "Delete this Vendor",
    .obTip = "Begining Balance for this Vendor",
    .closeCaption = "&Close",
    .closeTip = "Close this Form",
    .emailCaption = "EMail",
    .termsFrame = "Purchase Information",
    .typeCaption = "Type",
    .creditLimitCaption = "Credit Limit",
    .contactFrame = "Contact Information",
    .contactNameCaption = "Name",
    .contactPhoneCaption = "Phone",
    .validationIcon = Prompt::Icon::None,
    .clearedPanel = "New Record",
    .deleteQuestion = "Do you want to delete this Vendor?",
    .deleteIcon = Prompt::Icon::Information,
    .deleteDefault = Prompt::DefaultButton::First,
    .obCheckProcedure = "OB Check",
    .obCheckFailureProcedure = "OB Check",
    .numbersRunTimeErrors = false,
    .focusesNameOnDisplay = false,
    .limitWithDigits = false,
    .termsSelectedAbove = 1,
    .counter = Toolkit::MasterCounter::Vendor,
    .table = "Vendor_Master",
    .codeColumn = "Vendor_Code",
    .editedColumns = &AMBPurchase::Vendor::EditedColumns,
    .nameColumn = "Vendor_Name",
    .countryColumn = "Vendor_Country",
    .inactiveColumn = "Vendor_InActive_Flag",
    .lookupCriteria = 7,
    .lookupCaption = "Vendor Search",
    .lookupDisplayName = "Vendors",
    .obForm = "frmVendorOBInvoices",
    .limits = {.code = 10, .address = 100, .phone = 20, .email = 100, .contactName = 100, .comments = 250},
};

AMBPurchase::Vendor vendorOf(const std::string& code) {
    const auto& g = Program().Globals;
    AMBPurchase::Vendor vendor;
    vendor.ConnectionString = g.ConnectionString;
    vendor.VendorCode = code;
    vendor.CompanyPrefix = g.CompanyPrefix;
    vendor.BranchPrefix = g.BranchPrefix;
    return vendor;
}

}  // namespace

frmVendorCard::frmVendorCard(QWidget* parent) : PartyCard(kVendorCard, parent) { NewRecord(); }

void frmVendorCard::NewRecord() {
    PartyCard::NewRecord();
    const auto& g = Program().Globals;
    if (Text::Trim(Toolkit::GetFldValue("Default_Account_Preferences", "AP_Account_No", "Company_Prefix", g.CompanyPrefix,
                                        false, "Branch_Prefix", g.BranchPrefix))
            .empty())
        Toolkit::ShowInformation("Before creating the Vendors, You need to set the account preferences.");
}

bool frmVendorCard::loadParty(const std::string& code, PartyRecord& party) {
    AMBPurchase::Vendor c = vendorOf(code);
    try {
        if (!c.Get_Vendor(code)) return false;
    } catch (const std::exception& error) {
        Toolkit::ReportError("AMB.VendorCard", "Display Vendor", Toolkit::FailureText(error));
        return false;
    }
    party = {.code = c.VendorCode,
             .name = c.VendorName,
             .address = c.VendorAddress,
             .city = c.VendorCity,
             .state = c.VendorState,
             .country = c.VendorCountry,
             .countryId = c.CountryID,
             .postal = c.VendorPostal,
             .phone = c.VendorPhone,
             .fax = c.VendorFax,
             .email = c.VendorEmail,
             .comments = c.VendorComments,
             .contactName = c.VendorContactName,
             .contactPhone = c.VendorContactPhone,
             .paymentType = c.VendorPaymentType,
             .paymentTerms = c.VendorPaymentTerms,
             .paymentTermsId = c.PaymentTermsID,
             .discount = c.VendorDiscount,
             .creditLimit = c.VendorCreditLimit,
             .balance = c.VendorBalance};
    return true;
}

std::optional<double> frmVendorCard::readBalance(const std::string& code) {
    AMBPurchase::Vendor v = vendorOf(code);
    if (!v.Get_Vendor(code)) return std::nullopt;
    return v.VendorBalance;
}

bool frmVendorCard::storeParty(const PartyRecord& party, bool isNew, std::string& error) {
    const auto& g = Program().Globals;
    AMBPurchase::Vendor c = vendorOf(party.code);
    c.ForeignCurrencyFlag = false;
    c.CompanyPrefix = g.CompanyPrefix;
    c.BranchPrefix = g.BranchPrefix;
    c.VendorCode = party.code;
    c.VendorName = party.name;
    c.VendorAddress = party.address;
    c.VendorCity = party.city;
    c.VendorState = party.state;
    c.VendorCountry = party.country;
    c.CountryID = party.countryId;
    c.VendorPostal = party.postal;
    c.VendorPhone = party.phone;
    c.VendorFax = party.fax;
    c.VendorEmail = party.email;
    c.VendorComments = party.comments;
    c.VendorContactName = party.contactName;
    c.VendorContactPhone = party.contactPhone;
    c.VendorPaymentType = party.paymentType;
    c.VendorPaymentTerms = party.paymentTerms;
    c.PaymentTermsID = party.paymentTermsId;
    c.VendorDiscount = party.discount;
    c.VendorCreditLimit = party.creditLimit;
    c.CurrencyName = g.HomeCurrencyName;
    c.VendorCurrencyCode = g.HomeCurrencyCode;
    c.CurrencyCode = g.HomeCurrencyCode;
    c.VendorFCBalance = party.balance;
    c.APAccountNo.clear();  // the library then leaves the stored payables account as it is
    c.VendorOBAmount = 0;
    c.VendorInActiveFlag = false;
    c.DocumentPrefix = "OBL";
    c.LastUpdate = clickTime();
    c.ShownAs = shownRow();
    const Toolkit::WorkingUnderCopy typedUnder;
    c.ConnectionString = g.ConnectionString;
    if (isNew ? c.Create_Vendor() : c.Update_Vendor()) return true;
    error = c.ErrDesc();
    return false;
}

std::optional<OpeningDocument> frmVendorCard::openingDocument(const std::string& code, std::string& error) {
    AMBPurchase::Vendor c = vendorOf(code);
    if (!c.Get_Vendor(code)) {
        error = c.ErrDesc();
        return std::nullopt;
    }
    return OpeningDocument{c.VendorOBType, Text::Trim(c.VendorOBDocumentNo), c.VendorOBAmount};
}

bool frmVendorCard::openingDocumentAdjusted(const std::string& code, const OpeningDocument& document) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    AMBPurchase::Vendor c = vendorOf(code);
    c.AdoConnectionObject = db.get();
    c.VendorOBType = document.type;
    c.VendorOBDocumentNo = document.number;
    return c.Adjusted();
}

bool frmVendorCard::removeOpeningDocument(Db::Connection& db, const std::string& code, const OpeningDocument& document,
                                          std::string& error) {
    AMBPurchase::Vendor c = vendorOf(code);
    c.AdoConnectionObject = &db;
    if (c.Delete_Previous_OB(document.type, document.number)) return true;
    error = c.ErrDesc();
    return false;
}

bool frmVendorCard::deletionAllowed(Db::Connection& db, const std::string& code, std::string& error) {
    AMBPurchase::Vendor c = vendorOf(code);
    if (c.Can_Delete(db)) return true;
    error = c.ErrDesc();
    return false;
}

bool frmVendorCard::deleteStored(const std::string& code, std::string& error) {
    AMBPurchase::Vendor c = vendorOf(code);
    if (c.DeleteRecord()) return true;
    error = c.ErrDesc();
    return false;
}

}  // namespace Masters
