#pragma once
// The year end of one branch: the year's trial balance checked, its profit or loss carried to the
// head office's retained earnings, the balances carried into the next year as opening records
// (ledger, receivable, payable, bank, item, party and stock), the year closed and the next one
// opened, and the closed year's records purged.
//
// Everything runs on the caller's connection inside its transaction; the class never begins,
// commits or rolls back, so a False run leaves nothing once the caller rolls back. The steps are
// public members that read the object's state, run in the order of Process_YearEnd; the first
// that fails ends the run, its reason in ErrDesc.
//
// One run at a time per database: the work tables YearEnd_* hold only the latest run's rows, so
// the run locks them first, and it reads the year's Financial_Year row for update, so of two runs
// of one year the second waits and then finds the year closed.

#include <cstdint>
#include <string>
#include <vector>

#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccountsExt {

class YearEndProcess {
public:
    std::string HOBranchPrefix;  // found by Get_HOBranch_Prefix
    // The books' amount digits and home currency, taken by Process_YearEnd from the set-up.
    int32_t CurrencyDecimals = 0;
    AMBSystem::TrimmedText CurrencyCode;
    AMBSystem::TrimmedText CompanyPrefix;
    AMBSystem::TrimmedText BranchPrefix;  // the branch whose year is closed
    std::string CurrencySymbol;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string Database;                           // the database kind; held only
    Text::DateTime CYearStartDate;
    Text::DateTime CYearEndDate;

    const std::string& ErrDesc() const { return errDesc_; }
    const Text::DateTime& NYearStartDate() const { return nYearStartDate_; }
    const Text::DateTime& NYearEndDate() const { return nYearEndDate_; }
    double PLAmount() const { return plAmount_; }
    const std::string& RetainedEarningsAccountNo() const { return retainedEarningsAccountNo_; }
    // The number of the run's opening document (company + head office + "AOB" + identity).
    const std::string& OpeningDocumentNo() const { return openingDocumentNo_; }

    // The whole run for the year from pCyearstartDate to pCYearEndDate of the branch.
    bool Process_YearEnd(Db::Connection& cn, const std::string& pDatabase, const std::string& pCompanyPrefix,
                         const std::string& pBranchPrefix, const Text::DateTime& pCyearstartDate, const Text::DateTime& pCYearEndDate);

    // The last day of a year that starts on `start`: the day before its start plus one year, so
    // that a 29 February always falls in a year. The next year starts the day after the closed one.
    static Text::DateTime YearEndFrom(const Text::DateTime& start);

    // The steps, in the order of the run.
    bool Check_Year();  // the year is open, over and the branch's earliest open one; locks it
    bool Check_Openings();  // every sub-ledger opening of the branch is in the ledger
    // No document dated in the year is saved and not processed; the refusal lists each one's kind,
    // number, date and party.
    bool Check_Saved_Documents();
    bool Check_TrialBalance();
    bool Get_PL_Amount();
    bool Get_HOBranch_Prefix();
    bool Get_Retained_EarningsAC();
    bool Insert_TempTable();
    bool Insert_ARLTempTable();
    bool Insert_APLTempTable();
    bool Insert_BLTempTable();
    // Money on account (a receipt's or payment's part no allocation settled, a journal voucher's
    // party line on account) stays open under its own document: its party lines are taken out of
    // the party's opening line here and carried as lines of their own by Post_Money_On_Account.
    bool Find_Money_On_Account();
    bool Insert_PLAmount();
    bool Close_OldYear();
    bool Add_New_Year();
    bool Clear_COA();
    bool Create_Opening_Balances();
    bool Update_COA_OB();
    bool Update_COA_AB();
    bool Delete_tables();
    bool Update_Customer_Master();
    bool Update_Vendor_Master();

    // The opening records that Create_Opening_Balances writes after the ledger lines.
    bool Create_Bank_Balances();
    bool Create_Item_OB();
    bool Create_Vendor_OB();
    bool Create_Customer_OB();
    bool Create_StockMovement_OB();
    bool Post_Money_On_Account();

    // Adds Amount to Account_Balance of AccNo and every account above it.
    bool COAPosting(const std::string& AccNo, double Amount);

    // One party line of a document carried across the close: what its closed-year lines on the
    // account net, debit less credit.
    struct CarriedLine {
        bool vendor = false;
        std::string documentNo;
        std::string accountNo;
        std::string party;
        std::string currencyCode;
        std::string currencySymbol;
        bool foreignCurrency = false;
        double net = 0;
        double fcNet = 0;
    };

private:
    Db::Connection& db();
    bool fail(std::string message);
    bool createLedgerOpenings(Db::Connection& db);
    bool createPartyOpenings(Db::Connection& db, bool vendors);
    void lockWorkTables(Db::Connection& db);
    void carryUnreconciledBankLines(Db::Connection& cn);
    void findMoneyOnAccount(Db::Connection& cn, bool vendors);
    void takeOutOfOpening(Db::Connection& cn, const CarriedLine& line);
    bool postCarriedLine(Db::Connection& cn, const CarriedLine& line);
    // Midnight after the closed year's last day: every record dated before it belongs to the year.
    Text::DateTime afterYearEnd() const { return CYearEndDate.datePart().addDays(1); }
    // The closed branch's stock-ledger rows of the year, which the purge removes: before
    // afterYearEnd(), of the company, of the branch.
    static constexpr const char* kClosedStockRows = "Document_Date < ? AND Company_Prefix = ? AND Branch_Prefix = ?";

    std::string errDesc_;
    Text::DateTime nYearStartDate_;
    Text::DateTime nYearEndDate_;
    double plAmount_ = 0;
    std::string retainedEarningsAccountNo_;
    std::string openingDocumentNo_;
    std::vector<CarriedLine> carriedLines_;
};

}  // namespace AMBAccountsExt
