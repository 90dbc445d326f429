/*
 * Stores an order's header as one LPO_Master row and its grid lines as LPO_Detail rows, and reads
 * both back into the object and the grid. Creating and updating check the header first, then hand
 * callbacks to the shared document routines: one works out the figures from the grid, the other
 * writes the rows. The figures must be worked out before the rows are written, because the master
 * row takes its amounts from the object's fields and the detail rows take theirs from figures_. A
 * refused check returns false through fail, while a missing grid or a Null in a required column
 * throws.
 */
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBPurchase/LPO.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBInventory/CardTaxMarks.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

using AMBSystem::RowWriter;
using namespace LPOGrid;

constexpr const char* kInvalidNumber = "Invalid LPO No.";

// Throws instead of returning false, so code that uses the reference needs no null check of its
// own. LoadLPODetails makes the same check itself because it needs a grid it can write to.
const GridModel::Grid& gridOf(const GridModel::Grid* grid) {
    if (grid == nullptr) throw std::runtime_error("No grid of order lines");
    return *grid;
}

// Null for an empty text, else the text.
Db::Value orNull(const std::string& text) { return AMBSystem::TextOrNull(text); }

// A column that must hold a value; an error naming it when it holds none.
const Db::Value& required(const Db::Recordset& row, const char* column) {
    const Db::Value& value = row[column];
    if (value.isNull()) throw std::runtime_error(std::string("Invalid use of Null: ") + column);
    return value;
}

// A Null column leaves the property as it was, so an object reused for a second order keeps the
// earlier date there.
void copyDate(const Db::Recordset& row, const char* column, Text::DateTime& property) {
    if (!row[column].isNull()) property = row[column].toDateTime();
}

}  // namespace

// Runs before the checks for empty texts, so that a number or code made only of blanks counts as
// missing.
void LPO::trimTexts() {
    trimHeader();
    for (std::string* text : {&LPONo, &LPOComments, &RFQNo})
        *text = Text::Trim(*text);
}

// Stops at the first missing value, so the caller gets one text at a time. Only header fields are
// looked at here; the lines are checked later, by the figures step and by SaveLPODetails.
bool LPO::ValidateLPO() {
    trimTexts();
    if (!headerValid()) return false;
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    if (VendorName.empty()) return fail("Invalid Vendor Name.");
    if (CurrencyCode.empty()) return fail("Invalid Currency Code.");
    return true;
}

bool LPO::Create_LPO() {
    if (!ValidateLPO()) return false;
    Db::Connection& db = *AdoConnectionObject;
    return AMBSystem::SaveNewDocument(db, LPOKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      [&](const std::string&) { return figuresOfGrid(db); },
                                      [&](const std::string& number, int32_t identity) {
                                          // The number and identity go into the fields before any
                                          // row is written, because the master row and each detail
                                          // row are stored under LPONo.
                                          LPONo = number;
                                          LPOIdentity = identity;
                                          if (!SaveLPOMaster(db, AMBSystem::MasterSave::New)) return false;
                                          return SaveLPODetails(db) || fail("Invalid Details");
                                      });
}

bool LPO::Update_LPO() {
    if (!ValidateLPO()) return false;
    // An update never draws a number, so the caller must have LPONo set, from an earlier save or a
    // load.
    if (LPONo.empty()) return fail(kInvalidNumber);
    Db::Connection& db = *AdoConnectionObject;
    // Only a stored order that is not processed yet is saved again; anything else would make a
    // new order or rewrite a processed one.
    return AMBSystem::SaveDocumentUpdate(db, LPOKind, LPONo, Shown, errDesc_,
                                         [&](const std::string&) { return figuresOfGrid(db); }, [&] {
        // SaveLPODetails only inserts, numbering from 1 again, so the order's earlier detail rows
        // must be gone by the time it runs.
        return SaveLPOMaster(db, AMBSystem::MasterSave::Update) && SaveLPODetails(db);
    });
}

// The grid's quantities to the company's digits and its lines marked as their cards say, then
// its figures.
bool LPO::figuresOfGrid(Db::Connection& db) {
    // The order matters: a refused quantity stops the work before the grid is marked, and both the
    // tax rate and the tax marks must be in place before workOutFigures, which reads LPOTaxPercent
    // and the Taxable column. Figures worked out earlier would charge tax by the caller's marks.
    if (!quantitiesTakeCompanyDigits(db)) return false;
    if (!readTaxRate(db)) return false;
    takeCardTaxMarks(db);
    workOutFigures(gridOf(GridName));
    return true;
}

