// Money that settles: a receipt from the customer or a payment to the vendor, in cash or by
// cheque, allocated against the party's open documents (one whole, part of one, several) or
// taken on account; and a cheque of the register cleared or dishonoured.

#include <memory>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBBank/ChequeDeposit.h"
#include "Components/AMBBank/ChequeRegister.h"
#include "Components/AMBBank/PDC.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkRefusal.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Text/Strings.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

namespace Col = AMBAccountsExt::AllocationGrid;

// Where a side's open documents are listed, as its form lists them.
struct OpenList {
    const char* table;
    const char* stem;
    const char* party;
    const char* documentType;
    const char* vendorCust;
    AMBAccountsExt::AllocationColumns columns;
};

constexpr OpenList kSalesInvoices{"Sales_Invoice_Master", "Sales_Inv", "Customer_Code", "Invoice", "Customer",
                                  AMBAccountsExt::kReceiptColumns};
constexpr OpenList kPurchaseInvoices{"Purchase_Invoice_Master", "Purchase_Inv", "Vendor_Code", "Purchase Invoice",
                                     "Vendor", AMBAccountsExt::kPurchaseInvoiceColumns};

struct Settled {
    std::string number;
    double allocated;
    double discount = 0;  // allowed the customer: it settles beside the money
    double writeOff = 0;  // written off a receipt: it settles beside the money likewise
    double rate = 1;      // the document's own; not 1: it is in the vendor's currency
};

// The open documents as a list shows them, to the cent: one that shows nothing open is not listed.
std::vector<Settled> shown(const Db::Recordset& open, const char* number) {
    std::vector<Settled> documents;
    for (size_t i = 0; i < open.recordCount(); ++i) {
        const double balance = Cents(open.at(i, "Balance_FCAmount").toDouble());
        if (balance > 0) documents.push_back({open.at(i, number).toString(), balance});
    }
    return documents;
}

// The party's open documents of the list, oldest first, each with what its form offers of it: its
// balance less what money awaiting the register holds.
std::vector<Settled> openDocuments(Books& books, const OpenList& list, const std::string& party) {
    const std::string stem = list.stem;
    const std::string held = AMBBank::HeldByWaitingMoneyFC(stem + "_No");
    const Db::Recordset open = books.db.query(
        "SELECT " + stem + "_No AS Number, Balance_FCAmount - " + held + " AS Balance_FCAmount FROM " + list.table +
            " WHERE " + list.party + " = ? AND Processed_Flag <> 0 AND Cancel_Flag = 0 AND Balance_FCAmount > " + held +
            " ORDER BY " + stem + "_Date, " + stem + "_No",
        {party});
    return shown(open, "Number");
}

// What the allocation settles: the first open document whole or in part, or several of them;
// none on account.
std::vector<Settled> pick(Draw& draw, const std::vector<Settled>& open) {
    std::vector<Settled> settled;
    const size_t count = open.size();
    switch (count == 0 ? 3 : draw.upTo(3)) {
        case 0:  // one whole
            settled.push_back(open[0]);
            break;
        case 1:  // part of one
            settled.push_back({open[0].number, Text::RoundHalfAway(open[0].allocated / 3, 2)});
            break;
        case 2:  // several, the last in part
            for (size_t i = 0; i < std::min<size_t>(count, 3); ++i) {
                const bool last = i + 1 == std::min<size_t>(count, 3);
                settled.push_back({open[i].number, last ? Text::RoundHalfAway(open[i].allocated / 2, 2) : open[i].allocated});
            }
            break;
        default:
            break;
    }
    return settled;
}

std::vector<Settled> choose(Books& books, Draw& draw, const OpenList& list, const std::string& party, bool onAccount) {
    if (onAccount) return {};
    return pick(draw, openDocuments(books, list, party));
}

// An allocation grid of that layout with every chosen document ticked.
std::unique_ptr<GridModel::Grid> allocationGrid(const std::vector<Settled>& settled,
                                                const AMBAccountsExt::AllocationColumns& columns) {
    auto grid = std::make_unique<GridModel::Grid>(static_cast<int>(settled.size()) + 2, Col::Columns);
    GridModel::Grid& g = *grid;
    for (size_t i = 0; i < settled.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setText(r, Col::Selected, "-1");
        g.setText(r, Col::BranchName, "Head Office");
        g.setText(r, Col::DocumentNo, settled[i].number);
        g.setText(r, Col::Identity, settled[i].number.substr(7));
        g.setText(r, Col::Currency, settled[i].rate != 1 ? kForeignCurrency : "USD");
        g.setText(r, columns.allocated, Text::CStr(settled[i].allocated));
        if (columns.discount >= 0) g.setText(r, columns.discount, Text::CStr(settled[i].discount));
        if (columns.writeOff >= 0) g.setText(r, columns.writeOff, Text::CStr(settled[i].writeOff));
        g.setText(r, columns.rate, Text::CStr(settled[i].rate));
    }
    return grid;
}

double total(const std::vector<Settled>& settled) {
    double sum = 0;
    for (const Settled& s : settled) sum += s.allocated;
    return Text::RoundHalfAway(sum, 2);
}

// A party's memos: those that lower what the money settles (a customer's credit memos on a
// receipt, a vendor's debit memos on a payment) and those it settles as invoices (the reverse).
struct MemoList {
    const char* prefix;
    const char* type;
    const char* documentType;
};

