// The returnable lines of a processed source document: its lines not yet returned in full, with
// the open quantity, the amounts and the cost of that quantity, and the location the goods left.
// One algorithm for the four kinds of source; a table says where they differ.

#include <memory>
#include <string>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/QuantityShare.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// How one kind of source document is read and offered.
struct SalesReturnSourceKind {
    const char* master;
    const char* detail;
    const char* number;
    const char* date;
    const char* processed;
    const char* qty;
    const char* fcPrice;
    const char* price;
    const char* fcDisc;
    const char* disc;
    const char* fcAmount;
    const char* amount;
    const char* lineDiscPercent;  // nullptr: worked out from the unit discount
    bool discPercentOfHomePrice;  // a worked-out percent of the home price (else of the foreign one)
    const char* fcShare;          // the line's share of its document's discount; nullptr: none
    const char* share;
    bool sharesOffStoredAmounts;  // a line never returned offers its stored amounts less that share
    bool periodType;
    const char* taxHeader;        // the header's tax rate column; nullptr: no tax header
    const char* discHeader;       // the header's discount percent column
    const char* taxType;          // nullptr: not offered; else the text offered when the line has none
    const char* extraCondition;
    bool greyNonStock;            // locations of items that hold no stock are greyed
    const char* noLines;          // a refusal when nothing can be returned; nullptr: true, nothing changed
    const char* billedQty;        // the line's count of what invoices billed since; nullptr: nothing bills it later
};

