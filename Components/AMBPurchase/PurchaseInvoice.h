#pragma once
// A vendor's invoice: for goods received on notes and direct receipts ("GRN"), or for the lines of
// a purchase order (local "LPO", import "OPO"). Saved under a temporary number with the ticked
// lines of the invoice grid, saved again while unprocessed, loaded back into the grid, and
// processed once: the final number, the receipt lines or the order marked invoiced, the purchase
// accrual cleared at what the receipts credited, the price variance, the invoice's own discount
// and the payable.
//
// Every write runs on the caller's open connection inside its transaction and never commits; the
// load and the grid loaders read committed rows through a connection of their own opened from
// ConnectionString.

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/PurchaseDocumentProperties.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBPurchase {

struct PurchaseLedgerDocument;

// Columns of the invoice grid (stored layout "Purchase Invoice"), shared by the invoice form and
// the library. Row 0 is the heading; column 0 only takes the free line's bold.
namespace PurchaseInvoiceGrid {
constexpr int Tick = 1;                  // a ticked row is stored
constexpr int OrderNo = 2;               // from its eighth character; stored for an order's invoice
constexpr int OrderDate = 3;             // dd/mm/yyyy
constexpr int VendorRefNo = 4;
constexpr int VendorRefDate = 5;         // dd/mm/yyyy
constexpr int ItemCode = 6;              // without the company prefix; 6, 7 and 8 empty end the lines
constexpr int VendorItemCode = 7;
constexpr int ItemName = 8;
constexpr int UnitCode = 9;
constexpr int Unit = 10;                 // unit name, or unit name "-" period type
constexpr int UnitQty = 11;
constexpr int Quantity = 12;             // invoiced
constexpr int FCUnitPrice = 13;          // before the line discount; shown only
constexpr int DiscountPercent = 14;      // shown only
constexpr int FCUnitDiscount = 15;
constexpr int Amount = 16;               // after the line discount, home currency
constexpr int FCAmount = 17;             // the same in the document currency; base of the discount split
constexpr int UnitDiscount = 18;
constexpr int ProjectNo = 19;
constexpr int SourceLine = 20;           // SL_No of the receipt or order line
constexpr int VendorRefShown = 21;       // shown only
constexpr int GRNNo = 22;
constexpr int GRNDate = 23;              // dd/mm/yyyy
constexpr int UnitPrice = 24;            // the invoice's unit price
constexpr int SourceAmount = 25;         // the receipt's or order's line amount, home currency
constexpr int SourceFCAmount = 26;
constexpr int SourceUnitPrice = 27;
constexpr int FullOrderNo = 28;          // stored for an invoice of received goods
constexpr int ReceiptKind = 29;          // "GRN" a note's line, else a direct receipt's
constexpr int FreeOfCharge = 30;         // "1" or "0"
constexpr int OrderDiscountShare = 31;   // the line's share of the order's discount, home currency
constexpr int NetAmount = 32;            // Amount less that share, before tax; 0 stores Amount
constexpr int FCOrderDiscountShare = 33;
constexpr int FCNetAmount = 34;          // 0 stores FCAmount
constexpr int TaxRate = 35;              // percent; not 0 makes the line "Taxable"
constexpr int Columns = 36;
}  // namespace PurchaseInvoiceGrid

// One past the last line of the invoice grid: the rows before the first whose item code, vendor
// item code and name are all empty.
int PurchaseInvoiceLineEnd(const GridModel::Grid& grid);

// A line's price or quantity changed: its amount (quantity x (price - discount per unit)) and its
// net amount (less its share of the order's discount), in both sets of columns, as the bill
// stores them.
void WorkOutInvoiceLine(GridModel::Grid& grid, int row, int amountDigits);

// A bill's figures from the ticked lines of its grid, as the form shows them and the invoice stores
// them; and from its stored rows (read to the end), as processing works them again. A line is its
// net amount taxed at its own rate (its receipt's); the invoice's own discount comes off the total
// with the tax, never off the tax, and a percentage is of that total.
AMBAccounts::DocumentFigures PurchaseInvoiceFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                                    int amountDigits);
AMBAccounts::DocumentFigures PurchaseInvoiceFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                                    int amountDigits);
// The invoice's sub total as it shows and stores it: its lines with their tax.
double InvoiceSubTotal(const AMBAccounts::DocumentFigures& figures, int amountDigits);

