// Verbs tried from a second window: two windows show one document, one changes or processes it,
// then the other, shown before that, tries its verb. The door refuses it with its own text and
// nothing moves; the walk's model, which learnt only the first window's change, finds any figure
// that did. Every verb is a row of one table: what the two windows show, what each does, and the
// door's text for the second.

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkRefusal.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {
namespace {

using Shown = const AMBSystem::ShownDocument*;

// What the two windows show and do.
struct TwoWindows {
    std::string number;
    std::optional<AMBSystem::ShownDocument> window{};  // as each reads the document
    std::function<std::string(Shown)> first{};   // the other copy's change; the model learns it
    std::function<std::string(Shown)> second{};  // the verb from the copy shown before it
    std::string refusal{};                       // the door's text for the second
    std::function<std::string()> after{};        // leaves nothing saved and not processed
};

struct SecondWindowVerb {
    std::string name;
    std::function<std::string(Books&, Draw&, TwoWindows&)> prepare;
};

// ---- The door: a document saved and not processed -------------------------------------------

enum class DoorVerb { Process, Delete, Save };

struct SavedKind {
    const char* name;
    const AMBSystem::DocumentKind& kind;
    SavedMaker make;
};

std::string deleteSaved(Books& books, const AMBSystem::DocumentKind& kind, const std::string& number) {
    return Committed(books, [&] {
        std::string refused;
        AMBSystem::DeleteSavedDocument(books.db, kind.tables, number, "Already Processed", refused);
        return refused;
    });
}

std::function<std::string(Shown)> doorVerb(Books& books, const SavedKind& k, const SavedDocument& saved, DoorVerb verb) {
    switch (verb) {
        case DoorVerb::Save:
            return saved.save;
        case DoorVerb::Process:
            return saved.process;
        case DoorVerb::Delete:
            break;
    }
    if (saved.remove) return [&books, remove = saved.remove](Shown) { return Committed(books, remove); };
    return [&books, &k, number = saved.number](Shown) { return deleteSaved(books, k.kind, number); };
}

// The door's text for the verb after the change, of a kind numbered at processing: processed or
// deleted, the saved number is gone; saved again, the window shows what is no longer stored.
std::string doorRefusal(const AMBSystem::DocumentKind& kind, DoorVerb change, DoorVerb verb, const std::string& number) {
    if (change == DoorVerb::Save) return AMBSystem::kRowChangedByAnotherUser;
    switch (verb) {
        case DoorVerb::Save:
            return kind.updateGoneText.empty() ? AMBSystem::DocumentGoneText(number) : kind.updateGoneText;
        case DoorVerb::Process:
            return kind.missingText;
        case DoorVerb::Delete:
            break;
    }
    return AMBSystem::DocumentGoneText(number);
}

// The other copy processes the document, deletes it or saves it again (a delete reads no window,
// so it does not follow a save); a document saved again is processed at the end.
std::string prepareDoorVerb(Books& books, Draw& draw, const SavedKind& k, DoorVerb verb, TwoWindows& w) {
    SavedDocument saved;
    if (const std::string refused = k.make(books, draw, saved); !refused.empty())
        return refused == kNothingToDo ? refused : "save: " + refused;
    const auto change = static_cast<DoorVerb>(draw.upTo(verb == DoorVerb::Delete ? 2 : 3));
    w.number = saved.number;
    w.window.emplace(k.kind.tables);
    w.first = doorVerb(books, k, saved, change);
    w.second = doorVerb(books, k, saved, verb);
    w.refusal = doorRefusal(k.kind, change, verb, saved.number);
    if (change == DoorVerb::Save) w.after = [process = saved.process] { return process(nullptr); };
    return "";
}

const SavedKind kSavedKinds[] = {
    {"cash purchase", AMBPurchase::CashPurchaseKind, SavedCashPurchase},
    {"cash memo", AMBSales::CashMemoKind, SavedCashMemo},
    {"inventory adjustment", AMBInventory::AdjustmentKind, SavedAdjustment},
    {"journal voucher", AMBAccountsExt::VoucherKind, SavedJournal},
    {"customer credit memo", AMBAccountsExt::VoucherKind, SavedCreditMemo},
    {"receipt on account", AMBAccountsExt::ReceiptKind, SavedReceiptOnAccount},
    {"payment on account", AMBAccountsExt::PaymentKind, SavedPaymentOnAccount},
    {"goods receipt", AMBPurchase::GRNKind, SavedGoodsReceipt},
    {"sales invoice", AMBSales::SalesInvoiceKind, SavedSalesInvoice},
    {"sales order", AMBSales::SalesOrderKind, SavedSalesOrder},
    {"purchase order", AMBPurchase::LPOKind, SavedPurchaseOrder},
    {"direct delivery", AMBSales::DirectDeliveryKind, SavedDirectDeliveryOf},
    {"delivery", AMBSales::DeliveryKind, SavedDelivery},
    {"purchase invoice", AMBPurchase::PurchaseInvoiceKind, SavedPurchaseInvoice},
    {"purchase return", AMBPurchase::PurchaseReturnKind, SavedPurchaseReturn},
    {"sales return", AMBSales::SalesReturnKind, SavedSalesReturn},
};

// ---- Verbs on a processed document ----------------------------------------------------------


// Two windows show one advance; the first adjusts part of it against an open invoice, then the
// second adjusts over it.
std::string prepareAdjust(Books& books, Draw& draw, TwoWindows& w) {
    const bool received = draw.upTo(2) == 0;
    const std::string prefix = received ? "INV" : "PIV";
    std::string invoice;
    for (const auto& [number, open] : books.model->openDocuments())
        if (number.compare(4, 3, prefix) == 0 && open >= 0.02 && books.model->heldOf(number) == 0) invoice = number;
    if (invoice.empty()) return kNothingToDo;
    const double part = Cents(books.model->openOf(invoice) / 2);
    const auto side = received ? AMBBank::AllocationSide::Receipt : AMBBank::AllocationSide::Payment;
    if (const std::string refused = TakeOnAccount(books, side, Cents(part * 2)); !refused.empty()) return refused;
    w.number = LastNumber(books.db, received ? "Receipt" : "Payment");
    w.window.emplace(ShownMoney(side));
    w.first = w.second = [&books, side, money = w.number, invoice, part](Shown shown) {
        return AllocateOnAccount(books, side, money, invoice, part, shown);
    };
    w.refusal = AMBSystem::kRowChangedByAnotherUser;
    return "";
}

// Money on account by cheque; its register row.
std::string chequeOnAccount(Books& books, Draw& draw, bool received, std::string& money, std::string& pdcNo) {
    const auto side = received ? AMBBank::AllocationSide::Receipt : AMBBank::AllocationSide::Payment;
    if (const std::string refused = ChequeOnAccountOf(books, draw, side, Amount(draw.quantity(), draw.unitPrice()), money);
        !refused.empty())
        return refused;
    pdcNo = Text::Trim(books.db.scalar("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {money}).toString());
    return "";
}

const AMBSystem::ShownTables kRegisterRow{"PDC_Master", "PDCNo", {}};

// A received cheque dishonoured; one window receives the money again in cash, then the other.
std::string prepareReprocess(Books& books, Draw& draw, TwoWindows& w) {
    std::string pdcNo;
    if (const std::string refused = chequeOnAccount(books, draw, true, w.number, pdcNo); !refused.empty())
        return refused;
    if (const std::string refused = MoveCheque(books, pdcNo, "Dis Honoured", true); !refused.empty()) return refused;
    if (books.model) books.model->dishonour(w.number);
    w.window.emplace(ShownMoney(AMBBank::AllocationSide::Receipt));
    w.first = w.second = [&books, money = w.number](Shown shown) { return ReprocessInCash(books, money, shown); };
    w.refusal = AMBSystem::RefusedSinceShown("Only a processed, Dis Honoured Receipt can be Re Processed.");
    return "";
}

// A cheque in the register (a received one paid in) moved by one window, cleared or bounced; then
// the other moves it to `status`.
std::string prepareRegister(Books& books, Draw& draw, TwoWindows& w, bool received, const std::string& status) {
    std::string money;
    if (const std::string refused = chequeOnAccount(books, draw, received, money, w.number); !refused.empty())
        return refused;
    if (received)
        if (const std::string refused = DepositReceived(books, w.number); !refused.empty()) return "deposit: " + refused;
    const std::string bounced = received ? "Dis Honoured" : "Returned";
    const std::string moved = draw.upTo(2) == 0 ? "Cleared" : bounced;
    w.window.emplace(kRegisterRow);
    w.first = [&books, pdcNo = w.number, money, moved, received](Shown shown) {
        const std::string refused = MoveCheque(books, pdcNo, moved, received, shown);
        if (refused.empty() && books.model) moved == "Cleared" ? books.model->clear(money) : books.model->dishonour(money);
        return refused;
    };
    w.second = [&books, pdcNo = w.number, status, received](Shown shown) {
        return MoveCheque(books, pdcNo, status, received, shown);
    };
    w.refusal =
        AMBSystem::RefusedSinceShown("PDC Number " + w.number + " is already " + moved + ": its status cannot change.");
    return "";
}

// A received cheque paid in by one window, then by the other.
std::string prepareDeposit(Books& books, Draw& draw, TwoWindows& w) {
    std::string money;
    if (const std::string refused = chequeOnAccount(books, draw, true, money, w.number); !refused.empty())
        return refused;
    w.window.emplace(kRegisterRow);
    w.first = w.second = [&books, pdcNo = w.number](Shown shown) { return DepositReceived(books, pdcNo, shown); };
    const std::string chequeNo =
        Text::Trim(books.db.scalar("SELECT ChequeNo FROM PDC_Master WHERE PDCNo = ?", {w.number}).toString());
    w.refusal = AMBSystem::RefusedSinceShown("Cheque [ " + chequeNo + " ] is no longer waiting for deposit");
    return "";
}

const SecondWindowVerb kAdjustVerb{"Adjust of money on account", prepareAdjust};

std::vector<SecondWindowVerb> secondWindowVerbs() {
    std::vector<SecondWindowVerb> verbs;
    for (const SavedKind& k : kSavedKinds)
        for (const auto& [verb, name] : {std::pair{DoorVerb::Save, "save"}, std::pair{DoorVerb::Process, "process"},
                                         std::pair{DoorVerb::Delete, "delete"}})
            verbs.push_back({std::string(name) + " of a " + k.name,
                             [&k, verb](Books& books, Draw& draw, TwoWindows& w) {
                                 return prepareDoorVerb(books, draw, k, verb, w);
                             }});
    verbs.push_back(kAdjustVerb);
    verbs.push_back({"re-process of a receipt", prepareReprocess});
    for (const auto& [name, received, status] :
         {std::tuple{"clear of a received cheque", true, "Cleared"},
          std::tuple{"dishonour of a received cheque", true, "Dis Honoured"},
          std::tuple{"clear of an issued cheque", false, "Cleared"},
          std::tuple{"return of an issued cheque", false, "Returned"}})
        verbs.push_back({name, [received, status](Books& books, Draw& draw, TwoWindows& w) {
                             return prepareRegister(books, draw, w, received, status);
                         }});
    verbs.push_back({"deposit of a received cheque", prepareDeposit});
    return verbs;
}

// A refusal as the walk's helpers name it, by its half or not.
bool says(const std::string& refusal, const std::string& text) {
    return refusal == text || (refusal.size() > text.size() && refusal.ends_with(": " + text));
}

std::string secondWindow(Books& books, Draw& draw, const SecondWindowVerb& verb) {
    TwoWindows w;
    if (const std::string refused = verb.prepare(books, draw, w); !refused.empty()) return refused;
    AMBSystem::ShownDocument first = *w.window, second = *w.window;
    first.remember(books.db, w.number);
    second.remember(books.db, w.number);
    if (const std::string refused = w.first(&first); !refused.empty()) return "the first window: " + refused;
    const std::string what = "a second window's " + verb.name + " (" + w.number + ")";
    std::string refusal;
    if (const std::string moved = mustBeRefused(books, what, [&] { return refusal = w.second(&second); });
        !moved.empty())
        return moved;
    if (!says(refusal, w.refusal)) return what + " refused with \"" + refusal + "\", not \"" + w.refusal + "\"";
    return w.after ? w.after() : "";
}

}  // namespace

std::string SecondWindowsAdjustStep(Books& books, Draw& draw) { return secondWindow(books, draw, kAdjustVerb); }

std::string SecondWindowStep(Books& books, Draw& draw) {
    static const std::vector<SecondWindowVerb> verbs = secondWindowVerbs();
    return secondWindow(books, draw, verbs[static_cast<size_t>(draw.upTo(static_cast<int>(verbs.size())))]);
}

}  // namespace TradingWalk
