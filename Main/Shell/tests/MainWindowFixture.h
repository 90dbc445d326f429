#pragma once
// Main-window tests: the seeded company DC and head office HO loaded into the program state, and
// stand-ins registered for the forms that the window opens.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <memory>
#include <string>

#include "Main/Shell/MDIAccounts.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormRegistry.h"

namespace ProgramTesting {

inline void RegisterStandInForms() {
    for (const char* name : {"frmAccounts", "frmCustomerCard", "frmVendorCard", "frmSalesInvoice", "frmReceipt",
                             "frmPayment", "frmCashPurchase", "frmBankTransaction", "frmGeneralReports"})
        Toolkit::Forms().add(name, [name] {
            auto* form = new QWidget;
            form->setWindowTitle(name);
            return form;
        });
}

class MainWindowTest : public ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        RegisterStandInForms();
        auto& program = Toolkit::Program();
        program.Globals.PapulateGlobalVariables(program.Errors);
        ASSERT_EQ(program.Errors.Count(), 0);
        program.Globals.LoginFlag = true;
        window = std::make_unique<Shell::MDIAccounts>();
        window->resize(1000, 700);
        window->show();
    }
    void TearDownCase() override {
        window.reset();
        ProgramDatabaseTest::TearDownCase();
    }

    // The open child windows' form names, in the order they were opened.
    std::vector<std::string> openForms() const {
        std::vector<std::string> names;
        for (const QMdiSubWindow* child : window->Area().subWindowList(QMdiArea::CreationOrder))
            if (child->isVisible()) names.push_back(child->widget()->objectName().toStdString());
        return names;
    }

    std::unique_ptr<Shell::MDIAccounts> window;
};

}  // namespace ProgramTesting