// What a bill's line takes of its receipt line (or, billing an order's own lines, of its order
// line), by the running total of the line's followers (the part that completes the line taking the
// rest): the line's amount, its share of the order's discount and the line's tax, which the accrual
// holds.
struct ReceiptPart {
    double amount = 0;
    double fcAmount = 0;
    double orderShare = 0;
    double fcOrderShare = 0;
    double tax = 0;
    double fcTax = 0;
    // The receipt line's own price and discount per unit, in its currency.
    double fcUnitPrice = 0;
    double fcUnitDiscount = 0;
    // Whether a bill at `price` less `unitDiscount` (per unit, the bill's currency) bills the line as
    // received, to half a unit of the amount digits: it then owes this part, not quantity x price.
    bool billedAsReceived(double price, double unitDiscount, int amountDigits) const;
    // What the part owes as received, before its tax: its amount less its share of the order's discount.
    double net(int amountDigits) const;
    double fcNet(int amountDigits) const;
};

// A receipt or order line as a bill finds it: its quantity and what its other followers took, and
// its money (a note's or an order's line also its share of the order's discount), its tax rate (0:
// exempt) and its note's exchange rate. A note credited the accrual its tax worked in its currency
// and converted once; a direct receipt or an order (rate 0) has its tax worked on its home figures.
struct ReceiptLineTaken {
    AMBSystem::Take take;
    double fcUnitDiscount = 0;
    double taxRate = 0;
    double exchangeRate = 0;
    // The whole line's tax, in its note's currency and at home as the note claimed it.
    double fcTax(int amountDigits) const;
    double tax(int amountDigits) const;
    ReceiptPart partOf(double quantity, int amountDigits) const;
};

// The rows an invoice keeps under its number.
inline constexpr AMBSystem::DocumentTables PurchaseInvoiceTables = AMBSystem::Kinds::PurchaseInvoice.tables;
inline const AMBSystem::DocumentKind PurchaseInvoiceKind{
    .tables = PurchaseInvoiceTables,
    .dateColumn = AMBSystem::Kinds::PurchaseInvoice.dateColumn,
    .figured = true,
    .missingText = "Invalid Purchase Invoice No",
    .processedText = "Already Processed",
    .numberTexts = {.taken = "Purchase Invoice No.",
                    .noLines = "Error while Processing, Invalid Temporary Purchase Invoice No."},
    .posted = &AMBAccounts::HasLedgerLines,
    .balanced = &AMBAccounts::SettleDocumentBalance};

class PurchaseInvoice : public PurchaseDocumentProperties {
public:
    // TaxCode is for PI_Tax_Posting; TaxDescription is carried only.
    double DiscountPercent = 0;  // the order's, from Get_PO_details
    double DiscountMaster = 0;   // carried only
    double TaxAmount = 0;
    double TaxPercent = 0;  // carried: a line's own rate is stored with it
    double POTaxAmount = 0;   // the order's, from Get_PO_details
    double POTaxPercent = 0;  // carried only
    std::string TaxType;         // "PI" debits the tax in PI_Tax_Posting
    double AmtDig = 2;  // decimals of amounts and postings
    std::string Purchase_Type;   // "Item" or "Fixed Asset"
    std::string RefInvoiceType;  // "LPO", "OPO", or anything else for goods receipts
    bool DocFlag = false;        // manual numbering
    double manualDocIdentity = 0;
    std::string InvoiceType;  // "GRN": of received goods; else made from the order PONo
    std::string PONo;
    Text::DateTime PODate;
    double HomeCurrencyDigits = 0;  // carried only
    std::string Database;  // carried only
    GridModel::Grid* PInvoiceGridName = nullptr;  // the invoice grid; not owned

