// The three fillings of the invoice grid: an invoice's saved lines, a vendor's receipt lines still
// to invoice, and an order's lines. They only read, on a connection of their own.

#include <memory>
#include <stdexcept>

#include "Components/AMBPurchase/OrderBilling.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

namespace G = PurchaseInvoiceGrid;

// A zero divisor ends the load with an exception, where plain double division would put an
// infinity or a NaN into a cell. The loaders divide by quantities and unit prices, so a line with
// a zero there stops the whole filling.
double divided(double value, double by) {
    if (by == 0) throw std::runtime_error("Division by zero");
    return value / by;
}

// Null, an empty text and a text of blanks alone all count as not filled.
bool filled(const Db::Value& value) { return !value.isNull() && !Text::Trim(value.toString()).empty(); }

// One source row written into one grid row.
class RowFiller {
public:
    // Keeps references to the grid and the recordset, not copies. It reads whatever record the
    // recordset stands on, so the loaders make a new one after each moveNext, with the matching
    // row.
    RowFiller(GridModel::Grid& grid, int row, const Db::Recordset& line) : grid_(grid), row_(row), line_(line) {}

    void text(int col, std::string_view text) { grid_.setText(row_, col, text); }
    void put(int col, const char* column) { text(col, line_[column].toString()); }
    // An unfilled source column writes nothing, so the cell keeps what it held before; put, by
    // contrast, overwrites it.
    void putWhenFilled(int col, const char* column) {
        if (filled(line_[column])) put(col, column);
    }
    void putNumber(int col, double value) { text(col, Text::CStr(value)); }
    // Dates as the grid shows them, whatever the source column's declared type.
    void putDate(int col, const char* column) {
        const Db::Value& date = line_[column];
        // A Null date gives an empty cell, not an error. Where a date is required, the caller has
        // to check it first.
        text(col, date.isNull() ? std::string() : Text::Format(date.toDateTime(), "dd/mm/yyyy"));
    }
    // A value the cell needs: Null fails the load.
    double value(const char* column) const { return AMBSystem::Required(line_, column).toDouble(); }
    // Reads back what was written to this row, so figures built on it depend on the order of
    // calls: the cell must be filled before it is used.
    double cell(int col) const { return grid_.value(row_, col); }

