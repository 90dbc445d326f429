#pragma once
// A purchase return: goods sent back to their vendor against a processed purchase invoice ("INV"),
// goods receipt ("REC") or cash purchase ("CAP"), or without a source. Saved under a temporary
// number with the lines of the return grid (the returned quantities counted on the source lines),
// saved again while unprocessed, loaded back into the grid, and processed once: the final number,
// the goods out of the purchase batches and stock at their cost, inventory and tax credited
// against the purchase accrual, and a debit memo for the vendor when the branch asks for one.
//
// Every write runs on the caller's open connection inside its transaction and never commits; the
// load reads committed rows through a connection of its own opened from ConnectionString.

#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/PurchaseDocumentProperties.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {
struct LotOrigin;
}

namespace GridModel {
class Grid;
}

namespace AMBPurchase {

struct PurchaseLedgerDocument;

// Columns of the return grid (stored layout "Purchase Return"), shared by the purchase return form
// and the library. Row 0 is the heading; the lines end at the first row whose item code and
// vendor's code are both empty. FC columns are in the document currency.
namespace PurchaseReturnGrid {
constexpr int Tick = 1;                       // with a source, only ticked lines are stored
constexpr int ItemCode = 2;                   // without the company prefix
constexpr int VendorItemCode = 3;
constexpr int ItemName = 4;
constexpr int UnitCode = 5;
constexpr int Unit = 6;                       // unit name, or unit name "-" period type
constexpr int UnitQty = 7;                    // base units per unit
constexpr int Quantity = 8;                   // returned, in the line's unit
constexpr int FCUnitPrice = 9;
constexpr int FCUnitDiscount = 10;
constexpr int FCOverallDiscount = 11;         // the order's discount on the returned quantity
constexpr int FCInvoiceDiscount = 12;         // the invoice's discount on the returned quantity
constexpr int FCAmount = 13;                  // net line amount
constexpr int Amount = 14;                    // net line amount, home currency
constexpr int UnitDiscount = 15;              // home currency
constexpr int LocationName = 16;
constexpr int UnitPrice = 18;                 // filled by the load only
constexpr int ProjectNo = 19;
constexpr int LocationCode = 21;
constexpr int FCSourceOverallDiscount = 22;   // filled by the load only
constexpr int FCOverallDiscountPerUnit = 23;  // filled by the load only
constexpr int MaxQuantity = 24;               // filled by the load only
constexpr int FCInvoiceDiscountPerUnit = 25;  // filled by the load only
constexpr int InvoiceDiscount = 26;           // home currency
constexpr int Taxable = 27;                   // ticked when TaxType is "Taxable"
constexpr int TaxType = 28;                   // the line's tax type, stored with it
constexpr int SourceLine = 29;                // SL_No of the source line; empty: found by item
constexpr int FreeOfCharge = 30;              // the source line came free of charge
constexpr int Columns = 31;
}  // namespace PurchaseReturnGrid

// A return line's quantity, price or discount changed: its shares of its source's order and
// invoice discounts (per unit, on the quantity returned) and its amount less them, each rounded
// once, in both sets of columns.
void WorkOutReturnLine(GridModel::Grid& grid, int row, int amountDigits);

// The rows of the grid a return stores: to the first without item code and vendor's code; with a
// source, the ticked ones.
std::vector<int> PurchaseReturnRows(const GridModel::Grid& grid, bool fromSource);

// What a return line takes of its source line: the line, and its shares of the line's discounts
// (its own, its document's) by the running total over what processed returns and bills took of it
// before, the completing part taking the rest.
struct ReturnPart {
    int64_t sourceLine = 0;  // 0: none named or found whole (taken by item, in table order)
    bool free = false;
    double orderShare = 0;    // of the order's (a cash purchase's own) discount
    double invoiceShare = 0;  // of the invoice's discount
    double amount = 0;        // what goes back less its discounts, rounded once
    double freeTax = 0;       // a free line's part of the tax its receipt credited the free-goods account
    // Its part of the tax its source line claimed, per authority; empty: the code's rate on its
    // amount, as the vendor is charged.
    std::vector<AMBAccounts::TaxShare> taxBack = {};
    // The vendor is charged back that part too (a source at home); else the code's rate on its amount.
    bool chargedAsClaimed = false;
};

// A return line as its part is worked out.
struct ReturnedLine {
    std::string itemCode;    // with the company prefix
    int64_t sourceLine = 0;  // 0: the first line of the item it fits on whole
    double quantity = 0;
    double unitQty = 1;
    double unitPrice = 0;
    double unitDiscount = 0;
};

// The tax a source document was bought under: its code (a receipt's or a bill's, that of the order
// it came by) and its taxable lines' rate, else its order's; a return gives back tax as it.
struct PurchaseSourceTax {
    std::string code;
    double rate = 0;
};
// Of the stored document `documentNo` of the kind ("INV", "REC", "CAP"); none for another kind or
// a document not stored.
std::optional<PurchaseSourceTax> SourceTaxOf(Db::Connection& db, const std::string& kind, const std::string& documentNo);

// The rows a return keeps under its number.
inline constexpr AMBSystem::DocumentTables PurchaseReturnTables = AMBSystem::Kinds::PurchaseReturn.tables;
inline const AMBSystem::DocumentKind PurchaseReturnKind{
    .tables = PurchaseReturnTables,
    .dateColumn = AMBSystem::Kinds::PurchaseReturn.dateColumn,
    .figured = true,
    .missingText = "Invalid Purchase Return Number",
    .processedText = "Already Processed",
    .numberTexts = {.taken = "Purchase Return No.",
                    .noLines = "Error while Processing, Invalid Temporary Purchase Return No."},
    .posted = &AMBAccounts::HasLedgerLines,
    .balanced = &AMBAccounts::SettleDocumentBalance};

class PurchaseReturn : public PurchaseDocumentProperties {
public:
    // With the branch off line, SyncFlag posts under the stored number.
    double TaxAmount = 0;
    double TaxPercent = 0;
    std::string TaxType;  // "PR" in any letter case credits the tax
    double SourceExchangeRate = 0;  // carried only: returns are posted in home currency
    std::string Ref_Doc_Type;       // "INV", "REC", "CAP", or empty for none
    std::string Refno;              // identity of the source document, as shown
    bool DocFlag = false;           // manual numbering
    double manualDocIdentity = 0;
    double DebitMemoIdentity = 0;   // the debit memo's number, asked before processing when memos are numbered by hand
    std::string Database;      // carried only
    int32_t LocationID = 0;    // carried only
    std::string LocationName;  // carried only