constexpr MemoList kCustomerCredits{"CRM", "Customer", "Credit Memo"};
constexpr MemoList kVendorDebits{"DRM", "Vendor", "Debit Memo"};
constexpr MemoList kCustomerDebits{"DRM", "Customer", "Debit Memo"};
constexpr MemoList kVendorCredits{"CRM", "Vendor", "Credit Memo"};

// The party's open memos of the list, oldest first, each with what its form offers of it.
std::vector<Settled> openMemos(Books& books, const MemoList& list, const std::string& party) {
    const std::string held = AMBBank::HeldByWaitingMoneyFC("m.Voucher_No");
    const Db::Recordset open = books.db.query(
        "SELECT m.Voucher_No, m.Balance_FCAmount - " + held + " AS Balance_FCAmount FROM Voucher_Master m"
        " WHERE m.process_Flag <> 0 AND m.Cancel_Flag = 0 AND m.Balance_FCAmount > " + held +
        " AND m.Document_Prefix = ? AND m.Type = ? AND EXISTS"
        " (SELECT 1 FROM Voucher_Detail d WHERE d.Voucher_No = m.Voucher_No AND d.Account_No = ?)"
        " ORDER BY m.Voucher_Date, m.Voucher_No",
        {std::string(list.prefix), std::string(list.type), party});
    return shown(open, "Voucher_No");
}

// Now and then the first open memo, whole, when it comes to less than the limit.
std::vector<Settled> chooseMemo(Books& books, Draw& draw, const MemoList& list, const std::string& party,
                                double limit) {
    if (limit <= 0 || draw.upTo(2) == 0) return {};
    for (const Settled& memo : openMemos(books, list, party))
        if (memo.allocated < limit) return {memo};
    return {};
}

struct Money {
    AMBBank::AllocationSide side;
    const OpenList& list;
    const MemoList& raising;  // settled beside the invoices
    const MemoList& memos;    // lowering what is settled
    std::string party;
    std::string partyName;
    std::string documentType;
    std::string prefix;
    const char* partyKind = "Customer";  // what the money is to or from
    // Money from the customer or to the vendor lowers the party's balance; a refund raises it.
    bool lowersBalance = true;
};

// The money's owner row of `amount` in its currency; at a rate other than 1 the vendor's.
AMBAccountsExt::AllocationOwner ownerOf(Books& books, const Money& m, const std::string& number, double amount,
                                        double rate = 1) {
    AMBAccountsExt::AllocationOwner owner;
    owner.side = m.side;
    owner.documentType = m.documentType;
    owner.documentNo = number;
    owner.companyPrefix = "DC";
    owner.branchPrefix = "HO";
    owner.documentPrefix = m.prefix;
    owner.date = books.day;
    owner.fcAmount = amount;
    owner.amount = AMBAccounts::MoneyRounded(amount * rate, 2);
    owner.foreignCurrency = rate != 1;
    owner.exchangeRate = rate;
    owner.currencyCode = owner.foreignCurrency ? kForeignCurrency : "USD";
    owner.partyCode = m.party;
    owner.partyName = m.partyName;
    owner.homeCurrency = "USD";
    owner.lastUpdate = Text::DateTime::now();
    return owner;
}

std::string numberOf(const AMBAccountsExt::Receipt& r) { return r.ReceiptNo; }
std::string numberOf(const AMBAccountsExt::Payment& p) { return p.PaymentNo; }
void setNumber(AMBAccountsExt::Receipt& r, const std::string& n) { r.ReceiptNo = n; }
void setNumber(AMBAccountsExt::Payment& p, const std::string& n) { p.PaymentNo = n; }
bool createOf(AMBAccountsExt::Receipt& r) { return r.Create_Receipt(); }
bool createOf(AMBAccountsExt::Payment& p) { return p.Create_Payment(); }
bool updateOf(AMBAccountsExt::Receipt& r) { return r.Update_Receipt(); }
bool updateOf(AMBAccountsExt::Payment& p) { return p.Update_Payment(); }
bool processOf(AMBAccountsExt::Receipt& r) { return r.Process_Receipt(); }
bool processOf(AMBAccountsExt::Payment& p) { return p.Process_Payment(); }

// Saves the document with its allocation, then processes it and applies the allocation, each in a
// transaction of its own, as the entry form does.
// Money on account comes to `onAccountAmount` when given, else to an amount drawn.
// What the model learns of processed money: its party owes that much less and what it settles is
// settled, now or once its cheque clears.
void record(Model& model, const Money& m, const std::string& number, double amount, bool cheque,
            const std::vector<std::vector<Settled>>& settled) {
    const bool customer = std::string(m.partyKind) == "Customer";
    double& balance = customer ? model.customer() : model.vendor();
    const double lowers = m.lowersBalance ? amount : -amount;
    if (!cheque) balance = Cents(balance - lowers);
    WaitingCheque waiting{.customer = customer, .amount = lowers, .holds = {}};
    for (const std::vector<Settled>& documents : settled)
        for (const Settled& s : documents) {
            if (cheque)
                waiting.holds[s.number] += s.allocated;
            else
                model.settle(s.number, s.allocated + s.discount + s.writeOff);
            // A discount or a write-off settles its part of the invoice at once: it waits for no cheque.
            const double allowed = Cents(s.discount + s.writeOff);
            balance = Cents(balance - allowed);
            if (cheque && allowed != 0) model.settle(s.number, allowed);
        }
    if (cheque) model.wait(number, waiting);
}

