#pragma once
// One branch of a company: its Branch_Master row and its settings (Default_Setting rows), and the
// set-up of a new branch (BranchSetup.cpp). Loads read committed rows on a connection of their
// own; writes run on the caller's connection inside the caller's transaction, which the caller
// commits or rolls back, so a new branch is made whole or not at all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Components/AMBSystem/InstallationSettings.h"
#include "Components/AMBSystem/Settings.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

class Branch {
public:
    // The built-in passwords of a new branch come from the installation's settings.
    Branch() : Branch(InstallationSettings::Load()) {}
    explicit Branch(InstallationSettings installation) : installation_(std::move(installation)) {}

    std::string BranchType;
    int32_t PricingDigits = 0;
    int32_t QtyDigits = 0;
    int32_t AmountDigits = 0;
    int32_t PrefixId = 0;
    std::string BranchWebsite;
    std::string DefaultCurrencyCode;
    bool ReplicationFlag = false;

    // The branch's settings; reading while there are none makes an empty collection.
    std::shared_ptr<AMBSystem::Settings> Settings();
    void Settings(std::shared_ptr<AMBSystem::Settings> settings) { settings_ = std::move(settings); }

    std::string ADOConnectionString;  // loads open their own connection with it
    // Manager and administrator passwords to store; loads hand back the stored verifiers, which an
    // update keeps. Empty on update keeps the stored password.
    std::string BranchPassword;
    std::string CompanyPassword;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's connection for writes

    const std::string& ErrDesc() const { return errDesc_; }

    // Prefixes are kept without surrounding blanks.
    const std::string& SourceCompanyPrefix() const { return sourceCompanyPrefix_; }
    void SourceCompanyPrefix(std::string_view prefix);
    const std::string& SourceBranchPrefix() const { return sourceBranchPrefix_; }
    void SourceBranchPrefix(std::string_view prefix);
    const std::string& CompanyPrefix() const { return companyPrefix_; }
    void CompanyPrefix(std::string_view prefix);
    const std::string& BranchPrefix() const { return branchPrefix_; }
    void BranchPrefix(std::string_view prefix);

    std::string BranchName;
    std::string BranchAddress;
    std::string BranchCity;
    std::string BranchState;
    std::string BranchPostal;
    std::optional<double> CountryID;  // no value until set or loaded; 0 is a value
    std::string BranchPhone;
    std::string BranchFax;
    std::string BranchEmail;
    Text::DateTime LastUpdate;

    // A new branch with its root accounts, administrator, preferences, counters and settings,
    // and with ReplicationFlag the source branch's default accounts.
    bool Create_Branch();
    // The branch's purchase, sales, inventory and spell-check preference rows.
    bool Default_Preferences();
    // A copy of the source branch's administrator (identity 1001) and its rights. On failure it
    // shows the error to the user and leaves ErrDesc as it was.
    bool Default_Admin();
    bool Save_Defaults();
    bool Get_Default();
    bool Update_Branch();
    bool Get_Branch();

    bool HOFlag = false;

private:
    bool fail(std::string text);
    bool ValidateBranch();
    bool settingsLoaded();
    void load(const Db::Recordset& row);
    void loadDefaults(Db::Connection& db);
    void saveDefaults(Db::Connection& db);
    // Steps of the set-up (BranchSetup.cpp).
    bool CreateRootAccounts();
    bool CreateDocumentPrefixes();
    bool CopyDefaultAccounts();
    void insertBranchRow(Db::Connection& db);
    void copyAdministrator(Db::Connection& db);

    InstallationSettings installation_;

    std::shared_ptr<AMBSystem::Settings> settings_;
    std::string sourceCompanyPrefix_;
    std::string sourceBranchPrefix_;
    std::string companyPrefix_;
    std::string branchPrefix_;
    std::string errDesc_;
};

}  // namespace AMBSystem
