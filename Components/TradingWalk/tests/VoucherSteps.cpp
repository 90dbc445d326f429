// Vouchers by hand: a customer's credit or debit memo or a vendor's debit or credit memo against
// an expense, each left open for the money that settles it; and a journal voucher debiting the
// vendor against an expense, allocated over the vendor's first open purchase invoice (whole or in
// part) or left on account. Each saved (with its allocation), then processed (with it), as its
// window does.

#include <memory>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBAccountsExt/DebitCreditNote.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

namespace Col = AMBAccountsExt::AllocationGrid;
using AMBAccountsExt::VoucherParty;

// Saves and processes vouchers as a user would, in two separate commits, and keeps the walk's
// model in step where a customer or vendor balance moves. Callers describe the entry as a list of
// these lines, voucherLines turns the list into the grid a voucher reads, and fillHeader or
// fillMemo supplies the rest before the save. Processing starts from a new voucher object that
// knows little more than the saved number, so nothing carries over in memory from the save but the
// number and, for memos, the grid. Steps return an empty string on success and otherwise the
// refusal, often prefixed with the stage that failed.
struct VoucherLine {
    const char* kind;
    std::string code;
    std::string account;
    double debit;  // in the voucher's currency
    double credit;
    double rate = 1;  // to home: the home columns hold the figures converted once
};

// Lines start at row 1, and the grid has two rows more than there are lines: two lines give four
// rows, with rows 0 and 3 left blank. A line of 100 at rate 2.5 puts 250 in the home column and
// 100 in the foreign one; at the default rate of 1 both hold the same figure.
std::unique_ptr<GridModel::Grid> voucherLines(const std::vector<VoucherLine>& lines) {
    namespace G = AMBAccountsExt::VoucherGrid;
    auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g->setText(r, G::Kind, lines[i].kind);
        g->setText(r, G::Code, lines[i].code);
        g->setText(r, G::AccountNo, lines[i].account);
        g->setText(r, G::Name, "Name of " + lines[i].account);
        const auto home = [&](double figure) { return AMBAccounts::MoneyRounded(figure * lines[i].rate, 2); };
        g->setText(r, G::Debit, Text::CStr(home(lines[i].debit)));
        g->setText(r, G::Credit, Text::CStr(home(lines[i].credit)));
        g->setText(r, G::FCDebit, Text::CStr(lines[i].debit));
        g->setText(r, G::FCCredit, Text::CStr(lines[i].credit));
    }
    return g;
}

// What the voucher window sets before saving.
void fillHeader(AMBAccountsExt::Voucher& v, Books& books, const char* prefix, const char* name, double amount) {
    v.AdoConnectionObject = &books.db;
    v.ADOConnectionString = books.connectionString;
    v.CompanyPrefix = "DC";
    v.BranchPrefix = books.branch;
    v.DocumentPrefix = prefix;
    v.DocumentName = name;
    v.CurrencyCode = "USD";
    v.CurrencySymbol = "$";
    v.VoucherDate = books.day;
    v.VoucherComments = "By hand";
    // Home and foreign amounts start out equal, which suits a voucher in the home currency.
    // foreignMemo overwrites the foreign one afterwards.
    v.VoucherAmount = v.VoucherFCAmount = amount;
    v.LastUpdate = Text::DateTime::now();
}

// The saved voucher as processing loads it.
void attach(AMBAccountsExt::Voucher& v, Books& books, const std::string& number, const char* name) {
    v.AdoConnectionObject = &books.db;
    v.ADOConnectionString = books.connectionString;
    v.VoucherNo = number;
    v.LastUpdate = Text::DateTime::now();
    v.DocumentName = name;
}

// Fixes the party and the side it is posted on. The expense line takes the opposite side, so
// partyInCredit decides both halves of the entry.
struct Memo {
    const char* prefix;  // CRM, DRM
    const char* name;
    const char* type;    // the party's kind
    const char* party;
    const char* partyName;
    bool partyInCredit;  // a credit memo credits the party, a debit memo debits it
};

