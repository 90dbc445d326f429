/*
 * Keeps vendor cards in Vendor_Master: checks, adds, updates and loads them, and answers small
 * lookups on balance, discount, existence and payables account name. The card's public fields are
 * both input and output: a load fills them from the row, and a save writes them back. Most methods
 * return a bool and leave the reason for a false in errDesc_, with database work run inside
 * RunVerb. Both saves pass Validation first and hold the caller's set-up before they write. An
 * update expects a fully loaded card, since many empty texts are stored as Null.
 */
#include "Components/AMBPurchase/Vendor.h"

#include "Components/AMBAccounts/PartyAccounts.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

using AMBSystem::CopyWhenNotNull;
using AMBSystem::RowWriter;
using AMBSystem::TextOrNull;

// Shared by the check before the insert and the refusal at the insert, so the user reads the same
// message either way.
constexpr const char* kCodeInUse = "Vendor Code Already  Exists";

// Columns Create and Update write alike: texts given or Null, and the values always written.
void writeCommonColumns(const Vendor& v, RowWriter& row) {
    // Name and country go in as they stand because Validation has already refused empty ones. An
    // optional text goes through TextOrNull, so clearing it on the card clears the column too.
    // Balances and the Vendor_OB columns are left out, so saving a card does not touch them.
    row.set("Vendor_Name", v.VendorName)
        .set("Vendor_Address", TextOrNull(v.VendorAddress))
        .set("Vendor_City", TextOrNull(v.VendorCity))
        .set("Vendor_State", TextOrNull(v.VendorState))
        .set("Vendor_Postal", TextOrNull(v.VendorPostal))
        .set("Vendor_Country", v.VendorCountry)
        .set("Country_ID", v.CountryID)
        .set("Vendor_Phone", TextOrNull(v.VendorPhone))
        .set("Vendor_Fax", TextOrNull(v.VendorFax))
        .set("Vendor_Email", TextOrNull(v.VendorEmail))
        .set("Vendor_Contact_Name", TextOrNull(v.VendorContactName))
        .set("Vendor_Contact_Phone", TextOrNull(v.VendorContactPhone))
        .set("Vendor_Payment_Type", TextOrNull(v.VendorPaymentType))
        .set("Vendor_Payment_Terms", TextOrNull(v.VendorPaymentTerms))
        .set("Payment_Terms_ID", v.PaymentTermsID)
        .set("Vendor_Credit_limit", v.VendorCreditLimit)
        .set("Vendor_Discount", v.VendorDiscount)
        .set("Foreign_Currency_Flag", v.ForeignCurrencyFlag)
        .set("Vendor_InActive_Flag", v.VendorInActiveFlag)
        .set("Vendor_Comments", TextOrNull(v.VendorComments))
        .set("Last_Update", v.LastUpdate);
}

// A column written only when its text is not empty; otherwise it keeps its value.
void setIfGiven(RowWriter& row, const char* column, const std::string& text) {
    // On an insert the column is left out of the statement and takes the table's default; on an
    // update the stored value stays. A text written this way therefore cannot be blanked by a
    // save.
    if (!text.empty()) row.set(column, text);
}

}  // namespace

std::string Vendor::AllowDeleteFlag() const { return Text::BoolText(allowDelete_); }
void Vendor::setAllowDeleteFlag(const std::string& text) { allowDelete_ = Text::CBool(text); }

// The result is always false, so a check can set the message and leave in one statement, inside a
// RunVerb body as well.
bool Vendor::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool Vendor::Validation() {
    // The system status is asked before any field is looked at, so its message wins over those
    // about the card.
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    // The checks stop at the first failure, so one message is reported at a time. Only emptiness
    // is tested here; whether the country or currency is known is not looked up.
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    if (VendorName.empty()) return fail("Invalid Vendor Name.");
    if (VendorCountry.empty()) return fail("Invalid Vendor Country.");
    if (VendorCurrencyCode.empty()) return fail("Invalid Vendor Currency.");
    if (CurrencyCode.empty()) return fail("Invalid Currency.");
    return true;
}

