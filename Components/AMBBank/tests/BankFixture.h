#pragma once
// The shipped company DC/HO with two bank accounts in Bank_List ("Cash At Bank" and a second
// one), a plain cash account and an expense account, for the bank library's tests.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"

namespace BankTesting {

inline const Text::DateTime kDate = Text::DateTime::fromDate(2026, 5, 4);
inline const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 5, 4, 11, 20, 0);

inline const std::string kBank = "DCHOAS11102";        // Cash At Bank
inline const std::string kSecondBank = "DCHOAS11105";  // added by the fixture
inline const std::string kCash = "DCHOAS11101";        // Cash In Hand: not a bank account
inline const std::string kCharges = "DCHOEX51101";     // Bank Charges

class BankTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        LedgerChecks::AddAccount(db(), kSecondBank, "DCHOAS111");
        addBank(kBank, "Main Bank Account", "100-200-300");
        addBank(kSecondBank, "Second Bank Account", "400-500-600");
    }

    void addBank(const std::string& accountNo, const Db::Value& accountName, const std::string& bankAccountNo) {
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Bank_Account_Name,"
                     " Account_No, Account_Name, Bank_Name, Next_Check_No) VALUES ('DC', 'HO', ?, ?, ?, ?, ?, 100)",
                     {bankAccountNo, "At bank " + bankAccountNo, accountNo, accountName, "First Bank"});
    }

    double balance(const std::string& accountNo) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo}).toDouble();
    }
    int64_t count(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toInt64(); }
    int64_t bankLines(const std::string& documentNo) {
        return count("SELECT COUNT(*) FROM Bank_Ledger WHERE Document_No = ?", {documentNo});
    }
    int64_t ledgerLines(const std::string& documentNo) {
        return count("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ?", {documentNo});
    }

    // A line of a document on one account, debit or credit.
    static AMBAccounts::PostingLine line(const std::string& accountNo, const std::string& documentNo, double debit,
                                         double credit) {
        AMBAccounts::PostingLine l;
        l.date = kDate;
        l.accountNo = accountNo;
        l.documentNo = documentNo;
        l.documentPrefix = documentNo.substr(4, 3);
        l.description = "Line of " + documentNo;
        l.comments = "Comment";
        l.currencyCode = "USD";
        l.currencySymbol = "$";
        l.debit = l.fcDebit = debit;
        l.credit = l.fcCredit = credit;
        l.lastUpdate = kStamp;
        return l;
    }
};

// Runs work (true: success) in a child process with connections of its own; the child's id.
template <class Work>
pid_t InChildProcess(Work work) {
    const pid_t child = fork();
    if (child == 0) {
        int code = 2;
        try {
            code = work() ? 0 : 1;
        } catch (...) {
        }
        _exit(code);
    }
    return child;
}

// 0: the child's work succeeded; 1: it returned false; anything else: it failed to run.
inline int ExitCode(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Until that many sessions of the connection's database wait for a lock (PostgreSQL): the users
// of a test meet where it means them to.
inline void WaitForLockWaits(Db::Connection& db, int sessions) {
    for (int tries = 0; tries < 1000; ++tries) {
        if (db.scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND"
                      " wait_event_type = 'Lock'")
                .toInt64() >= sessions)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "no " << sessions << " sessions came to wait for a lock";
}

}  // namespace BankTesting
