// Saving a sales return from its grid and loading a saved one back; the class's look-ups.

#include "Components/AMBSales/SalesReturn.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSales/LibraryTitle.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBSystem::RowWriter;
using namespace SalesReturnGrid;

// Shared by Get_Sales_Rtn for an empty number and by loadMaster for a number that finds no row, so
// the caller gets the same text in both cases.
constexpr const char* kInvalidNumber = "Invalid Sales Return Number";
// Where a line without a location of its own is stored: the system's default location.
constexpr int kDefaultLocationId = 1;
// Stored together with kDefaultLocationId on the same line, so the two must go on naming the same
// location.
constexpr const char* kDefaultLocationName = "Location1";

// A line's project number as the grid shows it: its identity, from the eighth character.
void putProject(GridModel::Grid& grid, int r, const std::string& project) {
    // A line without a project leaves both cells as they are. Otherwise ProjectNo gets the whole
    // number and ProjectShown what follows the first seven characters: "AB01PRJ0012" is shown as
    // "0012". A number shorter than seven characters fills ProjectNo alone, because substr throws
    // when its start lies past the end.
    if (project.empty()) return;
    if (project.size() >= 7) grid.setText(r, ProjectShown, project.substr(7));
    grid.setText(r, ProjectNo, project);
}

}  // namespace

// The result is false in every case, so a refusing method can leave its reason in ErrDesc and
// return in one statement.
bool SalesReturn::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// Runs before either save does anything else, and stops at the first refusal, so ErrDesc names one
// problem at a time.
bool SalesReturn::Validation() {
    if (const auto refusal =
            AMBSystem::DocumentHeaderRefusal(AdoConnectionObject, CompanyPrefix, DocumentPrefix, BranchPrefix))
        return fail(*refusal);
    if (CustomerCode.empty()) return fail("Invalid Customer Code.");
    if (CustomerName.empty()) return fail("Invalid Customer Name.");
    // The amounts tested are those the caller set, since the return's own figures are worked out
    // later in the save. Zero passes; only a negative amount is refused.
    if (SalesRtnTotalAmount < 0) return fail("Invalid Sales Return Total Amount.");
    if (SalesRtnSubTotal < 0) return fail("Invalid Sales Return Sub Total.");
    if (CurrencyCode.empty()) return fail("Invalid Currency Code.");
    return true;
}

bool SalesReturn::Create_Sales_Rtn() {
    if (!Validation()) return false;
    Db::Connection& db = *AdoConnectionObject;
    // The number is kept first, so SalesRtnNo already holds it while the figures are worked out.
    // The tax comes before the figures, and a refusal by takeTax skips them. workOutFigures
    // returns nothing, so the comma expression supplies the true.
    const auto figures = [&](const std::string& number) {
        SalesRtnNo = number;
        return takeTax(db) && (workOutFigures(db), true);
    };
    // The second callback writes the rows. It needs the first to have run, because the detail
    // lines take their amounts from figures_. Number and identity are set on the object before the
    // master row is built, as both row writers read them from there.
    return AMBSystem::SaveNewDocument(db, SalesReturnKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      figures, [&](const std::string& number, int32_t identity) {
                                          SalesRtnNo = number;
                                          SalesRtnIdentity = identity;
                                          return Create_Sales_Rtn_Master(db, AMBSystem::MasterSave::New) &&
                                                 Create_Sales_Rtn_Detail(db);
                                      });
}

bool SalesReturn::Update_Sales_Rtn() {
    if (!Validation()) return false;
    Db::Connection& db = *AdoConnectionObject;
    // The number handed in is ignored: an update keeps the SalesRtnNo the caller set. Tax and
    // figures are worked out again just as for a new return, so changed grid lines also change the
    // stored totals.
    const auto figures = [&](const std::string&) { return takeTax(db) && (workOutFigures(db), true); };
    return AMBSystem::SaveDocumentUpdate(db, SalesReturnKind, SalesRtnNo, Shown, errDesc_, figures, [&] {
        return Create_Sales_Rtn_Master(db, AMBSystem::MasterSave::Update) && Create_Sales_Rtn_Detail(db);
    });
}

