// Money on account across the close. The open items read a receipt's or payment's unallocated
// part, and a journal voucher's party line on account, from the document's own party lines and
// list it among the next open items; the purge removes those lines, so the year end carries them
// into the new year as lines of the document (prefix "COB"/"VOB", dated the new year's first day,
// the opening document's number in their comments) and the party's opening line takes only the
// rest. The document stays open to allocation in the new year, and what its closed-year allocation
// rows settled still counts against its carried lines.

#include <map>
#include <set>
#include <utility>

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/YearEndStep.h"
#include "Components/AMBBank/OpenItems.h"
#include "Platform/Text/Convert.h"

namespace AMBAccountsExt {
namespace {

// What a party kind's lines, cards and open items are called.
struct MoneyKind {
    const char* lines;   // Accounts_Receivable_Ledger
    const char* stem;    // ARL
    const char* party;   // Customer_Code
    const char* card;    // Customer_Master
    AMBSystem::PartyKind kind;
    const char* workTable;    // YearEnd_ARLTemp
    const char* prefix;       // of the carried lines: COB
};

constexpr MoneyKind kCustomerMoney{"Accounts_Receivable_Ledger", "ARL", "Customer_Code", "Customer_Master",
                                   AMBSystem::PartyKind::Customer, "YearEnd_ARLTemp", "COB"};
constexpr MoneyKind kVendorMoney{"Accounts_Payable_Ledger", "APL", "Vendor_Code", "Vendor_Master",
                                 AMBSystem::PartyKind::Vendor, "YearEnd_APLTemp", "VOB"};

const MoneyKind& kindOf(bool vendors) { return vendors ? kVendorMoney : kCustomerMoney; }

// The closed year's party lines of the branch's balance-sheet accounts per document, account and
// party, of the money documents: receipts, payments and vouchers.
std::string MoneyLines(const MoneyKind& k) {
    const std::string s = k.stem;
    return std::string("SELECT l.Document_No, l.Account_No, l.") + k.party + " AS Party, MIN(l.Currency_Code) AS "
           "Currency_Code, MIN(l.Currency_Symbol) AS Currency_Symbol, MAX(l.Foreign_Currency_Flag) AS "
           "Foreign_Currency_Flag, SUM(COALESCE(l." + s + "_Debit_Amount, 0) - COALESCE(l." + s + "_Credit_Amount, 0)) "
           "AS Net, SUM(COALESCE(l.FC_" + s + "_Debit_Amount, 0) - COALESCE(l.FC_" + s + "_Credit_Amount, 0)) AS "
           "FC_Net FROM " + k.lines + " l JOIN Chart_Of_Accounts c ON c.Account_No = l.Account_No JOIN " + k.card +
           " p ON p." + k.party + " = l." + k.party + " WHERE l." + s + "_Date < ? AND c.Branch_Prefix = ? AND "
           "COALESCE(c.Type_Prefix, '') NOT IN ('IN', 'EX') AND (l.Document_No IN (SELECT Receipt_No FROM "
           "Receipt_Master) OR l.Document_No IN (SELECT Payment_No FROM Payment_Master) OR l.Document_No IN "
           "(SELECT Voucher_No FROM Voucher_Master)) GROUP BY l.Document_No, l.Account_No, l." + k.party;
}

bool IsMoney(const std::string& type) { return type == "Receipt" || type == "Payment" || type == "Journal Voucher"; }

}  // namespace

bool YearEndProcess::Find_Money_On_Account() {
    return RunYearEndStep(errDesc_, ":", "Error while carrying money on account", [&] {
        Db::Connection& cn = db();
        carriedLines_.clear();
        for (const bool vendors : {false, true}) findMoneyOnAccount(cn, vendors);
        for (const CarriedLine& line : carriedLines_) takeOutOfOpening(cn, line);
        return true;
    });
}

// The documents of the kind still open at the year's end, with every line of theirs that nets to
// something on an account.
void YearEndProcess::findMoneyOnAccount(Db::Connection& cn, bool vendors) {
    const MoneyKind& k = kindOf(vendors);
    using Key = std::pair<std::string, std::string>;  // document, party
    // The money left open on a party at the year's end, by the one answer.
    std::set<Key> open;
    const std::string code = k.kind == AMBSystem::PartyKind::Customer ? "Customer_Code" : "Vendor_Code";
    for (Db::Recordset rows = AMBBank::OpenItemsAsOn(cn, {.party = k.kind, .companyPrefix = CompanyPrefix.str(),
                                                          .asOn = CYearEndDate});
         !rows.eof(); rows.moveNext())
        if (IsMoney(rows["Sdocument_Type"].toString()))
            open.insert({rows["Sdocument_No"].toString(), rows[code].toString()});
    std::map<Key, std::vector<CarriedLine>> documents;
    for (Db::Recordset rows = cn.query(MoneyLines(k), {afterYearEnd(), BranchPrefix}); !rows.eof(); rows.moveNext()) {
        CarriedLine line{.vendor = vendors,
                         .documentNo = rows["Document_No"].toString(),
                         .accountNo = rows["Account_No"].toString(),
                         .party = rows["Party"].toString(),
                         .currencyCode = rows["Currency_Code"].isNull() ? CurrencyCode.str()
                                                                        : rows["Currency_Code"].toString(),
                         .currencySymbol = rows["Currency_Symbol"].isNull() ? CurrencySymbol
                                                                            : rows["Currency_Symbol"].toString(),
                         .foreignCurrency = rows["Foreign_Currency_Flag"].toBool(),
                         .net = Text::RoundHalfEven(rows["Net"].toDouble(), CurrencyDecimals),
                         .fcNet = Text::RoundHalfEven(rows["FC_Net"].toDouble(), CurrencyDecimals)};
        if (open.count({line.documentNo, line.party}) != 0) documents[{line.documentNo, line.party}].push_back(std::move(line));
    }
    // A document still open keeps its row among the next open items: its lines come across so
    // that it keeps reading open there.
    for (auto& [key, lines] : documents)
        for (CarriedLine& line : lines)
            if (line.net != 0 || line.fcNet != 0) carriedLines_.push_back(std::move(line));
}

// The party's opening line on the account carries what the document's own line does not.
void YearEndProcess::takeOutOfOpening(Db::Connection& cn, const CarriedLine& line) {
    const MoneyKind& k = kindOf(line.vendor);
    const std::string table = k.workTable;
    const std::string where = std::string(" WHERE Account_No = ? AND ") + k.party + " = ?";
    const Db::Recordset row = cn.query("SELECT Balance_Type, Balance FROM " + table + where, {line.accountNo, line.party});
    const std::string type = row.empty() ? cn.scalar("SELECT Balance_Type FROM Chart_Of_Accounts WHERE Account_No = ?",
                                                     {line.accountNo})
                                               .toString()
                                         : row["Balance_Type"].toString();
    const double before = row.empty() ? 0 : row["Balance"].toDouble();
    const double rest = Text::RoundHalfEven(before - (type == "Debit" ? line.net : -line.net), CurrencyDecimals);
    cn.execute("DELETE FROM " + table + where, {line.accountNo, line.party});
    if (rest != 0)
        cn.execute("INSERT INTO " + table + " (Account_No, " + k.party + ", Balance_Type, Balance) VALUES (?, ?, ?, ?)",
                   {line.accountNo, line.party, type, rest});
}

bool YearEndProcess::Post_Money_On_Account() {
    return RunYearEndStep(errDesc_, ":", "Error while carrying money on account", [&] {
        Db::Connection& cn = db();
        for (const CarriedLine& line : carriedLines_)
            if (!postCarriedLine(cn, line)) return false;
        return true;
    });
}

bool YearEndProcess::postCarriedLine(Db::Connection& cn, const CarriedLine& line) {
    constexpr const char* kText = "Brought forward from the closed year";
    const bool debit = line.net > 0 || (line.net == 0 && line.fcNet > 0);
    const double amount = debit ? line.net : -line.net;
    const double fcAmount = debit ? line.fcNet : -line.fcNet;
    const auto fill = [&](auto& l) {
        l.AdoConnectionObject = &cn;
        l.DocumentNo = line.documentNo;
        l.DocumentPrefix = kindOf(line.vendor).prefix;
        l.AccountNo = line.accountNo;
        l.CurrencyCode = line.currencyCode;
        l.CurrencySymbol = line.currencySymbol;
        l.ForeignCurrencyFlag = line.foreignCurrency;
        l.LastUpdate = Text::DateTime::now();
    };
    if (line.vendor) {
        AMBAccounts::AccountsPayable payable;
        fill(payable);
        payable.VendorCode = line.party;
        payable.APLDate = nYearStartDate_;
        payable.APLDescription = kText;
        payable.APLComments = openingDocumentNo_;
        (debit ? payable.APLDebitAmount : payable.APLCreditAmount) = amount;
        (debit ? payable.FCAPLDebitAmount : payable.FCAPLCreditAmount) = fcAmount;
        return payable.AP_Insert_Transaction() || fail(payable.ErrDesc());
    }
    AMBAccounts::AccountsReceivable receivable;
    fill(receivable);
    receivable.CustomerCode = line.party;
    receivable.ARLDate = nYearStartDate_;
    receivable.ARLDescription = kText;
    receivable.ARLComments = openingDocumentNo_;
    (debit ? receivable.ARLDebitAmount : receivable.ARLCreditAmount) = amount;
    (debit ? receivable.FCARLDebitAmount : receivable.FCARLCreditAmount) = fcAmount;
    return receivable.AR_Insert_Transaction() || fail(receivable.ErrDesc());
}

}  // namespace AMBAccountsExt
