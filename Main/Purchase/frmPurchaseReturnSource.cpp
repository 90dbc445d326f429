// The source of a purchase return: the processed documents of the branch with goods still to
// return, and the lines of the one chosen, each offered up to what is left of it, none ticked.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <map>

#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Main/Purchase/frmPurchaseReturn.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;
using Toolkit::Program;

// Builds the SQL and fills the form for three kinds of source document, purchase invoice, goods
// receipt and cash purchase, whose differences in tables and columns are held in one table of
// names. LookupSource runs the lookup, clears the form, then has showSourceTax set the tax and
// loadSource write the grid rows. offerWhatIsLeft serves a return already on screen and only
// raises the largest quantity of its rows. Both row paths read the same query, and they meet
// through the source line number kept in each row. Database failures are caught within these
// methods, so none reaches the caller as an exception from a query.
constexpr const char* kSourceModule = "AMB.PurchaseReturn";

// A kind of source document: its lookup and where its lines keep what a return takes over.
struct ReturnSourceKind {
    // The three kinds are initialised by position and nearly all members are strings, so two names
    // swapped, or a member inserted in the middle, would still compile and only show up as wrong
    // SQL.
    const char* view;
    const char* kindColumn;  // the fifth column of the lookup, empty for none
    // Both the first lookup column and the order of the lookup.
    const char* identity;
    const char* date;
    const char* displayName;
    const char* caption;
    const char* lookupName;
    const char* master;
    // Besides naming the table to join, this picks the record of takes in takesOf, so a new detail
    // table needs a branch there too.
    const char* detail;
    // The column must exist under this name in both master and detail, since the two are joined on
    // it.
    const char* number;
    const char* processed;
    const char* quantity;
    // The line's money at home, where it posted it: a return is kept in the home currency.
    const char* price;
    const char* unitDiscount;
    const char* overallDiscount;   // the line's share of the order's discount
    const char* invoiceDiscount;   // the line's share of the invoice's discount, or ""
    const char* periodType;        // "" shows the plain unit
    // Also decides whether the location columns are selected at all, so they may be read from the
    // result only under this same flag. The project flag works likewise.
    bool ownLocation;              // the line keeps its location
    bool project;
    // Raw SQL put after the last condition, so it is either empty or starts with " AND ". It can
    // use the aliases M for the master and D for the detail.
    const char* lineCondition;
};

// The kinds are static, so the returned reference stays valid for the whole run. None would fall
// into the default and be treated as an invoice, which is why the callers that read the choice
// from the form leave on None first.
const ReturnSourceKind& sourceKindOf(frmPurchaseReturn::Reference reference) {
    static const ReturnSourceKind invoice{
        "QueryPurchaseReturnPurchaseInvoice", "Type", "Purchase_Inv_Identity", "Purchase_Inv_Date",
        "Purchase Invoices", "Purchase Invoice Number Lookup", "Purchase Invoice for Purchase Return",
        "Purchase_Invoice_Master", "Purchase_Invoice_Detail", "Purchase_Inv_No", "Processed_Flag", "Purchase_Inv_Qty",
        "Purchase_Inv_Unit_Price", "Purchase_Inv_Item_Disc_Amount", "PO_Disc_Amount",
        "Purchase_Inv_Overall_Disc_Amount", "Period_Type", false, true,
        " AND EXISTS (SELECT 1 FROM LPO_Detail L WHERE L.LPO_No = D.Order_No AND L.Item_Code = D.Item_Code)"};
    static const ReturnSourceKind receipt{
        "QueryPurchaseReturnPurchaseReceive", "Ty_Pe", "Recieve_Identity", "Recieve_Date", "Purchase Receives",
        "Purchase Receive Number Lookup", "", "Goods_Receive_Master", "Goods_Receive_Detail", "GRN_No",
        "Processed_Flag", "grn_qty", "GRN_Unit_Price", "GRN_Item_Disc_Amount", "PO_Overall_Disc", "",
        "Period_Type", true, true, ""};
    static const ReturnSourceKind cash{
        "QueryPurchaseReturnCashPurchase", "", "Cash_Purchase_Identity", "Cash_Purchase_Date", "Cash Purchases",
        "Cash Purchase Number Lookup", "", "Cash_Purchase_Master", "Cash_Purchase_Detail", "Cash_Pur_Inv_No",
        "process_Flag", "Cash_Pur_Inv_Qty", "Cash_Pur_Inv_Unit_Price", "Cash_Pur_Inv_Item_Disc_Amount",
        "Cash_Pur_Inv_Overall_Disc_Amount", "", "", true, false, ""};
    switch (reference) {
        case frmPurchaseReturn::PurchaseReceive: return receipt;
        case frmPurchaseReturn::CashPurchase: return cash;
        default: return invoice;
    }
}