bool SalesReturn::Create_Sales_Rtn_Master(Db::Connection& db, AMBSystem::MasterSave kind) {
    // The currency is settled in plain strings and copied back into the trimmed properties before
    // the row is built, so the stored row and the object carry the same code and symbol.
    std::string code = CurrencyCode, symbol = CurrencySymbol;
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, code, symbol);
    CurrencyCode = code;
    CurrencySymbol = symbol;
    RowWriter row;
    row.set("Company_Prefix", CompanyPrefix)
        .set("Branch_Prefix", BranchPrefix)
        .set("Document_Prefix", DocumentPrefix)
        .set("Sales_Rtn_Date", SalesRtnDate)
        .set("Customer_Code", CustomerCode)
        .set("Customer_Name", CustomerName)
        .set("Payment_Terms", PaymentTerms)
        .set("Payment_Type", PaymentType)
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_Code", CurrencyCode)
        .set("Currency_Symbol", CurrencySymbol)
        .set("Sales_Rtn_SubTotal", SalesRtnSubTotal)
        .set("Sales_Rtn_Disc_Amount", SalesRtnDiscAmount)
        .set("Sales_Rtn_Total_Amount", SalesRtnTotalAmount)
        .set("Sales_Rtn_FC_SubTotal", SalesRtnFCSubTotal)
        .set("Sales_Rtn_FC_Disc_Amount", SalesRtnFCDiscAmount)
        .set("Sales_Rtn_FC_Total_Amount", SalesRtnFCTotalAmount)
        .set("Cancel_Flag", CancelFlag)
        .set("Allow_Cancel_Flag", AllowCancelFlag)
        .set("Processed_Flag", ProcessedFlag);
    // A RefNo of blanks alone counts as no source, and then all three reference columns stay out
    // of the row. Create_Sales_Rtn_Detail makes the same test to choose its rows; keep the two
    // alike, or a master without a source could get lines picked as if it had one.
    if (!Text::Trim(RefNo).empty()) row.set("Ref_No", RefNo).set("Ref_Date", RefDate).set("Ref_Doc_Type", RefDocType);
    // A return in home currency is stored at rate 1.0 whatever ExchangeRate holds, which matches
    // how loadMaster reads it back.
    row.set("Sales_Rtn_Comments", SalesRtnComments)
        .set("Employee_ID", EmployeeID)
        .set("Employee_Name", EmployeeName)
        .set("Year_End_Flag", YearEndFlag)
        .set("Exchange_Rate", ForeignCurrencyFlag ? ExchangeRate : 1.0)
        .set("TaxCode", TaxCode)
        .set("TaxDescription", TaxDescription)
        .set("TaxRate", TaxRate)
        .set("TaxAmount", TaxAmount)
        .set("Last_Update", LastUpdate);
    // The row is moved away here, so no column can be added after this call. The identity is held
    // as a double and narrowed to a 32-bit integer for the table.
    AMBSystem::SaveDocumentMaster(db, SalesReturnTables, std::move(row), SalesRtnNo,
                                  static_cast<int32_t>(SalesRtnIdentity), kind);
    return true;
}

