/*
 * Covers the supplier side of the books: storing a payable line, moving the vendor's balance with
 * it, and copying the line to the general ledger. Each test builds lines from one helper, runs the
 * verbs over the fixture's connection and compares the ledger, the vendor row and the general
 * ledger. Vendor balances are kept in two currencies, and both must move together. Updating and
 * loading also look up stored lines through the connection string, so lines carry both a
 * connection object and a string.
 */
#include "Components/AMBAccounts/AccountsPayable.h"

#include <gtest/gtest.h>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Invariants/PartyChecks.h"

namespace {

using AMBAccounts::AccountsPayable;

const Text::DateTime kDate = Text::DateTime::fromDate(2026, 4, 2);
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 4, 2, 10, 15, 0);

class AccountsPayableTest : public Invariants::LineWriterTest {
protected:
    void SetUpCase() override {
        PartyChecks::AddVendor(db(), "DCV001");
        PartyChecks::AddVendor(db(), "DCV002");
        LedgerChecks::AddAccount(db(), "DCHOLI", "0");
        // DCHOLI is created first because DCHOAP names it as its head.
        LedgerChecks::AddAccount(db(), "DCHOAP", "DCHOLI");
    }

    // Foreign amounts are twice the local ones, so a credit of 900 carries 1800. Mixing up the two
    // sets of columns therefore gives a wrong number instead of passing unnoticed.
    AccountsPayable line(const std::string& documentNo, const std::string& prefix, double debit, double credit,
                         const std::string& vendor = "DCV001") {
        AccountsPayable ap;
        ap.AdoConnectionObject = &db();
        ap.ADOConnectionString = connectionString();
        ap.AccountNo = "DCHOAP";
        ap.APLDate = kDate;
        ap.DocumentNo = documentNo;
        ap.DocumentPrefix = prefix;
        ap.APLDescription = "Line of " + documentNo;
        ap.APLDebitAmount = debit;
        ap.APLCreditAmount = credit;
        ap.FCAPLDebitAmount = debit * 2;
        ap.FCAPLCreditAmount = credit * 2;
        ap.CurrencyCode = "USD";
        ap.CurrencySymbol = "$";
        ap.VendorCode = vendor;
        ap.LastUpdate = kStamp;
        return ap;
    }

    Db::Recordset vendor(const std::string& code) {
        return db().query("SELECT * FROM Vendor_Master WHERE Vendor_Code = ?", {code});
    }
    Db::Recordset lines(const std::string& documentNo) {
        return db().query("SELECT * FROM Accounts_Payable_Ledger WHERE Document_No = ? ORDER BY APL_ID", {documentNo});
    }
};

TEST_P(AccountsPayableTest, InsertMovesTheVendorBalanceByTheLineRules) {
    struct Case {
        const char* prefix;
        double debit, credit, moves;
    };
    // A positive credit raises the balance and a positive debit lowers it, while negative amounts
    // move nothing. For -5 debit and 20 credit the balance moves by 20, not 25, because the
    // negative side is ignored.
    const Case cases[] = {
        {"PIN", 0, 900, 900}, {"PAY", 900, 0, -900}, {"PAY", -50, 0, 0},
        {"VOB", -50, 0, 0},   {"PIN", -5, 20, 20},   {"PIN", 0, -20, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.debit) + "/" + std::to_string(c.credit));
        // The running number keeps documents apart (DCHOPIN1, DCHOPAY2, DCHOPAY3 and so on), so
        // that the count of one line per document holds.
        const std::string documentNo = "DCHO" + std::string(c.prefix) + std::to_string(++n);
        // Clearing the stamp first proves that each insert writes it again, including the cases
        // that move the balance by 0.
        db().execute("UPDATE Vendor_Master SET Last_Update = NULL");
        const double before = vendor("DCV001")["Vendor_Balance"].toDouble();
        const double fcBefore = vendor("DCV001")["Vendor_FC_Balance"].toDouble();
        AccountsPayable ap = line(documentNo, c.prefix, c.debit, c.credit);
        ASSERT_TRUE(ap.AP_Insert_Transaction()) << ap.ErrDesc();
        EXPECT_EQ(lines(documentNo).recordCount(), 1u);
        Db::Recordset after = vendor("DCV001");
        EXPECT_DOUBLE_EQ(after["Vendor_Balance"].toDouble() - before, c.moves);
        EXPECT_DOUBLE_EQ(after["Vendor_FC_Balance"].toDouble() - fcBefore, c.moves * 2);
        EXPECT_EQ(after["Last_Update"].toDateTime(), kStamp);
        EXPECT_DOUBLE_EQ(vendor("DCV002")["Vendor_Balance"].toDouble(), 0);
    }

    // A vendor code without a master row does not stop the line from being stored, and no vendor
    // row is created for it.
    AccountsPayable unknown = line("DCHOPIN9", "PIN", 0, 10, "DCV999");
    ASSERT_TRUE(unknown.AP_Insert_Transaction()) << unknown.ErrDesc();
    EXPECT_EQ(lines("DCHOPIN9").recordCount(), 1u);
    EXPECT_TRUE(vendor("DCV999").empty());
}