// What the money's window sets before a save (with the document's side), or before a verb.
void attachMoney(AMBAccountsExt::MoneyDocument& document, Books& books) {
    document.AdoConnectionObject = &books.db;
    document.ConnectionString = books.connectionString;
    document.CompanyPrefix = "DC";
    document.BranchPrefix = "HO";
    document.LastUpdate = Text::DateTime::now();
}
void attachMoney(AMBAccountsExt::MoneyDocument& document, Books& books, const Money& m, bool onAccount) {
    attachMoney(document, books);
    document.DocumentPrefix = m.prefix;
    document.AdvancePaymentFlag = onAccount;
}

// What a receipt allows its first invoice beside the money: a discount or a write-off.
enum class Allowance { None, Discount, WriteOff };

template <typename Document, typename Create, typename Process>
std::string settle(Books& books, Draw& draw, const Money& m, bool onAccount, double onAccountAmount, bool cheque,
                   Document& document, double& amount, Create create, Process process,
                   Allowance allowance = Allowance::None) {
    std::vector<Settled> settled = choose(books, draw, m.list, m.party, onAccount);
    // The discount allowed on the first: a few percent of what is settled of it, the money the rest.
    if (allowance != Allowance::None && !settled.empty()) {
        static constexpr double kPercents[] = {2, 5, 2.5};
        Settled& first = settled.front();
        double& allowed = allowance == Allowance::Discount ? first.discount : first.writeOff;
        allowed = Cents(first.allocated * kPercents[draw.upTo(3)] / 100);
        first.allocated = Cents(first.allocated - allowed);
    }
    constexpr double kAnySize = 1e9;
    const std::vector<Settled> raising =
        onAccount ? std::vector<Settled>{} : chooseMemo(books, draw, m.raising, m.party, kAnySize);
    const double owed = Text::RoundHalfAway(total(settled) + total(raising), 2);
    if (!onAccount && owed <= 0) return kNothingToDo;
    const std::vector<Settled> memos = chooseMemo(books, draw, m.memos, m.party, owed);
    amount = !onAccount            ? Text::RoundHalfAway(owed - total(memos), 2)
             : onAccountAmount > 0 ? onAccountAmount
                                   : Amount(draw.quantity(), draw.unitPrice());
    if (amount <= 0) return kNothingToDo;
    const auto grid = allocationGrid(settled, m.list.columns);
    const auto raisingGrid = allocationGrid(raising, AMBAccountsExt::kReceiptColumns);
    const auto memoGrid = allocationGrid(memos, AMBAccountsExt::kReceiptColumns);
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = {
        {grid.get(), m.list.documentType, m.list.vendorCust, false, m.list.columns},
        {raisingGrid.get(), m.raising.documentType, m.raising.type, false, AMBAccountsExt::kReceiptColumns},
        {memoGrid.get(), m.memos.documentType, m.memos.type, true, AMBAccountsExt::kReceiptColumns}};
    attachMoney(document, books, m, onAccount);
    std::string number;
    const std::string saved = Committed(books, [&] {
        if (!create()) return "save: " + document.ErrDesc();
        number = numberOf(document);
        if (!onAccount) AMBAccountsExt::StoreAllocation(books.db, ownerOf(books, m, number, amount), kinds);
        return std::string();
    });
    if (!saved.empty()) return saved;
    Document fresh;
    attachMoney(fresh, books);
    return Committed(books, [&] {
        setNumber(fresh, number);
        if (!process(fresh)) return "process: " + fresh.ErrDesc();
        if (books.model) record(*books.model, m, numberOf(fresh), amount, cheque, {settled, raising, memos});
        return std::string();
    });
}

const Money& receiving() {
    static const Money m{.side = AMBBank::AllocationSide::Receipt,
                  .list = kSalesInvoices,
                  .raising = kCustomerDebits,
                  .memos = kCustomerCredits,
                  .party = kCustomer,
                  .partyName = "Gulf Traders",
                  .documentType = "Receipt",
                  .prefix = "REC"};
    return m;
}

const Money& paying() {
    static const Money m{.side = AMBBank::AllocationSide::Payment,
                  .list = kPurchaseInvoices,
                  .raising = kVendorCredits,
                  .memos = kVendorDebits,
                  .party = kVendor,
                  .partyName = "Harbour Supplies",
                  .documentType = "Payment",
                  .prefix = "PAY",
                  .partyKind = "Vendor"};
    return m;
}

// Refunds: the vendor pays back against its debit memos, we pay the customer back against its
// credit memos. The memos are what the money settles; the invoice lists stay unused.
const Money& refundedByTheVendor() {
    static const Money m{.side = AMBBank::AllocationSide::Receipt,
                         .list = kPurchaseInvoices,
                         .raising = kVendorDebits,
                         .memos = kVendorCredits,
                         .party = kVendor,
                         .partyName = "Harbour Supplies",
                         .documentType = "Receipt",
                         .prefix = "REC",
                         .partyKind = "Vendor",
                         .lowersBalance = false};
    return m;
}

const Money& refundedToTheCustomer() {
    static const Money m{.side = AMBBank::AllocationSide::Payment,
                         .list = kSalesInvoices,
                         .raising = kCustomerCredits,
                         .memos = kCustomerDebits,
                         .party = kCustomer,
                         .partyName = "Gulf Traders",
                         .documentType = "Payment",
                         .prefix = "PAY",
                         .partyKind = "Customer",
                         .lowersBalance = false};
    return m;
}

}  // namespace