    std::string PurchaseInvNo;
    double PurchaseInvIdentity = 0;
    Text::DateTime PurchaseInvDate;
    std::string VendorRefInvoiceNo;
    Text::DateTime VendorRefInvoiceDate;
    std::string VendorRefDocumentPrefix;
    double PurchaseInvAmount = 0;
    bool ProcessedFlag = false;
    bool CancelFlag = false;
    bool AllowCancelFlag = false;
    bool FulFilledFlag = false;
    std::string PurchaseInvComments;
    double PurchaseInvFCAmount = 0;
    double PurchaseInvSubTotal = 0;
    double PurchaseInvFCSubTotal = 0;
    double PurchaseInvDiscPercent = 0;
    double PurchaseInvDiscAmount = 0;  // the invoice's own discount
    double PurchaseInvFCDiscAmount = 0;
    double PurchaseVariance = 0;
    double FCPurchaseVariance = 0;
    double BalanceAmount = 0;  // loaded only
    double BalanceFCAmount = 0;
    bool OBFlag = false;  // carried only


    // The figures of the grid's ticked lines as a save stores them, the discount as given: a line
    // billed as received takes its receipt line's part, its tax included; `db` is only read.
    AMBAccounts::DocumentFigures GridFigures(Db::Connection& db, AMBAccounts::FooterDiscount discount);

    // Saves a new invoice under the next temporary number, left in PurchaseInvNo and
    // PurchaseInvIdentity.
    bool Create_Purchase_Invoice();
    // Loads the invoice PurchaseInvNo, and its lines into the grid.
    bool Get_Purchase_Invoice();
    // Fills the grid with the vendor's receipt lines still to invoice, unticked: fixed-asset
    // receipts when Purchase_Type is "Fixed Asset", else the others; with CompanyPrefix and
    // BranchPrefix set, that company's and branch's only.
    bool Get_GRN_details();
    // Saves the stored, unprocessed invoice PurchaseInvNo again, its lines replaced by the grid's.
    bool Update_Purchase_Invoice();
    // Gives the saved invoice its final number, marks its receipt lines or its order invoiced and
    // posts it; sync mode posts under the stored number.
    bool Process_Invoice();
    // The invoice's tax split over the authorities of TaxCode; nothing calls it.
    bool PI_Tax_Posting();
    // Fills the grid with every line of the order PONo, ticked, and takes the order's vendor,
    // currency, discount and tax.
    bool Get_PO_details();
    // One ledger line on pAcNo and its roll-up; pType "Credit" credits, anything else debits.
    // pDesc comes back with the vendor's reference, pInvAmt negated after a credit.
    bool Account_Posting(std::string& pDesc, std::string& pAcNo, double& pInvAmt, double& pInvFCAmt,
                         std::string& pType);
    // The branch's purchase accrual and variance accounts, whatever the item.
    bool Get_Item_Accounts(const std::string& pItemCode);
    // One column of the first row found, on a connection of its own; an error is shown in a
    // message box and gives the empty text. The values are bound as given.
    std::string GetFldValue(const std::string& TblName, const std::string& fldName,
                            const std::string& WhereFldName = {}, const std::string& WhereFldValue = {},
                            bool WhereFldNumYN = false, const std::string& SecondWhereFldName = {},
                            const std::string& SecondWhereFldValue = {}, bool SecdWhereFldNumYN = false);
    // mValidate: apostrophes become "~"; else "~" become apostrophes.
    static std::string StringValidation(const std::string& mString, bool mValidate);

private:
    // The invoice's figures from its lines, kept in its fields; the discount is the amount given.
    AMBAccounts::FooterDiscount footerDiscount() const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    // The ticked lines of the grid as the bill stores them, each receipt line's part worked from the
    // receipt, then their figures.
    std::vector<AMBAccounts::FigureLine> gridLines(Db::Connection& db);
    void workOutFigures(Db::Connection& db);
    // Worked again from the stored lines under the lock, each receipt line's part with them; what
    // changed is stored before it posts.
    // `stored` is the invoice's lines as stored, read to the end and left at the first again; what
    // is stored again of them is what posting does not read.
    void reworkFigures(Db::Connection& db, Db::Recordset& stored);
    // The part `quantity` takes of the receipt line `kind`/`number`/`line`, after what the other
    // followers holding as `holding` took; nothing for a line not stored.
    std::optional<ReceiptPart> receiptPart(Db::Connection& db, const std::string& kind, const Db::Value& number,
                                           const Db::Value& line, double quantity, AMBSystem::Holding holding);
    // The part `quantity` takes of the line `line` of the order PONo, after what the processed bills
    // of the order and of its receipts took and what was sent back; nothing for a line not stored.
    std::optional<ReceiptPart> orderPart(Db::Connection& db, const Db::Value& line, double quantity);
    // An invoice of an order's own lines: each line takes its part of its order line.
    bool billsOrderLines() const { return InvoiceType != "GRN" && (RefInvoiceType == "LPO" || RefInvoiceType == "OPO"); }
    // The part `quantity` takes of the line `line` of the source lines `lines` read, the next part
    // of the bill on that line taking after it.
    static std::optional<ReceiptPart> nextPart(std::map<int64_t, ReceiptLineTaken>& lines, const Db::Value& line,
                                               double quantity, int amountDigits);
    AMBAccounts::DocumentFigures figures_;
    // The receipt and order lines read for their parts, by table and number, then line.
    std::map<std::pair<std::string, std::string>, std::map<int64_t, ReceiptLineTaken>> receiptLines_;
    // What the other processed bills and the returns took of each receipt line (by its table, number
    // and line) as processing found it under the line's lock.
    std::map<std::tuple<std::string, std::string, int64_t>, double> heldTaken_;
    // What each stored line (by SL_No) clears of the accrual, worked under the lock.
    std::map<int64_t, ReceiptPart> parts_;
    // A ticked row as the save stores it: its part of its receipt line, and its net amounts.
    struct BilledRow {
        int row = 0;
        std::optional<ReceiptPart> part = std::nullopt;
        double net = 0;
        double fcNet = 0;
    };
    std::vector<BilledRow> billedRows_;

