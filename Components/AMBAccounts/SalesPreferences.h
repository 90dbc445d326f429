#pragma once
// A branch's sales preferences: the default accounts of sales documents, what processing a sales
// order makes, the sales return options, whether sales tax is in use and the captions of the four
// tax terms; one row of Default_Sales_Preferences per company and branch.

#include <cstdint>
#include <string>
#include <string_view>

#include "Components/AMBAccounts/BranchPreferences.h"

namespace AMBAccounts {

class SalesPreferences : public BranchPreferences {
public:
    SalesPreferences() : BranchPreferences("Default_Sales_Preferences") {}

    std::string TaxRateCaption;
    std::string TaxAuthorityCaption;
    std::string TaxAmountCaption;
    std::string TaxCodeCaption;
    bool IncludeSalesTax = false;
    bool ReduceStocks = false;
    bool GenerateCreditMemo = false;    // a processed sales return raises a credit memo
    bool CashSODeliveryFlag = false;    // a processed cash sales order makes a delivery
    bool CashSOCashMemoFlag = false;    // ... and a cash memo
    bool CreditSODeliveryFlag = false;  // a processed credit sales order makes a delivery
    bool CreditSOInvoiceFlag = false;   // ... and a sales invoice
    std::string FOCAccountNo;
    std::string CashSalesAccountNo;
    std::string CreditSalesAccountNo;
    std::string COGAccountNo;
    std::string GoodsWithCustAccountNo;  // held only
    std::string RentalInvAccountNo;      // held only
    std::string RentalSalesAccountNo;    // held only
    std::string SalesDiscAccountNo;
    std::string ExchVarianceAccountNo;   // held only; the column has no writer here
    std::string SalesReturnAccountNo;
    int32_t SalesHomeCurrencyDigits = 0;  // held only
    int32_t SalesFCCurrencyDigits = 0;    // held only
    int32_t SalesQtyDigits = 0;           // held only
    int32_t PricingDigits = 0;            // held only
    int32_t AmtDigits = 0;                // held only
    bool DefaultCurrencyDigits = false;   // held only
    bool DefaultPricingDigits = false;    // held only
    bool DefaultAmtDigits = false;        // held only

    // Adds the branch's row or changes it from every stored property: a flag never set is stored
    // False, a caption never set empty. Exch_Variance_Account_No and the digits are left as they are.
    bool Save_Sales_Preferences();
    // Loads the row of the pair: accounts, flags, captions, IncludeSalesTax and LastUpdate (today
    // when the row was never saved). A Null flag or caption fails the load.
    bool Get_Sales_Preferences(std::string Company_Prefix, std::string Branch_Prefix);
    // The same on the caller's connection, inside its transaction; missingRow is the failure when the
    // pair has no row.
    bool Get_Sales_Preferences(Db::Connection& connection, std::string Company_Prefix, std::string Branch_Prefix,
                               std::string_view missingRow);

private:
    void load(const Db::Recordset& row);
};

}  // namespace AMBAccounts