void FillCustomerReceipt(AMBAccountsExt::Receipt& r, const Text::DateTime& day, double amount, const char* type) {
    r.CurrencyCode = "USD";
    r.ReceiptDate = day;
    r.ExchangeRate = 1;
    r.ReceiptAmount = r.ReceiptFCAmount = amount;
    r.ReceiptTo = "Customer";
    r.ReceiptToCode = kCustomer;
    r.ReceiptToName = "Gulf Traders";
    r.ReceiptType = type;
}

namespace {

std::string receipt(Books& books, Draw& draw, bool cheque, bool onAccount, double onAccountAmount = 0,
                    Allowance allowance = Allowance::None) {
    AMBAccountsExt::Receipt r;
    double amount = 0;
    return settle(
        books, draw, receiving(), onAccount, onAccountAmount, cheque, r, amount,
        [&] {
            FillCustomerReceipt(r, books.day, amount, cheque ? "Cheque" : "Cash");
            if (cheque) {
                r.ReceiptChequeNo = "555" + std::to_string(draw.upTo(1000));
                r.ReceiptChequeBank = "Gulf Bank";
                r.ChequeDate = books.day;
            }
            return r.Create_Receipt();
        },
        [](AMBAccountsExt::Receipt& fresh) { return fresh.Process_Receipt(); }, allowance);
}

// A payment to the vendor of the amount on the day, in cash or by the cheque numbered.
void fillVendorPayment(AMBAccountsExt::Payment& p, const Text::DateTime& day, double amount, const std::string& chequeNo) {
    p.CurrencyCode = "USD";
    p.PaymentDate = day;
    p.ExchangeRate = 1;
    p.PaymentAmount = p.PaymentFCAmount = amount;
    p.PaymentTo = "Vendor";
    p.PaymentToCode = kVendor;
    p.PaymentToName = "Harbour Supplies";
    p.PaymentType = chequeNo.empty() ? "Cash" : "Cheque";
    if (chequeNo.empty()) return;
    p.PaymentBankAccountNo = kBank;
    p.PaymentBankAccountName = "Harbour Bank";
    p.PaymentChequeNo = chequeNo;
    p.PaymentChequePayTo = "Harbour Supplies";
    p.ChequeDate = day;
}

std::string payment(Books& books, Draw& draw, bool cheque, bool onAccount, double onAccountAmount = 0) {
    AMBAccountsExt::Payment p;
    double amount = 0;
    return settle(
        books, draw, paying(), onAccount, onAccountAmount, cheque, p, amount,
        [&] {
            fillVendorPayment(p, books.day, amount, cheque ? std::to_string(100 + draw.upTo(900)) : std::string());
            return p.Create_Payment();
        },
        [](AMBAccountsExt::Payment& fresh) { return fresh.Process_Payment(); });
}

// The money saved (`fill` fills it) with its allocation (`store` stores it under the number), then
// processed, each in a transaction of its own, as the entry form does; `processed` learns the
// processed money under its final number, left in `number`.
template <typename Document, typename Fill, typename Store, typename Processed>
std::string allocatedThenProcessed(Books& books, const Money& m, bool onAccount, std::string& number, Fill fill,
                                   Store store, Processed processed) {
    const std::string saved = Committed(books, [&] {
        Document d;
        attachMoney(d, books, m, onAccount);
        fill(d);
        if (!createOf(d)) return "save: " + d.ErrDesc();
        number = numberOf(d);
        store();
        return std::string();
    });
    if (!saved.empty()) return saved;
    return Committed(books, [&] {
        Document fresh;
        attachMoney(fresh, books);
        setNumber(fresh, number);
        if (!processOf(fresh)) return "process: " + fresh.ErrDesc();
        number = numberOf(fresh);
        processed();
        return std::string();
    });
}

// A refund: the party's open memos settled whole, in part or several, in cash at times with more on
// account beside them; or all of it on account, as an advance. Saved with its allocation, then
// processed. (A cheque posts what it allocated when it clears: one that allocates part of itself
// and is no advance would post less than it paid.)
template <typename Document, typename Fill>
std::string refund(Books& books, Draw& draw, const Money& m, bool cheque, Fill fill) {
    const std::vector<Settled> settled =
        draw.upTo(4) == 0 ? std::vector<Settled>{} : pick(draw, openMemos(books, m.raising, m.party));
    const bool onAccount = settled.empty();
    const bool more = onAccount || (!cheque && draw.upTo(3) == 0);
    const double amount = Cents(total(settled) + (more ? Amount(draw.quantity(), draw.unitPrice()) : 0));
    const auto grid = allocationGrid(settled, AMBAccountsExt::kReceiptColumns);
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = {
        {grid.get(), m.raising.documentType, m.raising.type, false, AMBAccountsExt::kReceiptColumns}};
    std::string number;
    return allocatedThenProcessed<Document>(
        books, m, onAccount, number, [&](Document& d) { fill(d, amount); },
        [&] {
            if (!settled.empty()) AMBAccountsExt::StoreAllocation(books.db, ownerOf(books, m, number, amount), kinds);
        },
        [&] {
            if (books.model) record(*books.model, m, number, amount, cheque, {settled});
        });
}

std::string refundFromTheVendor(Books& books, Draw& draw, bool cheque) {
    const Money& m = refundedByTheVendor();
    return refund<AMBAccountsExt::Receipt>(books, draw, m, cheque, [&](AMBAccountsExt::Receipt& r, double amount) {
        FillCustomerReceipt(r, books.day, amount, cheque ? "Cheque" : "Cash");
        r.ReceiptTo = m.partyKind;
        r.ReceiptToCode = m.party;
        r.ReceiptToName = m.partyName;
        if (!cheque) return;
        r.ReceiptChequeNo = "777" + std::to_string(draw.upTo(1000));
        r.ReceiptChequeBank = "Harbour Bank";
        r.ChequeDate = books.day;
    });
}

std::string refundToTheCustomer(Books& books, Draw& draw, bool cheque) {
    const Money& m = refundedToTheCustomer();
    return refund<AMBAccountsExt::Payment>(books, draw, m, cheque, [&](AMBAccountsExt::Payment& p, double amount) {
        fillVendorPayment(p, books.day, amount, cheque ? std::to_string(100 + draw.upTo(900)) : std::string());
        p.PaymentTo = m.partyKind;
        p.PaymentToCode = m.party;
        p.PaymentToName = m.partyName;
        if (cheque) p.PaymentChequePayTo = m.partyName;
    });
}

}  // namespace

