#pragma once
// A document saved in one transaction and processed in the next, as a form's Process does.

#include <string>

#include "Components/TradingWalk/tests/WalkBooks.h"

namespace TradingWalk {

// "" when both went through; else the first refusal, named by its half.
template <typename Save, typename Process>
std::string saveThenProcess(Books& books, Save save, Process process) {
    {
        Db::Transaction transaction(books.db);
        const std::string refused = save();
        if (!refused.empty()) return "save: " + refused;
        transaction.commit();
    }
    Db::Transaction transaction(books.db);
    const std::string refused = process();
    if (!refused.empty()) return "process: " + refused;
    transaction.commit();
    return "";
}

}  // namespace TradingWalk
