#pragma once
// A direct delivery: goods handed on credit to a customer without a sales order, the lines typed
// with their own prices, discounts and locations. Saved under a temporary number with the lines of
// its grid, rewritten while unprocessed, loaded back, and processed once into its final number,
// each stock line then issued at cost and posted to the item's own accounts.
//
// Create_Direct_Delivery, Update_Direct_Delivery and Process_Direct_Delivery write on the caller's
// open connection inside its transaction and never commit; Get_Direct_Delivery reads committed
// rows through a connection of its own opened from ADOConnectionString.
//
// Every stock step takes base units (the line's quantity x Unit_Qty).

#include <cstdint>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/SalesDocumentProperties.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSales {

struct DirectDeliveryLine;
class SalesPostings;

// Where a direct delivery is stored.
inline constexpr AMBSystem::DocumentTables DirectDeliveryTables = AMBSystem::Kinds::DirectDelivery.tables;
inline const AMBSystem::DocumentKind DirectDeliveryKind{
    .tables = DirectDeliveryTables,
    .dateColumn = AMBSystem::Kinds::DirectDelivery.dateColumn,
    .figured = true,
    .missingText = "Invalid Delivery No",
    .processedText = "Delivery already processed",
    .numberTexts = {.taken = "Delivery No.", .noLines = {}},  // a delivery without lines is numbered all the same
    .posted = &StockIssuedFor,
    .balanced = &AMBAccounts::SettleDocumentBalance};

// Columns of the direct delivery grid, shared by its form and the library. Row 0 is the heading;
// a row whose item code and name are both empty is blank.
namespace DirectDeliveryGrid {
constexpr int ItemCode = 1;        // without the company prefix
constexpr int ItemName = 2;
constexpr int UnitCode = 3;
constexpr int Unit = 4;            // unit name, or unit name "-" period type
constexpr int UnitQty = 5;         // base units in one unit
constexpr int Qty = 6;
constexpr int FCUnitPrice = 7;
constexpr int DiscPercent = 8;
constexpr int FCDiscAmount = 9;
constexpr int FCAmount = 10;
constexpr int Amount = 11;
constexpr int DiscAmount = 12;
constexpr int UnitPrice = 13;
constexpr int LocationName = 14;
constexpr int ProjectNo = 15;
constexpr int Unused = 16;
constexpr int LocationCode = 17;
constexpr int FreeOfCost = 18;     // not 0: free of cost
constexpr int Columns = 19;
}  // namespace DirectDeliveryGrid

// The direct delivery grid's lines: rows 1 up to the first blank one.
int DirectDeliveryLineCount(const GridModel::Grid& grid);

// A direct delivery's figures from the first `lines` rows of its grid, as the form shows them and
// the delivery stores them; and from its stored rows (read to the end), as processing works them again.
AMBAccounts::DocumentFigures DirectDeliveryFigures(const GridModel::Grid& grid, int lines,
                                                   AMBAccounts::FooterDiscount discount, int amountDigits);
AMBAccounts::DocumentFigures DirectDeliveryFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                                   int amountDigits);

class DirectDelivery : public SalesDocumentProperties {
public:
    bool DocFlag = false;  // manual numbering
    double SellingQty = 0;  // kept only
    double manualDocIdentity = 0;
    std::string CustomerAddressCode;
    std::string Database;  // kept only
    std::string DirectDeliveryNo;
    Text::DateTime DirectDeliveryDate;
    Text::DateTime DirectDeliveryEndDate;
    double DirectDeliverySubtotal = 0;
    double DirectDeliveryFCSubtotal = 0;
    double DirectDeliveryDiscAmount = 0;
    double DirectDeliveryFCDiscAmount = 0;
    double DirectDeliveryDiscPercent = 0;
    double DirectDeliveryTotalAmount = 0;
    double DirectDeliveryFCTotalAmount = 0;
    std::string DirectDeliveryComments;
    Db::Connection* AdoDBConnectionObject = nullptr;  // the caller's open connection; not owned
    GridModel::Grid* DeliveryGridName = nullptr;      // not owned
    int32_t DirectDeliveryIdentity = 0;
    // LastUpdate, with its time, is every Last_Update; PaymentType is "Credit" from the form.


    bool Validation();
    // Saves a new direct delivery under the next temporary number, left in DirectDeliveryNo and
    // DirectDeliveryIdentity.
    bool Create_Direct_Delivery();
    // Inserts the master row of DirectDeliveryNo, or (an update) rewrites it after deleting its lines.
    bool Create_Direct_Delivery_Master(AMBSystem::MasterSave kind = AMBSystem::MasterSave::New);
    // Saves the unprocessed direct delivery DirectDeliveryNo again, its lines replaced.
    bool Update_Direct_Delivery();
    // Loads DirectDeliveryNo, and its lines in line order into the grid, which never grows.
    bool Get_Direct_Delivery();
    // Processes the saved direct delivery DirectDeliveryNo on the caller's connection. A processed
    // one is refused. Nothing is undone on false: the caller rolls back.
    bool Process_Direct_Delivery();

private:
    // The delivery's figures from its lines and its discount amount, kept in its fields; the home
    // twins at its rate, to the company's digits.
    AMBAccounts::FooterDiscount footerDiscount() const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    void workOutFigures(Db::Connection& db, int lines);
    void reworkFigures(Db::Connection& db);  // from the stored lines, under the delivery's lock
    // What the worked-out figures cannot be: nothing charged, or nothing left to charge.
    bool refuseEmptyFigures();
    AMBAccounts::DocumentFigures figures_;
    AMBAccounts::HomeFigures home_;  // the figures' twins at home
    int digits_ = 2;

    // The filled rows, contiguous from row 1; a filled row after a blank one is refused.
    bool countLines(int& lines);
    bool Save_Direct_Delivery_Lines(Db::Connection& db, int lines);
    bool Load_Direct_Delivery_Lines();
    bool processLoaded(Db::Connection& db);
    bool readLines(Db::Connection& db, std::vector<DirectDeliveryLine>& lines);
    bool postLine(Db::Connection& db, SalesPostings& postings, AMBInventory::StockPosting& out, DirectDeliveryLine& line);
    // The inventory and cost (or free-of-cost) lines of a stock line on the item's own accounts.
    bool Post_Item_Cost_Lines(SalesPostings& postings, const DirectDeliveryLine& line);
    bool Write_Stock_Movement_Out(AMBInventory::StockPosting& out, const DirectDeliveryLine& line);

    bool HeaderOnly = false;  // set by processing before it reloads the stored header
};

}  // namespace AMBSales
