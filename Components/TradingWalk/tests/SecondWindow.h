#pragma once
// A verb tried from a second window: a copy of the document loaded before another copy changed or
// processed it. The door refuses it with its own text, and nothing moves.

#include <functional>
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
};
using SavedMaker = std::string (*)(Books& books, Draw& draw, SavedDocument& saved);

// A drawn document of the kind saved: "" or the refusal, kNothingToDo when there is nothing to sell.
std::string SavedCashPurchase(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedCashMemo(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedAdjustment(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedJournal(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedReceiptOnAccount(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedPaymentOnAccount(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedGoodsReceipt(Books& books, Draw& draw, SavedDocument& saved);
std::string SavedSalesInvoice(Books& books, Draw& draw, SavedDocument& saved);

// Its stored rows as the saved document's window shows them after a save: stamped a second on, so
// that a window which read them before tells the change even within one second.
inline Text::DateTime SavedAgainStamp() { return Text::DateTime::now().addSeconds(1); }

// Money on account by cheque of that side and amount, its cheque number drawn; its number out.
std::string ChequeOnAccountOf(Books& books, Draw& draw, AMBBank::AllocationSide side, double amount,
                              std::string& number);
// A receipt whose cheque was dishonoured received again in cash, by a window that showed it as
// `shown` holds it; the model learns it.
std::string ReprocessInCash(Books& books, const std::string& number, const AMBSystem::ShownDocument* shown = nullptr);
// A received cheque or slip paid in, by such a window.
std::string DepositReceived(Books& books, const std::string& pdcNo, const AMBSystem::ShownDocument* shown = nullptr);

}  // namespace TradingWalk