TEST_P(AccountsPayableTest, ValidationStopsAtTheFirstFailureAndWritesNothing) {
    // The line is taken by value, so the error text and any property the verb sets stay out of the
    // caller's object, which goes on collecting faults.
    auto refused = [&](AccountsPayable ap, const std::string& message) {
        EXPECT_FALSE(ap.AP_Insert_Transaction());
        EXPECT_EQ(ap.ErrDesc(), message);
    };
    AccountsPayable zero = line("DCHOPIN1", "PIN", 0, 0);
    refused(zero, "Invalid Credit or Debit Amount");
    zero.CurrencyCode = "";
    refused(zero, "Invalid Credit or Debit Amount");  // before the currency checks
    // Faults are added from the last check towards the first and never repaired. Each new message
    // must win over those already present, which fixes the order of the checks: account,
    // connection, document number, prefix, currency code, then symbol.
    AccountsPayable ap = line("DCHOPIN1", "PIN", 0, 10);
    ap.CurrencySymbol = "";
    refused(ap, "Invalid Currency Symbol");
    ap.CurrencyCode = "";
    refused(ap, "Invalid Currency Code");
    ap.DocumentPrefix = "";
    refused(ap, "Invalid Accounts Payable Ledger Document Prefix ");
    ap.DocumentNo = "";
    refused(ap, "Invalid Accounts Payable Ledger Document No");
    ap.AdoConnectionObject = nullptr;
    EXPECT_FALSE(ap.AP_Insert_Transaction());  // reported, not raised
    EXPECT_FALSE(ap.ErrDesc().empty());
    ap.AccountNo = "";
    refused(ap, "Invalid Accounts Payable Ledger Account No");  // before the connection

    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Accounts_Payable_Ledger").toInt(), 0);
    EXPECT_DOUBLE_EQ(vendor("DCV001")["Vendor_Balance"].toDouble(), 0);
    // A null stamp shows that the refused lines did not touch the vendor row at all, which an
    // unchanged balance alone could not show.
    EXPECT_TRUE(vendor("DCV001")["Last_Update"].isNull());
}

TEST_P(AccountsPayableTest, BlankTextsAndMissingDatesAreStoredAsNull) {
    AccountsPayable blank = line("DCHOPIN1", "PIN", 0, 10);
    blank.APLComments = "  ";
    blank.ChequeNo = " ";
    blank.BankName = " ";
    blank.RefNo = "   ";
    ASSERT_TRUE(blank.AP_Insert_Transaction()) << blank.ErrDesc();
    // The helper sets neither prefix, so the insert itself filled them in on the object.
    EXPECT_EQ(blank.CompanyPrefix + "/" + blank.BranchPrefix, "DC/HO");
    Db::Recordset row = lines("DCHOPIN1");
    for (const char* column : {"APL_Comments", "Cheque_No", "Bank_Name", "Ref_No", "Ref_Date", "Cheque_Date"})
        EXPECT_TRUE(row[column].isNull()) << column;

    AccountsPayable full = line("DCHOPIN2", "PIN", 0, 10);
    full.RefNo = "V-77";
    full.RefDate = Text::DateTime::fromDate(2026, 3, 28);
    full.ChequeDate = Text::DateTime::fromDate(2026, 4, 30);
    ASSERT_TRUE(full.AP_Insert_Transaction()) << full.ErrDesc();
    row = lines("DCHOPIN2");
    EXPECT_EQ(row["Ref_No"].toString(), "V-77");
    EXPECT_EQ(row["Ref_Date"].toDateTime(), full.RefDate);
    EXPECT_EQ(row["Cheque_Date"].toDateTime(), full.ChequeDate);
}