std::string RefundFromTheVendorStep(Books& books, Draw& draw) { return refundFromTheVendor(books, draw, false); }
std::string ChequeRefundFromTheVendorStep(Books& books, Draw& draw) { return refundFromTheVendor(books, draw, true); }
std::string RefundToTheCustomerStep(Books& books, Draw& draw) { return refundToTheCustomer(books, draw, false); }
std::string ChequeRefundToTheCustomerStep(Books& books, Draw& draw) { return refundToTheCustomer(books, draw, true); }

std::string ReceiptStep(Books& books, Draw& draw) { return receipt(books, draw, false, false); }
std::string DiscountedReceiptStep(Books& books, Draw& draw) {
    return receipt(books, draw, false, false, 0, Allowance::Discount);
}
std::string WrittenOffReceiptStep(Books& books, Draw& draw) {
    return receipt(books, draw, false, false, 0, Allowance::WriteOff);
}
std::string ChequeReceiptStep(Books& books, Draw& draw) { return receipt(books, draw, true, false); }
std::string PaymentStep(Books& books, Draw& draw) { return payment(books, draw, false, false); }
std::string ChequePaymentStep(Books& books, Draw& draw) { return payment(books, draw, true, false); }
namespace {

// Money in the foreign currency at the rate, allocated over the documents of one kind by what it
// settles of each in that currency, saved with its allocation and then processed; its number out.
// `fill` sets the party, the day and the amount in that currency.
// Memos that lower what it settles (`lowering`, of the kind `lowers`) come off its amount.
template <typename Document, typename Fill>
std::string foreignMoney(Books& books, const Money& m, const AMBAccountsExt::AllocationGridKind& kind,
                         const std::vector<Settled>& settled, double rate, std::string& number, Fill fill,
                         const AMBAccountsExt::AllocationGridKind* lowers = nullptr,
                         const std::vector<Settled>& lowering = {}) {
    const double amount = Cents(total(settled) - total(lowering));
    const auto grid = allocationGrid(settled, kind.columns);
    const auto lowerGrid = allocationGrid(lowering, AMBAccountsExt::kReceiptColumns);
    std::vector<AMBAccountsExt::AllocationGridKind> ticked = {kind};
    ticked.front().grid = grid.get();
    if (lowers != nullptr) {
        ticked.push_back(*lowers);
        ticked.back().grid = lowerGrid.get();
    }
    return allocatedThenProcessed<Document>(
        books, m, false, number,
        [&](Document& d) {
            fill(d, amount);
            d.CurrencyCode = kForeignCurrency;
            d.ForeignCurrencyFlag = true;
            d.ExchangeRate = rate;
        },
        [&] { AMBAccountsExt::StoreAllocation(books.db, ownerOf(books, m, number, amount, rate), ticked); }, [] {});
}

}  // namespace

