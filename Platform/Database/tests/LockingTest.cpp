/*
 * Sets two users against each other over one counter row and checks who waits, who fails and which
 * number each one reads. In the first two tests a forked child locks the row, signals through a
 * pipe and holds the lock, so the parent's attempt is sure to meet a held row. The parent then
 * collects the child's exit code before it checks the final counter, because the child has
 * committed by then. The third test needs no child: it uses two connections of one process, on
 * SQLite alone.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Database/Schema.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Database/ConnectionString.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Two users raising one counter, each in a process of its own, as two desktops would.
class LockingTest : public Testing::DatabaseTest {
protected:
    // The insert names no counter value, so the row starts at the table's own default, which the
    // tests take to be 1001.
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
        db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix) VALUES (?, ?, ?)",
                     {"DC", "HO", "SIN"});
    }

    static constexpr const char* kRead =
        "SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Document_Prefix = ?";

    // Reads under the row lock and writes back in the caller's transaction, so no rival can read
    // the same number in between. Returns the number before the raise: from 1001 it returns 1001
    // and stores 1002.
    static int raiseCounter(Db::Connection& c) {
        const int next = c.queryForUpdate(kRead, {"DC", "HO", "SIN"})["Document_Next_No"].toInt();
        c.execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Document_Prefix = ?", {next + 1, "SIN"});
        return next;
    }

    // Another process takes the counter row, tells us, holds it for a while, raises it and commits.
    pid_t holdCounterInOtherProcess(int holdMilliseconds) {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            int status = 1;
            try {
                // The child opens a connection of its own, since one inherited through fork would
                // share its socket or file locks with the parent.
                auto c = connect();
                c->begin();
                // The lock has to be held before the byte is sent, or the parent could reach the
                // row first.
                c->queryForUpdate(kRead, {"DC", "HO", "SIN"});
                (void)!write(ready[1], "x", 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMilliseconds));
                raiseCounter(*c);
                c->commit();
                status = 0;
            } catch (...) {
            }
            // Leaves without the exit handlers and test teardown copied from the parent. After an
            // exception the status is still 1, which the parent's check of the exit code reports.
            _exit(status);
        }
        char byte;
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        close(ready[1]);
        return child;
    }

    // Blocks until the child ends; -1 means that it did not exit normally, for example because a
    // signal ended it.
    static int exitCode(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string withTimeout(int seconds) const {
        auto cs = Db::ConnectionString::parse(connectionString());
        cs.set("Timeout", std::to_string(seconds));
        return cs.toString();
    }
};

TEST_P(LockingTest, ASecondReaderForUpdateWaitsAndLosesNothing) {
    const pid_t child = holdCounterInOtherProcess(400);
    const auto start = Clock::now();
    auto c = connect();
    c->begin();
    const int seen = raiseCounter(*c);
    c->commit();
    // The child sleeps 400 ms after its signal; the lower bound of 250 allows for the time that
    // passes before this clock starts.
    EXPECT_GE(millisecondsSince(start), 250);
    EXPECT_EQ(seen, 1002) << "the second user must see the first one's raise";
    EXPECT_EQ(exitCode(child), 0);
    EXPECT_EQ(db().scalar(kRead, {"DC", "HO", "SIN"}).toInt(), 1003);
}

TEST_P(LockingTest, AWaitEndsWithTheLockErrorAfterTheTimeout) {
    const pid_t child = holdCounterInOtherProcess(2000);
    auto c = Db::Connection::open(withTimeout(1));
    // Started once the connection is open, so that a slow connect cannot pass for a wait on the
    // lock.
    const auto start = Clock::now();
    try {
        c->begin();
        raiseCounter(*c);
        FAIL() << "the row was not locked";
    } catch (const Db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), Db::DatabaseError::Kind::LockTimeout) << e.what();
        EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
    }
    c->rollback();
    // The wait ended on its own second while the other user still held the row: a wait to their
    // commit would have raised the counter instead of failing.
    EXPECT_GE(millisecondsSince(start), 900);
    // Waits out the child's two-second hold and its commit. The counter has then been raised once,
    // from 1001 to 1002.
    EXPECT_EQ(exitCode(child), 0);
    EXPECT_EQ(db().scalar(kRead, {"DC", "HO", "SIN"}).toInt(), 1002);
}

TEST_P(LockingTest, ASecondConnectionOfThisProcessCannotWriteDuringAnOpenTransaction) {
    if (dialect() != Db::Dialect::SQLite) GTEST_SKIP() << "PostgreSQL takes several writers";
    db().begin();
    raiseCounter(db());
    // A minute's busy timeout: a write that waited for the lock would end in the lock error after
    // it, not in the conflict told at once.
    auto other = Db::Connection::open(withTimeout(60));
    // Tries both ways into a write, a plain statement and an explicit begin.
    for (auto attempt : {0, 1}) {
        try {
            if (attempt == 0)
                other->execute("UPDATE Document_Prefix SET lockedby = 'other'");
            else
                other->begin();
            FAIL() << "the write ran";
        } catch (const Db::DatabaseError& e) {
            EXPECT_EQ(e.kind(), Db::DatabaseError::Kind::WriteConflict);
            EXPECT_NE(std::string(e.what()).find("open transaction"), std::string::npos);
        }
    }
    EXPECT_EQ(other->scalar(kRead, {"DC", "HO", "SIN"}).toInt(), 1001) << "reads still see the committed row";
    db().commit();
    EXPECT_EQ(other->execute("UPDATE Document_Prefix SET lockedby = 'other'"), 1);
}

AMB_DATABASE_TEST_SUITE(LockingTest);

}  // namespace
