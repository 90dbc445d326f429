/*
 * Feeds one-row set-up files through the company and branch components, then completes the result
 * with direct SQL. The steps share one connection, one loaded set of installation settings and one
 * timestamp. Their order matters: the branch names a company, and the administrator step updates
 * rows of both and joins users to rights. A company or branch that is refused ends the run by
 * exception, before any later step.
 */
#include "Database/FirstCompany.h"

#include <memory>
#include <stdexcept>

#include "Components/AMBSystem/Branch.h"
#include "Components/AMBSystem/Company.h"
#include "Components/AMBSystem/InstallationSettings.h"
#include "Database/ReferenceData.h"
#include "Platform/Passwords/Verifier.h"

namespace Schema {
namespace {

// The user_identity that, together with the branch prefix, picks out the administrator for both
// the password and the rights.
constexpr int administratorIdentity = 1001;

// One cell of a set-up file's first row, typed by its column in the catalog.
class SetupRow {
public:
    // The catalog is kept by reference and must outlive the row. With exactly one row assured
    // here, the accessors can read row 0 without looking again; an empty file or one of two rows
    // throws.
    SetupRow(const Catalog& schema, const char* path) : file_(ReferenceTable::embedded(path)), schema_(schema) {
        if (file_.rows().size() != 1) throw std::runtime_error(file_.path() + " must hold one row");
    }
    const std::string& text(const char* column) const { return file_.cell(0, column); }
    // Finds the column's definition by name and converts the cell's text by it. A cell that
    // converts to no value comes back as a default Db::Value, while a column the table lacks
    // throws. The file's table itself must be in the catalog.
    Db::Value value(const char* column) const {
        const Table* table = schema_.findTable(file_.table());
        for (const Column& c : table->columns())
            if (c.name == column) return cellValue(c, text(column)).value_or(Db::Value());
        throw std::out_of_range(file_.path() + ": no column " + column);
    }

private:
    ReferenceTable file_;
    const Catalog& schema_;
};

void createCompany(Db::Connection& db, const SetupRow& row, const AMBSystem::InstallationSettings& installation,
                   const Text::DateTime& now) {
    AMBSystem::Company company(installation);
    // The component works on the caller's connection, which it is only lent, so the new rows are
    // visible to the steps that follow on it.
    company.AdoConnectionObject = &db;
    company.CompanyPrefix = row.text("Company_Prefix");
    company.CompanyName = row.text("Company_Name");
    company.CountryID = row.value("Country_ID").toDouble();
    company.QtyDigits = row.value("QtyDigits").toInt();
    company.PricingDigits = row.value("PricingDigits").toInt();
    company.AmountDigits = row.value("AmountDigits").toInt();
    company.PrefixId = row.value("PrefixId").toInt();
    company.LastUpdate = now;
    // Failure is reported by the return value, so it is turned into an exception here to keep the
    // branch from being made without its company.
    if (!company.Create_Company()) throw std::runtime_error("The first company: " + company.ErrDesc());
}

// Unlike SetupRow this takes any number of rows and passes the cells on as plain text. The branch
// prefix goes in twice, as the first argument and as the last.
std::shared_ptr<AMBSystem::Settings> settingsOf(const ReferenceTable& file) {
    auto settings = std::make_shared<AMBSystem::Settings>();
    for (size_t r = 0; r < file.rows().size(); ++r)
        settings->Add(file.cell(r, "Branch_Prefix"), file.cell(r, "Default_Name"), file.cell(r, "Default_Value"),
                      file.cell(r, "Branch_Prefix"));
    return settings;
}

// The branch takes its company's digits for its preference rows.
void createHeadOffice(Db::Connection& db, const SetupRow& row, const SetupRow& company,
                      const AMBSystem::InstallationSettings& installation, const Text::DateTime& now) {
    AMBSystem::Branch branch(installation);
    branch.AdoConnectionObject = &db;
    branch.CompanyPrefix(row.text("Company_Prefix"));
    branch.BranchPrefix(row.text("Branch_Prefix"));
    branch.BranchName = row.text("Branch_Name");
    branch.CountryID = row.value("Country_ID").toDouble();
    branch.HOFlag = row.value("HO_Flag").toBool();
    branch.DefaultCurrencyCode = row.text("default_Currency_Code");
    branch.PrefixId = row.value("PrefixId").toInt();
    branch.BranchType = row.text("BranchType");
    branch.QtyDigits = company.value("QtyDigits").toInt();
    branch.PricingDigits = company.value("PricingDigits").toInt();
    branch.AmountDigits = company.value("AmountDigits").toInt();
    branch.LastUpdate = now;
    // The settings have to be handed over before Create_Branch, like the fields above, for the
    // branch to be made with them.
    branch.Settings(settingsOf(ReferenceTable::embedded("FirstCompany/Setup/Default_Setting.tsv")));
    if (!branch.Create_Branch()) throw std::runtime_error("The first branch: " + branch.ErrDesc());
}

// No administrator password until one is set, so the first start asks no login; the branch's
// administrator user gets the installation's default password and every right there is.
void setUpAdministrator(Db::Connection& db, const SetupRow& branch,
                        const AMBSystem::InstallationSettings& installation, const Text::DateTime& now) {
    // The company is found by the prefix in the branch's file, so both set-up files must carry the
    // same Company_Prefix, or this updates no row.
    db.execute("UPDATE Company_Master SET Admin_Password = '' WHERE Company_Prefix = ?", {branch.text("Company_Prefix")});
    db.execute("UPDATE Branch_Master SET Admin_Password = '' WHERE Branch_Prefix = ?", {branch.text("Branch_Prefix")});
    // What is stored is a verifier made from the default password, not the password's own text.
    // The user must exist by now, as an UPDATE adds none.
    db.execute("UPDATE user_master SET user_password = ? WHERE Branch_Prefix = ? AND user_identity = ?",
               {Passwords::MakeVerifier(installation.DefaultAdminPassword), branch.text("Branch_Prefix"),
                administratorIdentity});
    // The join has no condition between users and rights, so it pairs the one user with each
    // right: 1 user and 40 rights give 40 rows. Both tables must be filled beforehand, since an
    // empty one gives no rows and no error.
    db.execute(
        "INSERT INTO Access_control_rights (User_No, Rights_No, Last_Update) "
        "SELECT u.User_No, r.Rights_No, ? FROM user_master u, Rights_Master r "
        "WHERE u.Branch_Prefix = ? AND u.user_identity = ?",
        {now, branch.text("Branch_Prefix"), administratorIdentity});
}

}  // namespace

void createFirstCompany(Db::Connection& db, const Catalog& schema) {
    // A company of any prefix counts, so a later start leaves the existing data and passwords
    // alone.
    if (!db.query("SELECT Company_Prefix FROM Company_Master").empty()) return;
    const auto installation = AMBSystem::InstallationSettings::Load();
    const Text::DateTime now = Text::DateTime::now();
    const SetupRow company(schema, "FirstCompany/Setup/Company_Master.tsv");
    const SetupRow branch(schema, "FirstCompany/Setup/Branch_Master.tsv");
    createCompany(db, company, installation, now);
    createHeadOffice(db, branch, company, installation, now);
    writeReferenceFolder(db, schema, "FirstCompany");
    setUpAdministrator(db, branch, installation, now);
}

}  // namespace Schema
