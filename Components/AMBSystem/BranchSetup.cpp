// The set-up of a new branch: everything a branch needs before its first document.
// Every step writes on the caller's connection, so the caller's rollback undoes a failed set-up.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBSystem/Branch.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SpellCheckPreferences.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// Users are numbered from this counter; identity 1001 is a branch's administrator, so the new
// branch's next user starts at 1002.
constexpr const char* usersDocumentPrefix = "USR";
constexpr int administratorIdentity = 1001;
// Kept apart from administratorIdentity although the values are equal: this one only starts the
// document counters other than the users' one, while the administrator's number also selects rows
// of user_master.
constexpr int firstCounter = 1001;

// Where a default account's copy lacks its head, or a copy takes the branch it copies from.
constexpr const char* headOffice = "HO";

// The type prefix and the identity do double duty: each is stored in a column of its own, and
// together they form the end of the account number.
struct RootAccount {
    const char* typePrefix;
    const char* identity;
    const char* name;
    const char* balanceType;
};

// The top of every branch's chart; equity is a credit class like liabilities and income.
constexpr RootAccount rootAccounts[] = {
    {"AS", "1", "Asset", "Debit"},   {"LI", "2", "Liabilities", "Credit"}, {"EQ", "3", "Equity", "Credit"},
    {"IN", "4", "Income", "Credit"}, {"EX", "5", "Expense", "Debit"},
};

// With branch code "0102" the asset root becomes "0102AS1". CreateRootAccounts stores this number
// and CopyDefaultAccounts rebuilds it to find the roots, so both must go through here.
std::string rootAccountNo(const std::string& branchCode, const RootAccount& root) {
    return branchCode + root.typePrefix + root.identity;
}

// The root of an account class of a branch; empty for an unknown class.
std::string rootOfClass(const std::string& branchCode, const std::string& typePrefix) {
    for (const RootAccount& root : rootAccounts)
        if (Text::EqualsNoCase(root.typePrefix, typePrefix)) return rootAccountNo(branchCode, root);
    // The empty text lets CopyDefaultAccounts tell an unknown class from a found root and keep the
    // head it already had.
    return {};
}

// An account number of another branch moved to this one: company and branch prefix replaced.
std::string moveToBranch(const std::string& branchCode, const std::string& accountNo) {
    // The first four characters are dropped whatever they are, so the company and branch prefixes
    // of the old number must take up exactly four together: "0102AS105" moved to "0103" gives
    // "0103AS105". A number of four characters or fewer gives the bare branch code.
    return branchCode + (accountNo.size() > 4 ? accountNo.substr(4) : std::string());
}

using Columns = std::vector<std::pair<std::string, Db::Value>>;

// Adds a branch's row to a preference table, or changes only these columns of the row it has.
void writePreferenceRow(Db::Connection& db, const std::string& table, const std::string& company,
                        const std::string& branch, const Columns& columns) {
    // Table and column names are joined into the SQL text and must be fixed names from the code;
    // only the values are bound. At least one column is needed, because an empty list would leave
    // DO UPDATE SET with nothing after it.
    std::string names = "Company_Prefix, Branch_Prefix";
    std::string marks = "?, ?";
    std::string changes;
    // The values are bound by position, so the company and branch come first, as in the name list,
    // and the loop adds each name, mark and value together.
    Db::Params values{company, branch};
    for (const auto& [column, value] : columns) {
        names += ", " + column;
        marks += ", ?";
        // For pricing_digits and Amount_digits this builds "pricing_digits =
        // excluded.pricing_digits, Amount_digits = excluded.Amount_digits", where excluded is the
        // row the insert proposed.
        changes += (changes.empty() ? "" : ", ") + column + " = excluded." + column;
        values.push_back(value);
    }
    // The conflict clause needs a unique key over exactly Company_Prefix and Branch_Prefix. With
    // it, a second call for the same branch updates the row instead of failing, and columns not
    // named here keep their values.
    db.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks +
                   ") ON CONFLICT (Company_Prefix, Branch_Prefix) DO UPDATE SET " + changes,
               values);
}

}  // namespace

