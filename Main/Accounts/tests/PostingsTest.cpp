// The postings of one document and the drill-down to source documents, on both engines.

#include <gtest/gtest.h>

#include <QLabel>

#include "Main/Accounts/AccountsForms.h"
#include "Main/Accounts/SourceDocuments.h"
#include "Main/Accounts/frmGLPostings.h"
#include "Main/Accounts/tests/ChartFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"

namespace {

using Testing::FormDriver;

// A source-document window that only remembers what it was asked to show.
class StubDocument : public QWidget, public Accounts::DocumentDisplay {
public:
    // Joins the member's name and the number with one space, so a test compares both in a single
    // string such as "DisplayVoucher DCHOPJ4".
    void Display(std::string_view member, const std::string& documentNo) override {
        shown = std::string(member) + " " + documentNo;
    }
    // Stays empty until Display runs, which is how a test tells a window that was merely opened
    // from one that was given a document.
    std::string shown;
};

// Adds ledger lines to the chart of accounts and swaps real windows for stubs. The history tests
// use the same class under a second name, so a change to these lines moves their totals as well.
class PostingsTest : public AccountsTesting::ChartTest {
protected:
    // The base case runs first because the inserts need its database. DCHOJVR7 balances, 100 debit
    // against 60 + 40 credit, and account DCHOAS200 gets 100 + 5 + 5 = 110 over three documents
    // and two branches.
    void SetUpCase() override {
        ChartTest::SetUpCase();
        Accounts::RegisterForms(Toolkit::Forms());
        line("DCHOJVR7", "JVR", "DCHOAS200", "USD", 2026, 100, 0);
        line("DCHOJVR7", "JVR", "DCHOAS999", "USD", 2026, 0, 60);  // no such account
        line("DCHOJVR7", "JVR", "DCHOLI2000", "XXX", 2027, 0, 40);  // no such currency, a later date
        line("DCHOJVR8", "JVR", "DCHOAS200", "USD", 2026, 5, 0);
        line("DCBRJVR9", "JVR", "DCHOAS200", "USD", 2026, 5, 0);  // another branch
    }
    // The form registry is reached through Toolkit::Forms() and not held by the fixture, so the
    // stubs are taken out by name and the real windows registered again before the base case is
    // torn down.
    void TearDownCase() override {
        for (const char* name : stubs) Toolkit::Forms().remove(name);
        Accounts::RegisterForms(Toolkit::Forms());
        ChartTest::TearDownCase();
    }
    void line(const std::string& documentNo, const std::string& prefix, const std::string& accountNo,
              const std::string& currency, int year, double debit, double credit) {
        db().execute(
            "INSERT INTO General_Ledger (Document_No, Document_Prefix, Account_No, Currency_Code, GL_Date,"
            " GL_Description, GL_Debit_Amount, GL_Credit_Amount) VALUES (?, ?, ?, ?, ?, 'Line', ?, ?)",
            {documentNo, prefix, accountNo, currency, Text::DateTime::fromDate(year, 3, 1), debit, credit});
    }
    // Keeps the pointer, not a copy of the text, so the name must stay valid until TearDownCase
    // has removed it.
    void stub(const char* formName) {
        stubs.push_back(formName);
        Toolkit::Forms().add(formName, [] { return new StubDocument; });
    }
    std::vector<const char*> stubs;
};

// The second line has no account row and the third no currency row. If either were lost, the
// totals would no longer meet at 100.00 and the balance would show 60.00 or 40.00.
TEST_P(PostingsTest, ListsEveryLineOfTheDocumentWithTotalsEvenWithoutAccountOrCurrency) {
    FormDriver form("frmGLPostings");
    auto& postings = static_cast<Accounts::frmGLPostings&>(form.form());
    postings.ShowDocument("DCHOJVR7", "Journal Voucher");
    EXPECT_EQ(form.find<QLabel>("lblDocumentNo").text(), "7");
    // The lines carry two dates, 2026 and 2027; the earlier one is shown.
    EXPECT_EQ(form.find<QLabel>("lblDate").text(), "01/03/2026");
    EXPECT_EQ(form.cellText("Flex", 1, 1), "200");
    EXPECT_EQ(form.cellText("Flex", 1, 2), "Cash");
    EXPECT_EQ(form.cellText("Flex", 2, 2), "");
    EXPECT_EQ(form.cellText("Flex", 3, 6), "40.00");
    EXPECT_EQ(form.find<QLabel>("lblDebit").text(), "100.00");
    EXPECT_EQ(form.find<QLabel>("lblCredit").text(), "100.00");
    EXPECT_EQ(form.find<QLabel>("lblBalance").text(), "0.00");
    // New blanks the totals instead of showing 0.00.
    form.trigger("New");
    EXPECT_EQ(form.find<QLabel>("lblDebit").text(), "");
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
}

// The added row has the same branch and document prefix under company XY. A lookup that matched
// without the company would list the vouchers twice or under the wrong name.
TEST_P(PostingsTest, TheLookupListsEachDocumentOfTheBranchOnceUnderItsOwnCompanyName) {
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name, Document_Type)"
                 " VALUES ('XY', 'HO', 'JVR', 'Other company voucher', 'Voucher')");
    // The sort is appended to the returned text, so DocumentListSql must end where an ORDER BY can
    // follow.
    const Db::Recordset rs = db().query(Accounts::DocumentListSql("DCHO") + " ORDER BY Document_No");
    // The three lines of DCHOJVR7 fold into one row and DCHOJVR8 gives the other; DCBRJVR9 is of
    // another branch.
    ASSERT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs.at(0, "Document_No").toString(), "DCHOJVR7");
    EXPECT_EQ(rs.at(0, "Document No").toString(), "7");
    EXPECT_EQ(rs.at(0, "Document Date").toDateTime(), Text::DateTime::fromDate(2026, 3, 1));
    EXPECT_EQ(rs.at(0, "Document Name").toString(), "Journal Voucher");
}

