// The second half of the door over every verb on a processed document: each refuses a missing
// document, one no longer open to it, one another window changed since it was shown, and a day the
// books do not take (a closed year, no year, before the document), with its text, before it
// writes anything.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBBank/ChequeDeposit.h"
#include "Components/AMBBank/tests/ChequeFixture.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Platform/Text/DateText.h"

namespace {

using namespace ChequeTesting;

// Runs a table of verbs against a list of refusals, one pair at a time, each inside a transaction
// that is rolled back. For a pair, the test inserts the verb's document, spoils one condition,
// takes a text snapshot of the tables, calls the verb and compares both the refusal text and a
// second snapshot. The verbs differ in class and signature, so each table entry wraps its call in
// a function of one common shape. A new verb needs only a new entry, provided its row, closing
// statement and texts agree with each other.
const Text::DateTime kDocumentDay = Text::DateTime::fromDate(2026, 4, 20);
// Later than both the document's day and the deposit day of 24 April, so the day is not too early
// unless a case makes it so.
const Text::DateTime kVerbDay = Text::DateTime::fromDate(2026, 5, 4);

// What one verb acts on and how it is called.
struct Verb {
    const char* name;
    const char* master;
    const char* numberColumn;
    std::string number;
    std::string insert;       // the processed document, as its processing leaves it
    // Bound in the order of the question marks in the insert; the last one is Last_Update for
    // every entry.
    Db::Params insertParams;
    // Carries no WHERE clause, so it changes every row of its table; the rollback after each pair
    // undoes that.
    std::string closeIt;      // what makes it no longer open to the verb
    std::string notOpenText;
    std::string missingText;
    // For a received cheque already paid in this is its deposit day, not the cheque's own date.
    Text::DateTime firstDay;  // the day before which it may not happen
    bool takesDay = true;     // false: it happens on the document's own date (a removal)
    // Runs the verb on that number and day with what the window showed; false with the refusal.
    std::function<bool(Db::Connection&, const std::string&, const Text::DateTime&, const AMBSystem::ShownDocument*,
                       std::string&)>
        run;
};

// The two SinceShown cases are the ones that hand the verb a remembered document; the others pass
// null, so they test the verb without that comparison.
enum class Refusal { Missing, NotOpen, ClosedSinceShown, ChangedSinceShown, ClosedDay, NoYear, DayBefore };

// Sets what receipts and payments have in common; the document number is left to the caller
// because its field is named differently in each. The connection and the shown document are held
// by address and must outlive the call on the document.
template <class Document>
void attach(Document& d, Db::Connection& db, const Text::DateTime& day, const AMBSystem::ShownDocument* shown) {
    d.AdoConnectionObject = &db;
    d.CompanyPrefix = "DC";
    d.BranchPrefix = "HO";
    d.LastUpdate = kStamp;
    d.DayDone = day;
    d.Shown = shown;
}

// Adapts the cheque register to the common shape of a verb. The refusal is copied out before the
// local register goes away, and is overwritten on success as well.
bool registerMove(Db::Connection& db, const std::string& pdcNo, const std::string& status, const Text::DateTime& day,
                  const AMBSystem::ShownDocument* shown, std::string& refusal) {
    AMBBank::ChequeRegister r;
    r.AdoConnectionObject = &db;
    r.PDCNo = pdcNo;
    r.LastUpdate = kStamp;
    r.Day = day;
    r.Shown = shown;
    const bool done = r.ChangeStatus(status);
    refusal = r.ErrDesc();
    return done;
}

// Leaves four question marks, in this order: cheque date, due date, deposit date, last update.
// Type and status are joined into the SQL as they stand, so they must be plain words without
// quotes.
std::string chequeRow(const char* type, const char* status) {
    return std::string("INSERT INTO PDC_Master (PDCNo, Company_Prefix, Branch_Prefix, PDCDate, PDCDueDate, ChequeNo,"
                       " BankID, TransactionType, Status, Cleared, Source_No, Source_Prefix, ChequeAmount,"
                       " Cheque_FCAmount, Currency_Code, Currency_Symbol, CustomerID, CustomerName, Deposit_Date,"
                       " Last_Update) VALUES ('DCHOPDC1101', 'DC', 'HO', ?, ?, '123456', '") +
           kBank + "', '" + type + "', '" + status + "', 'No', 'DCHOREC0101', 'REC', 100, 100, 'USD', '$', '" +
           kCustomer + "', 'Alpha Traders', ?, ?)";
}

// Builds the table anew for each call; the helpers below are copied into the entries that use
// them, so nothing refers back to this function's locals once it returns.
std::vector<Verb> verbs() {
    // The extra text supplies three ready-quoted values at once: type, status and advance flag, as
    // in 'CASH', 'Processed', 1. Two question marks remain, the document date and the last update,
    // which is what the dated parameters fill.
    const auto moneyRow = [](const char* table, const char* prefix, const char* extra) {
        // Wrapping one side in std::string compares the characters; two bare char pointers would
        // compare addresses.
        const std::string noun = table == std::string("Receipt_Master") ? "Receipt" : "Payment";
        return "INSERT INTO " + std::string(table) + " (" + noun + "_No, Company_Prefix, Branch_Prefix, " + noun +
               "_Date, " + noun + "_Type, " + noun + "_Status, Advance_Payment_Flag, " + noun +
               "_Amount, Processed_Flag, Last_Update) VALUES ('DCHO" + prefix + "0101', 'DC', 'HO', ?, " + extra +
               ", 100, 1, ?)";
    };
    const auto reprocess = [](Db::Connection& db, const std::string& number, const Text::DateTime& day,
                              const AMBSystem::ShownDocument* shown, std::string& refusal) {
        AMBAccountsExt::Receipt r;
        attach(r, db, day, shown);
        r.ReceiptNo = number;
        const bool done = r.Re_Process("CASH", false);
        refusal = r.ErrDesc();
        return done;
    };
    // A template, because receipt and payment are separate classes that offer the same method. The
    // caller must set the number first, since the verb runs in here.
    const auto adjust = []<class Document>(Document& d, Db::Connection& db, const Text::DateTime& day,
                                           const AMBSystem::ShownDocument* shown, std::string& refusal) {
        attach(d, db, day, shown);
        // The callback does nothing, so any difference between the snapshots comes from the verb
        // itself.
        const bool done = d.Adjust_Allocation([](Db::Connection&) {});
        refusal = d.ErrDesc();
        return done;
    };
    // Returns a function that keeps the status as a pointer, not a copy; that holds because the
    // statuses passed in are string literals, which live as long as the program.
    const auto moved = [](const char* status) {
        return [status](Db::Connection& db, const std::string& number, const Text::DateTime& day,
                        const AMBSystem::ShownDocument* shown, std::string& refusal) {
            return registerMove(db, number, status, day, shown, refusal);
        };
    };
    // Shared by three entries: once a cheque is Cleared, clearing and dishonouring are both
    // refused with the same words.
    const std::string cleared = "PDC Number DCHOPDC1101 is already Cleared: its status cannot change.";
    // Lies between the cheque's date and the verb's day on purpose. The too-early case then asks
    // for 23 April, which is after the cheque's date of 20 April, so it is refused only if the
    // verb measures from the deposit.
    const Text::DateTime deposited = Text::DateTime::fromDate(2026, 4, 24);
    const Db::Params dated{kDocumentDay, kDocumentDay};
    const Db::Params paidIn{kDocumentDay, kDocumentDay, deposited, kDocumentDay};
    // The empty value goes into Deposit_Date: the cheque was never paid in, so its first day falls
    // back to the cheque's own date.
    const Db::Params notPaidIn{kDocumentDay, kDocumentDay, Db::Value(), kDocumentDay};
    std::vector<Verb> all = {
        {"re-process", "Receipt_Master", "Receipt_No", "DCHOREC0101",
         moneyRow("Receipt_Master", "REC", "'CHEQUE', 'Dis Honoured', 0"), dated,
         "UPDATE Receipt_Master SET Receipt_Status = 'Cleared'",
         "Only a processed, Dis Honoured Receipt can be Re Processed.", "Invalid Receipt Number", kDocumentDay, true,
         reprocess},
        {"adjust of a receipt's advance", "Receipt_Master", "Receipt_No", "DCHOREC0101",
         moneyRow("Receipt_Master", "REC", "'CASH', 'Processed', 1"), dated,
         "UPDATE Receipt_Master SET Advance_Adjusted_Flag = 1", "Advance Already Adjusted", "Invalid Receipt Number",
         kDocumentDay, true,
         [adjust](Db::Connection& db, const std::string& number, const Text::DateTime& day,
                  const AMBSystem::ShownDocument* shown, std::string& refusal) {
             AMBAccountsExt::Receipt r;
             r.ReceiptNo = number;
             return adjust(r, db, day, shown, refusal);
         }},
        {"adjust of a payment's advance", "Payment_Master", "Payment_No", "DCHOPAY0101",
         moneyRow("Payment_Master", "PAY", "'CASH', 'Processed', 1"), dated,
         "UPDATE Payment_Master SET Advance_Adjusted_Flag = 1", "Advance Already Adjusted", "Invalid Payment Number",
         kDocumentDay, true,
         [adjust](Db::Connection& db, const std::string& number, const Text::DateTime& day,
                  const AMBSystem::ShownDocument* shown, std::string& refusal) {
             AMBAccountsExt::Payment p;
             p.PaymentNo = number;
             return adjust(p, db, day, shown, refusal);
         }},
        {"clearing of a received cheque", "PDC_Master", "PDCNo", "DCHOPDC1101",
         chequeRow("Customer Receipt", "In Transit"), paidIn, "UPDATE PDC_Master SET Status = 'Cleared'",
         cleared, "Invalid PDC No", deposited, true, moved("Cleared")},
        {"dishonour of a received cheque", "PDC_Master", "PDCNo", "DCHOPDC1101",
         chequeRow("Customer Receipt", "In Transit"), paidIn, "UPDATE PDC_Master SET Status = 'Cleared'",
         cleared, "Invalid PDC No", deposited, true, moved("Dis Honoured")},
        {"clearing of an issued cheque", "PDC_Master", "PDCNo", "DCHOPDC1101",
         chequeRow("Vendor Payment", "In Transit"), notPaidIn, "UPDATE PDC_Master SET Status = 'Cleared'", cleared,
         "Invalid PDC No", kDocumentDay, true, moved("Cleared")},
        {"return of an issued cheque", "PDC_Master", "PDCNo", "DCHOPDC1101",
         chequeRow("Vendor Payment", "In Transit"), notPaidIn, "UPDATE PDC_Master SET Status = 'Returned'",
         "PDC Number DCHOPDC1101 is already Returned: its status cannot change.", "Invalid PDC No", kDocumentDay, true,
         moved("Returned")},
        {"deposit", "PDC_Master", "PDCNo", "DCHOPDC1101", chequeRow("Customer Receipt", "Outstanding"), notPaidIn,
         "UPDATE PDC_Master SET Status = 'In Transit'", "Cheque [ 123456 ] is no longer waiting for deposit",
         "Invalid PDC No", kDocumentDay, true,
         [](Db::Connection& db, const std::string& number, const Text::DateTime& day,
            const AMBSystem::ShownDocument* shown, std::string& refusal) {
             // A free function that fills the refusal itself, where the other entries read it from
             // an object's ErrDesc.
             return AMBBank::DepositCheque(
                 db, {.pdcNo = number, .bankAccountNo = kBank, .day = day, .lastUpdate = kStamp, .shown = shown},
                 refusal);
         }},
        {"removal of a customer's opening", "Sales_Invoice_Master", "Sales_Inv_No", "DCHOCOB1",
         "INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Company_Prefix, Branch_Prefix, Sales_Inv_Date, "
         "Sales_Inv_Total_Amount, Balance_Amount, Processed_Flag, Last_Update) VALUES ('DCHOCOB1', 'DC', 'HO', ?, 50, "
         "50, 1, ?)",
         dated,
         "UPDATE Sales_Invoice_Master SET Processed_Flag = 0", "The opening document DCHOCOB1 is not processed.",
         "Invalid Document No", kDocumentDay, false,
         [](Db::Connection& db, const std::string& number, const Text::DateTime&, const AMBSystem::ShownDocument*,
            std::string& refusal) {
             // Neither the day nor the shown document is passed on, hence the false for takesDay,
             // and the cases that depend on them are skipped.
             AMBSales::Customer c;
             c.AdoConnectionObject = &db;
             const bool done = c.Delete_Previous_OB("Debit", number);
             refusal = c.ErrDesc();
             return done;
         }},
        {"removal of a vendor's opening", "Payment_Master", "Payment_No", "DCHOVOB1",
         "INSERT INTO Payment_Master (Payment_No, Company_Prefix, Branch_Prefix, Payment_Date, Payment_Amount, "
         "Balance_Amount, Processed_Flag, Last_Update) VALUES ('DCHOVOB1', 'DC', 'HO', ?, 50, 50, 1, ?)",
         dated,
         "UPDATE Payment_Master SET Processed_Flag = 0", "The opening document DCHOVOB1 is not processed.",
         "Invalid Document No", kDocumentDay, false,
         [](Db::Connection& db, const std::string& number, const Text::DateTime&, const AMBSystem::ShownDocument*,
            std::string& refusal) {
             // The same "Debit" side as the customer's entry, but a vendor's debit opening is
             // stored as a payment, so the row and the closing statement use Payment_Master.
             AMBPurchase::Vendor v;
             v.AdoConnectionObject = &db;
             const bool done = v.Delete_Previous_OB("Debit", number);
             refusal = v.ErrDesc();
             return done;
         }},
    };
    return all;
}

class ProcessedDocumentDoorTest : public ChequeTest {
protected:
    // Every row the verbs could write, in one text.
    std::string snapshot() {
        // Two snapshots are compared as plain strings, so an inserted, deleted or altered row in
        // any listed table makes them differ. A verb that writes to a further table needs that
        // table added here.
        std::string all;
        for (const char* table : {"Receipt_Master", "Payment_Master", "PDC_Master", "Sales_Invoice_Master",
                                  "Purchase_Invoice_Master", "General_Ledger", "Bank_Ledger",
                                  "Accounts_Receivable_Ledger", "Accounts_Payable_Ledger", "AR_Adjustment_Master",
                                  "AR_Adjustment_Detail", "AP_Adjustment_Master", "AP_Adjustment_Detail"}) {
            // Selecting every column brings new columns into the comparison without a change here.
            const Db::Recordset rows = db().query(std::string("SELECT * FROM ") + table);
            all += std::string(table) + ":";
            for (size_t r = 0; r < rows.recordCount(); ++r)
                for (size_t c = 0; c < rows.fieldCount(); ++c)
                    all += (rows.at(r, c).isNull() ? std::string("-") : rows.at(r, c).toString()) + "|";
            all += "\n";
        }
        // Absolute values keep opposite movements from cancelling: 100 added to one zero balance
        // and taken from another sums to 0 plainly, but to 200 here. A sum over no rows is null
        // and is written as a dash.
        for (const char* balances : {"SELECT SUM(ABS(Account_Balance)) FROM Chart_Of_Accounts",
                                     "SELECT SUM(ABS(Customer_Balance)) FROM Customer_Master",
                                     "SELECT SUM(ABS(Vendor_Balance)) FROM Vendor_Master"})
            all += db().scalar(balances).isNull() ? std::string("-\n") : db().scalar(balances).toString() + "\n";
        return all;
    }
    void year(const Text::DateTime& start, const Text::DateTime& end, bool closed) {
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                     " Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, ?)",
                     {start, end, closed ? 1 : 0});
    }
};