bool Vendor::Create_Vendor() {
    if (!Validation()) return false;
    // Catches the ordinary duplicate before anything is written. Two users adding the same code at
    // once can both get past this point, and the insert below settles which of them keeps it.
    if (Exist_Vendor()) return fail(kCodeInUse);
    return AMBSystem::RunVerb(errDesc_, [&] {
        RowWriter row;
        row.set("Vendor_Code", VendorCode).set("Company_Prefix", CompanyPrefix);
        writeCommonColumns(*this, row);
        setIfGiven(row, "Vendor_Currency_Code", VendorCurrencyCode);
        row.set("Currency_Code", CurrencyCode);
        setIfGiven(row, "Currency_Name", CurrencyName);
        // Written even when empty, unlike the currency name above it; Update_Vendor writes the
        // symbol only when given.
        row.set("Currency_Symbol", CurrencySymbol);
        setIfGiven(row, "AP_Account_No", APAccountNo);
        auto db = Db::Connection::open(ConnectionString);
        // One statement, no transaction of its own: the set-up is judged just before it.
        std::optional<AMBSystem::HeldSetup> setup;
        // setup is declared after db, so it is destroyed first, while the connection it was taken
        // on is still open.
        AMBSystem::HoldCallerSetup(setup, *db);
        // The code is the table's key: a vendor another user added since the check is refused.
        return AMBSystem::RefuseTakenKey(errDesc_, kCodeInUse, [&] {
            row.insert(*db, "Vendor_Master");
            return true;
        });
    });
}

// What Update_Vendor writes, less Last_Update: writeCommonColumns and the currency. The payables
// account is written only when given, and a card that leaves it empty keeps the stored one.
const std::vector<std::string>& Vendor::EditedColumns() {
    // Built once and handed out by reference, valid for the rest of the program. A column added to
    // writeCommonColumns or to the currency part of Update_Vendor must be added here too, as
    // nothing ties the lists together.
    static const std::vector<std::string> columns = {
        "Vendor_Name", "Vendor_Address", "Vendor_City", "Vendor_State", "Vendor_Postal", "Vendor_Country",
        "Country_ID", "Vendor_Phone", "Vendor_Fax", "Vendor_Email", "Vendor_Contact_Name", "Vendor_Contact_Phone",
        "Vendor_Payment_Type", "Vendor_Payment_Terms", "Payment_Terms_ID", "Vendor_Credit_limit",
        "Vendor_Discount", "Foreign_Currency_Flag", "Vendor_InActive_Flag", "Vendor_Comments",
        "Vendor_Currency_Code", "Currency_Code", "Currency_Name", "Currency_Symbol"};
    return columns;
}

bool Vendor::Update_Vendor() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        RowWriter row;
        writeCommonColumns(*this, row);
        // Validation has refused an empty Vendor_Currency_Code or Currency_Code, so those two are
        // in fact written each time. The name, symbol and payables account are the ones that may
        // be left as stored.
        setIfGiven(row, "Vendor_Currency_Code", VendorCurrencyCode);
        setIfGiven(row, "Currency_Code", CurrencyCode);
        setIfGiven(row, "Currency_Name", CurrencyName);
        setIfGiven(row, "Currency_Symbol", CurrencySymbol);
        setIfGiven(row, "AP_Account_No", APAccountNo);
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        std::optional<AMBSystem::HeldSetup> setup;
        AMBSystem::HoldCallerSetup(setup, *db);
        // Stands inside the transaction and ahead of the update: once the row is rewritten, there
        // is no earlier state left to compare with what the user was shown.
        ShownAs.requireUnchanged(*db);
        // The code only selects the row and is not among the columns set, so a vendor cannot be
        // renamed here. No row matched means no such vendor, and the return skips the commit.
        if (row.update(*db, "Vendor_Master", "Vendor_Code", VendorCode) == 0) return fail("Invalid Vendor");
        transaction.commit();
        return true;
    });
}