bool LPO::SaveLPOMaster(Db::Connection& db, AMBSystem::MasterSave kind) {
    // Comes before the row is built, because the row stores the three currency fields handed over
    // here.
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
    RowWriter row;
    row.set("LPO_Date", LPODate)
        .set("LPO_Due_Date", LPODueDate)
        .set("Vendor_Code", VendorCode)
        .set("Vendor_Name", VendorName)
        .set("LPO_Comments", orNull(LPOComments))
        .set("RFQ_No", orNull(RFQNo))
        .set("LPO_Discount_Percent", LPODiscountPercent)
        .set("LPO_FC_Discount_Amount", LPOFCDiscountAmount)
        .set("LPO_Discount_Amount", LPODiscountAmount)
        .set("LPO_FC_Subtotal", LPOFCSubtotal)
        .set("LPO_SubTotal", LPOSubTotal)
        .set("LPO_FC_Total_Amount", LPOFCTotalAmount)
        .set("LPO_Total_Amount", LPOTotalAmount)
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_Code", CurrencyCode)
        .set("Currency_Symbol", CurrencySymbol)
        .set("Last_Update", LastUpdate)
        .set("Purchase_Type", Purchase_Type)
        .set("TaxCode", TaxCode)
        .set("TaxDescription", TaxDescription)
        .set("LPO_TaxRate", LPOTaxPercent)
        .set("LPO_TaxAmount", LPOTaxAmount);
    // The prefixes are written only with a new order; an update leaves the stored ones alone.
    if (kind == AMBSystem::MasterSave::New)
        row.set("Company_Prefix", CompanyPrefix).set("Branch_Prefix", BranchPrefix).set("Document_Prefix", DocumentPrefix);
    // The identity is held as a double in the object and goes to the database routine as a 32-bit
    // whole number.
    AMBSystem::SaveDocumentMaster(db, LPOTables, std::move(row), LPONo, static_cast<int32_t>(LPOIdentity), kind);
    return true;
}

bool LPO::quantitiesTakeCompanyDigits(Db::Connection& db) {
    const GridModel::Grid& grid = gridOf(GridName);
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    // Checks each counted line, also those with no quantity that will not be stored, and stops at
    // the first refusal. With 2 quantity digits, 1.255 is refused rather than rounded.
    for (int row = 1; row <= LPOLineCount(grid); ++row)
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(grid.value(row, Quantity), quantityDigits))
            return fail(*refused);
    return true;
}

void LPO::takeCardTaxMarks(Db::Connection& db) {
    if (GridName == nullptr) return;
    // Writes into the caller's own grid, so the form's Taxable column can change during a save.
    AMBInventory::MarkLinesByCards(db, CompanyPrefix, *GridName, {.itemCode = ItemCode, .mark = Taxable},
                                   LPOLineCount(*GridName));
}

