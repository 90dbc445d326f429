#pragma once
// A sales return: goods a customer brings back, as a rule against a processed sales invoice,
// delivery, cash memo or direct delivery. Saved under a temporary number from the return grid,
// rewritten while unprocessed, loaded back, and processed once: its final number, the returned
// quantities on the source lines, the goods back in stock at their stored cost with the stock
// ledger, location stock, sales log and inventory and cost lines, and a credit memo of the
// customer's part when the branch asks for one.
//
// Saving and processing write on the caller's open connection inside its transaction and never
// commit. The loaders read committed rows through a connection of their own opened from
// ConnectionString.
//
// A source line's returned quantity is kept in that line's own unit; stock moves in base units
// (the line's quantity x Unit_Qty), rounded to the company's quantity digits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBAccountsExt/MemoNumbering.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSales/SalesDocumentProperties.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/RowInserter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSales {

// Columns of the return grid, shared by the return form and the library. Row 0 is the heading.
namespace SalesReturnGrid {
constexpr int Selected = 1;              // with a source: ticked lines are stored
constexpr int ItemCode = 2;              // without the company prefix; without a source the first empty one ends the lines
constexpr int ItemName = 3;
constexpr int UnitCode = 4;
constexpr int Unit = 5;                  // unit name, or unit name "-" period type
constexpr int UnitQty = 6;               // base units in one unit
constexpr int ReturnQty = 7;             // in the line's unit
constexpr int FCUnitPrice = 8;
constexpr int DiscPercent = 9;
constexpr int FCUnitDiscount = 10;
constexpr int FCOverallShare = 11;       // the source line's share of its document's discount
constexpr int FCAmount = 12;
constexpr int HomeAmount = 13;
constexpr int HomeUnitDiscount = 14;
constexpr int InventoryValue = 15;       // cost of the returned quantity
constexpr int LineNo = 16;               // SL_No of the stored return line
constexpr int HomeUnitPrice = 17;
constexpr int ProjectNo = 18;
constexpr int LocationName = 19;
constexpr int LocationCode = 20;         // a code stores the line at that location
constexpr int ReturnableQty = 21;        // what the source line still has to return
constexpr int SourceFCUnitDiscount = 22;
constexpr int SourceHomeUnitDiscount = 23;
constexpr int HomeOverallShare = 24;
constexpr int UnitName = 25;
constexpr int ProjectShown = 26;         // the project number from its eighth character
constexpr int ReturnableValue = 27;      // cost of the whole returnable quantity
constexpr int SourceLineNo = 28;         // SL_No of the source line
constexpr int TaxType = 29;
constexpr int Columns = 30;
}  // namespace SalesReturnGrid

// Where a return is stored.
inline constexpr AMBSystem::DocumentTables SalesReturnTables = AMBSystem::Kinds::SalesReturn.tables;
inline const AMBSystem::DocumentKind SalesReturnKind{
    .tables = SalesReturnTables,
    .dateColumn = AMBSystem::Kinds::SalesReturn.dateColumn,
    .figured = true,
    .missingText = "Invalid Sales Return",
    .processedText = "Already Processed",
    .numberTexts = {.taken = "Sales Return No.", .noLines = "Error while Processing, Invalid Temporary Sales Return No."},
    .posted = &SalesLoggedFor,
    .balanced = &AMBAccounts::SettleDocumentBalance};

struct ReturnLine;
struct SalesReturnSourceKind;

// One return line as its figures are worked out: what it takes back, of which source line.
struct ReturnFigureLine {
    std::string itemCode;        // with the company prefix: a typed line is taxed as its item card says
    int64_t sourceLine = 0;      // SL_No of the source line; 0: typed
    double quantity = 0;         // in the line's unit
    double unitPrice = 0;
    double unitDiscount = 0;     // per unit
};

// A return's lines and how its discount was given. A return of an invoice or a cash memo credits
// back its lines' shares of the source's discount; one of a delivery or direct delivery takes each
// line net of its share, and gives a discount of its own as a typed return does.
struct ReturnFiguresInput {
    std::string kind;                      // "INV", "DEL", "DDL", "CHM"; any other: the lines are typed
    std::string sourceNo;                  // empty: none
    std::vector<ReturnFigureLine> lines = {};
    AMBAccounts::FooterDiscount discount = {};  // the return's own
    double taxRate = 0;
    int amountDigits = 2;
    std::string taxCode = {};  // as stored; with it the tax given back is shared over the code's authorities
    std::optional<double> sourceRate = {};  // the taxed source's rate, as the return took it; none: read with its lines
};

