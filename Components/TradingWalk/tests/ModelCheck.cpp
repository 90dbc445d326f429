/*
 * Compares what the database stores with what the model expects and returns the differences as
 * text, empty when the two agree. DisagreementsWithModel hands one Findings to a check for each
 * area (stock, parties, documents, tax, cash, bank, accounts, openings); each reads the books with
 * queries and adds its lines, so one run reports every difference it meets. TradedDays works
 * without the model: it remembers the days traded since the last close and sets the aged lists as
 * on each against the ledger of that day. PostingsAfter looks for rows dated beyond the walk's
 * last day. Nothing here writes to the books.
 */
#include "Components/TradingWalk/tests/ModelCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "Components/AMBBank/OpenItems.h"
#include "Components/TradingWalk/tests/WalkBooks.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {
namespace {

// Half a cent either way is rounding noise of doubles: 12.344 agrees with 12.34, while 12.35 does
// not.
bool SameCents(double stored, double model) { return std::fabs(stored - model) < 0.005; }
// Quantities are held to half a thousandth, ten times finer than money.
bool SameQuantity(double stored, double model) { return std::fabs(stored - model) < 0.0005; }

// SUM over no rows gives null in SQL, so a document or account without postings compares as 0
// instead of failing to convert.
double Number(const Db::Value& v) { return v.isNull() ? 0 : v.toDouble(); }

// Gathers the differences of all the checks. Figures that agree leave no trace, so an empty text
// means agreement.
class Findings {
public:
    void money(const std::string& what, double stored, double model) {
        if (!SameCents(stored, model)) text_ << "\n  " << what << ": stored " << CentsText(stored) << ", model " << CentsText(model);
    }
    void quantity(const std::string& what, double stored, double model) {
        if (!SameQuantity(stored, model))
            text_ << "\n  " << what << ": stored " << Text::CStr(stored) << ", model " << Text::CStr(model);
    }
    // Adds its line without comparing anything; the caller has already found the difference.
    void note(const std::string& finding) { text_ << "\n  " << finding; }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
};

// Pairs the model's open lots with the stored ones by position, so both lists must leave out the
// same lots and stand in the same order. A lot missing on one side shifts those after it, and they
// are then reported as well.
void checkLots(Db::Connection& db, const std::string& code, const StockModel& stock, Findings& f) {
    // Each branch's lots in the order they came.
    std::vector<const StockModel::Lot*> open;
    // Lots used up are left out by the same tolerance of 0.0005 that the query below applies.
    for (const StockModel::Lot& lot : stock.lots())
        if (!SameQuantity(lot.open, 0)) open.push_back(&lot);
    // The sort has to be stable: within a branch the lots keep the order they came in, which the
    // query gets from Purchase_Log_ID.
    std::stable_sort(open.begin(), open.end(),
                     [](const StockModel::Lot* a, const StockModel::Lot* b) { return a->branch < b->branch; });
    const Db::Recordset lots = db.query(
        "SELECT Total_Purchase_Qty - COALESCE(Sold_Qty, 0) AS Open_Qty, Total_Purchase_Qty, Purchase_Item_Amount,"
        " Branch_Prefix FROM Purchase_Log WHERE Item_Code = ? AND ABS(Total_Purchase_Qty - COALESCE(Sold_Qty, 0)) >"
        " 0.0005 ORDER BY Branch_Prefix, Purchase_Log_ID",
        {"DC" + code});
    const std::string item = "item " + code;
    f.quantity(item + " open lots", static_cast<double>(lots.recordCount()), static_cast<double>(open.size()));
    // A different number of lots was reported just above; only the positions both lists have can
    // be compared further.
    for (size_t i = 0; i < std::min(open.size(), lots.recordCount()); ++i) {
        const double total = Number(lots.at(i, "Total_Purchase_Qty"));
        const double quantity = Number(lots.at(i, "Open_Qty"));
        // The stored row is put into the model's own Lot so that value() works out both worths by
        // the same rule, and a difference can come only from the figures.
        const StockModel::Lot stored{.bought = total, .amount = Number(lots.at(i, "Purchase_Item_Amount")), .open = quantity};
        const std::string lot = item + " lot " + std::to_string(i + 1) + " (of " + open[i]->source + ")";
        if (const std::string branch = Text::Trim(lots.at(i, "Branch_Prefix").toString()); branch != open[i]->branch)
            f.note(lot + " in branch " + branch + ", model " + open[i]->branch);
        f.quantity(lot + " open", quantity, open[i]->open);
        f.money(lot + " worth", stored.value(), open[i]->value());
    }
}

// What each sale line of the open year still holds out of each FIFO or LIFO lot, by the document
// that brought the lot in: the record a return gives back by, against the model's.
void checkSoldLots(Db::Connection& db, const Model& model, Findings& f) {
    using Held = std::map<std::pair<Model::SaleKey, std::string>, double>;
    // Keyed by the sale line and the document that brought the lot in, since the model has no
    // Purchase_Log_ID to match by. Lots of one document are therefore added together on both
    // sides.
    Held stored, kept;
    for (const auto& [sale, taken] : model.sales()) {
        const StockModel& stock = model.items().at(model.itemOf(sale));
        // Items kept at average cost have no lots to give back to, and lines of a closed year are
        // not compared. The loop over the stored rows skips the same lines, or they would show up
        // as held on one side only.
        if (stock.averaged() || model.ofClosedYear(sale)) continue;
        for (const StockModel::Taken& t : taken) kept[{sale, stock.lots()[t.lot].source}] += t.quantity;
    }
    const Db::Recordset lots = db.query(
        "SELECT s.Sales_Document_No, s.Sales_SL_No, p.Purchase_Document_No, SUM(s.Sold_Qty - COALESCE(s.Returned_Qty, 0))"
        " AS Held FROM Sold_Lot s JOIN Purchase_Log p ON p.Purchase_Log_ID = s.Purchase_Log_ID"
        " GROUP BY s.Sales_Document_No, s.Sales_SL_No, p.Purchase_Document_No");
    for (size_t i = 0; i < lots.recordCount(); ++i) {
        const Model::SaleKey sale{Text::Trim(lots.at(i, "Sales_Document_No").toString()),
                                  static_cast<int>(Number(lots.at(i, "Sales_SL_No")))};
        // A sale the model does not know is kept, not skipped, so that it appears against 0. It
        // must be tested first, as the item can be looked up only for a sale the model has.
        const bool known = model.sales().count(sale) > 0;
        if (known && (model.items().at(model.itemOf(sale)).averaged() || model.ofClosedYear(sale))) continue;
        stored[{sale, Text::Trim(lots.at(i, "Purchase_Document_No").toString())}] += Number(lots.at(i, "Held"));
    }
    // Every lot either side holds, compared: one the other lacks holds nothing there.
    Held both = kept;
    // Only the keys matter in this map. emplace leaves a key that is already there alone and adds
    // those found only in the books: 3 held in the books of a lot the model lacks is reported as
    // stored 3, model 0.
    for (const auto& [held, quantity] : stored) both.emplace(held, 0);
    for (const auto& [held, unused] : both) {
        const auto of = [&](const Held& side) {
            const auto found = side.find(held);
            return found == side.end() ? 0.0 : found->second;
        };
        f.quantity("sale " + held.first.first + " line " + std::to_string(held.first.second) + " holds of the lot of " +
                       held.second,
                   of(stored), of(kept));
    }
}

// The item card is compared for every item, the lots one by one only where the item is not
// averaged. Sold lots are checked once after the loop, as that query covers all items together.
void checkItems(Db::Connection& db, const Model& model, Findings& f) {
    for (const auto& [code, stock] : model.items()) {
        const Db::Recordset card =
            db.query("SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Code = ?", {"DC" + code});
        f.quantity("item " + code + " Stock_In_Hand", Number(card["Stock_In_Hand"]), stock.quantity());
        f.money("item " + code + " Stock_Amount", Number(card["Stock_Amount"]), stock.value());
        if (!stock.averaged()) checkLots(db, code, stock, f);
    }
    checkSoldLots(db, model, f);
    // Lines of items that move no stock leave none in hand and write no stock-ledger row.
    for (const UnstockedItem& unstocked : kUnstockedItems) {
        // These items are not in the model's stock, so the expected figures are plain zeros.
        const std::string code = std::string("DC") + unstocked.item.code;
        const Db::Recordset card =
            db.query("SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Code = ?", {code});
        f.quantity("item " + code + " Stock_In_Hand", Number(card["Stock_In_Hand"]), 0);
        f.money("item " + code + " Stock_Amount", Number(card["Stock_Amount"]), 0);
        f.quantity("item " + code + " stock-ledger rows",
                   Number(db.scalar("SELECT COUNT(*) FROM Stock_Movement WHERE Item_Code = ?", {code})), 0);
    }
}

// What each tax authority's account holds, credits less debits (its balance is debits less credits).
void checkTax(Db::Connection& db, const Model& model, Findings& f) {
    // A credit balance is stored as a negative figure, so the sign is turned: -150 on the account
    // means 150 owed.
    for (const auto& [account, owed] : model.taxOwed())
        f.money("tax account " + account + " owed",
                -Number(db.scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account})),
                owed);
}

