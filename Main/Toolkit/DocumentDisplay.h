#pragma once
// What a document window offers the drill-down of the ledger forms and the to-do list: shows the
// document of that number through the member the caller names ("DisplayInvoice", "DisplayGRN",
// ...). Document forms derive from it, so the callers reach them without linking their library.

#include <string>
#include <string_view>

namespace Toolkit {

class DocumentDisplay {
public:
    virtual ~DocumentDisplay() = default;
    virtual void Display(std::string_view member, const std::string& documentNo) = 0;
};

}  // namespace Toolkit
