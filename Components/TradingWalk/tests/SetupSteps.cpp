// The set-up changed as another machine's windows store it, between documents and while one is
// saved and not yet processed: the tax code's rate, the memo preferences, Include Sales Tax and the
// account cash is paid through. The model learns each change as the books hold it, and every verb
// after it must take the books' set-up, never one read earlier.

#include <iterator>
#include <string>
#include <vector>

#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"

namespace TradingWalk {
namespace {

// The rates a user gives the walk's code, its authorities adding up to it.
const TaxRates kRates[] = {{15, {10, 5}}, {20, {12, 8}}, {17.5, {10, 7.5}}};

std::string newRates(Books& books, Draw& draw) {
    std::vector<const TaxRates*> others;
    for (const TaxRates& rates : kRates)
        if (rates.rate != books.model->setup().tax.rate) others.push_back(&rates);
    const TaxRates& rates = *others[static_cast<size_t>(draw.upTo(static_cast<int>(others.size())))];
    return Committed(books, [&] {
        books.db.execute("UPDATE TaxCodeMaster SET Tax_Rate = ? WHERE Tax_Code = ?", {rates.rate, kTaxCode});
        for (size_t i = 0; i < std::size(kTaxAuthorities); ++i) {
            const Db::Value code(kTaxAuthorities[i].code), rate(rates.authorities[i]);
            books.db.execute("UPDATE TaxAuthorities SET TaxRate = ? WHERE Code = ?", {rate, code});
            books.db.execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = ? WHERE TaxCode = ? AND TaxAuthorityCode = ?",
                             {rate, kTaxCode, code});
        }
        books.model->setup().tax = rates;
        return std::string();
    });
}

// A flag of the head office's preference row turned over, in the books and in the model.
std::string turned(Books& books, const char* table, const char* column, bool& flag) {
    return Committed(books, [&] {
        flag = !flag;
        books.db.execute(std::string("UPDATE ") + table + " SET " + column + " = ? WHERE Company_Prefix = 'DC' AND"
                         " Branch_Prefix = 'HO'",
                         {flag ? 1 : 0});
        return std::string();
    });
}

std::string creditMemos(Books& books, Draw&) {
    return turned(books, "Default_Sales_Preferences", "Generate_Credit_Memo", books.model->setup().creditMemo);
}
std::string debitMemos(Books& books, Draw&) {
    return turned(books, "Default_Purchase_Preferences", "Generate_Debit_Memo", books.model->setup().debitMemo);
}
// Only the windows show it: what the libraries store and post must not move with it.
std::string includeSalesTax(Books& books, Draw&) {
    return turned(books, "Default_Sales_Preferences", "IncludeSalesTax", books.model->setup().includeSalesTax);
}

std::string cashAccount(Books& books, Draw&) {
    std::string& account = books.model->setup().cashAccount;
    return Committed(books, [&] {
        account = account == kCashInHand ? kTill : kCashInHand;
        books.db.execute("UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = ? WHERE Company_Prefix = 'DC'"
                         " AND Branch_Prefix = 'HO'",
                         {account});
        return std::string();
    });
}

const StepRun kChanges[] = {newRates, creditMemos, debitMemos, includeSalesTax, cashAccount};

// A document of the kind saved and a change its processing must take, drawn for it.
struct AcrossAChange {
    SavedMaker make;
    std::vector<StepRun> changes;
};
const AcrossAChange kAcross[] = {
    {SavedTaxedCashDocument, {newRates, cashAccount, includeSalesTax}},
    {SavedSalesReturn, {creditMemos}},
    {SavedPurchaseReturn, {debitMemos}},
};

}  // namespace

std::string SetupChangeStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    return kChanges[draw.upTo(static_cast<int>(std::size(kChanges)))](books, draw);
}

std::string SavedAcrossASetupChangeStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    const AcrossAChange& kind = kAcross[draw.upTo(static_cast<int>(std::size(kAcross)))];
    SavedDocument saved;
    if (std::string refused = kind.make(books, draw, saved); !refused.empty()) return refused;
    const StepRun change = kind.changes[static_cast<size_t>(draw.upTo(static_cast<int>(kind.changes.size())))];
    if (std::string refused = change(books, draw); !refused.empty()) return "set-up: " + refused;
    if (std::string refused = saved.process(nullptr); !refused.empty()) return "process: " + refused;
    return "";
}

}  // namespace TradingWalk
