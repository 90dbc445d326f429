/*
 * Builds the SQL of the purchase lookups, opens the lookup window and turns the picked row into a
 * small struct. Request and answer both travel through Program().Globals: prepare writes the
 * query, its column names and its order, ShowPurchaseLookup runs, and ResultN is then read as the
 * Nth column of the SELECT. The request is shared state, so prepare must not run again between
 * filling it and showing the window. FindListedVendor, FindUninvoicedOrder and VendorLastPrice
 * open no window and query the database themselves; the two Find functions reuse the condition
 * text of their lists.
 */
#include "Main/Purchase/PurchaseLookups.h"

#include "Components/AMBSystem/SourceTakes.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

using Toolkit::Program;
using Toolkit::SqlLiteral;

// Written into the SQL as a literal because prepare takes finished text and has no place for bound
// parameters.
std::string company() { return SqlLiteral(Program().Globals.CompanyPrefix); }

// The vendors a purchase document may name; `V` is Vendor_Master.
std::string listedVendorsCondition() {
    // COALESCE counts a vendor with a null inactive flag as active; comparing null with 0 directly
    // would be neither true nor false and would drop the vendor from the list.
    return "V.Company_Prefix = " + company() + " AND COALESCE(V.Vendor_InActive_Flag, 0) = 0 AND V.Currency_Code = " +
           SqlLiteral(Program().Globals.HomeCurrencyCode);
}

bool showPurchase(const char* caption, const char* displayName) {
    return Toolkit::ShowPurchaseLookup({.Caption = caption, .DisplayName = displayName, .LookupName = {}});
}

// Fills the whole request anew. The selected mark is taken back first, and SQL parts 2 to 4 are
// emptied so that no piece of an earlier lookup stays beside the new query. Callers read their
// answer by column position, so a changed SELECT list needs the matching change in the ResultN
// reads.
void prepare(int criteria, std::string sql, const char* column1, const char* column2, const char* column3,
             const char* order) {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = criteria;
    g.LookupSql1 = std::move(sql);
    g.LookupSql2 = g.LookupSql3 = g.LookupSql4 = "";
    g.LookupColumn1 = column1;
    g.LookupColumn2 = column2;
    g.LookupColumn3 = column3;
    g.LookupOrder = order;
}

}  // namespace

std::optional<ListedVendor> LookupVendor(QWidget* parent) {
    // Column 1 is the short code shown, column 2 the full one. SUBSTR counts from 1, so "01V100"
    // is listed as "V100" and still comes back whole in Result2.
    prepare(2,
            "SELECT SUBSTR(V.Vendor_Code, 3) AS \"Vendor Code\", V.Vendor_Code, V.Vendor_Name AS \"Vendor Name\","
            " V.Vendor_Payment_Type AS \"Vendor Type\" FROM Vendor_Master V WHERE " +
                listedVendorsCondition(),
            "Vendor_Code", "Vendor_Name", "Vendor_Payment_Type", "Vendor_Code");
    const bool taken = Toolkit::ShowPurchaseLookup({.Caption = "Vendor ID Lookup", .DisplayName = "Vendors", .LookupName = {}},
                                                   parent);
    auto& g = Program().Globals;
    // Cleared whether or not a row was taken, so the mark does not stay set after this lookup.
    g.LookupSelected(false);
    if (!taken) return std::nullopt;
    // Reads the picked vendor again by its full code. That brings the currency, which the list
    // does not select, and gives nothing if the vendor has stopped meeting the condition since the
    // list was read.
    return FindListedVendor(Text::Trim(g.Result2));
}

void LookupVendorInto(Toolkit::PartyFrame& vendor, QWidget* parent, const std::function<void()>& shown) {
    std::optional<ListedVendor> picked;
    try {
        // A failure leaves `picked` empty, so from here on it is handled like a cancelled lookup:
        // code and name stay as they were and `shown` does not run.
        picked = LookupVendor(parent);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (picked) {
        // Code and name go in before `shown` runs, because the callback may read them back; the
        // cash purchase builds its full vendor code from this box. The callback stands outside the
        // try block, so its exceptions reach the caller.
        vendor.code.setText(picked->code);
        vendor.name.setText(picked->name);
        shown();
    }
    vendor.lookup.showClosed();
}

std::optional<ListedVendor> FindListedVendor(const std::string& fullVendorCode) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    // The code is bound as a parameter here, unlike in the list queries, while the rest of the
    // condition is the list's own text.
    const Db::Recordset found =
        db->query("SELECT V.Vendor_Code, V.Vendor_Name, V.Currency_Code FROM Vendor_Master V WHERE V.Vendor_Code = ? AND " +
                      listedVendorsCondition(),
                  {fullVendorCode});
    if (found.empty()) return std::nullopt;
    // Drops the two characters of the company prefix, as the list's SUBSTR from 3 does.
    return ListedVendor{Toolkit::TextAfter(found["Vendor_Code"].toString(), 2), found["Vendor_Name"].toString(),
                        found["Currency_Code"].toString()};
}

