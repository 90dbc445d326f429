// Tax codes, driven as a user would on both engines: authorities picked into the grid, the rate
// they add up to, rows removed, codes shown over earlier rows, and the delete guard.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include "Main/Masters/MastersForms.h"
#include "Main/Masters/tests/ErrorRecords.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/Strings.h"

namespace {

using ProgramTesting::Information;

// The tests work on the grid Flex, whose authority rows count from 1: column 1 holds the authority
// picked, column 2 its name and column 3 its rate. The form shows a code without company and
// branch in front, so 17 on the form is DCHO17 in the tables.
class TaxCodesTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        Toolkit::Program().Globals.PricingDigits = 2;
        // The form must show 7.50 and the table hold 7.5 even here. Under a locale that uses a
        // point, a rate formatted or read by the user's locale would go unnoticed.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // a comma for the decimals
        db().execute("UPDATE Default_General_Preferences SET TaxCodeNextNo = 17 WHERE Branch_Prefix = 'HO'");
        db().execute("INSERT INTO TaxAuthorities (Code, Company_Prefix, Branch_Prefix, Description, TaxRate, AccountNo) "
                     "VALUES ('DCHO1', 'DC', 'HO', 'State', 5, 'DCHOLI21003'), "
                     "('DCHO2', 'DC', 'HO', 'City', 2.5, 'DCHOLI21003')");
    }
    void TearDownCase() override {
        // The default locale belongs to the whole process, so without this line tests run later
        // would inherit the comma.
        QLocale::setDefault(QLocale::c());
        ProgramDatabaseTest::TearDownCase();
    }
    // Opens the lookup button of the authority cell of a row and picks that authority.
    static void pickAuthority(Testing::FormDriver& form, int row, const std::string& name) {
        auto& flex = form.find<Toolkit::GridView>("Flex");
        flex.setCurrentIndex(flex.model()->index(row, 1));
        flex.EditCell();
        auto* editor = qobject_cast<QLineEdit*>(flex.Editor());
        // A failed ASSERT leaves just this helper and the calling test goes on, so its later
        // failures may only follow from this one.
        ASSERT_NE(editor, nullptr);
        // The answer must be waiting before the action runs, because the lookup asks for it at
        // once.
        MastersTesting::AnswerNextLookup(name);
        editor->actions().front()->trigger();
    }
    static void pressDelete(Testing::FormDriver& form, int row) {
        auto& flex = form.find<Toolkit::GridView>("Flex");
        flex.setCurrentIndex(flex.model()->index(row, 1));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&flex, &key);
    }
    std::string stored(const std::string& code) {
        const Db::Recordset master = db().query("SELECT * FROM TaxCodeMaster WHERE Tax_Code = ?", {code});
        if (master.empty()) return "<none>";
        std::string text = master["Tax_Description"].toString() + " " + master["Tax_Type"].toString() + " " +
                           master["Tax_Rate"].toString() + ":";
        for (Db::Recordset rs = db().query("SELECT * FROM TaxCodeDetails WHERE TaxCode = ? ORDER BY TaxCode_Detail_ID",
                                           {code});
             !rs.eof(); rs.moveNext())
            text += " " + rs["TaxAuthorityCode"].toString() + "=" + rs["TaxAuthorityRate"].toString();
        return text;
    }
    static const Prompt::Message& removeQuestion() {
        static const Prompt::Message question{"Do you want to Delete this Item ? ", "Ambrel", Prompt::Buttons::YesNo,
                                              Prompt::Icon::Question, Prompt::DefaultButton::Second};
        return question;
    }
};

// The rate is the sum of the rows: 5 + 2.5 shows as 7.50, and removing State lowers it to 2.50 and
// moves City up to row 1. The counter goes from 17 to 18 with the first save and must stay there
// on the update, which keeps its code.
TEST_P(TaxCodesTest, AuthoritiesAddUpToTheRateWhichIsStoredAsANumber) {
    Testing::FormDriver form("frmTaxCodes");
    EXPECT_EQ(form.text("cboTaxType"), "Sales");
    form.type("txtTaxDescription", "Combined");
    pickAuthority(form, 1, "State");
    pickAuthority(form, 2, "City");
    EXPECT_EQ(form.cellText("Flex", 2, 3), "2.50");
    EXPECT_EQ(form.text("txtTaxRate"), "7.50");
    form.trigger("Save");
    EXPECT_EQ(form.text("txtTaxCode"), "17");
    EXPECT_EQ(form.find<QLabel>("lblStatus").text().toStdString(), "Saved");
    EXPECT_EQ(stored("DCHO17"), "Combined Sales 7.5: DCHO1=5 DCHO2=2.5");
    EXPECT_EQ(db().scalar("SELECT TaxCodeNextNo FROM Default_General_Preferences WHERE Branch_Prefix = 'HO'").toInt(),
              18);

    // The No comes first to show that declining the question leaves the rows and their sum alone.
    prompter().expectMessage(removeQuestion(), Prompt::Answer::No);
    pressDelete(form, 1);
    EXPECT_EQ(form.text("txtTaxRate"), "7.50");
    prompter().expectMessage(removeQuestion(), Prompt::Answer::Yes);
    pressDelete(form, 1);
    EXPECT_EQ(form.cellText("Flex", 1, 2), "City");
    EXPECT_EQ(form.text("txtTaxRate"), "2.50");
    form.trigger("Save");  // update mode: same code, the grid's rows, no counter
    EXPECT_EQ(form.find<QLabel>("lblStatus").text().toStdString(), "Updated");
    EXPECT_EQ(stored("DCHO17"), "Combined Sales 2.5: DCHO2=2.5");
    EXPECT_EQ(db().scalar("SELECT TaxCodeNextNo FROM Default_General_Preferences WHERE Branch_Prefix = 'HO'").toInt(),
              18);
}

