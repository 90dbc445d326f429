/*
 * Turns one processed sales document into its accounting entries: sales log rows, ledger lines for
 * sales, discount, cash, stock and cost, the customer's receivable and the tax split. Line figures
 * come from a recordset row through SalesLineAmounts, and whatever holds for the whole document
 * comes from the header in doc_. Ledger lines are built by postingLine and most are written by
 * post; sales and discount lines go through postRoundable, which also remembers their accounts.
 * Preferences read for the first line are kept for the later ones, so one object serves one
 * document of one branch. A step stops at its first failure and leaves the reason in errDesc_,
 * with no rollback here of what was already written.
 */
#include "Components/AMBSales/SalesPostings.h"

#include <cmath>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBAccounts/ControlAccount.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBBank/MoneySide.h"
#include "Components/AMBInventory/SalesLog.h"
#include "Components/AMBSales/TaxCodes.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {


}  // namespace

// Drops the first two characters after trimming: " 01ITM5 " gives "ITM5". A code of two characters
// or fewer gives an empty string, which also keeps substr from being called with a start past the
// end, where it would throw.
std::string WithoutCompanyPrefix(const std::string& code) {
    const std::string trimmed = Text::Trim(code);
    return trimmed.size() > 2 ? trimmed.substr(2) : std::string();
}

namespace {

// The detail columns of one kind of sales document; nullptr: the document has none.
struct LineColumns {
    // The initializers in OfInvoiceLine and OfCashMemoLine fill these members by position. All
    // have the same type, so a member moved or inserted here without the same change there still
    // compiles and reads the wrong column.
    const char* quantity;
    const char* unitPrice;
    const char* fcUnitPrice;
    const char* amount;
    const char* fcAmount;
    const char* projNo;
    const char* deliveryNo;
};

// Shared reader for both kinds of document. The item and unit columns have the same names in each;
// the others come from c. A null column pointer means the row is not touched at all, and the field
// becomes 0 or empty.
SalesLineAmounts lineOf(const Db::Recordset& line, const LineColumns& c) {
    auto number = [&](const char* column) { return column == nullptr ? 0 : line[column].toDouble(); };
    auto text = [&](const char* column) { return column == nullptr ? std::string() : line[column].toString(); };
    SalesLineAmounts l;
    l.itemCode = text("Item_Code");
    l.itemName = text("Item_Name");
    l.unitCode = number("Unit_Code");
    l.unitName = text("Unit_Name");
    l.unitQty = number("Unit_Qty");
    l.projNo = text(c.projNo);
    l.deliveryNo = text(c.deliveryNo);
    l.quantity = number(c.quantity);
    l.unitPrice = number(c.unitPrice);
    l.fcUnitPrice = number(c.fcUnitPrice);
    l.amount = number(c.amount);
    l.fcAmount = number(c.fcAmount);
    // A null flag counts as not free of charge, so the line is posted to sales as usual.
    l.freeOfCharge = !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool();
    return l;
}

}  // namespace

SalesLineAmounts SalesLineAmounts::OfInvoiceLine(const Db::Recordset& line) {
    // No foreign amount column is named for an invoice, so fcAmount stays 0 here and
    // SalesLedgerLine works from amount alone.
    return lineOf(line, {"Sales_Inv_Qty", "Sales_Inv_Unit_Price", "Sales_Inv_FC_Unit_Price", "Sales_Inv_Item_Amount",
                         nullptr, "Proj_No", "Delivery_No"});
}

SalesLineAmounts SalesLineAmounts::OfCashMemoLine(const Db::Recordset& line) {
    // A cash memo line carries no project or delivery number; both come out empty.
    return lineOf(line, {"Cash_Memo_Qty", "Cash_Memo_Unit_Price", "Cash_Memo_FC_Unit_Price", "Cash_Memo_Item_Amount",
                         "Cash_Memo_FC_Item_Amount", nullptr, nullptr});
}

// Returning false lets callers write "step || fail(reason)" and pass the result straight up.
bool SalesPostings::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

double SalesPostings::converted(double fc) const {
    return AMBAccounts::HomeFigure(fc, doc_.exchangeRate, doc_.amountDigits);
}