// Each line's amount, share of the discount credited and tax, and the return's totals, by the one
// figures function; and each line's part of its source line's discount. A line sold as its source
// line (its price and discount per unit) takes its quantity's share of that line's amount and
// discount by the running total, the completing part taking the rest; a line priced otherwise is
// its quantity at its own net price. `held` locks the source lines first, as processing reads them.
struct ReturnFigures {
    AMBAccounts::DocumentFigures figures = {};
    std::vector<double> sourceShares = {};
    std::vector<bool> free = {};  // of a source line given free of charge
    bool credited = false;        // the discount is the lines' shares of their source's
    // The tax over the code's authorities: what is given back as sold by the running total over the
    // source document's tax (the return that completes it gives back each authority's share the
    // sale charged), the rest split afresh. Empty without a tax code or where the split is refused.
    std::vector<AMBAccounts::TaxShare> taxShares = {};
};
ReturnFigures WorkOutReturnFigures(Db::Connection& db, const ReturnFiguresInput& input, bool held = false);

// The tax a taxed source document (a sales invoice, "INV", or a cash memo, "CHM") was charged
// under, which a return of it gives back as it; none for another kind or a source not stored.
struct SoldTax {
    std::string code;
    std::string description;
    double rate = 0;
};
std::optional<SoldTax> SoldTaxOf(Db::Connection& db, const std::string& kind, const std::string& sourceNo);

// The source lines a return of `kind` ("INV", "CHM", "DEL", "DDL", a direct sales invoice's "DSI")
// takes back, as the record of takes knows them; nullptr for any other kind.
const AMBSystem::SourceLines* ReturnedSourceLines(const std::string& kind);

// The rows of the return grid that a return stores: with a source the ticked ones, without one
// those up to the first empty item code.
std::vector<int> SalesReturnRows(const GridModel::Grid& grid, bool withSource);
std::vector<ReturnFigureLine> ReturnFigureLines(const GridModel::Grid& grid, const std::vector<int>& rows,
                                                const std::string& companyPrefix);

// What the goods a line brings back cost: a typed line's quantity in base units at its item's
// average cost; a source line's part of what its open quantity cost.
double TypedLineCost(double quantity, double unitQty, double averageCost, int amountDigits);
double ReturnedPartCost(double quantity, double returnable, double returnableValue, int amountDigits);
// The percentage a discount amount is of a sub total, as the figures function gives it.
double DiscountPercentOf(double discount, double subTotal, int amountDigits);

// One line of a credit memo, as Create_Voucher_Detail writes it.
using CreditMemoLine = AMBAccountsExt::MemoLine;

class SalesReturn {
public:
    using TrimmedText = AMBSystem::TrimmedText;

