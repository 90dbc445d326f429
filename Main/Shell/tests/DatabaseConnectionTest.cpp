// The start-up connection, on both engines.

#include <gtest/gtest.h>

#include "Main/Shell/DatabaseConnection.h"
#include "Main/Testing/ProgramFixture.h"

namespace {

class DatabaseConnectionTest : public ProgramTesting::ProgramDatabaseTest {};

// Needs no engine parameter, as it names its own SQLite file. SQLite can create a missing file but
// not the missing folder around it, so the open fails.
TEST(OpenDatabaseConnection, AMissingDatabaseIsReportedAndRefused) {
    ProgramTesting::ProgramScope program;
    Toolkit::Program().Globals.ConnectionString = "Driver=SQLITE;Database=" +
                                                 (Toolkit::Program().DataFolder / "missing" / "AMBD.db").string();
    // Set before the call, because the message is answered while the connection is being opened.
    program.prompter.expectMessage({"Unable to connect the Database. Check the Database Connection.", "Information",
                                    Prompt::Buttons::OK, Prompt::Icon::Critical, {}},
                                   Prompt::Answer::OK);
    EXPECT_FALSE(Shell::OpenDatabaseConnection());
    // A failed open must leave no connection behind in the program's state.
    EXPECT_EQ(Toolkit::Program().DatabaseConnection, nullptr);
}

TEST_P(DatabaseConnectionTest, OpenDatabaseConnectionHoldsTheStartUpConnection) {
    EXPECT_TRUE(Shell::OpenDatabaseConnection());
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_NE(Toolkit::Program().DatabaseConnection, nullptr);
    EXPECT_EQ(Toolkit::Program().DatabaseConnection->dialect(), dialect());
}

AMB_DATABASE_TEST_SUITE(DatabaseConnectionTest);

}  // namespace
