// Processing a cash purchase: its final number, the goods into stock, one debit per line (a free
// line's credited back to the free-goods account), the payment (cash, or the payable with its
// cheque or card record) and the tax. The figures are worked again from the stored lines under the
// lock and posted as they stand.

#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBBank/PDC.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockReceipt.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/PurchaseLedgerLine.h"
#include "Components/AMBPurchase/PurchaseLookups.h"
#include "Components/AMBPurchase/VendorPrice.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

// A null column reads as empty text, so the callers below need only one test, empty(), for a value
// that is absent and one that is blank.
std::string cashLineText(const Db::Value& value) { return value.isNull() ? std::string() : Text::Trim(value.toString()); }

// A line's stored amount less its stored share of the overall discount (the binary noise of the
// difference taken off: both are in cents already).
double lineNet(const Db::Recordset& line, bool documentCurrency, int digits) {
    // Amount and share must be picked in the same currency, since the difference means nothing
    // across two. With two digits, an amount of 100.00 and a share of 3.33 give 96.67; a null in
    // either column counts as zero.
    const char* amount = documentCurrency ? "Cash_Pur_Inv_FC_Item_Amount" : "Cash_Pur_Inv_Item_Amount";
    const char* share = documentCurrency ? "Cash_Pur_Inv_Overall_FC_Disc_Amount" : "Cash_Pur_Inv_Overall_Disc_Amount";
    return AMBAccounts::MoneyRounded(AMBSystem::ZeroWhenNull(line, amount) - AMBSystem::ZeroWhenNull(line, share),
                                     digits);
}

// The item as the line descriptions name it.
std::string itemText(const Db::Recordset& line, const std::string& purchaseType) {
    const std::string code = cashLineText(line["Item_Code"]);
    if (code.empty()) return cashLineText(line["Item_Name"]);
    // For this purchase type the first four characters of the code are dropped and the vendor's
    // item code follows: "ABCD77" with vendor code "V5" reads "77 : V5". A code of four characters
    // or fewer leaves nothing before the colon.
    if (purchaseType == "Costing Expense")
        return (code.size() > 4 ? code.substr(4) : "") + " : " + cashLineText(line["Vendor_Item_Code"]);
    // Other purchase types lose two leading characters, so "AB1001" reads "1001" and a code of two
    // characters or fewer gives empty text.
    return code.size() > 2 ? code.substr(2) : "";
}

}  // namespace

// Built afresh from the fields at each call, so it must be called after CashPurInvNo holds the
// final number. PostLineDebits adds its shared posting to its own copy, and the other posting
// methods go without one.
PurchaseLedgerDocument CashPurchase::ledgerDocument() const {
    return {CashPurInvDate, CashPurInvNo,   DocumentPrefix,      CashPurInvComments,
            CurrencyCode,   CurrencySymbol, ForeignCurrencyFlag, LastUpdate};
}