// Writes one detail row for each grid row that SalesReturnRows picks, with amounts from figures_.
// It relies on workOutFigures having run on the same grid with the same reference number.
bool SalesReturn::Create_Sales_Rtn_Detail(Db::Connection& db) {
    const GridModel::Grid& grid = GridModel::Require(SalRetGridName, "return lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    const bool credited = figures_.credited;
    const std::vector<int> rows = SalesReturnRows(grid, !Text::Trim(RefNo).empty());
    // SL_No runs on over the whole table, not within one return. With 120 as the highest number
    // the first line gets 121; on an empty table COALESCE gives 0 and the first line gets 1.
    int64_t slNo = db.scalar("SELECT COALESCE(MAX(SL_No), 0) FROM Sales_Return_Detail").toInt64();
    AMBSystem::RowBatch stored(db, "Sales_Return_Detail");
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        const std::string code = Text::Trim(grid.text(r, ItemCode));
        // Figures and rows are paired by position, not by a key. With grid rows 2 and 5 ticked, i
        // = 0 pairs row 2 with the first figure and i = 1 pairs row 5 with the second. A row
        // skipped inside this loop without stepping i would give later lines the wrong amounts.
        const AMBAccounts::LineFigure& figure = figures_.figures.lines[i];
        auto number = [&](int col) { return grid.value(r, col); };
        // A quantity finer than the company's quantity digits refuses the whole return, not just
        // this line. The method then leaves before the final flush and its false goes back through
        // the save.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(number(ReturnQty), quantityDigits)) return fail(*refused);
        RowWriter line;
        // The grid shows the code without the company prefix, so it is put back here: prefix "01"
        // and code "A100" are stored as "01A100". Populate_Details takes it off again.
        line.set("Sales_Rtn_No", SalesRtnNo)
            .set("Item_Code", CompanyPrefix.str() + code)
            .set("Item_Name", Text::Trim(grid.text(r, ItemName)))
            .set("Unit_Code", number(UnitCode));
        AMBSystem::SetUnitColumns(line, grid.text(r, Unit));
        line.set("Unit_Qty", number(UnitQty))
            .set("Sales_Rtn_Qty", number(ReturnQty))
            .set("Sales_Rtn_FC_Unit_Price", number(FCUnitPrice));
        // Written only when the discount is made up of the lines' shares of their source's
        // discount. For a return with a discount of its own these columns stay out of the row.
        if (credited)
            line.set("Invoice_OverAll_FCDisc", figure.discountShare).set("Invoice_OverAll_Disc", figure.discountShare);
        // Prices and discounts per unit come from the grid, but the line amounts come from the
        // worked-out figures. The grid's own FCAmount and HomeAmount cells are not read here.
        line.set("Sales_Rtn_FC_Disc_Amount", number(FCUnitDiscount))
            .set("Sales_Rtn_FC_Item_Amount", figure.amount)
            .set("Sales_Rtn_Unit_Price", number(HomeUnitPrice))
            .set("Sales_Rtn_Disc_Amount", number(HomeUnitDiscount))
            .set("Sales_Rtn_Item_Amount", figure.amount);
        line.setWhenNotBlank("Proj_No", grid.text(r, ProjectNo));
        // The goods come back where the source line took them from.
        const bool located = number(LocationCode) != 0;
        // The location code alone decides. With code 0 the line goes to the default name and ID
        // even when the grid shows a location name, so name and ID come from the same place.
        line.set("Location_Name", located ? Text::Trim(grid.text(r, SalesReturnGrid::LocationName)) : kDefaultLocationName)
            .set("Location_ID", located ? number(LocationCode) : kDefaultLocationId)
            .set("Inventory_Value", number(InventoryValue))
            .set("Ref_SL_No", number(SourceLineNo))
            .set("SL_No", ++slNo)
            .set("Last_Update", LastUpdate);
        stored.add(line);
    }
    // Must come after the last add and before success is reported, so that lines still held in the
    // batch reach the table.
    stored.flush();
    return true;
}

bool SalesReturn::Get_Sales_Rtn() {
    if (SalesRtnNo.empty()) return fail(kInvalidNumber);
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared outside the call so that a connection opened for this read lives until the row
        // has been copied into the properties.
        std::unique_ptr<Db::Connection> own;
        return loadMaster(AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own));
    });
}

bool SalesReturn::loadMaster(Db::Connection& db) {
    const Db::Recordset row = db.query("SELECT * FROM Sales_Return_Master WHERE Sales_Rtn_No = ?", {SalesRtnNo});
    // Checked before anything is copied, so an unknown number leaves the properties as they were.
    if (row.empty()) return fail(kInvalidNumber);
    loadMaster(row);
    return true;
}

