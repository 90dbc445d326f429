// Voucher types, driven as a user would on both engines: the prefix and name checks, the new
// row's number series, renames and the confined delete.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"

namespace {

using ProgramTesting::Information;

// Builds a message without an icon. An empty name and a short prefix are answered with this kind,
// duplicates with Information, and the expected messages keep the two apart.
Prompt::Message Plain(std::string text) {
    return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}};
}

// The caption of Save tells which mode the form is in: &Save for a type not stored yet, &Update
// once it is. The tests read it through saveCaption.
class VoucherTypeTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        // Vouchers carry their type's prefix once the voucher library's schema step has run.
        if (db().columnNames("Voucher_Master").size() < 10)
            db().execute("ALTER TABLE Voucher_Master ADD COLUMN Document_Prefix TEXT");
    }
    // Company, branch, name, type, right and next numbers of each row of that prefix: a series
    // without a temporary counter yet draws its first temporary number where its final one stands.
    std::vector<std::string> rows(const std::string& prefix) {
        std::vector<std::string> list;
        // The last part of each string reads final/temporary: 1002/1001 means the final series has
        // moved on while the temporary counter still stands at 1001. The LEFT JOIN keeps prefixes
        // without a counter row; an inner join would drop them from the list and make a stored
        // type look deleted.
        for (Db::Recordset rs = db().query("SELECT p.*, COALESCE(t.Temp_Next_No, p.Document_Next_No) AS Temp_Next_No "
                                           "FROM Document_Prefix p LEFT JOIN Document_Temp_Counter t ON "
                                           "t.Company_Prefix = p.Company_Prefix AND t.Branch_Prefix = p.Branch_Prefix "
                                           "AND t.Document_Prefix = p.Document_Prefix WHERE p.Document_Prefix = ? "
                                           "ORDER BY p.Company_Prefix, p.Branch_Prefix",
                                           {prefix});
             !rs.eof(); rs.moveNext())
            list.push_back(rs["Company_Prefix"].toString() + rs["Branch_Prefix"].toString() + " " +
                           rs["Document_Name"].toString() + " " + rs["Document_Type"].toString() + " " +
                           rs["Rights_No"].toString() + " " + rs["Document_Next_No"].toString() + "/" +
                           rs["Temp_Next_No"].toString());
        return list;
    }
    // The list fills when it drops down, not when the form opens.
    static void dropDown(Testing::FormDriver& form) {
        // Has to run before a type is chosen by name, since the list holds nothing to choose until
        // then. Hiding the popup at once leaves the form free for the next step.
        auto& names = form.find<QComboBox>("cboVoucher");
        names.showPopup();
        names.hidePopup();
    }
    static std::string saveCaption(const Testing::FormDriver& form) { return form.action("Save").text().toStdString(); }
    static std::string status(const Testing::FormDriver& form) {
        return form.find<QLabel>("lblStatus").text().toStdString();
    }
};

TEST_P(VoucherTypeTest, ANewTypeTakesItsPrefixInCapitalsAndStartsBothSeriesAt1001) {
    Testing::FormDriver form("frmVoucherType");
    EXPECT_EQ(saveCaption(form), "&Save");
    // The apostrophe is stored as a tilde, Owner~s Draw, and turned back for the list. The prefix
    // loses the 1 and the hyphen as it is typed, giving owd, and becomes OWD only on saving.
    form.type("cboVoucher", "Owner's Draw");
    form.type("txtPrefix", "o1w-d");  // only letters pass
    EXPECT_EQ(form.text("txtPrefix"), "owd");
    form.trigger("Save");
    EXPECT_EQ(rows("OWD"), std::vector<std::string>{"DCHO Owner~s Draw Voucher 505 1001/1001"});
    EXPECT_EQ(saveCaption(form), "&Update");
    EXPECT_EQ(status(form), "Saved");
    // The prefix identifies the stored type, so it is locked after the first save and just the
    // name stays open to change.
    EXPECT_FALSE(form.find<QLineEdit>("txtPrefix").isEnabled());

    form.type("cboVoucher", "Owner's Drawings");  // a rename keeps the prefix
    form.trigger("Save");
    EXPECT_EQ(rows("OWD"), std::vector<std::string>{"DCHO Owner~s Drawings Voucher 505 1001/1001"});
    dropDown(form);
    EXPECT_GE(form.find<QComboBox>("cboVoucher").findText("Owner's Drawings"), 0);  // listed with its apostrophe
}

TEST_P(VoucherTypeTest, RefusalsWriteNothingAndKeepTheTyping) {
    struct Case {
        const char* name;
        const char* prefix;
        Prompt::Message message;
    };
    // Three spaces have the right length and are still refused, so spaces don't count as a prefix.
    // adj and journal voucher collide with entries stored in other capitals, so both comparisons
    // ignore case. The last case has a well-formed prefix, which leaves the name as the reason for
    // the refusal.
    const Case cases[] = {
        {"", "ABC", Plain("Voucher Type Should not be empty")},
        {"Petty Cash", "AB", Plain("Enter the Prefix in length of 3 characters.")},
        {"Petty Cash", "   ", Plain("Enter the Prefix in length of 3 characters.")},
        {"Petty Cash", "adj", Information("Voucher Prefix is already exists!")},  // an inventory prefix
        {"journal voucher", "PCV", Information("Voucher Type is already exists!")},
    };
    const auto before = db().scalar("SELECT COUNT(*) FROM Document_Prefix").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.text);
        // A new form for each case keeps the typing left by the refusal before it out of the next
        // one.
        Testing::FormDriver form("frmVoucherType");
        form.type("cboVoucher", c.name);
        form.type("txtPrefix", c.prefix);
        prompter().expectMessage(c.message, Prompt::Answer::OK);
        form.trigger("Save");
        EXPECT_EQ(form.text("cboVoucher"), c.name);
        EXPECT_EQ(saveCaption(form), "&Save");
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Document_Prefix").toInt(), before);
}