    // The columns every loader writes alike: item, unit texts, and the free line's bold.
    void putItem(bool unitFromName) {
        const Db::Value& item = line_["Item_Code"];
        // The cell shows the code without its first two characters, so "01ABC" appears as "ABC". A
        // code of two characters or fewer gives an empty text.
        if (filled(item)) text(G::ItemCode, withoutCompany(item.toString()));
        putWhenFilled(G::VendorItemCode, "Vendor_Item_Code");
        putWhenFilled(G::ItemName, "Item_Name");
        putWhenFilled(G::UnitCode, "Unit_Code");
        // The receipts' loader passes true and gets the bare unit name. The other two pass false
        // and get the name with its period type joined on, as unitText builds it.
        if (unitFromName) putWhenFilled(G::Unit, "Unit_Name");
        else if (filled(line_["Unit_Name"])) text(G::Unit, unitText());
        // A Null flag means the line is not free.
        const bool free = !line_["FOC_Flag"].isNull() && line_["FOC_Flag"].toBool();
        text(G::FreeOfCharge, free ? "1" : "0");
        // The bold is set or cleared on every call, so a row that held a free line before does not
        // stay bold. It covers column 0 up to and including FreeOfCharge.
        grid_.setBold(GridModel::CellRange(row_, 0, row_, G::FreeOfCharge), free);
    }
    // The order's discount share and the net amounts before tax.
    void putShares(const char* share, const char* fcShare) {
        // Amount and FCAmount must already be in the row, because the net is worked out from the
        // cells: an amount of 200 with a share of 20 gives a net of 180.
        put(G::OrderDiscountShare, share);
        put(G::FCOrderDiscountShare, fcShare);
        putNumber(G::NetAmount, cell(G::Amount) - cell(G::OrderDiscountShare));
        putNumber(G::FCNetAmount, cell(G::FCAmount) - cell(G::FCOrderDiscountShare));
    }
    // A line partly billed or sent back: its quantity, and of its money what the part that
    // completes it takes, after what the receipts, bills and returns of the line took.
    void leaveUnbilled(const AMBSystem::Take& take, int digits) {
        // With 10 on the line and 4 taken, 6 are left, and the money below is the share of those
        // 6. Per-unit prices and discounts are not touched, since they hold for any quantity.
        const double left = take.line.quantity - take.line.taken;
        const AMBSystem::PartMoney part = take.part(left, digits);
        // Rounding to six decimals removes the residue of the subtraction: 10 - 9.9 comes out as
        // 0.0999999999999996 and is shown as 0.1.
        putNumber(G::Quantity, Text::RoundHalfEven(left, 6));
        // The amount and its source counterpart get the same reduced figure, so the row starts
        // with the two in agreement.
        for (int col : {G::Amount, G::SourceAmount}) putNumber(col, part[AMBSystem::kAmount]);
        for (int col : {G::FCAmount, G::SourceFCAmount}) putNumber(col, part[AMBSystem::kFCAmount]);
        putNumber(G::OrderDiscountShare, part[AMBSystem::kDiscount]);
        putNumber(G::FCOrderDiscountShare, part[AMBSystem::kFCDiscount]);
        // putShares worked out the net from the full line, so it is done again from the reduced
        // cells. This method must therefore run after putShares, or the full figures would
        // overwrite the reduced ones.
        putNumber(G::NetAmount, cell(G::Amount) - cell(G::OrderDiscountShare));
        putNumber(G::FCNetAmount, cell(G::FCAmount) - cell(G::FCOrderDiscountShare));
    }
    // A taxable line's rate, else "0".
    void putTaxRate(const char* rate) {
        // The tax type must read exactly "Taxable" once trimmed, and the rate must not be Null;
        // otherwise the cell gets "0" rather than staying blank.
        const bool taxable = Text::Trim(line_["TaxType"].toString()) == "Taxable" && !line_[rate].isNull();
        text(G::TaxRate, taxable ? line_[rate].toString() : "0");
    }

private:
    static std::string withoutCompany(const std::string& code) { return code.size() > 2 ? code.substr(2) : std::string(); }
    std::string unitText() const {
        const std::string unit = line_["Unit_Name"].toString();
        // A unit "Hour" with period type "Month" gives "Hour-Month"; without a period type it
        // stays "Hour".
        return filled(line_["Period_Type"]) ? unit + "-" + line_["Period_Type"].toString() : unit;
    }

    GridModel::Grid& grid_;
    int row_;
    const Db::Recordset& line_;
};

GridModel::Grid& gridOf(GridModel::Grid* grid) {
    // Despite its name, PInvoiceGridName is a pointer to the grid, which has to be set before a
    // loader is called. Checking it first stops the load before anything is queried.
    if (grid == nullptr) throw std::runtime_error("No grid of invoice lines");
    return *grid;
}

// The order number from its eighth character: its identity.
std::string identityPart(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

}  // namespace

