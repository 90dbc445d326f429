/*
 * Maps a right number to its form, to the preferences it depends on and to the message for when
 * they are missing. FormOfRight reads a table and CheckOfRight works by ranges, independently of
 * each other; PreferenceMessage expects the check that CheckOfRight gave for the same number.
 */
#include "Main/Toolkit/RightForms.h"

#include <array>
#include <utility>

namespace Toolkit {

namespace {

// The size has to follow the rows: one row too many fails to compile, while one too few silently
// leaves an entry of 0 with an empty name.
constexpr std::array<std::pair<int32_t, std::string_view>, 27> rightForms{{
    {101, "frmAccounts"},          {102, "frmCustomerCard"},
    {104, "frmVendorCard"},        {105, "frmBankList"},
    {201, "frmItemMaster"},        {210, "frmInventoryAdjustment"},
    {302, "frmSalesOrder"},        {303, "frmDelivery"},
    {304, "frmDirectDelivery"},    {306, "frmSalesInvoice"},
    {307, "frmCashMemo"},          {308, "frmSalesReturn"},
    {402, "frmLPO"},               {405, "frmGRN"},
    {407, "frmPurchaseInvoice"},   {409, "frmPurchaseReturn"},
    {411, "frmCashPurchase"},      {504, "frmDebitCreditNote"},
    {505, "frmVouchers"},          {506, "frmGLPostings"},
    {507, "frmAccountHistory"},    {508, "frmPayment"},
    {509, "frmReceipt"},           {602, "frmBankTransaction"},
    {603, "frmChequeDeposit"},     {604, "frmChequeRegister"},
    {605, "frmBankReconciliation"},
}};

}  // namespace

std::string_view FormOfRight(int32_t rightsNo) {
    for (const auto& [right, form] : rightForms)
        if (right == rightsNo) return form;
    // 305 ends here: it has no row, though CheckOfRight still gives Sales for it.
    return {};
}

PreferenceCheck CheckOfRight(int32_t rightsNo) {
    // 102 and 509 lie outside the sales range and are named singly; 306 passes by the range, and
    // 504 falls through to None.
    if (rightsNo == 102 || rightsNo == 509 || (rightsNo >= 301 && rightsNo <= 308)) return PreferenceCheck::Sales;
    if (rightsNo == 104 || rightsNo == 508 || (rightsNo >= 401 && rightsNo <= 411)) return PreferenceCheck::Purchase;
    return PreferenceCheck::None;
}

std::string PreferenceMessage(PreferenceCheck check, int32_t rightsNo) {
    if (check == PreferenceCheck::Sales) {
        if (rightsNo == 509) return "Please set Sales Preferences before making any Receipt Transaction";
        if (rightsNo == 102) return "Please set Sales Preferences before creating any Customers";
        return "Please set Sales Preferences before making any Sales Transaction";
    }
    if (check == PreferenceCheck::Purchase) {
        if (rightsNo == 508) return "Please set Purchase Preferences before making Payment Transaction";
        if (rightsNo == 104) return "Please set Purchase Preferences before creating any Vendor";
        return "Please set Purchase Preferences before making any Purchase Transaction";
    }
    return {};
}

}  // namespace Toolkit
