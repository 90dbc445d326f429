// The document serial numbers of the head office, edited and saved as a user would on both engines:
// the checks at the cell, one transaction per save, and no counter set back by a save.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QPalette>

#include <fstream>
#include <map>
#include <optional>

#include "Components/AMBSystem/CounterTransaction.h"
#include "Database/Testing/RefusedUpdates.h"
#include "Database/Testing/TableSnapshot.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Utilities/UtilitiesForms.h"
#include "Main/Utilities/frmSerialNumber.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;
namespace SerialCol = Utilities::SerialNumberGrid;

Prompt::Message NoIcon(std::string text) {
    return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}};
}

const std::string kLessThanOld = "New Document No. should not be less than old Document No.";

class SerialNumberTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Utilities::RegisterForms(Toolkit::Forms());
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
    }

    static Toolkit::GridView& flex(FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }
    static int rowOf(FormDriver& form, const std::string& name) {
        return flex(form).grid().findRow(name, 1, SerialCol::Name);
    }
    static std::string next(FormDriver& form, const std::string& name) {
        return flex(form).grid().text(rowOf(form, name), SerialCol::NextNo);
    }
    // Types a new number into a line; an editor the checks opened again is left with its text.
    static void typeNumber(FormDriver& form, const std::string& name, const std::string& number) {
        form.typeCell("Flex", rowOf(form, name), SerialCol::NextNo, number);
        flex(form).FinishEditing(true);
    }
    // Space on the manual tick of a line.
    static void tickManual(FormDriver& form, const std::string& name) {
        Toolkit::GridView& view = flex(form);
        view.setFocus();
        view.grid().setCurrentCell(rowOf(form, name), SerialCol::Manual);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(&view, &space);
    }
    static std::string status(const FormDriver& form) { return form.find<QLabel>("lblStatus").text().toStdString(); }

    // The head office's counter of a document type: next number and manual flag.
    std::pair<int, bool> stored(const std::string& prefix) {
        const Db::Recordset rs =
            db().query("SELECT Document_Next_No, Manual_Flag FROM Document_Prefix WHERE Company_Prefix = 'DC' AND "
                       "Branch_Prefix = 'HO' AND Document_Prefix = ?",
                       {prefix});
        return {rs["Document_Next_No"].toInt(), rs["Manual_Flag"].toBool()};
    }
    std::string counters() { return Testing::TableSnapshot(db(), {"Document_Prefix"}); }
    // Another user processes a document of the type: its counter rises by one.
    void numberOneDocument(const std::string& prefix) {
        auto other = connect();
        Db::Transaction transaction(*other);
        AMBSystem::CounterTransaction counter;
        counter.CompanyPrefix = "DC";
        counter.BranchPrefix = "HO";
        counter.DocumentPrefix = prefix;
        ASSERT_TRUE(counter.Get_Last_Counter(*other));
        ASSERT_TRUE(counter.Increase_Counter());
        transaction.commit();
    }

    std::map<int, std::string> panels;
};

TEST_P(SerialNumberTest, ListsTheBranchsShownTypesByNameAndLocksTheNumberOfManualOnes) {
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'INV'");
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name, "
                 "Internal_Flag, Document_Next_No) VALUES ('DC', 'B2', 'SOR', 'Branch Order', 0, 5001)");
    FormDriver form("frmSerialNumber");
    const GridModel::Grid& grid = flex(form).grid();
    const int shown = db().scalar("SELECT COUNT(*) FROM Document_Prefix WHERE Branch_Prefix = 'HO' AND "
                                  "Internal_Flag = 0").toInt();
    ASSERT_EQ(grid.rows(), shown + 1);
    for (int row = 2; row < grid.rows(); ++row)
        EXPECT_LT(grid.text(row - 1, SerialCol::Name), grid.text(row, SerialCol::Name));
    EXPECT_EQ(rowOf(form, "Item Opening Balance"), -1);  // internal
    EXPECT_EQ(rowOf(form, "Branch Order"), -1);          // another branch
    EXPECT_EQ(status(form), "");

    const int invoice = rowOf(form, "Sales Invoice");
    EXPECT_TRUE(grid.isTicked(invoice, SerialCol::Manual));
    EXPECT_EQ(grid.cellFormat(invoice, SerialCol::NextNo).backColour,
              QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFFu);
    form.typeCell("Flex", invoice, SerialCol::NextNo, "2000");
    form.typeCell("Flex", invoice, SerialCol::Name, "Bill");
    EXPECT_EQ(next(form, "Sales Invoice"), "1001");
    EXPECT_EQ(grid.text(invoice, SerialCol::Name), "Sales Invoice");
}