// Fills the grid from the invoice's own saved rows over the caller's connection. It has no RunVerb
// around it, unlike the two offers below, so an exception from a Null or zero figure passes to the
// caller.
bool PurchaseInvoice::LoadLines(Db::Connection& db) {
    GridModel::Grid& grid = gridOf(PInvoiceGridName);
    Db::Recordset line = db.query("SELECT * FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? ORDER BY SL_No",
                                  {PurchaseInvNo});
    const int n = static_cast<int>(line.recordCount());
    // Three saved lines give five rows: row 0, which no loader writes, rows 1 to 3 for the lines
    // and a spare one at the end. An unprocessed invoice keeps a grid that is already large
    // enough.
    if (ProcessedFlag || grid.rows() < n + 1) grid.setRows(n + 2);
    if (n == 0) return fail("Invalid Purchase Invoice No");
    // Chooses between the two kinds of saved invoice: one billing receipts, or one billing an
    // order directly. Several columns below have a different source or formula for each.
    const bool receipts = InvoiceType == "GRN";
    for (int r = 1; !line.eof(); line.moveNext(), ++r) {
        RowFiller cells(grid, r, line);
        // The tick differs by loader: "1" for saved lines, "0" for receipt lines on offer and "-1"
        // for an order's lines.
        cells.text(G::Tick, "1");
        if (filled(line["Order_No"])) {
            // The whole number where the save takes it back from, so that saving again keeps it.
            const std::string order = line["Order_No"].toString();
            // For receipts the cell shows the number from its eighth character, so "01LPO010123"
            // appears as "0123". An invoice of an order shows it whole, and the next line puts the
            // whole number in the GRNNo column as well.
            cells.text(G::OrderNo, receipts ? identityPart(order) : order);
            cells.text(receipts ? G::FullOrderNo : G::GRNNo, order);
            cells.putDate(G::OrderDate, "Order_Date");
        }
        if (filled(line["Vendor_Ref_Document_No"])) {
            cells.put(G::VendorRefNo, "Vendor_Ref_Document_No");
            cells.putDate(G::VendorRefDate, "Vendor_Ref_Document_Date");
        }
        cells.putItem(false);
        // A Null unit quantity fails the load here, while both offers leave the cell alone.
        cells.putNumber(G::UnitQty, cells.value("Unit_Qty"));
        const double q = cells.value(receipts ? "grn_qty" : "Purchase_Inv_Qty");
        cells.putNumber(G::Quantity, q);
        const double fcDiscount = cells.value("Purchase_Inv_Item_FC_Disc_Amount");
        // The stored amount is already net of the line discount, so the discount is added back to
        // get the gross price. With an amount of 90, a quantity of 10 and a discount of 1 per
        // unit: (90 + 10 * 1) / 10 = 10.
        cells.putNumber(G::FCUnitPrice, divided(cells.value("GRN_FC_Item_Amount") + q * fcDiscount, q));
        // The order case divides by the FCUnitPrice cell written just above, so the two steps
        // cannot change places: a discount of 1 on a price of 10 gives 10 percent.
        cells.putNumber(G::DiscountPercent,
                        receipts ? divided(cells.value("Purchase_Inv_Item_Disc_Amount") * 100, cells.value("GRN_Unit_Price"))
                                 : divided(fcDiscount * 100, cells.cell(G::FCUnitPrice)));
        cells.put(G::FCUnitDiscount, "Purchase_Inv_Item_FC_Disc_Amount");
        cells.put(G::Amount, "GRN_Item_Amount");
        cells.put(G::FCAmount, "GRN_FC_Item_Amount");
        cells.put(G::UnitDiscount, "Purchase_Inv_Item_Disc_Amount");
        cells.put(G::ProjectNo, "Proj_No");
        // A receipt's price comes from the invoiced amount, an order's from the source amount,
        // both per unit of q. The stored source price goes unchanged into its own column below.
        cells.putNumber(G::UnitPrice, receipts ? divided(cells.value("Purchase_Inv_Item_Amount"), q)
                                               : divided(cells.value("GRN_Item_Amount"), q));
        cells.put(G::SourceAmount, "GRN_Item_Amount");
        cells.put(G::SourceFCAmount, "GRN_FC_Item_Amount");
        cells.put(G::SourceUnitPrice, "GRN_Unit_Price");
        // In an invoice of an order this number is the order's line number: the posting and
        // MarkOrderInvoiced use it to find the line in the order.
        cells.put(G::SourceLine, "GRN_SL_NO");
        if (receipts) {
            cells.put(G::GRNNo, "GRN_No");
            cells.putDate(G::GRNDate, "GRN_Date");
            cells.put(G::ReceiptKind, "GRN_Flag");
        }
        // The stored amounts as billed, so that saving again keeps them.
        cells.put(G::OrderDiscountShare, "PO_Disc_Amount");
        cells.put(G::FCOrderDiscountShare, "PO_FC_Disc_Amount");
        cells.put(G::NetAmount, "Purchase_Inv_Item_Amount");
        cells.put(G::FCNetAmount, "Purchase_Inv_FC_Item_Amount");
        cells.putTaxRate("TaxPercent");
    }
    return true;
}