// Defines the load, figures and work steps as closures over this object and hands them to
// ProcessDocument. They pass results to one another through the fields: load fills them, figures
// renews the amounts, and work posts those amounts.
bool CashPurchase::Process_Cash_Purchase() {
    CashPurInvNo = Text::Trim(CashPurInvNo);
    if (CashPurInvNo.empty()) return fail("Invalid Cash Purchase Number");
    // Tested before the pointer is dereferenced on the next line, because the three steps below
    // all use the resulting reference.
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    Db::Connection& db = *AdoConnectionObject;
    AMBSystem::DocumentProcess process = postingProcess(CashPurInvNo, DocFlag, manualDocIdentity);
    // Bound by reference so that work reads the flag as it stands when it runs; a copy taken here
    // would miss a change made to process in between.
    const bool& renumber = process.steps.renumber;  // as the door gives it
    const auto load = [&] {
        // The stored purchase as held, on this connection.
        ProcessingReloadFlag = true;
        if (!Get_Direct_PInvoice()) return false;
        // The later branches compare the payment type exactly with "Cash", "Cheque" and "Credit
        // Card", so it is brought to its canonical spelling first. An empty result means an
        // unknown type and stops the processing.
        Payment_Type = CanonicalPaymentType(Payment_Type);
        return !Payment_Type.empty() || fail("Invalid Payment Type");
    };
    // The number is taken into CashPurInvNo before the rework, because reworkFigures selects and
    // updates the detail and master rows by that field.
    const auto figures = [&](const std::string& number) {
        CashPurInvNo = number;
        return reworkFigures(db);
    };
    const auto work = [&] {
        CashPurInvIdentity = process.identity;
        if (!renumber)
            db.execute("UPDATE Cash_Purchase_Master SET process_Flag = 1 WHERE Cash_Pur_Inv_No = ?", {CashPurInvNo});
        // Cash is settled at once. Any other payment waits as "In Transit", the same status that
        // Cheque_Process gives its cheque or card record.
        Status = Payment_Type == "Cash" ? "Processed" : "In Transit";
        db.execute("UPDATE Cash_Purchase_Master SET Status = ?, Last_Update = ? WHERE Cash_Pur_Inv_No = ?",
                   {Status, LastUpdate, CashPurInvNo});
        // The chain stops at the first step that fails and passes its false on. The payment credit
        // already includes the tax, so the ledger entries are complete only once CP_Tax_Posting
        // has run too.
        return ReceiveGoods(db) && PostPayment(db) && CP_Tax_Posting();
    };
    if (!AMBSystem::ProcessDocument(db, CashPurchaseKind, process, errDesc_,
                                    {.load = load, .figures = figures, .work = work}))
        return false;
    ProcessFlag = true;
    ProcessingReloadFlag = false;
    return true;
}

bool CashPurchase::ReceiveGoods(Db::Connection& db) {
    const AMBInventory::ReceiptDocument document{&db,          CompanyPrefix,  BranchPrefix,   StockMovementPrefix,
                                                 PurchaseLogPrefix, CashPurInvNo, DocumentPrefix, CashPurInvDate,
                                                 CashPurInvComments, LastUpdate};
    Db::Recordset line =
        db.query("SELECT * FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No", {CashPurInvNo});
    // The lines are read twice: first to gather the item codes, so that one call locks them before
    // any stock is written, then from moveFirst to receive them. A receipt added ahead of the lock
    // would work on stock not yet held.
    std::vector<std::string> items;
    for (; !line.eof(); line.moveNext()) items.push_back(cashLineText(line["Item_Code"]));
    AMBInventory::LockStockDocument(db, CompanyPrefix, BranchPrefix, {StockMovementPrefix, PurchaseLogPrefix}, items);

    for (line.moveFirst(); !line.eof(); line.moveNext()) {
        AMBInventory::ReceivedLine received = AMBInventory::ReceivedLine::OfLine(line, "Cash_Pur_Inv_Qty");
        // Stock takes the home amount after the line's share of the overall discount, the same
        // figure PostLineDebits debits, so the value of the goods and the ledger agree.
        received.amount = lineNet(line, false, digits());
        if (!AMBInventory::ReceiveIntoStock(document, received, errDesc_)) return false;
        // Reached only when the line's receipt succeeded, and given the same received line, so the
        // vendor price is recorded from the discounted amount.
        RecordVendorPrice(db, VendorCode, received, LastUpdate);
    }
    return true;
}

bool CashPurchase::PostPayment(Db::Connection& db) {
    // Comes first because it may fill CardPaymentAccountNo, which Cheque_Process uses for a card
    // payment. It runs for cash too, so a branch without default account preferences is refused
    // whatever the payment type.
    if (!Get_Default_Accounts()) {
        Prompt::message("Please Assign the Default Purchase Preferences Accounts", kPurchaseLibraryTitle);
        return false;
    }
    if (!PostLineDebits(db)) return false;
    if (Payment_Type == "Cash") return PostCashCredit(db);
    return PostPayableCredit(db) && Cheque_Process();
}

