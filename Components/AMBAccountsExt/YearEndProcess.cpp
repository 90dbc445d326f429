// The run of the year end and its steps on the year itself: the year's checks, its profit or loss,
// the head office, and the roll-over of Financial_Year.

#include "Components/AMBAccountsExt/YearEndProcess.h"

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBAccounts/OpeningsInLedger.h"
#include "Components/AMBAccountsExt/YearEndStep.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {

// The helpers here reach the database through the connection that Process_YearEnd stores, so their
// reads and writes belong to the caller's transaction.
Db::Connection& YearEndProcess::db() { return AMBSystem::CallerConnection(AdoConnectionObject); }

// Replaces the error text and returns false, which lets a step end with "return fail(...)" or
// "condition || fail(...)".
bool YearEndProcess::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The day before the same date twelve months on: 1 April 2023 gives 1 April 2024, then 31 March
// 2024, so a leap day needs no special case.
Text::DateTime YearEndProcess::YearEndFrom(const Text::DateTime& start) {
    return start.datePart().addMonths(12).addDays(-1);
}

// Fills the members that the steps share, then runs the steps in order until one returns false,
// leaving its message in errDesc_. It neither commits nor rolls back: after a failure, undoing
// what the earlier steps wrote is up to the caller.
bool YearEndProcess::Process_YearEnd(Db::Connection& cn, const std::string& pDatabase,
                                     const std::string& pCompanyPrefix, const std::string& pBranchPrefix,
                                     const Text::DateTime& pCyearstartDate,
                                     const Text::DateTime& pCYearEndDate) {
    AdoConnectionObject = &cn;
    Database = pDatabase;
    CompanyPrefix = pCompanyPrefix;
    BranchPrefix = pBranchPrefix;
    std::string homeCode;
    AMBAccounts::TakeHomeCurrency(cn, pCompanyPrefix, pBranchPrefix, homeCode, CurrencySymbol);
    CurrencyCode = homeCode;
    // Set before any step runs, because the profit, the carried lines and the settling of the
    // opening document are all rounded to this number of decimals.
    CurrencyDecimals = AMBSystem::SetupDigits(cn, CompanyPrefix.str()).amount;
    // The time of day is dropped because these dates serve as range bounds. A year ending 31 March
    // 2024 puts the new year at 1 April 2024 to 31 March 2025.
    CYearStartDate = pCyearstartDate.datePart();
    CYearEndDate = pCYearEndDate.datePart();
    nYearStartDate_ = CYearEndDate.addDays(1);
    nYearEndDate_ = YearEndFrom(nYearStartDate_);

    using Step = bool (YearEndProcess::*)();
    // The order carries data from step to step. The checks come before any write; the head office
    // prefix is needed to find the retained earnings account, and that account and the profit to
    // add the profit row. Find_Money_On_Account must reduce the party work tables after they are
    // filled and before Create_Opening_Balances posts them. Clear_COA must precede the two updates
    // that rebuild the balances from the opening document, and Delete_tables must follow the last
    // reading of the work tables.
    static constexpr Step steps[] = {
        &YearEndProcess::Check_Year,          &YearEndProcess::Check_Openings,
        &YearEndProcess::Check_Saved_Documents, &YearEndProcess::Check_TrialBalance,
        &YearEndProcess::Get_PL_Amount,       &YearEndProcess::Get_HOBranch_Prefix,
        &YearEndProcess::Get_Retained_EarningsAC, &YearEndProcess::Insert_TempTable,
        &YearEndProcess::Insert_ARLTempTable, &YearEndProcess::Insert_APLTempTable,
        &YearEndProcess::Find_Money_On_Account,
        &YearEndProcess::Insert_BLTempTable,  &YearEndProcess::Insert_PLAmount,
        &YearEndProcess::Close_OldYear,       &YearEndProcess::Add_New_Year,
        &YearEndProcess::Clear_COA,           &YearEndProcess::Create_Opening_Balances,
        &YearEndProcess::Update_COA_OB,       &YearEndProcess::Update_COA_AB,
        &YearEndProcess::Delete_tables,       &YearEndProcess::Update_Customer_Master,
        &YearEndProcess::Update_Vendor_Master};
    for (Step step : steps)
        if (!(this->*step)()) return false;
    return true;
}