// Where a column is Null the property keeps what the object held before: its default in a fresh
// object, the earlier return's value in one that is used again.
void SalesReturn::loadMaster(const Db::Recordset& row) {
    using AMBSystem::CopyWhenNotNull;
    auto text = [&](const char* column, TrimmedText& property) {
        if (!row[column].isNull()) property = row[column].toString();
    };
    auto date = [&](const char* column, Text::DateTime& property) {
        if (!row[column].isNull()) property = row[column].toDateTime();
    };
    date("Sales_Rtn_Date", SalesRtnDate);
    text("Company_Prefix", CompanyPrefix);
    text("Branch_Prefix", BranchPrefix);
    text("Document_Prefix", DocumentPrefix);
    // An empty text is skipped as well as a Null, so the identity is converted only when there is
    // something to convert.
    if (!row["Sales_Rtn_Identity"].isNull() && !row["Sales_Rtn_Identity"].toString().empty())
        SalesRtnIdentity = row["Sales_Rtn_Identity"].toDouble();
    text("Customer_Code", CustomerCode);
    text("Customer_Name", CustomerName);
    text("Payment_Terms", PaymentTerms);
    text("Payment_Type", PaymentType);
    text("Sales_Rtn_Comments", SalesRtnComments);
    // Has to be read before the exchange rate at the end, which depends on this flag.
    CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
    text("Currency_Code", CurrencyCode);
    text("Currency_Symbol", CurrencySymbol);
    CopyWhenNotNull(row, "Sales_Rtn_SubTotal", SalesRtnSubTotal);
    CopyWhenNotNull(row, "Sales_Rtn_Disc_Amount", SalesRtnDiscAmount);
    CopyWhenNotNull(row, "TaxRate", TaxRate);
    CopyWhenNotNull(row, "TaxAmount", TaxAmount);
    CopyWhenNotNull(row, "TaxCode", TaxCode);
    CopyWhenNotNull(row, "TaxDescription", TaxDescription);
    CopyWhenNotNull(row, "Sales_Rtn_Total_Amount", SalesRtnTotalAmount);
    CopyWhenNotNull(row, "Sales_Rtn_FC_SubTotal", SalesRtnFCSubTotal);
    CopyWhenNotNull(row, "Sales_Rtn_FC_Disc_Amount", SalesRtnFCDiscAmount);
    CopyWhenNotNull(row, "Sales_Rtn_FC_Total_Amount", SalesRtnFCTotalAmount);
    CopyWhenNotNull(row, "Cancel_Flag", CancelFlag);
    CopyWhenNotNull(row, "Allow_Cancel_Flag", AllowCancelFlag);
    CopyWhenNotNull(row, "Processed_Flag", ProcessedFlag);
    text("Employee_ID", EmployeeID);
    text("Employee_Name", EmployeeName);
    CopyWhenNotNull(row, "Year_End_Flag", YearEndFlag);
    CopyWhenNotNull(row, "Ref_No", RefNo);
    date("Ref_Date", RefDate);
    CopyWhenNotNull(row, "Ref_Doc_Type", RefDocType);
    // A home currency return gets rate 1 without a look at the stored column. For a foreign one a
    // Null rate leaves the property alone.
    if (!ForeignCurrencyFlag)
        ExchangeRate = 1;
    else
        CopyWhenNotNull(row, "Exchange_Rate", ExchangeRate);
}

