/*
 * Loads a branch together with its default settings, checks it and writes both back. Loads open a
 * connection of their own from ADOConnectionString, while saves run on the connection the caller
 * supplies and commit nothing here. A save needs a settings set in the object, so load the branch
 * or its defaults first. Failures return false with the reason in errDesc_.
 */
#include "Components/AMBSystem/Branch.h"

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// Used both to load the branch and to find its row before an update. The branch prefix alone picks
// the row; the company prefix plays no part.
constexpr const char* selectBranch = "SELECT * FROM Branch_Master WHERE Branch_Prefix = ?";

// Columns a branch cannot be loaded without.
constexpr const char* requiredColumns[] = {"Company_Prefix", "Branch_Name",  "Country_ID",
                                           "Manager_Password", "HO_Flag", "default_Currency_Code"};

// Runs before load touches any member, so a row with a gap in these columns is refused while the
// object still holds its former values. The first empty column is the one named.
void requireValues(const Db::Recordset& row) {
    for (const char* column : requiredColumns)
        if (row[column].isNull()) throw std::runtime_error(std::string("The branch has no value in ") + column);
}

}  // namespace

bool Branch::fail(std::string text) {
    errDesc_ = std::move(text);
    return false;
}

// Creates an empty set on first use, after which settingsLoaded passes. A load puts a new set in
// place, so a pointer taken earlier goes on showing the old entries.
std::shared_ptr<AMBSystem::Settings> Branch::Settings() {
    if (!settings_) settings_ = std::make_shared<AMBSystem::Settings>();
    return settings_;
}

// All four prefixes are trimmed as they are set, so the later tests for empty also catch a prefix
// of blanks, and " HO " looks up HO.
void Branch::SourceCompanyPrefix(std::string_view prefix) { sourceCompanyPrefix_ = Text::Trim(prefix); }
void Branch::SourceBranchPrefix(std::string_view prefix) { sourceBranchPrefix_ = Text::Trim(prefix); }
void Branch::CompanyPrefix(std::string_view prefix) { companyPrefix_ = Text::Trim(prefix); }
void Branch::BranchPrefix(std::string_view prefix) { branchPrefix_ = Text::Trim(prefix); }

// Stops at the first fault, so one message is given at a time. The country is tested for being set
// and not for its value; Update_Branch relies on this when it dereferences CountryID.
bool Branch::ValidateBranch() {
    if (branchPrefix_.empty()) return fail("Unable to Save. Invalid Branch Prefix");
    if (Text::TrimView(BranchName).empty()) return fail("Unable to Save. Invalid Branch Name");
    if (!CountryID) return fail("Unable to Save. Invalid Country");
    return true;
}

// Settings are written with the branch, so an update without them must not write the branch alone.
bool Branch::settingsLoaded() {
    return settings_ ? true : fail("Unable to Save. The branch settings were not loaded");
}

bool Branch::Get_Branch() {
    if (branchPrefix_.empty()) return fail("Invalid Branch");
    return RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ADOConnectionString);
        const Db::Recordset row = db->query(selectBranch, {branchPrefix_});
        if (row.empty()) return fail("Invalid Branch");
        requireValues(row);
        // Has to come before loadDefaults, which looks the settings up by the prefix that load
        // takes from the row.
        load(row);
        loadDefaults(*db);
        return true;
    });
}

void Branch::load(const Db::Recordset& row) {
    BranchPrefix(row["Branch_Prefix"].toString());
    CompanyPrefix(row["Company_Prefix"].toString());
    BranchName = Text::Trim(row["Branch_Name"].toString());
    // The optional columns pass the member's present value as the alternative to the stored one.
    // The columns checked by requireValues need none.
    BranchAddress = TrimmedOr(row["Branch_Address"], BranchAddress);
    BranchPostal = TrimmedOr(row["Branch_Postal"], BranchPostal);
    BranchCity = TrimmedOr(row["Branch_City"], BranchCity);
    BranchPhone = TrimmedOr(row["Branch_Phone"], BranchPhone);
    BranchFax = TrimmedOr(row["Branch_Fax"], BranchFax);
    BranchState = TrimmedOr(row["Branch_State"], BranchState);
    CountryID = row["Country_ID"].toDouble();
    BranchEmail = TrimmedOr(row["Branch_Email"], BranchEmail);
    // Taken as stored, not as typed by a user. Update_Branch hands the same text back when nobody
    // has entered a new password.
    BranchPassword = row["Manager_Password"].toString();
    CompanyPassword = row["Admin_Password"].toString();
    HOFlag = row["HO_Flag"].toBool();
    DefaultCurrencyCode = row["default_Currency_Code"].toString();
    BranchWebsite = row["branch_website"].toString();
    BranchType = row["BranchType"].isNull() ? "Local" : row["BranchType"].toString();
}

