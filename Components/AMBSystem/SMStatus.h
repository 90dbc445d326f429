#pragma once
// The validation gate that every business object asks before its own checks. It always lets
// the write go on; ErrDesc is what a refusal would say.

#include <optional>
#include <string>

namespace AMBSystem {

class SMStatus {
public:
    // The gate's one question. (It cannot carry the class's own name in C++.)
    bool Status() const;
    const std::string& ErrDesc() const { return errDesc_; }

private:
    std::string errDesc_;
};

// A document's first checks, in this order: the gate, the caller's connection, then the company,
// document and branch prefixes. The refusal's text, or nothing when every check passes.
std::optional<std::string> DocumentHeaderRefusal(const void* connection, const std::string& companyPrefix,
                                                 const std::string& documentPrefix, const std::string& branchPrefix);

}  // namespace AMBSystem
