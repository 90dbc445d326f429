#pragma once
// The final number a user types for a document whose type is numbered by hand: asked only while
// the document still carries its temporary number, a whole number above 0 that fits an identity,
// and refused when the form says it is taken. The texts are the form's.

#include <functional>
#include <optional>
#include <string>

namespace Toolkit {

struct ManualNumberTexts {
    std::string prompt;   // "Please Enter Sales Invoice No"
    std::string invalid;  // not a whole number above 0
    std::string exists;   // the number is taken
};

struct ManualNumber {
    bool manual = false;  // false: the counter numbers the document
    double identity = 0;
};

// The document right's manual flag decides, that of the row of the document prefix where one is
// given (a right with several types: vouchers, memos); no Document_Prefix row: automatic
// numbering. Nothing after a refusal, which the user was told; the document is then left as it is.
std::optional<ManualNumber> AskManualNumber(const std::string& documentRight, const std::string& shownIdentity,
                                            const ManualNumberTexts& texts,
                                            const std::function<bool(const std::string& identity)>& taken,
                                            const std::string& documentPrefix = {});

}  // namespace Toolkit
