#pragma once
// The validation gate that every business object asks before its own checks. It always lets
// the write go on; ErrDesc is what a refusal would say.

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

}  // namespace AMBSystem