namespace {

using namespace SalesReturnGrid;

// Each invoice line's cost and location come from the delivery or direct delivery line it billed.
constexpr const char* kInvoicedFrom =
    " INNER JOIN (SELECT Delivery_No AS Source_No, SL_No AS Source_SL_No, Location_ID, Location_Name, "
    "Inventory_Value, Delivery_Qty AS Source_Qty FROM Delivery_Detail UNION ALL SELECT Direct_Delivery_No, SL_No, "
    "Location_ID, Location_Name, Inventory_Value, Direct_Delivery_Qty FROM Direct_Delivery_Detail) s ON "
    "s.Source_No = d.Delivery_No AND s.Source_SL_No = d.Delivery_Dtl_SL_No";

const SalesReturnSourceKind kInvoice{"Sales_Invoice_Master", "Sales_Invoice_Detail", "Sales_Inv_No",
                                        "Sales_Inv_Date", "Processed_Flag", "Sales_Inv_Qty",
                                        "Sales_Inv_FC_Unit_Price", "Sales_Inv_Unit_Price",
                                        "Sales_Inv_Dtl_FC_Disc_Amount", "Sales_Inv_Dtl_Disc_Amount",
                                        "Sales_Inv_FC_Item_Amount", "Sales_Inv_Item_Amount", nullptr, false,
                                        "Sales_Inv_Overall_Disc_Amount", "Sales_Inv_Overall_Disc_Amount",
                                        false, true, "Sales_Inv_Tax_Percent", "Sales_Inv_Disc_Percent", "", "",
                                        true, nullptr, nullptr};
const SalesReturnSourceKind kReturnOfDelivery{"Delivery_Master",
                                              "Delivery_Detail",
                                              "Delivery_No",
                                              "Delivery_Date",
                                              "Processed_Flag",
                                              "Delivery_Qty",
                                              "Delivery_Dtl_FC_Unit_Price",
                                              "Delivery_Dtl_Unit_Price",
                                              "Delivery_FC_Disc_Amount",
                                              "Delivery_Disc_Amount",
                                              "Delivery_FC_Item_Amount",
                                              "Delivery_Item_Amount",
                                              nullptr,
                                              true,
                                              "Sales_Ord_Overall_FC_Disc",
                                              "Sales_Ord_Overall_Disc",
                                              true,
                                              true,
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              " AND m.Paid_Flag = 0",
                                              true,
                                              nullptr,
                                              AMBSystem::kInvoiced};
const SalesReturnSourceKind kReturnOfCashMemo{"Cash_Memo_Master",
                                              "Cash_Memo_Detail",
                                              "Cash_Memo_No",
                                              "Cash_Memo_Date",
                                              "Process_Flag",
                                              "Cash_Memo_Qty",
                                              "Cash_Memo_FC_Unit_Price",
                                              "Cash_Memo_Unit_Price",
                                              "Cash_Memo_FC_Disc_Amount",
                                              "Cash_Memo_Disc_Amount",
                                              "Cash_Memo_FC_Item_Amount",
                                              "Cash_Memo_Item_Amount",
                                              "Cash_Memo_Dtl_Disc_Percent",
                                              false,
                                              nullptr,
                                              nullptr,
                                              false,
                                              true,
                                              "Cash_Memo_TaxRate",
                                              "Cash_Memo_Disc_Percent",
                                              "Exempted",
                                              "",
                                              false,
                                              " Delivery not created for this Cash Memo..",
                                              nullptr};
const SalesReturnSourceKind kReturnOfDirectDelivery{"Direct_Delivery_Master",
                                                    "Direct_Delivery_Detail",
                                                    "Direct_Delivery_No",
                                                    "Direct_Delivery_Date",
                                                    "Processed_Flag",
                                                    "Direct_Delivery_Qty",
                                                    "Direct_Delivery_Dtl_FC_Unit_Price",
                                                    "Direct_Delivery_Dtl_Unit_Price",
                                                    "Direct_Delivery_FC_Disc_Amount",
                                                    "Direct_Delivery_Disc_Amount",
                                                    "Direct_Delivery_FC_Item_Amount",
                                                    "Direct_Delivery_Item_Amount",
                                                    "Direct_Delivery_Dtl_Disc_Percent",
                                                    false,
                                                    "Direct_Delivery_OverAll_Fc_Disc_Amount",
                                                    "Direct_Delivery_OverAll_Disc_Amount",
                                                    true,
                                                    false,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    "",
                                                    false,
                                                    nullptr,
                                                    AMBSystem::kInvoiced};

// A source kind's lines as the record of takes knows them.
const AMBSystem::SourceLines& takesOf(const SalesReturnSourceKind& k) {
    const std::string detail = k.detail;
    if (detail == "Delivery_Detail") return AMBSystem::DeliveryLines();
    if (detail == "Direct_Delivery_Detail") return AMBSystem::DirectDeliveryLines();
    if (detail == "Cash_Memo_Detail") return AMBSystem::CashMemoLines();
    return AMBSystem::SalesInvoiceLines();
}

std::string column(const char* name, const char* alias) {
    return std::string(name != nullptr ? name : "NULL") + " AS " + alias;
}

// The source's header and open lines in columns of one naming, lines in SL_No order.
std::string sourceQuery(const SalesReturnSourceKind& k) {
    const std::string d = "d.";
    const bool invoice = k.master == kInvoice.master;
    std::string sql =
        "SELECT m." + std::string(k.number) + " AS Doc_No, m." + k.date +
        " AS Doc_Date, m.Customer_Code, m.Customer_Name, m.Currency_Code, m.Payment_Type, m.Exchange_Rate, "
        "m.Foreign_Currency_Flag, " +
        column(k.taxHeader ? "m.TaxCode" : nullptr, "Tax_Code") + ", " +
        column(k.taxHeader ? "m.TaxDescription" : nullptr, "Tax_Description") + ", " +
        column(k.taxHeader ? (std::string("m.") + k.taxHeader).c_str() : nullptr, "Tax_Rate") + ", " +
        column(k.discHeader ? (std::string("m.") + k.discHeader).c_str() : nullptr, "Disc_Percent") +
        ", d.SL_No, d.Item_Code, d.Item_Name, d.Unit_Code, d.Unit_Name, d.Unit_Qty, d.Proj_No, " +
        column(k.periodType ? "d.Period_Type" : nullptr, "Period_Type") + ", " +
        column(k.taxType ? "d.TaxType" : nullptr, "Tax_Type") + ", d." + k.qty + " AS Q, COALESCE(d." + AMBSystem::kReturned + ", 0) AS R, " +
        column(k.billedQty ? (d + k.billedQty).c_str() : nullptr, "B") + ", d." +
        k.fcPrice + " AS PF, d." + k.price + " AS P, d." + k.fcDisc + " AS DF, d." + k.disc + " AS D, " +
        column(k.lineDiscPercent ? (d + k.lineDiscPercent).c_str() : nullptr, "Line_Disc_Percent") + ", " +
        // The line's share of its document's discount as it was posted: an invoice's own, a
        // delivery's order's, a direct delivery's own.
        (k.share ? "COALESCE(d." + std::string(k.fcShare) + ", 0) AS OFS, COALESCE(d." + k.share + ", 0) AS OS"
                 : std::string("0 AS OFS, 0 AS OS")) +
        ", d." + k.fcAmount + " AS AF, d." + k.amount + " AS A, " +
        (invoice ? "s.Location_ID, s.Location_Name, s.Inventory_Value AS V, s.Source_Qty AS VQ"
                 : "d.Location_ID, d.Location_Name, d.Inventory_Value AS V, d." + std::string(k.qty) + " AS VQ") +
        ", i.Item_Type FROM " + k.master + " m INNER JOIN " + k.detail + " d ON d." + k.number + " = m." + k.number +
        (invoice ? kInvoicedFrom : "") + " LEFT JOIN Item_Master i ON i.Item_Code = d.Item_Code WHERE m." +
        k.processed + " <> 0 AND m." + k.number + " = ? AND " + AMBSystem::OpenLineSql(takesOf(k), "d") +
        (k.extraCondition ? k.extraCondition : "") + " ORDER BY d.SL_No";
    return sql;
}

std::string text(const Db::Recordset& row, const char* column) {
    return row[column].isNull() ? std::string() : row[column].toString();
}
double number(const Db::Recordset& row, const char* column) { return AMBSystem::Required(row, column).toDouble(); }

}  // namespace