TEST_P(SerialNumberTest, ANumberTypedIsCheckedAtItsCellAndTheOldNumberPutBack) {
    FormDriver form("frmSerialNumber");
    const struct {
        std::string typed;
        std::optional<std::string> message;
        std::string shown;
    } cases[] = {
        {"900", kLessThanOld, "1001"},
        {"12a", "Invalid Serial Number", "1001"},
        {"2147483648", "Invalid Serial Number", "1001"},  // beyond the counter
        {"1001", std::nullopt, "1001"},
        {"2147483647", std::nullopt, "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.message) prompter().expectMessage(Information(*c.message), Prompt::Answer::OK);
        form.typeCell("Flex", rowOf(form, "Sales Order"), SerialCol::NextNo, c.typed);
        prompter().verifyAllAnswered();
        EXPECT_EQ(next(form, "Sales Order"), c.shown);
        EXPECT_EQ(flex(form).IsEditing(), c.message.has_value());  // back in the cell
        flex(form).FinishEditing(true);
    }
    const std::string before = counters();
    typeNumber(form, "Sales Order", "1500");
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(counters(), before);
}

TEST_P(SerialNumberTest, ASaveWritesTypedNumbersAndManualTicksAndSaysSavedOnceCommitted) {
    FormDriver form("frmSerialNumber");
    typeNumber(form, "Sales Order", "1500");
    typeNumber(form, "Sales Invoice", "1200");
    tickManual(form, "Sales Invoice");
    EXPECT_EQ(next(form, "Sales Invoice"), "1200");
    tickManual(form, "Cash Memo");
    tickManual(form, "Cash Memo");  // cleared again: its stored number back, unshaded
    EXPECT_EQ(flex(form).grid().cellFormat(rowOf(form, "Cash Memo"), SerialCol::NextNo).backColour,
              QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFFu);
    form.trigger("Save");
    EXPECT_EQ(stored("SOR"), std::make_pair(1500, false));
    EXPECT_EQ(stored("INV"), std::make_pair(1001, true));  // a manual type keeps its counter
    EXPECT_EQ(stored("CHM"), std::make_pair(1001, false));
    EXPECT_EQ(status(form), "Saved");
    EXPECT_EQ(panels[2], "Saved");

    tickManual(form, "Sales Invoice");  // cleared: the typed 1200 is dropped for the stored number
    EXPECT_EQ(next(form, "Sales Invoice"), "1001");
    // The checks still compare with the numbers loaded at opening.
    typeNumber(form, "Sales Order", "1200");
    EXPECT_EQ(next(form, "Sales Order"), "1200");
}

TEST_P(SerialNumberTest, AZeroInALaterLineStopsTheWholeSave) {
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 0 WHERE Document_Prefix = 'SRT'");
    FormDriver form("frmSerialNumber");
    typeNumber(form, "Sales Order", "1500");
    const std::string before = counters();
    prompter().expectMessage(NoIcon("Invalid Document No."), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(flex(form).grid().currentRow(), rowOf(form, "Sales Return"));
    EXPECT_TRUE(flex(form).IsEditing());
    EXPECT_EQ(status(form), "");
    EXPECT_EQ(panels[2], "");
}

TEST_P(SerialNumberTest, ASaveNeverSetsBackACounterThatOthersRaised) {
    FormDriver form("frmSerialNumber");
    numberOneDocument("SOR");
    numberOneDocument("SOR");
    form.trigger("Save");
    EXPECT_EQ(stored("SOR").first, 1003);  // untouched: stays as raised

    typeNumber(form, "Bank Voucher", "3000");
    typeNumber(form, "Sales Order", "1002");  // not below the number loaded at opening, but below the counter
    const std::string before = counters();
    prompter().expectMessage(NoIcon(kLessThanOld), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(next(form, "Sales Order"), "1003");
    EXPECT_EQ(flex(form).grid().text(rowOf(form, "Sales Order"), SerialCol::OldNo), "1003");
    EXPECT_EQ(flex(form).grid().currentRow(), rowOf(form, "Sales Order"));
    flex(form).FinishEditing(true);

    typeNumber(form, "Sales Order", "1500");
    form.trigger("Save");
    EXPECT_EQ(stored("SOR").first, 1500);
    EXPECT_EQ(stored("BKV").first, 3000);
}

TEST_P(SerialNumberTest, AFailureAtTheSecondLineSavesNothingAndIsRecorded) {
    Testing::RefuseUpdates(db(), "Document_Prefix", "NEW.Document_Name = 'Bank Transaction'", "counter locked");
    FormDriver form("frmSerialNumber");
    ASSERT_EQ(rowOf(form, "Bank Transaction"), 2);
    typeNumber(form, "Bank Reconciliation", "2000");
    const std::string before = counters();
    ProgramTesting::AnyMessage shown;
    {
        Prompt::CurrentPrompterScope scope(shown);
        form.trigger("Save");
    }
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_NE(shown.texts[0].find("counter locked"), std::string::npos) << shown.texts[0];
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(status(form), "");
    EXPECT_EQ(panels[2], "");
    std::ifstream log(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_NE(line.find("\tAMB.SerialNumber\tSave Document\t"), std::string::npos) << line;
}

AMB_DATABASE_TEST_SUITE(SerialNumberTest);

}  // namespace
