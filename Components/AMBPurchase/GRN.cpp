/*
 * Saves a receipt of goods against a purchase order and reads its master row back. Create_GRN and
 * Update_GRN check the header, then give the shared save routine a step that works out the figures
 * and a step that writes the master, the lines and the totals. The figures step has to run first:
 * it fills orderLines_, booksRate_, figures_ and figureRows_, from which SaveLines writes. Wrong
 * entries are refused with false, while a null grid or an ordered quantity of zero throws. Get_GRN
 * fills the same fields from the stored master and does not touch the grid.
 */
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBPurchase/GRN.h"

#include <map>
#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBPurchase/ReceivedOrderLine.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

using AMBSystem::RowWriter;
namespace G = GRNGrid;

constexpr const char* kInvalidNumber = "Invalid GRN Number";

// Turns the nullable grid pointer into a reference once, so the code after it needs no null test;
// a null grid ends the save with an exception.
const GridModel::Grid& gridOf(const GridModel::Grid* grid) {
    if (grid == nullptr) throw std::runtime_error("No grid of receipt lines");
    return *grid;
}

// A null column leaves the property holding what it held before the call.
void copyDate(const Db::Recordset& row, const char* column, Text::DateTime& property) {
    if (!row[column].isNull()) property = row[column].toDateTime();
}

}  // namespace

void GRN::trimTexts() {
    trimHeader();
    // The list holds pointers so that the members themselves are trimmed, and the trimmed values
    // are the ones later saved and searched by.
    for (std::string* text : {&GRNNo, &GRNComments, &GRNRefDocumentNo, &GRNRefDocumentPrefix, &VendorRefDocumentNo})
        *text = Text::Trim(*text);
}

bool GRN::ValidateMaster() {
    trimTexts();
    if (!headerValid()) return false;
    // A default-constructed date stands for one that was not given.
    if (GRNDate == Text::DateTime()) return fail("Invalid GRN Date.");
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    // Zero is accepted here; only a negative amount is refused.
    if (GRNAmount < 0) return fail("Invalid GRN Amount.");
    if (CurrencyCode.empty()) return fail("Invalid Currency Code.");
    // Written as a negated test so that a rate that is not a number is refused along with zero and
    // negative ones.
    if (!(ExchangeRate > 0)) return fail("Invalid Exchange Rate.");
    return true;
}

bool GRN::Create_GRN() {
    if (!ValidateMaster()) return false;
    Db::Connection& db = *AdoConnectionObject;
    const auto figures = [&](const std::string& number) {
        // Set before the figures are worked, because workOutFigures passes GRNNo on when it reads
        // the order's lines.
        GRNNo = number;
        return workOutFigures(db);
    };
    return AMBSystem::SaveNewDocument(db, GRNKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      figures, [&](const std::string& number, int32_t identity) {
                                          // SaveMaster and SaveLines take the number and identity
                                          // from the object, not as arguments, so both are set
                                          // before either runs.
                                          GRNNo = number;
                                          GRNIdentity = identity;
                                          if (!SaveMaster(db, true) || !SaveLines(db)) return false;
                                          saveTotals(db);
                                          return true;
                                      });
}

bool GRN::Update_GRN() {
    if (!ValidateMaster()) return false;
    Db::Connection& db = *AdoConnectionObject;
    // A processed note is posted and its order updated: saving it again would part it from both.
    const auto figures = [&](const std::string&) { return workOutFigures(db); };
    return AMBSystem::SaveDocumentUpdate(db, GRNKind, GRNNo, Shown, errDesc_, figures, [&] {
        // The same writing steps as for a new note, but with false SaveMaster leaves the company,
        // branch and document prefixes out of the row.
        if (!SaveMaster(db, false) || !SaveLines(db)) return false;
        saveTotals(db);
        return true;
    });
}