// Joins two queries that cannot give the same item twice between them: NOT EXISTS keeps the items
// without a row for this vendor, the INNER JOIN those with one. An item with two vendor item codes
// gives two rows in the second half. The ' ' columns of the first half stand where the second has
// vendor data, because UNION ALL needs the same number of columns on both sides.
std::optional<PickedItem> LookupItemOfVendor(const std::string& fullVendorCode, QWidget* parent) {
    const std::string vendor = SqlLiteral(fullVendorCode);
    const std::string columns = "SELECT SUBSTR(I.Item_Code, 3) AS \"Item Code\", I.Item_Code, ";
    prepare(2,
            columns + "' ' AS \"Vendor Item Code\", I.Item_Name AS \"Item Name\", I.TaxType, ' ' AS \"Vendor Item "
                      "Description\" FROM Item_Master I WHERE I.Company_Prefix = " + company() +
                " AND NOT EXISTS (SELECT 1 FROM Vendor_Items N WHERE N.Item_Code = I.Item_Code AND N.Vendor_Code = " +
                vendor + ") UNION ALL " + columns +
                "V.Vendor_Item_Code, I.Item_Name, I.TaxType, V.Vendor_Item_Description FROM Item_Master I INNER JOIN "
                "Vendor_Items V ON V.Item_Code = I.Item_Code WHERE I.Company_Prefix = " + company() +
                " AND V.Vendor_Code = " + vendor,
            "Item_Code", "Vendor_Item_Code", "Vendor_Item_Description", "Item_Code");
    if (!Toolkit::ShowPurchaseLookup({.Caption = "Item Lookup", .DisplayName = "Items", .LookupName = {}}, parent))
        return std::nullopt;
    const auto& g = Program().Globals;
    // Trimming turns the ' ' placeholder into an empty vendor item code, so the caller can tell an
    // item the vendor has no code for.
    return PickedItem{Text::Trim(g.Result1), Text::Trim(g.Result3), g.Result4, g.Result5};
}

std::optional<PickedItem> LookupVendorItem(const std::string& fullVendorCode, QWidget* parent) {
    prepare(2,
            "SELECT SUBSTR(V.Item_Code, 3) AS \"Item Code\", V.Item_Code, V.Item_Name AS \"Item Name\","
            " V.Vendor_Item_Code AS \"Vendor Item Code\", V.Vendor_Item_Description AS \"Vendor Item Description\""
            " FROM Vendor_Items V WHERE V.Company_Prefix = " + company() + " AND V.Vendor_Code = " +
                SqlLiteral(fullVendorCode),
            "Item_Code", "Vendor_Item_Code", "Vendor_Item_Description", "Vendor_Code");
    if (!Toolkit::ShowPurchaseLookup({.Caption = "Item Lookup", .DisplayName = "Items", .LookupName = {}}, parent))
        return std::nullopt;
    const auto& g = Program().Globals;
    // In this SELECT the item name is column 3 and the vendor's code column 4, the other way round
    // from LookupItemOfVendor. The tax type is not selected and stays empty.
    return PickedItem{Text::Trim(g.Result1), Text::Trim(g.Result4), g.Result3, {}};
}

std::optional<double> VendorLastPrice(const std::string& fullVendorCode, const std::string& vendorItemCode,
                                      const std::string& fullItemCode) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Recordset found = db->query(
        "SELECT Last_Purchase_Price FROM Vendor_Items WHERE Vendor_Code = ? AND Vendor_Item_Code = ? AND Item_Code = ?",
        {fullVendorCode, vendorItemCode, fullItemCode});
    // No row and a null price both give nothing, while a stored price of 0 is returned as 0; the
    // caller can tell "no price known" from "free".
    if (found.empty() || found["Last_Purchase_Price"].isNull()) return std::nullopt;
    return found["Last_Purchase_Price"].toDouble();
}

std::optional<PickedProject> LookupStartedProject(QWidget* parent) {
    prepare(4,
            "SELECT SUBSTR(Proj_No, 8) AS \"Project No\", Proj_No, Proj_Name AS \"Project Name\" FROM Project_Master"
            " WHERE Proj_Status = 'Started' AND Company_Prefix = " + company(),
            "Proj_No", "Proj_Name", "Proj_Starting_Date", "Proj_Starting_Date");
    if (!Toolkit::ShowPurchaseLookup({.Caption = "Project Lookup", .DisplayName = "Projects", .LookupName = {}}, parent))
        return std::nullopt;
    const auto& g = Program().Globals;
    // Result1 is the number from its eighth character, for showing; Result2 is the full number,
    // for storing.
    return PickedProject{g.Result1, g.Result2};
}

