/*
 * Draws numbers from seeded document counters in a test database and checks what each step returns
 * and stores. A draw reads a counter with Get_Last_Counter, shows it through NextDocumentNo and
 * raises it with Increase_Counter, or does both at once with Take_Counter. These steps run in a
 * transaction of the caller, whose commit or rollback decides whether the raise stays. The later
 * tests open further connections to show how long a read counter is held, and then let eight
 * workers draw from one series together.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "Components/AMBSystem/CounterTransaction.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Text/Strings.h"

namespace {

using AMBSystem::CounterTransaction;

class CounterTransactionTest : public Testing::DatabaseTest {
protected:
    // Both counters of the one series start at 1001, so every expected number below can be worked
    // out from how many draws came before it.
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
        db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No)"
                     " VALUES ('DC', 'HO', 'SIN', 1001)");
        db().execute("INSERT INTO Document_Temp_Counter (Company_Prefix, Branch_Prefix, Document_Prefix, Temp_Next_No)"
                     " VALUES ('DC', 'HO', 'SIN', 1001)");
    }

    // Only the three key parts are filled in here. No counter has been read yet, and until a read
    // succeeds NextDocumentNo gives "0" and a raise is refused.
    static CounterTransaction counterOf(const char* documentPrefix) {
        CounterTransaction counter;
        counter.CompanyPrefix = "DC";
        counter.BranchPrefix = "HO";
        counter.DocumentPrefix = documentPrefix;
        return counter;
    }

    // Draws and raises one identity in a transaction of its own, as a save or a process does.
    static std::string number(Db::Connection& c, bool temporary) {
        // The transaction opens before the read so that the read and the raise belong together,
        // and the commit ends the hold on the counter for the next caller.
        Db::Transaction transaction(c);
        auto counter = counterOf("SIN");
        EXPECT_TRUE(counter.Get_Last_Counter(c, temporary)) << counter.ErrDesc();
        const std::string identity = counter.NextDocumentNo();
        EXPECT_TRUE(counter.Increase_Counter(temporary)) << counter.ErrDesc();
        transaction.commit();
        // With identity "1001" this gives DCHOSINTMP1001 for a temporary draw and DCHOSIN1001 for
        // a final one.
        return std::string("DCHOSIN") + (temporary ? "TMP" : "") + identity;
    }

    // The final counter comes first and the temporary one second. Both queries filter on the
    // document prefix alone, so a test that adds another SIN row would make the answer ambiguous.
    std::pair<int, int> counters() {
        return {db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'SIN'").toInt(),
                db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'SIN'").toInt()};
    }
};

TEST_P(CounterTransactionTest, AFreshBranchNumbersTemporaryAndFinalFrom1001) {
    EXPECT_EQ(number(db(), true), "DCHOSINTMP1001");
    EXPECT_EQ(number(db(), false), "DCHOSIN1001");
    // One draw of each kind has moved each counter by one, so neither draw touched the other's
    // row.
    EXPECT_EQ(counters(), std::make_pair(1002, 1002));
    EXPECT_EQ(number(db(), true), "DCHOSINTMP1002") << "a second document saved before the first is processed";
}

TEST_P(CounterTransactionTest, TheRaiseStampsTheRowAndFollowsTheCounterThatWasRead) {
    // Taken before the transaction starts, so the stamp written by the raise can't be earlier than
    // this.
    const auto before = Text::DateTime::now();
    {
        Db::Transaction t(db());
        auto counter = counterOf("SIN");
        ASSERT_TRUE(counter.Get_Last_Counter(db(), false));
        // The final counter was read and the flag says temporary, then the pair below does the
        // reverse. Each raise moves the counter its object read last, so both end at 1002.
        ASSERT_TRUE(counter.Increase_Counter(true)) << "the flag of the raise has no effect";
        ASSERT_TRUE(counter.Get_Last_Counter(db(), true));
        ASSERT_TRUE(counter.Increase_Counter(false));
        t.commit();
    }
    EXPECT_EQ(counters(), std::make_pair(1002, 1002));
    EXPECT_GE(db().scalar("SELECT Last_Update FROM Document_Prefix").toDateTime(), before);
}

TEST_P(CounterTransactionTest, ARollbackAfterTheRaiseLeavesTheCounterUnchanged) {
    {
        Db::Transaction t(db());
        auto counter = counterOf("SIN");
        ASSERT_TRUE(counter.Get_Last_Counter(db(), false));
        ASSERT_TRUE(counter.Increase_Counter());
        t.rollback();
    }
    EXPECT_EQ(counters(), std::make_pair(1001, 1001));
    // The seed row was inserted without a stamp, so a null here shows that the rollback took back
    // the stamp together with the number.
    EXPECT_TRUE(db().scalar("SELECT Last_Update FROM Document_Prefix").isNull());
}

TEST_P(CounterTransactionTest, RaisingWithoutAHeldCounterFails) {
    Db::Transaction t(db());
    auto counter = counterOf("SIN");
    // "0" stands for no number read, which no seeded series can give because they all start above
    // it.
    EXPECT_EQ(counter.NextDocumentNo(), "0");
    EXPECT_FALSE(counter.Increase_Counter()) << "never read";
    ASSERT_TRUE(counter.Get_Last_Counter(db()));
    EXPECT_TRUE(counter.Increase_Counter());
    // A successful raise uses up the read, so a further number needs another Get_Last_Counter.
    // Without this rule one read could move the counter by two.
    EXPECT_FALSE(counter.Increase_Counter()) << "raised twice";
    // A refused raise is reported by the return value alone; the error text stays empty for it.
    EXPECT_EQ(counter.ErrDesc(), "");
    t.commit();
    // Get_Last_Counter without a flag reads the final counter, and the refused second raise leaves
    // it at 1002, not 1003.
    EXPECT_EQ(counters(), std::make_pair(1002, 1001));
}

// A series made after the books (a new branch's, a new voucher type's) has no temporary counter
// until its first save makes one where its final counter stands; a series that is not stored gets none.
TEST_P(CounterTransactionTest, ASeriesGetsItsTemporaryCounterAtItsFirstSave) {
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No)"
                 " VALUES ('DC', 'HO', 'NEW', 40)");
    // The first pass finds no temporary row, gets one that starts at the final counter's 40 and
    // raises it to 41. The second pass reads that stored 41 and leaves 42, while the final counter
    // stays at 40.
    for (const char* expected : {"40", "41"}) {
        Db::Transaction t(db());
        auto counter = counterOf("NEW");
        ASSERT_TRUE(counter.Get_Last_Counter(db(), true)) << counter.ErrDesc();
        EXPECT_EQ(counter.NextDocumentNo(), expected);
        ASSERT_TRUE(counter.Increase_Counter());
        t.commit();
    }
    EXPECT_EQ(db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'NEW'").toInt(), 42);
    EXPECT_EQ(db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'NEW'").toInt(), 40);
    Db::Transaction t(db());
    auto unknown = counterOf("XXX");
    EXPECT_FALSE(unknown.Get_Last_Counter(db(), true));
    // The failed read must not leave a temporary row behind for a series that has no final
    // counter.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Document_Temp_Counter WHERE Document_Prefix = 'XXX'").toInt(), 0);
}

TEST_P(CounterTransactionTest, AReadThatFindsNoRowFailsWithoutAnErrorText) {
    Db::Transaction t(db());
    // SI is the beginning of the stored SIN, so it would be found if the key were matched by its
    // first letters instead of as a whole.
    for (const char* prefix : {"XXX", "SI", ""}) {
        auto counter = counterOf(prefix);
        EXPECT_FALSE(counter.Get_Last_Counter(db())) << prefix;
        // The empty text lets a caller tell a series that doesn't exist from a database error,
        // which fills ErrDesc.
        EXPECT_EQ(counter.ErrDesc(), "");
        EXPECT_EQ(counter.NextDocumentNo(), "0");
        EXPECT_FALSE(counter.Increase_Counter());
    }
}

TEST_P(CounterTransactionTest, ADatabaseErrorGivesItsNumberAndDescription) {
    // With the table renamed, the read itself fails in the database instead of finding no row.
    db().execute("ALTER TABLE Document_Prefix RENAME TO Document_Prefix_Gone");
    auto counter = counterOf("SIN");
    EXPECT_FALSE(counter.Get_Last_Counter(db()));
    EXPECT_NE(counter.ErrDesc().find(" - "), std::string::npos) << counter.ErrDesc();
    // The text is lowered before the search because PostgreSQL folds unquoted table names to lower
    // case while SQLite reports them as written.
    EXPECT_NE(Text::LCase(counter.ErrDesc()).find("document_prefix"), std::string::npos) << counter.ErrDesc();
}

TEST_P(CounterTransactionTest, ACounterAtTheLargestIdentityCannotBeRaised) {
    // 2147483647 is the largest value of a signed 32-bit integer, so the number can still be read
    // and used but its successor doesn't fit.
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 2147483647");
    Db::Transaction t(db());
    auto counter = counterOf("SIN");
    ASSERT_TRUE(counter.Get_Last_Counter(db()));
    EXPECT_EQ(counter.NextDocumentNo(), "2147483647");
    EXPECT_FALSE(counter.Increase_Counter());
    EXPECT_EQ(counter.ErrDesc(), "Overflow");
}

// The take raises with the read, in the caller's transaction: a rollback or a give-back restores
// the counter; a missing row, a counter that cannot rise and a new series' first temporary number
// say what the two steps say.
TEST_P(CounterTransactionTest, ATakeRaisesAsItReadsAndGivesBackOrFailsAsTheTwoSteps) {
    {
        // This transaction is never committed and ends with its block, which undoes whatever the
        // takes have left raised.
        Db::Transaction t(db());
        auto counter = counterOf("SIN");
        ASSERT_TRUE(counter.Take_Counter(db(), false)) << counter.ErrDesc();
        EXPECT_EQ(counter.NextDocumentNo(), "1001");
        // The final counter already stands at 1002 without a call to Increase_Counter, while
        // NextDocumentNo still gives the 1001 that was drawn.
        EXPECT_EQ(counters(), std::make_pair(1002, 1001));
        // The second take moves the temporary counter from 1001 to 1002, and the give-back returns
        // it to 1001. The final counter taken before it keeps its 1002.
        ASSERT_TRUE(counter.Take_Counter(db(), true));
        counter.Give_Back_Counter();
        EXPECT_EQ(counters(), std::make_pair(1002, 1001)) << "only the last take is given back";
    }
    EXPECT_EQ(counters(), std::make_pair(1001, 1001)) << "the rollback";
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No)"
                 " VALUES ('DC', 'HO', 'NEW', 40), ('DC', 'HO', 'TOP', 2147483647)");
    Db::Transaction t(db());
    auto fresh = counterOf("NEW");
    ASSERT_TRUE(fresh.Take_Counter(db(), true)) << fresh.ErrDesc();
    EXPECT_EQ(fresh.NextDocumentNo(), "40");
    // The new row started at the final counter's 40 and was raised in the same call, so it is
    // stored as 41.
    EXPECT_EQ(db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'NEW'").toInt(), 41);
    auto top = counterOf("TOP");
    EXPECT_FALSE(top.Take_Counter(db(), false));
    EXPECT_EQ(top.ErrDesc(), "Overflow");
    auto unknown = counterOf("XXX");
    EXPECT_FALSE(unknown.Take_Counter(db(), false));
    EXPECT_EQ(unknown.ErrDesc(), "");
}

TEST_P(CounterTransactionTest, ASecondNumberingWaitsForTheLockAndFailsAfterTheTimeout) {
    if (dialect() != Db::Dialect::PostgreSQL)
        GTEST_SKIP() << "on SQLite the caller's own begin() waits for the one write lock, before any counter is read";
    // Held open to the end of the test, so the row read by the holder stays locked while the
    // second connection tries to read it.
    Db::Transaction first(db());
    auto holder = counterOf("SIN");
    ASSERT_TRUE(holder.Get_Last_Counter(db()));

    auto cs = Db::ConnectionString::parse(connectionString());
    // One second is enough to show the wait and keeps the test short; the second read is meant to
    // run into this limit.
    cs.set("Timeout", "1");
    // The rival needs a connection of its own, because a PostgreSQL session doesn't block on locks
    // it holds itself.
    auto other = Db::Connection::open(cs.toString());
    Db::Transaction second(*other);
    auto waiting = counterOf("SIN");
    EXPECT_FALSE(waiting.Get_Last_Counter(*other));
    EXPECT_NE(waiting.ErrDesc().find(" - "), std::string::npos) << waiting.ErrDesc();
    EXPECT_NE(waiting.ErrDesc().find("lock"), std::string::npos) << waiting.ErrDesc();
}

// A save's temporary number and a processing's final number are counted on rows of their own: each
// is drawn while the other is held to the end of its transaction, so a save never waits for a
// processing's commit, nor a processing for a save's.
TEST_P(CounterTransactionTest, TheTemporaryAndTheFinalCounterAreHeldApart) {
    if (dialect() != Db::Dialect::PostgreSQL) GTEST_SKIP() << "SQLite has one writer, whichever row it writes";
    auto cs = Db::ConnectionString::parse(connectionString());
    // A draw that had to wait for the held row would fail after a second, so a wrong dependency
    // between the two counters shows up as a failed read.
    cs.set("Timeout", "1");
    number(db(), true);  // one document saved before
    // The first pass holds the final counter at 1001 and draws temporary number 1002, since 1001
    // was used above. The second pass holds the temporary counter and draws final number 1001,
    // which the first pass only read and never raised.
    for (const bool heldTemporary : {false, true}) {
        SCOPED_TRACE(heldTemporary ? "a save holds its temporary number" : "a processing holds its final number");
        Db::Transaction first(db());
        auto holder = counterOf("SIN");
        ASSERT_TRUE(holder.Get_Last_Counter(db(), heldTemporary)) << holder.ErrDesc();
        auto other = Db::Connection::open(cs.toString());
        EXPECT_EQ(number(*other, !heldTemporary), heldTemporary ? "DCHOSIN1001" : "DCHOSINTMP1002");
    }
}

// Each worker draws and raises the final counter `rounds` times on a connection of its own.
std::vector<int> drawMany(const std::string& connectionString, int rounds) {
    auto c = Db::Connection::open(connectionString);
    std::vector<int> drawn;
    for (int i = 0; i < rounds; ++i) {
        Db::Transaction t(*c);
        // The key is filled in by hand because counterOf is a protected member of the fixture and
        // this is a free function.
        CounterTransaction counter;
        counter.CompanyPrefix = "DC";
        counter.BranchPrefix = "HO";
        counter.DocumentPrefix = "SIN";
        // The raise is tried only after a successful read. A failure is thrown, not reported with
        // EXPECT, because this also runs in forked children whose test results would never reach
        // the parent.
        if (!counter.Get_Last_Counter(*c) || !counter.Increase_Counter()) throw std::runtime_error(counter.ErrDesc());
        t.commit();
        // Recorded only after the commit, so the list holds no number whose raise was undone.
        // NextDocumentNo still gives the drawn number after the raise.
        drawn.push_back(std::stoi(counter.NextDocumentNo()));
    }
    return drawn;
}

// Eight workers with 100 rounds draw 800 numbers, which must be 1001 to 1800 and leave the counter
// at 1801.
constexpr int kWorkers = 8;
constexpr int kRounds = 100;

// Threads each with a connection of their own (PostgreSQL takes several writers in one process).
std::vector<int> drawInThreads(const std::string& connectionString) {
    // Both vectors get their full size before a thread starts. Each thread then writes only the
    // slot of its own index, so no lock is needed and no element moves.
    std::vector<std::vector<int>> results(kWorkers);
    std::vector<std::string> errors(kWorkers);
    std::vector<std::thread> threads;
    // The lambda takes w by value, because the loop changes it while the threads are already
    // running.
    for (int w = 0; w < kWorkers; ++w)
        threads.emplace_back([&, w] {
            try {
                results[w] = drawMany(connectionString, kRounds);
            } catch (const std::exception& e) {
                // An exception that leaves a thread function ends the whole program, so its text
                // is kept here and checked after the join.
                errors[w] = e.what();
            }
        });
    // Results and errors may be read only after every thread has been joined.
    for (auto& thread : threads) thread.join();
    std::vector<int> all;
    for (int w = 0; w < kWorkers; ++w) {
        EXPECT_EQ(errors[w], "") << "worker " << w;
        all.insert(all.end(), results[w].begin(), results[w].end());
    }
    return all;
}

// Processes, as separate desktops: SQLite refuses a second writing connection inside one process.
std::vector<int> drawInProcesses(const std::string& connectionString) {
    // Holds each child's process id with the read end of its pipe.
    std::vector<std::pair<pid_t, int>> children;
    for (int w = 0; w < kWorkers; ++w) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            int status = 1;
            try {
                const auto drawn = drawMany(connectionString, kRounds);
                // With four-byte integers 100 numbers are 400 bytes, which a pipe takes in one
                // write, so a child can finish before the parent starts to read.
                const auto bytes = static_cast<ssize_t>(drawn.size() * sizeof(int));
                if (write(out[1], drawn.data(), static_cast<size_t>(bytes)) == bytes) status = 0;
            } catch (...) {
            }
            // Leaves the child at once, without the exit handlers and buffered output it copied
            // from the parent. It also keeps the child from going on with this loop and the rest
            // of the test.
            _exit(status);
        }
        // The parent must close its copy of the write end, or the read loop below would never see
        // the end of the data.
        close(out[1]);
        children.emplace_back(child, out[0]);
    }
    std::vector<int> all;
    for (auto [child, in] : children) {
        int value;
        while (read(in, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) all.push_back(value);
        close(in);
        int status = 0;
        // The pipe is drained first and the child collected afterwards. Status 0 means that it
        // wrote its complete list.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "worker process " << child;
    }
    return all;
}

TEST_P(CounterTransactionTest, ConcurrentWorkersDrawOneGapFreeRunOfUniqueIdentities) {
    // Eight writers queue for one lock: on a loaded machine a worker may wait longer than the
    // tests' usual five seconds, which says nothing about the numbers drawn.
    Db::ConnectionString patient = Db::ConnectionString::parse(connectionString());
    patient.set("Timeout", "60");
    auto drawn = dialect() == Db::Dialect::PostgreSQL ? drawInThreads(patient.toString())
                                                      : drawInProcesses(patient.toString());
    ASSERT_EQ(drawn.size(), static_cast<size_t>(kWorkers * kRounds));
    std::sort(drawn.begin(), drawn.end());
    // The lists arrive worker by worker, so they are sorted first. Comparing each place with 1001
    // plus its index then catches a gap and a duplicate alike: a second 1005 would stand where
    // 1006 is expected.
    for (size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(drawn[i], 1001 + static_cast<int>(i)) << "at " << i;
    EXPECT_EQ(counters().first, 1001 + kWorkers * kRounds);
}

AMB_DATABASE_TEST_SUITE(CounterTransactionTest);

}  // namespace
