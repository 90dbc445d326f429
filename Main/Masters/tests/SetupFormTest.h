#pragma once
// The tests of the set-up forms: the library's forms registered, the first company's name in the
// program's state and the main window's caption caught as the forms set it.

#include "Main/Masters/MastersForms.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/MainCaption.h"

namespace MastersTesting {

class SetupFormTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        Toolkit::Program().Globals.CompanyName = "Demo Company";
        Toolkit::SetCaptionWriter([this](const std::string& text) { caption = text; });
    }
    void TearDownCase() override {
        Toolkit::SetCaptionWriter({});
        ProgramDatabaseTest::TearDownCase();
    }
    std::string caption;  // the main window's
};

}  // namespace MastersTesting
