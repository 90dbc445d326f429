// Saving and loading journal vouchers: the gate, the lines the grid yields, the stored columns and
// the grid filled back.

#include "Components/AMBAccountsExt/tests/VoucherFixture.h"
#include "Database/Testing/TableSnapshot.h"

namespace VoucherTesting {
namespace {

// Drives Create_Voucher, Update_Voucher and Get_Voucher through a grid and compares the stored
// rows, the temporary counter and the error texts. voucher() fills an object as the form would and
// hands it a bare pointer to the grid, so the grid's owner must live as long as the object is
// used. Loading goes the other way: a fresh object gets the connection, a number and an empty grid
// to fill. Refusals are checked by exact message and mostly also by what is left in the tables.
class VoucherSave : public VoucherTest {};

// Several cases spoil more than one property, and the message shows which check comes first.
// Clearing the connection string together with the company reports the connection string; clearing
// company and branch reports the company. Reordering the checks would change these texts.
TEST_P(VoucherSave, GateRefusesInOrderAndWritesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*spoil)(Voucher&, GridModel::Grid&);
        const char* message;
    };
    const Case cases[] = {
        {"no connection string", [](Voucher& v, GridModel::Grid&) { v.ADOConnectionString.clear(); v.CompanyPrefix.clear(); },
         "Invalid Connection string Property."},
        {"no company", [](Voucher& v, GridModel::Grid&) { v.CompanyPrefix.clear(); v.BranchPrefix.clear(); },
         "Invalid Company Prefix."},
        {"no branch", [](Voucher& v, GridModel::Grid&) { v.BranchPrefix.clear(); }, "Invalid Branch Prefix."},
        {"no prefix", [](Voucher& v, GridModel::Grid&) { v.DocumentPrefix.clear(); }, "Invalid Document Prefix."},
        {"foreign without currency",
         [](Voucher& v, GridModel::Grid&) { v.ForeignCurrencyFlag = true; v.CurrencyCode.clear(); }, "Invalid Currency."},
        {"first kind empty, later rows filled",
         [](Voucher&, GridModel::Grid& g) { g.setText(1, G::Kind, ""); }, "Invalid Voucher details."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the last one changes the grid itself.
        auto g = grid({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
        Voucher v = voucher(g.get());
        c.spoil(v, *g);
        EXPECT_FALSE(v.Create_Voucher());
        EXPECT_EQ(v.ErrDesc(), c.message);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 0);
}

// A voucher of a closed year could never be processed nor removed: neither a new one nor an
// update into that year is stored.
TEST_P(VoucherSave, ADateInAClosedYearIsRefusedAtSave) {
    // Saved with the date 3 May 2026, outside the closed year entered next, so that the update
    // round has a stored voucher to move into it.
    const std::string saved = created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                 " Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 1)",
                 {Text::DateTime::fromDate(2025, 4, 1), Text::DateTime::fromDate(2026, 3, 31)});
    const std::string before = Testing::TableSnapshot(db(), {"Voucher_Master", "Voucher_Detail", "Document_Prefix"});
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "new");
        auto g = grid({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        // The last day of the closed year, which must still count as inside it.
        v.VoucherDate = Text::DateTime::fromDate(2026, 3, 31);
        if (update) v.VoucherNo = saved;
        EXPECT_FALSE(update ? v.Update_Voucher() : v.Create_Voucher());
        EXPECT_EQ(v.ErrDesc(), "The financial year of 31/03/2026 is closed.");
    }
    // Compared once both transactions have ended without a commit.
    EXPECT_EQ(Testing::TableSnapshot(db(), {"Voucher_Master", "Voucher_Detail", "Document_Prefix"}), before);
}

TEST_P(VoucherSave, RowsThatAreNoLinesAreSkippedOrRefused) {
    {
        SCOPED_TRACE("nothing qualifies: zero and non-numeric amounts, no code");
        // Each row fails for its own reason: zero on both sides, an amount of "abc" that does not
        // count as one, and a debit of 5 without an account. With no line left, the voucher as a
        // whole is refused.
        auto g = grid({{"General", kExpense, "0", "0"}, {"General", kCash, "abc", ""}, {"General", "", "5"}});
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        EXPECT_FALSE(v.Create_Voucher());
        EXPECT_EQ(v.ErrDesc(), "Invalid Details.");
        // Read while the transaction is still open, so the number was not even drawn and then
        // rolled back; the lines are judged first.
        EXPECT_EQ(counter("Temp_Next_No"), 41);
    }
    {
        SCOPED_TRACE("negative amount");
        auto g = grid({{"General", kExpense, "10"}, {"General", kCash, "-10"}});
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        EXPECT_FALSE(v.Create_Voucher());
        EXPECT_EQ(v.ErrDesc(), "Negative amount in row 2");
    }
    {
        SCOPED_TRACE("a party line with both sides");
        // Both sides add up to 65, so the refusal comes from the customer row alone and not from
        // the balance.
        auto g = grid({{"General", kExpense, "5"}, {"Customer", "DCC001", "60", "5"}, {"General", kCash, "0", "60"}});
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        EXPECT_FALSE(v.Create_Voucher());
        EXPECT_EQ(v.ErrDesc(), "Row 2 has both a debit and a credit.");
    }
    {
        SCOPED_TRACE("unknown kind");
        auto g = grid({{"General", kExpense, "10"}, {"Misc", kCash, "0", "10"}});
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        EXPECT_FALSE(v.Create_Voucher());
        // The save speaks of a row of the grid, while processing reports the same fault as a line
        // of the stored voucher.
        EXPECT_EQ(v.ErrDesc(), "Invalid line kind \"Misc\" in row 2");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 0);
}

TEST_P(VoucherSave, StoresTheGridAndLoadsItBack) {
    // The zero row in the middle is there to be skipped, and the padded description to be trimmed.
    // The project number is one that the load must later split.
    auto g = grid({{"General", kExpense, "30", "0", "  Rent  ", "DCHOPRJ12"},
                   {"General", kCash, "0", "0"},
                   {"Customer", "DCC001", "0", "30"}});
    std::string number;
    {
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        // Made of blanks alone, to show that such a text is stored as null.
        v.VoucherFor = "   ";
        EXPECT_TRUE(v.Create_Voucher()) << v.ErrDesc();
        number = v.VoucherNo;
        EXPECT_EQ(v.VoucherIdentity, 41);
        transaction.commit();
    }
    // Company DC, branch HO, prefix JVR, then TMP and the temporary number 41.
    EXPECT_EQ(number, "DCHOJVRTMP41");
    EXPECT_EQ(counter("Temp_Next_No"), 42);

    const Db::Recordset master = db().query("SELECT * FROM Voucher_Master WHERE Voucher_No = ?", {number});
    EXPECT_TRUE(master["Cheque_Date"].isNull());
    EXPECT_TRUE(master["Voucher_For"].isNull());
    // The master keeps just the date of the last update, while the lines below keep the time as
    // well.
    EXPECT_EQ(master["Last_Update"].toDateTime(), kSaved.datePart());
    EXPECT_EQ(master["process_Flag"].toInt64(), 0);
    EXPECT_EQ(master["Cancel_Flag"].toInt64(), 0);
    EXPECT_EQ(master["Adjusted_Amount"].toDouble(), 0);
    // Taken from the voucher's amount of 100 set by the fixture, not from the lines, which come to
    // 30.
    EXPECT_EQ(master["Balance_Amount"].toDouble(), 100);
    EXPECT_TRUE(master["Type"].isNull());

    Db::Recordset stored = lines(number);
    ASSERT_EQ(stored.recordCount(), 2u);
    EXPECT_EQ(stored["Sl_No"].toInt64(), 1);
    EXPECT_EQ(stored["Voucher_Description"].toString(), "Rent");
    EXPECT_EQ(stored["Last_Update"].toDateTime(), kSaved);
    stored.moveNext();
    // Sl_No is the grid row and not a running count, so the skipped row leaves a gap: 1, then 3.
    // SQL that picks a line by Sl_No has to allow for this.
    EXPECT_EQ(stored["Sl_No"].toInt64(), 3);
    EXPECT_TRUE(stored["Voucher_Description"].isNull());

    // Two rows are too few for the two lines below the heading row, so the load has to enlarge the
    // grid.
    GridModel::Grid shown(2, G::Columns);
    Voucher v;
    v.AdoConnectionObject = &db();
    v.ADOConnectionString = connectionString();
    v.VoucherNo = number;
    v.VoucherFor = "kept";
    v.VoucherGridName = &shown;
    ASSERT_TRUE(v.Get_Voucher()) << v.ErrDesc();
    // A null column leaves the property as the caller set it, so an object used again for another
    // voucher may keep an old value.
    EXPECT_EQ(v.VoucherFor, "kept");
    EXPECT_TRUE(v.ChequeDate.isZero());
    EXPECT_EQ(v.VoucherComments, "May accruals");
    // Two lines plus two: the heading row and one empty row at the end.
    ASSERT_EQ(shown.rows(), 4);
    // DCHOEX51101 loses its first six characters.
    EXPECT_EQ(shown.text(1, G::Code), "51101");  // from the 7th character
    EXPECT_EQ(shown.text(1, G::Project), "12");
    EXPECT_EQ(shown.text(1, G::ProjectNo), "DCHOPRJ12");
    // The line stored as number 3 appears in row 2, as the grid is filled without the gap.
    EXPECT_EQ(shown.text(2, G::Kind), "Customer");
    // A party loses just the two characters of the company prefix, so DCC001 becomes C001 and not
    // the empty text that six would leave.
    EXPECT_EQ(shown.text(2, G::Code), "C001");
    EXPECT_EQ(shown.text(2, G::Credit), "30");
    EXPECT_EQ(shown.text(2, G::AccountNo), "DCC001");
}

// A voucher in the home currency stores the books' home code and symbol on its master and lines,
// not what a caller read before another machine changed them.
TEST_P(VoucherSave, AHomeCurrencyVoucherStoresTheBooksHomeCurrency) {
    // voucher() sets BHD and BD and leaves the foreign currency flag alone. The USD and $ expected
    // below can therefore not come from the object.
    auto g = grid({{"General", kExpense, "30", "0"}, {"General", kCash, "0", "30"}});
    Db::Transaction transaction(db());
    Voucher v = voucher(g.get());
    ASSERT_TRUE(v.Create_Voucher()) << v.ErrDesc();
    for (const char* table : {"Voucher_Master", "Voucher_Detail"}) {
        // Run on the connection that holds the open transaction, so it sees the rows although
        // nothing is committed.
        const Db::Recordset row = db().query(std::string("SELECT Currency_code, Currency_Symbol FROM ") + table +
                                                 " WHERE Voucher_No = ?",
                                             {v.VoucherNo});
        ASSERT_FALSE(row.empty()) << table;
        EXPECT_EQ(row["Currency_code"].toString(), "USD") << table;
        EXPECT_EQ(row["Currency_Symbol"].toString(), "$") << table;
    }
}

TEST_P(VoucherSave, LoadSizesTheGridByState) {
    const std::string number = created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
    // Returns the grid with the error text, since some calls are meant to fail. The marker in the
    // last row shows whether the load touched rows below the lines it filled.
    auto load = [&](int rows, std::string no = {}) {
        auto shown = std::make_unique<GridModel::Grid>(rows, G::Columns);
        shown->setText(rows - 1, G::Name, "below");
        Voucher v;
        v.AdoConnectionObject = &db();
        v.ADOConnectionString = connectionString();
        v.VoucherNo = no;
        v.VoucherGridName = shown.get();
        v.Get_Voucher();
        return std::make_pair(std::move(shown), v.ErrDesc());
    };
    EXPECT_EQ(load(6, number).first->rows(), 6);                 // larger: kept
    EXPECT_EQ(load(6, number).first->text(5, G::Name), "below");  // rows below left alone
    EXPECT_EQ(load(2, number).first->rows(), 4);                 // equal to the lines: grown
    // Without a number the load refuses before it changes the grid, so the marker is still in
    // place.
    auto [untouched, error] = load(6);
    EXPECT_EQ(error, "Invalid Voucher No");
    EXPECT_EQ(untouched->text(5, G::Name), "below");
    EXPECT_EQ(load(6, "DCHOJVRTMP99").second, "Invalid Voucher No");

    db().execute("UPDATE Voucher_Master SET process_Flag = 1");
    // Once processed, the grid is cut to fit: the same six rows that were kept before become 2 + 2
    // = 4.
    EXPECT_EQ(load(6, number).first->rows(), 4);  // processed: lines + 2
}

TEST_P(VoucherSave, UpdateReplacesLinesAndRefusesClosedDocuments) {
    const std::string number = created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
    // Gives an empty text on success and the error otherwise, so one comparison covers both. The
    // identity 77 marks what an update would write if it stored a voucher it did not find.
    auto update = [&](const std::string& no, const std::vector<Line>& rows) {
        auto g = grid(rows);
        Voucher v = voucher(g.get());
        v.VoucherNo = no;
        v.VoucherIdentity = 77;
        const bool saved = v.Update_Voucher();
        return saved ? std::string() : v.ErrDesc();
    };
    // A single debit of 25 is accepted, because sides that differ within one branch are refused at
    // processing and not at the save.
    EXPECT_EQ(update(number, {{"General", kExpense, "25"}}), "");
    // The new line took the place of both old ones; nothing of the former set is left beside it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Detail"), 1);
    EXPECT_EQ(update(number, {{"General", kExpense, "0"}}), "Invalid Details.");
    // A number that is not stored (processed under its final number, or removed) never comes back.
    EXPECT_EQ(update("DCHOJVRTMP77", {{"General", kExpense, "5"}}),
              "The document DCHOJVRTMP77 is no longer there: it was processed or removed by another user.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master WHERE Voucher_Identity = 77"), 0);
    // Still one past the 41 that created() used: no update, whether stored or refused, draws a
    // temporary number.
    EXPECT_EQ(counter("Temp_Next_No"), 42);

    const std::string other = created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
    db().execute("UPDATE Voucher_Master SET process_Flag = 1 WHERE Voucher_No = ?", {number});
    EXPECT_EQ(update(number, {{"General", kExpense, "5"}}), "Voucher " + number + " is already processed");
    // The second voucher is marked cancelled but not processed, so that its refusal can come from
    // the cancel flag alone.
    db().execute("UPDATE Voucher_Master SET Cancel_Flag = 1 WHERE Voucher_No = ?", {other});
    EXPECT_EQ(update(other, {{"General", kExpense, "5"}}), "Voucher " + other + " is cancelled");
}

AMB_DATABASE_TEST_SUITE(VoucherSave);

}  // namespace
}  // namespace VoucherTesting
