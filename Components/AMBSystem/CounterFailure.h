#pragma once
// Why a document counter could not be read: the counter's own text, or, when it has none because
// the counter row is missing, which series is missing.

#include <string>

#include "Components/AMBSystem/CounterTransaction.h"

namespace AMBSystem {

inline std::string CounterFailure(const CounterTransaction& counter) {
    if (!counter.ErrDesc().empty()) return counter.ErrDesc();
    return "There is no " + counter.DocumentPrefix + " document counter for company " + counter.CompanyPrefix +
           ", branch " + counter.BranchPrefix + ".";
}

}  // namespace AMBSystem
