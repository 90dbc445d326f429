#pragma once
// A verb tried from a second window: a copy of the document loaded before another copy changed or
// processed it. The door refuses it with its own text, and nothing moves.

#include <functional>
#include <memory>
#include <string>

#include "Components/AMBSystem/ShownDocument.h"
#include "Components/TradingWalk/tests/WalkSteps.h"

namespace TradingWalk {

// A document saved and not processed, and what its window does with it as a window that shows it
// as `shown` holds it (none: not checked): saves it again, or processes it (the model learns what
// that did). Each returns "" or the library's refusal.
struct SavedDocument {
    std::string number;  // its temporary number
    std::function<std::string(const AMBSystem::ShownDocument* shown)> save{};
    std::function<std::string(const AMBSystem::ShownDocument* shown)> process{};
    // Its kind's own delete, which gives back what its save counted on the source; none: the door's.
    std::function<std::string()> remove{};
};
using SavedMaker = std::string (*)(Books& books, Draw& draw, SavedDocument& saved);

// A drawn document of the kind saved: "" or the refusal, kNothingToDo when there is nothing to sell.
std::string SavedCashPurchase(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedCashMemo(Books& books, Draw& draw, SavedDocument& saved);
// A cash purchase or memo of one taxable line.
std::string SavedTaxedCashDocument(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedAdjustment(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedJournal(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedCreditMemo(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedReceiptOnAccount(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedPaymentOnAccount(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedGoodsReceipt(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedSalesInvoice(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedSalesOrder(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedPurchaseOrder(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedDirectDeliveryOf(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedDelivery(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedPurchaseInvoice(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedPurchaseReturn(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedSalesReturn(Books& books, Draw& draw, SavedDocument& saved);
// Of a given source, on the books' day: the order's open lines delivered whole; the delivery's open
// lines billed whole.
std::string SavedDeliveryOf(Books& books, const std::string& orderNo, SavedDocument& saved);
std::string SavedBillOf(Books& books, const std::string& deliveryNo, SavedDocument& saved);

// A follower of one source as its window loads it, what is open then, with a part of each open
// line typed: saved and processed later, each in a transaction of its own, "" or the refusal. Two
// loaded before either is saved are two windows side by side.
struct LoadedFollower {
    std::function<std::string()> save{};
    std::function<std::string()> process{};
};
// That quantity (at most what is open) of the order's open lines delivered, of the delivery's
// billed, of the invoice's first line brought back.
std::string LoadedDeliveryOf(Books& books, const std::string& orderNo, double quantity, LoadedFollower& loaded);
std::string LoadedBillOf(Books& books, const std::string& deliveryNo, double quantity, LoadedFollower& loaded);
std::string LoadedReturnOf(Books& books, const std::string& invoiceNo, double quantity, LoadedFollower& loaded);

// Its stored rows as the saved document's window shows them after a save: stamped a second on, so
// that a window which read them before tells the change even within one second.
inline Text::DateTime SavedAgainStamp() { return Text::DateTime::now().addSeconds(1); }

// A saved document's window verbs over one document object kept as saved (`keep` owns it): each
// first gives it the saved number and the window; a save stamps it a second on and runs `update`
// (its update member, or what the form does on a save); `process` is the walk's own processing of it.
template <typename Doc, typename Number, typename Update>
void WorkOnSaved(Books& books, SavedDocument& saved, std::shared_ptr<void> keep, Doc& doc, Number Doc::*number,
                 Update update, std::function<std::string(const AMBSystem::ShownDocument*)> process) {
    const auto asSaved = [keep, &doc, number, savedNo = saved.number](const AMBSystem::ShownDocument* shown) {
        doc.*number = savedNo;
        doc.Shown = shown;
    };
    saved.save = [&books, &doc, asSaved, update](const AMBSystem::ShownDocument* shown) {
        asSaved(shown);
        doc.LastUpdate = SavedAgainStamp();
        return Committed(books, [&] { return std::invoke(update, doc) ? std::string() : std::string(doc.ErrDesc()); });
    };
    saved.process = [asSaved, process](const AMBSystem::ShownDocument* shown) {
        asSaved(shown);
        return process(shown);
    };
}

// Money on account by cheque of that side and amount, its cheque number drawn; its number out.
std::string ChequeOnAccountOf(Books& books, Draw& draw, AMBBank::AllocationSide side, double amount,
                              std::string& number);
// A receipt whose cheque was dishonoured received again in cash, by a window that showed it as
// `shown` holds it; the model learns it.
std::string ReprocessInCash(Books& books, const std::string& number, const AMBSystem::ShownDocument* shown = nullptr);
// A received cheque or slip paid in, by such a window.
std::string DepositReceived(Books& books, const std::string& pdcNo, const AMBSystem::ShownDocument* shown = nullptr);

}  // namespace TradingWalk
