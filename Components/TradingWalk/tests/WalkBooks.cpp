/*
 * Sets up the company, parties, items and tax code that a walk trades on, then supplies the
 * figures and lookups its steps use. WriteBooks and WriteNewBooks fill the database, with each
 * item stored under its short code behind the prefix DC. Draw picks quantities, prices and items
 * from one seeded generator, so a seed gives the same figures only while the calls keep their
 * order. The remaining functions read stock and documents back or round amounts as the books do.
 * They keep no state of their own, and whatever they read comes through the connection passed in.
 */
#include "Components/TradingWalk/tests/WalkBooks.h"

#include <algorithm>

#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

#include "Database/Invariants/PartyChecks.h"

namespace TradingWalk {

// Neither update has a WHERE clause, so the memo switches go off in every preference row present
// when it runs.
void WriteBooks(Db::Connection& db) {
    WriteNewBooks(db);
    db.execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 0");
    db.execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 0");
}

void WriteNewBooks(Db::Connection& db) {
    db.execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
               " Fin_Yr_Start_Date, Fin_Yr_End_Date) VALUES ('DC', 'HO', ?, ?, ?, ?)",
               {kYearStart.year(), kYearEnd.year(), kYearStart, kYearEnd});
    db.execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES (?, 'Dinar', 'BD')", {kForeignCurrency});
    db.execute("INSERT INTO Bank_List (Account_No, Account_Name, Company_Prefix, Branch_Prefix, Next_Check_No) VALUES"
               " (?, 'Harbour Bank', 'DC', 'HO', 100)",
               {kBank});
    PartyChecks::AddCustomer(db, kCustomer);
    PartyChecks::AddVendor(db, kVendor);
    // Type 0 marks the items that move stock. The code is stored with its prefix, so WF becomes
    // DCWF, and lookups by Item_Code need that longer form.
    for (const Item& item : {kItems[0], kItems[1], kItems[2], kOwnReturnsItem})
        db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES "
                   "(?, 'DC', ?, 0, ?)",
                   {std::string("DC") + item.code, std::string("Item ") + item.code, item.costing});
    for (const UnstockedItem& unstocked : kUnstockedItems)
        db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES "
                   "(?, 'DC', ?, ?, ?)",
                   {std::string("DC") + unstocked.item.code, std::string("Item ") + unstocked.item.code,
                    unstocked.type, unstocked.item.costing});
    // The second authority's account, beside the chart's sales tax payable, and the till beside
    // the cash in hand.
    db.execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number,"
               " Balance_Type, Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name, Account_Balance) VALUES"
               " ('DCHOLI21006', 'City Tax Payable', '21006', 'DCHOLI210', 'Credit', 'DC', 'HO', 'LI',"
               " 'Current Liabilities', 0), (?, 'Till', '11103', 'DCHOAS111', 'Debit', 'DC', 'HO', 'AS',"
               " 'Current Assets', 0)",
               {kTill});
    // The code's rate of 15 is the sum of the authorities' 10 and 5. Change them together, because
    // the model splits a tax by authority rate over this total.
    db.execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate)"
               " VALUES ('DC', 'HO', ?, 'Walk tax', ?)",
               {kTaxCode, kTaxPercent});
    // The authority's rate goes into two tables, once with its account and once under the tax
    // code, and both must agree.
    for (const TaxAuthority& authority : kTaxAuthorities) {
        db.execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
                   " VALUES ('DC', 'HO', ?, ?, ?, ?)",
                   {authority.code, authority.code, authority.rate, authority.account});
        db.execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                   " (?, ?, ?, ?)",
                   {kTaxCode, authority.code, authority.code, authority.rate});
    }
}

void MarkCard(Db::Connection& db, const Item& item, bool taxable) {
    db.execute("UPDATE Item_Master SET TaxType = ? WHERE Item_Code = ?",
               {taxable ? "Taxable" : "Exempted", std::string("DC") + item.code});
}

double Draw::quantity() {
    static constexpr double kQuantities[] = {1, 2, 0.5, 2.5, 3, 1.25, 4};
    return kQuantities[upTo(std::size(kQuantities))];
}

double Draw::unitPrice() {
    static constexpr double kPrices[] = {10, 12.5, 7.33, 3.1, 19.99, 0.35};
    return kPrices[upTo(std::size(kPrices))];
}

const Item& Draw::item() { return kItems[upTo(std::size(kItems))]; }

// Both ends of the distribution are included, hence n - 1. n must be at least 1, so rowOf needs a
// recordset with at least one row.
int Draw::upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

double InHand(Db::Connection& db, const Item& item, const char* branch) {
    return InHandOf(db, std::string("DC") + item.code, branch);
}

double InHandOf(Db::Connection& db, const std::string& code, const char* branch) {
    const double card = db.scalar("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = ?", {code}).toDouble();
    // The card counts the company's stock; a branch sells only what its locations hold.
    const Db::Value located = db.scalar(
        "SELECT SUM(CASE WHEN Branch_Prefix = ? THEN Location_Qty ELSE 0 END) FROM LocationStock WHERE Item_Code = ?",
        {branch, code});
    // SUM over no rows is null, so an item without any location row counts by its card alone. An
    // item located only in another branch sums to 0 and has nothing in hand here. With 10 on the
    // card and 6 in the branch, the answer is 6.
    return located.isNull() ? card : std::min(card, located.toDouble());
}

std::vector<int> StoredLines(Db::Connection& db, const std::string& table, const std::string& key,
                             const std::string& number) {
    // Table and key are spliced into the statement because a placeholder can stand only for a
    // value, so callers pass column and table names here and the document number separately.
    const Db::Recordset lines = db.query("SELECT SL_No FROM " + table + " WHERE " + key + " = ? ORDER BY SL_No", {number});
    std::vector<int> numbers;
    for (size_t i = 0; i < lines.recordCount(); ++i) numbers.push_back(static_cast<int>(lines.at(i, "SL_No").toInt64()));
    return numbers;
}

std::string LastNumber(Db::Connection& db, const std::string& table) {
    // The stem builds all three names: "Receipt" reads Receipt_No from Receipt_Master by
    // Receipt_Identity. Newest means the highest identity, not the latest date.
    return Text::Trim(db.scalar("SELECT " + table + "_No FROM " + table + "_Master ORDER BY " + table +
                                "_Identity DESC LIMIT 1")
                          .toString());
}

// The product's binary noise taken off first, as the books round: 3.5 x 0.35 is 1.225 (1.23), not 1.22499...
double Amount(double quantity, double unitPrice) {
    return Text::RoundHalfAway(Text::RoundHalfAway(quantity * unitPrice, 9), 2);
}

double PartOf(double open, Draw& draw) {
    // An open 5 gives 2.5 or 1.67. An open 0.01 gives 0.01 for the half and 0 for the third, and
    // neither is a true part, so the whole is returned. An open 0 stays 0.
    const double part = Text::RoundHalfAway(open / (draw.upTo(2) == 0 ? 2 : 3), 2);
    return part > 0 && part < open ? part : open;
}

}  // namespace TradingWalk