std::string ForeignPaymentOf(Books& books, const std::vector<std::string>& bills, double rate) {
    const Money& m = paying();
    std::vector<Settled> settled;
    for (const std::string& bill : bills) {
        const Db::Recordset open = books.db.query(
            "SELECT Balance_FCAmount, Exchange_Rate FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {bill});
        settled.push_back({.number = bill, .allocated = Cents(open["Balance_FCAmount"].toDouble()),
                           .rate = open["Exchange_Rate"].toDouble()});
    }
    std::string number;
    return foreignMoney<AMBAccountsExt::Payment>(
        books, m, {nullptr, m.list.documentType, m.list.vendorCust, false, m.list.columns}, settled, rate, number,
        [&](AMBAccountsExt::Payment& p, double amount) {
            fillVendorPayment(p, books.day, amount, "");
            p.PaymentAmount = AMBAccounts::MoneyRounded(amount * rate, 2);
        });
}

std::string ForeignReceiptOf(Books& books, bool invoices, const std::vector<ForeignPart>& parts, double rate,
                             std::string& number, const std::vector<ForeignPart>& credits) {
    const Money& m = receiving();
    const auto settledOf = [](const std::vector<ForeignPart>& of) {
        std::vector<Settled> settled;
        for (const ForeignPart& part : of)
            settled.push_back({.number = part.number, .allocated = part.amount, .rate = part.rate});
        return settled;
    };
    const AMBAccountsExt::AllocationGridKind lowers{nullptr, m.memos.documentType, m.memos.type, true,
                                                    AMBAccountsExt::kReceiptColumns};
    const AMBAccountsExt::AllocationGridKind kind =
        invoices ? AMBAccountsExt::AllocationGridKind{nullptr, m.list.documentType, m.list.vendorCust, false,
                                                      m.list.columns}
                 : AMBAccountsExt::AllocationGridKind{nullptr, m.raising.documentType, m.raising.type, false,
                                                      AMBAccountsExt::kReceiptColumns};
    return foreignMoney<AMBAccountsExt::Receipt>(
        books, m, kind, settledOf(parts), rate, number,
        [&](AMBAccountsExt::Receipt& r, double amount) {
            FillCustomerReceipt(r, books.day, amount, "Cash");
            r.ReceiptAmount = AMBAccounts::MoneyRounded(amount * rate, 2);
        },
        credits.empty() ? nullptr : &lowers, settledOf(credits));
}

std::string ReceiptOnAccountStep(Books& books, Draw& draw) { return receipt(books, draw, draw.upTo(2) == 1, true); }
std::string PaymentOnAccountStep(Books& books, Draw& draw) { return payment(books, draw, draw.upTo(2) == 1, true); }

std::string ChequeOnAccountStep(Books& books, Draw& draw) {
    return draw.upTo(2) == 0 ? receipt(books, draw, true, true) : payment(books, draw, true, true);
}

// Money on account whose cheque the register dishonoured, received again in cash on the day it is done.
std::string ReprocessInCashStep(Books& books, Draw& draw) {
    const Db::Recordset bounced = books.db.query(
        "SELECT Receipt_No FROM Receipt_Master WHERE Processed_Flag <> 0 AND COALESCE(Cancel_Flag, 0) = 0 AND"
        " Advance_Payment_Flag <> 0 AND UPPER(Receipt_Type) = 'CHEQUE' AND Receipt_Status = 'Dis Honoured'"
        " ORDER BY Receipt_No");
    if (bounced.empty()) return kNothingToDo;
    const std::string number = Text::Trim(bounced.at(draw.rowOf(bounced), "Receipt_No").toString());
    const std::string refused = ReprocessInCash(books, number);
    return refused.empty() ? refused : "re-process: " + refused;
}

std::string ReprocessInCash(Books& books, const std::string& number, const AMBSystem::ShownDocument* shown) {
    return Committed(books, [&] {
        AMBAccountsExt::Receipt again;
        attachMoney(again, books);
        again.ReceiptNo = number;
        again.DayDone = books.day;
        again.Shown = shown;
        if (!again.Re_Process("CASH", true)) return again.ErrDesc();
        if (books.model) books.model->reprocessInCash(number);
        return std::string();
    });
}

std::string TakeOnAccount(Books& books, AMBBank::AllocationSide side, double amount) {
    Draw unused(0);
    return side == AMBBank::AllocationSide::Receipt ? receipt(books, unused, false, true, amount)
                                                    : payment(books, unused, false, true, amount);
}

std::string ChequeOnAccountOf(Books& books, Draw& draw, AMBBank::AllocationSide side, double amount,
                              std::string& number) {
    const bool received = side == AMBBank::AllocationSide::Receipt;
    const std::string refused =
        received ? receipt(books, draw, true, true, amount) : payment(books, draw, true, true, amount);
    if (!refused.empty()) return refused;
    number = LastNumber(books.db, received ? "Receipt" : "Payment");
    return "";
}

namespace {

// Money on account saved in cash, not processed: a receipt from the customer or a payment to the vendor.
template <typename Document>
std::string savedOnAccount(Books& books, Draw& draw, const Money& m, SavedDocument& saved,
                           void (*fill)(Document& document, const Text::DateTime& day, double amount)) {
    const double amount = Amount(draw.quantity(), draw.unitPrice());
    const std::string refused = Committed(books, [&] {
        Document d;
        attachMoney(d, books, m, true);
        fill(d, books.day, amount);
        if (!createOf(d)) return d.ErrDesc();
        saved.number = numberOf(d);
        return std::string();
    });
    if (!refused.empty()) return refused;
    const std::string number = saved.number;
    saved.save = [&books, &m, fill, amount, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            Document d;
            attachMoney(d, books, m, true);
            fill(d, books.day, amount);
            setNumber(d, number);
            d.Shown = shown;
            d.LastUpdate = SavedAgainStamp();
            return updateOf(d) ? std::string() : d.ErrDesc();
        });
    };
    saved.process = [&books, &m, amount, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            Document d;
            attachMoney(d, books);
            setNumber(d, number);
            d.Shown = shown;
            if (!processOf(d)) return d.ErrDesc();
            if (books.model) record(*books.model, m, numberOf(d), amount, false, {});
            return std::string();
        });
    };
    return "";
}

void fillCashReceipt(AMBAccountsExt::Receipt& r, const Text::DateTime& day, double amount) {
    FillCustomerReceipt(r, day, amount, "Cash");
}
void fillCashPayment(AMBAccountsExt::Payment& p, const Text::DateTime& day, double amount) {
    fillVendorPayment(p, day, amount, "");
}

}  // namespace

std::string SavedReceiptOnAccount(Books& books, Draw& draw, SavedDocument& saved) {
    return savedOnAccount(books, draw, receiving(), saved, &fillCashReceipt);
}
std::string SavedPaymentOnAccount(Books& books, Draw& draw, SavedDocument& saved) {
    return savedOnAccount(books, draw, paying(), saved, &fillCashPayment);
}

