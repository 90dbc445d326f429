/*
 * Runs a document's header checks one after another; the first that fails gives the text and the
 * rest are not reached.
 */
#include "Components/AMBSystem/SMStatus.h"

namespace AMBSystem {

bool SMStatus::Status() const { return true; }

std::optional<std::string> DocumentHeaderRefusal(const void* connection, const std::string& companyPrefix,
                                                 const std::string& documentPrefix, const std::string& branchPrefix) {
    if (SMStatus gate; !gate.Status()) return gate.ErrDesc();
    // The pointer is only compared with null, never used, so a connection of whatever type fits.
    if (connection == nullptr) return "Invalid Connection.";
    if (companyPrefix.empty()) return "Invalid Company Prefix.";
    if (documentPrefix.empty()) return "Invalid Document Prefix.";
    if (branchPrefix.empty()) return "Invalid Branch Prefix.";
    return std::nullopt;
}

}  // namespace AMBSystem
