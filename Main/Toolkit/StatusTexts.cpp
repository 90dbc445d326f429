#include "Main/Toolkit/StatusTexts.h"

namespace Toolkit {
namespace {

StatusWriter& writer() {
    static StatusWriter current;
    return current;
}

}  // namespace

void SetStatusWriter(StatusWriter newWriter) { writer() = std::move(newWriter); }

void SetStatusText(int panel, const std::string& text) {
    if (writer()) writer()(panel, text);
}

}  // namespace Toolkit
