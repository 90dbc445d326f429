#include "Main/Toolkit/TaxMenuCaptions.h"

namespace Toolkit {
namespace {

TaxMenuWriter& writer() {
    static TaxMenuWriter current;
    return current;
}

}  // namespace

void SetTaxMenuWriter(TaxMenuWriter newWriter) { writer() = std::move(newWriter); }

void SetTaxMenuCaptions(const std::string& authorities, const std::string& codes) {
    if (writer()) writer()(authorities, codes);
}

}  // namespace Toolkit
