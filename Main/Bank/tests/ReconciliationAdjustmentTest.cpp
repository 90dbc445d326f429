// The bank reconciliation's hand-off to the journal voucher window, both real windows driven as a
// user drives them on both engines: a deposit processed, the worksheet loaded on the bank, Adjust
// opening the voucher on the bank's line, the bank charge typed, saved and processed there, the
// worksheet then listing the charge's line, and the statement reconciled. The books stay balanced.

#include <QLineEdit>

#include <memory>

#include "Main/Accounts/frmVouchers.h"
#include "Main/Accounts/tests/JournalFormFixture.h"
#include "Main/Bank/BankForms.h"
#include "Main/Bank/tests/BankFormsFixture.h"
#include "Main/Toolkit/BankReconciliation.h"

namespace {

namespace VoucherGrid = AMBAccountsExt::VoucherGrid;
using Testing::FormDriver;

class ReconciliationAdjustmentTest : public JournalTesting::JournalFormTest {
protected:
    void SetUpCase() override {
        JournalFormTest::SetUpCase();
        Bank::RegisterForms(Toolkit::Forms());
    }
    int64_t reconciled(const std::string& documentNo) {
        return db().scalar("SELECT MIN(BL_Reconcil_Flag) FROM Bank_Ledger WHERE Document_No = ?", {documentNo})
            .toInt64();
    }
};

TEST_P(ReconciliationAdjustmentTest, TheAdjustingVoucherIsListedOnTheWorksheetAndReconciled) {
    // Cash paid into the bank, before the worksheet is opened.
    FormDriver deposit("frmVouchers");
    deposit.choose("cboVoucher", "Journal Voucher");
    typeLine(deposit, 1, {"General", "11102", "1000", "", "Cash paid in"});
    typeLine(deposit, 2, {"General", "11101", "", "1000", ""});
    deposit.trigger("Process");
    ASSERT_EQ(label(deposit, "lblStatus"), "Processed");

    FormDriver sheet("frmBankReconciliation");
    sheet.type("txtBankIdentity", "11102");
    sheet.pressEnter("txtBankIdentity");
    ASSERT_EQ(sheet.find<QLineEdit>("txtBankNo").text().toStdString(), VoucherTesting::kBank);
    EXPECT_EQ(sheet.cellText("Flex", 1, 4), "JVR7");
    EXPECT_EQ(sheet.cellText("Flex", 2, 4), "");
    EXPECT_EQ(label(sheet, "lblBookBalance"), "1000.00");

    // The statement shows a charge of 15.00 the books do not have yet.
    sheet.trigger("Adjust");
    auto* opened = sheet.form().findChild<Accounts::frmVouchers*>("frmVouchers");
    ASSERT_NE(opened, nullptr);
    FormDriver voucher{std::unique_ptr<QWidget>(opened)};  // closed before the worksheet that owns it
    EXPECT_EQ(voucher.cellText("Flex", 1, VoucherGrid::AccountNo), VoucherTesting::kBank);
    EXPECT_EQ(voucher.cellText("Flex", 1, VoucherGrid::Code), "11102");
    voucher.choose("cboVoucher", "Journal Voucher");
    voucher.typeCell("Flex", 1, VoucherGrid::FCCredit, "15");
    typeLine(voucher, 2, {"General", "51101", "15", "", "Bank charges"});
    voucher.trigger("Save");
    ASSERT_EQ(label(voucher, "lblStatus"), "Saved");
    EXPECT_EQ(sheet.cellText("Flex", 2, 4), "");  // a saved voucher has no bank line yet
    voucher.trigger("Process");
    ASSERT_EQ(label(voucher, "lblStatus"), "Processed");
    ASSERT_EQ(voucher.find<QLineEdit>("txtVoucherNo").text().toStdString(), "DCHOJVR8");

    EXPECT_EQ(sheet.cellText("Flex", 2, 4), "JVR8");
    EXPECT_EQ(sheet.cellText("Flex", 2, 0), "0");
    EXPECT_EQ(sheet.cellText("Flex", 3, 4), "");
    EXPECT_EQ(label(sheet, "lblBookBalance"), "985.00");
    for (int row : {1, 2}) BankFormsTesting::TickCell(sheet, row, 0);
    EXPECT_EQ(label(sheet, "lblEndBalance"), "985.00");
    sheet.type("txtStatementBalance", "985");
    sheet.trigger("Process");
    ASSERT_EQ(label(sheet, "lblStatus"), "Processed");
    EXPECT_EQ(reconciled("DCHOJVR7"), 1);
    EXPECT_EQ(reconciled("DCHOJVR8"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_Reconcil_Detail"), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT UnReconcil_Amount FROM Bank_Reconcil_Master").toDouble(), 0);
    const Db::Params bank{VoucherTesting::kBank};
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", bank).toDouble(),
                     985);
}

AMB_DATABASE_TEST_SUITE(ReconciliationAdjustmentTest);

}  // namespace
