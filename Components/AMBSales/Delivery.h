#pragma once
// A delivery note: goods handed to a customer against a processed sales order, before they are
// invoiced. Saved under a temporary number with the ticked lines of the delivery grid, the order
// marked no longer cancellable; processed once into its final number, the order's delivered
// quantities raised and, on line, each stock line issued at cost with its ledger lines.
//
// The storing, marking and processing verbs write on the caller's open connection inside its
// transaction and never commit; the source readers read committed rows through a connection of
// their own opened from ADOConnectionString.
//
// Every stock step takes base units (the line's quantity x Unit_Qty); the order's delivered
// quantity stays in the line's unit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/SalesDocumentProperties.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSales {

struct DeliveryLine;

// Where a delivery is stored.
inline constexpr AMBSystem::DocumentTables DeliveryTables = AMBSystem::Kinds::Delivery.tables;
inline const AMBSystem::DocumentKind DeliveryKind{
    .tables = DeliveryTables,
    .dateColumn = AMBSystem::Kinds::Delivery.dateColumn,
    .figured = true,
    .missingText = "Invalid Delivery No",
    .processedText = "Delivery already processed",
    .numberTexts = {.taken = "Delivery No.", .noLines = "Error while Processing, Invalid Temporary Delivery No."},
    .posted = &StockIssuedFor,
    .balanced = &AMBAccounts::SettleDocumentBalance};

// Columns of the delivery grid, shared by the delivery form and the library. Row 0 is the heading;
// a row whose item code and name are both empty ends the lines.
namespace DeliveryGrid {
constexpr int Selected = 1;       // ticked: stored
constexpr int ItemCode = 2;       // without the company prefix
constexpr int ItemName = 3;
constexpr int UnitCode = 4;
constexpr int Unit = 5;           // unit name, or unit name "-" period type
constexpr int UnitQty = 6;        // base units in one unit
constexpr int Qty = 7;            // delivered, in the line's unit
constexpr int ProjectNo = 8;
constexpr int SourceLineNo = 9;   // the order line's SL_No
constexpr int UnitPrice = 10;
constexpr int DiscAmount = 11;
constexpr int FCDiscAmount = 12;
constexpr int Amount = 13;
constexpr int FCAmount = 14;
constexpr int FCUnitPrice = 15;
constexpr int BalanceQty = 16;    // still to deliver on the order line
constexpr int OrderedQty = 17;    // the form's
constexpr int OverallDisc = 18;   // the order's overall discount on the line; above 0: shares stored
constexpr int OverallFCDisc = 19; // the form's
constexpr int LocationName = 20;
constexpr int LocationCode = 21;
constexpr int FreeOfCost = 22;    // "1" or "0"
constexpr int LineCount = 23;     // the form's
constexpr int Columns = 24;
}  // namespace DeliveryGrid

// The refusal of a line that takes more than its order line has left; the item's code and name follow.
inline constexpr const char* kMoreThanOrdered = "Quantity is more than Ordered Qty : ";

// A delivery's figures, in the home currency and as shown: each line's part of its order line, by
// the running total after what the line's other deliveries took (the completing part taking the
// rest), and their sums. `rows` names each line's grid row.
struct DeliveryFigures {
    std::vector<int> rows = {};
    // What the line's other deliveries (and this one's earlier lines) took of its order line;
    // nothing for a line of no stored order line.
    std::vector<std::optional<AMBSystem::Take>> takes = {};
    AMBAccounts::DocumentFigures home = {};
    AMBAccounts::DocumentFigures shown = {};
};

// Which rows of a delivery grid the figures are of: the ticked ones (the delivery's), or every
// listed one, each as if it were ticked (what an open line is worth before it is ticked).
enum class DeliveryLines { Ticked, Listed };

// The figures of the ticked (or listed) rows of a delivery grid up to the first blank one, after
// what the other deliveries of `orderNo`, saved or processed, hold ("" for a new delivery): as the
// form shows them and the delivery stores them.
DeliveryFigures DeliveryGridFigures(Db::Connection& db, const GridModel::Grid& grid, const std::string& orderNo,
                                    const std::string& deliveryNo, int amountDigits,
                                    DeliveryLines which = DeliveryLines::Ticked);