TEST_P(AccountsPayableTest, LedgerCopyCarriesTheReferenceWithoutChangingTheDescription) {
    AccountsPayable invoice = line("DCHOPIN1", "PIN", 0, 900);
    invoice.RefNo = "V-77";
    invoice.RefDate = Text::DateTime::fromDate(2026, 3, 8);
    // Posting works from the stored line, not from the object's properties, so it fails before the
    // insert. It leaves the error text empty, and callers must go by the return value.
    EXPECT_FALSE(invoice.AP_GLPosting());  // no stored line yet
    EXPECT_EQ(invoice.ErrDesc(), "");

    ASSERT_TRUE(invoice.AP_Insert_Transaction());
    ASSERT_TRUE(invoice.AP_GLPosting()) << invoice.ErrDesc();
    ASSERT_TRUE(invoice.AP_GLPosting()) << invoice.ErrDesc();  // a second copy reads the same
    EXPECT_EQ(invoice.APLDescription, "Line of DCHOPIN1");
    AMBAccounts::GeneralLedger posting;
    posting.AdoConnectionObject = &db();
    // AP_GLPosting writes ledger lines without moving the chart's balance, so each of the two
    // copies needs its own posting. Credits are posted as negative amounts, here -900 each.
    ASSERT_TRUE(posting.COAPosting("DCHOAP", -900));
    ASSERT_TRUE(posting.COAPosting("DCHOAP", -900));

    Db::Recordset gl = db().query("SELECT * FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID", {"DCHOPIN1"});
    ASSERT_EQ(gl.recordCount(), 2u);
    // The reference is added to the ledger's text only, with the date as day, month, year: 8 March
    // 2026 reads 08/03/2026. Both copies must match, which would fail if the first had lengthened
    // the stored description.
    for (size_t row = 0; row < 2; ++row)
        EXPECT_EQ(gl.at(row, "GL_Description").toString(), "Line of DCHOPIN1- Ref.No:V-77- Ref_Date:08/03/2026");
    EXPECT_DOUBLE_EQ(gl["GL_Credit_Amount"].toDouble(), 900);
    EXPECT_DOUBLE_EQ(gl["FC_GL_Credit_Amount"].toDouble(), 1800);
    EXPECT_EQ(lines("DCHOPIN1")["APL_Description"].toString(), "Line of DCHOPIN1");

    AccountsPayable payment = line("DCHOPAY1", "PAY", 900, 0);
    // A reference of spaces counts as none, so the ledger text below has no suffix.
    payment.RefNo = "  ";
    ASSERT_TRUE(payment.AP_Insert_And_Post()) << payment.ErrDesc();  // both steps in one verb
    ASSERT_TRUE(posting.COAPosting("DCHOAP", 900));
    EXPECT_DOUBLE_EQ(lines("DCHOPAY1")["APL_Debit_Amount"].toDouble(), 900);
    EXPECT_EQ(db().scalar("SELECT GL_Description FROM General_Ledger WHERE Document_No = ?", {"DCHOPAY1"}).toString(),
              "Line of DCHOPAY1");
}

TEST_P(AccountsPayableTest, DeleteAndReplaceOfAnOpeningBalanceLeaveTheNewAmount) {
    // One document holds lines for two vendors, 700 for DCV001 and 50 for DCV002, so the delete
    // has to undo a balance for each of them.
    Db::Transaction first(db());
    ASSERT_TRUE(line("DCHOVOB1", "VOB", 0, 700).AP_Insert_Transaction());
    ASSERT_TRUE(line("DCHOVOB1", "VOB", 0, 50, "DCV002").AP_Insert_Transaction());
    first.commit();

    Db::Transaction replace(db());
    AccountsPayable old;
    old.AdoConnectionObject = &db();
    old.DocumentNo = "DCHOVOB1";
    ASSERT_TRUE(old.APL_Delete()) << old.ErrDesc();
    EXPECT_EQ(lines("DCHOVOB1").recordCount(), 0u);
    EXPECT_DOUBLE_EQ(vendor("DCV002")["Vendor_Balance"].toDouble(), 0);
    // The new line goes in within the same transaction as the delete. DCV001 goes from 700 to 0
    // and then to 420, with 840 in foreign currency; a delete that left the balance alone would
    // end at 1120.
    ASSERT_TRUE(line("DCHOVOB1", "VOB", 0, 420).AP_Insert_Transaction());
    replace.commit();
    EXPECT_DOUBLE_EQ(vendor("DCV001")["Vendor_Balance"].toDouble(), 420);
    EXPECT_DOUBLE_EQ(vendor("DCV001")["Vendor_FC_Balance"].toDouble(), 840);

    // Deleting a document without lines succeeds, so a replacement need not check first. A blank
    // number is refused instead.
    old.DocumentNo = "DCHONONE";
    EXPECT_TRUE(old.APL_Delete());
    old.DocumentNo = " ";
    EXPECT_FALSE(old.APL_Delete());
    EXPECT_EQ(old.ErrDesc(), "Invalid Document No");
    old.AdoConnectionObject = nullptr;
    EXPECT_FALSE(old.APL_Delete());
    EXPECT_EQ(old.ErrDesc(), "Invalid Connection Object");
}