// Names in the source list open their own window; a name outside it is resolved through its type
// in Document_Prefix. The stubs are registered before the first double-click, since windows are
// created by form name at that moment.
TEST_P(PostingsTest, DoubleClickOpensTheSourceDocumentOfEachNameWithItsNumber) {
    for (const Accounts::SourceDocument& source : Accounts::PostingSources()) stub(source.formName);
    stub("frmVouchers");
    stub("frmDebitCreditNote");
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name, Document_Type)"
                 " VALUES ('DC', 'HO', 'PJ', 'Petty Journal', 'Voucher')");
    FormDriver form("frmGLPostings");
    auto& postings = static_cast<Accounts::frmGLPostings&>(form.form());
    auto& flex = form.find<Toolkit::GridView>("Flex");
    for (const Accounts::SourceDocument& source : Accounts::PostingSources()) {
        SCOPED_TRACE(source.documentName);
        postings.ShowDocument("DCHOXX1", source.documentName);
        flex.DblClick();
        // An opened window is a child of the postings form and has the form name as its object
        // name.
        auto* opened = form.form().findChild<StubDocument*>(source.formName);
        ASSERT_NE(opened, nullptr);
        // A source without a member opens its window and displays nothing. The test on null also
        // keeps std::string from being built from a null pointer.
        EXPECT_EQ(opened->shown, source.member ? std::string(source.member) + " DCHOXX1" : "");
    }
    EXPECT_EQ(form.form().findChild<QWidget*>("frmBankTransaction")->property("RightsNo").toString(), "602");

    // Lower case and a trailing blank still match "Petty Journal", whose type "Voucher" leads to
    // frmVouchers.
    postings.ShowDocument("DCHOPJ4", "petty journal ");
    flex.DblClick();
    EXPECT_EQ(form.form().findChild<StubDocument*>("frmVouchers")->shown, "DisplayVoucher DCHOPJ4");
    // A debit memo's type is "DebitCredit": the memo window; an unknown name has no type.
    EXPECT_TRUE(Accounts::OpenSourceDocument(form.form(), Accounts::PostingSources(), "DEBIT MEMO", "DCHODRM1"));
    EXPECT_EQ(form.form().findChild<StubDocument*>("frmDebitCreditNote")->shown, "DisplayVoucher DCHODRM1");
    EXPECT_FALSE(Accounts::OpenSourceDocument(form.form(), Accounts::PostingSources(), "UNKNOWN", "DCHOUU1"));
}

