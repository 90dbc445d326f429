// One book of every kind of party document, made through the libraries as their forms make them,
// read back the ways a bookkeeper reads it: per party the aged list, the statement, the trial
// balance and the ledger of the report centre, as on two days, and the card; the to-do list; and
// what the year end carries into the next year.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Database/Testing/ChartCopy.h"
#include "Main/Reports/tests/PartyBookDocuments.h"
#include "Main/Reports/tests/ReportCentreFixture.h"
#include "Main/Utilities/ToDoList.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace {

using namespace ReportCentreSteps;

Text::DateTime day(int m, int d, int y = 2025) { return Text::DateTime::fromDate(y, m, d); }

const Text::DateTime kYearStart = day(4, 1, 2024);
const Text::DateTime kYearEnd = day(3, 31);
const Text::DateTime kMidFebruary = day(2, 28);

constexpr const char* kTrader = "DCC001";  // invoices, a credit memo, a voucher, three receipts
constexpr const char* kShop = "DCC002";    // a card memo and a cheque memo
constexpr const char* kSupplier = "DCV001";  // an invoice and a debit memo

// What one party's report rows are called and where its figure stands.
struct PartyReports {
    const char* party;
    const char* shown;  // the code as the reports print it
    bool vendor;
};

const PartyReports kParties[] = {{kTrader, "C001", false}, {kShop, "C002", false}, {kSupplier, "V001", true}};

