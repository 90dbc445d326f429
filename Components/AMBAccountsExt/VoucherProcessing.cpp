/*
 * Processes a saved voucher or note: reloads it, settles its stored allocation and posts its lines
 * to the ledgers. Process_Voucher supplies these steps to ProcessDocument, which controls the
 * numbering and calls them back. Posting then walks the lines in order: a general line goes to the
 * general ledger, and to the bank ledger too if its account is a bank's, while a party line goes
 * to the receivable or payable ledger and moves the branch's control account. The first failure
 * stops the walk with its text in errDesc_ and leaves earlier lines written, so the caller must
 * roll its transaction back.
 */
#include "Components/AMBAccounts/BranchPreferences.h"
#include "Components/AMBAccounts/ControlAccount.h"
#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBAccountsExt/LineKind.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBBank/BankLedger.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBAccountsExt {
namespace {

std::string textOf(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }

}  // namespace

// The lambdas only describe the steps; ProcessDocument runs them. PVouchNo stays the saved number
// throughout, while VoucherNo becomes the final one in the work step. Cards and allocation are
// therefore looked up by PVouchNo, and the lines to post by VoucherNo.
bool Voucher::Process_Voucher(std::string PVouchNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // Sync mode posts a voucher numbered off line under its number.
        AMBSystem::DocumentProcess process{.number = PVouchNo,
                                           .sync = SyncFlag,
                                           .stepsFor = &AMBSystem::ProcessingSteps::PostingUnlessSynced,
                                           .manual = DocFlag,
                                           .manualIdentity = manualDocIdentity,
                                           .lastUpdate = LastUpdate,
                                           .shown = Shown};
        const auto load = [&] {
            // Raised for this one call and lowered before its result is looked at, so a later
            // Get_Voucher on the same object is not affected by a refusal here.
            masterOnly_ = true;
            const bool loaded = Get_Voucher();
            masterOnly_ = false;
            if (!loaded || !refuseCancelled(db, PVouchNo)) return false;
            if (isNote()) {
                // A note's currency code and symbol are filled from its stored row only where they
                // are still empty after the reload; values already set are kept.
                const Db::Recordset master =
                    db.query("SELECT Currency_code, Currency_Symbol FROM Voucher_Master WHERE Voucher_No = ?", {PVouchNo});
                if (CurrencyCode.empty()) CurrencyCode = textOf(master["Currency_code"]);
                if (CurrencySymbol.empty()) CurrencySymbol = textOf(master["Currency_Symbol"]);
            }
            // A memo a return raises names itself as its document kind does.
            if (DocumentName.empty())
                DocumentName = textOf(db.scalar("SELECT Document_Name FROM Document_Prefix WHERE Document_Prefix = ? AND"
                                                " Company_Prefix = ? AND Branch_Prefix = ?",
                                                {DocumentPrefix, CompanyPrefix, BranchPrefix}));
            return true;
        };
        // Under the saved number: the door gives the allocation's rows the final one with the voucher.
        const auto settle = [&] { return settleAllocation(db, PVouchNo); };
        const auto work = [&] {
            // The number is read from process when this step runs, not when the lambda is made. It
            // must be in VoucherNo before posting, which both selects the lines by it and writes
            // it on each entry. In sync mode the document keeps the number it has.
            if (!SyncFlag) {
                VoucherNo = process.number;
                VoucherIdentity = process.identity;
            }
            return Post_Voucher_Lines(db);
        };
        if (!AMBSystem::ProcessDocument(db, VoucherKind, process, errDesc_,
                                        {.load = load,
                                         .parties = [&] { return partyCards(db, PVouchNo); },
                                         .settle = settle,
                                         .work = work}))
            return false;
        // Set only after every step has succeeded, so a refused voucher does not look processed to
        // the caller. Sync mode leaves the flag as it was.
        if (!SyncFlag) ProcessedFlag = true;
        return true;
    });
}