bool LPO::SaveLPODetails(Db::Connection& db) {
    const GridModel::Grid& grid = gridOf(GridName);
    // The rows to store are collected before the first insert, so a missing account on a late line
    // is found while no detail row has been written yet.
    std::vector<int> lines;
    for (int row = 1; row <= LPOLineCount(grid); ++row) {
        // Tested before the quantity, so a line that would not be stored still needs an account.
        if (grid.text(row, AccountNo).empty()) return fail("Invalid Account No");
        if (LPOStoresRow(grid, row)) lines.push_back(row);
    }
    // Reached with an empty grid, and also when no line has a quantity above 0.
    if (lines.empty()) return fail("Invalid Details");
    // An order without a discount stores no shares.
    const bool shared = figures_.discount > 0;

    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = lines[i];
        // figures_.lines has one entry for each counted grid line, stored or not, so it is indexed
        // by grid row and not by i. With rows 1 to 3 and no quantity on row 2, lines holds 1 and
        // 3; the second insert has i = 1 and r = 3, takes SL_No 2 and reads figures_.lines[2].
        const AMBAccounts::LineFigure& figure = figures_.lines[r - 1];
        auto text = [&](int col) { return Text::Trim(grid.text(r, col)); };
        RowWriter line;
        line.set("LPO_No", LPONo).set("SL_No", static_cast<int64_t>(i + 1));
        // The grid holds the code without the company prefix, the table with it: prefix "01" and
        // code "A100" are stored as "01A100".
        if (!text(ItemCode).empty()) line.set("Item_Code", CompanyPrefix + text(ItemCode));
        line.setWhenNotBlank("Vendor_Item_Code", text(VendorItemCode)).setWhenNotBlank("Item_Name", text(ItemName));
        if (const std::string unit = grid.text(r, Unit); !Text::TrimView(unit).empty()) {
            // The first dash separates the two parts: "Box-Month" gives Unit_Name "Box" and
            // Period_Type "Month". Without a dash the whole text is the unit name and Period_Type
            // is not set. LoadLPODetails joins the parts again with the same dash.
            const size_t dash = unit.find('-');
            line.set("Unit_Name", unit.substr(0, dash));
            if (dash != std::string::npos) line.set("Period_Type", unit.substr(dash + 1));
        }
        // A blank or zero unit quantity is stored as 1, since processing multiplies it by the
        // ordered quantity and a 0 would put nothing on order.
        const double unitQty = grid.value(r, UnitQty);
        line.set("FOC_Flag", grid.value(r, FreeOfCharge))
            .setWhenNotBlank("Unit_Code", text(UnitCode))
            .set("Unit_Qty", unitQty == 0 ? 1.0 : unitQty)
            .set("LPO_Qty", grid.value(r, Quantity))
            .set("LPO_Unit_Price", grid.value(r, UnitPrice))
            .set("LPO_Item_Discount_Percent", grid.value(r, DiscountPercent))
            .set("LPO_Item_Discount_amount", grid.value(r, DiscountAmount))
            .set("LPO_Item_Amount", figure.amount)
            .set("LPO_FCItem_Discount_Amount", grid.value(r, DiscountAmount))
            .set("LPO_FCItem_Amount", figure.amount)
            .set("Account_No", grid.text(r, AccountNo))
            .setWhenNotBlank("Proj_No", text(ProjectNo));
        if (shared) line.set("LPO_Overall_FC_Disc", figure.discountShare).set("LPO_Overall_Disc", figure.discountShare);
        // Accepts the same two spellings as TickedTaxable, which the figures use. The two must
        // agree, because processing works the tax out again from the TaxType stored here.
        const std::string& taxable = grid.text(r, Taxable);
        line.set("TaxType", taxable == "True" || taxable == "1" ? "Taxable" : "Exempted")
            .set("Last_Update", LastUpdate)
            .insert(db, "LPO_Detail");
    }
    return true;
}

bool LPO::Get_LPO() {
    trimTexts();
    if (ConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (LPONo.empty()) return fail("Invalid LPO Number");
    // Returned refusals and thrown errors both pass through RunVerb with errDesc_, which is why
    // the required columns can simply throw.
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto own = Db::Connection::open(ConnectionString);
        const Db::Recordset row = own->query("SELECT * FROM LPO_Master WHERE LPO_No = ?", {LPONo});
        // Tested before any property is touched, so an unknown number leaves the object's other
        // fields as they were.
        if (row.empty()) return fail("Invalid LPO Number");
        using AMBSystem::CopyWhenNotNull;
        copyDate(row, "LPO_Date", LPODate);
        CopyWhenNotNull(row, "Company_Prefix", CompanyPrefix);
        CopyWhenNotNull(row, "Branch_Prefix", BranchPrefix);
        CopyWhenNotNull(row, "Document_Prefix", DocumentPrefix);
        CopyWhenNotNull(row, "LPO_Identity", LPOIdentity);
        copyDate(row, "LPO_Due_Date", LPODueDate);
        CopyWhenNotNull(row, "Vendor_Code", VendorCode);
        CopyWhenNotNull(row, "Vendor_Name", VendorName);
        CopyWhenNotNull(row, "LPO_Total_Amount", LPOTotalAmount);
        AMBSystem::CopyText(row, "LPO_Comments", LPOComments);
        AMBSystem::CopyText(row, "RFQ_No", RFQNo);
        CopyWhenNotNull(row, "fulfilled_Flag", FulFilledFlag);
        CopyWhenNotNull(row, "Allow_Cancel_Flag", AllowCancelFlag);
        CopyWhenNotNull(row, "LPO_Discount_Percent", LPODiscountPercent);
        CopyWhenNotNull(row, "LPO_Discount_Amount", LPODiscountAmount);
        CopyWhenNotNull(row, "LPO_FC_Discount_Amount", LPOFCDiscountAmount);
        CopyWhenNotNull(row, "LPO_SubTotal", LPOSubTotal);
        CopyWhenNotNull(row, "LPO_FC_Subtotal", LPOFCSubtotal);
        CopyWhenNotNull(row, "LPO_FC_Total_Amount", LPOFCTotalAmount);
        CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
        // An order in the home currency gets a rate of 1, as does a foreign one with no stored
        // rate.
        ExchangeRate = ForeignCurrencyFlag && !row["Exchange_Rate"].isNull() ? row["Exchange_Rate"].toDouble() : 1;
        CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
        CopyWhenNotNull(row, "Currency_Symbol", CurrencySymbol);
        CopyWhenNotNull(row, "Cancel_Flag", CancelFlag);
        CopyWhenNotNull(row, "Processed_Flag", ProcessedFlag);
        const std::string type = row["Purchase_Type"].toString();
        // An order stored without a type is taken as an item order, the same default the property
        // starts with.
        Purchase_Type = type.empty() ? "Item" : type;
        CopyWhenNotNull(row, "TaxCode", TaxCode);
        CopyWhenNotNull(row, "TaxDescription", TaxDescription);
        CopyWhenNotNull(row, "LPO_TaxRate", LPOTaxPercent);
        CopyWhenNotNull(row, "LPO_TaxAmount", LPOTaxAmount);
        // Comes after the header fields, because the loading of the lines looks at ProcessedFlag
        // to size the grid.
        return LoadLPODetails(*own);
    });
}

