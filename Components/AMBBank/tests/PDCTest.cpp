/*
 * Checks how PDC creates, changes and deletes cheque rows in a real database, with numbers drawn
 * from a counter row in Document_Prefix. Tests start from the valid cheque built by cheque(),
 * alter what they are about, call PDC and read the outcome back through row() and counter(). The
 * expected numbers assume that the counter stands at 1001 when a test begins. Create_PDC works
 * inside a transaction held by its caller, which the concurrent test relies on.
 */
#include "Components/AMBBank/PDC.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "Components/AMBBank/tests/BankFixture.h"

namespace {

using AMBBank::PDC;
using namespace BankTesting;

const Text::DateTime kChequeDate = Text::DateTime::fromDate(2026, 6, 15);

class PDCTest : public BankTest {
protected:
    // Fills in what Create_PDC requires, so a test can spoil one property and know the cause of a
    // refusal. PDCNo and PDCIdentity are left out because creation sets them. The connection is a
    // parameter so that threads can pass their own.
    PDC cheque(Db::Connection* connection) {
        PDC pdc;
        pdc.AdoConnectionObject = connection;
        pdc.CompanyPrefix = "DC";
        pdc.BranchPrefix = "HO";
        pdc.DocumentPrefix = "PDC";
        pdc.PDCDate = kDate;
        pdc.PDCDueDate = kChequeDate;
        pdc.CustomerID = "DCC0001";
        pdc.CustomerName = "First Customer";
        pdc.ChequeAmount = 300;
        pdc.ChequeFCAmount = 300;
        pdc.CurrencyCode = "USD";
        pdc.TransactionType = "Customer Receipt";
        pdc.Status = "Outstanding";
        pdc.Cleared = "No";
        pdc.SourceNo = "DCHORCT1001";
        pdc.SourcePrefix = "RCT";
        pdc.LastUpdate = kStamp;
        return pdc;
    }
    // This is the next number to be given out, not the last one used: after DCHOPDC1001 is stored
    // it reads 1002.
    int64_t counter() {
        return count("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"
                     " AND Document_Prefix = 'PDC'");
    }
    Db::Recordset row(const std::string& pdcNo) {
        return db().query("SELECT * FROM PDC_Master WHERE PDCNo = ?", {pdcNo});
    }
};

TEST_P(PDCTest, NumbersFromTheCounterAndRaisesItAfterStoring) {
    PDC pdc = cheque(&db());
    pdc.CompanyPrefix = " DC ";  // the prefixes are stored trimmed
    ASSERT_TRUE(pdc.Create_PDC()) << pdc.ErrDesc();
    // The number joins the trimmed prefixes DC, HO and PDC with the counter value 1001. Untrimmed
    // blanks would end up inside the key.
    EXPECT_EQ(pdc.PDCNo, "DCHOPDC1001");
    EXPECT_DOUBLE_EQ(pdc.PDCIdentity, 1001);
    EXPECT_EQ(counter(), 1002);
    const Db::Recordset stored = row("DCHOPDC1001");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored["Company_Prefix"].toString(), "DC");
    EXPECT_DOUBLE_EQ(stored["PDC_Identity"].toDouble(), 1001);
    EXPECT_EQ(stored["Currency_Symbol"].toString(), "$");  // from the currency, not the property

    PDC next = cheque(&db());
    ASSERT_TRUE(next.Create_PDC()) << next.ErrDesc();
    EXPECT_EQ(next.PDCNo, "DCHOPDC1002");
}

