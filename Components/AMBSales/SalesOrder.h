#pragma once
// A customer's sales order. Saved under a temporary number with the lines of the order grid (its
// quotation marked ordered), rewritten while unprocessed, loaded back, and processed once into its
// final number: the items' ordered quantities raised and, on line, the delivery, cash memo or
// invoice that the branch's sales preferences ask for made and processed at once.
//
// Create_Order, Update_Order and Process_Order write on the caller's open connection inside its
// transaction and never commit; Get_Order reads committed rows through a connection of its own
// opened from ADOConnectionString.
//
// Ordered quantities are kept in base units (the line's quantity x Unit_Qty), as deliveries and
// memos release them.

#include <cstdint>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/SalesDocumentProperties.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSales {

// Where a sales order is stored.
inline constexpr AMBSystem::DocumentTables SalesOrderTables = AMBSystem::Kinds::SalesOrder.tables;
inline const AMBSystem::DocumentKind SalesOrderKind{
    .tables = SalesOrderTables,
    .dateColumn = AMBSystem::Kinds::SalesOrder.dateColumn,
    .figured = true,
    .missingText = "Invalid Sales Order No",
    .processedText = "Sales Order already processed",
    .numberTexts = {.taken = "Sales Order No.", .noLines = "Error while Processing, Invalid Temporary Sales Order No."}};

// Columns of the order grid, shared by the sales order form and the library. Row 0 is the heading;
// a row whose item code and name are both empty is blank.
namespace SalesOrderGrid {
constexpr int ItemCode = 1;         // without the company prefix
constexpr int ItemName = 2;
constexpr int UnitCode = 3;
constexpr int Unit = 4;             // unit name, or unit name "-" period type
constexpr int UnitQty = 5;          // base units in one unit
constexpr int Qty = 6;              // ordered, in the line's unit
constexpr int UnitPrice = 7;        // in the order's currency
constexpr int DiscPercent = 8;
constexpr int FCDiscAmount = 9;
constexpr int FCAmount = 10;
constexpr int Amount = 11;
constexpr int DiscAmount = 12;
constexpr int Project = 13;         // the project number from its 8th character
constexpr int QuotationLineNo = 14;
constexpr int HomeUnitPrice = 15;
constexpr int ProjectNo = 16;
constexpr int FreeOfCost = 17;      // "1" or "0"
constexpr int Columns = 18;
}  // namespace SalesOrderGrid

// The order grid's lines: rows 1 up to the first blank one.
int SalesOrderLineCount(const GridModel::Grid& grid);

// An order's figures from the first `lines` rows of its grid, as the form shows them and the order
// stores them; and from its stored rows (read to the end), as processing works them again.
AMBAccounts::DocumentFigures SalesOrderFigures(const GridModel::Grid& grid, int lines,
                                               AMBAccounts::FooterDiscount discount, int amountDigits);
AMBAccounts::DocumentFigures SalesOrderFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                               int amountDigits);

class SalesOrder : public SalesDocumentProperties {
public:
    double DocIdentity = 0;  // the final identity typed by the user, with DocManualFlag
    bool DocManualFlag = false;
    bool FulFilledFlag = false;  // kept only
    bool DeliveredFlag = false;
    int32_t SalesOrdIdentity = 0;
    std::string SalesOrdNo;
    Text::DateTime SalesOrdDate;
    double SalesOrdSubTotal = 0;
    double SalesOrdFCSubTotal = 0;
    double SalesOrdDiscAmount = 0;
    double SalesOrdFCDiscAmount = 0;
    double SalesOrdDiscPercent = 0;
    double SalesOrdTotalAmount = 0;
    double SalesOrdFCTotalAmount = 0;
    GridModel::Grid* OrderGridName = nullptr;  // not owned
    std::string SalesQuotNo;
    std::string CustomerPONo;
    Text::DateTime CustomerPODate;
    Text::DateTime DeliveryDate;  // expected
    std::string SalesOrdComments;
    // The follow-ups' document prefixes.
    std::string CashMemoPrefix;
    std::string DeliveryPrefix;
    std::string InvoicePrefix;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned


    // Saves a new order under the next temporary number, left in SalesOrdNo and SalesOrdIdentity.
    bool Create_Order();
    // Saves the unprocessed order SalesOrdNo again, its lines replaced by the grid's; a number
    // without a row adds one. A processed order is refused.
    bool Update_Order();
    // Loads SalesOrdNo, and its lines into the grid.
    bool Get_Order();

    // Processes the saved order SalesOrdNo on the caller's connection. A processed order is
    // refused. Nothing is undone on false: the caller rolls back.
    bool Process_Order();
    // Raises ("Increase") or lowers the ordered quantity of every item line of the order.
    bool Update_Item_SORDQty(const std::string& strType);
    // The follow-ups the branch's sales preferences ask for under the order's payment type.
    bool GenerateDefaults();
    // The follow-ups, each made, filled from the order's stored lines and processed.
    bool Process_Delivery(const std::string& strType, bool pCashMemoSelected = false);
    bool Create_Delivery_Detail(const std::string& strDelNo);
    bool Process_CashMemo(const std::string& strType, bool pDelivered);
    bool Create_CashMemo_Detail(const std::string& strCMNo, bool pDelivered);
    bool Process_Invoice(const std::string& strType);
    bool Create_Invoice_Detail(const std::string& strInvNo);

private:
    int amountDigits() const;  // the books', as the verb holds them
    // The order's figures from its lines and its discount amount, kept in its fields; the home
    // twins at the order's rate.
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    void workOutFigures(int lines);
    // From the stored lines `stored` (read under the order's lock), left at their first.
    void reworkFigures(Db::Connection& db, Db::Recordset& stored);
    AMBAccounts::DocumentFigures figures_;
    AMBAccounts::HomeFigures home_;  // the figures' twins at home

    bool ValidateOrder();
    bool SaveOrderMaster(Db::Connection& db, AMBSystem::MasterSave kind);
    bool countLines(int& lines);  // the grid's lines up to the first blank one; none is refused
    bool SaveOrderDetails(Db::Connection& db, int lines);
    bool MarkQuotationOrdered(Db::Connection& db, const std::string& quotationNo);
    bool FillOrderGrid(Db::Connection& db);
    // The order's properties from its stored master row.
    void loadOrder(const Db::Recordset& row);
    bool processLocked(Db::Connection& db);
    Db::Recordset orderLines(Db::Connection& db) const;
    bool changeOrderedQty(Db::Connection& db, Db::Recordset& line, const std::string& strType);

    std::string FollowUpDeliveryNo;     // the delivery made in this run, for its invoice
    Text::DateTime FollowUpDeliveryDate;
};

}  // namespace AMBSales