// Expects SalesRtnNo to be set and the master loaded first, since the tick column follows
// ProcessedFlag and CancelFlag rather than anything in the detail rows.
bool SalesReturn::Populate_Details() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        std::unique_ptr<Db::Connection> own;
        Db::Recordset line = AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own)
                                 .query("SELECT * FROM Sales_Return_Detail WHERE Sales_Rtn_No = ? ORDER BY SL_No",
                                        {SalesRtnNo});
        // A return without stored lines gives false with no message set here, and leaves the grid
        // untouched because the grid is not looked up until after this test.
        if (line.empty()) return false;
        GridModel::Grid& grid = GridModel::Require(SalRetGridName, "return lines");
        // Room for the heading, the lines and one spare row: three lines make five rows, with the
        // heading in row 0, the lines in rows 1 to 3 and row 4 for the next entry. Without a
        // source, an empty item code in that row is what ends the lines on the next save.
        grid.setRows(static_cast<int>(line.recordCount()) + 2);
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            // Columns a stored line must have are read through this; those that may be Null go
            // through putWhenNotNull or a test of their own, and a Null then leaves the cell as it
            // was.
            auto required = [&](const char* column) -> const Db::Value& { return AMBSystem::Required(line, column); };
            // Goes through a double, so the cell gets the number as Text::CStr writes it.
            // putStored below keeps the stored value's own text instead.
            auto putNumber = [&](int col, const char* column) {
                grid.setText(r, col, Text::CStr(required(column).toDouble()));
            };
            auto putStored = [&](int col, const char* column) { grid.setText(r, col, required(column).toString()); };
            auto putWhenNotNull = [&](int col, const char* column) {
                if (!line[column].isNull()) grid.setText(r, col, line[column].toString());
            };
            // A processed return shows its lines ticked, an open one shows them unticked. For a
            // cancelled return that was not processed the cell is not written at all.
            if (ProcessedFlag)
                grid.setText(r, Selected, "-1");
            else if (!CancelFlag)
                grid.setText(r, Selected, "0");
            if (!line["Item_Code"].isNull())
                grid.setText(r, ItemCode, AMBInventory::CodeWithoutCompany(line["Item_Code"].toString()));
            putWhenNotNull(ItemName, "Item_Name");
            putWhenNotNull(UnitCode, "Unit_Code");
            // Joins the two columns into the single text the Unit column holds: "Licence" with
            // period type "Month" becomes "Licence-Month", and without a period type it stays
            // "Licence". SetUnitColumns is given this same joined text on saving, so the separator
            // must not change on one side only.
            if (!line["Unit_Name"].isNull()) {
                std::string unit = line["Unit_Name"].toString();
                if (!line["Period_Type"].isNull() && !line["Period_Type"].toString().empty())
                    unit += "-" + line["Period_Type"].toString();
                grid.setText(r, Unit, unit);
            }
            putNumber(UnitQty, "Unit_Qty");
            putNumber(ReturnQty, "Sales_Rtn_Qty");
            putNumber(FCUnitPrice, "Sales_Rtn_FC_Unit_Price");
            putNumber(FCUnitDiscount, "Sales_Rtn_FC_Disc_Amount");
            putNumber(FCAmount, "Sales_Rtn_FC_Item_Amount");
            putNumber(HomeUnitPrice, "Sales_Rtn_Unit_Price");
            putNumber(HomeAmount, "Sales_Rtn_Item_Amount");
            putNumber(HomeUnitDiscount, "Sales_Rtn_Disc_Amount");
            putStored(InventoryValue, "Inventory_Value");
            // The save leaves the share columns out for a return that credits no source discount,
            // so they are read with zero standing in for Null instead of being required.
            grid.setText(r, FCOverallShare, Text::CStr(AMBSystem::ZeroWhenNull(line, "Invoice_OverAll_FCDisc")));
            grid.setText(r, HomeOverallShare, Text::CStr(AMBSystem::ZeroWhenNull(line, "Invoice_OverAll_Disc")));
            if (!line["Proj_No"].isNull()) putProject(grid, r, line["Proj_No"].toString());
            putStored(LineNo, "SL_No");
            putStored(SalesReturnGrid::LocationName, "Location_Name");
            putStored(LocationCode, "Location_ID");
            putStored(SourceLineNo, "Ref_SL_No");
        }
        return true;
    });
}

std::string SalesReturn::GetFldValue(const std::string& TblName, const std::string& fldName,
                                     const std::string& WhereFldName, const std::string& WhereFldValue,
                                     bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                     const std::string& SecondWhereFldValue, bool SecdWhereFldNumYN) {
    // The look-up runs on a helper of its own with this object's connection settings, so its error
    // stays in the helper and ErrDesc of the return does not change.
    AMBSystem::General general;
    general.ADOConnectionString = ConnectionString;
    general.AdoConnectionObject = AdoConnectionObject;
    std::string value = general.GetFldValue(TblName, fldName, WhereFldName, WhereFldValue, WhereFldNumYN,
                                            SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumYN);
    // The message is shown before the value is returned, and the caller sees only the value. An
    // empty text can therefore mean an error as well as an empty column.
    if (!general.ErrDesc().empty())
        Prompt::message(general.ErrDesc(), kLibraryTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
    return value;
}

bool SalesReturn::ExistDocument(const std::string& strTblName, const std::string& strFldName,
                                const std::string& DocNo, bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                const std::string& SecondWhereFldValue, bool SecdWhereFldNumType) {
    // Unlike GetFldValue, this hands over only the open connection and no connection string, so
    // the caller must have set AdoConnectionObject.
    AMBSystem::General general;
    general.AdoConnectionObject = AdoConnectionObject;
    const bool exists = general.ExistDocument(strTblName, strFldName, DocNo, WhereFldNumYN, SecondWhereFldName,
                                              SecondWhereFldValue, SecdWhereFldNumType);
    // An error reaches the user here but not the caller, who cannot tell a failed look-up from a
    // missing row by the result.
    if (!general.ErrDesc().empty())
        Prompt::message(general.ErrDesc(), kLibraryTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
    return exists;
}

}  // namespace AMBSales