// Validation and the settings check come before the first write. After that the first step to fail
// ends the set-up with false, and the rows already written stay in the transaction until the
// caller rolls back.
bool Branch::Create_Branch() {
    if (!ValidateBranch() || !settingsLoaded()) return false;
    const bool branchAdded = RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        // The prefix is looked up without the company, so a branch of another company blocks it
        // too. CopyDefaultAccounts relies on this when it finds a source's company by branch
        // prefix alone.
        if (!db.query("SELECT Branch_Prefix FROM Branch_Master WHERE Branch_Prefix = ?", {branchPrefix_}).empty())
            return fail("Unable to Save.\rBranch Prefix is already exist");
        insertBranchRow(db);
        if (ReplicationFlag) {
            // The new branch has no accounts yet: this is one of the company's existing branches.
            const Db::Value first = db.scalar(
                "SELECT Branch_Prefix FROM Chart_Of_Accounts WHERE Company_Prefix = ? "
                "GROUP BY Branch_Prefix ORDER BY Branch_Prefix LIMIT 1",
                {companyPrefix_});
            // This replaces a source the caller had set. If the company has no accounts at all,
            // the caller's value stays, and when that is empty too, each later step applies its
            // own fallback.
            if (!first.isNull()) SourceBranchPrefix(first.toString());
        }
        return true;
    });
    // The order matters. CreateRootAccounts makes the accounts that the copies of
    // CopyDefaultAccounts hang under. CopyDefaultAccounts also stores "HO" as the source when none
    // is named, so running it before Default_Admin would stop the search for the first branch with
    // an administrator.
    return branchAdded && CreateRootAccounts() && Default_Admin() && Default_Preferences() &&
           CreateDocumentPrefixes() && Save_Defaults() && (!ReplicationFlag || CopyDefaultAccounts());
}

void Branch::insertBranchRow(Db::Connection& db) {
    // CompanyPassword ends up in Admin_Password and BranchPassword in Manager_Password; each falls
    // back to the installation's default on its own when left empty.
    const std::string& adminPassword = CompanyPassword.empty() ? installation_.DefaultAdminPassword : CompanyPassword;
    const std::string& managerPassword = BranchPassword.empty() ? installation_.DefaultManagerPassword : BranchPassword;
    RowWriter row;
    // CountryID must hold a value by now, since dereferencing an empty optional is undefined
    // behaviour. The three passwords go through Passwords::StoredValue and are not written as
    // typed.
    row.set("Company_Prefix", companyPrefix_)
        .set("Branch_Prefix", branchPrefix_)
        .set("Branch_Name", BranchName)
        .setTrimmedWhenNotBlank("Branch_Address", BranchAddress)
        .setTrimmedWhenNotBlank("Branch_Postal", BranchPostal)
        .setTrimmedWhenNotBlank("Branch_City", BranchCity)
        .setTrimmedWhenNotBlank("Branch_Phone", BranchPhone)
        .setTrimmedWhenNotBlank("Branch_Fax", BranchFax)
        .setTrimmedWhenNotBlank("Branch_State", BranchState)
        .set("Country_ID", *CountryID)
        .setTrimmedWhenNotBlank("Branch_Email", BranchEmail)
        .set("System_Password", Passwords::StoredValue(installation_.SystemPassword))
        .set("Admin_Password", Passwords::StoredValue(adminPassword))
        .set("Manager_Password", Passwords::StoredValue(managerPassword));
    if (!BranchWebsite.empty()) row.set("branch_website", BranchWebsite);
    row.set("HO_Flag", HOFlag)
        .set("Last_Update", LastUpdate)
        .set("default_Currency_Code", DefaultCurrencyCode)
        .set("PrefixId", PrefixId)
        .set("BranchType", BranchType)
        .insert(db, "Branch_Master");
}

bool Branch::CreateRootAccounts() {
    return RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        const std::string branchCode = companyPrefix_ + branchPrefix_;
        for (const RootAccount& root : rootAccounts) {
            // A head number of "0" marks a root; CopyDefaultAccounts filters on it so that a
            // source's own roots are not copied over the ones made here.
            RowWriter()
                .set("Account_No", rootAccountNo(branchCode, root))
                .set("Account_Identity", root.identity)
                .set("Account_Name", root.name)
                .set("Balance_Type", root.balanceType)
                .set("Type_Prefix", root.typePrefix)
                .set("Head_Account_Number", "0")
                .set("Company_Prefix", companyPrefix_)
                .set("Branch_Prefix", branchPrefix_)
                .set("Allow_Delete_Flag", 0)
                .set("Opening_Balance_Flag", 1)
                .set("Last_Update", LastUpdate)
                .insert(db, "Chart_Of_Accounts");
        }
        return true;
    });
}

bool Branch::Default_Admin() {
    std::string error;
    const bool copied = RunVerb(error, [&] {
        copyAdministrator(CallerConnection(AdoConnectionObject));
        return true;
    });
    if (!copied) Prompt::message(error, "AMBSystem", Prompt::Buttons::OK);
    return copied;
}