constexpr Memo kCustomerCredit{"CRM", "Credit Memo", "Customer", kCustomer, "Gulf Traders", true};
constexpr Memo kVendorDebit{"DRM", "Debit Memo", "Vendor", kVendor, "Harbour Supplies", false};
constexpr Memo kCustomerDebit{"DRM", "Debit Memo", "Customer", kCustomer, "Gulf Traders", false};
constexpr Memo kVendorCredit{"CRM", "Credit Memo", "Vendor", kVendor, "Harbour Supplies", true};

// The memo as its window fills it before a save.
void fillMemo(AMBAccountsExt::DebitCreditNote& n, Books& books, const Memo& m, double amount, GridModel::Grid& lines) {
    fillHeader(n, books, m.prefix, m.name, amount);
    n.mType = m.type;
    n.mAccountNo = m.party;
    n.mAccountName = m.partyName;
    (m.partyInCredit ? n.mAmountcr : n.mAmountdr) = amount;
    (m.partyInCredit ? n.mAmountFCcr : n.mAmountFCdr) = amount;
    // The memo holds a plain pointer to the grid, so the caller must keep the grid alive until the
    // save or the processing is over.
    n.VoucherGridName = &lines;
}

// Holds just the expense side; the party's side travels in the header amounts set by fillMemo. A
// credit memo of 50 debits the expense 50 here and credits the party 50 there.
std::unique_ptr<GridModel::Grid> memoLines(const Memo& m, double amount) {
    return voucherLines({{"General", "51101", kExpense, m.partyInCredit ? amount : 0, m.partyInCredit ? 0 : amount}});
}

// Sets number only when the voucher was created; on a refusal it keeps its earlier value.
std::string saveMemo(Books& books, const Memo& m, double amount, GridModel::Grid& lines, std::string& number) {
    return Committed(books, [&] {
        AMBAccountsExt::DebitCreditNote n;
        fillMemo(n, books, m, amount, lines);
        if (!n.Create_Voucher()) return n.ErrDesc();
        number = n.VoucherNo;
        // Spelled as std::string() because a lambda with a deduced return type needs the same type
        // from all its returns, and a bare "" would not match ErrDesc().
        return std::string();
    });
}

// The saved memo processed; the model learns what the party owes and that the memo is open.
std::string processMemo(Books& books, const Memo& m, double amount, GridModel::Grid& lines, const std::string& number,
                        const AMBSystem::ShownDocument* shown = nullptr, std::string* finalNo = nullptr) {
    return Committed(books, [&] {
        AMBAccountsExt::DebitCreditNote n;
        attach(n, books, number, m.name);
        n.VoucherGridName = &lines;
        if (!n.Get_Voucher()) return "load: " + n.ErrDesc();
        // Set again after the load, so processing sees this name whatever Get_Voucher left in the
        // field.
        n.DocumentName = m.name;
        n.Shown = shown;
        if (!n.Process_Voucher(number)) return "process: " + n.ErrDesc();
        // Reached only once processing has succeeded, so a refused memo leaves the model as it
        // was. Without a model, only the database changes.
        if (Model* model = books.model) {
            // Converted to std::string because comparing two char pointers would compare
            // addresses, not text.
            const bool customer = std::string(m.type) == "Customer";
            // A credit memo lowers what the customer owes and raises what the vendor is owed.
            const double moved = (customer == m.partyInCredit) ? -amount : amount;
            // A reference, so the assignment below writes straight into the model. A vendor debit
            // memo of 40 gives false == false, hence -40, and a balance of 300 becomes 260; a
            // customer debit memo gives true == false, hence +40.
            double& balance = customer ? model->customer() : model->vendor();
            balance = Cents(balance + moved);
            // Opened under the number the voucher carries after processing, not the one it was
            // saved with, so later settlements must use that number.
            model->open(n.VoucherNo, amount);
        }
        // finalNo may point to the same string as number, as it does in foreignMemo, so this write
        // has to stay after the last use of number.
        if (finalNo) *finalNo = n.VoucherNo;
        return std::string();
    });
}