    std::string PurchaseRtnNo;
    double PurchaseRtnIdentity = 0;
    Text::DateTime PurchaseRtnDate;
    std::string PurchaseRtnRefNo;  // the source's identity as shown; empty without a source
    std::string PurchaseRtnComments;
    bool ProcessedFlag = false;    // loaded only
    bool CancelFlag = false;       // loaded only
    bool AllowCancelFlag = false;  // loaded only
    double PurchaseRtnAmount = 0;
    double PurchaseRtnFCAmount = 0;
    double PurchaseRtnSubTotal = 0;
    double PurchaseRtnFCSubTotal = 0;
    double PurchaseRtnDiscAmount = 0;
    double PurchaseRtnFCDiscAmount = 0;
    double PurchaseRtnOverDiscAmount = 0;  // carried only
    GridModel::Grid* PurRetGridName = nullptr;  // the return grid; not owned
    std::string StockMovementPrefix;  // the branch's stock-ledger series

    // The debit memo processing raised, under its final number; empty when none.
    const std::string& DebitMemoNo() const { return debitMemoNo_; }

    // Saves a new return under the next temporary number, left in PurchaseRtnNo and
    // PurchaseRtnIdentity.
    bool Create_Purchase_Rtn();
    // Loads PurchaseRtnNo, and its lines into the grid.
    bool Get_Purchase_Rtn();
    // Saves the stored, unprocessed return PurchaseRtnNo again, its lines replaced; the quantities
    // its earlier lines counted on their source go back off first.
    bool Update_Purchase_Rtn();
    // Deletes the saved, unprocessed return PurchaseRtnNo; the quantities it counted on its source
    // go back first.
    bool Delete_Purchase_Rtn();
    // Gives the saved return its final number (left in PurchaseRtnNo), takes its goods out of
    // stock and posts it.
    bool Process_Return();
    // The tax split over the authorities of TaxCode.
    bool PR_Tax_Posting();
    // The return's figures before a save, as the save stores them: each line of the grid takes its
    // part of its source line after what the others took (its own saved take left out), shown in
    // the grid; `db` is only read. Its own discount does not come off the tax; a free line adds
    // nothing to what the vendor is charged, but for the tax a cash purchase charged on it.
    AMBAccounts::DocumentFigures GridFigures(Db::Connection& db);

    // Counts the saved return's quantities on the lines of its source (Ref_Doc_Type, Refno), in
    // the source line's unit. A quantity the source does not have open is refused, and so is a
    // kind of source without a processed source of this branch to count on; no kind counts nothing.
    bool UpdateReturnSource();
    // Counts pQty base units of pItemCode on the line pRefSLNO of the source document pDocNo (kind
    // pSource), or with pRefSLNO 0 on the item's lines in table order, each up to what it has
    // open; Cn is not used.
    bool Update_Source(Db::Connection* Cn, const std::string& pDocNo, double pQty, const std::string& pSource,
                       const std::string& pItemCode, int32_t pRefSLNO);

    // The debit memo of the processed return pReturnNo: its vendor's payable debited by the
    // return's total, the purchase accrual credited, the discount debited.
    bool Generate_Debit_Memo(const std::string& pReturnNo);
    bool Create_Voucher_Master(const std::string& pReturnNo, const std::string& pVoucherNo);
    bool Create_Voucher_Detail(const std::string& pVoucherNo, const std::string& pVouType, const std::string& pAcNo,
                               const std::string& pAcName, const std::string& pType, double pFcAmt, double pAmt,
                               int16_t PSlNo);
    bool Process_DebitMemo(const std::string& pVoucherNo, double manualIdentity, bool ManualDocFlag);

