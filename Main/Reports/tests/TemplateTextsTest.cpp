// The fixed texts of every standard template (headings, captions, labels), each measured in its
// own font against its box: a heading cut by its box prints as a word nobody wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Platform/Reporting/TemplateReader.h"
#include "Platform/Reporting/TextFit.h"

namespace {

TEST(TemplateTextsTest, EveryFixedTextOfEveryStandardTemplateFitsItsBox) {
    Testing::EnsureQtApplication();
    Reporting::TextFit fit;
    std::vector<std::string> cut;
    for (const auto& entry : std::filesystem::directory_iterator(Toolkit::ProgramFolder() / "Resources" / "Reports")) {
        if (entry.path().extension() != ".rpt") continue;
        const Reporting::Template tpl = Reporting::readTemplate(entry.path().string());
        for (const Reporting::Band* band : tpl.bands())
            for (const Reporting::ReportObject& o : band->objects)
                if (o.kind == Reporting::ReportObject::Kind::Text && !o.wrap && o.w > 0 && !o.text.empty() &&
                    fit.wrap(o.text, o.font, o.w, 2).size() > 1)
                    cut.push_back(entry.path().filename().string() + ": \"" + o.text + "\" in " +
                                  std::to_string(static_cast<int>(o.w)) + " mm");
    }
    EXPECT_EQ(cut, std::vector<std::string>{});
}

}  // namespace