// Takes the amount in the foreign currency and posts it at the given rate: 100 at 2.5 is a memo of
// 250 at home. The lines get the foreign amount together with the rate, since voucherLines does
// its own conversion; passing the home amount there would convert twice.
std::string foreignMemo(Books& books, const Memo& m, double amount, double rate, std::string& number) {
    const double home = AMBAccounts::MoneyRounded(amount * rate, 2);
    const auto lines = voucherLines({{"General", "51101", kExpense, m.partyInCredit ? amount : 0,
                                      m.partyInCredit ? 0 : amount, rate}});
    const std::string saved = Committed(books, [&] {
        AMBAccountsExt::DebitCreditNote n;
        // Must come before the currency fields below: it writes the home currency, and the home
        // amount into the foreign fields too, which the following lines then replace.
        fillMemo(n, books, m, home, *lines);
        n.CurrencyCode = kForeignCurrency;
        n.CurrencySymbol = "BD";
        n.ForeignCurrencyFlag = true;
        n.ExchangeRate = rate;
        n.VoucherFCAmount = amount;
        (m.partyInCredit ? n.mAmountFCcr : n.mAmountFCdr) = amount;
        if (!n.Create_Voucher()) return n.ErrDesc();
        number = n.VoucherNo;
        return std::string();
    });
    if (!saved.empty()) return "save: " + saved;
    // The model is moved by the home amount. On success number changes from the saved number to
    // the processed one.
    return processMemo(books, m, home, *lines, number, nullptr, &number);
}

// The grid is built once and lives through both commits, because saving and processing each point
// to it.
std::string memo(Books& books, Draw& draw, const Memo& m) {
    const double amount = Amount(draw.quantity(), draw.unitPrice());
    const auto lines = memoLines(m, amount);
    std::string number;
    if (const std::string saved = saveMemo(books, m, amount, *lines, number); !saved.empty()) return "save: " + saved;
    return processMemo(books, m, amount, *lines, number);
}

// The vendor's invoice the voucher settles, its change (minus lowers it) in the voucher's layout.
std::unique_ptr<GridModel::Grid> settledInvoice(const std::string& number, double balance, double change) {
    const AMBAccountsExt::AllocationColumns& c = AMBAccountsExt::kVoucherPurchaseColumns;
    auto g = std::make_unique<GridModel::Grid>(3, Col::Columns);
    g->setText(1, Col::Selected, "1");
    g->setText(1, Col::BranchName, "Head Office");
    g->setText(1, Col::DocumentNo, number);
    // Drops the first seven characters of the number; substr throws if the number is shorter than
    // that.
    g->setText(1, Col::Identity, number.substr(7));
    g->setText(1, Col::Currency, "USD");
    g->setText(1, Col::DocumentAmount, Text::CStr(balance));
    g->setText(1, c.allocated, Text::CStr(change));
    g->setText(1, c.listed, Text::CStr(balance));
    // The change is signed: a balance of 90 with a change of -30 leaves 60.
    g->setText(1, c.balance, Text::CStr(Text::RoundHalfAway(balance + change, 2)));
    g->setText(1, c.rate, "1");
    return g;
}

