/*
 * Appends error records to a vector and hands them out by a position counted from 1.
 */
#include "Components/AMBError/AMBErrs.h"

#include <stdexcept>

namespace AMBError {

AMBErr AMBErrs::Add(std::string companyName, std::string branchName, std::string moduleName, std::string methodName,
                    std::string errorMessage, std::optional<int32_t> errorNumber) {
    records_.push_back(AMBErr{std::move(companyName), std::move(branchName), std::move(moduleName),
                              std::move(methodName), std::move(errorMessage), errorNumber});
    return records_.back();
}

// The reference points into the vector, so it must not be used after a later Add or ClearError.
// Position 1 is slot 0, and 0 or Count() + 1 throws.
const AMBErr& AMBErrs::Item(int32_t index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("Subscript out of range");
    return records_[static_cast<size_t>(index - 1)];
}

}  // namespace AMBError
