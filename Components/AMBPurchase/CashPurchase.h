#pragma once
// A cash purchase: goods, fixed assets or costing expenses bought and paid at once, in cash, by
// cheque or by credit card. Saved under a temporary number with the lines of the cash purchase
// grid, saved again while unprocessed, loaded back into the grid, and processed once: the final
// number, the goods into stock, each line debited, the payment credited (cash, or the payable with
// a cheque or card record that the cheque register clears later) and the tax split.
//
// Every write runs on the caller's open connection inside its transaction and never commits; the
// load reads committed rows through a connection of its own opened from ConnectionString.

#include <string>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/PurchaseDocumentProperties.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBPurchase {

struct PurchaseLedgerDocument;

// Columns of the cash purchase grid (stored layout "Cash Purchase"), shared by the cash purchase
// form and the library. Row 0 is the heading; the lines end at the first row whose item code and
// name are both empty.
namespace CashPurchaseGrid {
constexpr int ItemCode = 1;          // without the company prefix (costing expense: company and branch)
constexpr int VendorItemCode = 2;
constexpr int ItemName = 3;
constexpr int UnitCode = 4;
constexpr int Unit = 5;              // unit name, or unit name "-" period type
constexpr int UnitQty = 6;           // base units per unit
constexpr int Quantity = 7;
constexpr int FCUnitPrice = 8;       // filled by the load only
constexpr int UnitPrice = 9;         // filled by the load only
constexpr int DiscountPercent = 10;
constexpr int UnitDiscount = 11;     // per unit, home currency
constexpr int FCUnitDiscount = 12;
constexpr int Amount = 13;           // after the line discount, home currency
constexpr int FCAmount = 14;         // the same in the document currency; base of the discount split
constexpr int AccountShown = 15;     // filled by the load only
constexpr int LocationName = 16;
constexpr int AccountNo = 17;        // the line's debit account; empty: the purchase preferences'
constexpr int ProjectNo = 18;        // full number
constexpr int ProjectShown = 19;     // must not be blank for the project to be stored
constexpr int LocationCode = 20;
constexpr int FreeOfCharge = 21;     // not 0: free of charge
constexpr int Taxable = 22;          // filled by the load only
constexpr int TaxType = 23;
constexpr int Columns = 24;
}  // namespace CashPurchaseGrid

// The purchase grid's lines: rows 1 up to the first without an item code and name.
int CashPurchaseLineCount(const GridModel::Grid& grid);
// A line's price in the document currency; a line typed by its amount alone, what it gives per unit.
double CashPurchaseGridPrice(const GridModel::Grid& grid, int row);

// A cash purchase's figures from the lines of its grid, as the form shows them and the purchase
// stores them; and from its stored rows (read to the end), as processing works them again. A free
// line's tax is charged.
AMBAccounts::DocumentFigures CashPurchaseFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                                 double taxRate, int amountDigits);
AMBAccounts::DocumentFigures CashPurchaseFigures(Db::Recordset& stored, double exchangeRate,
                                                 AMBAccounts::FooterDiscount discount, double taxRate,
                                                 int amountDigits);

// The rows a cash purchase keeps under its number.
inline constexpr AMBSystem::DocumentTables CashPurchaseTables = AMBSystem::Kinds::CashPurchase.tables;
inline const AMBSystem::DocumentKind CashPurchaseKind{
    .tables = CashPurchaseTables,
    .dateColumn = AMBSystem::Kinds::CashPurchase.dateColumn,
    .figured = true,
    .missingText = "Cash Purchase Number does Not Exists.",
    .processedText = "Already Processed",
    .numberTexts = {.taken = "Cash Purchase No.",
                    .noLines = "Error while Processing, Invalid Temporary Direct Purchase Invoice No."},
    .posted = &AMBAccounts::HasLedgerLines,
    .balanced = &AMBAccounts::SettleDocumentBalance};

class CashPurchase : public PurchaseDocumentProperties {
public:
    // With the branch off line, SyncFlag posts under the stored number; the save replaces CurrencySymbol
    // from Currency_Master.
    double TaxAmount = 0;
    // The rate of TaxCode: every save and processing reads it from the books and stores that.
    double TaxPercent = 0;
    std::string TaxType;  // "CP" in any letter case debits the tax
    std::string Status;     // loaded only: the save writes "Saved"
    std::string ChequeToPay;
    std::string Purchase_Type;  // "Item", "Fixed Asset" or "Costing Expense"
    std::string Cheque_Bank_AccountNo;
    std::string Payment_Type;  // "Cash", "Cheque" or "Credit Card", in any letter case
    bool DocFlag = false;      // manual numbering
    double manualDocIdentity = 0;
    std::string PurchaseLogPrefix;    // the branch's batch series
    std::string StockMovementPrefix;  // the branch's stock-ledger series
    GridModel::Grid* GridName = nullptr;  // the cash purchase grid; not owned