std::optional<OpenOrder> LookupOpenOrder(QWidget* parent) {
    const auto& g = Program().Globals;
    // An order is listed when at least one of its lines has more than 0.0000001 left. The small
    // threshold keeps a remainder such as 0.00000001, left by floating point arithmetic, from
    // holding a finished order open. The inner join also requires the order's branch to exist in
    // Branch_Master.
    prepare(2,
            "SELECT SUBSTR(M.LPO_No, 8) AS \"LPO NO\", M.LPO_No, M.LPO_Date AS \"LPO Date\", M.Vendor_Name AS "
            "\"Vendor Name\", M.Currency_Code, B.Branch_Name FROM LPO_Master M INNER JOIN Branch_Master B ON "
            "B.Branch_Prefix = M.Branch_Prefix AND B.Company_Prefix = M.Company_Prefix WHERE M.Company_Prefix = " +
                company() + " AND M.Branch_Prefix = " + SqlLiteral(g.BranchPrefix) +
                " AND M.Processed_Flag = 1 AND M.Cancel_Flag = 0 AND EXISTS (SELECT 1 FROM LPO_Detail D WHERE "
                "D.LPO_No = M.LPO_No AND " +
                AMBSystem::LeftSql(AMBSystem::PurchaseOrderLines("LPO"), "D", AMBSystem::Holding::Processed) +
                " > 0.0000001)",
            "M.LPO_Identity", "M.LPO_Date", "M.Vendor_Name", "M.LPO_Identity");
    const bool taken = showPurchase("Purchase Order Lookup", "Purchase Orders");
    auto& globals = Program().Globals;
    globals.LookupSelected(false);
    if (!taken) return std::nullopt;
    return OpenOrder{Text::Trim(globals.Result2), globals.Result3, Text::Trim(globals.Result5)};
}

std::optional<PickedVendor> LookupVendorWithReceipts(QWidget* parent) {
    const auto& g = Program().Globals;
    // DISTINCT folds a vendor's many receipt lines into one row. The branch is read from the
    // receipt number: its first four characters must equal company prefix and branch prefix
    // together, so "01" and "02" match numbers starting with "0102".
    prepare(2,
            "SELECT DISTINCT SUBSTR(R.Vendor_Code, 3) AS \"Vendor Code\", R.Vendor_Code, R.Vendor_Name AS \"Vendor Name\""
            " FROM GRNforInvoicing R WHERE R.Company_Prefix = " + company() + " AND SUBSTR(R.GRN_No, 1, 4) = " +
                SqlLiteral(g.CompanyPrefix + g.BranchPrefix),
            "R.Vendor_Code", "R.Vendor_Name", "", "R.Vendor_Code");
    const bool taken =
        Toolkit::ShowPurchaseLookup({.Caption = "Vendor ID Lookup", .DisplayName = "Vendors", .LookupName = {}}, parent);
    auto& globals = Program().Globals;
    globals.LookupSelected(false);
    if (!taken) return std::nullopt;
    return PickedVendor{Text::Trim(globals.Result1), Text::Trim(globals.Result2), Text::Trim(globals.Result3)};
}

namespace {

// The orders a purchase invoice may bill directly, from LPO_Master M.
std::string uninvoicedOrders() {
    // Starts at FROM so that each caller can put its own column list before it and, like
    // FindUninvoicedOrder, a further AND after it. COALESCE is needed because a null Purchase_Type
    // compared with <> would drop the order.
    return " FROM LPO_Master M WHERE M.Company_Prefix = " + company() + " AND M.Branch_Prefix = " +
           SqlLiteral(Program().Globals.BranchPrefix) +
           " AND M.Processed_Flag <> 0 AND M.Cancel_Flag = 0 AND NOT " +
           AMBSystem::DocumentMarkedSql(AMBSystem::PurchaseOrderBilling("LPO"), "M") +
           " AND COALESCE(M.Purchase_Type, 'Item') <> 'Fixed Asset' AND NOT EXISTS (SELECT 1 FROM Goods_Receive_Master R WHERE "
           "R.GRN_Ref_Document_No = M.LPO_No)";
}

}  // namespace

std::optional<UninvoicedOrder> LookupUninvoicedOrder(QWidget* parent) {
    prepare(2,
            "SELECT SUBSTR(M.LPO_No, 8) AS \"LPO No\", M.LPO_No, M.LPO_Date AS \"LPO Date\", M.Vendor_Name AS "
            "\"Vendor Name\"" + uninvoicedOrders(),
            "M.LPO_Identity", "M.LPO_Date", "M.Vendor_Name", "M.LPO_Identity");
    const bool taken = Toolkit::ShowPurchaseLookup(
        {.Caption = "LPO Number Lookup", .DisplayName = "Local Purchase Orders [LPOs]", .LookupName = {}}, parent);
    auto& globals = Program().Globals;
    globals.LookupSelected(false);
    if (!taken) return std::nullopt;
    return UninvoicedOrder{Text::Trim(globals.Result1), Text::Trim(globals.Result2), Text::Trim(globals.Result3)};
}

std::optional<UninvoicedOrder> FindUninvoicedOrder(const std::string& identity) {
    // Matches the typed text against the number from its eighth character, the same part the list
    // shows as its first column.
    const Db::Recordset row = Db::Connection::open(Program().Globals.ConnectionString)
                                  ->query("SELECT M.LPO_No" + uninvoicedOrders() + " AND SUBSTR(M.LPO_No, 8) = ?",
                                          {Text::Trim(identity)});
    if (row.empty()) return std::nullopt;
    // The date stays empty because only the number is selected; a caller that needs it must read
    // the order.
    return UninvoicedOrder{Text::Trim(identity), row["LPO_No"].toString(), {}};
}

}  // namespace Purchase
