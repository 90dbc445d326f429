#pragma once
// The voucher and memo windows' tests: the voucher library's database (types numbered from
// temporary 41 and final 7, customers DCC001 and DCC002 in dinars, vendor DCV001, a bank account on
// Cash At Bank) with named parties, a fresh program state in dollars with two decimals, the
// account forms registered, the status panels kept, and what both windows' tests read.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/tests/VoucherFixture.h"
#include "Main/Accounts/AccountsForms.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Reporting/Report.h"

namespace JournalTesting {

namespace VoucherGrid = AMBAccountsExt::VoucherGrid;

inline Prompt::Message Refusal(const std::string& text) {
    return {text, "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, Prompt::DefaultButton::First};
}

// A typed line: kind, code, description and an amount on one side.
struct TypedLine {
    std::string kind, code, debit, credit, description;
};

class JournalFormTest : public VoucherTesting::VoucherTest {
protected:
    void SetUpCase() override {
        VoucherTest::SetUpCase();
        program_ = std::make_unique<ProgramTesting::ProgramScope>();
        useDollars();
        Accounts::RegisterForms(Toolkit::Forms());
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
        db().execute("UPDATE Customer_Master SET Company_Prefix = 'DC', Customer_InActive_Flag = 0, Customer_Name ="
                     " 'O''Brien Trading', Currency_Code = 'USD' WHERE Customer_Code = 'DCC001'");
        db().execute("UPDATE Customer_Master SET Company_Prefix = 'DC', Customer_Name = 'Gulf Imports', Currency_Code ="
                     " 'BHD' WHERE Customer_Code = 'DCC002'");
        db().execute("UPDATE Vendor_Master SET Company_Prefix = 'DC', Vendor_InActive_Flag = 0, Vendor_Name ="
                     " 'Beta Supplies', Currency_Code = 'USD' WHERE Vendor_Code = 'DCV001'");
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        program_.reset();
    }
    Prompt::ScriptedPrompter& prompter() { return program_->prompter; }

    // The branch's settings as the program loads them, with the save question on.
    void askSaveQuestion() {
        ProgramTesting::LoadWithSaveQuestion(db(), true);
        useDollars();
    }
    void useDollars() {
        auto& g = Toolkit::Program().Globals;
        g.ConnectionString = connectionString();
        g.ReportConnectionString = connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        g.CompanyName = "O'Neil Traders";
        g.PricingDigits = 2;
        g.AmountDigits = 2;
        g.HomeCurrencyCode = "USD";
        g.HomeCurrencySymbol = "$";
        g.ReportPath = (Toolkit::ProgramFolder() / "Resources" / "Reports").string() + "/";
        g.CustomReportPath = (Toolkit::ProgramFolder() / "no-customised-reports").string() + "/";
    }

    static Toolkit::GridView& flex(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }
    static std::string cell(Testing::FormDriver& form, int row, int col) { return flex(form).grid().text(row, col); }
    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // Starts editing a cell as a click or a key would; false when the window refused the edit.
    static bool edits(Testing::FormDriver& form, int row, int col) {
        Toolkit::GridView& view = flex(form);
        view.setFocus();
        view.setCurrentIndex(view.model()->index(row, col));
        view.EditCell();
        return view.Editor() != nullptr;
    }
    // Picks the kind from the cell's list, as the user does at the keyboard: its name typed on the cell.
    static void chooseKind(Testing::FormDriver& form, int row, const std::string& kind) {
        form.typeCell("Flex", row, VoucherGrid::Kind, kind);
    }
    static void typeLine(Testing::FormDriver& form, int row, const TypedLine& line) {
        chooseKind(form, row, line.kind);
        form.typeCell("Flex", row, VoucherGrid::Code, line.code);
        if (!line.description.empty()) form.typeCell("Flex", row, VoucherGrid::Description, line.description);
        if (!line.debit.empty()) form.typeCell("Flex", row, VoucherGrid::FCDebit, line.debit);
        if (!line.credit.empty()) form.typeCell("Flex", row, VoucherGrid::FCCredit, line.credit);
    }
    // The first column of each row the query gives (a lookup's list).
    std::vector<std::string> firstColumn(const std::string& sql) {
        std::vector<std::string> found;
        for (Db::Recordset rs = db().query(sql); !rs.eof(); rs.moveNext()) found.push_back(rs.field(size_t{0}).toString());
        return found;
    }
    // The report's text rendering, one line after another.
    static std::string rendered(const Reporting::ReportJob& job) {
        std::vector<std::string> lines;
        const Reporting::Result result = Reporting::renderText(job, lines);
        EXPECT_TRUE(result) << result.description;
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    std::map<int, std::string> panels;
    std::unique_ptr<ProgramTesting::ProgramScope> program_;
};

}  // namespace JournalTesting