bool GRN::readTaxRate(Db::Connection& db) {
    // Cleared first so that a rate from an earlier save cannot linger. With a blank tax code it
    // stays empty and the method still succeeds, which tells SaveLines to use each grid row's own
    // rate.
    booksRate_.reset();
    if (Text::Trim(TaxCode).empty()) return true;
    if (!AMBAccounts::BooksTaxRate(db, {CompanyPrefix, BranchPrefix, TaxCode}, TaxPercent, errDesc_)) return false;
    booksRate_ = TaxPercent;
    return true;
}

bool GRN::SaveMaster(Db::Connection& db, bool newNote) {
    // The order's table and number column depend on the reference prefix. Those names are joined
    // into the query text, while the order number is bound as a parameter.
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(GRNRefDocumentPrefix);
    // The note takes the order's purchase type and invoiced state as they are; the order itself is
    // not written, so a receipt after the invoice keeps the order invoiced.
    const Db::Recordset ordered = db.query(std::string("SELECT Purchase_Type FROM ") + order.master + " WHERE " +
                                               order.numberColumn + " = ?",
                                           {GRNRefDocumentNo});
    // An order that is not found leaves Purchase_Type as the caller set it; one found with a null
    // or empty type counts as "Item".
    if (!ordered.empty()) {
        const std::string type = ordered["Purchase_Type"].isNull() ? "" : ordered["Purchase_Type"].toString();
        Purchase_Type = type.empty() ? "Item" : type;
    }
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
    // A note in home currency is stored with an exchange rate of 1 whatever ExchangeRate holds,
    // and loadMaster gives it back as 1.
    RowWriter row;
    row.set("GRN_Date", GRNDate)
        .set("GRN_Comments", AMBSystem::TextOrNull(GRNComments))
        .set("GRN_Ref_Document_No", GRNRefDocumentNo)
        .set("GRN_Ref_Document_Prefix", GRNRefDocumentPrefix)
        .set("GRN_Order_Date", OrderDate)
        .set("Vendor_Code", VendorCode)
        .set("Vendor_name", VendorName)
        .set("Vendor_Ref_Document_No", AMBSystem::TextOrNull(VendorRefDocumentNo))
        .set("Vendor_Ref_Document_Date", VendorRefDocumentDate)
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Exchange_Rate", ForeignCurrencyFlag ? ExchangeRate : 1.0)
        .set("Currency_Code", CurrencyCode)
        .set("Currency_Symbol", CurrencySymbol)
        .set("Last_Update", LastUpdate)
        .set("Purchase_Type", Purchase_Type);
    if (newNote) row.set("Company_Prefix", CompanyPrefix).set("Branch_Prefix", BranchPrefix).set("Document_Prefix", DocumentPrefix);
    AMBSystem::SaveDocumentMaster(db, GRNTables, std::move(row), GRNNo, static_cast<int32_t>(GRNIdentity),
                                  newNote ? AMBSystem::MasterSave::New : AMBSystem::MasterSave::Update);
    // Done only when the order was found, and after the master has been saved under GRNNo.
    if (!ordered.empty())
        orderInvoicedFlag_ = AMBSystem::CopyDocumentMark(db, AMBSystem::PurchaseOrderBilling(GRNRefDocumentPrefix),
                                                         GRNRefDocumentNo, AMBSystem::ReceiptLines(), GRNNo, LastUpdate);
    return true;
}

