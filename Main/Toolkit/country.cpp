#include "Main/Toolkit/country.h"

#include <optional>

#include "Components/AMBSystem/RowWriter.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Prompt/Prompter.h"

namespace Toolkit {
namespace {

std::string textOrEmpty(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }

}  // namespace

Db::Connection& country::database(std::unique_ptr<Db::Connection>& own) {
    if (AdoConnectionObject != nullptr) return *AdoConnectionObject;
    own = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
    return *own;
}

bool country::refuse(const std::string& message, bool withIcon) {
    errDesc_ = message;
    Prompt::message(message, Toolkit::Program().ProductTitle, Prompt::Buttons::OK,
                    withIcon ? Prompt::Icon::Information : Prompt::Icon::None);
    return false;
}

// Two rows of one name would leave the next save of that name on either of them. A row that
// keeps its own name is no rename, so rows of one name stored earlier can still be updated.
bool country::renamesOntoAnother(Db::Connection& db) const {
    const Db::Value stored = db.scalar("SELECT Country_Name FROM Country_Master WHERE Country_id = ?", {Country_id});
    if (!stored.isNull() && stored.toString() == Country_Name) return false;
    return !db.query("SELECT 1 FROM Country_Master WHERE Country_Name = ? AND Country_id <> ?", {Country_Name, Country_id})
                .empty();
}

bool country::validate() {
    if (Country_id == 0) return refuse("Country ID cannot be blank", false);
    if (Country_Name.find_first_not_of(' ') == std::string::npos) return refuse("Country Name cannot be blank", false);
    return true;
}

bool country::Save_Country() {
    if (!validate()) return false;
    try {
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = database(own);
        AMBSystem::RowWriter row;
        row.set("Country_Name", Country_Name)
            .set("Currency_Name", Currency_Name)
            .set("Currency_Symbol", Currency_Symbol)
            .set("CurrencySubdivision", Currency_Subdivision)
            .set("Currencydigit", Currency_Digits);
        const Db::Recordset found =
            db.query("SELECT Country_id FROM Country_Master WHERE Country_Name = ?", {Country_Name});
        if (found.empty()) {
            row.set("Country_id", Country_id).insert(db, "Country_Master");
        } else {
            row.update(db, "Country_Master", "Country_id", found.field(size_t{0}));
            Country_id = found.field(size_t{0}).toDouble();
        }
        return true;
    } catch (const std::exception& error) {
        return refuse(Toolkit::FailureText(error), true);
    }
}

bool country::Update_Country() {
    if (!validate()) return false;
    try {
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = database(own);
        if (renamesOntoAnother(db)) return refuse("Country Name already exists", true);
        const int64_t changed = AMBSystem::RowWriter()
                                    .set("Country_Name", Country_Name)
                                    .set("Currency_Name", Currency_Name)
                                    .set("Currency_Symbol", Currency_Symbol)
                                    .set("CurrencySubdivision", Currency_Subdivision)
                                    .set("Currencydigit", Currency_Digits)
                                    .update(db, "Country_Master", "Country_id", Country_id);
        if (changed == 0) return refuse("Country Id Not Found", true);
        return true;
    } catch (const std::exception& error) {
        return refuse(Toolkit::FailureText(error), true);
    }
}

bool country::Get_Country_Details() {
    std::unique_ptr<Db::Connection> own;
    const Db::Recordset rs = database(own).query(
        "SELECT Country_Name, Currency_Name, Currency_Symbol, CurrencySubdivision, Currencydigit "
        "FROM Country_Master WHERE Country_id = ?",
        {Country_id});
    if (rs.empty()) return true;
    Country_Name = textOrEmpty(rs["Country_Name"]);
    Currency_Name = textOrEmpty(rs["Currency_Name"]);
    Currency_Symbol = textOrEmpty(rs["Currency_Symbol"]);
    Currency_Subdivision = textOrEmpty(rs["CurrencySubdivision"]);
    Currency_Digits = rs["Currencydigit"].isNull() ? 0 : rs["Currencydigit"].toDouble();
    return true;
}

}  // namespace Toolkit