std::string journal(Books& books, Draw& draw, bool allocated) {
    // The same SQL expression is subtracted in the column list and compared in the WHERE clause,
    // so an invoice whose whole balance is held is not picked, and the balance read is what is
    // still free to settle.
    const std::string held = AMBBank::HeldByWaitingMoneyFC("Purchase_Inv_No");
    const Db::Recordset open = books.db.query(
        "SELECT Purchase_Inv_No, Balance_FCAmount - " + held + " AS Balance_FCAmount FROM Purchase_Invoice_Master"
        " WHERE Vendor_Code = ? AND Processed_Flag <> 0 AND Cancel_Flag = 0 AND Balance_FCAmount > " + held +
        " ORDER BY Purchase_Inv_Date, Purchase_Inv_No",
        {std::string(kVendor)});
    // The recordset is read only when allocating, so an empty one matters only in that case.
    if (allocated && open.empty()) return kNothingToDo;
    const double balance = allocated ? Cents(open["Balance_FCAmount"].toDouble()) : 0;
    // On account the amount is drawn freely. Otherwise a draw of 0 settles the whole free balance
    // and any other draw a third of it: 100 gives 33.33.
    const double amount = !allocated           ? Amount(draw.quantity(), draw.unitPrice())
                          : draw.upTo(2) == 0 ? balance
                                              : Text::RoundHalfAway(balance / 3, 2);
    // A third of a very small balance can round to nothing: 0.01 / 3 becomes 0.00, and there is no
    // voucher to write.
    if (amount <= 0) return kNothingToDo;
    const auto lines = voucherLines({{"General", "51101", kExpense, 0, amount},
                                     {"Vendor", std::string(kVendor).substr(2), kVendor, amount, 0}});
    // Negative, because the voucher lowers what is open on the invoice. A null grid marks the
    // voucher on account and is tested again when storing the allocation and when updating the
    // model.
    const auto invoice = allocated ? settledInvoice(open["Purchase_Inv_No"].toString(), balance, -amount) : nullptr;
    std::string number;
    const std::string saved = Committed(books, [&] {
        AMBAccountsExt::Voucher v;
        fillHeader(v, books, "JVR", "Journal Voucher", amount);
        v.VoucherGridName = lines.get();
        if (!v.Create_Voucher()) return "save: " + v.ErrDesc();
        number = v.VoucherNo;
        // The allocation needs the number Create_Voucher has just given, and it is stored in the
        // same commit as the voucher.
        if (!invoice) return std::string();
        AMBAccountsExt::VoucherAllocation a;
        a.party = VoucherParty::Vendor;
        a.voucherNo = number;
        a.partyCode = kVendor;
        a.currencyCode = a.homeCurrency = "USD";
        a.lastUpdate = Text::DateTime::now();
        // The column layout must be the one settledInvoice filled the grid with, or the figures
        // would be read from the wrong columns.
        a.grids = {{invoice.get(), "Purchase Invoice", "", false, AMBAccountsExt::kVoucherPurchaseColumns, true}};
        std::string refused;
        return AMBAccountsExt::StoreVoucherAllocation(books.db, a, refused) ? std::string() : "allocation: " + refused;
    });
    if (!saved.empty()) return saved;
    return Committed(books, [&] {
        AMBAccountsExt::Voucher v;
        attach(v, books, number, "Journal Voucher");
        if (!v.Process_Voucher(number)) return "process: " + v.ErrDesc();
        std::string refused;
        // Follows Process_Voucher because it needs both numbers: the saved one and the one the
        // voucher carries once processed.
        if (!AMBAccountsExt::ProcessVoucherAllocation(books.db, VoucherParty::Vendor, number, v.VoucherNo, 2, books.day,
                                                      refused))
            return "allocation: " + refused;
        if (Model* model = books.model) {
            // Paying down the vendor is the same for both kinds of journal; only an allocated one
            // also settles an invoice in the model.
            model->vendor() = Cents(model->vendor() - amount);
            if (invoice) model->settle(open["Purchase_Inv_No"].toString(), amount);
        }
        return std::string();
    });
}

}  // namespace

// Here and in the credit memo below, number comes back as the processed number when the call
// succeeds.
std::string ForeignCustomerDebitMemoOf(Books& books, double amount, double rate, std::string& number) {
    return foreignMemo(books, kCustomerDebit, amount, rate, number);
}

std::string ForeignCustomerCreditMemoOf(Books& books, double amount, double rate, std::string& number) {
    return foreignMemo(books, kCustomerCredit, amount, rate, number);
}

std::string JournalOf(Books& books, double amount) {
    std::string number;
    return JournalOfLines(books, {{kExpense, amount, 0}, {kBank, 0, amount}}, number);
}

// The voucher's amount is the sum of the debits, so debits of 30 and 20 against a credit of 50
// make a voucher of 50. Credits are not compared with it here; balancing the lines is up to the
// caller. The model is not touched, even if a line names an account it follows.
std::string JournalOfLines(Books& books, const std::vector<JournalLine>& lines, std::string& number) {
    std::vector<VoucherLine> typed;
    double amount = 0;
    for (const JournalLine& line : lines) {
        // The code column takes the account without its first six characters, so an account must
        // have at least six or substr throws.
        typed.push_back({"General", line.account.substr(6), line.account, line.debit, line.credit});
        amount = Cents(amount + line.debit);
    }
    const auto grid = voucherLines(typed);
    const std::string saved = Committed(books, [&] {
        AMBAccountsExt::Voucher v;
        fillHeader(v, books, "JVR", "Journal Voucher", amount);
        v.VoucherGridName = grid.get();
        if (!v.Create_Voucher()) return "save: " + v.ErrDesc();
        number = v.VoucherNo;
        return std::string();
    });
    if (!saved.empty()) return saved;
    return Committed(books, [&] {
        AMBAccountsExt::Voucher v;
        attach(v, books, number, "Journal Voucher");
        if (!v.Process_Voucher(number)) return "process: " + v.ErrDesc();
        // Replaces the saved number with the processed one. If processing is refused, the caller
        // is left with the saved number.
        number = v.VoucherNo;
        return std::string();
    });
}