// A year closed twice would carry every balance twice, and a later year closed first would carry
// balances the earlier year has not yet settled.
bool YearEndProcess::Check_Year() {
    return RunYearEndStep(errDesc_, ":", "Error while getting Financial Year Dates..", [&] {
        Db::Connection& cn = db();
        // Both dates must match one Financial_Year row of the branch. The start is matched as a
        // one-day range, so a stored time of day does not hide the row.
        const Db::Recordset year = cn.queryForUpdate(
            "SELECT Fin_Yr_ID, Fin_Yr_End_Flag FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ?"
            " AND Fin_Yr_Start_Date >= ? AND Fin_Yr_Start_Date < ? AND Fin_Yr_End_Date >= ? AND Fin_Yr_End_Date < ?",
            {CompanyPrefix, BranchPrefix, CYearStartDate, CYearStartDate.addDays(1), CYearEndDate, afterYearEnd()});
        if (year.empty()) return fail("Error while getting Financial Year Dates..");
        if (year["Fin_Yr_End_Flag"].toBool()) return fail("Financial Year already closed..");
        // Closed early, the year would hold today: every document of the rest of it refused.
        if (CYearEndDate >= Text::DateTime::now().datePart())
            return fail("The financial year ends on " + Text::Format(CYearEndDate, "dd/mm/yyyy") +
                        ": it can be closed only after its last day.");
        const Db::Value earlier = cn.scalar(
            "SELECT 1 FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Fin_Yr_End_Flag = 0"
            " AND Fin_Yr_Start_Date < ?",
            {CompanyPrefix, BranchPrefix, CYearStartDate});
        if (!earlier.isNull()) return fail("Close the earlier Financial Year first..");
        // Taken once the year has passed its checks and before any work table is filled.
        lockWorkTables(cn);
        return true;
    });
}

// Openings the ledger lacks would be carried as a difference between the ledger and its parties
// and stock that no later year could mend.
bool YearEndProcess::Check_Openings() {
    return RunYearEndStep(errDesc_, ":", "Error while checking the opening balances", [&] {
        // The returned text doubles as the result: empty lets the run go on, anything else becomes
        // the error message.
        const std::string missing = AMBAccounts::OpeningsNotInLedger(db(), CompanyPrefix, BranchPrefix);
        return missing.empty() || fail(missing);
    });
}

// The work tables have no branch filter when createLedgerOpenings reads them, so rows of two runs
// at once would end up in one opening document. On PostgreSQL the lock lasts until the transaction
// ends; it makes other writers wait but still lets plain reads through.
void YearEndProcess::lockWorkTables(Db::Connection& cn) {
    // SQLite: the caller's transaction already holds the database's one write lock.
    if (cn.dialect() == Db::Dialect::PostgreSQL)
        cn.execute("LOCK TABLE YearEnd_GLTemp, YearEnd_ARLTemp, YearEnd_APLTemp, YearEnd_BLTemp IN EXCLUSIVE MODE");
}