    // Generic look-ups on a connection of their own; an error is shown in a message box.
    bool ExistDocument(const std::string& strTblName, const std::string& strFldName, const std::string& DocNo,
                       bool WhereFldNumYN = false, const std::string& SecondWhereFldName = {},
                       const std::string& SecondWhereFldValue = {}, bool SecdWhereFldNumType = false);
    std::string GetFldValue(const std::string& TblName, const std::string& fldName,
                            const std::string& WhereFldName = {}, const std::string& WhereFldValue = {},
                            bool WhereFldNumYN = false, const std::string& SecondWhereFldName = {},
                            const std::string& SecondWhereFldValue = {}, bool SecdWhereFldNumYN = false);

private:
    // The return's figures from its lines, kept in its fields; the discount is the amount given.
    AMBAccounts::FooterDiscount footerDiscount() const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures, int digits);
    // When a return's parts are worked out: shown or saved (what it took itself left out of its
    // source's), or at processing (its source lines locked, a line naming none taking no part).
    enum class PartsAt { Saving, Processing };
    void workOutFigures(Db::Connection& db, PartsAt at = PartsAt::Saving);
    // Worked again from the stored lines under the lock; what changed is stored before it posts.
    bool reworkFigures(Db::Connection& db, int digits);
    // The full number of the source the return names, processed in its company and branch; "" for none.
    std::string savedSourceNumber(Db::Connection& db);
    AMBAccounts::DocumentFigures figures_;
    // The part of its source line a row of the grid takes, shown in it.
    void showPart(GridModel::Grid& grid, int row, const ReturnPart& part, int digits) const;
    // A stored line's figures as its part gives them, when it has one.
    AMBAccounts::FigureLine figureLine(const ReturnPart& part, double amount, bool free, const std::string& taxType) const;

    void trimTexts();
    PurchaseLedgerDocument ledgerDocument() const;
    AMBAccounts::DocumentPosting* posting_ = nullptr;  // the posting under way, which ledgerDocument() joins

    bool ValidatePurchaseReturn();
    bool SaveMaster(Db::Connection& db, bool newReturn);
    bool SaveDetails(Db::Connection& db);
    bool loadMaster(Db::Connection& db);
    bool FillDetailGrid(Db::Connection& db);

    // The full number of the processed source document of this company and branch, or "".
    std::string sourceNumber(Db::Connection& db, const std::string& kind, const std::string& identity);
    // The identity of the source as the caller gave it.
    std::string sourceIdentity() const;
    // Each line's part of its source line, worked out at `at`.
    std::vector<ReturnPart> sourceParts(Db::Connection& db, const std::string& number,
                                        const std::vector<ReturnedLine>& lines, PartsAt at);
    // The return's tax code and rate as its source `number` was taxed, else its code's rate in the
    // books: never the rate its caller handed. False, with ErrDesc, for a code the books do not hold.
    bool takeTax(Db::Connection& db, const std::string& number);
    std::string sourceNo_;            // the source the lines were worked out against
    // What the source's tax lines charged each authority, which its tax goes back to; empty: the code's split.
    std::vector<AMBAccounts::TaxShare> charged_;
    std::vector<ReturnPart> parts_;   // the stored rows' parts, in order
    double freeTax_ = 0;              // what the free lines' parts of their receipts' tax add up to
    // Takes the stored return's quantities back off its source, before its lines are rewritten.
    bool releaseSource(Db::Connection& db);

    // The line's goods out of the batches (those its source line brought in first), the item card,
    // the location and the stock ledger; `cost` comes in as the line's amount and leaves as what
    // the goods cost.
    bool ReturnStock(Db::Connection& db, const Db::Recordset& line, int64_t sourceLine, double& cost);
    std::vector<AMBInventory::LotOrigin> lotSources(Db::Connection& db, const std::string& itemCode, int64_t sourceLine);
    bool postCostVariance(Db::Connection& db, const std::string& account, double variance, double fcVariance);
    bool chargesNothing(Db::Connection& db) const;
    // The return's ledger lines, stock and tax as one posting: each account of the tree moves once.
    bool postReturn(Db::Connection& db, int digits);
    bool postReturnLines(Db::Connection& db, int digits);

    bool ProcessingReloadFlag = false;  // the reload leaves the grid alone
    bool debitMemoDue_ = false;
    double taxPosted_ = 0;  // what the tax split posted, on the credit side
    // What the split gave back beyond the code's rate on the lines that gave back their claimed
    // tax, on the credit side: rate difference, charged to the purchase variance.
    double taxDifference_ = 0;
    std::string debitMemoNo_;
};

// Whether processing a return of this source kind raises the vendor's debit memo in the branch:
// a goods receipt credited no payable, and the branch's purchase preferences may ask for none.
bool DebitMemoRaised(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                     const std::string& sourceKind);

}  // namespace AMBPurchase
