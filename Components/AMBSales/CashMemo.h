#pragma once
// A cash memo: a sale paid on the spot, the whole memo by "Cash", "Cheque" or "Credit Card",
// typed in or taken over from a sales order, a delivery or a direct delivery. Saved under a
// temporary number with the lines of the memo grid, rewritten while unprocessed, loaded back, and
// processed once into its final number with its postings and stock.
//
// Create_CashMemo, Update_CashMemo and Process_CashMemo write on the caller's open connection
// inside its transaction and never commit; the loaders and the line reader read committed rows
// through a connection of their own opened from ADOConnectionString.
//
// Stock moves in base units (line quantity x Unit_Qty). A till's memo (reference prefix "POS")
// issues what it delivered and takes its return lines back at their cost; a memo made from a
// delivery moves no stock, the delivery did; a memo made from a sales order releases the ordered
// quantity of what it issues.

#include <cstdint>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/SalesDocumentProperties.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSales {

struct CashMemoSource;
struct CashMemoLine;
struct SalesDocumentHeader;
class SalesPostings;

// The payment types, as validation spells them.
namespace CashMemoPayment {
inline constexpr const char* Cash = "Cash";
inline constexpr const char* Cheque = "Cheque";
inline constexpr const char* CreditCard = "Credit Card";
}  // namespace CashMemoPayment

// Where a cash memo is stored.
inline constexpr AMBSystem::DocumentTables CashMemoTables = AMBSystem::Kinds::CashMemo.tables;
inline const AMBSystem::DocumentKind CashMemoKind{
    .tables = CashMemoTables,
    .dateColumn = AMBSystem::Kinds::CashMemo.dateColumn,
    .figured = true,
    .missingText = "Invalid Cash Memo No",
    .processedText = "Cash Memo already processed",
    .numberTexts = {.taken = "Cash Memo No.", .noLines = "Error while Processing, Invalid Temporary Cash Memo No."},
    .posted = &AMBAccounts::HasLedgerLines,
    .balanced = &AMBAccounts::SettleDocumentBalance};

// Columns of the memo grid, shared by the cash memo form and the library. Row 0 is the heading;
// a row whose item code and name are both empty is blank.
namespace CashMemoGrid {
constexpr int ItemCode = 1;         // without the company prefix
constexpr int ItemName = 2;
constexpr int Taxable = 3;          // 1 or -1 taxable
constexpr int UnitCode = 4;
constexpr int Unit = 5;             // unit name, or unit name "-" period type
constexpr int UnitQty = 6;          // base units in one selling unit
constexpr int Qty = 7;
constexpr int FCUnitPrice = 8;
constexpr int DiscPercent = 9;
constexpr int FCUnitDiscount = 10;
constexpr int FCAmount = 11;
constexpr int HomeAmount = 12;
constexpr int HomeUnitDiscount = 13;
constexpr int HomeUnitPrice = 14;
constexpr int DeliveredQty = 15;    // empty on a typed memo: handed over in full
constexpr int SourceLineNo = 16;
constexpr int Project = 17;         // the project number from its 8th character
constexpr int ProjectNo = 18;
constexpr int FreeOfCharge = 19;    // "1" or "0"
constexpr int LocationName = 20;    // grey for an item that holds no stock
constexpr int LocationCode = 21;
constexpr int Columns = 22;
}  // namespace CashMemoGrid

// The memo grid's lines: rows 1 up to the first blank one.
int CashMemoLineCount(const GridModel::Grid& grid);

// A memo's figures from the lines of its grid, as the form shows them and the memo stores them;
// and from its stored rows (read to the end), as processing works them again.
AMBAccounts::DocumentFigures CashMemoFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                             double taxRate, int amountDigits);
AMBAccounts::DocumentFigures CashMemoFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                             double taxRate, int amountDigits);

class CashMemo : public SalesHeaderProperties {
public:
    // PaymentTerms is not stored by the save; PaymentType reads "Cash", "Cheque" or "Credit Card"
    // once validated.
    std::string TaxCode;  // company prefix + branch prefix + tax code
    std::string TaxDescription;
    double CashMemoTaxAmount = 0;
    // The rate of TaxCode: every save and processing reads it from the books and stores that (a
    // till's memo keeps the one the till gave).
    double CashMemoTaxPercent = 0;
    bool DocFlag = false;  // manual numbering
    double manualDocIdentity = 0;
    int32_t LocationCode = 0;  // 0: none
    std::string LocationName;
    std::string StockMovementPrefix;
    Db::Connection* AdoDBConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string CashMemoNo;
    Text::DateTime CashMemoDate;
    Text::DateTime CashMemoEndDate;
    int32_t CashMemoIdentity = 0;
    double CashMemoSubTotal = 0;
    double CashMemoDiscPercent = 0;
    double CashMemoDiscAmount = 0;
    double CashMemoFCSubTotal = 0;
    double CashMemoFcDiscAmount = 0;
    double CashMemoTotalAmount = 0;
    GridModel::Grid* CMGridName = nullptr;  // the memo grid; not owned
    std::string ReferenceNo;
    std::string CashMemoComments;
    double CashMemoFCTotalAmount = 0;
    std::string ReferencePrefix;  // "POS" marks a point-of-sale memo
    std::string ChequeNo;
    std::string ChequeBank;
    Text::DateTime ChequeDate;
    std::string CreditCardCode;
    std::string CreditCardName;
    std::string CreditCardNo;
    std::string Status;  // of the memo's cheque or card payment, written by the cheque register
    std::string ReferenceDocumentName;  // "Sales Order", "Delivery", ...
    std::string Database;  // kept only
    // Made by a sales order's processing: its lines' delivered quantity left stock with the order's
    // delivery, so it issues only the rest.
    bool OrderFollowUp = false;


