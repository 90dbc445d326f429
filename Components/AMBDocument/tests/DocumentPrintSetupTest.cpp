// The print settings of a document: defaults from the default printer, names found and stored
// trimmed, one row per name, and the checks before a save.

#include "Components/AMBDocument/DocumentPrintSetup.h"

#include <gtest/gtest.h>

#include "Database/Testing/TestDatabase.h"
#include "Platform/Printing/DefaultPrinter.h"

namespace {

using AMBDocument::DocumentPrintSetup;

// Has a time of day as well as a date, so a column or conversion that dropped the time would fail
// the comparisons.
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2024, 5, 6, 10, 30, 0);

// Replaces the source of the default printer for each test, so the results do not depend on the
// printers of the machine running them.
class PrintSetupTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        // Two copies differ both from the property's initial 0 and from the 1 expected without a
        // printer, so the number can only have come from here.
        Printing::SetDefaultPrinterSource([] { return Printing::PrinterSettings{"Office Laser", 2}; });
    }
    // Takes the replaced source away again, also the one a test has set for itself, so it does not
    // reach later tests.
    void TearDownCase() override { Printing::SetDefaultPrinterSource({}); }

    DocumentPrintSetup setup(const std::string& name) {
        DocumentPrintSetup s;
        s.ConnectionString = connectionString();
        s.DocumentName = name;
        s.UserID = "ADMIN";
        return s;
    }
    // The row belongs to user 'OTHER', while setup uses "ADMIN": a lookup that also asked for the
    // user would find nothing.
    void store(const std::string& name, const std::string& printer, int copies, bool print, bool header) {
        db().execute("INSERT INTO Document_Print_Setup (Document_Name, User_ID, Default_Printer_Name, "
                     "Number_Of_Copies, Print_Flag, Header_Flag, Last_Update) VALUES (?, 'OTHER', ?, ?, ?, ?, ?)",
                     {name, printer, copies, print, header, kStamp});
    }
    int64_t rows() { return db().scalar("SELECT COUNT(*) FROM Document_Print_Setup").toInt64(); }
};

TEST_P(PrintSetupTest, ADocumentWithoutARowTakesTheDefaultPrinterAndBothFlagsOff) {
    DocumentPrintSetup s = setup("SALES-ORDER");
    // Set to true beforehand, so that false afterwards proves the flags were written and not just
    // left at their initial value.
    s.PrintFlag = s.HeaderFlag = true;
    // The one property the fallback must leave alone.
    s.LastUpdate = kStamp;
    ASSERT_TRUE(s.DisplayPrinterSetup()) << s.ErrDesc();
    EXPECT_EQ(s.PrinterName, "Office Laser");
    EXPECT_EQ(s.NoOfCopies, 2);
    EXPECT_FALSE(s.PrintFlag);
    EXPECT_FALSE(s.HeaderFlag);
    EXPECT_FALSE(s.Stored);
    EXPECT_EQ(s.LastUpdate, kStamp);
}

TEST_P(PrintSetupTest, WithoutAnyPrinterTheReadStillSucceedsWithOneCopyAndNoName) {
    // Takes the place of the fixture's printer for this test: an empty optional stands for a
    // machine with no printer at all.
    Printing::SetDefaultPrinterSource([] { return std::optional<Printing::PrinterSettings>(); });
    DocumentPrintSetup s = setup("SALES-ORDER");
    // Must be cleared by the read, or an old printer name would pass for the default.
    s.PrinterName = "stale";
    ASSERT_TRUE(s.DisplayPrinterSetup()) << s.ErrDesc();
    EXPECT_EQ(s.PrinterName, "");
    EXPECT_EQ(s.NoOfCopies, 1);
}

TEST_P(PrintSetupTest, AStoredRowIsFoundByItsTrimmedNameWhoeverReads) {
    store("SALES-INVOICE", "Counter Printer", 3, true, true);
    // The blanks around the name must be trimmed before the query, since the row is stored without
    // them.
    DocumentPrintSetup s = setup(" SALES-INVOICE ");
    s.UserID = "SOMEONE ELSE";
    ASSERT_TRUE(s.DisplayPrinterSetup()) << s.ErrDesc();
    EXPECT_EQ(s.PrinterName, "Counter Printer");
    EXPECT_EQ(s.NoOfCopies, 3);
    EXPECT_TRUE(s.PrintFlag);
    EXPECT_TRUE(s.HeaderFlag);
    EXPECT_TRUE(s.Stored);
    EXPECT_EQ(s.LastUpdate, kStamp);
}

TEST_P(PrintSetupTest, ASaveStoresTheTrimmedNameOnceAndReplacesEveryColumnAfterwards) {
    DocumentPrintSetup first = setup(" SALES-INVOICE ");
    first.PrinterName = "Counter Printer";
    // 0 must come back as 1 in the object itself, not only in the row.
    first.NoOfCopies = 0;
    first.PrintFlag = true;
    first.LastUpdate = kStamp;
    ASSERT_TRUE(first.SavePrintSetup()) << first.ErrDesc();
    EXPECT_EQ(first.NoOfCopies, 1);

    // The name differs in case and has no blanks, yet has to meet the row of the first save: one
    // row remains, and it still reads "SALES-INVOICE".
    DocumentPrintSetup second = setup("sales-invoice");
    second.UserID = "CLERK";
    second.PrinterName = "Back Office";
    second.NoOfCopies = 4;
    second.HeaderFlag = true;
    ASSERT_TRUE(second.SavePrintSetup()) << second.ErrDesc();

    ASSERT_EQ(rows(), 1);
    const Db::Recordset row = db().query("SELECT * FROM Document_Print_Setup");
    EXPECT_EQ(row["Document_Name"].toString(), "SALES-INVOICE");
    EXPECT_EQ(row["User_ID"].toString(), "CLERK");
    EXPECT_EQ(row["Default_Printer_Name"].toString(), "Back Office");
    EXPECT_EQ(row["Number_Of_Copies"].toInt(), 4);
    // The first save stored true and the second left the flag at false, so this shows that a save
    // replaces the old value rather than keeping what was set before.
    EXPECT_FALSE(row["Print_Flag"].toBool());
    EXPECT_TRUE(row["Header_Flag"].toBool());

    DocumentPrintSetup reader = setup("SALES-INVOICE");
    ASSERT_TRUE(reader.DisplayPrinterSetup());
    EXPECT_EQ(reader.PrinterName, "Back Office");
}

TEST_P(PrintSetupTest, ASaveIsRefusedInTheCheckOrderAndWritesNothing) {
    struct Case {
        std::string connection, name, user;
        const char* message;
    };
    // Each case fills one property more than the one before, so the next check in the order
    // becomes the first to fail.
    const Case cases[] = {
        {"", "", "", "Invalid Connection String"},
        {connectionString(), "", "", "Invalid Document Name"},
        {connectionString(), "CASH PURCHASE", "", "Invalid User ID"},
    };
    for (const Case& c : cases) {
        DocumentPrintSetup s;
        s.ConnectionString = c.connection;
        s.DocumentName = c.name;
        s.UserID = c.user;
        EXPECT_FALSE(s.SavePrintSetup()) << c.message;
        EXPECT_EQ(s.ErrDesc(), c.message);
    }
    // Counted after all three refusals, so none of them may have left a row.
    EXPECT_EQ(rows(), 0);
}

AMB_DATABASE_TEST_SUITE(PrintSetupTest);

}  // namespace