// The administrator of the source branch, or of the first branch that has one; none, none copied.
void Branch::copyAdministrator(Db::Connection& db) {
    // The search for another branch starts only when no source is named. A named source without an
    // administrator is not replaced by a different branch.
    std::string source = sourceBranchPrefix_;
    if (source.empty())
        source = db.scalar("SELECT Branch_Prefix FROM user_master WHERE user_identity = ? ORDER BY User_No LIMIT 1",
                           {administratorIdentity})
                     .toString();
    const Db::Recordset admin =
        db.query("SELECT * FROM user_master WHERE user_identity = ? AND Branch_Prefix = ? ORDER BY User_No LIMIT 1",
                 {administratorIdentity, source});
    // This is not a failure: Default_Admin still returns true, and Create_Branch goes on without
    // an administrator.
    if (admin.empty()) return;

    // For company "01", branch "02", document prefix "USR" and identity 1001 the number is
    // "0102USR01001"; the "0" is a fixed character between prefix and identity, not padding to a
    // width.
    const std::string userNo =
        companyPrefix_ + branchPrefix_ + admin["document_prefix"].toString() + "0" + admin["user_identity"].toString();
    // Taken once so that the user row and its rights carry the same time; this step does not use
    // LastUpdate.
    const Text::DateTime now = Text::DateTime::now();
    // A null password is copied as null, so it does not turn into the stored form of an empty
    // text.
    const Db::Value& password = admin["user_password"];
    RowWriter()
        .set("User_No", userNo)
        .set("user_identity", admin["user_identity"])
        .set("document_prefix", admin["document_prefix"])
        .set("user_id", admin["user_id"])
        .set("User_Name", admin["User_Name"])
        .set("user_password", password.isNull() ? password : Db::Value(Passwords::StoredValue(password.toString())))
        .set("User_Description", admin["User_Description"])
        .set("user_email", admin["user_email"])
        .set("cashierflag", admin["cashierflag"])
        .set("default_flag", admin["default_flag"])
        .set("Company_Prefix", companyPrefix_)
        .set("Branch_Prefix", branchPrefix_)
        .set("Last_Update", now)
        .insert(db, "user_master");

    // The rights are copied inside the database in one statement. The parameters follow the
    // question marks: the new user number, the time, then the number of the administrator copied
    // from.
    db.execute(
        "INSERT INTO Access_control_rights (User_No, Rights_No, Last_Update) "
        "SELECT ?, Rights_No, ? FROM Access_control_rights WHERE User_No = ?",
        {userNo, now, admin["User_No"]});
}

bool Branch::Default_Preferences() {
    return RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        // The same digit settings go to differently named columns in each table, so a new setting
        // must be mapped table by table. Inventory takes PricingDigits as its average cost digits
        // and has no amount digits.
        writePreferenceRow(db, "Default_Purchase_Preferences", companyPrefix_, branchPrefix_,
                           {{"pricing_digits", PricingDigits}, {"Amount_digits", AmountDigits},
                            {"Pur_Qty_Digits", QtyDigits}});
        writePreferenceRow(db, "Default_Sales_Preferences", companyPrefix_, branchPrefix_,
                           {{"pricing_digits", PricingDigits}, {"Amount_digits", AmountDigits},
                            {"Sales_Qty_Digits", QtyDigits}});
        writePreferenceRow(db, "Default_Inventory_Preferences", companyPrefix_, branchPrefix_,
                           {{"Avg_Cost_Digits", PricingDigits}, {"Qty_digits", QtyDigits}});
        // The spelling options come from the defaults of SpellCheckPreferences and not from fields
        // of this branch, so calling this for an existing branch puts its spelling options back to
        // those defaults.
        SpellCheckPreferences spelling;
        spelling.UseNewBranchOptions();
        writePreferenceRow(db, "Default_SpellCheck_Preferences", companyPrefix_, branchPrefix_,
                           {{"CheckSpelling", spelling.CheckSpelling},
                            {"Suggest", spelling.Suggest},
                            {"TypingErrorAction", spelling.TypingErrorAction},
                            {"AutoDialog", spelling.AutoDialog},
                            {"MainThesFile", spelling.MainThesFile},
                            {"MainDictFile", spelling.MainDictFile},
                            {"AutomaticDialog", spelling.AutomaticDialog},
                            {"CustomDictionary", spelling.CustomDictionary}});
        return true;
    });
}

