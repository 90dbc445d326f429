#pragma once

// The one sales tax code the sales form tests bill with: "DCHOT5", 5 % to a single authority.

#include "Platform/Database/Connection.h"

namespace SalesTaxFixture {

inline void AddFivePercentTax(Db::Connection& db) {
    db.execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
               " Tax_Type) VALUES ('DC', 'HO', 'DCHOT5', 'Five', 5, 'Sales')");
    db.execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
               " VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 5, 'DCHOLI21005')");
    db.execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
               " ('DCHOT5', 'DCHOVAT', 'VAT', 5)");
}

}  // namespace SalesTaxFixture