bool GRN::workOutFigures(Db::Connection& db) {
    const GridModel::Grid& grid = gridOf(GridName);
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    // Kept in a member because SaveLines looks up the same order lines again when it writes the
    // rows.
    orderLines_ = ReceivedOrderLinesOf(db, GRNRefDocumentPrefix, GRNRefDocumentNo, GRNNo);
    const std::map<int64_t, ReceivedOrderLine>& orderLines = orderLines_;
    // Row 0 is not a receipt line, so counting starts at 1. Every row to be stored is checked
    // before any figure is worked out.
    for (int r = 1; r < grid.rows(); ++r) {
        if (!GRNStoresRow(grid, r)) continue;
        // With two quantity digits, for instance, a received quantity of 1.255 is refused and not
        // rounded.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(grid.value(r, G::ReceivedQty), quantityDigits))
            return fail(*refused);
        const auto found = orderLines.find(static_cast<int64_t>(grid.value(r, G::OrderLine)));
        if (found == orderLines.end())
            return fail("Invalid Purchase Order Line for Item " + Text::Trim(grid.text(r, G::ItemName)));
        // SaveLines derives the unit price from the order line's amount and this quantity, so a
        // zero must not get that far.
        if (found->second.take.line.quantity == 0) throw std::runtime_error("Division by zero");
    }
    // Must come before GRNFigures, which is given booksRate_.
    if (!readTaxRate(db)) return false;
    ReceiptFigures receipt = GRNFigures(grid, orderLines, digits(), booksRate_);
    takeFigures(receipt.figures);
    // Entry i names the grid row behind figures_.lines[i]; the two are replaced together so that
    // SaveLines can pair them.
    figureRows_ = std::move(receipt.rows);
    return true;
}

bool GRN::SaveLines(Db::Connection& db) {
    const GridModel::Grid& grid = gridOf(GridName);
    for (size_t i = 0; i < figureRows_.size(); ++i) {
        // Line numbers follow the stored rows, not the grid: if rows 1, 3 and 4 are stored, they
        // get SL_No 1, 2 and 3.
        const int r = figureRows_[i];
        const AMBAccounts::LineFigure& figure = figures_.lines[i];
        // The lookup throws on an unknown order line, but workOutFigures has already refused any
        // stored row without one.
        const ReceivedOrderLine& order = orderLines_.at(static_cast<int64_t>(grid.value(r, G::OrderLine)));
        auto text = [&](int col) { return Text::Trim(grid.text(r, col)); };
        const double discount = home(order.unitDiscount);
        const std::string taxType = text(G::TaxType);

        RowWriter row;
        row.set("GRN_No", GRNNo).set("SL_No", static_cast<int64_t>(i + 1));
        // The grid shows the code without the company prefix, so it is put back here. A row with
        // no code leaves the column unset.
        if (!text(G::ItemCode).empty()) row.set("Item_Code", CompanyPrefix + text(G::ItemCode));
        row.setWhenNotBlank("Vendor_Item_Code", text(G::VendorItemCode)).setWhenNotBlank("Item_Name", text(G::ItemName));
        const std::string unit = grid.text(r, G::Unit);
        // The unit is split at its first dash: "Box-Month" gives the unit "Box" and the period
        // "Month". Without a dash the whole text is the unit and no period is written.
        const size_t dash = unit.find('-');
        row.set("Unit_Name", unit.substr(0, dash));
        if (dash != std::string::npos) row.set("Period_Type", unit.substr(dash + 1));
        // The unit price is stored before discount: an order line of 90.00 for 10 units gives
        // 9.00, and a unit discount of 1.00 brings it to 10.00 at rate 1. A taxable line takes the
        // books' rate when there is one, otherwise the grid's; any other line stores 0.
        row.set("FOC_Flag", grid.value(r, G::FreeOfCharge))
            .setWhenNotBlank("Unit_Code", text(G::UnitCode))
            .set("Unit_Qty", grid.value(r, G::UnitQty))
            .set("grn_qty", grid.value(r, G::ReceivedQty))
            .setWhenNotBlank("Proj_No", text(G::ProjectNo))
            .set("POD_SL_NO", static_cast<int64_t>(grid.value(r, G::OrderLine)))
            .set("Account_No", text(G::AccountNo))
            .setWhenNotBlank("Location_Name", text(G::LocationName))
            .setWhenNotBlank("location_ID", text(G::LocationCode))
            .set("GRN_FC_Item_Amount", figure.amount)
            .set("GRN_Item_Amount", home(figure.amount))
            .set("GRN_Item_Disc_Amount", discount)
            .set("GRN_FC_Item_Disc_Amount", order.unitDiscount)
            .set("GRN_Unit_Price", home(OrderLineUnitPrice(order.amount(), order.take.line.quantity, digits())) + discount)
            .set("PO_Overall_Disc", home(figure.discountShare))
            .set("PO_Overall_FC_Disc", figure.discountShare)
            .set("TaxType", taxType)
            .set("TaxPercent", taxType == "Taxable" ? booksRate_.value_or(grid.value(r, G::TaxRate)) : 0.0)
            .set("Last_Update", LastUpdate)
            .insert(db, "Goods_Receive_Detail");
    }
    // A grid with no row to store makes the save fail, so a note without lines is not accepted.
    return !figureRows_.empty();
}