// One counter per document prefix: the source branch's definition (the head office's when no
// source is named), or, for a prefix the source lacks, the first definition made.
bool Branch::CreateDocumentPrefixes() {
    return RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        const std::string source = sourceBranchPrefix_.empty() ? headOffice : sourceBranchPrefix_;
        // The inner query picks one winning row per document prefix: the source branch's row sorts
        // first, then the lowest ID. If the source holds a prefix under ID 40 and another branch
        // holds it under ID 7, row 40 is used; without the source's row, row 7 is.
        Db::Recordset types = db.query(
            "SELECT d.* FROM Document_Prefix d WHERE d.Document_Prefix_ID = ("
            "SELECT e.Document_Prefix_ID FROM Document_Prefix e WHERE e.Document_Prefix = d.Document_Prefix "
            "ORDER BY CASE WHEN e.Branch_Prefix = ? THEN 0 ELSE 1 END, e.Document_Prefix_ID LIMIT 1) "
            "ORDER BY d.Document_Prefix_ID",
            {source});
        for (; !types.eof(); types.moveNext()) {
            const std::string prefix = types["Document_Prefix"].toString();
            const int next = Text::EqualsNoCase(prefix, usersDocumentPrefix) ? administratorIdentity + 1 : firstCounter;
            RowWriter()
                .set("Document_Name", types["Document_Name"])
                .set("Document_Prefix", prefix)
                .set("Company_Prefix", companyPrefix_)
                .set("Branch_Prefix", branchPrefix_)
                .set("Document_Next_No", next)
                .set("Display_Flag", types["Display_Flag"])
                .set("Auto_Generation_Flag", types["Auto_Generation_Flag"])
                .set("Document_Type", types["Document_Type"])
                .set("Internal_Flag", types["Internal_Flag"])
                .set("Rights_No", types["Rights_No"])
                .set("Last_Update", LastUpdate)
                .insert(db, "Document_Prefix");
        }
        return true;
    });
}

// The source branch's default accounts below its roots, renumbered for this branch. The source
// is a branch of one company: only that company's rows are its accounts.
bool Branch::CopyDefaultAccounts() {
    // CreateDocumentPrefixes keeps its fallback in a local, but this one is stored in the object,
    // so SourceBranchPrefix() returns "HO" afterwards.
    if (sourceBranchPrefix_.empty()) sourceBranchPrefix_ = headOffice;
    return RunVerb(errDesc_, [&] {
        Db::Connection& db = CallerConnection(AdoConnectionObject);
        // The source prefix is bound twice, once for the accounts and once to find the company
        // that owns the branch.
        Db::Recordset accounts = db.query(
            "SELECT * FROM Chart_Of_Accounts WHERE Branch_Prefix = ? AND default_account_flag <> 0 "
            "AND Head_Account_Number <> '0' AND Company_Prefix = "
            "(SELECT Company_Prefix FROM Branch_Master WHERE Branch_Prefix = ?) ORDER BY Account_Identity",
            {sourceBranchPrefix_, sourceBranchPrefix_});
        const std::string branchCode = companyPrefix_ + branchPrefix_;
        std::set<std::string> heads;  // the numbers a copy may hang under: the roots and the copies
        // Numbers are held in capitals here and looked up in capitals below, so a difference in
        // letter case does not detach an account from its head.
        for (const RootAccount& root : rootAccounts) heads.insert(Text::UCase(rootAccountNo(branchCode, root)));
        // All copied numbers are gathered before the first insert, because an account may come
        // earlier in the order than its head.
        for (; !accounts.eof(); accounts.moveNext())
            heads.insert(Text::UCase(moveToBranch(branchCode, accounts["Account_No"].toString())));

        // The pass above left the recordset at its end; without moveFirst nothing would be copied.
        for (accounts.moveFirst(); !accounts.eof(); accounts.moveNext()) {
            // Copying from "0102" to "0103", an account under "0102AS100" looks for "0103AS100".
            // If that account is not among the copies, the new one hangs under "0103AS1" instead.
            std::string head = moveToBranch(branchCode, accounts["Head_Account_Number"].toString());
            // A head that is not copied would leave the account outside the tree; its class's root holds it.
            if (!heads.contains(Text::UCase(head))) {
                std::string root = rootOfClass(branchCode, accounts["Type_Prefix"].toString());
                // For a class without a root the moved head number is kept, even though no account
                // copied here bears it.
                if (!root.empty()) head = std::move(root);
            }
            // The copies are marked as default accounts again, so the new branch can later serve
            // as a source itself.
            RowWriter()
                .set("Account_No", moveToBranch(branchCode, accounts["Account_No"].toString()))
                .set("Account_Identity", accounts["Account_Identity"])
                .set("Account_Name", accounts["Account_Name"])
                .set("Head_Account_Number", head)
                .set("Balance_Type", accounts["Balance_Type"])
                .set("Type_Prefix", accounts["Type_Prefix"])
                .set("Company_Prefix", companyPrefix_)
                .set("Branch_Prefix", branchPrefix_)
                .set("Group_Type_Name", accounts["Group_Type_Name"])
                .set("Allow_Delete_Flag", 0)
                .set("Opening_Balance_Flag", 0)
                .set("default_account_flag", 1)
                .set("Last_Update", LastUpdate)
                .insert(db, "Chart_Of_Accounts");
        }
        return true;
    });
}

}  // namespace AMBSystem
