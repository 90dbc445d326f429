// Memos by hand: a customer's credit memo against an expense, or a vendor's debit memo against
// the same account, saved and processed as the memo window does; each stays open for the money
// that settles it.

#include "Components/AMBAccountsExt/DebitCreditNote.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

// The grid wants the account twice: by its short code, 51101, and by this full number, which puts
// the company, the branch and a letter before the code.
constexpr const char* kExpense = "DCHOEX51101";

// What sets one kind of memo apart from the other, so that a single function can write both.
struct Memo {
    const char* prefix;  // CRM, DRM
    const char* name;
    const char* type;    // the party's kind
    const char* party;
    const char* partyName;
    bool partyInCredit;  // a credit memo credits the customer, a debit memo debits the vendor
};

constexpr Memo kCustomerCredit{"CRM", "Credit Memo", "Customer", kCustomer, "Gulf Traders", true};
constexpr Memo kVendorDebit{"DRM", "Debit Memo", "Vendor", kVendor, "Harbour Supplies", false};

// Saves the memo in one step and processes it in a second, returning the first refusal or an empty
// text. The grid holds the expense line and the voucher's own fields the party's, on opposite
// sides and for the same amount: a credit memo of 40 debits the expense 40 and credits the
// customer 40, a debit memo credits the expense and debits the vendor.
std::string memo(Books& books, Draw& draw, const Memo& m) {
    namespace G = AMBAccountsExt::VoucherGrid;
    const double amount = Amount(draw.quantity(), draw.unitPrice());
    const std::string figure = Text::CStr(amount);
    // The same grid is handed to both steps, so it has to outlive them.
    GridModel::Grid g(3, G::Columns);
    g.setText(1, G::Kind, "General");
    g.setText(1, G::Code, "51101");
    g.setText(1, G::AccountNo, kExpense);
    g.setText(1, G::Name, "Expenses");
    // The expense takes the side the party does not, in the home and the foreign column alike;
    // with both on one side the memo would not balance.
    for (int col : m.partyInCredit ? std::initializer_list<int>{G::Debit, G::FCDebit}
                                   : std::initializer_list<int>{G::Credit, G::FCCredit})
        g.setText(1, col, figure);
    std::string number;
    const std::string saved = Committed(books, [&] {
        AMBAccountsExt::DebitCreditNote n;
        n.AdoConnectionObject = &books.db;
        n.ADOConnectionString = books.connectionString;
        n.CompanyPrefix = "DC";
        n.BranchPrefix = "HO";
        n.DocumentPrefix = m.prefix;
        n.DocumentName = m.name;
        n.CurrencyCode = "USD";
        n.CurrencySymbol = "$";
        n.VoucherDate = books.day;
        n.VoucherComments = "By hand";
        // The memo is in USD, the home currency of these books, so the foreign amount equals the
        // home amount.
        n.VoucherAmount = n.VoucherFCAmount = amount;
        n.mType = m.type;
        n.mAccountNo = m.party;
        n.mAccountName = m.partyName;
        (m.partyInCredit ? n.mAmountcr : n.mAmountdr) = amount;
        (m.partyInCredit ? n.mAmountFCcr : n.mAmountFCdr) = amount;
        n.LastUpdate = books.day;
        n.VoucherGridName = &g;
        if (!n.Create_Voucher()) return "save: " + n.ErrDesc();
        // Kept outside the lambda, as the voucher object ends with this step and the next one
        // finds the memo by this number.
        number = n.VoucherNo;
        return std::string();
    });
    if (!saved.empty()) return saved;
    // A new object is given only the connection, number, date and grid; Get_Voucher must load the
    // rest before Process_Voucher can post it.
    return Committed(books, [&] {
        AMBAccountsExt::DebitCreditNote n;
        n.AdoConnectionObject = &books.db;
        n.ADOConnectionString = books.connectionString;
        n.VoucherNo = number;
        n.LastUpdate = books.day;
        n.VoucherGridName = &g;
        if (!n.Get_Voucher()) return "load: " + n.ErrDesc();
        n.DocumentName = m.name;
        return n.Process_Voucher(number) ? std::string() : "process: " + n.ErrDesc();
    });
}

}  // namespace

std::string CustomerCreditMemoStep(Books& books, Draw& draw) { return memo(books, draw, kCustomerCredit); }

std::string VendorDebitMemoStep(Books& books, Draw& draw) { return memo(books, draw, kVendorDebit); }

}  // namespace TradingWalk