std::string CustomerCreditMemoStep(Books& books, Draw& draw) { return memo(books, draw, kCustomerCredit); }

std::string VendorDebitMemoStep(Books& books, Draw& draw) { return memo(books, draw, kVendorDebit); }
std::string VendorCreditMemoStep(Books& books, Draw& draw) { return memo(books, draw, kVendorCredit); }

std::string CustomerDebitMemoStep(Books& books, Draw& draw) { return memo(books, draw, kCustomerDebit); }

// Answers kNothingToDo when the vendor has no invoice with a free balance.
std::string AllocatedJournalStep(Books& books, Draw& draw) { return journal(books, draw, true); }

std::string UnallocatedJournalStep(Books& books, Draw& draw) { return journal(books, draw, false); }

// A journal of the expense against the bank: the model keeps neither account.
std::string SavedJournal(Books& books, Draw& draw, SavedDocument& saved) {
    const double amount = Amount(draw.quantity(), draw.unitPrice());
    // Shared because the save callback below runs after this function has returned and its copy of
    // the pointer keeps the grid alive.
    const std::shared_ptr<GridModel::Grid> lines =
        voucherLines({{"General", "51101", kExpense, amount, 0}, {"General", "11102", kBank, 0, amount}});
    const std::string refused = Committed(books, [&] {
        AMBAccountsExt::Voucher v;
        fillHeader(v, books, "JVR", "Journal Voucher", amount);
        v.VoucherGridName = lines.get();
        if (!v.Create_Voucher()) return v.ErrDesc();
        saved.number = v.VoucherNo;
        return std::string();
    });
    if (!refused.empty()) return refused;
    const std::string number = saved.number;
    // Books is captured by reference and must outlive the callbacks; the amount and number are
    // copied, so later changes to saved do not reach them.
    saved.save = [&books, lines, amount, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            AMBAccountsExt::Voucher v;
            fillHeader(v, books, "JVR", "Journal Voucher", amount);
            v.VoucherGridName = lines.get();
            v.VoucherNo = number;
            v.Shown = shown;
            // Must follow fillHeader, which stamps the current time into the same field.
            v.LastUpdate = SavedAgainStamp();
            return v.Update_Voucher() ? std::string() : v.ErrDesc();
        });
    };
    saved.process = [&books, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            AMBAccountsExt::Voucher v;
            attach(v, books, number, "Journal Voucher");
            v.Shown = shown;
            return v.Process_Voucher(number) ? std::string() : v.ErrDesc();
        });
    };
    return "";
}

// A customer's credit memo.
std::string SavedCreditMemo(Books& books, Draw& draw, SavedDocument& saved) {
    const double amount = Amount(draw.quantity(), draw.unitPrice());
    const std::shared_ptr<GridModel::Grid> lines = memoLines(kCustomerCredit, amount);
    if (const std::string refused = saveMemo(books, kCustomerCredit, amount, *lines, saved.number); !refused.empty())
        return refused;
    const std::string number = saved.number;
    saved.save = [&books, lines, amount, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            AMBAccountsExt::DebitCreditNote n;
            fillMemo(n, books, kCustomerCredit, amount, *lines);
            n.VoucherNo = number;
            n.Shown = shown;
            n.LastUpdate = SavedAgainStamp();
            return n.Update_Voucher() ? std::string() : n.ErrDesc();
        });
    };
    // Goes through processMemo, so processing here also moves the customer's balance in the model,
    // which saving again does not. The processed number is not handed back: saved.number stays the
    // one given at the first save.
    saved.process = [&books, lines, amount, number](const AMBSystem::ShownDocument* shown) {
        return processMemo(books, kCustomerCredit, amount, *lines, number, shown);
    };
    return "";
}

}  // namespace TradingWalk