// A source kind's lines as the record of takes knows them: what is left of each to send back.
const AMBSystem::SourceLines& takesOf(const ReturnSourceKind& k) {
    // Held as a std::string so that == compares the text; two const char* would compare addresses.
    const std::string detail = k.detail;
    if (detail == "Goods_Receive_Detail") return AMBSystem::ReceiptLines();
    if (detail == "Cash_Purchase_Detail") return AMBSystem::CashPurchaseLines();
    return AMBSystem::PurchaseInvoiceLines();
}

// Gives every kind the same result columns through aliases, so loadSource needs no column names of
// its own per kind. The one parameter is the full document number. Quantity left and the test for
// an open line both come from the same record of takes, so they work from the same source line
// definition.
std::string sourceLinesSql(const ReturnSourceKind& k) {
    // A kind without such a column yields a constant zero under the alias: a cash purchase has no
    // invoice discount and gets "0 AS Invoice_Disc", while an invoice gets
    // "D.Purchase_Inv_Overall_Disc_Amount AS Invoice_Disc".
    const auto column = [](const char* name, const char* as) {
        return *name == '\0' ? std::string("0 AS ") + as : std::string("D.") + name + " AS " + as;
    };
    // Processed documents that are not cancelled qualify, and a null cancel flag counts as not
    // cancelled. Ordering by SL_No makes the grid follow the line order of the source.
    return std::string("SELECT M.") + k.number + " AS Doc_No, M.Vendor_Code, D.Item_Code, D.Unit_Code, D.Unit_Name, " +
           (*k.periodType == '\0' ? "'' AS Period_Type" : std::string("D.") + k.periodType + " AS Period_Type") +
           ", D.Unit_Qty, " + AMBSystem::LeftSql(takesOf(k), "D", AMBSystem::Holding::Processed) +
           " AS Open_Qty, D." + k.quantity +
           " AS Line_Qty, " + column(k.price, "Unit_Price") + ", " + column(k.unitDiscount, "Unit_Disc") + ", " +
           column(k.overallDiscount, "Overall_Disc") + ", " + column(k.invoiceDiscount, "Invoice_Disc") +
           (k.ownLocation ? ", D.Location_Name, D.location_ID" : "") + (k.project ? ", D.Proj_No" : "") +
           ", D.TaxType, D.SL_No, COALESCE(D.FOC_Flag, 0) AS Free FROM " + k.master + " M JOIN " + k.detail + " D ON D." + k.number + " = M." + k.number +
           " WHERE M." + k.number + " = ? AND M." + k.processed + " <> 0 AND COALESCE(M.Cancel_Flag, 0) = 0 AND " +
           AMBSystem::OpenLineSql(takesOf(k), "D") + k.lineCondition + " ORDER BY D.SL_No";
}

// Null becomes an empty string, so callers can test for empty alone.
std::string sourceText(const Db::Recordset& r, const char* column) {
    return r[column].isNull() ? std::string() : Text::Trim(r[column].toString());
}
// Null counts as zero, which perUnit in loadSource relies on when it tests the line quantity
// before dividing.
double sourceNumber(const Db::Recordset& r, const char* column) {
    return r[column].isNull() ? 0 : r[column].toDouble();
}

}  // namespace

