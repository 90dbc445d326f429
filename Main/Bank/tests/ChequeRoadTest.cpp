// One received cheque's road through the forms, on both engines: a cash memo paid by cheque and
// processed by the sales library, banked with the deposit form and cleared with the register.

#include "Components/AMBSales/tests/CashMemoFixture.h"
#include "Main/Bank/ChequeGrids.h"
#include "Main/Bank/tests/BankFormsFixture.h"

#include <QRadioButton>

namespace {

using BankFormsTesting::ChooseCell;
using BankFormsTesting::Flex;
using BankFormsTesting::TickCell;
using Testing::FormDriver;

// Stacks the bank forms' fixture on the cash memo fixture, so one case can save a memo through the
// sales library and then drive the deposit and register windows over it.
class ChequeRoadTest : public BankFormsTesting::BankFormTest<CashMemoTesting::CashMemoTest> {
protected:
    void SetUpCase() override {
        BankFormTest::SetUpCase();
        // This row ties the name "First Bank", which the deposit form is given below, to account
        // DCHOAS11102, whose ledger and balance the case measures. Change the name or the account
        // here and the checks below must follow.
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Bank_Account_Name,"
                     " Account_No, Account_Name, Bank_Name, Next_Check_No) VALUES ('DC', 'HO', '0012-345678',"
                     " 'Main Current', 'DCHOAS11102', 'Cash At Bank', 'First Bank', 1)");
    }

    // A memo of one service line of 250.00 paid by cheque 100777 dated today; its final number.
    std::string memoPaidByCheque() {
        auto lines = grid({{.code = "SV1", .qty = "1", .amount = "250"}});
        CashMemoTesting::CashMemo m = memo(lines.get());
        m.CurrencyCode = "USD";
        // All four totals repeat the grid's single line, 1 x 250, so they change together with it.
        m.CashMemoSubTotal = m.CashMemoFCSubTotal = m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = 250;
        m.PaymentType = "Cheque";
        m.ChequeNo = "100777";
        m.ChequeBank = "First Bank";
        m.ChequeDate = BankFormsTesting::Today();
        // EXPECT is used because GoogleTest's fatal ASSERT macros need a function returning void.
        // A failure here does not stop the helper; the caller stops when the number comes back
        // empty.
        EXPECT_TRUE(save(m)) << m.ErrDesc();
        Db::Transaction transaction(db());
        // Processing starts from a fresh object that is given the saved number and the prefixes
        // but none of the memo's content.
        CashMemoTesting::CashMemo p;
        p.AdoDBConnectionObject = &db();
        p.ADOConnectionString = connectionString();
        p.CashMemoNo = m.CashMemoNo;
        p.SalesLogPrefix = "SLG";
        p.StockMovementPrefix = "STM";
        p.LastUpdate = CashMemoTesting::kSaved;
        EXPECT_TRUE(p.Process_CashMemo()) << p.ErrDesc();
        transaction.commit();
        // Read after processing, since the caller finds the cheque and the memo's balance by this
        // number.
        return p.CashMemoNo;
    }
    double bankDebits() {
        // Sums the whole account, not one cheque, so the expected 250 holds while nothing else
        // debits this bank in the case. COALESCE turns an account without lines into 0.
        return number("SELECT COALESCE(SUM(BL_Debit_Amount), 0) FROM Bank_Ledger WHERE Account_No = 'DCHOAS11102'");
    }
    double bankBalance() {
        return number("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = 'DCHOAS11102'");
    }
};

TEST_P(ChequeRoadTest, AMemoChequeIsBankedAndThenClearedIntoItsBank) {
    const std::string memoNo = memoPaidByCheque();
    ASSERT_FALSE(memoNo.empty());
    // Taken after the memo is processed, so later differences come from banking and clearing
    // alone.
    const double before = bankBalance();
    {
        // The inner block destroys the deposit form before the register opens.
        FormDriver deposit = FormDriver::ForRight(603);
        ASSERT_EQ(Flex(deposit).grid().text(1, Bank::DepositColumn::ChequeNo), "100777");
        EXPECT_EQ(Flex(deposit).grid().text(1, Bank::DepositColumn::Amount), "250.00");
        TickCell(deposit, 1, Bank::DepositColumn::Tick);
        ChooseCell(deposit, 1, Bank::DepositColumn::DepositBank, "First Bank");
        deposit.trigger("Process");
    }
    const Db::Recordset banked = db().query("SELECT * FROM PDC_Master WHERE Source_No = ?", {memoNo});
    EXPECT_EQ(banked["Status"].toString(), "In Transit");
    EXPECT_EQ(banked["BankID"].toString(), "DCHOAS11102");
    EXPECT_DOUBLE_EQ(bankBalance(), before);  // banking posts nothing

    FormDriver cheques = FormDriver::ForRight(604);
    // The received cheques are chosen before row 1 is read as the memo's cheque.
    cheques.find<QRadioButton>("opnReceived").click();
    ASSERT_EQ(Flex(cheques).grid().text(1, Bank::RegisterColumn::ChequeNo), "100777");
    ChooseCell(cheques, 1, Bank::RegisterColumn::Status, "Cleared");
    cheques.trigger("Process");
    // Queried anew, because the earlier recordset was read before clearing.
    const Db::Recordset cleared = db().query("SELECT * FROM PDC_Master WHERE Source_No = ?", {memoNo});
    EXPECT_EQ(cleared["Status"].toString(), "Cleared");
    EXPECT_EQ(cleared["Cleared"].toString(), "Yes");
    EXPECT_DOUBLE_EQ(bankDebits(), 250);
    EXPECT_DOUBLE_EQ(bankBalance(), before + 250);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {memoNo}), 0);
}

}  // namespace

AMB_DATABASE_TEST_SUITE(ChequeRoadTest);
