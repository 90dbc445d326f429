#pragma once
// A local purchase order: saved under a temporary number (company + branch + document prefix +
// "TMP" + identity) with its lines read from the order form's grid, saved again while
// unprocessed, loaded back into the grid, and processed once: the final number from the order
// type's counter (or typed by the user), and the ordered items' quantity on order raised.
//
// Create_LPO, Update_LPO and Process_LPO write on the caller's open connection inside its
// transaction and never commit; Get_LPO reads committed rows through a connection of its own.
// The text properties are trimmed by every verb.

#include <string>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/PurchaseDocumentProperties.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBPurchase {

// Columns of the order-line grid (stored layout "LPO"), shared by the order form and the library.
namespace LPOGrid {
constexpr int ItemCode = 1;        // without the company prefix
constexpr int VendorItemCode = 2;
constexpr int ItemName = 3;
constexpr int Unit = 4;            // unit name, or unit name "-" period type
constexpr int UnitCode = 5;
constexpr int UnitQty = 6;         // base units per unit
constexpr int Quantity = 7;
constexpr int UnitPrice = 8;
constexpr int DiscountPercent = 9;
constexpr int DiscountAmount = 10;
constexpr int HomeAmount = 11;     // net line amount at home
constexpr int Amount = 12;         // net line amount in the order's currency
constexpr int AccountShown = 13;   // the account number from its 7th character
constexpr int ProjectShown = 14;   // the project number from its 8th character
constexpr int AccountNo = 15;      // full account number; required on every line
constexpr int ProjectNo = 16;
constexpr int Unused = 17;
constexpr int FreeOfCharge = 18;   // "1" or "0"
constexpr int ItemTaxType = 19;    // the form's own
constexpr int Taxable = 20;        // "1"/"True": taxable
constexpr int Columns = 21;
}  // namespace LPOGrid

// The order grid's lines: rows 1 up to the first without an item code and name; of them the order
// stores those with a quantity above 0.
int LPOLineCount(const GridModel::Grid& grid);
bool LPOStoresRow(const GridModel::Grid& grid, int row);

// A line typed by its amount is priced at what the amount gives per unit of its quantity (not 0).
double LPOPriceOfAmount(double amount, double quantity);

// Which figure of an order line was typed: a percentage gives the discount per unit, a discount
// per unit gives the percentage; quantity and price leave both.
enum class LPOLineEdit { Quantity, Price, DiscountPercent, DiscountPerUnit };

struct LPOLine {
    double quantity = 0;
    double price = 0;
    double discountPercent = 0;
    double discountPerUnit = 0;
};

// The line after the edit: a percentage above 0 sets the discount per unit rounded to the price
// digits, halves away from zero; a discount per unit sets the percentage while the price is above
// 0. Its amount is the order's figures'.
LPOLine LPOLineAfterEdit(LPOLine line, LPOLineEdit edited, int priceDigits);

// An order's figures from the lines of its grid (one figure line per grid line, those it does not
// store weighing nothing), as the form shows them and the order stores them; and from its stored
// rows (read to the end), as processing works them again. A free line's tax is charged.
AMBAccounts::DocumentFigures LPOFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                        double taxRate, int amountDigits);
AMBAccounts::DocumentFigures LPOFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount, double taxRate,
                                        int amountDigits);

// The rows an order keeps under its number.
inline constexpr AMBSystem::DocumentTables LPOTables = AMBSystem::Kinds::LPO.tables;
inline const AMBSystem::DocumentKind LPOKind{
    .tables = LPOTables,
    .dateColumn = AMBSystem::Kinds::LPO.dateColumn,
    .figured = true,
    .missingText = "Invalid LPO Number",
    .processedText = "Purchase Order Already Processed",
    .numberTexts = {.taken = "Purchase Order No.", .noLines = "Error while Processing, Invalid Temporary Purchase Order No."},
    .updateGoneText = "Invalid LPO No.",
    .updateProcessedText = "Invalid LPO No."};

class LPO : public PurchaseDocumentProperties {
public:
    // The on-line flag and SyncFlag change nothing; ExchangeRate is loaded only, YearEndFlag stored only;
    // ConnectionString is Get_LPO's own connection.
    std::string TaxTypeLPO;  // stored only
    double LPOTaxAmount = 0;
    // The rate of TaxCode: every save and processing reads it from the books and stores that.
    double LPOTaxPercent = 0;
    double manualDocIdentity = 0;  // the final identity typed by the user, with DocFlag
    bool DocFlag = false;          // manual numbering
    std::string Purchase_Type = "Item";
    std::string Database;     // stored only

    std::string LPONo;
    double LPOIdentity = 0;
    Text::DateTime LPODate;
    // The figures are the order's own: the save and processing replace them by what its lines give,
    // the discount given by LPOFCDiscountAmount and the tax by TaxCode's rate in the books.
    double LPOTotalAmount = 0;
    Text::DateTime LPODueDate;
    std::string LPOComments;
    bool CancelFlag = false;
    std::string RFQNo;
    bool FulFilledFlag = false;
    bool AllowCancelFlag = false;
    double LPODiscountPercent = 0;
    double LPODiscountAmount = 0;
    double LPOFCDiscountAmount = 0;
    double LPOSubTotal = 0;
    double LPOFCSubtotal = 0;
    double LPOFCTotalAmount = 0;
    bool ProcessedFlag = false;
    GridModel::Grid* GridName = nullptr;  // the order-line grid; not owned


    // Saves a new order under the next temporary number, left in LPONo and LPOIdentity.
    bool Create_LPO();
    // Saves the stored, unprocessed order LPONo again, its lines replaced by the grid's.
    bool Update_LPO();
    // Loads the order LPONo and writes its lines into the grid.
    bool Get_LPO();
    // Gives the saved order LPONo its final number (the counter's, or manualDocIdentity with
    // DocFlag), left in LPONo and LPOIdentity, and raises the ordered stock items' quantity on order.
    bool Process_LPO();

private:
    // The order's figures from its lines, kept in its fields.
    AMBAccounts::FooterDiscount footerDiscount() const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    void workOutFigures(const GridModel::Grid& grid);
    // The rate of TaxCode as the books hold it, into the rate the figures take and the rows store.
    bool readTaxRate(Db::Connection& db);
    bool figuresOfGrid(Db::Connection& db);
    bool reworkFigures(Db::Connection& db);
    AMBAccounts::DocumentFigures figures_;

    // Refuses a line's quantity finer than the company's quantity digits, before anything is written.
    bool quantitiesTakeCompanyDigits(Db::Connection& db);
    // Each line's tax mark from its item's card, whatever the caller's grid says.
    void takeCardTaxMarks(Db::Connection& db);
    void trimTexts();
    bool ValidateLPO();
    bool SaveLPOMaster(Db::Connection& db, AMBSystem::MasterSave kind);
    bool SaveLPODetails(Db::Connection& db);
    bool LoadLPODetails(Db::Connection& own);
    bool checkManualIdentity();
    void raiseOrderedQuantities(Db::Connection& db);

};

}  // namespace AMBPurchase