bool LPO::LoadLPODetails(Db::Connection& own) {
    if (GridName == nullptr) throw std::runtime_error("No grid of order lines");
    GridModel::Grid& grid = *GridName;
    Db::Recordset lines = own.query("SELECT * FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No", {LPONo});
    const int n = static_cast<int>(lines.recordCount());
    // Row 0 is not a line, so n lines need n + 1 rows, and resizing adds a blank one below them.
    // Three lines give 5 rows: lines in 1 to 3 and row 4 empty. An order that is not processed
    // keeps a grid that is already large enough.
    if (ProcessedFlag || grid.rows() < n + 1) grid.setRows(n + 2);
    // Both helpers look at the row the recordset stands on, so they follow moveNext in the loop
    // below.
    auto present = [&](const char* column) {
        return !lines[column].isNull() && !lines[column].toString().empty();
    };
    // A Null number stops the load with an error naming the column, instead of showing a 0 that
    // the next save would store.
    auto number = [&](const char* column) { return Text::CStr(required(lines, column).toDouble()); };
    for (int row = 1; !lines.eof(); lines.moveNext(), ++row) {
        // Drops the first two characters, where saving puts the company prefix: "01A100" is shown
        // as "A100". The round trip relies on a prefix of two characters.
        if (present("Item_Code")) grid.setText(row, ItemCode, AMBAccounts::Mid(lines["Item_Code"].toString(), 3, std::string::npos));
        if (present("Vendor_Item_Code")) grid.setText(row, VendorItemCode, lines["Vendor_Item_Code"].toString());
        if (present("Item_Name")) grid.setText(row, ItemName, lines["Item_Name"].toString());
        if (present("Unit_Name"))
            grid.setText(row, Unit, lines["Unit_Name"].toString() +
                                        (present("Period_Type") ? "-" + lines["Period_Type"].toString() : ""));
        if (present("Unit_Code")) grid.setText(row, UnitCode, lines["Unit_Code"].toString());
        grid.setText(row, UnitQty, number("Unit_Qty"));
        grid.setText(row, Quantity, number("LPO_Qty"));
        grid.setText(row, UnitPrice, number("LPO_Unit_Price"));
        grid.setText(row, DiscountPercent, number("LPO_Item_Discount_Percent"));
        grid.setText(row, DiscountAmount, number("LPO_Item_Discount_amount"));
        // Both amount columns, so an order loaded and saved unchanged keeps its amounts.
        grid.setText(row, HomeAmount, number("LPO_Item_Amount"));
        grid.setText(row, Amount, number("LPO_Item_Amount"));
        const std::string account = required(lines, "Account_No").toString();
        // The shortened account is for display; the full one goes into AccountNo, the column that
        // saving reads. Projects are handled the same way.
        grid.setText(row, AccountShown, AMBAccounts::Mid(account, 7, std::string::npos));
        grid.setText(row, AccountNo, account);
        if (present("Proj_No")) {
            grid.setText(row, ProjectShown, AMBAccounts::Mid(lines["Proj_No"].toString(), 8, std::string::npos));
            grid.setText(row, ProjectNo, lines["Proj_No"].toString());
        }
        const bool free = required(lines, "FOC_Flag").toDouble() != 0;
        grid.setText(row, FreeOfCharge, free ? "1" : "0");
        // Set for lines that are not free too, so that a reused grid row loses the bold of the
        // line it showed before.
        grid.setBold(GridModel::CellRange(row, 0, row, FreeOfCharge), free);
        // Any other stored tax type, "Exempted" included, unticks the line.
        grid.setText(row, Taxable, lines["TaxType"].toString() == "Taxable" ? "1" : "0");
    }
    return true;
}

}  // namespace AMBPurchase