// The allocation stored with the voucher under that number, of whichever side holds one.
bool Voucher::settleAllocation(Db::Connection& db, const std::string& number) {
    const int digits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    // The same number is passed twice, so the allocation is settled without being renamed here.
    // The customer side goes first and may already be written when the vendor side refuses; only
    // the caller's rollback undoes it.
    for (const VoucherParty party : {VoucherParty::Customer, VoucherParty::Vendor})
        if (!ProcessVoucherAllocation(db, party, number, number, digits, LastUpdate, errDesc_)) return false;
    return true;
}

// The cards of the customers and vendors its lines move, before what it settles.
std::vector<AMBSystem::PartyCards> Voucher::partyCards(Db::Connection& db, const std::string& number) {
    // General lines, and lines of an unknown kind, add no card; the latter are refused later, when
    // posting reaches them. A party with several lines is listed once for each.
    std::vector<std::string> customers, vendors;
    Db::Recordset line =
        db.query("SELECT Voucher_type, Account_No FROM Voucher_Detail WHERE Voucher_No = ?", {number});
    for (; !line.eof(); line.moveNext()) {
        const LineKind kind = KindOf(textOf(line["Voucher_type"]));
        if (kind == LineKind::Customer) customers.push_back(textOf(line["Account_No"]));
        if (kind == LineKind::Vendor) vendors.push_back(textOf(line["Account_No"]));
    }
    return {AMBAccounts::PartyCardsOf(AMBAccounts::AccountsReceivable::Kind(), std::move(customers)),
            AMBAccounts::PartyCardsOf(AMBAccounts::AccountsPayable::Kind(), std::move(vendors))};
}

namespace {

// The values every posting of one document shares.
AMBAccounts::PostingLine lineOf(const Voucher& v, const Db::Recordset& row) {
    // Amounts and account come from the row, everything else from the voucher, so VoucherNo must
    // already be the final number. On a party line accountNo holds the customer's or vendor's
    // code, not a ledger account, which is why the caller looks it up among the party cards and
    // posts to a control account instead.
    AMBAccounts::PostingLine p;
    p.date = v.VoucherDate;
    p.accountNo = textOf(row["Account_No"]);
    p.documentNo = v.VoucherNo;
    p.documentPrefix = v.DocumentPrefix;
    p.currencyCode = v.CurrencyCode;
    p.currencySymbol = v.CurrencySymbol;
    p.foreignCurrency = v.ForeignCurrencyFlag;
    p.debit = row["Debit_Amount"].toDouble();
    p.credit = row["Credit_Amount"].toDouble();
    p.fcDebit = row["FC_Debit_Amount"].toDouble();
    p.fcCredit = row["FC_Credit_Amount"].toDouble();
    p.lastUpdate = v.LastUpdate;
    p.chequeNo = v.ChequeNo;
    p.chequeDate = v.ChequeDate;
    p.bankName = v.BankName;
    return p;
}

// A template because the receivable and payable ledgers name these members alike without the code
// here needing a common base. The party code, date, amounts, texts and control account have names
// of their own or depend on the side, and are left to the caller.
template <class Ledger>
void fillParty(Ledger& l, const AMBAccounts::PostingLine& p, Db::Connection& db, const std::string& connectionString) {
    l.AdoConnectionObject = &db;
    l.ADOConnectionString = connectionString;
    l.ADOConnectionFlag = true;
    l.DocumentNo = p.documentNo;
    l.DocumentPrefix = p.documentPrefix;
    l.CurrencyCode = p.currencyCode;
    l.CurrencySymbol = p.currencySymbol;
    l.ForeignCurrencyFlag = p.foreignCurrency;
    l.ChequeNo = p.chequeNo;
    l.ChequeDate = p.chequeDate;
    l.BankName = p.bankName;
    l.LastUpdate = p.lastUpdate;
}

}  // namespace

namespace {

// The branch's receivable and payable control accounts, read at the first party line of a pass
// (a document without one does not need them), with the texts of the account preferences.
class ControlAccounts {
public:
    ControlAccounts(Db::Connection& db, const std::string& company, const std::string& branch)
        : db_(db), company_(company), branch_(branch) {}

