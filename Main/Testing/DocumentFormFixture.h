#pragma once
// What the document form tests share: a fresh program state on the test's database for head office
// HO of company DC (two digits everywhere, US dollars at home, on line, the shipped report
// templates and no customised ones), the status bar's panels as written, and the branch's
// settings loaded as the program loads them. A fixture changes what its forms need in setGlobals.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Reporting/Report.h"

namespace ProgramTesting {

// A message with one OK button, as the forms tell of a refusal.
inline Prompt::Message Plain(const std::string& text, Prompt::Icon icon = Prompt::Icon::None) {
    return {text, "Ambrel", Prompt::Buttons::OK, icon, Prompt::DefaultButton::First};
}

// A printed job's text, line by line.
inline std::string RenderedText(const Reporting::ReportJob& job) {
    std::vector<std::string> lines;
    const Reporting::Result result = Reporting::renderText(job, lines);
    EXPECT_TRUE(result) << result.description;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The program's globals loaded as the program loads them.
inline void LoadProgramGlobals() {
    auto& program = Toolkit::Program();
    AMBSystem::GlobalVariablesLoader(program.Globals, program.Errors).Load();
}

// The branch's settings loaded as the program loads them, with the ask-save setting as given. The
// loader writes the globals afresh: the caller sets the test's own again after.
inline void LoadWithSaveQuestion(Db::Connection& db, bool ask) {
    db.execute("DELETE FROM Default_Setting WHERE Branch_Prefix = 'HO' AND Default_Name = 'ASK_SAVE_QUESTION'");
    db.execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES ('HO',"
               " 'ASK_SAVE_QUESTION', ?)",
               {std::string(ask ? "YES" : "NO")});
    LoadProgramGlobals();
}

// A document typed and saved in one window of the form and processed in another: saving it again
// in the first is refused, the processed document offered and, on Yes, shown there.
struct ProcessedElsewhere {
    const char* formName;
    const char* numberBox;
    const char* display;  // the member of the form that shows a stored document
};
inline void CheckProcessedElsewhereIsOffered(Prompt::ScriptedPrompter& prompter, const ProcessedElsewhere& t,
                                             const std::function<void(Testing::FormDriver&)>& fill) {
    SCOPED_TRACE(t.formName);
    Testing::FormDriver first(t.formName);
    fill(first);
    first.trigger("Save");
    const std::string saved = first.text(t.numberBox);
    ASSERT_NE(saved.find("TMP"), std::string::npos) << saved;
    Testing::FormDriver other(t.formName);
    dynamic_cast<Toolkit::DocumentDisplay&>(other.form()).Display(t.display, saved);
    other.trigger("Process");
    ASSERT_EQ(other.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    const std::string processed = other.text(t.numberBox);

    // Named as the number boxes show them, without the branch's and the document's prefixes.
    prompter.expectMessage({"The document " + saved.substr(7) + " was processed by another user as " +
                                processed.substr(7) + ". Show it?",
                            "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question},
                           Prompt::Answer::Yes);
    first.trigger("Save");
    prompter.verifyAllAnswered();
    EXPECT_EQ(first.text(t.numberBox), processed);
    EXPECT_EQ(first.find<QLabel>("lblStatus").text().toStdString(), "Processed");
}

// Database is the fixture underneath (Invariants::BalancedTest, or one built on it).
template <class Database>
class DocumentFormTestOn : public Database {
protected:
    void SetUpCase() override {
        Database::SetUpCase();
        program_ = std::make_unique<ProgramScope>();
        setGlobals();
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        program_.reset();
    }
    virtual void setGlobals() {
        auto& g = Toolkit::Program().Globals;
        g.ConnectionString = this->connectionString();
        g.ReportConnectionString = this->connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        g.CompanyName = "O'Neil Traders";
        g.QtyDigits = 2;
        g.PricingDigits = 2;
        g.AmountDigits = 2;
        g.HomeCurrencyCode = "USD";
        g.OnLineFlag = true;
        g.ReportPath = (Toolkit::ProgramFolder() / "Resources" / "Reports").string() + "/";
        g.CustomReportPath = (Toolkit::ProgramFolder() / "no-customised-reports").string() + "/";
    }
    // The branch's settings as the program loads them, with the ask-save setting as given; then the
    // test's globals again.
    void askSaveQuestion(bool ask) {
        LoadWithSaveQuestion(this->db(), ask);
        setGlobals();
    }
    // The globals as the program loads them from the database (the company's header lines among
    // them), then the test's own again.
    void loadGlobals() {
        LoadProgramGlobals();
        setGlobals();
    }
    using ProcessedElsewhere = ProgramTesting::ProcessedElsewhere;
    void checkProcessedElsewhereIsOffered(const ProcessedElsewhere& t,
                                          const std::function<void(Testing::FormDriver&)>& fill) {
        CheckProcessedElsewhereIsOffered(prompter(), t, fill);
    }

    Prompt::ScriptedPrompter& prompter() { return program_->prompter; }
    // Save refused with the message, and the caret put on the widget of that name (a box, a lookup's
    // button, the grid), away from the toolbar where the click left it.
    void expectSaveRefusedAt(Testing::FormDriver& form, const Prompt::Message& message, const std::string& focused) {
        form.form().activateWindow();
        form.find<QWidget>("tBar").setFocus();
        prompter().expectMessage(message, Prompt::Answer::OK);
        form.trigger("Save");
        prompter().verifyAllAnswered();
        QApplication::processEvents();
        EXPECT_EQ(form.focused(), focused);
    }
    // "x3y" typed into a cell of the form's grid "Flex": each letter is refused with its message and
    // the figure between them is kept, never read as 0.
    void typeLettersIntoFigureCell(Testing::FormDriver& form, int row, int col) {
        for (const char* letter : {"x", "y"})
            prompter().expectMessage(Information(Toolkit::RefusedLetter(letter)), Prompt::Answer::OK);
        form.typeCell("Flex", row, col, "x3y");
        prompter().verifyAllAnswered();
        EXPECT_DOUBLE_EQ(form.find<Toolkit::GridView>("Flex").grid().value(row, col), 3);
    }

    std::map<int, std::string> panels;
    std::unique_ptr<ProgramScope> program_;
};

}  // namespace ProgramTesting