// One row for each side of trade, so that the card, the aged list and the ledger are checked by
// the same code for both. The member pointer picks the model's balance that belongs to the row.
struct Party {
    const char* name;
    const char* card;
    const char* ledgerOn;  // the party's sub-ledger lines dated before a day, as the card counts them
    AMBSystem::PartyKind kind;
    const char* code;
    const char* party;
    double (Model::*balance)() const;
};
// The customer's ledger is summed as debits less credits and the vendor's as credits less debits,
// so that what is owed comes out positive for both. The date is compared with a plain less-than:
// to count a whole day, pass the day after it.
const Party kParties[] = {
    {"customer", "SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?",
     "SELECT COALESCE(SUM(ARL_Debit_Amount - ARL_Credit_Amount), 0) FROM Accounts_Receivable_Ledger"
     " WHERE Customer_Code = ? AND ARL_Date < ?",
     AMBSystem::PartyKind::Customer,
     "Customer_Code", kCustomer, &Model::customerBalance},
    {"vendor", "SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?",
     "SELECT COALESCE(SUM(APL_Credit_Amount - APL_Debit_Amount), 0) FROM Accounts_Payable_Ledger"
     " WHERE Vendor_Code = ? AND APL_Date < ?",
     AMBSystem::PartyKind::Vendor, "Vendor_Code", kVendor,
     &Model::vendorBalance},
};

