#pragma once
// A customer's own selling price of one unit of an item, and the customer's standing discount.
// Both read on a connection of their own, outside any transaction of the caller.

#include <string>

#include "Platform/Text/DateTime.h"

namespace AMBInventory {

class GetSellingPrice {
public:
    std::string ConnectionString;
    std::string ItemCode;
    std::string ItemName;  // kept only
    double UnitCode = 0;
    std::string UnitName;  // kept only
    bool SPL_PriceFlag = false;  // kept only
    double SPL_Price = 0;        // kept only
    Text::DateTime SPL_PriceStartDate;  // kept only
    Text::DateTime SPL_PriceEndDate;    // kept only
    Text::DateTime Tdate;               // kept only
    std::string CustomerCode;
    double SellingPrice = 0;  // the price of the last lookup that found one
    std::string PayType;      // kept only

    void setDatabase(const std::string& kind);
    const std::string& ErrDesc() const { return errDesc_; }
    // Whether the last lookup found a price-list row: without one SellingPrice is not the
    // customer's price and callers keep the unit's own.
    bool PriceFound() const { return priceFound_; }

    // The price-list row of the customer, item and unit (codes with the company prefix); true also
    // when there is none. The date, pay type and period type take no part. (Named apart from the
    // class, whose name C++ keeps for constructors.)
    bool Get_Selling_Price(const std::string& Customer_Code, const std::string& Item_Code, double Unit_Code,
                         const Text::DateTime& Tdate, const std::string& PayType, const std::string& strPeriodType = {});
    // The customer's discount percent; 0 without a row or value. A database error reaches the caller.
    double Get_Customer_Discount(const std::string& pCustID);

private:
    bool fail(std::string message);

    std::string database_;
    std::string periodType_;
    bool priceFound_ = false;
    std::string errDesc_;
};

}  // namespace AMBInventory