using AccountHistoryTest = PostingsTest;

TEST_P(AccountHistoryTest, ListsAndTotalsEveryLineOfTheClickedAccountOnce) {
    // Matched without its company, this row would double the lines of DCHOJVR7 and DCHOJVR8 in the
    // history.
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name, Document_Type)"
                 " VALUES ('XY', 'HO', 'JVR', 'Other company voucher', 'Voucher')");
    FormDriver form("frmAccountHistory");
    auto& tree = form.find<Toolkit::GridView>("Flex");
    EXPECT_EQ(form.cellText("Flex", 3, 0), "Assets");
    // Row 4 lies under this head, which is opened before the row is made current.
    tree.grid().setCollapsed(3, false);
    EXPECT_EQ(form.cellText("Flex", 4, 0), "Cash  [ 200 ]");
    EXPECT_EQ(form.cellText("Flex", 4, 5), "50.00");

    // Making the row current is what fills Flex1 and the totals; no separate click is sent.
    tree.setCurrentIndex(tree.model()->index(4, 0));
    const auto& history = form.find<Toolkit::GridView>("Flex1").grid();
    ASSERT_EQ(history.rows(), 4);  // JVR7, JVR8 and the other branch's JVR9, once each
    EXPECT_EQ(history.text(1, 4), "Journal Voucher");
    EXPECT_EQ(history.text(1, 5), "7");
    EXPECT_EQ(history.text(3, 4), "");  // no prefix row in its branch: listed, unnamed
    EXPECT_EQ(form.find<QLabel>("lblDebitTotal").text(), "110.00");
    EXPECT_EQ(form.find<QLabel>("lblCreditTotal").text(), "0.00");
    EXPECT_EQ(form.find<QLabel>("lblBalance").text(), "110.00");

    tree.setCurrentIndex(tree.model()->index(3, 0));  // a head account shows its own lines only
    // One row is the header alone, and the totals fall back to 0.00 so nothing of the former
    // account remains.
    EXPECT_EQ(form.find<Toolkit::GridView>("Flex1").grid().rows(), 1);
    EXPECT_EQ(form.find<QLabel>("lblDebitTotal").text(), "0.00");
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
}

// The sales invoice window is registered too, so the refusal comes from the narrower source list
// and not from a missing form.
TEST_P(AccountHistoryTest, TheNarrowerDrillDownOpensNoSalesInvoiceAndChecksGoodsReceipts) {
    for (const char* name : {"frmSalesInvoice", "frmPayment", "frmGRN"}) stub(name);
    FormDriver form("frmAccountHistory");
    const auto sources = Accounts::HistorySources();
    EXPECT_FALSE(Accounts::OpenSourceDocument(form.form(), sources, "SALES INVOICE", "DCHOSIN1"));
    EXPECT_TRUE(Accounts::OpenSourceDocument(form.form(), sources, "PAYMENT", "DCHOPAY1"));
    EXPECT_EQ(form.form().findChild<StubDocument*>("frmPayment")->shown, "DisplayPayment DCHOPAY1");
    // True means that the window was opened, not that the document was found: the stub was never
    // asked to display.
    EXPECT_TRUE(Accounts::OpenSourceDocument(form.form(), sources, "GOODS RECEIVED NOTE", "DCHOGRN1"));
    EXPECT_EQ(form.form().findChild<StubDocument*>("frmGRN")->shown, "");  // not in the receipts: left empty
}

// Parameterised tests are instantiated by suite name, so the alias needs its own line although the
// class is the same.
AMB_DATABASE_TEST_SUITE(PostingsTest);
AMB_DATABASE_TEST_SUITE(AccountHistoryTest);

}  // namespace