// What the aged list shows open of the party as on the day, document by document.
std::map<std::string, double> agedOpen(Db::Connection& db, const Party& p, const Text::DateTime& day) {
    // A document may come on more than one row of the list, so its balances are added up.
    std::map<std::string, double> open;
    for (Db::Recordset documents = AMBBank::OpenItemsAsOn(
             db, {.party = p.kind, .companyPrefix = "DC", .asOn = day, .partyCode = std::string(p.party)});
         !documents.eof(); documents.moveNext())
        open[Text::Trim(documents["Sdocument_No"].toString())] += Number(documents["Balance"]);
    return open;
}

// Signs are kept in the sum: an invoice of 100 and a credit memo shown as -40 leave 60, which is
// what the party's balance has to equal.
double agedTotal(Db::Connection& db, const Party& p, const Text::DateTime& day) {
    double total = 0;
    for (const auto& [document, open] : agedOpen(db, p, day)) total += open;
    return total;
}

// The party's card and aged list against its balance; each document the model holds open against
// what the aged lists show open of it (a memo that lowers the balance shows it negative).
void checkParties(Db::Connection& db, const Model& model, const Text::DateTime& day, Findings& f) {
    // Filled from both parties in the loop below, because the model's open documents are listed
    // without saying whose they are. It must be complete before any document is looked up in it.
    std::map<std::string, double> aged;
    for (const Party& p : kParties) {
        const double balance = (model.*p.balance)();
        f.money(std::string(p.name) + " card balance", Number(db.scalar(p.card, {std::string(p.party)})), balance);
        double total = 0;
        for (const auto& [document, open] : agedOpen(db, p, day)) {
            total += open;
            aged[document] += open;
        }
        f.money(std::string(p.name) + " aged list open", total, balance);
    }
    for (const auto& [document, open] : model.openDocuments()) {
        const auto shown = aged.find(document);
        // The model holds open parts as positive figures, so a credit memo listed as -40 agrees
        // with its 40. A document the list leaves out counts as 0 and is reported if the model
        // still has it open.
        f.money(document + " open in the aged list", shown == aged.end() ? 0 : std::fabs(shown->second), open);
    }
    // Money received or paid and not yet set against a document is held to the same rule as the
    // open documents.
    for (const auto& [money, held] : model.moneyOnAccount()) {
        const auto shown = aged.find(money);
        f.money(money + " on account in the aged list", shown == aged.end() ? 0 : std::fabs(shown->second), held.open);
    }
}