    double DiscPercent = 0;  // the source document's discount percent
    std::string TaxDescription;
    std::string TaxCode;  // company prefix + branch prefix + code
    double TaxRate = 0;
    double TaxAmount = 0;
    std::string SalesInvoiceType;  // the source kind, for a return that stores none
    bool DocFlag = false;          // the return's final number is typed
    double manualDocIdentity = 0;
    std::string RefDocType;  // "INV", "DEL", "CHM" or "DDL"
    std::string VoucherNo;   // the credit memo's temporary number, once processing raised one
    Text::DateTime RefDate;
    std::string Database;  // kept only
    std::string RefNo;     // the source document's full number; empty: none
    double ExchangeRate = 0;
    bool SyncFlag = false;
    std::string SalesLogPrefix;
    int32_t LocationID = 0;  // kept only: each line has its own
    std::string LocationName;
    std::string ConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    TrimmedText CompanyPrefix;
    TrimmedText BranchPrefix;
    TrimmedText DocumentPrefix;
    TrimmedText SalesRtnNo;
    double SalesRtnIdentity = 0;
    Text::DateTime SalesRtnDate;
    TrimmedText CustomerCode;  // company prefix + customer code
    TrimmedText CustomerName;
    TrimmedText PaymentTerms;
    TrimmedText PaymentType;
    bool ForeignCurrencyFlag = false;
    TrimmedText CurrencyCode;
    TrimmedText CurrencySymbol;  // filled from Currency_Master on saving
    double SalesRtnSubTotal = 0;
    double SalesRtnDiscAmount = 0;
    double SalesRtnTotalAmount = 0;
    double SalesRtnFCSubTotal = 0;
    double SalesRtnFCDiscAmount = 0;
    double SalesRtnFCTotalAmount = 0;
    bool CancelFlag = false;
    bool AllowCancelFlag = false;
    bool ProcessedFlag = false;
    TrimmedText SalesRtnComments;
    TrimmedText EmployeeID;
    TrimmedText EmployeeName;
    bool YearEndFlag = false;
    TrimmedText SalesRtnRefNo;  // kept only
    GridModel::Grid* SalRetGridName = nullptr;  // the return grid; not owned
    Text::DateTime LastUpdate;
    // What the window showed: an update or processing after another user changed it is refused.
    const AMBSystem::ShownDocument* Shown = nullptr;
    std::string StockMovementPrefix;
    // The credit memo's identity when its series is numbered by hand; the caller asks the user
    // before processing begins.
    double CreditMemoIdentity = 0;

    const std::string& ErrDesc() const { return errDesc_; }
    // The credit memo's final number once processing raised one.
    const std::string& CreditMemoNo() const { return creditMemoNo_; }

    // Saves a new return under the next temporary number, left in SalesRtnNo and SalesRtnIdentity.
    bool Create_Sales_Rtn();
    // Saves the unprocessed return SalesRtnNo again, its lines replaced by the grid's.
    bool Update_Sales_Rtn();
    // Loads the master row of SalesRtnNo into the properties; a Null column leaves its property.
    bool Get_Sales_Rtn();
    // Writes the stored lines of SalesRtnNo into rows 1..N of SalRetGridName.
    bool Populate_Details();

    // The returnable lines of a processed source document into grid rows 1..N, and its header
    // into the properties; nothing changes when no line can be returned (a cash memo says so).
    bool Get_Sales_Invoice(const std::string& pInvNo, GridModel::Grid& grid, bool Saved = false);
    bool Get_Delivery(const std::string& pInvNo, GridModel::Grid& grid, bool Saved = false);
    bool Get_CashMemo(const std::string& pInvNo, GridModel::Grid& grid, bool Saved = false);
    bool Get_Direct_Delivery(const std::string& pInvNo, GridModel::Grid& grid, bool Saved = false);

    // Processes the saved return SalesRtnNo: final number, source lines, and under the posting
    // condition the stock, ledger, sales log and credit memo. A processed return is refused.
    // Nothing is undone on false: the caller rolls back.
    bool Return_Process();
    // The returned quantities of every line of SalesRtnNo onto its source line.
    bool UpdateReturnSource();
    // Adds pQty (in the source line's unit) to the returned quantity of one source line, refused
    // when the line would return more than it holds; a missing line is passed over.
    bool Update_Source(Db::Connection& Cn, const std::string& pDocNo, double pQty, const std::string& pSource,
                       const std::string& pItemCode, int32_t pRefSLNO);

    // The credit memo of the processed return pReturnNo: written under a temporary number in the
    // "CRM" series and processed at once through the voucher library.
    bool Generate_Credit_Memo(const std::string& pReturnNo);
    bool Create_Voucher_Master(const std::string& pReturnNo, const std::string& pVoucherNo);
    bool Create_Voucher_Detail(const CreditMemoLine& line);
    bool Process_CreditMemo(const std::string& pVoucherNo, double manualIdentity, bool ManualDocFlag);