// The fields of the first line that starts with the words, split at " | "; none without one.
std::vector<std::string> fieldsOf(const std::string& text, const std::string& start) {
    size_t at = 0;
    if (text.compare(0, start.size(), start) != 0) {
        at = text.find("\n" + start);
        if (at == std::string::npos) return {};
        ++at;
    }
    const std::string line = text.substr(at, text.find('\n', at) - at);
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
        const size_t bar = line.find(" | ", from);
        fields.push_back(Text::Trim(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
        if (bar == std::string::npos) return fields;
        from = bar + 3;
    }
}

class WholeBookTest : public BalancedCentreTest {
protected:
    WholeBookTest() : BalancedCentreTest(kYearStart, kYearEnd) {}

    void SetUpCase() override {
        BalancedCentreTest::SetUpCase();
        PartyBook::AddService(db());
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('BHD', 'Dinar', 'BD')");
        Toolkit::Program().Globals.HomeCurrencyCode = "BHD";
        PartyBook::AddCustomer(connectionString(), {kTrader, "DC", "First Trading", true, false, "DCHOAS11001"});
        PartyBook::AddCustomer(connectionString(), {kShop, "DC", "Corner Shop", false, false, "DCHOAS11001"});
        PartyBook::AddVendor(connectionString(), {kSupplier, "DC", "Steel Supplies", true, false, "DCHOLI21001"});
    }

    PartyBook::Document of(const char* party, double amount, const Text::DateTime& date) {
        const char* name = party == kTrader ? "First Trading" : party == kShop ? "Corner Shop" : "Steel Supplies";
        return {"HO", party, name, amount, date};
    }

    // The book of the year to 31/03/2025; the numbers each library gave, by what they are.
    void makeBook() {
        big = PartyBook::SalesInvoice(db(), connectionString(), of(kTrader, 1000, day(1, 10)));
        credit = PartyBook::Allowance(db(), connectionString(), of(kTrader, 100, day(1, 15)), true);
        small = PartyBook::SalesInvoice(db(), connectionString(), of(kTrader, 105, day(1, 20)));
        // The small invoice settled by three receipts, the last after mid-February.
        PartyBook::Receipt(db(), of(kTrader, 35.10, day(1, 25)), {small});
        PartyBook::Receipt(db(), of(kTrader, 34.90, day(2, 5)), {small});
        PartyBook::Receipt(db(), of(kTrader, 35.00, day(3, 10)), {small});
        PartyBook::VoucherSettlement(db(), connectionString(), of(kTrader, 300, day(2, 1)), big);
        // One receipt over three documents in March: a new invoice whole, part of the big one, and
        // the credit memo taken off.
        const std::string march = PartyBook::SalesInvoice(db(), connectionString(), of(kTrader, 200, day(3, 15)));
        PartyBook::Receipt(db(), of(kTrader, 250, day(3, 20)),
                           {.parts = {{march, "Invoice", 200}, {big, "Invoice", 150}, {credit, "Credit Memo", 100}}});
        card = PartyBook::ChequeMemo(db(), of(kShop, 60, day(2, 12)), "Credit Card", day(2, 12));
        cheque = PartyBook::ChequeMemo(db(), of(kShop, 40, day(2, 14)), "Cheque", day(3, 5));
        PartyBook::ClearCheque(db(), cheque, day(3, 5));
        bought = PartyBook::PurchaseInvoice(db(), connectionString(), of(kSupplier, 500, day(1, 5)));
        debit = PartyBook::Allowance(db(), connectionString(), of(kSupplier, 50, day(2, 18)), false);
    }

    // The figure of each report of the centre for the party as on the day, by report.
    std::map<std::string, std::string> reportFigures(const PartyReports& p, const Text::DateTime& asOn) {
        const auto f = openCentre();
        const int category = p.vendor ? 4 : 3;
        const auto render = [&](int reportIndex) {
            pick(*f, category, reportIndex);
            pickDate(*f, "dtpASOn", asOn);
            f->find<QLineEdit>(p.vendor ? "txtVendorNO" : "txtCustomer_No").setText(QString::fromLatin1(p.party));
            sent.clear();
            f->trigger("Preview");
            EXPECT_EQ(sent.size(), 1u);
            return sent.empty() ? std::string() : rendered(sent.back());
        };
        const std::string shown = p.shown;
        std::map<std::string, std::string> figures;
        const auto take = [&](const char* report, const std::vector<std::string>& fields, size_t index) {
            figures[report] = fields.size() > index ? fields[index] : "(none in " + std::string(report) + ")";
        };
        // Aged summary: code | name | total | ...; statement: Total | amount | paid | open.
        take("aged", fieldsOf(render(3), shown + " | "), 2);
        const std::vector<std::string> statement = fieldsOf(render(4), "Total | ");
        take("statement", statement, 3);
        // Trial balance: code | name | debit or credit.
        const std::vector<std::string> trial = fieldsOf(render(1), shown + " | ");
        take("trial balance", trial, trial.empty() ? 0 : trial.size() - 1);
        const std::vector<std::string> ledger = fieldsOf(render(5), "Closing balance of " + shown + " | ");
        take("ledger", ledger, ledger.empty() ? 0 : ledger.size() - 1);
        return figures;
    }

    std::string cardOf(const PartyReports& p) {
        const double balance = p.vendor
            ? db().scalar("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {std::string(p.party)}).toDouble()
            : db().scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {std::string(p.party)}).toDouble();
        return Text::Format(balance, Text::NumberPattern(2));
    }

    // The document numbers of one list of the to-do window on the year's last day.
    std::set<std::string> toDo(Utilities::ToDoKind kind, int numberColumn) {
        GridModel::Grid grid(2, 12);
        const Utilities::ToDoScope scope{"DC", "HO", 2, kYearEnd, 0};
        const int count = Utilities::FillToDoList(db(), scope, kind, grid);
        std::set<std::string> numbers;
        for (int row = 1; row <= count; ++row) numbers.insert(grid.text(row, numberColumn));
        return numbers;
    }

    // An open document as the year end carries it: party, day and open part.
    using Carried = std::multiset<std::tuple<std::string, std::string, double>>;

    // The open documents of the aged view as on the day.
    Carried openDocuments(const char* view, const char* party, const Text::DateTime& asOn = kYearEnd) {
        const Text::DateTime after = asOn.addDays(1);
        Carried open;
        for (Db::Recordset r = db().query(std::string("SELECT ") + party + " AS Party, Sdocument_Date, MAX(Sdocument_Amount) -"
                                          " SUM(CASE WHEN Settlement_Date < ? THEN Sdpaid_Amount ELSE 0 END) AS Open_Part"
                                          " FROM " + view + " WHERE Sdocument_Date < ? GROUP BY " + party +
                                          ", Sdocument_Date, Sdocument_No",
                                          {after, after});
             !r.eof(); r.moveNext()) {
            const double part = Text::RoundHalfAway(r["Open_Part"].toDouble(), 2);
            if (part != 0)
                open.emplace(r["Party"].toString(), Text::Format(r["Sdocument_Date"].toDateTime(), "dd/mm/yyyy"), part);
        }
        return open;
    }

    // What the year end's opening rows carry, leaving out customers' settled documents (carried
    // at 0.00).
    Carried carried(const char* table, const char* party) {
        Carried rows;
        for (Db::Recordset r = db().query(std::string("SELECT ") + party + " AS Party, Ref_Date, Balance_Amount FROM " +
                                          table + " WHERE COALESCE(OB_Inv_No, '') <> '' AND Balance_Amount <> 0");
             !r.eof(); r.moveNext())
            rows.emplace(r["Party"].toString(), Text::Format(r["Ref_Date"].toDateTime(), "dd/mm/yyyy"),
                         r["Balance_Amount"].toDouble());
        return rows;
    }

    std::string big, small, credit, card, cheque, bought, debit;
};

// Per party, every report of the centre shows the same figure as on mid-February and as on the
// year's end, which is the party's own worked figure, and the card on the last day; the to-do
// list holds only what is open; the year end carries exactly the open documents.
TEST_P(WholeBookTest, EveryReportTheCardTheToDoListAndTheYearEndAgreeOnWhatEachPartyOwes) {
    makeBook();
    // Trader: 1,000.00 less the memo's 100.00 and the voucher's 300.00, with 105.00 less what the
    // receipts paid by the day; in March 200.00 more, and 250.00 received over three documents. Shop: the card memo and, until its day came on 05/03 and it cleared,
    // the cheque memo.
    const std::map<std::string, std::vector<std::string>> owed = {
        {kTrader, {"635.00", "550.00"}}, {kShop, {"100.00", "60.00"}}, {kSupplier, {"450.00", "450.00"}}};
    for (const PartyReports& p : kParties) {
        for (size_t i = 0; i < 2; ++i) {
            const Text::DateTime asOn = i == 0 ? kMidFebruary : kYearEnd;
            SCOPED_TRACE(std::string(p.party) + " as on " + Text::Format(asOn, "dd/mm/yyyy"));
            const std::string expected = owed.at(p.party)[i];
            for (const auto& [report, figure] : reportFigures(p, asOn)) EXPECT_EQ(figure, expected) << report;
        }
        EXPECT_EQ(cardOf(p), owed.at(p.party)[1]) << p.party << "'s card";
    }

    // Pending invoices: the big one; the small one its receipts settled is not. Cheques and cards
    // received and not deposited: the card memo's, not the cleared cheque's.
    EXPECT_EQ(toDo(Utilities::ToDoKind::Invoices, Utilities::InvoiceCol::InvoiceNo),
              (std::set<std::string>{big.substr(7)}));
    EXPECT_EQ(toDo(Utilities::ToDoKind::ChequeReceived, Utilities::ChequeCol::SourceNo), (std::set<std::string>{card}));

    const Carried receivable = openDocuments("AgedReceivables", "Customer_Code");
    const Carried payable = openDocuments("AgedPayables", "Vendor_Code");
    EXPECT_EQ(receivable, (Carried{{kTrader, "10/01/2025", 550}, {kShop, "12/02/2025", 60}}));
    EXPECT_EQ(payable, (Carried{{kSupplier, "05/01/2025", 500}, {kSupplier, "18/02/2025", -50}}));
    {
        Db::Transaction transaction(db());
        AMBAccountsExt::YearEndProcess process;
        ASSERT_TRUE(process.Process_YearEnd(db(), "SQLITE", "DC", "HO", kYearStart, kYearEnd))
            << process.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(carried("Customer_OB", "Customer_Code"), receivable);
    EXPECT_EQ(carried("Vendor_OB", "Vendor_Code"), payable);
    // The next year opens each party at what it owed, and its aged lists read the carried rows.
    for (const PartyReports& p : kParties) EXPECT_EQ(cardOf(p), owed.at(p.party)[1]) << p.party << " after the year end";
    EXPECT_EQ(openDocuments("AgedReceivables", "Customer_Code", day(4, 1)), receivable);
    EXPECT_EQ(openDocuments("AgedPayables", "Vendor_Code", day(4, 1)), payable);
}

// Money that flows the other way: the supplier refunds its debit memo, and the shop is paid back an
// allowance. Each report, the card and the to-do list then agree on what the party owes, and the
// year end carries exactly the documents still open.
TEST_P(WholeBookTest, RefundsTheOtherWayLeaveEveryReportAndTheYearEndAgreeing) {
    makeBook();
    PartyBook::Receipt(db(), of(kSupplier, 50, day(3, 20)), {.parts = {{debit, "Debit Memo", 50}}}, "Vendor");
    const std::string allowance = PartyBook::Allowance(db(), connectionString(), of(kShop, 20, day(3, 1)), true);
    PartyBook::Payment(db(), of(kShop, 20, day(3, 2)), {.parts = {{allowance, "Credit Memo", 20}}}, "Customer");
    const std::map<std::string, std::string> owed = {{kTrader, "550.00"}, {kShop, "60.00"}, {kSupplier, "500.00"}};
    for (const PartyReports& p : kParties) {
        SCOPED_TRACE(p.party);
        for (const auto& [report, figure] : reportFigures(p, kYearEnd)) EXPECT_EQ(figure, owed.at(p.party)) << report;
        EXPECT_EQ(cardOf(p), owed.at(p.party)) << "card";
    }
    EXPECT_EQ(toDo(Utilities::ToDoKind::Invoices, Utilities::InvoiceCol::InvoiceNo),
              (std::set<std::string>{big.substr(7)}));

    const Carried receivable = openDocuments("AgedReceivables", "Customer_Code");
    const Carried payable = openDocuments("AgedPayables", "Vendor_Code");
    EXPECT_EQ(receivable, (Carried{{kTrader, "10/01/2025", 550}, {kShop, "12/02/2025", 60}}));
    EXPECT_EQ(payable, (Carried{{kSupplier, "05/01/2025", 500}}));
    {
        Db::Transaction transaction(db());
        AMBAccountsExt::YearEndProcess process;
        ASSERT_TRUE(process.Process_YearEnd(db(), "SQLITE", "DC", "HO", kYearStart, kYearEnd))
            << process.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(carried("Customer_OB", "Customer_Code"), receivable);
    EXPECT_EQ(carried("Vendor_OB", "Vendor_Code"), payable);
    for (const PartyReports& p : kParties) EXPECT_EQ(cardOf(p), owed.at(p.party)) << p.party << " after the year end";
    EXPECT_EQ(openDocuments("AgedReceivables", "Customer_Code", day(4, 1)), receivable);
    EXPECT_EQ(openDocuments("AgedPayables", "Vendor_Code", day(4, 1)), payable);
}

// Every report of every category of the centre previewed on the book over the whole year: each
// job its row sends renders on the engine, on SQLite as on the server, prints no text cut by its
// box (a long narration wraps), and nothing is recorded.
TEST_P(WholeBookTest, EveryRowOfTheCentreRendersTheBookOnEitherEngine) {
    makeBook();
    const auto f = openCentre();
    Reports::frmGeneralReports& form = centre(*f);
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, InActive_Flag)"
                 " VALUES ('DCIT1', 'DC', 'Bolt', 0, 'FIFO', 0)");
    const std::string item = "DCIT1";
    const int categories = form.FlexCategories().grid().rows();
    int reports = 0;
    for (int category = 0; category < categories; ++category) {
        clickRow(form.FlexCategories(), category);
        const GridModel::Grid& list = form.FlexReports().grid();
        std::vector<int> indexes;
        for (int row = 0; row < list.rows(); ++row)
            if (const std::string index = list.cellData(row, 0); !index.empty()) indexes.push_back(std::stoi(index));
        for (const int index : indexes) {
            SCOPED_TRACE("category " + std::to_string(category) + " report " + std::to_string(index));
            pick(*f, category, index);
            period(*f, kYearStart, kYearEnd);
            // The ranges and the party a report asks for before it runs, as its lookups leave them.
            for (const auto& [box, text] : {std::pair{"txtStartAccount", "1"}, {"txtEndAccount", "9"},
                                            {"txtStAccount", "1"}, {"txtEAccount", "9"}, {"txtCustomer_No", kTrader},
                                            {"txtVendorNO", kSupplier}, {"txtItemID", item.c_str()}})
                if (auto* edit = f->form().findChild<QLineEdit*>(box)) edit->setText(text);
            sent.clear();
            f->trigger("Preview");
            for (const Reporting::ReportJob& job : sent) {
                rendered(job);
                EXPECT_EQ(cutTexts(job), std::vector<std::string>{}) << job.reportFile << ": every text whole in its box";
            }
            reports += static_cast<int>(sent.size());
            EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
            Toolkit::Program().Errors.ClearError();
        }
    }
    EXPECT_EQ(errorLog(), "");
    EXPECT_GE(reports, 30) << "the rows reach the reports";
}

AMB_DATABASE_TEST_SUITE(WholeBookTest);

}  // namespace