    void trimTexts();
    // Number, date, comments and currency of the ledger lines it posts.
    PurchaseLedgerDocument ledgerDocument() const;
    // "- Ref.No:" + the vendor's invoice number + "- Ref.Date:" + its date, when it has one.
    std::string referenceText() const;
    int digits() const { return static_cast<int>(AmtDig); }
    // The home currency per unit of the invoice's: 1 unless it is in a foreign currency.
    double homeRate() const { return ForeignCurrencyFlag ? ExchangeRate : 1.0; }

    bool ValidateMaster();
    bool SaveMaster(Db::Connection& db, bool newInvoice);
    bool SaveLines(Db::Connection& db);
    bool LoadLines(Db::Connection& db);
    void loadMaster(const Db::Recordset& row);
    bool readStoredMaster(Db::Connection& db);

    bool MarkOrderInvoiced(Db::Connection& db);
    bool MarkGrnInvoiced(Db::Connection& db);
    bool postInvoice(Db::Connection& db, Db::Recordset& line);
    bool postLines(Db::Connection& db, Db::Recordset& line);
    bool postLine(const Db::Recordset& line, const AMBAccounts::LineFigure& figure);
    // The tax of what a line billed ahead to its account, split over the order's tax code.
    bool postTaxAhead(double tax, double rate);
    bool postPayable(Db::Connection& db);

    std::string accrualAccount_;
    std::string varianceAccount_;
    // The posting its lines are part of while it posts them; none outside.
    AMBAccounts::DocumentPosting* posting_ = nullptr;
    // An invoice of the order: per line (SL_No) what it billed that no receipt took.
    std::map<int, double> billedAhead_;
};

}  // namespace AMBPurchase