// Refreshes the settings alone, for the prefix already set. A branch with no stored settings gives
// an empty set and still returns true.
bool Branch::Get_Default() {
    return RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ADOConnectionString);
        loadDefaults(*db);
        return true;
    });
}

void Branch::loadDefaults(Db::Connection& db) {
    // Filled apart and put in place only at the end: if the query or an entry throws, the settings
    // held before remain whole.
    auto settings = std::make_shared<AMBSystem::Settings>();
    Db::Recordset rows =
        db.query("SELECT Default_Name, Default_Value FROM Default_Setting WHERE Branch_Prefix = ?", {branchPrefix_});
    for (; !rows.eof(); rows.moveNext())
        settings->Add(branchPrefix_, rows["Default_Name"].toString(), rows["Default_Value"].toString(), branchPrefix_);
    settings_ = std::move(settings);
}

bool Branch::Update_Branch() {
    // Both checks come before any database work, and saveDefaults dereferences settings_ without a
    // test of its own.
    if (!ValidateBranch() || !settingsLoaded()) return false;
    return RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        // Finds the row first, so an unknown branch is reported instead of an update that changes
        // nothing. It is read for update to keep others from changing it before the write below.
        if (db.queryForUpdate(selectBranch, {branchPrefix_}).empty()) return fail("Unable to Save.\rInvalid Branch");
        RowWriter row;
        row.set("Branch_Name", Text::Trim(BranchName))
            .set("Branch_Address", Text::Trim(BranchAddress))
            .set("Branch_Postal", Text::Trim(BranchPostal))
            .set("Branch_City", Text::Trim(BranchCity))
            .set("Branch_Phone", Text::Trim(BranchPhone))
            .set("Branch_Fax", Text::Trim(BranchFax))
            .set("Branch_State", Text::Trim(BranchState))
            .set("Country_ID", *CountryID)
            .set("Branch_Email", Text::Trim(BranchEmail));
        // No password given keeps the stored one; a verifier handed back by a load stays as it is.
        if (!CompanyPassword.empty()) row.set("Admin_Password", Passwords::StoredValue(CompanyPassword));
        if (!BranchPassword.empty()) row.set("Manager_Password", Passwords::StoredValue(BranchPassword));
        // Company_Prefix is not among the columns written, so a new company prefix set on the
        // object does not move the branch to that company.
        row.set("Last_Update", LastUpdate)
            .set("HO_Flag", HOFlag)
            .set("default_Currency_Code", DefaultCurrencyCode)
            .set("branch_website", BranchWebsite)
            .set("BranchType", BranchType)
            .update(db, "Branch_Master", "Branch_Prefix", branchPrefix_);
        // Uses the same connection as the row above, so in a caller's transaction the branch and
        // its settings are kept or undone together.
        saveDefaults(db);
        return true;
    });
}

bool Branch::Save_Defaults() {
    if (branchPrefix_.empty()) return fail("Unable to Save. Invalid Branch Prefix");
    if (!settingsLoaded()) return false;
    return RunVerb(errDesc_, [&] {
        saveDefaults(CallerConnection(AdoConnectionObject));
        return true;
    });
}

// Every entry is stored under this branch, whichever branch the entry was loaded from.
void Branch::saveDefaults(Db::Connection& db) {
    // Entries are added or rewritten, none deleted: a setting missing from the set keeps its
    // stored row, and an empty set writes nothing. If a name occurs twice, the later entry stands.
    // ON CONFLICT needs a unique key on prefix and name.
    for (const auto& entry : *settings_) {
        db.execute(
            "INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES (?, ?, ?) "
            "ON CONFLICT (Branch_Prefix, Default_Name) DO UPDATE SET Default_Value = excluded.Default_Value",
            {branchPrefix_, entry->DefaultName, entry->DefaultValue});
    }
}

}  // namespace AMBSystem