// What each creator hands over, and the columns a new row then holds.
TEST_P(PDCTest, EachCreatorsPropertiesAreStoredAsTheyCome) {
    struct Case {
        const char* creator;
        const char* type;
        const char* status;
        const char* chequeNo;
        const char* bankName;
        const char* bankId;
        const char* card[3];  // number, name, code
        const char* comments;
        const char* currency;
        bool stamped;
        const char* storedCardNo;  // only the last four digits are ever stored
    };
    // The cases differ in what a creator leaves empty. Currency XXX shows that an unknown currency
    // does not stop creation but leaves the symbol empty.
    const Case cases[] = {
        {"receipt by cheque", "Customer Receipt", "Outstanding", "004512", "City Bank", "DCHOAS11102", {"", "", ""},
         "Ref 12", "USD", true, ""},
        {"payment by card", "Vendor Payment", "In Transit", "", "", "DCHOAS11101",
         {"4111 1111 1111 4242", "Visa", "VS"}, "", "USD", true, "**** **** **** 4242"},
        {"receipt re-processed", "General Receipt", "Outstanding", "004513", "Town Bank", "", {"", "", ""}, "",
         "USD", false, ""},
        {"cash memo", "Cash Memo", "Outstanding", "77", "City Bank", "", {"", "", ""}, "Memo note", "XXX", true, ""},
        {"cash purchase", "Cash Purchase", "In Transit", "501", "Main Bank", "DCHOAS11102", {"", "", ""}, "", "USD",
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        PDC pdc = cheque(&db());
        pdc.TransactionType = c.type;
        pdc.Status = c.status;
        pdc.ChequeNo = c.chequeNo;
        pdc.BankName = c.bankName;
        pdc.BankID = c.bankId;
        // The leading blank must not survive: an empty card number has to be stored as empty, and
        // 4111 1111 1111 4242 as its masked form with 4242 at the end.
        pdc.CreditCardNo = std::string(" ") + c.card[0];
        pdc.CreditCardName = c.card[1];
        pdc.CreditCardCode = c.card[2];
        pdc.PDCComments = c.comments;
        pdc.CurrencyCode = c.currency;
        // Without a time stamp the row must hold an empty one, so creation does not fill in the
        // current time.
        if (!c.stamped) pdc.LastUpdate = {};
        ASSERT_TRUE(pdc.Create_PDC()) << pdc.ErrDesc();

        const Db::Recordset stored = row(pdc.PDCNo);
        // For the columns checked through this helper an empty property must become null, which is
        // tested with isNull so that a stored empty text would fail.
        auto optional = [&](const char* column, const std::string& value) {
            SCOPED_TRACE(column);
            if (value.empty()) {
                EXPECT_TRUE(stored[column].isNull());
            } else {
                EXPECT_EQ(stored[column].toString(), value);
            }
        };
        optional("ChequeNo", c.chequeNo);
        optional("BankName", c.bankName);
        optional("BankID", c.bankId);
        optional("PDC_Comments", c.comments);
        EXPECT_EQ(stored["TransactionType"].toString(), c.type);
        EXPECT_EQ(stored["Status"].toString(), c.status);
        EXPECT_EQ(stored["Cleared"].toString(), "No");
        EXPECT_EQ(stored["CreditCard_No"].toString(), c.storedCardNo);
        EXPECT_EQ(stored["CreditCard_Name"].toString(), c.card[1]);
        EXPECT_EQ(stored["CreditCard_Code"].toString(), c.card[2]);
        EXPECT_EQ(stored["Currency_Symbol"].toString(), std::string(c.currency) == "USD" ? "$" : "");
        EXPECT_EQ(stored["Source_No"].toString(), "DCHORCT1001");
        EXPECT_EQ(stored["PDCDueDate"].toDateTime(), kChequeDate);
        EXPECT_EQ(stored["Last_Update"].toDateTime(), c.stamped ? kStamp : Text::DateTime());
        EXPECT_EQ(stored["SavedYN"].toInt(), 0);
    }
    // Five rows were created, starting from 1001, so the counter stands at 1006.
    EXPECT_EQ(counter(), 1006);
}

TEST_P(PDCTest, RefusalsWriteNothingAndRaiseNoCounter) {
    struct Case {
        const char* what;
        std::function<void(PDC&)> spoil;
        const char* message;
    };
    // Most cases spoil two properties at once and expect the message for the first, which fixes
    // the order of the checks: connection, company, document prefix, branch, party, date, type. A
    // prefix made only of blanks counts as missing. The last case passes these checks and fails
    // because branch BR has no counter.
    const Case cases[] = {
        {"no connection", [](PDC& p) { p.AdoConnectionObject = nullptr; p.CompanyPrefix = ""; }, "Invalid Connection."},
        {"blank company", [](PDC& p) { p.CompanyPrefix = "  "; p.DocumentPrefix = ""; }, "Invalid Company Prefix."},
        {"no document prefix", [](PDC& p) { p.DocumentPrefix = ""; p.BranchPrefix = ""; }, "Invalid Document Prefix."},
        {"no branch", [](PDC& p) { p.BranchPrefix = ""; p.CustomerID.clear(); }, "Invalid Branch Prefix."},
        {"no party", [](PDC& p) { p.CustomerID.clear(); p.PDCDate = {}; }, "Invalid Customer Code."},
        {"no date", [](PDC& p) { p.PDCDate = {}; p.TransactionType.clear(); }, "Invalid PDC Date."},
        {"no type", [](PDC& p) { p.TransactionType.clear(); }, "Invalid Transaction Type."},
        {"unknown type", [](PDC& p) { p.TransactionType = "Employee Receipt"; }, "Invalid Transaction Type."},
        {"no counter for the branch", [](PDC& p) { p.BranchPrefix = "BR"; },
         "There is no PDC document counter for company DC, branch BR."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PDC pdc = cheque(&db());
        c.spoil(pdc);
        EXPECT_FALSE(pdc.Create_PDC());
        EXPECT_EQ(pdc.ErrDesc(), c.message);
    }

    // A counter set back behind its rows must not overwrite a stored cheque.
    PDC first = cheque(&db());
    // This row gets number 1001, as the message below confirms, so none of the refusals above
    // raised the counter.
    ASSERT_TRUE(first.Create_PDC()) << first.ErrDesc();
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 1001 WHERE Document_Prefix = 'PDC'");
    PDC again = cheque(&db());
    // A different customer makes an overwrite visible: the stored row must still name DCC0001
    // afterwards. The counter also has to stay at 1001, and the single row shows that the earlier
    // refusals stored nothing.
    again.CustomerID = "DCC0002";
    EXPECT_FALSE(again.Create_PDC());
    EXPECT_EQ(again.ErrDesc(), "PDC Number DCHOPDC1001 already exists: the PDC document counter is behind its rows.");
    EXPECT_EQ(row("DCHOPDC1001")["CustomerID"].toString(), "DCC0001");
    EXPECT_EQ(counter(), 1001);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDC_Master"), 1);
}

TEST_P(PDCTest, StatusMovesOnceOutOfAnOpenStateAndNeverOutOfAFinalOne) {
    PDC pdc = cheque(&db());
    ASSERT_TRUE(pdc.Create_PDC()) << pdc.ErrDesc();
    // A status change needs only the connection, the number, the new status and the time stamp, so
    // none of the other properties are filled in.
    PDC change;
    change.AdoConnectionObject = &db();
    change.PDCNo = pdc.PDCNo;
    change.LastUpdate = kStamp;
    struct Step {
        const char* status;
        bool moves;
    };
    // The cheque starts as Outstanding, moves to In Transit and then to Cleared, which is final.
    // The two later steps are refused, and the message names the stored status, not the requested
    // one.
    for (const Step& step : {Step{"In Transit", true}, Step{"Cleared", true}, Step{"Returned", false},
                             Step{"Outstanding", false}}) {
        SCOPED_TRACE(step.status);
        change.Status = step.status;
        EXPECT_EQ(change.Update_Status(), step.moves);
        if (!step.moves) {
            EXPECT_EQ(change.ErrDesc(), "PDC Number DCHOPDC1001 is already Cleared: its status cannot change.");
        }
    }
    EXPECT_EQ(row("DCHOPDC1001")["Status"].toString(), "Cleared");
    db().execute("UPDATE PDC_Master SET Status = 'DIS HONOURED'");  // final in any letter case
    change.Status = "Cleared";
    EXPECT_FALSE(change.Update_Status());

    // The Cleared column is separate from Status: it can still be changed although the status is
    // now final.
    change.Cleared = "Yes";
    EXPECT_TRUE(change.Update_Cleared()) << change.ErrDesc();
    EXPECT_EQ(row("DCHOPDC1001")["Cleared"].toString(), "Yes");

    PDC missing = change;
    missing.PDCNo = "DCHOPDC9999";
    EXPECT_FALSE(missing.Update_Status());
    EXPECT_EQ(missing.ErrDesc(), "PDC Number does not exists");
    EXPECT_FALSE(missing.Update_Cleared());
    EXPECT_FALSE(missing.Exist_PDC());
    EXPECT_EQ(missing.ErrDesc(), "PDC Number does not exists");
    EXPECT_FALSE(missing.Delete_PDC());
    EXPECT_EQ(missing.ErrDesc(), "PDC Number does not exists");
    missing.PDCNo.clear();
    EXPECT_FALSE(missing.Exist_PDC());
    // The text is compared exactly, so the trailing blank is part of what Exist_PDC reports;
    // Delete_PDC reports the same words without it.
    EXPECT_EQ(missing.ErrDesc(), "Invalid PDC Number. ");
    EXPECT_FALSE(missing.Delete_PDC());
    EXPECT_EQ(missing.ErrDesc(), "Invalid PDC Number.");

    EXPECT_TRUE(change.Exist_PDC()) << change.ErrDesc();
    // A final status blocks further status changes but not deletion.
    EXPECT_TRUE(change.Delete_PDC()) << change.ErrDesc();
    EXPECT_TRUE(row("DCHOPDC1001").empty());
}

// Each creator numbers inside its own transaction; the counter row keeps them apart.
TEST_P(PDCTest, ConcurrentCreatorsGetDistinctNumbers) {
    if (engine() == Testing::Engine::SQLite) GTEST_SKIP() << "one writer per SQLite database and process";
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    // Sized before the threads start, and each thread appends only to its own inner list, so no
    // lock is needed.
    std::vector<std::vector<std::string>> numbers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread opens its own connection, so its transaction is separate from those of
            // the others.
            auto connection = connect();
            for (int i = 0; i < kEach; ++i) {
                Db::Transaction transaction(*connection);
                PDC pdc = cheque(connection.get());
                // A thread that fails stops early without committing. Its list then has fewer than
                // 25 entries, which the size check after the joins reports. Numbers are recorded
                // only once they are committed.
                if (!pdc.Create_PDC()) return;
                transaction.commit();
                numbers[static_cast<size_t>(t)].push_back(pdc.PDCNo);
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::set<std::string> distinct;
    for (const auto& list : numbers) {
        EXPECT_EQ(list.size(), static_cast<size_t>(kEach));
        distinct.insert(list.begin(), list.end());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDC_Master"), kThreads * kEach);
    // Four threads with 25 cheques each make 100 rows, so the counter must read 1101. Together
    // with 100 distinct numbers this shows that no number was given twice and none was skipped.
    EXPECT_EQ(counter(), 1001 + kThreads * kEach);
}

AMB_DATABASE_TEST_SUITE(PDCTest);

}  // namespace