namespace {

// Money on account allocated after processing, as its form adjusts it: the invoices and the memos
// settled beside them, each on its own page.
struct OnAccountAllocation {
    std::string number;
    std::vector<Settled> invoices;
    std::vector<Settled> memos;
    const AMBSystem::ShownDocument* shown = nullptr;
};

template <typename Document>
std::string allocateOnAccount(Books& books, const Money& m, Document& document, const OnAccountAllocation& a) {
    document.AdoConnectionObject = &books.db;
    document.ConnectionString = books.connectionString;
    document.CompanyPrefix = "DC";
    document.BranchPrefix = "HO";
    document.DocumentPrefix = m.prefix;
    document.LastUpdate = Text::DateTime::now();
    document.DayDone = books.day;
    document.Shown = a.shown;
    setNumber(document, a.number);
    const double amount = books.db
                              .scalar(std::string("SELECT ") + (m.side == AMBBank::AllocationSide::Receipt
                                                                    ? "Receipt_Amount FROM Receipt_Master WHERE Receipt_No"
                                                                    : "Payment_Amount FROM Payment_Master WHERE Payment_No") +
                                          " = ?",
                                      {a.number})
                              .toDouble();
    const auto grid = allocationGrid(a.invoices, m.list.columns);
    const auto memoGrid = allocationGrid(a.memos, AMBAccountsExt::kReceiptColumns);
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = {
        {grid.get(), m.list.documentType, m.list.vendorCust, false, m.list.columns},
        {memoGrid.get(), m.raising.documentType, m.raising.type, false, AMBAccountsExt::kReceiptColumns}};
    return Committed(books, [&] {
        const bool adjusted = document.Adjust_Allocation([&](Db::Connection& db) {
            AMBAccountsExt::StoreAllocation(db, ownerOf(books, m, a.number, amount), kinds);
        });
        if (!adjusted) return "adjust: " + document.ErrDesc();
        if (books.model)
            for (const std::vector<Settled>* documents : {&a.invoices, &a.memos})
                for (const Settled& s : *documents) {
                    books.model->settle(s.number, s.allocated);
                    books.model->allocate(a.number, s.allocated);
                }
        return std::string();
    });
}

std::string allocateOnAccount(Books& books, AMBBank::AllocationSide side, const OnAccountAllocation& a) {
    if (side == AMBBank::AllocationSide::Receipt) {
        AMBAccountsExt::Receipt r;
        return allocateOnAccount(books, receiving(), r, a);
    }
    AMBAccountsExt::Payment p;
    return allocateOnAccount(books, paying(), p, a);
}

// What of the documents the money takes, oldest first, as far as `left` goes.
void take(const std::vector<Settled>& open, double& left, std::vector<Settled>& taken) {
    for (const Settled& document : open) {
        if (left <= 0) return;
        taken.push_back({document.number, std::min(document.allocated, left)});
        left = Text::RoundHalfAway(left - taken.back().allocated, 2);
    }
}

}  // namespace

std::string AllocateOnAccount(Books& books, AMBBank::AllocationSide side, const std::string& number,
                              const std::string& documentNo, double allocated, const AMBSystem::ShownDocument* shown) {
    return allocateOnAccount(books, side, {number, {{documentNo, allocated}}, {}, shown});
}

AMBSystem::ShownTables ShownMoney(AMBBank::AllocationSide side) {
    if (side == AMBBank::AllocationSide::Receipt)
        return {"Receipt_Master", "Receipt_No",
                {{"AR_Adjustment_Master", "Adj_Document_No"}, {"AR_Adjustment_Detail", "Adj_Document_No"}}};
    return {"Payment_Master", "Payment_No",
            {{"AP_Adjustment_Master", "Adj_Document_No"}, {"AP_Adjustment_Detail", "Adj_Document_No"}}};
}

// Money on account not yet allocated (by a cheque, once cleared) allocated against the party's
// open invoices and then the memos settled beside them, oldest first, as far as it goes; wholly
// allocated, it moves to the party's account.
std::string OnAccountAllocatedStep(Books& books, Draw& draw) {
    const bool received = draw.upTo(2) == 0;
    const Money& m = received ? receiving() : paying();
    const std::string table = received ? "Receipt" : "Payment";
    const Db::Recordset money = books.db.query(
        "SELECT " + table + "_No AS Number, " + table + "_Amount AS Amount FROM " + table + "_Master"
        " WHERE " + table + "_To = ? AND Advance_Payment_Flag <> 0 AND Processed_Flag <> 0 AND COALESCE(Cancel_Flag, 0) = 0"
        " AND COALESCE(Advance_Adjusted_Flag, 0) = 0 AND Balance_Amount = " + table + "_Amount AND (UPPER(" + table +
        "_Type) = 'CASH' OR " + table + "_Status = 'Cleared') ORDER BY " + table + "_No",
        {std::string(m.partyKind)});
    if (money.empty()) return kNothingToDo;
    const size_t pick = draw.rowOf(money);
    double left = money.at(pick, "Amount").toDouble();
    OnAccountAllocation a{money.at(pick, "Number").toString(), {}, {}};
    take(openDocuments(books, m.list, m.party), left, a.invoices);
    take(openMemos(books, m.raising, m.party), left, a.memos);
    if (a.invoices.empty() && a.memos.empty()) return kNothingToDo;
    return allocateOnAccount(books, m.side, a);
}