// The table that stores a document's open part, by the prefix in its number.
struct Stored {
    // The three characters that follow the company and branch in a document's number; in a number
    // that starts DCHOINV they are INV.
    const char* prefix;
    const char* table;
    const char* key;
};
// Both memos share one table, and the opening documents of customers and vendors are stored with
// the invoices.
constexpr Stored kStored[] = {{"INV", "Sales_Invoice_Master", "Sales_Inv_No"},
                              {"PIV", "Purchase_Invoice_Master", "Purchase_Inv_No"},
                              {"CRM", "Voucher_Master", "Voucher_No"},
                              {"DRM", "Voucher_Master", "Voucher_No"},
                              {"COB", "Sales_Invoice_Master", "Sales_Inv_No"},
                              {"VOB", "Purchase_Invoice_Master", "Purchase_Inv_No"}};

// Where checkParties reads the aged lists, this reads the open part kept on the document's own
// row, so the two stores cannot drift apart unnoticed. A number whose prefix is not in kStored is
// passed over.
void checkDocuments(Db::Connection& db, const Model& model, Findings& f) {
    for (const auto& [number, open] : model.openDocuments())
        for (const Stored& s : kStored)
            if (number.compare(4, 3, s.prefix) == 0)
                f.money(number + " Balance_Amount",
                        Number(db.scalar(std::string("SELECT Balance_Amount FROM ") + s.table + " WHERE " + s.key + " = ?",
                                         {number})),
                        open);
    // Money on account lies in the receipts when it is the customer's and in the payments
    // otherwise.
    for (const auto& [money, held] : model.moneyOnAccount())
        f.money(money + " Balance_Amount",
                Number(db.scalar(held.customer ? "SELECT Balance_Amount FROM Receipt_Master WHERE Receipt_No = ?"
                                               : "SELECT Balance_Amount FROM Payment_Master WHERE Payment_No = ?",
                                 {money})),
                held.open);
}

// Each document paid in cash moved its money through the account the set-up named as it was
// processed, and through no other cash account.
void checkCashAccounts(Db::Connection& db, const Model& model, Findings& f) {
    if (model.cashAccounts().empty()) return;
    // Grouping leaves one row for each document and account, however many lines it posted there.
    const Db::Recordset lines = db.query(
        "SELECT Document_No, Account_No FROM General_Ledger WHERE Account_No IN (?, ?) GROUP BY Document_No, Account_No",
        {kCashInHand, kTill});
    // A document that touched both accounts gets a text naming both, which can never equal the
    // single account the model expects, so a posting to the wrong account is found even when the
    // right one was used too.
    std::map<std::string, std::string> posted;
    for (size_t i = 0; i < lines.recordCount(); ++i) {
        std::string& accounts = posted[Text::Trim(lines.at(i, "Document_No").toString())];
        accounts += (accounts.empty() ? "" : " and ") + Text::Trim(lines.at(i, "Account_No").toString());
    }
    for (const auto& [document, paid] : model.cashAccounts()) {
        const auto found = posted.find(document);
        const std::string stored = found == posted.end() ? "none" : found->second;
        if (stored != paid.account) f.note(document + " paid through " + stored + ", model " + paid.account);
    }
}

// Each bank transaction moved the bank account by its amount, the right way.
void checkBankMoves(Db::Connection& db, const Model& model, Findings& f) {
    if (model.bankMoves().empty()) return;
    // Debits less credits, so money into the bank is positive and money out negative. That is how
    // a transaction posted the wrong way is told from a right one of the same amount.
    const Db::Recordset lines = db.query(
        "SELECT Document_No, SUM(GL_Debit_Amount - GL_Credit_Amount) AS Moved FROM General_Ledger WHERE Account_No = ?"
        " GROUP BY Document_No",
        {kBank});
    std::map<std::string, double> moved;
    for (size_t i = 0; i < lines.recordCount(); ++i)
        moved[Text::Trim(lines.at(i, "Document_No").toString())] = Number(lines.at(i, "Moved"));
    for (const auto& [document, banked] : model.bankMoves())
        f.money(document + " moved the bank", moved.count(document) ? moved.at(document) : 0, banked.amount);
}

// Each account the model keeps moved by each document as the model says, in the ledger.
void checkAccountMoves(Db::Connection& db, const Model& model, Findings& f) {
    // The key is the document and the account together. A move the ledger lacks sums to null,
    // reads as 0 and is reported against the model's amount.
    for (const auto& [key, move] : model.accountMoves())
        f.money(key.first + " moved " + key.second,
                Number(db.scalar("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE"
                                 " Document_No = ? AND Account_No = ?",
                                 {key.first, key.second})),
                move.amount);
}

