// What the model says must be refused, tried as a user would try it: money settling past what is
// open or what a waiting cheque holds, goods brought back past what is left of their sale, a
// purchase order billed again through its receipt, a document dated in a closed year. Each must be
// refused and leave the books as they were; the walk's model then finds any figure that moved.

#include <string>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkRefusal.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {

// Money on account allocated past what the model says is open of an invoice: by a cent, or when a
// waiting cheque holds part of it, over that part too.
std::string MoneyPastWhatIsOpenStep(Books& books, Draw& draw) {
    const bool received = draw.upTo(2) == 0;
    const std::string prefix = received ? "INV" : "PIV";
    std::string invoice;
    for (const auto& [number, open] : books.model->openDocuments())
        if (number.compare(4, 3, prefix) == 0 && open > 0) invoice = number;
    if (invoice.empty()) return kNothingToDo;
    const double open = books.model->openOf(invoice), held = books.model->heldOf(invoice);
    const double past = held > 0 ? open : Cents(open + 0.01);
    const auto side = received ? AMBBank::AllocationSide::Receipt : AMBBank::AllocationSide::Payment;
    if (const std::string refused = TakeOnAccount(books, side, past); !refused.empty()) return refused;
    const std::string money = LastNumber(books.db, received ? "Receipt" : "Payment");
    return mustBeRefused(books, money + " allocating " + CentsText(past) + " of " + invoice + ", open " +
                                    CentsText(open) + ", held by a waiting cheque " + CentsText(held),
                         [&] { return AllocateOnAccount(books, side, money, invoice, past); });
}

// An item of its own, bought and sold whole by a cash memo; a part brought back, then more than is
// left, then the rest. Its only sold lot is the one the sale took, whichever way returns find lots.
std::string ReturnPastWhatIsLeftStep(Books& books, Draw& draw) {
    const double quantity = 2 + draw.upTo(3);
    const double part = 1;
    if (std::string refused = CashPurchaseOf(books, kOwnReturnsItem, quantity, draw.unitPrice());
        !refused.empty())
        return refused;
    if (std::string refused = CashMemoOf(books, kOwnReturnsItem, quantity, draw.unitPrice());
        !refused.empty())
        return refused;
    const std::string memo = LastNumber(books.db, "Cash_Memo");
    if (std::string refused = SalesReturnOf(books, "CHM", memo, part); !refused.empty()) return refused;
    const std::string past = mustBeRefused(books, "the whole of " + memo + " brought back after a part of it",
                                           [&] { return SalesReturnOf(books, "CHM", memo, quantity); });
    if (!past.empty()) return past;
    return SalesReturnOf(books, "CHM", memo, quantity - part);
}

// A purchase order billed, its goods received, then its receipt offered for billing: it has
// nothing left to bill.
std::string BillPastWhatIsLeftStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = draw.quantity();
    const double unitPrice = draw.unitPrice();
    std::string order;
    if (std::string refused = PurchaseOrderOf(books, item, quantity, unitPrice, order); !refused.empty()) return refused;
    if (std::string refused = OrderBillOf(books, order, Amount(quantity, unitPrice)); !refused.empty()) return refused;
    if (std::string refused = ReceiptOf(books, item, quantity, unitPrice, order); !refused.empty()) return refused;
    return mustBeRefused(books, "order " + order + " billed again through its receipt", [&] {
        const std::string billed = ReceiptBillOf(books, order);
        return billed == kNothingToDo ? "nothing offered" : billed;
    });
}

// A cash purchase dated in the year the year end closed.
std::string ClosedYearStep(Books& books, Draw& draw) {
    Books closed = books;
    closed.day = kYearEnd.addDays(-1 - draw.upTo(30));
    const Item& item = draw.item();
    return mustBeRefused(books, "a cash purchase dated in the closed year",
                         [&] { return CashPurchaseOf(closed, item, 1, draw.unitPrice()); });
}

}  // namespace TradingWalk