// A figure typed over an authority's rate is told, and the rate stays the authority's.
TEST_P(TaxCodesTest, ARateTypedOverAnAuthoritysIsToldAndTheRateStays) {
    Testing::FormDriver form("frmTaxCodes");
    pickAuthority(form, 1, "State");
    form.clickCell("Flex", 1, 3);
    prompter().expectMessage(Information("The rate is the tax authority's own: change it in Tax Authorities, or choose "
                                         "another authority in this row."),
                             Prompt::Answer::OK);
    form.typeKeys("7");
    // Checked at this point so that the message is known to have come with the key and not with a
    // later step.
    prompter().verifyAllAnswered();
    EXPECT_EQ(form.cellText("Flex", 1, 3), "5.00");
    EXPECT_EQ(form.text("txtTaxRate"), "5.00");
}

TEST_P(TaxCodesTest, ACodeShownOverEarlierRowsKeepsOnlyItsOwn) {
    db().execute("INSERT INTO TaxCodeMaster (Tax_Code, Company_Prefix, Branch_Prefix, Tax_Description, Tax_Type, "
                 "Tax_Rate, DefaultCode) VALUES ('DCHO3', 'DC', 'HO', 'Import', 'Purchase', 5, 1)");
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                 "VALUES ('DCHO3', 'DCHO1', 'State', 5)");
    Testing::FormDriver form("frmTaxCodes");
    // These two rows are never saved. Were City still in row 2 after the lookup, the rate would
    // read 7.50 and the save would add DCHO2 to a code that owns DCHO1 alone.
    pickAuthority(form, 1, "State");
    pickAuthority(form, 2, "City");
    MastersTesting::AnswerNextLookup("Import");
    form.find<QToolButton>("imgTaxCode").click();
    EXPECT_EQ(form.text("txtTaxCode"), "3");
    EXPECT_EQ(form.text("cboTaxType"), "Purchase");
    EXPECT_EQ(form.text("txtTaxRate"), "5.00");
    EXPECT_EQ(form.cellText("Flex", 2, 1), "");
    form.trigger("Save");
    EXPECT_EQ(stored("DCHO3"), "Import Purchase 5: DCHO1=5");
}

// The other user's change leaves the master row as it was, so a check of that row alone would let
// this save through and put DCHO1 back. What was shown has to be compared with the stored details
// as well.
TEST_P(TaxCodesTest, AnUpdateOverAnotherUsersChangeOfTheAuthoritiesAloneIsRefused) {
    db().execute("INSERT INTO TaxCodeMaster (Tax_Code, Company_Prefix, Branch_Prefix, Tax_Description, Tax_Type, "
                 "Tax_Rate, DefaultCode) VALUES ('DCHO3', 'DC', 'HO', 'Import', 'Purchase', 5, 1)");
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                 "VALUES ('DCHO3', 'DCHO1', 'State', 5)");
    Testing::FormDriver form("frmTaxCodes");
    MastersTesting::AnswerNextLookup("Import");
    form.find<QToolButton>("imgTaxCode").click();
    // Another user moves the code to another authority at the same rate: the code's own row is as shown.
    db().execute("UPDATE TaxCodeDetails SET TaxAuthorityCode = 'DCHO2', TaxAuthorityName = 'City' "
                 "WHERE TaxCode = 'DCHO3'");
    form.type("txtTaxDescription", "Imports");
    MastersTesting::ExpectRefusedOverAnotherUsersChange([&] { form.trigger("Save"); });
    // The 5 beside DCHO2 is expected: the other user's update changed the authority's code and
    // name but not the rate copied into the detail, although City itself has 2.5.
    EXPECT_EQ(stored("DCHO3"), "Import Purchase 5: DCHO2=5");
}

TEST_P(TaxCodesTest, ACodeOnACashPurchaseIsNotDeletedAnUnusedOneGoesWithItsAuthorities) {
    bool hasColumn = false;
    // The names are compared in capitals so that the case a database reports them in doesn't
    // matter; adding a column that is already there would fail.
    for (const std::string& name : db().columnNames("Cash_Purchase_Master")) hasColumn |= Text::UCase(name) == "TAXCODE";
    if (!hasColumn) db().execute("ALTER TABLE Cash_Purchase_Master ADD COLUMN TaxCode TEXT");
    db().execute("INSERT INTO TaxCodeMaster (Tax_Code, Company_Prefix, Branch_Prefix, Tax_Description, Tax_Type) "
                 "VALUES ('DCHO3', 'DC', 'HO', 'Used', 'Purchase'), ('DCHO4', 'DC', 'HO', 'Free', 'Sales')");
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode) VALUES ('DCHO4', 'DCHO1')");
    db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, TaxCode) VALUES ('DCHOCPU1001', 'DCHO3')");
    Testing::FormDriver form("frmTaxCodes");
    MastersTesting::AnswerNextLookup("Used");
    form.find<QToolButton>("imgTaxCode").click();
    prompter().expectMessage(Information("Cannot delete due to existing transactions"), Prompt::Answer::OK);
    form.trigger("Delete");
    EXPECT_EQ(stored("DCHO3"), "Used Purchase 0:");
    MastersTesting::AnswerNextLookup("Free");
    form.find<QToolButton>("imgTaxCode").click();
    form.trigger("Delete");
    EXPECT_EQ(stored("DCHO4"), "<none>");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TaxCodeDetails").toInt(), 0);
    EXPECT_EQ(form.text("txtTaxCode"), "");
}

}  // namespace

AMB_DATABASE_TEST_SUITE(TaxCodesTest);
