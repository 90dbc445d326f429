/*
 * Draws cash purchases and cash memos of one or two lines and saves them in the books the steps
 * share. Each step picks its items, quantities and prices from the draw, limits or checks a sale
 * of stocked goods against what is in hand, and returns the text of the helper that saved the
 * document. An empty text means success, and kNothingToDo means the goods for a sale were not
 * there.
 */
#include <algorithm>
#include <iterator>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {

std::string UnstockedLinesStep(Books& books, Draw& draw) {
    const Item& unstocked = kUnstockedItems[draw.upTo(static_cast<int>(std::size(kUnstockedItems)))].item;
    const double quantity = draw.quantity();
    std::vector<CashLine> lines{{&unstocked, quantity, draw.unitPrice()}};
    if (draw.upTo(2) == 0) return CashPurchaseOfLines(books, lines);
    const Item& item = draw.item();
    const double sold = std::min(draw.quantity(), InHand(books.db, item));
    // With none of the stocked item in hand the memo goes out with the unstocked line alone.
    if (sold > 0) lines.insert(lines.begin(), {&item, sold, draw.unitPrice()});
    return CashMemoOfLines(books, lines);
}

std::string TaxedLinesStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const bool sale = draw.upTo(2) == 0;
    const double quantity = sale ? std::min(draw.quantity(), InHand(books.db, item)) : draw.quantity();
    std::vector<CashLine> lines{{&item, quantity, draw.unitPrice(), true}};
    if (draw.upTo(2) == 0) lines.push_back({&kUnstockedItems[1].item, 1, draw.unitPrice()});
    // Tested only after the draws are made, so how many values this step takes does not depend on
    // the stock.
    if (quantity <= 0) return kNothingToDo;
    return sale ? CashMemoOfLines(books, lines) : CashPurchaseOfLines(books, lines);
}

std::string MemoByChequeOrCardStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    const char* payment = draw.upTo(2) == 0 ? "Cheque" : "Credit Card";
    if (quantity <= 0) return kNothingToDo;
    return CashMemoOf(books, item, quantity, draw.unitPrice(), {.payment = payment});
}

std::string TwoLinesOfOneItemStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double first = draw.quantity(), second = draw.quantity();
    const double firstPrice = draw.unitPrice(), secondPrice = draw.unitPrice();
    if (draw.upTo(2) == 0) {
        if (std::string refused = CashPurchaseOfLines(books, {{&item, first, firstPrice}, {&item, second, secondPrice}});
            !refused.empty())
            return refused;
        const std::string number = Text::Trim(
            books.db.scalar("SELECT Cash_Pur_Inv_No FROM Cash_Purchase_Master WHERE process_Flag <> 0 ORDER BY"
                            " Cash_Pur_Inv_Identity DESC LIMIT 1")
                .toString());
        const std::vector<int> lines = StoredLines(books.db, "Cash_Purchase_Detail", "Cash_Pur_Inv_No", number);
        // Part of the second line goes back, so the return has to find the right one of two lines
        // with the same item.
        return CashPurchaseLineReturnOf(books, number, lines.at(1), PartOf(second, draw));
    }
    const double inHand = InHand(books.db, item);
    // Both lines draw on one stock, so their sum is tested: with 5 in hand, lines of 3 and 4 would
    // each pass alone.
    if (inHand < first + second) return kNothingToDo;
    return CashMemoOfLines(books, {{&item, first, firstPrice}, {&item, second, secondPrice}});
}

}  // namespace TradingWalk
