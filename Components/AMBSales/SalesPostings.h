#pragma once
// The accounting of a processed sale, shared by credit invoices and cash memos: a sales ledger
// line per document line, the discount line, the tax split over the tax authorities and the
// customer's receivable. Each step writes through the ledger, receivable and tax objects on the
// caller's connection inside its transaction, reads the default accounts anew, and answers false
// with the reason in ErrDesc; the caller rolls back.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBInventory/SalesLog.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {
class AccountPreferences;
}

namespace AMBSales {

class TaxCodes;

// The document header the postings read.
struct SalesDocumentHeader {
    Db::Connection* connection = nullptr;  // the caller's open connection
    std::string connectionString;
    std::string documentNo;
    std::string documentPrefix;
    std::string companyPrefix;
    std::string branchPrefix;
    Text::DateTime date;
    std::string comments;
    std::string customerCode;  // company prefix + customer code
    std::string currencyCode;
    std::string currencySymbol;
    bool foreignCurrency = false;
    double exchangeRate = 1;
    double total = 0;  // home
    double fcTotal = 0;
    double discount = 0;  // home
    double fcDiscount = 0;
    std::string taxCode;
    double taxPercent = 0;
    double taxAmount = 0;
    int amountDigits = 2;
    std::string salesLogPrefix;  // the sales log's own series
    AMBInventory::SalesLogNumbers* logNumbers = nullptr;  // drawn for all the log lines; none: each its own
    AMBSystem::RowBatch* logRows = nullptr;  // the new log rows, for the caller to flush; none: each stored at once
    Text::DateTime lastUpdate;
    // A cash memo: its log rows carry a rounded unit price and no inventory value, and its
    // receivable is its own total.
    bool cashSale = false;
    std::string referencePrefix;  // "POS": a till's memo, whose lines may be returns
};

// One invoice line as the sales ledger line reads it.
struct SalesLineAmounts {
    std::string itemCode;  // company prefix + item code; empty for a line without an item
    std::string itemName;
    double unitCode = 0;
    std::string unitName;
    double unitQty = 0;  // base units per unit
    std::string projNo;  // empty: none
    std::string deliveryNo;  // company + branch prefix of the delivering branch, then the rest
    double quantity = 0;
    double unitPrice = 0;  // home
    double fcUnitPrice = 0;
    double amount = 0;  // home, after discounts
    double fcAmount = 0;
    bool freeOfCharge = false;

    static SalesLineAmounts OfInvoiceLine(const Db::Recordset& line);
    static SalesLineAmounts OfCashMemoLine(const Db::Recordset& line);
};

// Which descriptions the inventory and cost lines of a stock line carry: each kind of document
// that issues stock names the accounts its own way.
enum class StockIssueTexts { PointOfSale, CashMemo, Delivery, DirectDelivery };

class SalesPostings {
public:
    explicit SalesPostings(SalesDocumentHeader header) : doc_(std::move(header)) {}

    const std::string& ErrDesc() const { return errDesc_; }
    const SalesDocumentHeader& header() const { return doc_; }
    // The sales and discount accounts posted so far: the lines that may take the document's
    // rounding leftover (none of them has a sub-ledger twin).
    const std::vector<std::string>& RoundingAccounts() const { return roundingAccounts_; }

    // The line's sales log row: its quantity in base units and its home amount.
    bool SalesLogLine(const SalesLineAmounts& line);
    // The next `lines` log lines take their numbers from one draw of the series for all of them.
    void drawLogNumbersFor(int32_t lines) {
        ownLogNumbers_ = std::make_unique<AMBInventory::SalesLogNumbers>(lines);
        doc_.logNumbers = ownLogNumbers_.get();
    }
    // Credits the line's home amount to the branch's credit sales account (a line without an
    // item: the delivering branch's); a free-of-charge line posts nothing.
    bool SalesLedgerLine(const SalesLineAmounts& line);
    // Debits the document discount to the branch's discount account; none when there is none.
    bool DiscountLine();
    // The document tax, credited over the tax code's authorities.
    bool TaxSplit();
    // Off line: the shares TaxSplit posts when the document is posted, kept as the code holds them now.
    bool KeepTaxSplit();
    // Debits the customer the total (home = exchange rate × foreign, rounded), in the receivable
    // ledger and on the receivable control account. The home total used is left in header().total.
    bool ReceivablePosting();

    // Refuses a receivable for a customer without a card, before anything is written.
    bool CustomerExists();

    // Posts the sales, discount, cash, inventory and cost lines from now on as part of the
    // document (AMBAccounts::PostDocument): each account's closed day read once, the balances
    // rolled up once at the document's end.
    void postAsPartOf(AMBAccounts::DocumentPosting& document) { document_ = &document; }

    // Credits the line's amount to the branch's cash sales account; a return line of a till's
    // memo is a debit of its absolute amount.
    bool CashSalesLine(const SalesLineAmounts& line);
    // Debits the total to the branch's cash memo account (a bank account gets its bank line too).
    bool CashLine();
    // Credits the inventory account and debits the cost of goods (or free-of-cost) account with
    // the value of the stock a line issued; a till's return (a negative value) the other way round.
    // The branch's inventory account is read once per document, the cost account per line. The
    // foreign amounts of a foreign document are the value in its currency (÷ exchange rate).
    bool InventoryAndCostLines(const std::string& itemCode, double value, bool freeOfCost, StockIssueTexts texts);
    // The same two lines on the accounts given (an item's own).
    bool InventoryAndCostLinesOn(const std::string& inventoryAccount, const std::string& costAccount,
                                 const std::string& itemCode, double value, bool freeOfCost, StockIssueTexts texts);

private:
    bool fail(std::string message);
    TaxCodes taxCodes() const;
    // One sales preferences account of a company and branch, on the caller's connection; empty
    // when there is none.
    std::string salesAccount(const char* column, const std::string& company, const std::string& branch);
    // The same for the document's branch; false when the branch has no sales preferences.
    bool branchSalesAccount(const char* column, std::string& account);
    // The branch's account preferences, on the caller's connection inside its transaction.
    bool accountPreferences(AMBAccounts::AccountPreferences& preferences);
    AMBAccounts::PostingLine postingLine(const std::string& accountNo, const std::string& description,
                                         const std::string& comments) const;
    bool post(const std::string& accountNo, const std::string& description, const std::string& comments,
              double debit, double credit, double fcDebit, double fcCredit);
    // The same, for a line that may take the rounding leftover.
    bool postRoundable(const std::string& accountNo, const std::string& description, const std::string& comments,
                       double debit, double credit, double fcDebit, double fcCredit);
    double converted(double fc) const;  // a foreign figure in the home currency, rounded once
    double logUnitPrice(const SalesLineAmounts& line) const;

    SalesDocumentHeader doc_;
    AMBAccounts::DocumentPosting* document_ = nullptr;
    std::optional<std::string> inventoryAccount_;
    std::vector<std::string> roundingAccounts_;
    std::optional<Db::Recordset> branchSales_;  // the branch's sales preferences
    std::unique_ptr<AMBInventory::SalesLogNumbers> ownLogNumbers_;  // drawn by drawLogNumbersFor
    std::string errDesc_;
};

// The text after a description's fixed part: the code trimmed, without its company prefix.
std::string WithoutCompanyPrefix(const std::string& code);

}  // namespace AMBSales
