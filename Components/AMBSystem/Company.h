#pragma once
// One company: the top level of the data, a row of Company_Master. The company set-up screen
// reads it with Get_Company and saves it with Create_Company (new prefix) or Update_Company.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Components/AMBSystem/InstallationSettings.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

class Company {
public:
    // The built-in passwords come from the installation's settings.
    Company() : Company(InstallationSettings::Load()) {}
    explicit Company(InstallationSettings installation) : installation_(std::move(installation)) {}

    int32_t PricingDigits = 0;
    int32_t QtyDigits = 0;
    int32_t AmountDigits = 0;
    std::string ADOConnectionString;  // Get_Company opens its own connection with it
    int32_t PrefixId = 0;
    std::string CompanyWebsite;
    // The administrator password to store; after Get_Company the stored verifier, which an update
    // keeps. Empty on update keeps the stored password.
    std::string CompanyPassword;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's connection for create and update
    std::string CompanyPrefix;
    std::string CompanyName;
    std::string CompanyAddress;
    std::string CompanyCity;
    std::string CompanyState;
    std::string CompanyPostal;
    std::optional<double> CountryID;  // no value until set or loaded; 0 is a value
    std::string CompanyPhone;
    std::string CompanyFax;
    std::string CompanyEmail;
    Text::DateTime LastUpdate;

    const std::string& ErrDesc() const { return errDesc_; }

    bool Create_Company();
    bool Validation();
    bool Update_Company();
    // Apostrophes to tildes (mValidate true) or back (false).
    static std::string StringValidation(std::string_view mString, bool mValidate);
    bool Get_Company();

private:
    bool fail(std::string text);
    void load(const Db::Recordset& row);

    InstallationSettings installation_;
    std::string errDesc_;
};

}  // namespace AMBSystem