    // The gate and the header checks. A payment type matching one of the three, in any case and
    // with outer blanks, becomes its canonical spelling; any other is refused.
    bool Validation();
    // Saves a new memo under the next temporary number, left in CashMemoNo and CashMemoIdentity;
    // the grid's lines too unless Save_Detail_Flag is false (the caller writes them itself).
    bool Create_CashMemo(bool Save_Detail_Flag = true);
    // Saves the unprocessed memo CashMemoNo again, its lines replaced by the grid's.
    bool Update_CashMemo();
    // Loads the memo CashMemoNo, and its lines into the grid.
    bool Get_CashMemo();

    // Fill the header and the grid's rows 1..N from the source document ReferenceNo; the grid
    // never grows.
    bool Get_Order_Details();
    bool Get_Delivery_Details();
    bool Get_Direct_Delivery_Details();

    // Processes the saved memo CashMemoNo on the caller's connection: final number, source marked
    // paid, and under the posting condition its sales, discount, tax, payment and stock postings.
    // A processed memo is refused. Nothing is undone on false: the caller rolls back.
    bool Process();
    bool Process_CashMemo();
    // Marks the sales order or delivery the memo was made from as paid.
    bool Update_Source_Document();
    // Records the memo's cheque or card payment in the cheque register, as "Outstanding".
    bool Cheque_Process();

private:
    // The memo's figures from its lines, its discount amount and its tax rate, kept in its fields.
    AMBAccounts::FooterDiscount footerDiscount() const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    // The rate of TaxCode as the books hold it, into the rate the figures take and the rows store.
    bool readTaxRate(Db::Connection& db);
    // False: the books refused the tax code. A till's memo keeps what the till gave.
    bool workOutFigures(Db::Connection& db);
    // A memo saved before its lines: no figures yet but the discount given, which processing
    // works out from the lines then stored.
    void takeFiguresOfNoLines();
    bool reworkFigures(Db::Connection& db);  // false: the books refused the tax code
    AMBAccounts::DocumentFigures figures_;

    bool loadSource(const CashMemoSource& kind);
    bool Save_CashMemo_Master(Db::Connection& db, AMBSystem::MasterSave kind);
    bool Save_CashMemo_Lines(Db::Connection& db);
    bool Show_CashMemo_Lines();
    bool loadMaster(Db::Connection& db);
    bool canonicalPaymentType();
    bool processLoaded(Db::Connection& db);
    // The memo's lines, each refused before anything is written when it cannot be processed.
    bool readLines(Db::Connection& db, std::vector<CashMemoLine>& lines);
    // The stock series' counters, then the stock lines' items in code order.
    void lockStock(Db::Connection& db, const std::vector<CashMemoLine>& lines);
    void markDelivered(Db::Connection& db);
    SalesDocumentHeader postingHeader() const;
    bool post(Db::Connection& db, const std::vector<CashMemoLine>& lines);
    bool postPayment(SalesPostings& postings);
    // Off line: the tax split its later posting takes, as the code holds it now.
    bool keepTaxSplit();
    // A till's memo, before its discount: what each line delivered leaves stock (a return comes
    // back), then the lines' stock-movement rows, inventory and cost lines and location stock.
    bool tillStock(Db::Connection& db, SalesPostings& postings, const std::vector<CashMemoLine>& lines);
    // Any other memo, after its payment: each stock line leaves its location and stock with its
    // inventory and cost lines, then the lines' stock-movement rows.
    bool stockLoop(Db::Connection& db, SalesPostings& postings, const std::vector<CashMemoLine>& lines);
    // Lowers the item's quantity on sales orders by what a memo made from an order issued.
    bool releaseOrderedQty(const CashMemoLine& line, double baseQty);
    // Takes baseQty out of stock (a till's return back in); value is the cost of the goods.
    bool issue(const CashMemoLine& line, double baseQty, double& value);
    void storeInventoryValue(Db::Connection& db, const CashMemoLine& line, double value);
    bool moveLocationStock(const CashMemoLine& line, double baseQty);
    bool writeMovement(const CashMemoLine& line, double baseQty, double value);
    AMBInventory::StockLine goodsOf(const CashMemoLine& line) const;
    AMBInventory::StockPosting stockIssue() const;
    bool pointOfSale() const;
    bool returned(double baseQty) const;

    bool LoadHeaderOnly = false;  // set by processing before it reloads the stored memo
};

}  // namespace AMBSales
