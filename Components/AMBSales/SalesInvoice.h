#pragma once
// A credit sales invoice: a customer's delivered, not yet invoiced lines billed at once. Saved
// under a temporary number with the lines ticked in the invoice grid, rewritten while unprocessed,
// loaded back into the grid, and processed once under its final number.
//
// Create_Sales_Invoice and Update_Sales_Invoice write on the caller's open connection inside its
// transaction and never commit; the grid reload reads committed rows through a connection of its
// own opened from ADOConnectionString.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/SalesPostings.h"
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

// Columns of the invoice grid, shared by the invoice form and the library. Row 0 is the heading.
namespace InvoiceGrid {
constexpr int Selected = 1;               // ticked lines are stored
constexpr int BranchName = 2;             // the delivering branch
constexpr int DeliveryIdentity = 3;       // columns 2 and 3 both empty end the lines
constexpr int DeliveryDate = 4;           // dd/mm/yyyy
constexpr int ItemCode = 5;               // without the company prefix
constexpr int ItemName = 6;
constexpr int Taxable = 7;                // "1" taxable
constexpr int UnitCode = 8;
constexpr int Unit = 9;                   // unit name, or unit name "-" period type
constexpr int UnitQty = 10;
constexpr int InvoiceQty = 11;
constexpr int DeliveryQty = 12;           // the open quantity when offered
constexpr int FCUnitPrice = 13;
constexpr int FCUnitDiscount = 14;
constexpr int FCOrderDiscountShare = 15;
constexpr int HomeAmount = 16;
constexpr int FCAmount = 17;
constexpr int HomeUnitDiscount = 18;
constexpr int ProjectNo = 19;
constexpr int DeliveryLineNo = 20;
constexpr int HomeUnitPrice = 21;
constexpr int DeliveryKind = 22;          // "SalesOrder" or "Direct"
constexpr int DeliveryNo = 23;
constexpr int HomeOrderDiscountShare = 24;
constexpr int FCOrderDiscount = 25;
constexpr int HomeOrderDiscount = 26;
constexpr int AddressCode = 27;
constexpr int Address = 28;
constexpr int DeliveryRef = 29;
constexpr int FreeOfCharge = 30;          // "1" or "0"
constexpr int DeliveryFCUnitPrice = 31;
constexpr int Columns = 32;
}  // namespace InvoiceGrid

// Where an invoice is stored.
inline constexpr AMBSystem::DocumentTables SalesInvoiceTables = AMBSystem::Kinds::SalesInvoice.tables;
inline const AMBSystem::DocumentKind SalesInvoiceKind{
    .tables = SalesInvoiceTables,
    .dateColumn = AMBSystem::Kinds::SalesInvoice.dateColumn,
    .figured = true,
    .missingText = "Invalid Invoice No",
    .processedText = "Invoice already processed",
    .numberTexts = {.taken = "Sales Invoice No.", .noLines = "Error while Processing, Invalid Temporary Sales Invoice No."},
    .posted = &AMBAccounts::HasLedgerLines,
    .balanced = &AMBAccounts::SettleDocumentBalance};

// The invoice grid's lines: rows 1 up to the first whose branch and delivery identity are blank.
int SalesInvoiceLineCount(const GridModel::Grid& grid);

// An invoice's figures from its lines as they take their parts of their delivery lines (each by
// the running total, the completing part the rest, with that part's share of its source's discount,
// taxable as its item card says). The invoice's discount is what its lines carry unless it was given
// another amount; a percentage given is worked as the amount it comes to.
AMBAccounts::DocumentFigures SalesInvoiceFigures(std::vector<AMBAccounts::FigureLine> lines,
                                                 AMBAccounts::FooterDiscount given, double taxRate, int amountDigits);

// The ticked lines of an invoice grid as the figures take them: their parts of their delivery lines
// and their item cards' marks, read on `db`.
struct InvoiceGridLines {
    std::vector<int> rows;  // the ticked rows, in order
    std::vector<AMBAccounts::FigureLine> lines;
};
InvoiceGridLines SalesInvoiceGridLines(Db::Connection& db, const GridModel::Grid& grid,
                                       const std::string& companyPrefix, int amountDigits);

// Whether billing `total` more takes a customer of that balance beyond its credit limit, to the cent.
bool BeyondCreditLimit(double limit, double balance, double total, int amountDigits);

