#include "Main/Toolkit/MainCaption.h"

#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {
namespace {

CaptionWriter& captionWriter() {
    static CaptionWriter current;
    return current;
}

}  // namespace

void SetCaptionWriter(CaptionWriter newWriter) { captionWriter() = std::move(newWriter); }

void SetMainWindowCaption(const std::string& caption) {
    if (captionWriter()) captionWriter()(caption);
}

std::string MainWindowCaption() {
    const auto& globals = Program().Globals;
    const std::string company = Program().ProductTitle + " : " + globals.CompanyName + " - " + globals.BranchName();
    if (globals.FiscalStartingDate().isZero()) return company;  // no year is set yet
    return company + " ; Financial Year : " + std::to_string(globals.FiscalStartingDate().year()) + " - " +
           std::to_string(globals.FiscalEndDate().year());
}

}  // namespace Toolkit
