#pragma once
// The bare-SQL counterpart of the set-up a document's verb reads before its own work: the rows of
// the first company's head office that the books' set-up is made of (digits, branch, home
// currency, years, tax authorities and codes, the on-line flag, the four preference tables),
// every column of them read, as the layer reads them once a verb. A floor reads it at the start
// of each transaction in which the layer's verb does, and the closed-year guards where its verbs
// ask them.

#include <sqlite3.h>

#include <array>

#include "Platform/Benchmark/RawSqlite.h"

namespace Bench {

// Every row the statement yields, every column read as its text; ready for its next use.
inline void ReadEveryColumn(RawStatement& statement) {
    while (statement.step())
        for (int c = 0; c < sqlite3_column_count(statement.get()); ++c) sqlite3_column_text(statement.get(), c);
    statement.reset();
}

class RawSetup {
public:
    explicit RawSetup(sqlite3* db)
        : statements_{{
              {db, "SELECT Company_Name, QtyDigits, PricingDigits, AmountDigits FROM Company_Master WHERE "
                   "Company_Prefix = 'DC'"},
              {db, "SELECT Branch_Name, HO_Flag, default_Currency_Code FROM Branch_Master WHERE Company_Prefix = 'DC' "
                   "AND Branch_Prefix = 'HO'"},
              {db, "SELECT c.Currency_Code, c.Currency_Name, c.Currency_Symbol, c.Currency_Decimal FROM "
                   "Currency_Master c JOIN Branch_Master b ON b.default_Currency_Code = c.Currency_Code WHERE "
                   "b.Company_Prefix = 'DC' AND b.Branch_Prefix = 'HO'"},
              {db, "SELECT Fin_Yr_ID, Fin_Yr_Start_Date, Fin_Yr_End_Date, Fin_Yr_End_Flag, Fin_Yr_Prefix FROM "
                   "Financial_Year WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' ORDER BY Fin_Yr_ID"},
              {db, "SELECT Code, TaxRate, AccountNo FROM TaxAuthorities WHERE Company_Prefix = 'DC' AND "
                   "Branch_Prefix = 'HO' ORDER BY Code"},
              {db, "SELECT Tax_Code, Tax_Rate, Tax_Type, DefaultCode FROM TaxCodeMaster WHERE Company_Prefix = 'DC' "
                   "AND Branch_Prefix = 'HO' ORDER BY Tax_Code"},
              {db, "SELECT d.TaxCode, d.TaxAuthorityCode, d.TaxAuthorityRate FROM TaxCodeDetails d JOIN "
                   "TaxCodeMaster m ON m.Tax_Code = d.TaxCode WHERE m.Company_Prefix = 'DC' AND m.Branch_Prefix = "
                   "'HO' ORDER BY d.TaxCode, d.TaxCode_Detail_ID"},
              {db, "SELECT Default_Value FROM Default_Setting WHERE Branch_Prefix = 'HO' AND Default_Name = "
                   "'ON_LINE_FLAG'"},
              {db, "SELECT * FROM Default_Account_Preferences WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"},
              {db, "SELECT * FROM Default_Sales_Preferences WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"},
              {db, "SELECT * FROM Default_Purchase_Preferences WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"},
              {db, "SELECT * FROM Default_Inventory_Preferences WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"},
          }} {}

    // Every row of each, every column read as its text, once for each verb.
    void read(int verbs = 1) {
        for (int verb = 0; verb < verbs; ++verb)
            for (RawStatement& statement : statements_) ReadEveryColumn(statement);
    }

private:
    std::array<RawStatement, 12> statements_;
};

// The bare reads of the closed-year guards a document's verbs must pass, as the layer asks them:
// the last closed and last open day of the head office's years (a save, a processing, a posting
// of a document's lines), and an account's last closed day (a line posted by its account).
class RawClosedYears {
public:
    explicit RawClosedYears(sqlite3* db)
        : years_(db, "SELECT MAX(CASE WHEN Fin_Yr_End_Flag <> 0 THEN Fin_Yr_End_Date END), MAX(Fin_Yr_End_Date) "
                     "FROM Financial_Year WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"),
          account_(db, "SELECT MAX(f.Fin_Yr_End_Date) FROM Chart_Of_Accounts c JOIN Financial_Year f ON "
                       "f.Company_Prefix = c.Company_Prefix AND f.Branch_Prefix = c.Branch_Prefix WHERE "
                       "c.Account_No = ? AND f.Fin_Yr_End_Flag <> 0") {}

    void read() { ReadEveryColumn(years_); }
    void readAccount(const char* accountNo) { ReadEveryColumn(account_.text(1, accountNo)); }

private:
    RawStatement years_;
    RawStatement account_;
};

}  // namespace Bench
