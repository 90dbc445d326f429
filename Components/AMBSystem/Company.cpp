/*
 * Reads and writes one company's row of Company_Master, with the object's public fields serving as
 * both input and result. Create and update run the same field checks, read the row for update by
 * its prefix on the caller's connection, and write only if the row is absent or present as each of
 * them needs. The read goes the other way and copies the row found into the fields. A refusal
 * returns false and leaves its reason in errDesc_, the same text that is handed to RunVerb around
 * the database work.
 */
#include "Components/AMBSystem/Company.h"

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

constexpr const char* selectCompany = "SELECT * FROM Company_Master WHERE Company_Prefix = ?";

}  // namespace

// Returning false lets a check store its reason and leave in one statement, both in the methods
// and inside the lambdas given to RunVerb.
bool Company::fail(std::string text) {
    errDesc_ = std::move(text);
    return false;
}

std::string Company::StringValidation(std::string_view mString, bool mValidate) {
    return Text::ReplaceQuotes(mString, mValidate);
}

bool Company::Validation() {
    // Text of blanks alone counts as missing, but the field itself is not trimmed: the prefix goes
    // into the queries exactly as the caller set it.
    if (Text::TrimView(CompanyPrefix).empty()) return fail("Unable to Save. Invalid Company Prefix");
    if (Text::TrimView(CompanyName).empty()) return fail("Unable to Save. Invalid Company Name");
    // This tests whether a country was set, not its value. Both saves dereference CountryID, so
    // they depend on this check having run first.
    if (!CountryID) return fail("Unable to Save. Invalid Country");
    return true;
}

bool Company::Create_Company() {
    if (!Validation()) return false;
    return RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        // The new prefix must have no row yet, and this is settled before the insert is built.
        if (!db.queryForUpdate(selectCompany, {CompanyPrefix}).empty())
            return fail("Unable to Save.\rCompany Prefix is already exist");
        // An empty password takes the installation's default, so the administrator password is not
        // derived from an empty text unless that default is empty too.
        const std::string& admin = CompanyPassword.empty() ? installation_.DefaultAdminPassword : CompanyPassword;
        RowWriter()
            .set("Company_Prefix", CompanyPrefix)
            .set("Company_Name", StringValidation(CompanyName, true))
            .setTrimmedWhenNotBlank("Company_Address", CompanyAddress)
            .setTrimmedWhenNotBlank("Company_Postal", CompanyPostal)
            .setTrimmedWhenNotBlank("Company_City", CompanyCity)
            .setTrimmedWhenNotBlank("Company_Phone", CompanyPhone)
            .setTrimmedWhenNotBlank("Company_Fax", CompanyFax)
            .setWhenNotBlank("Company_Website", CompanyWebsite)
            .setWhenNotBlank("Company_state", CompanyState)
            .set("Country_ID", *CountryID)
            .setTrimmedWhenNotBlank("Company_Email", CompanyEmail)
            .set("System_Password", Passwords::StoredValue(installation_.SystemPassword))
            .set("Admin_Password", Passwords::StoredValue(admin))
            .set("PrefixId", PrefixId)
            .set("PricingDigits", PricingDigits)
            .set("AmountDigits", AmountDigits)
            .set("QtyDigits", QtyDigits)
            .set("Last_Update", LastUpdate)
            .insert(db, "Company_Master");
        return true;
    });
}

bool Company::Update_Company() {
    if (!Validation()) return false;
    return RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        if (db.queryForUpdate(selectCompany, {CompanyPrefix}).empty())
            return fail("Unable to Save.\rInvalid Company");
        // PrefixId, the three digit counts and System_Password are not among these columns, so an
        // update leaves the values written at creation as they are.
        RowWriter row;
        // Unlike the insert, the update sets the text columns even when the fields are blank, so
        // clearing a fax number on a saved company replaces the old one.
        row.set("Company_Name", StringValidation(Text::Trim(CompanyName), true))
            .set("Company_Address", Text::Trim(CompanyAddress))
            .set("Company_Postal", Text::Trim(CompanyPostal))
            .set("Company_City", Text::Trim(CompanyCity))
            .set("Company_Phone", Text::Trim(CompanyPhone))
            .set("Company_Fax", Text::Trim(CompanyFax))
            .set("Company_Website", Text::Trim(CompanyWebsite))
            .set("Country_ID", *CountryID)
            .set("Company_Email", Text::Trim(CompanyEmail))
            .set("Company_state", Text::Trim(CompanyState))
            .set("Last_Update", LastUpdate);
        // No password given keeps the stored one; the stored verifier handed back stays as it is.
        if (!CompanyPassword.empty()) row.set("Admin_Password", Passwords::StoredValue(CompanyPassword));
        // The prefix is the key and is not among the columns set, so this cannot rename a company.
        row.update(db, "Company_Master", "Company_Prefix", CompanyPrefix);
        return true;
    });
}

bool Company::Get_Company() {
    if (Text::TrimView(CompanyPrefix).empty()) return fail("Invalid Company");
    return RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ADOConnectionString);
        const Db::Recordset row = db->query(selectCompany, {CompanyPrefix});
        if (row.empty()) return fail("Invalid Company");
        // Nothing is copied until a row has been found, so a failed look-up leaves the fields as
        // they were.
        load(row);
        return true;
    });
}

// LastUpdate is not read back, so the caller must set it before saving again. A null Country_ID
// leaves CountryID unchanged: on a fresh object it stays without a value, and Validation then
// refuses an update.
void Company::load(const Db::Recordset& row) {
    CompanyPrefix = row["Company_Prefix"].toString();
    // The stored form is turned back for display: a name kept as O~Neil is shown as O'Neil, and
    // the next save reverses it.
    CompanyName = StringValidation(Text::Trim(row["Company_Name"].toString()), false);
    CompanyAddress = TrimmedOr(row["Company_Address"], CompanyAddress);
    CompanyPostal = TrimmedOr(row["Company_Postal"], CompanyPostal);
    CompanyCity = TrimmedOr(row["Company_City"], CompanyCity);
    CompanyPhone = TrimmedOr(row["Company_Phone"], CompanyPhone);
    CompanyFax = TrimmedOr(row["Company_Fax"], CompanyFax);
    if (!row["Country_ID"].isNull()) CountryID = row["Country_ID"].toDouble();
    CompanyEmail = TrimmedOr(row["Company_Email"], CompanyEmail);
    CompanyPassword = row["Admin_Password"].toString();
    CompanyState = row["Company_state"].toString();
    CompanyWebsite = row["Company_Website"].toString();
    QtyDigits = row["QtyDigits"].toInt();
    PricingDigits = row["PricingDigits"].toInt();
    AmountDigits = row["AmountDigits"].toInt();
}

}  // namespace AMBSystem