class Delivery : public SalesDocumentProperties {
public:
    bool DocManualFlag = false;
    double ManualDeliveryIdentity = 0;
    std::string DeliveryRefNo;
    std::string CustomerAddressCode;
    std::string Database;  // kept only
    std::string DeliveryNo;
    Text::DateTime DeliveryDate;
    Text::DateTime DeliveryEndDate;
    std::string SourceNo;  // the sales order's number
    std::string SourcePrefix;
    Text::DateTime SourceDate;
    double DeliverySubtotal = 0;
    double DeliveryFCSubtotal = 0;
    double DeliveryDiscAmount = 0;
    double DeliveryFCDiscAmount = 0;
    double DeliveryTotalAmount = 0;
    double DeliveryFCTotalAmount = 0;
    std::string DeliveryComments;
    Db::Connection* AdoDBConnectionObject = nullptr;  // the caller's open connection; not owned
    GridModel::Grid* DeliveryGridName = nullptr;      // not owned
    int32_t DeliveryIdentity = 0;
    std::string SourceName;  // "SalesOrder"
    // LastUpdate's date is every Last_Update.


    // The gate, the connection and the source.
    bool Validation();
    // Saves a new delivery under the next temporary number, left in DeliveryNo and
    // DeliveryIdentity; the grid's ticked lines too unless Save_Detail_Flag is false.
    bool Create_Delivery(bool Save_Detail_Flag = true);
    // Inserts the master row of DeliveryNo, or (an update) rewrites it after deleting its lines.
    bool Create_Delivery_Master(AMBSystem::MasterSave kind = AMBSystem::MasterSave::New);
    // Saves the unprocessed delivery DeliveryNo again, its lines replaced by the grid's.
    bool Update_Delivery();

    // Fill the header and the grid's rows 1..N with the source's lines still to deliver, in line
    // order; the grid never grows.
    bool Get_Order_Details();
    bool Get_CashMemo_Details();
    // Mark the source as processed and no longer cancellable.
    bool Update_Sales_Order();
    bool Update_Cash_Memo();

    // Processes the saved delivery DeliveryNo on the caller's connection. A processed delivery is
    // refused. Nothing is undone on false: the caller rolls back.
    bool Process_Delivery(const std::string& strFrom = "SalesOrder");
    // Loads the master row of DeliveryNo into the properties.
    bool Get_Delivery();

private:
    // The delivery's figures kept in its fields: worked out from the grid when saved, and again
    // from the stored lines under the order's lock when processed, the lines' figures stored too.
    void takeFigures(const DeliveryFigures& figures);
    void workOutFigures(Db::Connection& db);
    void reworkFigures(Db::Connection& db);
    DeliveryFigures figures_;
    // Under the order's lock, the figures worked out: no line takes more than what the order
    // line's other deliveries, saved or processed, left of it.
    bool refuseOverTakes(Db::Connection& db);

    bool Save_Delivery_Lines(Db::Connection& db);
    bool Get_Delivery_Lines();
    bool readSource(bool order);
    bool markSource(bool order);
    void releaseOrder(Db::Connection& db, const std::string& orderNo);
    bool processLoaded(Db::Connection& db);
    bool readLines(Db::Connection& db, std::vector<DeliveryLine>& lines);
    bool Update_Delivered_Qty(Db::Connection& db, const std::vector<DeliveryLine>& lines);
    // The stock steps: each stock line issued at cost and its value stored, the stock ledger's
    // rows, the ledger lines of the lines, then the location stock and ordered quantities.
    bool Reduce_Stock(Db::Connection& db, std::vector<DeliveryLine>& lines);
    bool Create_Stock_Movement(const std::vector<DeliveryLine>& lines);
    bool Post_Inventory_GL(const std::vector<DeliveryLine>& lines);
    bool Reduce_Location_Stock(const std::vector<DeliveryLine>& lines);
    AMBInventory::StockPosting stockIssue() const;

};

}  // namespace AMBSales