// The chosen document replaces the return on screen with its open lines; cancelling changes
// nothing.
void frmPurchaseReturn::LookupSource() {
    // Read once at the start, because the form is cleared further down and the choice then has to
    // be put back from this copy.
    const Reference chosen = reference();
    if (chosen == None) return;
    const ReturnSourceKind& kind = sourceKindOf(chosen);
    auto& g = Program().Globals;
    bool taken = false;
    try {
        g.LookupSelected(false);
        g.LookupCriteria = 4;
        // The order of the selected columns matters: the results are read by position below, with
        // Result1 the number shown, Result2 the full document number and Result4 the vendor name.
        // The kind column comes last, so leaving it out shifts nothing.
        g.LookupSql1 = std::string("SELECT \"") + (chosen == PurchaseReceive ? "GRN No" : "Invoice No") + "\", " +
                       kind.number + ", \"" + (chosen == PurchaseInvoice ? "Invoice Date" : "Date") +
                       "\", \"Vendor Name\"" + (*kind.kindColumn == '\0' ? "" : std::string(", ") + kind.kindColumn) +
                       " FROM " + kind.view + " WHERE Company_Prefix = " + Toolkit::SqlLiteral(g.CompanyPrefix) +
                       " AND Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
        g.LookupSql2 = g.LookupSql3 = g.LookupSql4 = "";
        g.LookupColumn1 = kind.identity;
        g.LookupColumn2 = kind.date;
        g.LookupColumn3 = "Vendor_Name";
        g.LookupOrder = kind.identity;
        taken = Toolkit::ShowPurchaseLookup(
            {.Caption = kind.caption, .DisplayName = kind.displayName, .LookupName = kind.lookupName}, this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    // The results are copied before the selection is reset and the form cleared, so the rest works
    // on local values.
    const std::string shown = Text::Trim(g.Result1);
    const std::string number = Text::Trim(g.Result2);
    const std::string vendorName = g.Result4;
    g.LookupSelected(false);
    imgRefNo_.showClosed();
    flex_->grid().setCurrentCell(flex_->grid().currentRow(), 0);
    // Still false when the lookup threw, so a failed lookup ends like a cancelled one. The image
    // and the current cell are put right before this point in either case.
    if (!taken) return;
    header_.date.keepThrough([this] { NewRecord(); });
    // The enum value serves as the index in the combo box, so the order of its entries has to
    // match Reference.
    cboReference_->setCurrentIndex(chosen);
    referenceChosen();
    sourceKind_ = chosen == PurchaseInvoice ? "P" : chosen == PurchaseReceive ? "R" : "C";
    lblRefIdentity_->setText(QString::fromStdString(shown));
    vendor_.name.setText(vendorName);
    // Comes before the lines are loaded, so that the source's rate is already on the form when
    // loadSource has the amounts calculated.
    showSourceTax(chosen, number);
    // The notes are read from the item codes in the grid, so they follow only a load that
    // succeeded. A document without open lines also counts as success and leaves the notes nothing
    // to do.
    if (loadSource(chosen, number)) attachItemNotes();
    freshRecord_ = false;
    setChanged(true);
}

// A return reverses the tax its source was bought under; a source not found: the branch's.
void frmPurchaseReturn::showSourceTax(Reference chosen, const std::string& documentNo) {
    const auto& g = Program().Globals;
    std::optional<AMBPurchase::PurchaseSourceTax> tax;
    try {
        const char* kind = chosen == CashPurchase ? "CAP" : chosen == PurchaseReceive ? "REC" : "INV";
        tax = AMBPurchase::SourceTaxOf(*Db::Connection::open(g.ConnectionString), kind, documentNo);
    } catch (const std::exception&) {
        // As a source not found.
    }
    if (!tax) {
        showTaxRate();
        return;
    }
    taxCode_ = tax->code;
    txtTaxRate_.setText(Text::FormatDecimal(tax->rate, g.PricingDigits));
}

// A saved return shown again: each line may take up to what it holds and what its source line
// has left beside it. A failure is reported and leaves each line what it holds.
void frmPurchaseReturn::offerWhatIsLeft() {
    const Reference chosen = reference();
    if (chosen == None) return;
    const ReturnSourceKind& kind = sourceKindOf(chosen);
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        // The form shows the number without its first seven characters, so the full one is looked
        // up here. SUBSTR counts from 1, so position 8 matches substr(7) in loadSource:
        // "ABCDEFG0012" is shown as "0012". The company and branch conditions narrow the search,
        // as the short number alone does not carry the prefix.
        const Db::Recordset source = db->query(std::string("SELECT ") + kind.number + " AS Doc_No FROM " + kind.master +
                                                   " WHERE Company_Prefix = ? AND Branch_Prefix = ? AND SUBSTR(" +
                                                   kind.number + ", 8) = ?",
                                               {g.CompanyPrefix, g.BranchPrefix, Text::Trim(txtRefNo_->text().toStdString())});
        if (source.empty()) return;
        std::map<std::string, double> left;
        // All lines are read before a row is touched, so a failing query leaves the quantities as
        // they were. The key is the line number passed through the same conversion that loadSource
        // uses for SourceLine, so the texts match.
        for (Db::Recordset line = db->query(sourceLinesSql(kind), {source["Doc_No"]}); !line.eof(); line.moveNext())
            left[Text::CStr(sourceNumber(line, "SL_No"))] = sourceNumber(line, "Open_Qty");
        for (int row = 1; row < grid.rows(); ++row) {
            const auto found = left.find(Text::Trim(grid.text(row, ReturnCol::SourceLine)));
            // A source line with nothing left is not in the query and keeps its row unchanged.
            // Otherwise the remainder is added: a row holding 4 with 6 left may go up to 10. As it
            // adds to the cell, it must run once for each display, with the held quantity already
            // there.
            if (found != left.end())
                grid.setText(row, ReturnCol::MaxQuantity,
                             Text::CStr(grid.value(row, ReturnCol::MaxQuantity) + found->second));
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSourceModule, "Display Purchase Return", error, false);
    }
}

// The open lines of the document, none ticked, each offered up to what is left of it. A failure
// is reported and leaves no line.
bool frmPurchaseReturn::loadSource(Reference chosen, const std::string& documentNo) {
    const ReturnSourceKind& kind = sourceKindOf(chosen);
    GridModel::Grid& g = flex_->grid();
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        Db::Recordset line = db->query(sourceLinesSql(kind), {documentNo});
        // No open line is not a failure: the reference number, the vendor code and the grid stay
        // as the caller left them.
        if (line.empty()) return true;
        const std::string number = sourceText(line, "Doc_No");
        txtRefNo_->setText(QString::fromStdString(number.size() > 7 ? number.substr(7) : std::string()));
        const std::string vendorCode = sourceText(line, "Vendor_Code");
        vendor_.code.setText(vendorCode);
        VendorDisplay(vendorCode);
        // Row 0 is the heading, so the lines need one row more than their count. When the grid is
        // too short it gets a spare row as well: 10 lines in a grid of 10 rows make it 12.
        if (static_cast<int>(line.recordCount()) + 1 > g.rows()) g.setRows(static_cast<int>(line.recordCount()) + 2);
        for (int row = 1; !line.eof(); line.moveNext(), ++row) {
            const std::string item = sourceText(line, "Item_Code");
            g.setText(row, ReturnCol::Tick, "0");
            g.setText(row, ReturnCol::ItemCode, item.size() > 2 ? item.substr(2) : std::string());
            // Needs the item code in the row, and comes before the unit, price and location are
            // written so that the source document's values have the last word over anything filled
            // in here.
            lines_->completeItem(row, fullVendorCode(), false);
            const std::string period = sourceText(line, "Period_Type");
            g.setText(row, ReturnCol::UnitCode, Text::CStr(sourceNumber(line, "Unit_Code")));
            // A period type is joined on with a hyphen, so "Box" with "Month" shows as
            // "Box-Month"; without one the unit name stands alone.
            g.setText(row, ReturnCol::Unit, sourceText(line, "Unit_Name") + (period.empty() ? "" : "-" + period));
            g.setText(row, ReturnCol::UnitQty, Text::CStr(sourceNumber(line, "Unit_Qty")));
            // Quantity and limit start equal, so the row proposes returning everything that is
            // left.
            const std::string open = Text::CStr(sourceNumber(line, "Open_Qty"));
            g.setText(row, ReturnCol::Quantity, open);
            g.setText(row, ReturnCol::MaxQuantity, open);
            g.setText(row, ReturnCol::FCUnitPrice, Text::CStr(sourceNumber(line, "Unit_Price")));
            g.setText(row, ReturnCol::FCUnitDiscount, Text::CStr(sourceNumber(line, "Unit_Disc")));
            if (kind.ownLocation) {
                g.setText(row, ReturnCol::LocationName, sourceText(line, "Location_Name"));
                g.setText(row, ReturnCol::LocationCode, sourceText(line, "location_ID"));
            }
            if (kind.project) {
                const std::string project = sourceText(line, "Proj_No");
                g.setText(row, ReturnCol::ProjectNo, project);
                g.setText(row, ReturnCol::ProjectNo + 1, project.size() > 7 ? project.substr(7) : std::string());
            }
            const double lineQty = sourceNumber(line, "Line_Qty");
            // Divides by the full quantity of the source line, not by what is open, because the
            // discount was given on the whole line. A discount of 30 on 12 units is 2.5 each, even
            // if only 5 are left. A line quantity of zero gives 0 instead of a division by zero.
            const auto perUnit = [&](const char* column) { return lineQty != 0 ? sourceNumber(line, column) / lineQty : 0; };
            g.setText(row, ReturnCol::FCSourceOverallDiscount, Text::CStr(sourceNumber(line, "Overall_Disc")));
            g.setText(row, ReturnCol::FCOverallDiscountPerUnit, Text::CStr(perUnit("Overall_Disc")));
            if (*kind.invoiceDiscount != '\0')
                g.setText(row, ReturnCol::FCInvoiceDiscountPerUnit, Text::CStr(perUnit("Invoice_Disc")));
            // The line it takes back, by which the library finds its part of the line's discounts.
            g.setText(row, ReturnCol::SourceLine, Text::CStr(sourceNumber(line, "SL_No")));
            g.setText(row, ReturnCol::FreeOfCharge, sourceNumber(line, "Free") != 0 ? "1" : "0");
            const std::string taxType = sourceText(line, "TaxType");
            g.setText(row, ReturnCol::TaxType, taxType);
            g.setText(row, ReturnCol::Taxable, taxType == "Taxable" ? "1" : "0");
            // Comes last in the row, once quantity, price, discounts and tax marks are in place;
            // the totals follow after the final row.
            LineAmountCalc(row);
        }
        TotalAmtCalc();
        return true;
    } catch (const std::exception& error) {
        // The failure may come with some rows already filled, so the grid is laid out anew before
        // the message is shown.
        layOutGrid();
        ColFormats();
        Toolkit::ReportFailure(kSourceModule, "Load Source", error, false);
        return false;
    }
}

// The item's long description as the note of its name.
void frmPurchaseReturn::attachItemNotes() {
    GridModel::Grid& g = flex_->grid();
    // Stops at the first row without an item code, so it counts on the lines standing without gaps
    // from row 1. Each row costs one lookup in Item_Master.
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, ReturnCol::ItemCode)).empty(); ++row)
        g.setCellData(row, ReturnCol::ItemName,
                      Toolkit::GetFldValue("Item_Master", "Description", "Item_Code", lines_->lines().itemCode(row)));
}

}  // namespace Purchase
