// Processing of a saved sales order: its final number, its items' ordered quantities and, on line,
// the follow-up delivery, cash memo or invoice the branch's sales preferences ask for, each made
// by its own class, filled from the order's stored lines and processed as that class does.
// Everything runs on the caller's connection inside its transaction.

#include <array>
#include <string>

#include "Components/AMBAccounts/SalesPreferences.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesPostings.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBSystem::Required;
using AMBSystem::RowWriter;

// The next line number of a detail table: its lines are numbered over the whole table.
int64_t nextLineNo(Db::Connection& db, const char* detail) {
    const Db::Value top = db.scalar(std::string("SELECT MAX(SL_No) FROM ") + detail);
    return top.isNull() ? 1 : top.toInt64() + 1;
}

// Copies an order or delivery line's item, unit, free-of-cost flag and project into a follow-up
// line: the item's name only with its code, optional columns only when stored, the unit figures
// as numbers (a Null fails the follow-up).
void copyItemColumns(const Db::Recordset& from, RowWriter& to) {
    if (!from["Item_Code"].isNull())
        to.set("Item_Code", from["Item_Code"].toString()).set("Item_Name", from["Item_Name"]);
    to.set("Unit_Code", Required(from, "Unit_Code").toDouble());
    if (!from["Unit_Name"].isNull()) to.set("Unit_Name", from["Unit_Name"].toString());
    if (!from["FOC_Flag"].isNull()) to.set("FOC_Flag", from["FOC_Flag"].toBool());
    to.set("Unit_Qty", Required(from, "Unit_Qty").toDouble());
    if (!from["Proj_No"].isNull()) to.set("Proj_No", from["Proj_No"].toString());
}

// The price and amount columns of a line: unit price, discount, FC discount, amount, FC amount, FC
// unit price.
using AmountColumns = std::array<const char*, 6>;
constexpr AmountColumns kOrderAmounts{"Sales_Ord_Unit_Price",  "Sales_Ord_Disc_Amount",    "Sales_Ord_FC_Disc_Amount",
                                      "Sales_Ord_Item_Amount", "Sales_Ord_FC_Item_Amount", "Sales_Ord_FC_Unit_Price"};
constexpr AmountColumns kDeliveryAmounts{"Delivery_Dtl_Unit_Price", "Delivery_Disc_Amount",
                                         "Delivery_FC_Disc_Amount", "Delivery_Item_Amount",
                                         "Delivery_FC_Item_Amount", "Delivery_Dtl_FC_Unit_Price"};
constexpr AmountColumns kCashMemoAmounts{"Cash_Memo_Unit_Price",  "Cash_Memo_Disc_Amount",    "Cash_Memo_FC_Disc_Amount",
                                         "Cash_Memo_Item_Amount", "Cash_Memo_FC_Item_Amount", "Cash_Memo_FC_Unit_Price"};
constexpr AmountColumns kInvoiceAmounts{"Sales_Inv_Unit_Price",    "Sales_Inv_Dtl_Disc_Amount",
                                        "Sales_Inv_Dtl_FC_Disc_Amount", "Sales_Inv_Item_Amount",
                                        "Sales_Inv_FC_Item_Amount", "Sales_Inv_FC_Unit_Price"};

// Copies a line's prices and amounts as numbers: a Null fails the follow-up.
void copyAmounts(const Db::Recordset& from, const AmountColumns& source, RowWriter& to, const AmountColumns& target) {
    for (size_t i = 0; i < source.size(); ++i) to.set(target[i], Required(from, source[i]).toDouble());
}

// A line's share of the order's footer discount, in home and foreign currency, carried from the
// order line to its delivery line and on to the invoice line: a later bill or return of part of
// the line takes its quantity's share of it, as it does of a delivery the form makes.
void copyOrderShare(const Db::Recordset& from, RowWriter& to) {
    const double home = AMBSystem::ZeroWhenNull(from, "Sales_Ord_Overall_Disc");
    const double foreign = AMBSystem::ZeroWhenNull(from, "Sales_Ord_Overall_FC_Disc");
    if (home != 0) to.set("Sales_Ord_Overall_Disc", home);
    if (foreign != 0) to.set("Sales_Ord_Overall_FC_Disc", foreign);
}