    // One column of the first row found, on a connection of its own; an error is shown in a
    // message box and gives the empty text.
    std::string GetFldValue(const std::string& TblName, const std::string& fldName,
                            const std::string& WhereFldName = {}, const std::string& WhereFldValue = {},
                            bool WhereFldNumYN = false, const std::string& SecondWhereFldName = {},
                            const std::string& SecondWhereFldValue = {}, bool SecdWhereFldNumYN = false);
    // Whether a matching row exists, on the caller's connection; an error is shown and gives false.
    bool ExistDocument(const std::string& strTblName, const std::string& strFldName, const std::string& DocNo,
                       bool WhereFldNumYN = false, const std::string& SecondWhereFldName = {},
                       const std::string& SecondWhereFldValue = {}, bool SecdWhereFldNumType = false);

private:
    // The return's figures from its lines, kept in its fields: from the grid when saved, from its
    // stored lines under the source's lock when processed (what changed is stored before it posts).
    // The return's tax code and rate as its taxed source charged it, else its code's rate in the
    // books: never the rate its caller handed. False, with ErrDesc, for a code the books do not hold.
    bool takeTax(Db::Connection& db);
    ReturnFiguresInput figuresInput(int amountDigits) const;
    void takeFigures(const ReturnFigures& worked);
    void workOutFigures(Db::Connection& db);
    ReturnFiguresInput storedFiguresInput(const std::vector<ReturnLine>& lines) const;
    // The tax rate and code as the master row stored them when processing held it.
    void reworkFigures(Db::Connection& db, std::vector<ReturnLine>& lines, double storedRate,
                       const std::string& storedCode);
    ReturnFigures figures_;
    // The credit memo's shares of the tax: as processing worked them out with the figures, else
    // split here over the code's authorities, the last one taking what the rounding left.
    bool memoTaxShares(Db::Connection& db, double tax, int digits, std::vector<AMBAccounts::TaxShare>& shares);

    bool fail(std::string message);
    bool Validation();
    bool Create_Sales_Rtn_Master(Db::Connection& db, AMBSystem::MasterSave kind);
    bool Create_Sales_Rtn_Detail(Db::Connection& db);
    bool loadMaster(Db::Connection& db);
    void loadMaster(const Db::Recordset& row);
    bool loadSource(const SalesReturnSourceKind& kind, const std::string& documentNo, GridModel::Grid& grid);
    void offerFigures(Db::Connection& db, const SalesReturnSourceKind& kind, GridModel::Grid& grid);

    bool processLoaded(Db::Connection& db);
    std::string sourceKind() const;
    bool readLines(Db::Connection& db, bool posting, std::vector<ReturnLine>& lines);
    bool UpdateReturnSource(Db::Connection& db, const std::vector<ReturnLine>& lines);
    bool creditMemoWanted(Db::Connection& db);
    // The stock and ledger steps of one line, then those of the whole return.
    // The line's goods back into the lots that sold them, the card and the stock ledger; the line's
    // value becomes what they came back at.
    bool ReturnQtyToBatches(Db::Connection& db, AMBInventory::StockPosting& stock, ReturnLine& line);
    AMBInventory::StockPosting stockPosting(AMBInventory::SeriesRun* movementNumbers,
                                            AMBInventory::MovementRows* movementRows) const;
    static AMBInventory::StockLine stockLineOf(const ReturnLine& line);
    bool PostInventoryAndCost(const ReturnLine& line, Db::RowInserter& ledger);
    bool RollUpInventoryAndCost();
    bool PostLocationStock(AMBInventory::StockPosting& stock, const std::vector<ReturnLine>& lines);
    bool PostSalesLog(const std::vector<ReturnLine>& lines);
    // The account of a sales preferences column of the return's branch, its name in accountName.
    bool salesAccount(Db::Connection& db, const char* column, const char* refusal, std::string& account,
                      std::string& accountName);

    int amountDigits_ = 2;          // the company's, read once per processing
    std::optional<double> sourceRate_;  // the source's tax rate, as the verb took the return's tax from it
    std::string inventoryAccount_;  // of the branch, read once per processing
    std::string costAccount_;
    double returnedValue_ = 0;      // the inventory and cost lines' sum
    AMBSystem::ClosedLedgerDays closedDays_;  // of those lines' accounts, read once per processing
    std::string creditMemoNo_;
    std::string errDesc_;
};

// Whether processing a return of this source kind raises the customer's credit memo in the
// branch: a delivery's goods owe nothing, and the branch's sales preferences may ask for none.
bool CreditMemoRaised(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      const std::string& sourceKind);

}  // namespace AMBSales