    std::string CashPurInvNo;
    double CashPurInvIdentity = 0;
    Text::DateTime CashPurInvDate;
    std::string VendorRefInvoiceNo;
    Text::DateTime VendorRefInvoiceDate;
    std::string VendorRefDocumentPrefix;
    // The figures are the purchase's own: the save and processing replace them by what its lines
    // give, the footer discount given by CashPurInvFCDiscAmount and the tax by TaxCode's rate in the books.
    double CashPurInvAmount = 0;  // the total
    bool ProcessFlag = false;
    bool CancelFlag = false;
    bool AllowCancelFlag = false;
    bool FulFilledFlag = false;
    std::string CashPurInvComments;
    double CashPurInvFCAmount = 0;
    double CashPurInvSubTotal = 0;  // loaded only
    double CashPurInvFCSubTotal = 0;
    double CashPurInvDiscPercent = 0;
    double CashPurInvDiscAmount = 0;
    double CashPurInvFCDiscAmount = 0;
    int32_t LocationID = 0;    // carried only
    std::string LocationName;  // carried only
    std::string ChequeNo;
    std::string ChequeBank;
    Text::DateTime ChequeDate;
    std::string CreditCardCode;
    std::string CreditCardName;
    std::string CreditCardNo;  // stored masked


    // Saves a new cash purchase under the next temporary number, left in CashPurInvNo and
    // CashPurInvIdentity.
    bool Create_Cash_Purchase_Invoice();
    // Saves the stored, unprocessed cash purchase CashPurInvNo again, its lines replaced.
    bool Update_Cash_Purchase_Invoice();
    // Loads CashPurInvNo, and its lines into the grid.
    bool Get_Direct_PInvoice();
    // Gives the saved cash purchase its final number (left in CashPurInvNo), takes its goods into
    // stock and posts it.
    bool Process_Cash_Purchase();
    // The tax split over the authorities of TaxCode.
    bool CP_Tax_Posting();
    // The branch's account preferences; the card payment account comes from them.
    bool Get_Default_Accounts();
    // The record of the cheque or card payment, "In Transit" until the cheque register clears it;
    // a cheque also moves its bank's next cheque number.
    bool Cheque_Process();
    // Raises the next cheque number of the branch's bank account pAcNo.
    bool Incerase_Cheque_No(std::string& pAcNo);

private:
    // Each item line's tax mark from its card, whatever the caller's grid says.
    void takeCardTaxMarks(Db::Connection& db);
    // The purchase's figures from its lines, kept in its fields.
    AMBAccounts::FooterDiscount footerDiscount() const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    // The document's tax in home currency, as its authorities are credited it.
    double homeTax() const;
    void workOutFigures(const GridModel::Grid& grid);
    // The rate of TaxCode as the books hold it, into the rate the figures take and the rows store.
    bool readTaxRate(Db::Connection& db);
    // The books' tax rate, the grid's lines marked as their cards say, then its figures.
    bool figuresOfGrid(Db::Connection& db);
    bool reworkFigures(Db::Connection& db);
    // What the purchase leaves owed once processed: nothing when paid in cash, its total while its
    // cheque or card waits for the register.
    double openPart(double total) const { return Payment_Type == "Cash" ? 0.0 : total; }
    AMBAccounts::DocumentFigures figures_;

    void trimTexts();
    PurchaseLedgerDocument ledgerDocument() const;

    bool ValidateCashPurchase();
    bool SaveMaster(Db::Connection& db, bool newDocument);
    bool SaveDetails(Db::Connection& db);
    bool loadMaster(Db::Connection& db);
    bool FillDetailGrid(Db::Connection& db);

    bool ReceiveGoods(Db::Connection& db);
    bool PostPayment(Db::Connection& db);
    bool PostLineDebits(Db::Connection& db);
    bool PostCashCredit(Db::Connection& db);
    bool PostPayableCredit(Db::Connection& db);

    bool ProcessingReloadFlag = false;  // the reload leaves the grid alone
    std::string CardPaymentAccountNo;
};

// "Cash", "Cheque" and "Credit Card" as the system spells them, whatever the letter case and
// blanks around them; the empty text for anything else.
std::string CanonicalPaymentType(const std::string& paymentType);

}  // namespace AMBPurchase