// Queries on each call and takes any company and branch, which a line delivered by another branch
// needs. A missing row and a blank column both come back as an empty string, so the caller tests
// for empty. The column name is joined into the statement because a placeholder can only stand for
// a value; pass a fixed column name.
std::string SalesPostings::salesAccount(const char* column, const std::string& company, const std::string& branch) {
    const Db::Recordset row =
        doc_.connection->query(std::string("SELECT ") + column +
                                   " FROM Default_Sales_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                               {company, branch});
    return row.empty() ? std::string() : Text::Trim(row[column].toString());
}

// Fails only when the branch has no preferences row; a blank column succeeds with an empty
// account. The row is kept for the life of the object, so a preference changed after the first
// call is not seen.
bool SalesPostings::branchSalesAccount(const char* column, std::string& account) {
    // Read once per document: every line of it asks.
    if (!branchSales_)
        branchSales_ = doc_.connection->query(
            "SELECT * FROM Default_Sales_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
            {doc_.companyPrefix, doc_.branchPrefix});
    if (branchSales_->empty()) return fail("Set the Sales default settings in the Sales Preferences");
    account = Text::Trim(((*branchSales_)[column]).toString());
    return true;
}

bool SalesPostings::accountPreferences(AMBAccounts::AccountPreferences& preferences) {
    preferences.AdoConnectionObject = doc_.connection;
    preferences.ConnectionString = doc_.connectionString;
    return preferences.Get_Account_Preferences(*doc_.connection, doc_.companyPrefix, doc_.branchPrefix) ||
           fail(preferences.ErrDesc());
}

AMBAccounts::PostingLine SalesPostings::postingLine(const std::string& accountNo, const std::string& description,
                                                   const std::string& comments) const {
    AMBAccounts::PostingLine line;
    line.date = doc_.date;
    line.accountNo = accountNo;
    line.documentNo = doc_.documentNo;
    line.documentPrefix = doc_.documentPrefix;
    line.description = description;
    line.comments = comments;
    line.currencyCode = doc_.currencyCode;
    line.currencySymbol = doc_.currencySymbol;
    line.foreignCurrency = doc_.foreignCurrency;
    line.lastUpdate = doc_.lastUpdate;
    // Set by postAsPartOf and kept as a plain pointer, so the document has to outlive the postings
    // made through this object. Without it the line goes out on its own.
    if (document_ != nullptr) document_->share(line);
    return line;
}

bool SalesPostings::post(const std::string& accountNo, const std::string& description, const std::string& comments,
                         double debit, double credit, double fcDebit, double fcCredit) {
    AMBAccounts::PostingLine line = postingLine(accountNo, description, comments);
    line.debit = debit;
    line.credit = credit;
    line.fcDebit = fcDebit;
    line.fcCredit = fcCredit;
    // errDesc_ is handed to the ledger call itself, so no fail() follows.
    return AMBAccounts::PostLedgerLine(line, doc_.connection, errDesc_);
}

bool SalesPostings::postRoundable(const std::string& accountNo, const std::string& description,
                                  const std::string& comments, double debit, double credit, double fcDebit,
                                  double fcCredit) {
    if (!post(accountNo, description, comments, debit, credit, fcDebit, fcCredit)) return false;
    // Recorded only after the line is posted, so a refused line never offers its account for
    // rounding. An account used by five lines is listed five times.
    roundingAccounts_.push_back(accountNo);
    return true;
}

double SalesPostings::logUnitPrice(const SalesLineAmounts& line) const {
    auto priced = [&](double perUnit) {
        return doc_.cashSale ? AMBAccounts::MoneyRounded(perUnit * line.unitQty, doc_.amountDigits)
                             : perUnit * line.unitQty;
    };
    // The quotient is the price after discounts. A return with both figures negative still gives a
    // positive price: -30 / -2 = 15. A zero quantity skips the division and so ends at the line's
    // own unit price below.
    const double price = priced(line.quantity == 0 ? 0 : line.amount / line.quantity);
    // A part whose line's cents all went to the parts before it bills nothing, yet sells at its
    // line's price; a line priced at nothing is still refused by the log.
    return price > 0 ? price : priced(line.unitPrice);
}

bool SalesPostings::SalesLogLine(const SalesLineAmounts& line) {
    AMBInventory::SalesLog log;
    log.AdoConnectionObject = doc_.connection;
    log.SalesDocumentNo = doc_.documentNo;
    log.CompanyPrefix = doc_.companyPrefix;
    log.BranchPrefix = doc_.branchPrefix;
    log.DocumentPrefix = doc_.salesLogPrefix;
    log.ItemCode = line.itemCode;
    log.ItemName = line.itemName;
    log.UnitCode = line.unitCode;
    log.UnitName = line.unitName;
    log.FOC_Flag = line.freeOfCharge;
    log.UnitQty = line.unitQty;
    // Stock is counted in base units: 3 boxes of 12 are logged as 36.
    log.SalesQty = line.unitQty * line.quantity;
    log.SalesItemAmount = line.amount;
    log.SalesUnitPrice = logUnitPrice(line);
    log.InventoryValue = doc_.cashSale ? 0 : line.amount;
    log.RefDocumentPrefix = doc_.referencePrefix;
    log.ProjNo = line.projNo;
    log.SalesLogDate = doc_.date;
    log.SalesDocumentPrefix = doc_.documentPrefix;
    log.LastUpdate = doc_.lastUpdate;
    log.Numbers = doc_.logNumbers;
    log.Rows = doc_.logRows;
    return log.Create_SalesLog() || fail(log.ErrDesc());
}

bool SalesPostings::SalesLedgerLine(const SalesLineAmounts& line) {
    // Succeeds without posting and without reading the preferences.
    if (line.freeOfCharge) return true;
    if (!Text::Trim(line.itemCode).empty()) {
        // Posted and rolled up alike: the line's amount after its discounts.
        std::string account;
        if (!branchSalesAccount("Credit_Sales_Account_No", account)) return false;
        // The line's amount as stored; only its home value is converted.
        return postRoundable(account, "Sales Account : ItemCode - " + WithoutCompanyPrefix(line.itemCode), {}, 0,
                             converted(line.amount), 0, line.amount);
    }
    // A line without an item is sold by the branch that delivered it.
    const std::string company = line.deliveryNo.substr(0, 2);
    // A delivery number starting "0102" gives company "01" and branch "02". With fewer than four
    // characters the branch is left empty, and substr is not asked to start past the end.
    const std::string branch = line.deliveryNo.size() >= 4 ? line.deliveryNo.substr(2, 2) : std::string();
    const std::string account = salesAccount("Credit_Sales_Account_No", company, branch);
    if (account.empty()) return fail("Invalid Default Sales Account");
    return postRoundable(account, "Sales Account : ItemName - ", {}, 0, converted(line.amount), 0, line.amount);
}

bool SalesPostings::DiscountLine() {
    // Zero and negative discounts both post nothing, and the discount account is then not required
    // to be set.
    if (!(doc_.discount > 0)) return true;
    const std::string account = salesAccount("Sales_Disc_Account_No", doc_.companyPrefix, doc_.branchPrefix);
    if (account.empty()) return fail("Invalid Default Discount Account");
    return postRoundable(account, "Discount Account", doc_.comments, doc_.discount, 0, doc_.fcDiscount, 0);
}

bool SalesPostings::TaxSplit() {
    TaxCodes tax = taxCodes();
    return tax.ProcessTax() || fail(tax.ErrDesc());
}

bool SalesPostings::KeepTaxSplit() {
    TaxCodes tax = taxCodes();
    return tax.KeepTax() || fail(tax.ErrDesc());
}

// Builds a fresh object from the header for each call, so TaxSplit and KeepTaxSplit work from the
// same figures and neither inherits state from the other.
TaxCodes SalesPostings::taxCodes() const {
    TaxCodes tax;
    tax.ConnectionString = doc_.connectionString;
    tax.AdoDBConnectionObject = doc_.connection;
    tax.TaxCode = doc_.taxCode;
    tax.TaxRate = doc_.taxPercent;
    tax.TaxAmount = doc_.taxAmount;
    tax.DocumentNo = doc_.documentNo;
    tax.DocumentDate = doc_.date;
    tax.DocumentPrefix = doc_.documentPrefix;
    tax.Comments = doc_.comments;
    tax.CurrencyCode = doc_.currencyCode;
    tax.CurrencySymbol = doc_.currencySymbol;
    tax.LastUpdate = doc_.lastUpdate;
    tax.AmtDig = doc_.amountDigits;
    tax.Posting = document_;
    return tax;
}

bool SalesPostings::CustomerExists() {
    if (doc_.connection->query("SELECT 1 FROM Customer_Master WHERE Customer_Code = ?", {doc_.customerCode}).empty())
        return fail("Invalid Customer Code " + WithoutCompanyPrefix(doc_.customerCode));
    return true;
}

bool SalesPostings::ReceivablePosting() {
    // Must come before the receivable and ledger lines, which both read doc_.total. For a credit
    // sale of 100 foreign at a rate of 1.25 it becomes 125. It is overwritten even if a later
    // check fails. A cash sale keeps the total it was given.
    if (!doc_.cashSale) doc_.total = converted(doc_.fcTotal);
    if (!CustomerExists()) return false;
    AMBAccounts::AccountPreferences preferences;
    if (!accountPreferences(preferences)) return false;

    const std::string description = "Accounts Receivable : Customer Code - " + WithoutCompanyPrefix(doc_.customerCode);
    AMBAccounts::AccountsReceivable receivable;
    receivable.AdoConnectionObject = doc_.connection;
    receivable.DocumentNo = doc_.documentNo;
    receivable.DocumentPrefix = doc_.documentPrefix;
    receivable.ARLDate = doc_.date;
    receivable.CurrencyCode = doc_.currencyCode;
    receivable.CurrencySymbol = doc_.currencySymbol;
    receivable.ARLDescription = description;
    receivable.ARLComments = doc_.comments;
    const std::string control =
        AMBAccounts::PartyControlAccount(doc_.companyPrefix, doc_.branchPrefix, preferences.ARAccountNo);
    // The same control account goes into the receivable row and the ledger line, which keeps the
    // two in step.
    receivable.AccountNo = control;
    receivable.CustomerCode = doc_.customerCode;
    receivable.ARLDebitAmount = doc_.total;
    receivable.FCARLDebitAmount = doc_.fcTotal;
    receivable.ForeignCurrencyFlag = doc_.foreignCurrency;
    receivable.LastUpdate = doc_.lastUpdate;
    if (!receivable.AR_Insert_Transaction()) return fail(receivable.ErrDesc());
    // Uses post rather than postRoundable: this line has a twin in the receivable ledger, and a
    // rounding cent added to one alone would part them.
    return post(control, description, doc_.comments, doc_.total, 0, doc_.fcTotal, 0);
}

// Home and foreign amounts are both taken from the line as stored, with no conversion. The return
// case needs the "POS" reference as well as a negative quantity: -2 pieces at -30 become a debit
// of 30. Elsewhere a negative line stays a credit with its sign.
bool SalesPostings::CashSalesLine(const SalesLineAmounts& line) {
    std::string account;
    if (!branchSalesAccount("Cash_Sales_Account_No", account)) return false;
    const std::string description = "Sales Account : ItemCode - " + WithoutCompanyPrefix(line.itemCode);
    // Posted and rolled up alike: the line's amount.
    if (doc_.referencePrefix == "POS" && line.quantity < 0)
        return postRoundable(account, description, "POS Sales Return", std::abs(line.amount), 0,
                             std::abs(line.fcAmount), 0);
    return postRoundable(account, description, {}, 0, line.amount, 0, line.fcAmount);
}

bool SalesPostings::CashLine() {
    const Db::Recordset row = doc_.connection->query(
        "SELECT Cash_Memo_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
        {doc_.companyPrefix, doc_.branchPrefix});
    const std::string account = row.empty() ? std::string() : Text::Trim(row["Cash_Memo_Account_No"].toString());
    if (account.empty()) return fail("Invalid Default Cash Memo Account");
    // Goes around post() because the money side is written together with the ledger line by
    // PostMoneyLine; postingLine still ties it to the document.
    AMBAccounts::PostingLine line = postingLine(account, "Cash Memo Account", doc_.comments);
    line.debit = doc_.total;
    line.fcDebit = doc_.fcTotal;
    return AMBBank::PostMoneyLine(line, doc_.connection, errDesc_, AMBBank::MoneySide::LedgerFirst);
}

bool SalesPostings::InventoryAndCostLines(const std::string& itemCode, double value, bool freeOfCost,
                                          StockIssueTexts texts) {
    // Tests whether the account was read, not whether it is blank. It is filled only after a
    // successful read, so a failed call tries again next time.
    if (!inventoryAccount_) {
        // A delivery tells where the missing preferences are set.
        if (texts == StockIssueTexts::Delivery &&
            doc_.connection
                ->query("SELECT 1 FROM Default_Account_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                        {doc_.companyPrefix, doc_.branchPrefix})
                .empty())
            return fail("Set the Default settings in the Account Preferences");
        // Read once per document: the preferences also read the names of their accounts.
        AMBAccounts::AccountPreferences preferences;
        if (!accountPreferences(preferences)) return false;
        inventoryAccount_ = preferences.InventoryAccountNo;
    }
    std::string costAccount;
    // Free goods are charged to their own account, so their cost stays apart from the cost of
    // goods sold.
    if (!branchSalesAccount(freeOfCost ? "FOC_Account_No" : "COG_Account_No", costAccount)) return false;
    return InventoryAndCostLinesOn(*inventoryAccount_, costAccount, itemCode, value, freeOfCost, texts);
}

namespace {

struct CostLineTexts {
    const char* inventory;
    const char* cost;
    const char* freeOfCost;
};

// These texts end up in the ledger descriptions, and the kinds differ in spacing and capitals;
// Delivery and DirectDelivery differ only in "Of" and "of".
CostLineTexts costLineTexts(StockIssueTexts texts) {
    switch (texts) {
        case StockIssueTexts::PointOfSale:
            return {"Inventory Account : Item Code - ", "Cost Of Goods Sales Account : Item Code - ",
                    "Free of Cost Sales Account : Item Code - "};
        case StockIssueTexts::CashMemo:
            return {"Inventory Account : ItemCode - ", "Cost of Goods Account : ItemCode - ",
                    "Free of Cost Account : ItemCode - "};
        case StockIssueTexts::Delivery:
            return {"Inventory Account : Item Code - ", "Cost Of Goods Account : Item Code - ",
                    "Free Of Cost Account : Item Code - "};
        case StockIssueTexts::DirectDelivery:
            break;
    }
    // Reached by DirectDelivery, and it gives the function a result for any value outside the
    // switch.
    return {"Inventory Account : Item Code - ", "Cost Of Goods Account : Item Code - ",
            "Free of Cost Account : Item Code - "};
}

}  // namespace

bool SalesPostings::InventoryAndCostLinesOn(const std::string& inventoryAccount, const std::string& costAccount,
                                            const std::string& itemCode, double value, bool freeOfCost,
                                            StockIssueTexts texts) {
    const CostLineTexts t = costLineTexts(texts);
    const std::string item = WithoutCompanyPrefix(itemCode);
    const std::string inventory = t.inventory + item;
    const std::string cost = (freeOfCost ? t.freeOfCost : t.cost) + item;
    // Goods a till takes back return to stock: the inventory is debited and the cost credited.
    if (texts == StockIssueTexts::PointOfSale && doc_.referencePrefix == "POS" && value < 0) {
        const double back = std::abs(value);
        return post(inventoryAccount, inventory, "POS Sales Return", back, 0, back, 0) &&
               post(costAccount, cost, "POS Sales Return", 0, back, 0, back);
    }
    // A value of 150 at a rate of 1.5 is posted as 100 foreign. A home document, or a rate of 0
    // that could not be divided by, uses the home value for both.
    const double fc = doc_.foreignCurrency && doc_.exchangeRate != 0 ? value / doc_.exchangeRate : value;
    // Both lines carry the same figures on opposite sides, so the pair balances. The cost line is
    // not tried if the inventory line fails.
    return post(inventoryAccount, inventory, {}, 0, value, 0, fc) && post(costAccount, cost, {}, value, 0, fc, 0);
}

}  // namespace AMBSales