// Offers the vendor's receipt lines that still have something to invoice. When there are none it
// returns true and leaves the grid as it was.
bool PurchaseInvoice::Get_GRN_details() {
    if (Text::Trim(VendorCode).empty()) return fail("Invalid Vendor Code");
    return AMBSystem::RunVerb(errDesc_, [&] {
        GridModel::Grid& grid = gridOf(PInvoiceGridName);
        // Declared outside the call because the connection that db refers to may be held here, so
        // it has to live as long as the queries below.
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own);
        const int offerDigits = AMBSystem::SetupDigits(db, CompanyPrefix).amount;
        // Purchase_Type is compared and never goes into the SQL text itself. A row whose PurType
        // is Null satisfies neither condition and is not offered.
        const std::string kind = Purchase_Type == "Fixed Asset" ? "PurType = 'Fixed Asset'" : "PurType <> 'Fixed Asset'";
        // With a branch given, only that branch's receipts: their numbers begin with company and branch.
        const std::string branch = Text::Trim(CompanyPrefix) + Text::Trim(BranchPrefix);
        // What other invoices bill of a receipt line, saved or processed, is not offered again:
        // each line offers what is left of it.
        using AMBSystem::Holding;
        // The view's lines of both kinds carry a note's counters and money under the note's names.
        const AMBSystem::SourceLines& viewed = AMBSystem::ReceiptLines();
        // Builds a subquery tied to the current row of R, with a placeholder for the number of the
        // invoice to leave out, so that this invoice's own saved lines do not count against it.
        const auto billed = [](const AMBSystem::SourceLines& lines) {
            return AMBSystem::FollowersTakeSql(lines, "R.GRN_No", "R.SL_No", Holding::Saved, "?");
        };
        // The order follows the placeholders in the text: one invoice number for each arm of the
        // CASE, then the vendor. The branch, if given, comes last.
        Db::Params params{PurchaseInvNo, PurchaseInvNo, VendorCode};
        std::string sql = "SELECT * FROM (SELECT R.*, CASE WHEN R.GRN_Flag = 'GRN' THEN " +
                          billed(AMBSystem::ReceiptLines()) + " ELSE " + billed(AMBSystem::DirectReceiptLines()) +
                          " END AS Billed_Qty FROM GRNforInvoicing R WHERE Vendor_Code = ? AND " + kind;
        if (!Text::Trim(CompanyPrefix).empty() && !Text::Trim(BranchPrefix).empty()) {
            // Compares as many leading characters as the trimmed company and branch have together:
            // "01" and "02" compare the first four with "0102".
            sql += " AND SUBSTR(GRN_No, 1, " + std::to_string(branch.size()) + ") = ?";
            params.emplace_back(branch);
        }
        // The outer SELECT is there so that the condition can use Billed_Qty by name. The small
        // threshold stands in for zero, so a rounding residue does not bring back a line that is
        // used up.
        Db::Recordset line =
            db.query(sql + ") x WHERE x.grn_qty - x.Billed_Qty - " + AMBSystem::CountedSql(viewed, "x") +
                         " > 0.0000001 ORDER BY x.GRN_No, x.SL_No",
                     params);
        if (line.empty()) return true;
        grid.setRows(static_cast<int>(line.recordCount()) + 1);
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            RowFiller cells(grid, r, line);
            cells.text(G::Tick, "0");
            const std::string order = Text::Trim(line["Order No"].toString());
            if (!order.empty()) {
                cells.text(G::OrderNo, identityPart(order));
                // Called for its failure alone, since putDate would write an empty cell for a
                // Null: a receipt that names an order must have the order's date.
                AMBSystem::Required(line, "Order Date");
                cells.putDate(G::OrderDate, "Order Date");
                cells.text(G::FullOrderNo, order);
            }
            if (filled(line["Vendor_Ref_Document_No"])) {
                cells.put(G::VendorRefNo, "Vendor_Ref_Document_No");
                cells.put(G::VendorRefShown, "Vendor_Ref_Document_No");
            }
            cells.putDate(G::VendorRefDate, "Vendor_Ref_Document_Date");
            cells.putItem(true);
            if (filled(line["Unit_Qty"])) cells.put(G::UnitQty, "Unit_Qty");
            const double q = cells.value("grn_qty");
            cells.putNumber(G::Quantity, q);
            // The gross price as in LoadLines, here from the receipt's own amount and discount. A
            // receipt line with zero quantity ends the load.
            cells.putNumber(G::FCUnitPrice,
                            divided(cells.value("GRN_FC_Item_Amount") + q * cells.value("GRN_FC_Item_Disc_Amount"), q));
            cells.putNumber(G::DiscountPercent,
                            divided(cells.value("GRN_Item_Disc_Amount") * 100, cells.value("GRN_Unit_Price")));
            cells.put(G::FCUnitDiscount, "GRN_FC_Item_Disc_Amount");
            cells.put(G::Amount, "GRN_Item_Amount");
            cells.put(G::FCAmount, "GRN_FC_Item_Amount");
            cells.put(G::UnitDiscount, "GRN_Item_Disc_Amount");
            cells.putWhenFilled(G::ProjectNo, "Proj_No");
            // The line number, the receipt number and the receipt kind together identify the
            // source line; MarkGrnInvoiced looks it up by these three when the invoice is
            // processed.
            cells.put(G::SourceLine, "SL_No");
            cells.put(G::GRNNo, "GRN_No");
            cells.putDate(G::GRNDate, "GRN_Date");
            cells.put(G::UnitPrice, "GRN_Unit_Price");
            cells.put(G::SourceAmount, "GRN_Item_Amount");
            cells.put(G::SourceFCAmount, "GRN_FC_Item_Amount");
            cells.put(G::SourceUnitPrice, "GRN_Unit_Price");
            cells.put(G::ReceiptKind, "GRN_Flag");
            // Net of the order's discount and before tax: the rate goes to its own column.
            cells.putShares("PO_Overall_Disc", "PO_Overall_FC_Disc");
            cells.putTaxRate("TaxPercent");
            // Goods sent back against the receipt and what other invoices bill are not billed again.
            if (const AMBSystem::Take take = AMBSystem::TakeIn(line, viewed, AMBSystem::ZeroWhenNull(line, "Billed_Qty"));
                take.line.taken > 0)
                cells.leaveUnbilled(take, offerDigits);
        }
        return true;
    });
}