bool GRN::Get_GRN() {
    GRNNo = Text::Trim(GRNNo);
    if (GRNNo.empty()) return fail(kInvalidNumber);
    return AMBSystem::RunVerb(errDesc_, [&] { return loadMaster(AMBSystem::CallerConnection(AdoConnectionObject)); });
}

bool GRN::loadMaster(Db::Connection& db) {
    const Db::Recordset row = db.query("SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?", {GRNNo});
    if (row.empty()) return fail(kInvalidNumber);
    using AMBSystem::CopyText;
    using AMBSystem::CopyWhenNotNull;
    copyDate(row, "GRN_Date", GRNDate);
    // The row is found by number alone, and the prefixes stored with it replace those the caller
    // had set.
    CopyWhenNotNull(row, "Company_Prefix", CompanyPrefix);
    CopyWhenNotNull(row, "Branch_Prefix", BranchPrefix);
    CopyWhenNotNull(row, "Document_Prefix", DocumentPrefix);
    CopyWhenNotNull(row, "GRN_Identity", GRNIdentity);
    CopyWhenNotNull(row, "GRN_Invoiced_flag", GRNInvoicedFlag);
    // Until SaveMaster copies the mark from the order again, the note's own flag stands for the
    // order's invoiced state.
    orderInvoicedFlag_ = GRNInvoicedFlag;
    CopyWhenNotNull(row, "Processed_Flag", ProcessedFlag);
    CopyWhenNotNull(row, "Cancel_Flag", cancelFlag_);
    CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
    CopyText(row, "GRN_Comments", GRNComments);
    CopyText(row, "GRN_Ref_Document_No", GRNRefDocumentNo);
    CopyText(row, "GRN_Ref_Document_Prefix", GRNRefDocumentPrefix);
    copyDate(row, "GRN_Order_Date", OrderDate);
    CopyWhenNotNull(row, "GRN_Total_Amount", GRNAmount);
    CopyWhenNotNull(row, "Vendor_Code", VendorCode);
    CopyWhenNotNull(row, "Vendor_name", VendorName);
    CopyText(row, "Vendor_Ref_Document_No", VendorRefDocumentNo);
    copyDate(row, "Vendor_Ref_Document_Date", VendorRefDocumentDate);
    CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
    CopyWhenNotNull(row, "Currency_Symbol", CurrencySymbol);
    CurrencySymbol = Text::Trim(CurrencySymbol);
    // Reset first so that a home currency note, or a foreign one with a null rate, reads as 1 and
    // not as the rate of a note loaded earlier.
    ExchangeRate = 1;
    if (ForeignCurrencyFlag) CopyWhenNotNull(row, "Exchange_Rate", ExchangeRate);
    CopyWhenNotNull(row, "GRN_SubTotal", GRNSubTotal);
    CopyWhenNotNull(row, "GRN_FC_SubTotal", GRNFCSubTotal);
    CopyWhenNotNull(row, "GRN_Discount_Amount", GRNDiscountAmount);
    CopyWhenNotNull(row, "GRN_FC_Discount_Amount", GRNFCDiscountAmount);
    CopyWhenNotNull(row, "Grn_Costing_Amount", GRNCostingAmount);
    CopyWhenNotNull(row, "GRN_FC_Costing_Amount", GRNFCCostingAmount);
    CopyWhenNotNull(row, "Year_End_Flag", YearEndFlag);
    return true;
}

}  // namespace AMBPurchase