TEST_P(ProcessedDocumentDoorTest, EveryVerbRefusesWithItsTextAndStoresNothing) {
    const struct {
        Refusal refusal;
        const char* name;
    } refusals[] = {{Refusal::Missing, "missing"},
                    {Refusal::NotOpen, "not open to the verb"},
                    {Refusal::ClosedSinceShown, "closed to the verb by a second window since shown"},
                    {Refusal::ChangedSinceShown, "changed by a second window since shown"},
                    {Refusal::ClosedDay, "a day of a closed year"},
                    {Refusal::NoYear, "a day in no financial year"},
                    {Refusal::DayBefore, "a day before its document"}};
    for (const Verb& verb : verbs()) {
        for (const auto& [refusal, name] : refusals) {
            // A removal happens on the document's own date and is given nothing shown, so a day
            // before it or a change since shown cannot be put to it.
            if (!verb.takesDay && (refusal == Refusal::DayBefore || refusal == Refusal::ChangedSinceShown ||
                                   refusal == Refusal::ClosedSinceShown))
                continue;
            SCOPED_TRACE(std::string(verb.name) + ", " + name);
            // Lets each pair insert the same document number again. The checks in this loop are
            // EXPECT, not ASSERT, so a failure still reaches the rollback and the next pair starts
            // from the same rows.
            db().begin();
            db().execute(verb.insert, verb.insertParams);
            // The day the verb is given, and where its document lies in the books.
            Text::DateTime day = verb.takesDay ? kVerbDay : verb.firstDay;
            std::string number = verb.number;
            std::string expected;
            AMBSystem::ShownDocument shown(AMBSystem::ShownTables{verb.master, verb.numberColumn, {}});
            // Stays null unless a case remembers the document first.
            const AMBSystem::ShownDocument* shownNow = nullptr;
            const auto dayText = [](const Text::DateTime& d) { return Text::Format(d, "dd/mm/yyyy"); };
            switch (refusal) {
            case Refusal::Missing:
                // Keeps the first seven characters and changes the rest: DCHOREC0101 becomes
                // DCHOREC9999, DCHOCOB1 becomes DCHOCOB9999. The real document is still stored, so
                // only the number is at fault.
                number = verb.number.substr(0, 7) + "9999";
                expected = verb.missingText;
                break;
            case Refusal::NotOpen:
                db().execute(verb.closeIt);
                expected = verb.notOpenText;
                break;
            case Refusal::ClosedSinceShown:
                // Must come before the closing statement; remembered afterwards, the document
                // would already be closed and there would be no change to report.
                shown.remember(db(), number);
                shownNow = &shown;
                db().execute(verb.closeIt);
                // Joins the sentences whether or not the first ends in a full stop: "Advance
                // Already Adjusted" gets ". " while the re-process text gets only a space.
                expected = verb.notOpenText + (verb.notOpenText.back() == '.' ? " " : ". ") +
                           "Another user did so after you opened it. Show it again to see the change.";
                break;
            case Refusal::ChangedSinceShown:
                shown.remember(db(), number);
                shownNow = &shown;
                // Only the stamp moves, from the document day the insert stored. The document
                // stays open to the verb, so the refusal has to come from comparing it with what
                // was shown.
                db().execute(std::string("UPDATE ") + verb.master + " SET Last_Update = ? WHERE " + verb.numberColumn +
                                 " = ?",
                             {kStamp, number});
                expected = AMBSystem::kRowChangedByAnotherUser;
                break;
            case Refusal::ClosedDay:
                // The day given is the last day of the closed year, so the end date must count as
                // inside it: for 4 May 2026 the year runs from 4 May 2025.
                year(day.addDays(-365), day, true);
                expected = "The financial year of " + dayText(day) + " is closed.";
                break;
            case Refusal::NoYear:
                // An open year that ended on 31 March 2026, so both 20 April and 4 May fall after
                // it.
                year(Text::DateTime::fromDate(2025, 4, 1), Text::DateTime::fromDate(2026, 3, 31), false);
                expected = "The date " + dayText(day) + " lies in no open financial year.";
                break;
            case Refusal::DayBefore:
                // One day short of the limit: 19 April for most entries, 23 April for the received
                // cheques already paid in.
                day = verb.firstDay.addDays(-1);
                expected = "The date " + dayText(day) + " is before the document's date " + dayText(verb.firstDay) +
                           ".";
                break;
            }
            // Taken after the case has made its own changes, so those appear in both snapshots and
            // only the verb's writes can tell them apart.
            const std::string before = snapshot();
            std::string refused;
            EXPECT_FALSE(verb.run(db(), number, day, shownNow, refused));
            // Compares the whole text, so a verb that refuses for a different reason than the one
            // set up fails here even though it returned false.
            EXPECT_EQ(refused, expected);
            EXPECT_EQ(snapshot(), before);
            db().rollback();
        }
    }
}

AMB_DATABASE_TEST_SUITE(ProcessedDocumentDoorTest);

}  // namespace
