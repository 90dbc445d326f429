#pragma once
// The program-wide error collection: every form's error handler adds a record, and the error form
// shows the first one and clears them all. Records are kept in memory only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AMBError {

// One collected error.
struct AMBErr {
    std::string CompanyName;
    std::string BranchName;
    std::string ModuleName;  // "AMB." and the form's name, e.g. "AMB.SalesInvoice"
    std::string MethodName;
    std::string ErrorMessage;
    std::optional<int32_t> ErrorNumber;  // only when the handler passes one
};

class AMBErrs {
public:
    // Appends a record and returns a copy of it.
    AMBErr Add(std::string companyName, std::string branchName, std::string moduleName, std::string methodName,
               std::string errorMessage, std::optional<int32_t> errorNumber = std::nullopt);
    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    // The record at a position counted from 1; std::out_of_range outside 1..Count().
    const AMBErr& Item(int32_t index) const;
    void ClearError() { records_.clear(); }

private:
    std::vector<AMBErr> records_;
};

}  // namespace AMBError