TEST_P(VoucherTypeTest, ARenameOntoAnotherTypesNameIsRefused) {
    Testing::FormDriver form("frmVoucherType");
    dropDown(form);
    form.choose("cboVoucher", "Bank Voucher");
    EXPECT_EQ(form.text("txtPrefix"), "BKV");
    // The search for a name already taken must leave out the type being renamed, or BANK VOUCHER
    // would collide with its own stored row.
    form.type("cboVoucher", "BANK VOUCHER");  // its own name in other capitals: rewritten
    form.trigger("Save");
    EXPECT_EQ(rows("BKV"), std::vector<std::string>{"DCHO BANK VOUCHER Voucher 505 1001/1001"});
    form.type("cboVoucher", "Journal Voucher");
    prompter().expectMessage(Information("Voucher Type is already exists!"), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(rows("BKV"), std::vector<std::string>{"DCHO BANK VOUCHER Voucher 505 1001/1001"});
}

TEST_P(VoucherTypeTest, ARenameOverAnotherUsersRenameIsRefusedButNotOverAVoucherNumbered) {
    Testing::FormDriver form("frmVoucherType");
    dropDown(form);
    form.choose("cboVoucher", "Bank Voucher");
    // Another user numbers a voucher of the type: its name is as shown, so the rename goes through.
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 1002 WHERE Document_Prefix = 'BKV'");
    // The rename is checked against the name alone. The next number has moved to 1002 since the
    // form read the row, and it must neither block the rename nor be written back as it was.
    form.type("cboVoucher", "Bank Payments");
    form.trigger("Save");
    EXPECT_EQ(rows("BKV"), std::vector<std::string>{"DCHO Bank Payments Voucher 505 1002/1001"});

    // Another user renames it: this rename is refused and theirs stays.
    db().execute("UPDATE Document_Prefix SET Document_Name = 'Bank Receipts' WHERE Document_Prefix = 'BKV'");
    // After its own save the form goes by Bank Payments as the name last shown; the stored Bank
    // Receipts differs from it, which is what gets this rename refused.
    form.type("cboVoucher", "Bank Transfers");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(rows("BKV"), std::vector<std::string>{"DCHO Bank Receipts Voucher 505 1002/1001"});
}

TEST_P(VoucherTypeTest, DeleteRemovesOnlyThisBranchsTypeAndNotWhileAVoucherCarriesIt) {
    // Two more BKV rows that must survive: one has the same branch under another company, the
    // other the same company with another branch. A delete that left out either condition would
    // take one of them along.
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name, "
                 "Document_Type, Rights_No) VALUES ('XY', 'HO', 'BKV', 'Bank Voucher', 'Voucher', 505), "
                 "('DC', 'B2', 'BKV', 'Bank Voucher', 'Voucher', 505)");
    const Prompt::Message question{"Are you sure you want to delete this record ?", "Ambrel", Prompt::Buttons::YesNo,
                                   Prompt::Icon::Question, Prompt::DefaultButton::Second};
    Testing::FormDriver form("frmVoucherType");
    // This voucher belongs to company XY and branch B2, not to the form's DC and HO, and it still
    // blocks the delete: the check goes by the prefix across companies and branches. It also comes
    // before the question, so the refusal is the one message expected.
    db().execute("INSERT INTO Voucher_Master (Voucher_No, Company_Prefix, Branch_Prefix, Document_Prefix) "
                 "VALUES ('XYB2JVR1001', 'XY', 'B2', 'JVR')");
    dropDown(form);
    form.choose("cboVoucher", "Journal Voucher");
    prompter().expectMessage(Information("Cannot delete due to existing transactions"), Prompt::Answer::OK);
    form.trigger("Delete");
    EXPECT_EQ(rows("JVR").size(), 1u);

    form.choose("cboVoucher", "Bank Voucher");
    prompter().expectMessage(question, Prompt::Answer::No);
    form.trigger("Delete");
    EXPECT_EQ(rows("BKV").size(), 3u);
    prompter().expectMessage(question, Prompt::Answer::Yes);
    form.trigger("Delete");
    EXPECT_EQ(rows("BKV"), (std::vector<std::string>{"DCB2 Bank Voucher Voucher 505 1001/1001",
                                                       "XYHO Bank Voucher Voucher 505 1001/1001"}));
    EXPECT_EQ(status(form), "Deleted");
    EXPECT_EQ(form.text("cboVoucher"), "");
    EXPECT_EQ(saveCaption(form), "&Save");
}

TEST_P(VoucherTypeTest, DeleteOfATypeNotStoredOnlyClearsTheForm) {
    Testing::FormDriver form("frmVoucherType");
    dropDown(form);
    form.choose("cboVoucher", "Bank Voucher");  // leaves its prefix in the hidden list
    form.trigger("New");
    // Neither this name nor PCX is stored. If the delete went by the prefix left over from Bank
    // Voucher, the BKV row would vanish, which is why the test ends by reading it.
    form.type("cboVoucher", "Petty Cash");
    form.type("txtPrefix", "PCX");
    form.trigger("Delete");  // no question, nothing deleted
    EXPECT_EQ(form.text("cboVoucher"), "");
    EXPECT_EQ(form.text("txtPrefix"), "");
    EXPECT_EQ(rows("BKV"), std::vector<std::string>{"DCHO Bank Voucher Voucher 505 1001/1001"});
}

}  // namespace

AMB_DATABASE_TEST_SUITE(VoucherTypeTest);