TEST_P(AccountsPayableTest, UpdateChecksCommittedLinesAndKeepsWhatBlankTextsWouldClear) {
    AccountsPayable stored = line("DCHOPIN1", "PIN", 0, 300);
    stored.APLComments = "kept";
    stored.RefNo = "V-1";
    ASSERT_TRUE(stored.AP_Insert_Transaction());

    AccountsPayable changed = line("DCHOPIN1", "PIN", 0, 350, "DCV002");
    // The connection object is still set, so this failure shows that the update looks for the line
    // through the connection string. Such a lookup has its own connection and sees committed
    // lines.
    changed.ADOConnectionString.clear();
    EXPECT_FALSE(changed.AP_Update_Transaction());
    EXPECT_FALSE(changed.ErrDesc().empty());  // the lookup's own text
    EXPECT_DOUBLE_EQ(lines("DCHOPIN1")["APL_Credit_Amount"].toDouble(), 300);

    changed.ADOConnectionString = connectionString();
    ASSERT_TRUE(changed.AP_Update_Transaction()) << changed.ErrDesc();
    Db::Recordset row = lines("DCHOPIN1");
    EXPECT_DOUBLE_EQ(row["APL_Credit_Amount"].toDouble(), 350);
    EXPECT_EQ(row["APL_Comments"].toString(), "kept");
    EXPECT_EQ(row["Ref_No"].toString(), "V-1");
    // The update also changes the vendor: the old 300 is taken off DCV001 and the new 350 is put
    // on DCV002.
    EXPECT_DOUBLE_EQ(vendor("DCV001")["Vendor_Balance"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(vendor("DCV002")["Vendor_Balance"].toDouble(), 350);

    AccountsPayable missing = line("DCHOPIN404", "PIN", 0, 1);
    EXPECT_FALSE(missing.AP_Update_Transaction());
    // A missing document is reported by the return value alone, with no error text.
    EXPECT_EQ(missing.ErrDesc(), "");
}

TEST_P(AccountsPayableTest, GetLoadsTheFirstLineAndKeepsPropertiesForBlankColumns) {
    AccountsPayable stored = line("DCHOPAY1", "PAY", 120, 0);
    stored.BankName = "First Bank";
    ASSERT_TRUE(stored.AP_Insert_Transaction());
    // A second line under the same number, so the 120 expected below shows that the first line is
    // loaded, not the last one (3) or the sum (123).
    ASSERT_TRUE(line("DCHOPAY1", "PAY", 3, 0).AP_Insert_Transaction());

    AccountsPayable got;
    got.ADOConnectionString = connectionString();
    got.DocumentNo = "DCHOPAY1";
    got.APLComments = "mine";
    ASSERT_TRUE(got.AP_Get_Transaction()) << got.ErrDesc();
    EXPECT_DOUBLE_EQ(got.APLDebitAmount, 120);
    EXPECT_DOUBLE_EQ(got.FCAPLDebitAmount, 240);
    EXPECT_EQ(got.BankName, "First Bank");
    EXPECT_EQ(got.APLComments, "mine");  // the column is Null
    EXPECT_EQ(got.VendorCode, "DCV001");
    EXPECT_EQ(got.APLDate, kDate);

    got.DocumentNo = "DCHONONE";
    EXPECT_FALSE(got.AP_Get_Transaction());
    EXPECT_EQ(got.ErrDesc(), "Invalid Accounts Payable Ledger ID");
    // The document is still unknown, so the new message shows that the connection string is
    // checked before the search.
    got.ADOConnectionString.clear();
    EXPECT_FALSE(got.AP_Get_Transaction());
    EXPECT_EQ(got.ErrDesc(), "Invalid Connection string");
}

AMB_DATABASE_TEST_SUITE(AccountsPayableTest);

}  // namespace