bool CashPurchase::Get_Default_Accounts() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row = AMBSystem::CallerConnection(AdoConnectionObject)
                                      .query("SELECT CreditCard_Payment_Account_No FROM Default_Account_Preferences "
                                             "WHERE Branch_Prefix = ? AND Company_Prefix = ?",
                                             {BranchPrefix, CompanyPrefix});
        if (row.empty()) return fail("Set the Default Account Preferences");
        const std::string card = cashLineText(row["CreditCard_Payment_Account_No"]);
        // A blank preference leaves the account already in CardPaymentAccountNo as it was.
        if (!card.empty()) CardPaymentAccountNo = card;
        return true;
    });
}

bool CashPurchase::PostLineDebits(Db::Connection& db) {
    const Db::Recordset preferences = db.query(
        "SELECT Cash_Purchase_Account_No, FOC_Account_No FROM Default_Purchase_Preferences WHERE Company_Prefix = ? AND "
        "Branch_Prefix = ?",
        {CompanyPrefix, BranchPrefix});
    if (preferences.empty()) return fail("Set the Purchase default settings in the Purchase Preferences");
    const std::string defaultAccount = cashLineText(preferences["Cash_Purchase_Account_No"]);
    const std::string freeAccount = cashLineText(preferences["FOC_Account_No"]);
    PurchaseLedgerDocument document = ledgerDocument();
    const std::string reference =
        " - Ref.No:" + VendorRefInvoiceNo + "- Ref.Date:" + Text::Format(VendorRefInvoiceDate, "dd/mm/yyyy");

    // One posting for every line: each account's closed day read once, the balances rolled up once.
    return AMBAccounts::PostDocument(&db, errDesc_, [&](AMBAccounts::DocumentPosting& shared) {
        // The pointer goes into the local document only, so it is not kept in the purchase after
        // the posting ends.
        document.posting = &shared;
        Db::Recordset line =
            db.query("SELECT * FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No", {CashPurInvNo});
        for (; !line.eof(); line.moveNext()) {
            const std::string item = itemText(line, Purchase_Type);
            double net = lineNet(line, false, digits());
            double netFC = lineNet(line, true, digits());
            // Each line is debited to its own account; the preferences' serves a line without one.
            std::string account = cashLineText(line["Account_No"]);
            if (account.empty()) account = defaultAccount;
            // Tested line by line, so a blank default account stops only a purchase that has a
            // line without an account of its own.
            if (account.empty())
                return fail("Invalid Default Inventoty Account. Set Default Accounts in the Purchase Preferences");
            if (!PostPurchaseLine(document, account, "Inventory Account : Item - " + item + reference, net, netFC, "Debit",
                                  &db, errDesc_))
                return false;
            // A free line gets both entries with the same net: a line worth 50.00 is debited 50.00
            // to inventory and credited 50.00 to the free-goods account, adding nothing to what
            // the payment must cover.
            if (AMBSystem::ZeroWhenNull(line, "FOC_Flag") != 0) {
                if (!PostPurchaseLine(document, freeAccount, "Purchase FOC Account : Item - " + item, net, netFC, "Credit",
                                      &db, errDesc_))
                    return false;
            }
        }
        return true;
    });
}

bool CashPurchase::PostCashCredit(Db::Connection& db) {
    const Db::Recordset row = db.query(
        "SELECT Cash_Memo_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
        {CompanyPrefix, BranchPrefix});
    // A branch with no preferences row and one with a blank account end in the same refusal.
    const std::string account = row.empty() ? std::string() : cashLineText(row["Cash_Memo_Account_No"]);
    if (account.empty()) return fail("Invalid Default Cash Purchase Account");
    // One credit covers all lines and the tax: with lines netting 100.00 and a tax of 5.00 it is
    // 105.00, and the 5.00 is matched later by CP_Tax_Posting.
    double total = CashPurInvAmount;  // the posting negates what it credits
    return PostPurchaseLine(ledgerDocument(), account, "Cash Purchase Account", total, CashPurInvFCAmount, "Credit", &db,
                            errDesc_);
}

