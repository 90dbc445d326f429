/*
 * Looks up a customer's price for an item and unit, and a customer's discount. The price call
 * reports failed checks through its result and errDesc_, and leaves its answer in SellingPrice and
 * priceFound_.
 */
#include "Components/AMBInventory/GetSellingPrice.h"

#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

bool GetSellingPrice::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

void GetSellingPrice::setDatabase(const std::string& kind) { database_ = Text::Trim(kind); }

bool GetSellingPrice::Get_Selling_Price(const std::string& Customer_Code, const std::string& Item_Code, double Unit_Code,
                                        const Text::DateTime& Tdate_, const std::string& PayType_,
                                        const std::string& strPeriodType) {
    // The arguments are kept before the checks, so the members hold the latest call's values even
    // when it fails.
    CustomerCode = Customer_Code;
    ItemCode = Item_Code;
    UnitCode = Unit_Code;
    Tdate = Tdate_;
    PayType = PayType_;
    periodType_ = strPeriodType;
    if (ConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (CustomerCode.empty()) return fail("Invalid Customer Code.");
    if (ItemCode.empty()) return fail("Invalid Item Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row = Db::Connection::open(ConnectionString)
                                      ->query("SELECT Selling_Price FROM Customer_Price_List WHERE Customer_Code = ?"
                                              " AND Item_Code = ? AND Unit_Code = ?",
                                              {CustomerCode, ItemCode, UnitCode});
        // A missing price is no failure: the call still returns true and SellingPrice keeps its
        // earlier value, so priceFound_ must be read first.
        priceFound_ = !row.empty();
        if (priceFound_) SellingPrice = row["Selling_Price"].toDouble();
        return true;
    });
}

// Runs outside RunVerb and without checks, so whatever the database calls throw reaches the caller
// and errDesc_ stays untouched.
double GetSellingPrice::Get_Customer_Discount(const std::string& pCustID) {
    return Db::Connection::open(ConnectionString)
        ->scalar("SELECT Customer_Discount FROM Customer_Master WHERE Customer_Code = ?", {pCustID})
        .toDouble();
}

}  // namespace AMBInventory
