#pragma once
// A document saved in one transaction and processed in the next, as a form's Process does.

#include <string>

#include "Components/TradingWalk/tests/WalkBooks.h"

namespace TradingWalk {

// "" when both went through; else the first refusal, named by its half.
template <typename Save, typename Process>
std::string saveThenProcess(Books& books, Save save, Process process) {
    if (const std::string refused = Committed(books, save); !refused.empty()) return "save: " + refused;
    if (const std::string refused = Committed(books, process); !refused.empty()) return "process: " + refused;
    return "";
}

}  // namespace TradingWalk