// Besides filling the grid, it takes the vendor, currency and discount from the order's master
// into the invoice's own fields. A RefInvoiceType other than LPO or OPO is no error: it returns
// true with nothing changed.
bool PurchaseInvoice::Get_PO_details() {
    if (Text::Trim(PONo).empty()) return fail("Invalid " + InvoiceType + " No.");
    const bool local = RefInvoiceType == "LPO";
    if (!local && RefInvoiceType != "OPO") return true;
    return AMBSystem::RunVerb(errDesc_, [&] {
        GridModel::Grid& grid = gridOf(PInvoiceGridName);
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own);
        const int offerDigits = AMBSystem::SetupDigits(db, CompanyPrefix).amount;
        const PurchaseOrderTables& order = PurchaseOrderTablesOf(RefInvoiceType);
        const AMBSystem::SourceLines& billing = AMBSystem::PurchaseOrderBilling(RefInvoiceType);
        const std::string stem = local ? "LPO" : "IPO";
        // Builds column names such as LPO_Qty or IPO_Qty. It returns a temporary string, so the
        // c_str() taken from it is valid only within the same statement and must not be kept.
        auto column = [&](const char* name) { return stem + name; };
        using AMBSystem::Required;

        const Db::Recordset master =
            db.query(std::string("SELECT * FROM ") + order.master + " WHERE " + order.numberColumn + " = ?", {PONo});
        double taxRate = 0;
        // If the order has no master row, the invoice's fields keep their values, the tax rate
        // stays 0 and the lines are still queried.
        if (!master.empty()) {
            VendorCode = Required(master, "Vendor_Code").toString();
            VendorName = Required(master, "Vendor_name").toString();
            CurrencyCode = Required(master, "Currency_Code").toString();
            PurchaseInvFCAmount = Required(master, column("_FC_Discount_Amount").c_str()).toDouble();
            PurchaseInvDiscPercent = Required(master, column("_Discount_Percent").c_str()).toDouble();
            if (local) {
                POTaxAmount = Required(master, "LPO_TaxAmount").toDouble();
                if (!master["LPO_TaxRate"].isNull()) taxRate = master["LPO_TaxRate"].toDouble();
                DiscountPercent = PurchaseInvDiscPercent;
            } else {
                // Both values are dropped; the calls just make an import order without an exchange
                // rate or a date fail.
                Required(master, "Exchange_Rate");
                Required(master, "IPO_Date");
            }
        }

        // Only what no processed invoice has billed, of the order or of its receipts, and what was
        // not sent back against its receipts.
        Db::Recordset line = db.query(std::string("SELECT * FROM (SELECT o.*, ") + TakenQuantitySql(order) +
                                          " AS Billed FROM " + order.detail + " o WHERE o." + order.numberColumn +
                                          " = ?) x WHERE x.Billed < x." + order.quantityColumn +
                                          " - 0.0000001 ORDER BY x.SL_No",
                                      {PONo});
        // Unlike the receipts' offer, this resizes even when no line is left, so the grid shrinks
        // to row 0 alone.
        grid.setRows(static_cast<int>(line.recordCount()) + 1);
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            RowFiller cells(grid, r, line);
            cells.text(G::Tick, "-1");
            cells.text(G::OrderNo, PONo);
            // These columns describe a receipt or a vendor's reference, which this loader does not
            // supply; emptying them keeps an earlier filling from showing through.
            for (int col : {G::OrderDate, G::VendorRefNo, G::VendorRefDate, G::VendorRefShown, G::GRNNo, G::GRNDate,
                            G::FullOrderNo, G::ReceiptKind})
                cells.text(col, "");
            cells.putItem(false);
            if (filled(line["Unit_Qty"])) cells.put(G::UnitQty, "Unit_Qty");
            // The full ordered quantity goes in first, and leaveUnbilled reduces it at the end if
            // part of the line is taken.
            cells.put(G::Quantity, column("_Qty").c_str());
            const double price = cells.value(column("_Unit_Price").c_str());
            cells.put(G::FCUnitPrice, column("_Unit_Price").c_str());
            // A discount of 2 on a price of 50 gives 4 percent; a price of zero ends the load.
            cells.putNumber(G::DiscountPercent, divided(cells.value(column("_Item_Discount_amount").c_str()) * 100, price));
            cells.put(G::FCUnitDiscount, order.discountColumn);
            cells.put(G::Amount, column("_Item_Amount").c_str());
            cells.put(G::FCAmount, order.amountColumn);
            cells.put(G::UnitDiscount, column("_Item_Discount_amount").c_str());
            cells.putWhenFilled(G::ProjectNo, "Proj_No");
            cells.put(G::SourceLine, "SL_No");
            cells.put(G::UnitPrice, column("_Unit_Price").c_str());
            cells.put(G::SourceAmount, column("_Item_Amount").c_str());
            cells.put(G::SourceFCAmount, order.amountColumn);
            cells.put(G::SourceUnitPrice, column("_Unit_Price").c_str());
            cells.putShares(column("_Overall_Disc").c_str(), column("_Overall_FC_Disc").c_str());
            // The rate comes from the order's master, not from the line, and only for a local
            // order. For other lines the cell is not written, where putTaxRate would put "0".
            if (local && Text::Trim(line["TaxType"].toString()) == "Taxable") cells.putNumber(G::TaxRate, taxRate);
            // Has to stay the last step of the row, because it replaces the quantity, amounts,
            // shares and nets written above for the full line.
            if (const AMBSystem::Take take = AMBSystem::TakeIn(line, billing, line["Billed"].toDouble()); take.line.taken > 0)
                cells.leaveUnbilled(take, offerDigits);
        }
        return true;
    });
}

}  // namespace AMBPurchase