class SalesInvoice : public SalesHeaderProperties {
public:
    // ExchangeRate is never stored: the master row holds 1. YearEndFlag is stored only.
    std::string TaxCode;  // company prefix + branch prefix + tax code
    std::string TaxDescription;
    double SalesInvFCTaxAmount = 0;
    double SalesInvTaxAmount = 0;
    // The rate of TaxCode: every save and processing reads it from the books and stores that.
    double SalesInvTaxPercent = 0;
    double manualDocIdentity = 0;  // the final identity typed by the user, with ManualDocFlag
    double ManualDocIdentiy() const { return manualDocIdentity; }
    bool ManualDocFlag = false;
    std::string InvoiceRefNo;
    std::string ProjNo;       // unused
    Db::Connection* AdoDBConnectionObject = nullptr;  // the caller's open connection; not owned
    GridModel::Grid* InvoiceGridName = nullptr;       // the invoice grid; not owned
    std::string SalesInvNo;
    Text::DateTime SalesInvDate;
    Text::DateTime SalesInvEndDate;
    int32_t SalesInvIdentity = 0;
    double SalesInvSubtotal = 0;
    double SalesInvFCsubtotal = 0;
    double SalesInvDiscPercent = 0;
    // The footer discount as the user gave it; none: SalesInvFCDiscAmount as an amount. The
    // totals above are what the invoice works out from its lines and this, whatever was set.
    std::optional<AMBAccounts::FooterDiscount> Discount;
    double SalesInvDiscAmount = 0;
    double SalesInvFCDiscAmount = 0;
    double SalesInvTotalAmount = 0;
    double SalesInvFCTotalAmount = 0;
    std::string SalesInvComments;
    std::string Database;  // "MSACCESS" or another kind; the reload reads the same rows for both


    // Fills the grid with the customer's delivery lines still to invoice, of every branch of the
    // company, unticked. PAll_Branch_Flag changes nothing.
    bool Get_Delivery_Details(bool PAll_Branch_Flag = false);
    // Saves a new invoice under the next temporary number, left in SalesInvNo and
    // SalesInvIdentity; the ticked grid lines too unless Save_Detail_Flag is false (the caller
    // then writes the lines itself under that number).
    bool Create_Sales_Invoice(bool Save_Detail_Flag = true);
    // Saves the unprocessed invoice SalesInvNo again, its lines replaced by the grid's ticked ones.
    // A number without a row adds one under SalesInvIdentity.
    bool Update_Sales_Invoice();
    // Loads the invoice SalesInvNo, and its lines into the grid.
    bool Get_Invoice();
    // Gives the saved invoice SalesInvNo its final number (the counter's, or manualDocIdentity
    // with ManualDocFlag), books its quantities on the delivery lines and posts it, as the branch's on-line flag
    // and SyncFlag decide. A processed invoice is refused. Errors of its own body are thrown.
    bool Process_Invoice();

    // One column of the first row found (Platform's generic look-up, on a connection of its own);
    // an error is shown in a message box and gives the empty text.
    std::string GetFldValue(const std::string& TblName, const std::string& fldName,
                            const std::string& WhereFldName = {}, const std::string& WhereFldValue = {},
                            bool WhereFldNumYN = false, const std::string& SecondWhereFldName = {},
                            const std::string& SecondWhereFldValue = {}, bool SecdWhereFldNumYN = false);

private:
    // The invoice's figures from its lines, its discount amount and its tax rate, kept in its fields.
    AMBAccounts::FooterDiscount footerDiscount() const;
    void takeFigures(const AMBAccounts::DocumentFigures& figures);
    // An invoice saved before its lines: no figures yet but the discount given, which processing
    // works out from the lines then stored.
    void takeFiguresOfNoLines();
    void workOutFigures(Db::Connection& db);
    AMBAccounts::DocumentFigures figures_;
    std::vector<int> figureRows_;                       // the grid rows stored
    std::vector<AMBAccounts::FigureLine> figureLines_;  // what each takes

    bool validate();
    bool Save_Invoice_Master(Db::Connection& db, AMBSystem::MasterSave kind);
    bool Save_Invoice_Details(Db::Connection& db);
    bool Load_Invoice_Details();
    bool loadMaster(Db::Connection& db);
    void offerLine(GridModel::Grid& grid, int row, const Db::Recordset& line, int amountDigits);
    bool processLoaded(Db::Connection& db);
    struct DeliveryBookings;
    // Books one invoice line's quantity on the delivery or direct-delivery line it came from.
    bool bookDeliveryLine(Db::Connection& db, const Db::Recordset& line, DeliveryBookings& bookings);
    // Under each delivery's lock, every line's part of its delivery line worked out again from
    // what processed bills and returns took, the figures with them, and stored.
    // `lock` holds a line's delivery (its kind and number) before its line is read.
    using DeliveryLock = std::function<void(const std::string& kind, const std::string& deliveryNo)>;
    // The rate of TaxCode as the books hold it, into the rate the figures take and the rows store.
    bool readTaxRate(Db::Connection& db);
    bool reworkFigures(Db::Connection& db, const DeliveryLock& lock);
    bool processLines(Db::Connection& db, bool book, SalesPostings* postings, DeliveryBookings& bookings);
    SalesDocumentHeader postingHeader() const;

    bool masterOnly_ = false;  // set while processing reloads the stored invoice
};

}  // namespace AMBSales