// Hands a follow-up the order's header under the property names every sales document shares: it
// is made out to the order's customer, on the caller's connection, and posts as the order is
// processed (on line: at once), with the order's digits and sales log.
template <class Document>
void handHeader(const SalesOrder& o, const std::string& paymentType, Document& d) {
    d.AdoDBConnectionObject = o.AdoConnectionObject;
    d.ADOConnectionString = o.ADOConnectionString;
    d.CompanyPrefix = o.CompanyPrefix;
    d.BranchPrefix = o.BranchPrefix;
    d.CurrencyCode = o.CurrencyCode;
    d.ForeignCurrencyFlag = o.ForeignCurrencyFlag;
    d.CustomerCode = o.CustomerCode;
    d.CustomerName = o.CustomerName;
    d.PaymentTerms = o.PaymentTerms;
    d.PaymentType = paymentType;
    d.EmployeeID = o.EmployeeID;
    d.EmployeeName = o.EmployeeName;
    d.LastUpdate = o.LastUpdate;
    d.SalesLogPrefix = o.SalesLogPrefix;
}

// The stored lines as processing reads them, only the columns of their figures and ordered
// quantities: the follow-ups read the lines again, whole.
constexpr const char* kProcessedLines =
    "SELECT SL_No, Item_Code, Unit_Qty, Sales_Ord_Ordered_Qty, Sales_Ord_FC_Unit_Price, Sales_Ord_FC_Disc_Amount,"
    " FOC_Flag, Sales_Ord_FC_Item_Amount, Sales_Ord_Item_Amount, Sales_Ord_Overall_FC_Disc, Sales_Ord_Overall_Disc"
    " FROM Sales_Order_Detail WHERE Sales_Ord_No = ? ORDER BY SL_No";

}  // namespace

Db::Recordset SalesOrder::orderLines(Db::Connection& db) const {
    return db.query("SELECT * FROM Sales_Order_Detail WHERE Sales_Ord_No = ? ORDER BY SL_No", {Text::Trim(SalesOrdNo)});
}

bool SalesOrder::Process_Order() {
    if (Text::Trim(SalesOrdNo).empty()) return fail("Invalid Sales Order No");
    return AMBSystem::RunVerb(errDesc_, [&] { return processLocked(AMBSystem::CallerConnection(AdoConnectionObject)); });
}

bool SalesOrder::processLocked(Db::Connection& db) {
    AMBSystem::DocumentProcess process{.number = Text::Trim(SalesOrdNo),
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::For,
                                       .manual = DocManualFlag,
                                       .manualIdentity = DocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    SalesOrdNo = process.number;
    // The master row the door holds, read whole: processing reads it once.
    const auto load = [&](const Db::Recordset& master) {
        loadOrder(master);
        CompanyPrefix = process.companyPrefix;
        BranchPrefix = process.branchPrefix;
        DocumentPrefix = process.documentPrefix;
        return true;
    };
    // Read once: the follow-ups change none of the items and quantities the ordered quantities take.
    Db::Recordset lines;
    const auto figures = [&](const std::string& number) {
        SalesOrdNo = number;
        lines = db.query(kProcessedLines, {SalesOrdNo});
        return reworkFigures(db, lines), true;
    };
    const auto work = [&] {
        SalesOrdIdentity = process.identity;
        return (!AMBSystem::HeldSetup::Of(db).onLine() || GenerateDefaults()) &&
               AMBSystem::RunVerb(errDesc_, [&] { return changeOrderedQty(db, lines, "Increase"); });
    };
    return AMBSystem::ProcessDocument(db, SalesOrderKind, process, errDesc_, {.loadHeld = load, .figures = figures, .work = work});
}

bool SalesOrder::Update_Item_SORDQty(const std::string& strType) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        Db::Recordset lines = orderLines(db);
        return changeOrderedQty(db, lines, strType);
    });
}