    // Returns null with errDesc set on failure. Otherwise the pointer leads into this object, so
    // it is good only as long as the object lives. Both accounts are read together at the first
    // call, and later lines of either side are answered without a query.
    const std::string* of(bool customer, std::string& errDesc) {
        if (!loaded_) {
            if (company_.empty()) return failed(errDesc, "Invalid Company.");
            if (branch_.empty()) return failed(errDesc, "Invalid Branch.");
            const Db::Recordset row = db_.query(
                "SELECT AR_Account_No, AP_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = ? AND "
                "Branch_Prefix = ?",
                {company_, branch_});
            if (row.empty()) return failed(errDesc, "Invalid Company and Branch Code");
            receivable_ = AMBAccounts::PartyControlAccount(company_, branch_, AMBAccounts::AccountColumn(row["AR_Account_No"]));
            payable_ = AMBAccounts::PartyControlAccount(company_, branch_, AMBAccounts::AccountColumn(row["AP_Account_No"]));
            // Set last, so a failed read is not taken for a finished one and a further call would
            // query again.
            loaded_ = true;
        }
        return customer ? &receivable_ : &payable_;
    }

private:
    static const std::string* failed(std::string& errDesc, const char* text) {
        errDesc = text;
        return nullptr;
    }

    Db::Connection& db_;
    std::string company_, branch_, receivable_, payable_;
    bool loaded_ = false;
};

}  // namespace

bool Voucher::Post_Voucher_Lines(Db::Connection& db) {
    // One DocumentPosting serves the whole pass: each general, party and control account posting
    // below is given the same one, so all lines are posted as parts of one document.
    return AMBAccounts::PostDocument(&db, errDesc_, [&](AMBAccounts::DocumentPosting& document) {
        return postVoucherLines(db, document);
    });
}