bool CashPurchase::PostPayableCredit(Db::Connection& db) {
    return PostPurchasePayable(ledgerDocument(),
                               {CompanyPrefix, BranchPrefix, VendorCode, VendorRefInvoiceNo, VendorRefInvoiceDate},
                               CashPurInvAmount, CashPurInvFCAmount, db, errDesc_);
}

bool CashPurchase::Cheque_Process() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        // The record goes with the payable credit, on line and off: without it the payable would
        // never clear.
        const std::string type = CanonicalPaymentType(Payment_Type);
        const bool cheque = type == "Cheque";
        // Payments of any other type need no record, so this counts as success and not as a
        // refusal.
        if (!cheque && type != "Credit Card") return true;
        const double amount = CashPurInvAmount;
        AMBBank::PDC record;
        record.CompanyPrefix = CompanyPrefix;
        record.BranchPrefix = BranchPrefix;
        record.DocumentPrefix = "PDC";
        record.AdoConnectionObject = &AMBSystem::CallerConnection(AdoConnectionObject);
        record.TransactionType = "Cash Purchase";
        // A cheque is drawn on the bank account chosen for the purchase, a card payment on the
        // account held in CardPaymentAccountNo.
        record.BankID = cheque ? Cheque_Bank_AccountNo : CardPaymentAccountNo;
        record.BankName = ChequeBank;
        record.ChequeNo = ChequeNo;
        record.ChequeAmount = amount;
        record.ChequeFCAmount = amount;
        record.Cleared = "No";
        record.CustomerID = VendorCode;
        record.CustomerName = VendorName;
        // A cheque record starts on the purchase's date and falls due on ChequeDate; a card record
        // uses ChequeDate for both.
        record.PDCDate = cheque ? CashPurInvDate : ChequeDate;
        record.PDCDueDate = ChequeDate;
        if (!cheque) {
            record.CreditCardNo = CreditCardNo;
            record.CreditCardName = CreditCardName;
            record.CreditCardCode = CreditCardCode;
        }
        record.SourceNo = CashPurInvNo;
        record.SourcePrefix = DocumentPrefix;
        record.Status = "In Transit";
        record.CurrencyCode = CurrencyCode;
        record.ForeignCurrencyFlag = ForeignCurrencyFlag;
        record.LastUpdate = LastUpdate;
        // The record keeps its own error text, which has to be carried over here for the purchase
        // to report it.
        if (!record.Create_PDC()) return fail(record.ErrDesc());
        // The next cheque number is raised only after the record has been created, so a refused
        // record uses up no number. A card payment has none to raise.
        return !cheque || Incerase_Cheque_No(Cheque_Bank_AccountNo);
    });
}

bool CashPurchase::Incerase_Cheque_No(std::string& pAcNo) {
    AMBBank::RaiseNextChequeNo(AMBSystem::CallerConnection(AdoConnectionObject), pAcNo, BranchPrefix);
    return true;
}

bool CashPurchase::CP_Tax_Posting() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        PurchaseLedgerDocument document = ledgerDocument();
        // This is the figure takeFigures added into CashPurInvAmount, converted once from the
        // document tax: 10.00 at a rate of 1.25 is 12.50. Converting split parts separately could
        // differ from the payment by a cent.
        const double tax = homeTax();
        double posted = 0;
        const bool split = SplitPurchaseDocumentTax(document, AMBSystem::CallerConnection(AdoConnectionObject),
                                                    {TaxCode, tax, TaxPercent, digits()},
                                                    AMBAccounts::PurchaseDocument::CashPurchase, TaxType, posted, errDesc_);
        DocumentPrefix = document.documentPrefix;
        if (!split) return false;
        // The payment carries the tax; a code that sends it nowhere would leave the purchase unbalanced.
        if (tax > 0 && posted == 0) return fail("Invalid Tax Code " + TaxCode);
        return true;
    });
}

}  // namespace AMBPurchase