bool SalesOrder::changeOrderedQty(Db::Connection& db, Db::Recordset& line, const std::string& strType) {
    for (; !line.eof(); line.moveNext()) {
        if (line["Item_Code"].isNull() || line["Item_Code"].toString().empty()) continue;
        AMBInventory::Inventory item;
        item.AdoConnectionObject = &db;
        item.ItemCode = line["Item_Code"].toString();
        item.BranchPrefix = BranchPrefix;
        // Base units: deliveries and memos release what they issue in base units.
        item.ItemQuantity = Required(line, "Sales_Ord_Ordered_Qty").toDouble() * Required(line, "Unit_Qty").toDouble();
        if (item.Update_Item_OrderedQty(strType)) continue;
        return fail(item.ErrDesc().empty() ? "Invalid Item Code " + WithoutCompanyPrefix(item.ItemCode)
                                           : item.ErrDesc());
    }
    return true;
}

bool SalesOrder::GenerateDefaults() {
    AMBAccounts::SalesPreferences preferences;
    if (!preferences.Get_Sales_Preferences(AMBSystem::CallerConnection(AdoConnectionObject), CompanyPrefix,
                                           BranchPrefix, "Set the default sales preferences."))
        return fail(preferences.ErrDesc());
    // The payment type is compared as stored: any other spelling makes no follow-up.
    if (PaymentType == "Cash") {
        if (preferences.CashSODeliveryFlag && !Process_Delivery("Cash", preferences.CashSOCashMemoFlag)) return false;
        if (preferences.CashSOCashMemoFlag && !Process_CashMemo("Cash", preferences.CashSODeliveryFlag)) return false;
    } else if (PaymentType == "Credit") {
        if (preferences.CreditSODeliveryFlag && !Process_Delivery("Credit")) return false;
        if (preferences.CreditSOInvoiceFlag && !Process_Invoice("Credit")) return false;
    }
    return true;
}

bool SalesOrder::Process_Delivery(const std::string& strType, bool pCashMemoSelected) {
    Delivery d;
    handHeader(*this, strType, d);
    d.DocumentPrefix = DeliveryPrefix;
    d.DeliveryDate = SalesOrdDate;
    d.PaidFlag = pCashMemoSelected;
    d.DeliveryComments = SalesOrdComments;
    d.LocationID = LocationID;
    d.LocationName = LocationName;
    d.StockMovementPrefix = StockMovementPrefix;
    d.SourceNo = SalesOrdNo;
    d.SourceDate = SalesOrdDate;
    d.SourcePrefix = DocumentPrefix;
    d.SourceName = "SalesOrder";
    if (!d.Create_Delivery(false)) return fail(d.ErrDesc());
    if (!Create_Delivery_Detail(d.DeliveryNo)) return false;
    if (!d.Update_Sales_Order() || !d.Process_Delivery("SalesOrder")) return fail(d.ErrDesc());
    FollowUpDeliveryNo = d.DeliveryNo;
    FollowUpDeliveryDate = d.DeliveryDate;
    return true;
}

bool SalesOrder::Create_Delivery_Detail(const std::string& strDelNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        for (Db::Recordset line = orderLines(db); !line.eof(); line.moveNext()) {
            RowWriter row;
            row.set("Delivery_No", strDelNo).set("SL_No", nextLineNo(db, "Delivery_Detail"));
            copyItemColumns(line, row);
            row.set("Delivery_Qty", Required(line, "Sales_Ord_Ordered_Qty").toDouble());
            if (!line["SL_No"].isNull()) row.set("Sales_Ord_Dtl_SL_No", line["SL_No"].toInt64());
            copyAmounts(line, kOrderAmounts, row, kDeliveryAmounts);
            copyOrderShare(line, row);
            row.set("Sales_Ord_Balance_Qty", 0.0).set("Last_Update", LastUpdate).insert(db, "Delivery_Detail");
        }
        return true;
    });
}

