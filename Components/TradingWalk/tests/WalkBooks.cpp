#include "Components/TradingWalk/tests/WalkBooks.h"

#include "Platform/Text/Convert.h"

#include "Database/Invariants/PartyChecks.h"

namespace TradingWalk {

void WriteBooks(Db::Connection& db) {
    db.execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
               " Fin_Yr_Start_Date, Fin_Yr_End_Date) VALUES ('DC', 'HO', ?, ?, ?, ?)",
               {kYearStart.year(), kYearEnd.year(), kYearStart, kYearEnd});
    db.execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('BHD', 'Dinar', 'BD')");
    PartyChecks::AddCustomer(db, kCustomer);
    PartyChecks::AddVendor(db, kVendor);
    for (const Item& item : kItems)
        db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES "
                   "(?, 'DC', ?, 0, ?)",
                   {std::string("DC") + item.code, std::string("Item ") + item.code, item.costing});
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

int Draw::upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

double InHand(Db::Connection& db, const Item& item) {
    return db.scalar("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = ?", {std::string("DC") + item.code})
        .toDouble();
}

double Amount(double quantity, double unitPrice) { return Text::RoundHalfAway(quantity * unitPrice, 2); }

}  // namespace TradingWalk
