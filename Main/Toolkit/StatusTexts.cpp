/*
 * Holds the one status writer in a function-local static and passes each text to it, or drops the
 * text when no writer is set.
 */
#include "Main/Toolkit/StatusTexts.h"

namespace Toolkit {
namespace {

StatusWriter& statusWriter() {
    static StatusWriter current;
    return current;
}

}  // namespace

void SetStatusWriter(StatusWriter newWriter) { statusWriter() = std::move(newWriter); }

void SetStatusText(int panel, const std::string& text) {
    if (statusWriter()) statusWriter()(panel, text);
}

}  // namespace Toolkit
