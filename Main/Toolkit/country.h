#pragma once
// One row of Country_Master: a country with its currency's name, symbol, subdivision and digits.
// Works on the caller's connection when it hands one over (inside its transaction), else on a
// connection of its own from the program's connection string, and tells the user of its own
// failures; ErrDesc keeps the text of the last one.

#include <string>

#include "Platform/Database/Connection.h"

namespace Toolkit {

class country {
public:
    double Country_id = 0;
    std::string Country_Name;
    std::string Currency_Name;
    std::string Currency_Symbol;
    std::string Currency_Subdivision;
    double Currency_Digits = 0;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned

    const std::string& ErrDesc() const { return errDesc_; }

    // A country needs an identifier and a name.
    bool validate();
    // Stores the country under its name: a new name becomes a row with Country_id, a name that
    // exists keeps its own identifier (then held in Country_id) and takes the other values.
    bool Save_Country();
    // Rewrites the row of Country_id; "Country Id Not Found" when there is none, "Country Name
    // already exists" when another country has the name.
    bool Update_Country();
    // Reads the row of Country_id; without one the members stay as they are. Always true;
    // database errors are thrown to the caller.
    bool Get_Country_Details();

private:
    // The caller's connection, or one of its own kept in `own`.
    Db::Connection& database(std::unique_ptr<Db::Connection>& own);
    bool refuse(const std::string& message, bool withIcon);
    bool renamesOntoAnother(Db::Connection& db) const;

    std::string errDesc_;
};

}  // namespace Toolkit