bool Voucher::postVoucherLines(Db::Connection& db, AMBAccounts::DocumentPosting& document) {
    // Lives outside the loop so that the accounts are read at most once per pass and the pointers
    // it returns stay good for every line.
    ControlAccounts controls(db, CompanyPrefix, BranchPrefix);
    Db::Recordset row = db.query("SELECT * FROM Voucher_Detail WHERE Voucher_No = ? ORDER BY Sl_No", {VoucherNo});
    for (; !row.eof(); row.moveNext()) {
        const std::string kindText = textOf(row["Voucher_type"]);
        const LineKind kind = KindOf(kindText);
        const std::string lineName = "line " + textOf(row["Sl_No"]);
        // Refused rather than skipped: a line left out would leave the document posted in part.
        // The kind and line number are named so the user can find it.
        if (kind == LineKind::Unknown) return fail("Invalid line kind \"" + kindText + "\" in " + lineName);
        const std::string description = textOf(row["Voucher_Description"]);
        const std::string accountName = textOf(row["Account_Name"]);
        AMBAccounts::PostingLine p = lineOf(*this, row);
        // Done before the kinds part ways, and before the bank entry is copied from p, so the copy
        // carries whatever was shared here.
        document.share(p);

        if (kind == LineKind::General) {
            p.description = DocumentName + " : " + kindText;
            // The line's own description comes first. Without one, a voucher falls back on its
            // general comments, while a note leaves the text empty.
            p.comments = !description.empty() ? description : isNote() ? std::string() : VoucherComments;
            if (!AMBAccounts::PostLedgerLine(p, &db, errDesc_)) return false;
            AMBSystem::General lookup;
            lookup.AdoConnectionObject = &db;
            const bool bank = lookup.ExistDocument("Bank_List", "Account_No", p.accountNo);
            // A failed lookup must not pass for an account that is not a bank's, so the error text
            // is checked before the answer is used; otherwise the bank ledger would silently miss
            // the entry.
            if (!lookup.ErrDesc().empty()) return fail(lookup.ErrDesc());
            if (!bank) continue;
            // The bank entry repeats the amounts and cheque details of the ledger line, with texts
            // of its own. A line crediting a bank account with 500 thus credits 500 in both
            // ledgers.
            AMBAccounts::PostingLine b = p;
            b.description = "Voucher : " + description;
            b.comments = description;
            AMBBank::BankLedger bl = AMBBank::BankLedger::Of(b, &db);
            if (!bl.BL_Insert()) return fail(bl.ErrDesc());
            continue;
        }

        // The party would move by one side and its control account by both.
        if (p.debit > 0 && p.credit > 0) return fail("Row " + textOf(row["Sl_No"]) + " has both a debit and a credit.");
        const bool customer = kind == LineKind::Customer;
        const char* card = customer ? "SELECT 1 FROM Customer_Master WHERE Customer_Code = ?"
                                    : "SELECT 1 FROM Vendor_Master WHERE Vendor_Code = ?";
        // Checked before anything is written for this line, so no entry is made for a party that
        // has no card.
        if (db.query(card, {p.accountNo}).empty())
            return fail(std::string(customer ? "Invalid Customer : " : "Invalid Vendor : ") + p.accountNo + " (" +
                        lineName + ")");
        const std::string* controlAccount = controls.of(customer, errDesc_);
        if (controlAccount == nullptr) return false;
        // The reverse preference to a general line's for notes: a note puts its own comments on
        // the party's entry even when the line has a description. A voucher uses the description
        // and falls back on its comments.
        const std::string comments = isNote() || description.empty() ? VoucherComments : description;
        // With the document name "Journal", the kind "Customer" and the code "01C100", this gives
        // "Journal : Customer : 01C100", to which each side adds the account name.
        const std::string partyText = DocumentName + " : " + kindText + " : " + p.accountNo;
        std::string control;
        if (customer) {
            AMBAccounts::AccountsReceivable ar;
            fillParty(ar, p, db, ADOConnectionString);
            // Keeps the account outside the branch as well, since the ledger object ends with it
            // and the posting after both branches needs the same account.
            control = ar.AccountNo = *controlAccount;
            ar.CustomerCode = p.accountNo;
            ar.ARLDate = p.date;
            ar.ARLDescription = partyText + " - " + accountName;
            ar.ARLDebitAmount = p.debit;
            ar.ARLCreditAmount = p.credit;
            ar.FCARLDebitAmount = p.fcDebit;
            ar.FCARLCreditAmount = p.fcCredit;
            ar.ARLComments = comments;
            ar.Document = &document;
            if (!ar.AR_Insert_And_Post()) return fail(ar.ErrDesc());
        } else {
            AMBAccounts::AccountsPayable ap;
            fillParty(ap, p, db, ADOConnectionString);
            control = ap.AccountNo = *controlAccount;
            ap.VendorCode = p.accountNo;
            ap.APLDate = p.date;
            ap.APLDescription = partyText + " - & " + accountName;
            ap.APLDebitAmount = p.debit;
            ap.APLCreditAmount = p.credit;
            ap.FCAPLDebitAmount = p.fcDebit;
            ap.FCAPLCreditAmount = p.fcCredit;
            ap.APLComments = comments;
            ap.Document = &document;
            if (!ap.AP_Insert_And_Post()) return fail(ap.ErrDesc());
        }
        // Reached by party lines only, as general lines have continued above. The control account
        // moves by the balanceMove of the very line just posted to the party, which keeps the two
        // in step; leaving this out would change the party's ledger without its control account's
        // balance.
        AMBAccounts::GeneralLedger roll;
        roll.AdoConnectionObject = &db;
        roll.LastUpdate = LastUpdate;
        roll.Document = &document;
        if (!roll.COAPosting(control, p.balanceMove())) return fail(roll.ErrDesc());
    }
    // A document without lines also ends here with success, since the loop has nothing to refuse.
    return true;
}

}  // namespace AMBAccountsExt