// What each account opened at, debits less credits: its opening balance, its line of the account
// openings, and for the bank its opening bank line.
void checkOpenings(Db::Connection& db, const Model& model, Findings& f) {
    // The same opening is stored in more than one place, and each is compared with the model's
    // single figure, so a place that was left behind is named by its own finding.
    for (const auto& [account, opened] : model.openedAccounts()) {
        const Db::Params of{account};
        f.money("account " + account + " opening balance",
                Number(db.scalar("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", of)), opened);
        f.money("account " + account + " account opening lines",
                Number(db.scalar("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE"
                                 " Account_No = ? AND Document_Prefix = 'AOB'",
                                 of)),
                opened);
        if (account == kBank)
            f.money("bank " + account + " opening bank line",
                    Number(db.scalar("SELECT SUM(BL_Debit_Amount - BL_Credit_Amount) FROM Bank_Ledger WHERE"
                                     " Account_No = ? AND Document_Prefix = 'BOB'",
                                     of)),
                    opened);
    }
}

}  // namespace

// Days up to the last close are ignored, and the time of day is dropped, so several steps on one
// day leave a single entry.
void TradedDays::record(const Text::DateTime& day) {
    if (day.datePart() > closed_) days_.insert(day.datePart());
}

// Forgets the days gathered so far and moves the limit up to the year end, so that only days after
// it are recorded from here on.
void TradedDays::closeUpTo(const Text::DateTime& yearEnd) {
    days_.clear();
    closed_ = yearEnd.datePart();
}

// In these findings "stored" is the aged list's total and "model" the ledger's, since no model
// takes part. The ledger is asked for lines before the next day, which takes in everything dated
// on the day itself, whatever its time.
std::string TradedDays::disagreements(Db::Connection& db) const {
    Findings f;
    for (const Text::DateTime& day : days_)
        for (const Party& p : kParties)
            f.money(std::string(p.name) + " aged list open as on " + day.toIsoDate(), agedTotal(db, p, day),
                    Number(db.scalar(p.ledgerOn, {std::string(p.party), day.addDays(1)})));
    const std::string found = f.text();
    return found.empty() ? "" : "the aged lists disagree with the ledger of their day:" + found;
}

// The checks only read and do not depend on each other, so their order decides nothing but the
// order of the findings. The day is used for the aged lists alone; the other checks compare the
// books as they stand now.
std::string DisagreementsWithModel(Db::Connection& db, const Model& model, const Text::DateTime& day) {
    Findings f;
    checkItems(db, model, f);
    checkParties(db, model, day, f);
    checkDocuments(db, model, f);
    checkTax(db, model, f);
    checkCashAccounts(db, model, f);
    checkBankMoves(db, model, f);
    checkAccountMoves(db, model, f);
    checkOpenings(db, model, f);
    const std::string found = f.text();
    return found.empty() ? "" : "the books disagree with the model:" + found;
}

std::string PostingsAfter(Db::Connection& db, const Text::DateTime& lastDay) {
    struct Dated {
        const char* table;
        const char* number;
        const char* date;
    };
    // The settlement dates are looked at along with the ledgers, because settling a document later
    // also writes a date. Rows not yet settled, with no date, do not match the comparison and are
    // left out.
    static constexpr Dated kDated[] = {
        {"General_Ledger", "Document_No", "GL_Date"},
        {"Bank_Ledger", "Document_No", "BL_Date"},
        {"Accounts_Receivable_Ledger", "Document_No", "ARL_Date"},
        {"Accounts_Payable_Ledger", "Document_No", "APL_Date"},
        {"AR_Adjustment_Detail", "Adj_Document_No", "Settlement_Date"},
        {"AP_Adjustment_Detail", "Adj_Document_No", "Settlement_Date"},
        {"Cash_Memo_Master", "Cash_Memo_No", "Settlement_Date"},
        {"Cash_Purchase_Master", "Cash_Pur_Inv_No", "Settlement_Date"},
    };
    // Time of day must not matter: with a last day of the 30th, a row of the 30th at 17:00 passes
    // and one of the 31st at 00:00 is found.
    const Text::DateTime after = lastDay.datePart().addDays(1);
    std::string found;
    for (const Dated& d : kDated) {
        // DISTINCT names a document once for each table, however many of its lines are dated late.
        const Db::Recordset rows = db.query(std::string("SELECT DISTINCT ") + d.number + " FROM " + d.table +
                                            " WHERE " + d.date + " >= ?",
                                            {after});
        for (size_t r = 0; r < rows.recordCount(); ++r)
            found += std::string("\n  ") + d.table + " " + d.date + " of " + rows.at(r, 0).toString();
    }
    return found.empty() ? "" : "postings dated after the last business day of the walk:" + found;
}

}  // namespace TradingWalk
