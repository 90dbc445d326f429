#pragma once
// A goods received note: the goods that arrive against one purchase order (local "LPO", or import
// otherwise), priced from the order's lines. Saved under a temporary number (company + branch +
// document prefix + "TMP" + identity) with its lines read from the receipt form's grid, saved
// again while unprocessed, and processed once: the final number, the received quantities on the
// order, the goods into stock, inventory debited against the purchase accrual, and the tax split
// over the tax authorities.
//
// Every verb works on the caller's open connection inside its transaction and never commits.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/PurchaseDocumentProperties.h"
#include "Components/AMBPurchase/ReceivedOrderLine.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBPurchase {

struct PurchaseLedgerDocument;

// Columns of the receipt-line grid (stored layout "GRN"), shared by the receipt form and the library.
namespace GRNGrid {
constexpr int Tick = 1;              // a line is stored when not 0
constexpr int ItemCode = 2;          // without the company prefix
constexpr int VendorItemCode = 3;
constexpr int ItemName = 4;
constexpr int Unit = 5;              // unit name, or unit name "-" period type
constexpr int UnitCode = 6;
constexpr int UnitQty = 7;           // base units per unit
constexpr int OrderedQty = 8;        // a line is stored when above 0
constexpr int ReceivedQty = 9;
// Columns 10 to 15 are the form's own and the library reads none of them.
constexpr int BalanceQty = 10;
constexpr int OutstandingQty = 11;
constexpr int Price = 12;
constexpr int HiddenPrice = 13;
constexpr int Amount = 14;
constexpr int HiddenAmount = 15;
constexpr int LocationName = 16;
constexpr int OrderLine = 17;        // SL_No of the order line
constexpr int AccountNo = 18;
constexpr int ProjectNo = 19;
constexpr int LocationCode = 20;
constexpr int FreeOfCharge = 21;     // 1 or 0
constexpr int OverallDiscount = 22;  // the order line's share of the order's discount, home currency
constexpr int OverallFCDiscount = 23;
constexpr int TaxType = 24;
constexpr int TaxRate = 25;          // a "Taxable" line's rate as the window shows it
constexpr int Columns = 26;
}  // namespace GRNGrid

// The grid rows a note stores: ticked, with an ordered quantity.
bool GRNStoresRow(const GridModel::Grid& grid, int row);
// An order line's amount after its discount per unit ordered: the price a note stores.
double OrderLineUnitPrice(double amount, double quantity, int amountDigits);

// A note's figures from its grid, as the form shows them and the note stores them: the rows it
// stores (those of an order line not among `orderLines` left out), and their figures line by line.
// A taxable line is taxed at `taxRate` when given, else at the rate its row shows.
struct ReceiptFigures {
    std::vector<int> rows;
    AMBAccounts::DocumentFigures figures;
    double totalWithTax = 0;  // the sub total with the tax of the lines, as the form shows it
};
ReceiptFigures GRNFigures(const GridModel::Grid& grid, const std::map<int64_t, ReceivedOrderLine>& orderLines,
                          int amountDigits, std::optional<double> taxRate = std::nullopt);
// The same of its stored rows (read to the end), as posting takes them.
AMBAccounts::DocumentFigures GRNFigures(Db::Recordset& stored, int amountDigits);

// The rows a note keeps under its number.
inline constexpr AMBSystem::DocumentTables GRNTables = AMBSystem::Kinds::GRN.tables;
inline const AMBSystem::DocumentKind GRNKind{
    .tables = GRNTables,
    .dateColumn = AMBSystem::Kinds::GRN.dateColumn,
    .figured = true,
    .missingText = "Invalid GRN Number",
    .processedText = "Already Processed",
    .numberTexts = {.taken = "GRN No.", .noLines = "Error while Processing, Invalid Temporary Goods Receive No."},
    .updateGoneText = "Invalid GRN Number",
    .balanced = &AMBAccounts::SettleDocumentBalance};

class GRN : public PurchaseDocumentProperties {
public:
    // ExchangeRate (document currency to home) must be above 0; ConnectionString is carried only:
    // every read runs on the caller's connection. TaxDescription is carried only, YearEndFlag
    // loaded only.
    double TaxAmount = 0;  // replaced at processing by the sum of the taxable lines' tax
    // The rate of TaxCode as the books hold it, read at a save and at processing: its taxable lines
    // take it. Without a TaxCode a save keeps the rates its rows show, processing the stored ones.
    double TaxPercent = 0;
    std::string TaxType;         // "GRN" in any letter case debits the tax
    std::string Purchase_Type;   // the order's, once saved or processed
    double manualDocIdentity = 0;  // the final identity typed by the user, with DocFlag
    bool DocFlag = false;          // manual numbering
    Text::DateTime OrderDate;
    int32_t LocationID = 0;    // carried only
    std::string LocationName;  // carried only