bool Vendor::Get_Vendor(const std::string& Vendor_Code) {
    // Set before any check, so after a failed load the object carries the code asked for beside
    // the other fields' earlier values.
    VendorCode = Vendor_Code;
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared outside the call so that a connection placed in it lives until the row has been
        // read.
        std::unique_ptr<Db::Connection> own;
        const Db::Recordset row = AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own).query("SELECT * FROM Vendor_Master WHERE Vendor_Code = ?", {VendorCode});
        if (row.empty()) return fail("Invalid Vendor Code");
        using AMBSystem::CopyText;
        // Takes the code as stored: where the database compares without case, asking for v01
        // leaves V01 here.
        CopyText(row, "Vendor_Code", VendorCode);
        CopyText(row, "Vendor_Name", VendorName);
        CopyText(row, "Vendor_Address", VendorAddress);
        CopyText(row, "Vendor_City", VendorCity);
        CopyText(row, "Vendor_State", VendorState);
        CopyText(row, "Vendor_Postal", VendorPostal);
        CopyText(row, "Vendor_Country", VendorCountry);
        // A Null leaves the number as it was before the load, so a card reused for a second vendor
        // can keep a figure from the first. Load into a fresh Vendor where that matters.
        CopyWhenNotNull(row, "Country_ID", CountryID);
        CopyText(row, "Vendor_Phone", VendorPhone);
        CopyText(row, "Vendor_Fax", VendorFax);
        CopyText(row, "Vendor_Email", VendorEmail);
        CopyText(row, "Vendor_Contact_Name", VendorContactName);
        CopyText(row, "Vendor_Contact_Phone", VendorContactPhone);
        CopyText(row, "Vendor_Payment_Type", VendorPaymentType);
        CopyText(row, "Vendor_Payment_Terms", VendorPaymentTerms);
        CopyWhenNotNull(row, "Payment_Terms_ID", PaymentTermsID);
        CopyWhenNotNull(row, "Vendor_Balance", VendorBalance);
        CopyWhenNotNull(row, "Vendor_FC_Balance", VendorFCBalance);
        CopyText(row, "Vendor_Currency_Code", VendorCurrencyCode);
        CopyText(row, "Currency_Code", CurrencyCode);
        CopyText(row, "Currency_Name", CurrencyName);
        CopyText(row, "Currency_Symbol", CurrencySymbol);
        CopyWhenNotNull(row, "Vendor_Credit_limit", VendorCreditLimit);
        CopyWhenNotNull(row, "Vendor_Discount", VendorDiscount);
        CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
        CopyWhenNotNull(row, "Vendor_InActive_Flag", VendorInActiveFlag);
        CopyText(row, "Vendor_Comments", VendorComments);
        CopyText(row, "AP_Account_No", APAccountNo);
        CopyText(row, "Vendor_OB_Ledger_No", VendorOBLedgerNo);
        CopyText(row, "Vendor_OB_Type", VendorOBType);
        CopyText(row, "Vendor_OB_Document_No", VendorOBDocumentNo);
        // Assigned on each load, unlike the numbers above, which keep their value on Null.
        VendorOBAmount = row["Vendor_OB_Amount"].toDouble();
        return true;
    });
}

bool Vendor::Get_Vendor_Balance(const std::string& Vendor_Code) {
    VendorCode = Vendor_Code;
    // Reads over a connection of its own, so ConnectionString is needed here even if
    // AdoConnectionObject is set.
    if (ConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row = Db::Connection::open(ConnectionString)
                                      ->query("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {VendorCode});
        if (row.recordCount() != 1) return fail("Invalid Vendor Code.");
        // Only the code and the balance change; the rest of the card may still describe another
        // vendor.
        CopyWhenNotNull(row, "Vendor_Balance", VendorBalance);
        return true;
    });
}

// Works from its argument and leaves the card and errDesc_ alone. There is no RunVerb around it,
// so an exception from the database reaches the caller.
double Vendor::Get_Vendor_Discount(const std::string& pVenID) {
    const Db::Value discount = Db::Connection::open(ConnectionString)
                                   ->scalar("SELECT Vendor_Discount FROM Vendor_Master WHERE Vendor_Code = ?", {pVenID});
    return discount.toDouble();
}

// False means the vendor is absent or the question could not be answered; errDesc_ tells which.
bool Vendor::Exist_Vendor() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (VendorCode.empty()) return fail("Invalid Vendor Code. ");
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (Db::Connection::open(ConnectionString)
                ->query("SELECT 1 FROM Vendor_Master WHERE Vendor_Code = ?", {VendorCode})
                .empty())
            return fail("Vendor Code does not exists");
        return true;
    });
}

std::string Vendor::Get_AP_Account_Name() {
    APAccountName = AMBAccounts::LedgerAccountName(APAccountNo, ConnectionString, AdoConnectionObject);
    // A name of blanks counts as none. Test the returned text and not errDesc_, which a successful
    // call does not clear.
    if (Text::TrimView(APAccountName).empty()) {
        errDesc_ = "Invalid Account";
        return {};
    }
    return APAccountName;
}

}  // namespace AMBPurchase