bool YearEndProcess::Check_TrialBalance() {
    return RunYearEndStep(errDesc_, " : ", "Error While Matching the Trial Balance", [&] {
        // Lines are chosen by the branch in the third and fourth characters of the document
        // number, so 0102... counts for branch 02. Get_PL_Amount goes by the account's branch
        // instead.
        const Db::Recordset sums = db().query(
            "SELECT SUM(GL_Debit_Amount) AS Debit, SUM(GL_Credit_Amount) AS Credit FROM General_Ledger"
            " WHERE GL_Date >= ? AND GL_Date < ? AND SUBSTR(Document_No, 3, 2) = ?",
            {CYearStartDate, afterYearEnd(), BranchPrefix});
        // A year without lines gives NULL sums, which count as zero and balance. Rounding to five
        // decimals absorbs floating-point noise: a difference of 0.000001 passes, one of 0.01
        // stops the run.
        const double debit = sums["Debit"].isNull() ? 0 : Text::RoundHalfEven(sums["Debit"].toDouble(), 5);
        const double credit = sums["Credit"].isNull() ? 0 : Text::RoundHalfEven(sums["Credit"].toDouble(), 5);
        if (Text::RoundHalfEven(debit - credit, 5) != 0)
            return fail("Trial Balance is not matching, cannot continue Year End Process..");
        return true;
    });
}

// Income less expenses, each line counted by its own sides whatever its account's direction: a
// debit-type income account (discounts, returns) lowers the profit, a credit-type expense account
// (free goods received) raises it, and an expense account without a group still counts.
bool YearEndProcess::Get_PL_Amount() {
    return RunYearEndStep(errDesc_, " : ", "Error While Calculating Profit/Loss Amount", [&] {
        // Credits less debits, so a profit is positive and a loss negative: income credited 1000
        // and expenses debited 700 give 300. Insert_PLAmount relies on this sign.
        const Db::Value profit = db().scalar(
            "SELECT SUM(g.GL_Credit_Amount - g.GL_Debit_Amount) FROM General_Ledger g"
            " JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No"
            " WHERE g.GL_Date >= ? AND g.GL_Date < ? AND c.Branch_Prefix = ? AND c.Type_Prefix IN ('IN', 'EX')",
            {CYearStartDate, afterYearEnd(), BranchPrefix});
        plAmount_ = profit.isNull() ? 0 : Text::RoundHalfEven(profit.toDouble(), CurrencyDecimals);
        return true;
    });
}

bool YearEndProcess::Get_HOBranch_Prefix() {
    return RunYearEndStep(errDesc_, ":", "Error while getting Head office branch", [&] {
        // If several branches carry the head office flag, the lowest prefix wins, so repeated runs
        // choose the same one. The prefix also selects the counter and the number of the opening
        // document.
        const Db::Value prefix =
            db().scalar("SELECT Branch_Prefix FROM Branch_Master WHERE Company_Prefix = ? AND HO_Flag <> 0"
                        " ORDER BY Branch_Prefix",
                        {CompanyPrefix});
        if (prefix.isNull()) return fail("Head Office Branch Prefix not found..");
        HOBranchPrefix = prefix.toString();
        return true;
    });
}

bool YearEndProcess::Get_Retained_EarningsAC() {
    static const char* const missing = "Set the Retained Earnings Account in Default Account Preferences ";
    return RunYearEndStep(errDesc_, ":", "Error while getting Retained Earnings Account", [&] {
        // Read from the head office's preferences, not those of the branch being closed, so the
        // account may belong to another branch. Update_COA_AB therefore picks up the opening
        // document's lines on other branches' accounts separately.
        const Db::Recordset preferences = db().query(
            "SELECT Retained_Earnings_Account_No FROM Default_Account_Preferences"
            " WHERE Company_Prefix = ? AND Branch_Prefix = ?",
            {CompanyPrefix, HOBranchPrefix});
        if (preferences.empty() || preferences["Retained_Earnings_Account_No"].isNull()) return fail(missing);
        retainedEarningsAccountNo_ = preferences["Retained_Earnings_Account_No"].toString();
        // An account number of nothing but spaces is refused like a missing one; otherwise the
        // profit would be posted to a blank account.
        if (Text::Trim(retainedEarningsAccountNo_).empty()) return fail(missing);
        return true;
    });
}