bool SalesOrder::Process_CashMemo(const std::string& strType, bool pDelivered) {
    CashMemo m;
    handHeader(*this, strType, m);
    m.DocumentPrefix = CashMemoPrefix;
    m.CashMemoDate = SalesOrdDate;
    m.CashMemoComments = SalesOrdComments;
    // The order's discount is the memo's; its totals the memo works out from the lines it takes. A
    // return against the memo takes back its discount by the memo's stored percent.
    m.CashMemoDiscPercent = SalesOrdDiscPercent;
    m.CashMemoDiscAmount = SalesOrdDiscAmount;
    m.CashMemoFcDiscAmount = SalesOrdFCDiscAmount;
    m.ReferenceNo = SalesOrdNo;
    m.ReferenceDocumentName = "Sales Order";
    m.ReferencePrefix = DocumentPrefix;
    m.OrderFollowUp = true;
    m.StockMovementPrefix = StockMovementPrefix;
    if (!m.Create_CashMemo(false)) return fail(m.ErrDesc());
    if (!Create_CashMemo_Detail(m.CashMemoNo, pDelivered)) return false;
    return m.Process_CashMemo() || fail(m.ErrDesc());
}

bool SalesOrder::Create_CashMemo_Detail(const std::string& strCMNo, bool pDelivered) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        for (Db::Recordset line = orderLines(db); !line.eof(); line.moveNext()) {
            const double qty = Required(line, "Sales_Ord_Ordered_Qty").toDouble();
            RowWriter row;
            row.set("Cash_Memo_No", strCMNo).set("SL_No", nextLineNo(db, "Cash_Memo_Detail"));
            copyItemColumns(line, row);
            row.set("Cash_Memo_Qty", qty);
            AMBSystem::StartTaken(row, AMBSystem::CashMemoDeliveries(), pDelivered ? qty : 0.0);
            if (!line["SL_No"].isNull()) row.set("Reference_SL_No", line["SL_No"].toInt64());
            copyAmounts(line, kOrderAmounts, row, kCashMemoAmounts);
            row.set("Last_Update", LastUpdate).insert(db, "Cash_Memo_Detail");
        }
        return true;
    });
}

bool SalesOrder::Process_Invoice(const std::string& strType) {
    // An invoice bills the delivery made in this run: without one there is nothing to bill.
    if (FollowUpDeliveryNo.empty()) return true;
    SalesInvoice inv;
    handHeader(*this, strType, inv);
    inv.DocumentPrefix = InvoicePrefix;
    inv.SalesInvDate = SalesOrdDate;
    inv.SalesInvComments = SalesOrdComments;
    // The order's discount is the invoice's; its totals the invoice works out from its lines.
    inv.SalesInvDiscAmount = SalesOrdDiscAmount;
    inv.SalesInvFCDiscAmount = SalesOrdFCDiscAmount;
    if (!inv.Create_Sales_Invoice(false)) return fail(inv.ErrDesc());
    if (!Create_Invoice_Detail(inv.SalesInvNo)) return false;
    return inv.Process_Invoice() || fail(inv.ErrDesc());
}

bool SalesOrder::Create_Invoice_Detail(const std::string& strInvNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        Db::Recordset line = db.query("SELECT * FROM Delivery_Detail WHERE Delivery_No = ? ORDER BY SL_No",
                                      {FollowUpDeliveryNo});
        for (; !line.eof(); line.moveNext()) {
            const double qty = Required(line, "Delivery_Qty").toDouble();
            RowWriter row;
            row.set("Sales_Inv_No", strInvNo)
                .set("Delivery_No", FollowUpDeliveryNo)
                .set("Delivery_Date", FollowUpDeliveryDate)
                .set("Delivery_Flag", "SalesOrder")
                .set("Delivery_Identity", FollowUpDeliveryNo.size() > 7 ? FollowUpDeliveryNo.substr(7) : std::string())
                .set("SL_No", nextLineNo(db, "Sales_Invoice_Detail"));
            copyItemColumns(line, row);
            row.set("Sales_Inv_Qty", qty).set("Delivery_Qty", qty);
            if (!line["SL_No"].isNull()) row.set("Delivery_Dtl_SL_No", line["SL_No"].toInt64());
            copyAmounts(line, kDeliveryAmounts, row, kInvoiceAmounts);
            copyOrderShare(line, row);
            // The invoice's discount is the order's: each line's part of it is the line's share.
            if (const double share = AMBSystem::ZeroWhenNull(line, "Sales_Ord_Overall_Disc"); share != 0)
                row.set("Sales_Inv_Overall_Disc_Amount", share);
            row.set("Last_Update", LastUpdate).insert(db, "Sales_Invoice_Detail");
        }
        return true;
    });
}

}  // namespace AMBSales
