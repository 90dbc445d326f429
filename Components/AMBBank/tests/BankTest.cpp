/*
 * Tests the list of bank accounts and the raising of cheque numbers. Bank is a card object: a test
 * fills its public fields, calls a verb such as Save_Bank, Update_Bank or Get_Bank, and reads the
 * Boolean answer and ErrDesc. The card is given a connection string instead of the fixture's
 * connection, while the tests set up and check rows through db(). One test lets two processes save
 * the same number at the same time, and the last two cover NextChequeNumber on bare values and
 * RaiseNextChequeNo on stored cards.
 */
#include "Components/AMBBank/Bank.h"

#include "Components/AMBBank/Allocation.h"

#include <gtest/gtest.h>

#include <functional>

#include "Components/AMBBank/tests/BankFixture.h"

namespace {

using AMBBank::Bank;
using namespace BankTesting;

class BankAccountTest : public BankTest {
protected:
    // Fills in what Save_Bank asks for, so a test can spoil or change just the field it is about.
    // Nothing is stored until a verb is called.
    Bank card(const std::string& accountNo, const std::string& name) {
        Bank bank;
        bank.ConnectionString = connectionString();
        bank.Accountno = accountNo;
        bank.AccountName = name;
        bank.BankName = "Harbour Bank";
        bank.BankAddress = "1 Quay Street";
        bank.NextCheckNo = "5001";
        bank.BankAccountNo = "900-1";
        bank.BankAccountName = "Trading account";
        bank.LastUpdate = kStamp;
        return bank;
    }
    Db::Recordset row(const std::string& accountNo) {
        return db().query("SELECT * FROM Bank_List WHERE Account_No = ?", {accountNo});
    }
};

TEST_P(BankAccountTest, VerbsAnswerAsTheCardsInTheListSay) {
    db().execute("INSERT INTO Bank_List (Account_No, Account_Name, Bank_Name, Last_Update) VALUES (?, ?, ?, ?)",
                 {"DCHOAS11107", "Bare Account", "Bare Bank", kStamp});
    struct Case {
        const char* what;
        std::function<void(Bank&)> prepare;
        // A pointer to the member function under test, so that one loop can run different verbs on
        // a fresh card.
        bool (Bank::*verb)();
        bool result;
        const char* message;  // ErrDesc after a False
    };
    // The cases share one database and run in order. The save that succeeds stands last because it
    // puts DCHOAS11108 and New Account into the list, and the update refusals before it depend on
    // their absence. It also shows that a bank name may be missing, while an address may not.
    const Case cases[] = {
        {"load an unknown account", [](Bank& b) { b.Accountno = "DCHOAS19999"; }, &Bank::Get_Bank, false,
         "Account No Does not Exits."},
        {"load without an account", [](Bank& b) { b.Accountno.clear(); }, &Bank::Get_Bank, false,
         "Account No Does not Exits."},
        {"the same identity in another branch", [](Bank& b) { b.Accountno = "DCBRAS11102"; }, &Bank::Exist_AccountNo,
         false, "Account Number does not exists"},
        {"save a number in use", [](Bank& b) { b.Accountno = kBank; }, &Bank::Save_Bank, false,
         "Account Number Already Exits."},
        {"save a new number under a name in use", [](Bank& b) { b.AccountName = "Main Bank Account"; },
         &Bank::Save_Bank, false, "Account Name Already Exits."},
        {"save without an address", [](Bank& b) { b.BankAddress.clear(); }, &Bank::Save_Bank, false,
         "Invalid Bank Address."},
        {"save a cheque number that is no number", [](Bank& b) { b.NextCheckNo = "12A"; }, &Bank::Save_Bank, false,
         "Invalid Next Cheque Number: enter a whole number."},
        {"update under a name the list lacks", [](Bank& b) { b.Accountno = kBank; }, &Bank::Update_Bank, false,
         "Account Name Does not Exits."},
        {"update an unknown account", [](Bank& b) { b.AccountName = "Main Bank Account"; }, &Bank::Update_Bank,
         false, "Account Number Does not Exits."},
        {"save without a bank name", [](Bank& b) { b.BankName.clear(); }, &Bank::Save_Bank, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Number and name are both free here. A save is therefore refused for what prepare
        // changed, and an update for the half that prepare left alone: with kBank as the number,
        // the name New Account is still unknown.
        Bank bank = card("DCHOAS11108", "New Account");
        c.prepare(bank);
        EXPECT_EQ((bank.*c.verb)(), c.result);
        if (!c.result) {
            EXPECT_EQ(bank.ErrDesc(), c.message);
        }
    }
    EXPECT_EQ(row(kBank)["Bank_Account_No"].toString(), "100-200-300");  // untouched by the refusals
    // The bare account and the one successful save join the two rows that were there before: 2 + 1
    // + 1 = 4.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_List").toInt(), 4);
}

TEST_P(BankAccountTest, SavedCardsLoadBackAndUpdatesKeepNumberAndName) {
    Bank saved = card("DCHOAS11108", "New Account");
    ASSERT_TRUE(saved.Save_Bank()) << saved.ErrDesc();
    Db::Recordset stored = row("DCHOAS11108");
    EXPECT_EQ(stored["Next_Check_No"].toInt(), 5001);
    EXPECT_TRUE(stored["Company_Prefix"].isNull());

    Bank blank = card("DCHOAS11109", "Blank Cheques");
    // An empty cheque number is accepted and stored as Null, whereas text such as 12A is refused.
    blank.NextCheckNo.clear();
    ASSERT_TRUE(blank.Save_Bank()) << blank.ErrDesc();
    EXPECT_TRUE(row("DCHOAS11109")["Next_Check_No"].isNull());

    Bank loaded;
    loaded.ConnectionString = connectionString();
    loaded.Accountno = "DCHOAS11109";
    loaded.NextCheckNo = "77";  // an empty column leaves the property as it was
    ASSERT_TRUE(loaded.Get_Bank()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.NextCheckNo, "77");
    EXPECT_EQ(loaded.AccountName, "Blank Cheques");
    EXPECT_EQ(loaded.BankAddress, "1 Quay Street");
    EXPECT_EQ(loaded.LastUpdate, kStamp);

    // Update_Bank needs both the number and the name to be in the list, so these two repeat the
    // saved card and the other fields bring the changes.
    Bank changed = card("DCHOAS11108", "New Account");
    changed.BankName = "Other Bank";
    changed.NextCheckNo = "6000";
    ASSERT_TRUE(changed.Update_Bank()) << changed.ErrDesc();
    // The same object is loaded again. This time the column holds a value, so 6000 replaces the 77
    // that survived the first load.
    loaded.Accountno = "DCHOAS11108";
    ASSERT_TRUE(loaded.Get_Bank()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.BankName, "Other Bank");
    EXPECT_EQ(loaded.NextCheckNo, "6000");
    EXPECT_EQ(loaded.AccountName, "New Account");

    // A stored card whose optional columns are Null still loads.
    loaded.Accountno = kBank;
    EXPECT_TRUE(loaded.Get_Bank()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.NextCheckNo, "100");
}

// Both processes save the same number but under different names, so a check of names cannot settle
// the race: one of them must lose on the number. Twenty rounds give the timing a chance to fall
// either way.
TEST_P(BankAccountTest, TwoSaversOfOneNumberLeaveOneRow) {
    const std::string cs = connectionString();
    auto save = [cs](const char* name) {
        Bank bank;
        bank.ConnectionString = cs;
        bank.Accountno = "DCHOAS11108";
        bank.AccountName = name;
        // Save_Bank refuses a card without an address, which would end both saves before they
        // could compete.
        bank.BankAddress = "Quay";
        return bank.Save_Bank();
    };
    for (int round = 0; round < 20; ++round) {
        db().execute("DELETE FROM Bank_List WHERE Account_No = 'DCHOAS11108'");
        // The child saves while the parent goes on to its own save. Each call builds its own Bank
        // from the connection string, so the two processes share no card.
        const pid_t child = InChildProcess([&] { return save("Saved by the other"); });
        const bool saved = save("Saved here");
        const int other = ExitCode(child);
        // Exit code 0 means that the child saved and 1 that it was refused. With another code
        // there was no race, and the comparison below would prove nothing.
        ASSERT_TRUE(other == 0 || other == 1) << "the other saver did not run";
        EXPECT_NE(saved, other == 0);
        EXPECT_EQ(row("DCHOAS11108").recordCount(), 1u);
    }
}

// A cheque number is raised with the digits its card gave it.
TEST(NextChequeNumber, KeepsTheDigitsOfTheCard) {
    // Text keeps its width as long as the number fits: 0099 becomes 0100, but 999 grows to 1000.
    // Blanks around a number are dropped, 12A and Null come back unchanged, and a value held as an
    // integer stays an integer.
    const struct {
        Db::Value current;
        Db::Value next;
    } cases[] = {
        {"000101", "000102"}, {"0099", "0100"}, {"999", "1000"}, {" 41 ", "42"},
        {"12A", "12A"},       {Db::Value(), Db::Value()},       {int64_t{100}, int64_t{101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current.isNull() ? std::string("Null") : c.current.toString());
        EXPECT_EQ(AMBBank::NextChequeNumber(c.current), c.next);
    }
}

// Every card of the bank account in the branch moves on, each from its own number.
TEST_P(BankAccountTest, TheNextChequeNumberOfEachCardOfTheAccountMovesOn) {
    // Two cards share DCHOAS11109 but stand at different cheque numbers. Writing one common next
    // number to all rows of the account would fail here, since 000101 must become 000102 and 0099
    // must become 0100.
    for (const auto& [card, next] : {std::pair{"900-1", "000101"}, std::pair{"900-2", "0099"}})
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No, Next_Check_No)"
                     " VALUES ('DC', 'HO', ?, 'DCHOAS11109', ?)",
                     {card, next});
    AMBBank::RaiseNextChequeNo(db(), "DCHOAS11109", "HO");
    // Looks the card up by its bank account number, because Account_No is the same in both rows.
    const auto next = [this](const char* card) {
        return db().scalar("SELECT Next_Check_No FROM Bank_List WHERE Bank_Account_No = ?", {card}).toString();
    };
    EXPECT_EQ(next("900-1"), "000102");
    EXPECT_EQ(next("900-2"), "0100");
}

AMB_DATABASE_TEST_SUITE(BankAccountTest);

}  // namespace
