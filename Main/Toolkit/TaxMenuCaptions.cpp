/*
 * Keeps one replaceable writer for the two menu captions; captions that arrive while it is empty
 * are dropped, not held for a later writer.
 */
#include "Main/Toolkit/TaxMenuCaptions.h"

namespace Toolkit {
namespace {

TaxMenuWriter& taxMenuWriter() {
    static TaxMenuWriter current;
    return current;
}

}  // namespace

void SetTaxMenuWriter(TaxMenuWriter newWriter) { taxMenuWriter() = std::move(newWriter); }

void SetTaxMenuCaptions(const std::string& authorities, const std::string& codes) {
    if (taxMenuWriter()) taxMenuWriter()(authorities, codes);
}

}  // namespace Toolkit