    std::string GRNNo;
    Text::DateTime GRNDate;
    double GRNIdentity = 0;
    bool DirectGRNFlag = false;  // carried only
    std::string GRNComments;
    std::string GRNRefDocumentNo;      // the order received against
    std::string GRNRefDocumentPrefix;  // exactly "LPO": a local order; anything else an import order
    bool GRNInvoicedFlag = false;
    double GRNAmount = 0;  // must not be negative; the stored totals follow the lines
    bool ProcessedFlag = false;
    std::string VendorRefDocumentNo;
    Text::DateTime VendorRefDocumentDate;
    double GRNFCAmount = 0;  // carried only
    double GRNSubTotal = 0;  // the note's figures after a save: its lines' worth, free ones too, and shares
    double GRNFCSubTotal = 0;
    double GRNDiscountAmount = 0;
    double GRNFCDiscountAmount = 0;
    double GRNCostingAmount = 0;  // loaded only
    double GRNFCCostingAmount = 0;
    GridModel::Grid* GridName = nullptr;  // the receipt-line grid; not owned
    std::string PurchaseLogPrefix;        // the branch's batch series
    std::string StockMovementPrefix;      // the branch's stock-ledger series
    std::string Database;  // carried only

    bool CancelFlag() const { return cancelFlag_; }

    // Saves a new note under the next temporary number, left in GRNNo and GRNIdentity.
    bool Create_GRN();
    // Saves the stored, unprocessed note GRNNo again, its lines replaced by the grid's.
    bool Update_GRN();
    // Loads the master row of GRNNo.
    bool Get_GRN();
    // Processes the saved note GRNNo, as far as the branch's on-line flag and SyncFlag allow; the final number is
    // left in GRNNo.
    bool ProcessGRN();
    // Debits each line's account and credits the purchase accrual (free goods: the free-goods
    // account) with the line's net amount, plus its tax for a taxable line; TaxAmount becomes the
    // note's tax.
    bool GRN_Posting();
    // One ledger line on pAcNo; pType "Credit" credits, anything else debits. After a credit
    // pInvAmt comes back negated, as its account rolled it.
    bool GL_Posting(std::string& pDesc, std::string& pAcNo, double& pInvAmt, double& pInvFCAmt, std::string& pType);
    // Splits TaxAmount over the authorities of TaxCode.
    bool GRN_Tax_Posting();

private:
    void trimTexts();
    // Number, date, comments and currency of the ledger lines it posts.
    PurchaseLedgerDocument ledgerDocument() const;

    bool ValidateMaster();
    // A new note's row also takes its prefixes; a saved one keeps them.
    bool SaveMaster(Db::Connection& db, bool newNote);
    bool SaveLines(Db::Connection& db);
    void saveTotals(Db::Connection& db);
    bool loadMaster(Db::Connection& db);

    bool refuseUnstockable(Db::Connection& db);
    bool CheckOrder(Db::Connection& db);
    // Closes the order, which holds it, and works the note's figures again under that lock before
    // the note adds its quantities.
    bool closeOrder(Db::Connection& db);
    bool UpdateOrderReceivedQty(Db::Connection& db);
    // The note's figures, kept in its fields; the home twins at its rate.
    double home(double figure) const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    void reworkFigures(Db::Connection& db);  // under the order's lock, before its quantities are received
    AMBAccounts::DocumentFigures figures_;
    // The grid's lines as the figures step worked them out, and the order lines they receive.
    bool workOutFigures(Db::Connection& db);
    bool readTaxRate(Db::Connection& db);
    std::optional<double> booksRate_;  // the rate of TaxCode the verb read; none without a code
    std::map<int64_t, ReceivedOrderLine> orderLines_;
    std::vector<int> figureRows_;
    bool ReceiveStock(Db::Connection& db);
    // Numbered off line: the tax split its later posting takes, at the rate its figures were worked at.
    bool keepTaxSplit(Db::Connection& db);
    // A line's amount after its share of the order's discount: what its stock and postings carry.
    double net(const Db::Recordset& line, bool documentCurrency) const;

    bool orderInvoicedFlag_ = false;  // the order's invoiced state as read
    bool cancelFlag_ = false;
};

}  // namespace AMBPurchase