bool YearEndProcess::Insert_PLAmount() {
    return RunYearEndStep(errDesc_, ":", " Error while Inserting Profit/Loss Amount", [&] {
        // The row is typed Credit even for a loss, whose amount is then negative.
        // OpeningAmount::Of turns the sign into a side: 300 becomes a credit of 300, -300 a debit
        // of 300. It is a row of its own, posted as a separate line beside any the account already
        // has.
        db().execute("INSERT INTO YearEnd_GLTemp (Account_No, Balance_Type, Balance) VALUES (?, 'Credit', ?)",
                     {retainedEarningsAccountNo_, plAmount_});
        return true;
    });
}

bool YearEndProcess::Close_OldYear() {
    return RunYearEndStep(errDesc_, ":", "Error while Closing Financial Year", [&] {
        // Finds the row by the same date ranges as Check_Year, so the year closed is the one that
        // was checked. The flag makes Check_Year refuse a second run.
        db().execute(
            "UPDATE Financial_Year SET Fin_Yr_End_Flag = 1, Last_Update = ? WHERE Company_Prefix = ?"
            " AND Branch_Prefix = ? AND Fin_Yr_Start_Date >= ? AND Fin_Yr_Start_Date < ? AND Fin_Yr_End_Date >= ?"
            " AND Fin_Yr_End_Date < ?",
            {Text::DateTime::now(), CompanyPrefix, BranchPrefix, CYearStartDate, CYearStartDate.addDays(1),
             CYearEndDate, afterYearEnd()});
        return true;
    });
}

// The next year may already have been set up: it is added only when missing.
bool YearEndProcess::Add_New_Year() {
    return RunYearEndStep(errDesc_, ":", "Error while adding New Financial Years", [&] {
        Db::Connection& cn = db();
        // The start date alone decides whether the year exists; a year already set up keeps its
        // own end date.
        const Db::Value present = cn.scalar(
            "SELECT 1 FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Fin_Yr_Start_Date >= ?"
            " AND Fin_Yr_Start_Date < ?",
            {CompanyPrefix, BranchPrefix, nYearStartDate_, nYearStartDate_.addDays(1)});
        if (!present.isNull()) return true;
        // The two year columns come from the dates: 1 April 2024 to 31 March 2025 stores 2024 and
        // 2025, while a calendar year stores the same number twice.
        cn.execute(
            "INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
            " Fin_Yr_Start_Date, Fin_Yr_End_Date, Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {CompanyPrefix, BranchPrefix, nYearStartDate_.year(), nYearEndDate_.year(), nYearStartDate_,
             nYearEndDate_, Text::DateTime::now()});
        return true;
    });
}

bool YearEndProcess::Clear_COA() {
    return RunYearEndStep(errDesc_, ":", " Error while clearing Chart of Accounts balances", [&] {
        // Update_COA_AB later posts the sum of the new year's ledger lines onto these balances, so
        // without the zeros the closed year's balance would be counted again. Accounts of other
        // branches keep theirs.
        db().execute(
            "UPDATE Chart_Of_Accounts SET Account_Balance = 0, Opening_Balance = 0 WHERE Branch_Prefix = ?",
            {BranchPrefix});
        return true;
    });
}

// Amount is signed, debits less credits, as Update_COA_AB sums it. Exceptions are caught here and
// turned into a false return with errDesc_ set.
bool YearEndProcess::COAPosting(const std::string& AccNo, double Amount) {
    if (AccNo.empty()) return fail("Invalid Account No");
    try {
        AMBAccounts::GeneralLedger ledger;
        ledger.AdoConnectionObject = &db();
        ledger.LastUpdate = Text::DateTime::now();
        if (!ledger.COAPosting(AccNo, Amount)) return fail(ledger.ErrDesc());
        return true;
    } catch (const std::exception& error) {
        // A database error supplies its own description; for any other exception the cast gives
        // null and what() is used.
        const auto* database = dynamic_cast<const Db::DatabaseError*>(&error);
        return fail((database ? database->description() : std::string(error.what())) +
                    "\r\nError while posting to Chart of Accounts");
    }
}

}  // namespace AMBAccountsExt