bool SalesReturn::Get_Sales_Invoice(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kInvoice, pInvNo, grid);
}
bool SalesReturn::Get_Delivery(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kReturnOfDelivery, pInvNo, grid);
}
bool SalesReturn::Get_CashMemo(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kReturnOfCashMemo, pInvNo, grid);
}
bool SalesReturn::Get_Direct_Delivery(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kReturnOfDirectDelivery, pInvNo, grid);
}

bool SalesReturn::loadSource(const SalesReturnSourceKind& k, const std::string& documentNo, GridModel::Grid& grid) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const auto own = Db::Connection::open(ConnectionString);
        Db::Recordset row = own->query(sourceQuery(k), {documentNo});
        if (row.empty()) return k.noLines == nullptr || fail(k.noLines);

        RefNo = AMBSystem::Required(row, "Doc_No").toString();
        RefDate = AMBSystem::Required(row, "Doc_Date").toDateTime();
        CurrencyCode = text(row, "Currency_Code");
        ForeignCurrencyFlag = AMBSystem::Required(row, "Foreign_Currency_Flag").toBool();
        CustomerCode = text(row, "Customer_Code");
        CustomerName = text(row, "Customer_Name");
        ExchangeRate = AMBSystem::ZeroWhenNull(row, "Exchange_Rate");
        PaymentType = text(row, "Payment_Type");
        if (k.taxHeader != nullptr) {
            DiscPercent = AMBSystem::ZeroWhenNull(row, "Disc_Percent");
            TaxRate = AMBSystem::ZeroWhenNull(row, "Tax_Rate");
            const std::string code = text(row, "Tax_Code");
            TaxCode = code.size() > 4 ? code.substr(4) : std::string();
            TaxDescription = text(row, "Tax_Description");
        }

        grid.setRows(1);
        for (; !row.eof(); row.moveNext()) {
            const int r = grid.appendRow();
            auto put = [&](int col, double value) { grid.setText(r, col, Text::CStr(value)); };
            const double q = number(row, "Q"), returned = number(row, "R");
            // Open to the quantity digits: what billed and returned took off leaves no binary trace.
            const double billed = AMBSystem::ZeroWhenNull(row, "B"), open = Text::RoundHalfEven(q - returned - billed, 6);
            const double pf = number(row, "PF"), p = number(row, "P"), df = number(row, "DF"), d = number(row, "D");
            const double ofs = number(row, "OFS"), os = number(row, "OS");
            const std::string code = AMBSystem::Required(row, "Item_Code").toString();
            const std::string unitName = AMBSystem::Required(row, "Unit_Name").toString();
            const std::string period = text(row, "Period_Type");

            grid.setText(r, Selected, "0");
            grid.setText(r, ItemCode, code.substr(std::min<size_t>(2, code.size())));
            grid.setText(r, ItemName, text(row, "Item_Name"));
            put(UnitCode, number(row, "Unit_Code"));
            grid.setText(r, Unit, period.empty() ? unitName : unitName + "-" + period);
            put(UnitQty, number(row, "Unit_Qty"));
            put(ReturnQty, open);
            put(ReturnableQty, open);
            put(FCUnitPrice, pf);
            put(HomeUnitPrice, p);
            if (k.lineDiscPercent != nullptr)
                put(SalesReturnGrid::DiscPercent, AMBSystem::ZeroWhenNull(row, "Line_Disc_Percent"));
            else if (const double base = k.discPercentOfHomePrice ? p : pf; base != 0)
                put(SalesReturnGrid::DiscPercent, df * 100 / base);
            put(FCUnitDiscount, df);
            put(HomeUnitDiscount, d);
            put(SourceFCUnitDiscount, df);
            put(SourceHomeUnitDiscount, d);
            if (billed > 0 || (returned > 0 && k.share != nullptr)) {
                // The rest of a line part of which was billed or returned: its quantity's share of the
                // line's amount and discount, by what the invoices and returns took before it.
                const AMBSystem::SourceLine source{.quantity = q, .taken = billed + returned};
                const int digits = AMBAccounts::CompanyAmountDigits(*own, CompanyPrefix);
                const auto share = [&](double whole) { return source.share(whole, open, digits); };
                const double shareOff = k.sharesOffStoredAmounts ? 1 : 0;
                put(FCOverallShare, share(ofs));
                put(HomeOverallShare, share(os));
                put(FCAmount, share(number(row, "AF")) - shareOff * share(ofs));
                put(HomeAmount, share(number(row, "A")) - shareOff * share(os));
            } else if (returned > 0) {
                put(FCOverallShare, ofs);
                put(HomeOverallShare, os);
                put(FCAmount, (pf - df) * open - ofs);
                put(HomeAmount, (p - d) * open - os);
            } else {
                put(FCOverallShare, ofs);
                put(HomeOverallShare, os);
                const double shareOff = k.sharesOffStoredAmounts ? 1 : 0;
                put(FCAmount, number(row, "AF") - shareOff * ofs);
                put(HomeAmount, number(row, "A") - shareOff * os);
            }
            if (const std::string project = text(row, "Proj_No"); !row["Proj_No"].isNull()) {
                if (project.size() >= 7) grid.setText(r, ProjectShown, project.substr(7));
                grid.setText(r, ProjectNo, project);
            }
            grid.setText(r, UnitName, unitName);
            // The cost of the open quantity, at what the goods cost when they left.
            const double value = AMBSystem::ZeroWhenNull(row, "V"), valueQty = AMBSystem::ZeroWhenNull(row, "VQ");
            const bool whole = returned == 0 && billed == 0 && valueQty == q;
            put(InventoryValue, whole ? value : valueQty != 0 ? value / valueQty * open : 0);
            grid.setText(r, ReturnableValue, grid.text(r, InventoryValue));
            grid.setText(r, LocationCode, text(row, "Location_ID"));
            grid.setText(r, SalesReturnGrid::LocationName, text(row, "Location_Name"));
            if (k.greyNonStock && !row["Item_Type"].isNull() && row["Item_Type"].toInt() != 0)
                grid.setForeColour(GridModel::CellRange(r, SalesReturnGrid::LocationName, r, LocationCode), GridModel::GreyText);
            put(SourceLineNo, number(row, "SL_No"));
            if (k.taxType != nullptr)
                grid.setText(r, TaxType, row["Tax_Type"].isNull() ? std::string(k.taxType) : text(row, "Tax_Type"));
        }
        return true;
    });
}

}  // namespace AMBSales