// Money on account the model follows (an opening advance), not yet allocated, allocated against
// its party's open invoices, oldest first: the whole of it as far as they go, or a part of it.
std::string FollowedMoneyAllocatedStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    std::vector<std::pair<std::string, Model::OnAccount>> untouched;
    for (const auto& [money, held] : books.model->moneyOnAccount())
        if (held.open > 0 && held.open == held.amount) untouched.emplace_back(money, held);
    if (untouched.empty()) return kNothingToDo;
    const auto& [number, held] = untouched[static_cast<size_t>(draw.upTo(static_cast<int>(untouched.size())))];
    const Money& m = held.customer ? receiving() : paying();
    double left = draw.upTo(2) == 0 ? held.open : Cents(held.open / 2);
    OnAccountAllocation a{number, {}, {}};
    take(openDocuments(books, m.list, m.party), left, a.invoices);
    if (a.invoices.empty()) return kNothingToDo;
    return allocateOnAccount(books, m.side, a);
}

std::string DepositReceived(Books& books, const std::string& pdcNo, const AMBSystem::ShownDocument* shown) {
    return Committed(books, [&] {
        std::string refused;
        AMBBank::DepositCheque(books.db,
                               {.pdcNo = pdcNo, .bankAccountNo = kBank, .day = books.day,
                                .lastUpdate = Text::DateTime::now(), .shown = shown},
                               refused);
        return refused;
    });
}

std::string MoveCheque(Books& books, const std::string& pdcNo, const std::string& status, bool received,
                       const AMBSystem::ShownDocument* shown) {
    return Committed(books, [&] {
        if (received)
            books.db.execute("UPDATE PDC_Master SET BankID = ?, Status = 'In Transit', Deposit_Date = ?, Last_Update = ?"
                             " WHERE PDCNo = ? AND Status = 'Outstanding'",
                             {kBank, books.day, books.day, pdcNo});
        AMBBank::ChequeRegister cheque;
        cheque.AdoConnectionObject = &books.db;
        cheque.PDCNo = pdcNo;
        cheque.LastUpdate = Text::DateTime::now();
        cheque.Day = books.day;
        cheque.Shown = shown;
        if (!cheque.ChangeStatus(status)) return "register: " + cheque.ErrDesc();
        return std::string();
    });
}

namespace {

// The cheques the register still lists.
Db::Recordset waitingCheques(Books& books) {
    return books.db.query(
        "SELECT PDCNo, TransactionType, Source_No, Status FROM PDC_Master WHERE Company_Prefix = 'DC' AND"
        " Branch_Prefix = 'HO' AND (Status IS NULL OR Status IN ('In Transit', 'Outstanding')) AND (Cleared <> 'Yes' OR"
        " Cleared IS NULL) ORDER BY PDCNo");
}

// A memo's cheque or card is money received, paid in before it clears.
bool receivedCheque(const std::string& type) {
    return (type.size() >= 7 && type.substr(type.size() - 7) == "Receipt") || type == "Cash Memo";
}

}  // namespace

// A cheque in the register cleared or dishonoured; an issued one is returned or cleared.
std::string ChequeRegisterStep(Books& books, Draw& draw) {
    const Db::Recordset open = waitingCheques(books);
    if (open.empty()) return kNothingToDo;
    const size_t pick = draw.rowOf(open);
    const std::string pdcNo = open.at(pick, "PDCNo").toString();
    const std::string type = Text::Trim(open.at(pick, "TransactionType").toString());
    const bool received = receivedCheque(type);
    const bool bounces = draw.upTo(3) == 0;
    const std::string status = !bounces ? "Cleared" : received ? "Dis Honoured" : "Returned";
    const std::string refused = MoveCheque(books, pdcNo, status, received);
    if (refused.empty() && books.model) {
        const std::string money = Text::Trim(open.at(pick, "Source_No").toString());
        status == "Cleared" ? books.model->clear(money) : books.model->dishonour(money);
    }
    return refused;
}

// A cheque still waiting cleared, dishonoured or returned, or a received one paid in, on the closed
// year's last day: refused as of a closed year, nothing moved.
std::string ClosedYearRegisterStep(Books& books, Draw& draw) {
    const Db::Recordset open = waitingCheques(books);
    if (open.empty()) return kNothingToDo;
    const size_t pick = draw.rowOf(open);
    const std::string pdcNo = open.at(pick, "PDCNo").toString();
    const bool received = receivedCheque(Text::Trim(open.at(pick, "TransactionType").toString()));
    const bool outstanding = Text::Trim(open.at(pick, "Status").toString()) == "Outstanding";
    Books closed = books;
    closed.day = kYearEnd;
    enum Verb { Clear, Bounce, Deposit };
    const Verb verb = static_cast<Verb>(draw.upTo(received && outstanding ? 3 : 2));
    const std::string status = verb == Clear ? "Cleared" : received ? "Dis Honoured" : "Returned";
    const std::string what = (verb == Deposit ? "a deposit" : "a change to " + status) + " of cheque " + pdcNo +
                             " on the closed year's last day";
    std::string refusal;
    const std::string tried = mustBeRefused(books, what, [&] {
        refusal = verb == Deposit ? DepositReceived(closed, pdcNo) : MoveCheque(closed, pdcNo, status, received);
        return refusal;
    });
    if (!tried.empty()) return tried;
    return refusal.find("is closed") != std::string::npos ? "" : what + " refused otherwise: " + refusal;
}

}  // namespace TradingWalk
