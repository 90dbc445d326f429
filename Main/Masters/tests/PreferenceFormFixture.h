#pragma once
// What the preference form tests share: a small chart of the branch "BR" of "DC" (which has no
// preference rows), a picker that answers as the test says, and the main window's status panel 2
// and tax menu captions as the forms last set them.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include <map>
#include <optional>
#include <string>

#include "Main/Masters/MastersForms.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TaxMenuCaptions.h"

namespace PreferenceTesting {

struct PickedAccount {
    std::string identity, number, name;
};

// The account picker as the test scripts it: each opening is counted; a choice is handed back
// through the lookup exchange, none means Cancel.
struct PickerScript {
    int opened = 0;
    int criteria = -1;
    std::optional<PickedAccount> choice;
};

inline PickerScript& Picker() {
    static PickerScript script;
    return script;
}

class FakePicker : public QDialog {
public:
    int exec() override {
        auto& globals = Toolkit::Program().Globals;
        ++Picker().opened;
        Picker().criteria = globals.LookupCriteria;
        globals.LookupSelected(Picker().choice.has_value());
        if (!Picker().choice) return Rejected;
        globals.Result1 = Picker().choice->identity;
        globals.Result2 = Picker().choice->number;
        globals.Result3 = Picker().choice->name;
        return Accepted;
    }
};

class PreferenceFormTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        Toolkit::Forms().add("frmCOALookup", [] { return new FakePicker; });
        Picker() = {};
        auto& globals = Toolkit::Program().Globals;
        globals.BranchPrefix = "BR";
        globals.CompanyName = "Demo Company";
        for (int i = 1; i <= 17; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            addAccount("DCBRAS" + n + "X", n + "X", "Account " + n);
        }
        addAccount("DCBRASO'K", "O'K", "Apostrophe");
        addAccount("DCBRAS101", "101", "Hundred and One");
        addAccount("DCBRAS0101", "0101", "Zero Hundred and One");
        addAccount("DCHOAS77", "77", "Head Office Only");
        addAccount("DCBR1", "", "Assets", "0");
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
        Toolkit::SetTaxMenuWriter([this](const std::string& authorities, const std::string& codes) {
            taxMenus = {authorities, codes};
        });
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        Toolkit::SetTaxMenuWriter({});
        Toolkit::Forms().remove("frmCOALookup");
        ProgramDatabaseTest::TearDownCase();
    }

    void addAccount(const std::string& number, const std::string& identity, const std::string& name,
                    const std::string& head = "DCBR1") {
        const std::string branch = number.substr(2, 2);
        db().execute(
            "INSERT INTO Chart_Of_Accounts (Account_No, Account_Identity, Account_Name, Head_Account_Number, "
            "Company_Prefix, Branch_Prefix, Type_Prefix) VALUES (?, ?, ?, ?, 'DC', ?, 'AS')",
            {number, identity, name, head, branch});
    }
    std::string stored(const std::string& table, const std::string& column) {
        return db().scalar("SELECT " + column + " FROM " + table + " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'BR'")
            .toString();
    }
    static std::string label(const Testing::FormDriver& form, const std::string& name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // Types the identity and presses Enter in its box.
    static void enter(Testing::FormDriver& form, const std::string& box, const std::string& identity) {
        form.type(box, identity);
        form.pressEnter(box);
    }
    // The message the error form shows for a record.
    void expectErrorForm(const std::string& message) {
        prompter().expectMessage(ProgramTesting::Information(message), Prompt::Answer::OK);
    }

    std::map<int, std::string> panels;
    std::pair<std::string, std::string> taxMenus;
};

}  // namespace PreferenceTesting
