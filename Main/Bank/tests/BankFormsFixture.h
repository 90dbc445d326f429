#pragma once
// The bank forms' tests: the program state on the test's database (company DC, branch HO, the head
// office, two amount and pricing digits, the year from 01/04/2024), the forms registered, an account
// picker that answers with the ledger account the test names, and the status panels kept.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Main/Bank/BankForms.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"

namespace BankFormsTesting {

// The bank account the bank form tests post to.
constexpr const char* kBank = "DCHOAS11102";

inline Text::DateTime Today() { return Text::DateTime::now().datePart(); }

// The chart's account the picker hands back: identity, number and name.
struct PickedAccount {
    std::string identity = "11102";
    std::string accountNo = "DCHOAS11102";
    std::string name = "Cash At Bank";
};

inline PickedAccount& NextPick() {
    static PickedAccount pick;
    return pick;
}

class AccountPickerStub : public QDialog {
public:
    int exec() override {
        auto& g = Toolkit::Program().Globals;
        g.Result1 = NextPick().identity;
        g.Result2 = NextPick().accountNo;
        g.Result3 = NextPick().name;
        g.LookupSelected(true);
        return Accepted;
    }
};

template <class Base>
class BankFormTest : public Base {
protected:
    void SetUpCase() override {
        Base::SetUpCase();
        program_ = std::make_unique<ProgramTesting::ProgramScope>();
        setGlobals();
        Bank::RegisterForms(Toolkit::Forms());
        Toolkit::Forms().add("frmCOALookup", [] { return new AccountPickerStub; });
        NextPick() = {};
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        program_.reset();
        Base::TearDownCase();
    }
    void setGlobals() {
        auto& g = Toolkit::Program().Globals;
        g.ConnectionString = this->connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        g.CompanyName = "Delta Traders";
        g.HOBranchFlag = true;
        g.AmountDigits = 2;
        g.PricingDigits = 2;
        g.HomeCurrencyCode = "USD";
        g.HomeCurrencySymbol = "$";
        g.FiscalStartingDate(Text::DateTime::fromDate(2024, 4, 1));
    }
    // The branch's settings as the program loads them, with the save question on; then the test's.
    void askSaveQuestion() {
        ProgramTesting::LoadWithSaveQuestion(this->db(), true);
        setGlobals();
    }
    Prompt::ScriptedPrompter& prompter() { return program_->prompter; }
    // Printing reads the program's own templates from the test's database.
    void useReportTemplates() {
        auto& g = Toolkit::Program().Globals;
        g.ReportPath = (Toolkit::ProgramFolder() / "Resources" / "Reports").string() + "/";
        g.CustomReportPath = (Toolkit::ProgramFolder() / "no-customised-reports").string() + "/";
        g.ReportConnectionString = this->connectionString();
    }

    std::string text(const std::string& sql, const Db::Params& params = {}) {
        return this->db().scalar(sql, params).toString();
    }
    double number(const std::string& sql, const Db::Params& params = {}) {
        return this->db().scalar(sql, params).toDouble();
    }

    std::map<int, std::string> panels;

private:
    std::unique_ptr<ProgramTesting::ProgramScope> program_;
};

inline Toolkit::GridView& Flex(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }

// Opens the cell's editor as the user's F2 does and picks the entry of its drop-down; an entry that
// is not in the list fails the test.
inline void ChooseCell(Testing::FormDriver& form, int row, int col, const std::string& entry) {
    form.chooseCell("Flex", row, col, entry);
}

// Ticks or unticks a tick cell as the user's click does.
inline void TickCell(Testing::FormDriver& form, int row, int col) { form.clickCell("Flex", row, col); }

// Runs once the next modal dialog is shown (the opening-balance dialog over the card).
inline void WhenModalShown(std::function<void(QDialog&)> steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog was shown";
            return;
        }
        steps(*dialog);
    });
}

}  // namespace BankFormsTesting
