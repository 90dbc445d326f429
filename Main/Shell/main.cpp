// The program's entry: the application, the on-screen prompter, every form library's forms, then
// the start.

#include <QApplication>

#include <cstdlib>

#include "Main/Accounts/AccountsForms.h"
#include "Main/Bank/BankForms.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Purchase/PurchaseForms.h"
#include "Main/Reports/ReportsForms.h"
#include "Main/Sales/SalesForms.h"
#include "Main/Shell/Startup.h"
#include "Main/Shell/frmSplash.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/MessageBoxPrompter.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Utilities/UtilitiesForms.h"
#include "Platform/Prompt/Prompter.h"

namespace {

// Static libraries would drop self-registering forms, so each library is called by name.
void RegisterFormLibraries(Toolkit::FormRegistry& forms) {
    Accounts::RegisterForms(forms);
    Masters::RegisterForms(forms);
    Sales::RegisterForms(forms);
    Purchase::RegisterForms(forms);
    Bank::RegisterForms(forms);
    Reports::RegisterForms(forms);
    Utilities::RegisterForms(forms);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ambrel");
    Toolkit::MessageBoxPrompter prompter;
    Prompt::CurrentPrompterScope prompterScope(prompter);
    RegisterFormLibraries(Toolkit::Forms());
    Toolkit::UseSystemDefaultPrinter();
    Shell::SplashScreen() = Shell::frmSplash::Show;
    if (!Shell::Main()) return 0;
    Toolkit::Program().EndProgram = [] { std::exit(0); };
    return app.exec();
}
