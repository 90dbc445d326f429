/*
 * Creates, finds, updates and deletes post-dated cheque rows in PDC_Master, reading its input from
 * the object's own fields and working on the connection held there. Creation validates the fields,
 * takes a number from the document counter, inserts the row and then moves the counter on. The
 * later operations find their row by PDCNo, which creation leaves set on the object. Refusals
 * return false with their reason in errDesc_, and the database work runs inside RunVerb, which is
 * handed that same text.
 */
#include "Components/AMBBank/PDC.h"

#include <array>

#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/CardNumber.h"

namespace AMBBank {
namespace {

// The kinds of row the receipts, payments, cash memos and cash purchases create; a row of
// another kind would never be listed, so its money would never post.
constexpr std::array<std::string_view, 8> kTransactionTypes = {
    "CUSTOMER RECEIPT", "VENDOR RECEIPT",   "GENERAL RECEIPT", "CASH MEMO",
    "CUSTOMER PAYMENT", "VENDOR PAYMENT",   "GENERAL PAYMENT", "CASH PURCHASE"};

// Case is ignored but spacing is not: "Cash Memo" matches "CASH MEMO", while "CashMemo" is
// refused. Save_PDC stores the text as the caller wrote it, not this upper-case copy.
bool knownTransactionType(const std::string& type) {
    const std::string upper = Text::UCase(type);
    for (std::string_view known : kTransactionTypes)
        if (upper == known) return true;
    return false;
}

// An empty text leaves its column out of the row altogether, instead of storing an empty string
// there.
void setWhenNotEmpty(AMBSystem::RowWriter& row, const char* column, const std::string& text) {
    if (!text.empty()) row.set(column, text);
}

const char* kMissing = "PDC Number does not exists";

}  // namespace

// Returns false so that a caller can record the reason and leave in one statement, from a method
// or from a RunVerb body.
bool PDC::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// Stops at the first refusal, so one reason is reported at a time. CustomerID is required for
// every transaction type, the vendor and general ones included.
bool PDC::Validation() {
    if (const auto refusal =
            AMBSystem::DocumentHeaderRefusal(AdoConnectionObject, CompanyPrefix, DocumentPrefix, BranchPrefix))
        return fail(*refusal);
    if (CustomerID.empty()) return fail("Invalid Customer Code.");
    if (PDCDate.isZero()) return fail("Invalid PDC Date.");
    if (!knownTransactionType(TransactionType)) return fail("Invalid Transaction Type.");
    return true;
}

bool PDC::Create_PDC() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        AMBSystem::CounterTransaction counter;
        counter.CompanyPrefix = CompanyPrefix;
        counter.BranchPrefix = BranchPrefix;
        counter.DocumentPrefix = DocumentPrefix;
        counter.SkipChecking = true;
        if (!counter.Get_Last_Counter(db)) return fail(CounterFailure(counter));
        // With company "01", branch "02", prefix "PDC" and next number "15", the cheque becomes
        // "0102PDC15" and its PDCIdentity 15.
        const std::string number = CompanyPrefix.str() + BranchPrefix.str() + DocumentPrefix.str() + counter.NextDocumentNo();
        // A counter set back behind its rows must not hand out a stored cheque's number again.
        if (!db.query("SELECT PDCNo FROM PDC_Master WHERE PDCNo = ?", {number}).empty())
            return fail("PDC Number " + number + " already exists: the " + DocumentPrefix.str() +
                        " document counter is behind its rows.");
        PDCIdentity = Db::Value(counter.NextDocumentNo()).toDouble();
        PDCNo = number;
        // The row goes in before the counter moves, so a save that fails returns without using up
        // the number.
        if (!Save_PDC()) return false;
        if (!counter.Increase_Counter()) return fail(counter.ErrDesc());
        return true;
    });
}

// Inserts the fields as they stand: validation, numbering and the duplicate test are Create_PDC's,
// and PDCNo must already be set.
bool PDC::Save_PDC() {
    Db::Connection& db = *AdoConnectionObject;
    // A currency code with no master row is not refused; the symbol already on the object is then
    // stored.
    const Db::Recordset currency =
        db.query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode.str()});
    if (!currency.empty()) CurrencySymbol = currency["Currency_Symbol"].toString();

    AMBSystem::RowWriter row;
    row.set("PDCNo", PDCNo)
        .set("PDC_Identity", PDCIdentity)
        .set("Company_Prefix", CompanyPrefix.str())
        .set("Branch_Prefix", BranchPrefix.str())
        .set("Document_Prefix", DocumentPrefix.str())
        .set("PDCDate", PDCDate)
        .set("PDCDueDate", PDCDueDate)
        .set("CustomerID", CustomerID)
        .set("CustomerName", CustomerName);
    setWhenNotEmpty(row, "ChequeNo", ChequeNo);
    setWhenNotEmpty(row, "BankName", BankName);
    setWhenNotEmpty(row, "BankID", BankID);
    row.set("ChequeAmount", ChequeAmount).set("SavedYN", SavedYN);
    setWhenNotEmpty(row, "TransactionType", TransactionType);
    setWhenNotEmpty(row, "Status", Status);
    row.set("Cleared", Cleared);
    setWhenNotEmpty(row, "Source_No", SourceNo);
    setWhenNotEmpty(row, "Source_Prefix", SourcePrefix);
    row.set("Cheque_FCAmount", ChequeFCAmount)
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_Code", CurrencyCode.str())
        .set("Currency_Symbol", CurrencySymbol.str());
    setWhenNotEmpty(row, "PDC_Comments", PDCComments);
    // The card number is masked on its way into the row; the object's own field keeps the text it
    // was given.
    row.set("Last_Update", LastUpdate)
        .set("CreditCard_Code", CreditCardCode.str())
        .set("CreditCard_Name", CreditCardName.str())
        .set("CreditCard_No", Text::MaskedCardNumber(CreditCardNo.str()));
    row.insert(db, "PDC_Master");
    return true;
}

// The connection is tested before the query dereferences it, and Delete_PDC relies on that test
// too.
bool PDC::Exist_PDC() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection String ");
    if (PDCNo.empty()) return fail("Invalid PDC Number. ");
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (AdoConnectionObject->query("SELECT PDCNo FROM PDC_Master WHERE PDCNo = ?", {PDCNo}).empty())
            return fail(kMissing);
        return true;
    });
}

// Cleared, Dis Honoured and Returned are final: a row in one of them matches no update. NULL needs
// its own test, because NOT IN is never true for it.
bool PDC::Update_Status() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // One statement, so that two users cannot both move a cheque out of an open status.
        const int64_t moved = db.execute(
            "UPDATE PDC_Master SET Status = ?, Last_Update = ? WHERE PDCNo = ? AND "
            "(Status IS NULL OR Status NOT IN ('Cleared', 'Dis Honoured', 'Returned'))",
            {Status, LastUpdate, PDCNo});
        if (moved > 0) return true;
        // Reached only when nothing was updated; this read tells a missing number from a cheque
        // already in a final status.
        const Db::Recordset row = db.query("SELECT Status FROM PDC_Master WHERE PDCNo = ?", {PDCNo});
        if (row.empty()) return fail(kMissing);
        return fail("PDC Number " + PDCNo + " is already " + row["Status"].toString() +
                    ": its status cannot change.");
    });
}

// Sets the Cleared column whatever the Status, and leaves Status as it was.
bool PDC::Update_Cleared() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        if (db.execute("UPDATE PDC_Master SET Cleared = ?, Last_Update = ? WHERE PDCNo = ?",
                       {Cleared, LastUpdate, PDCNo}) > 0)
            return true;
        return fail(kMissing);
    });
}

bool PDC::Delete_PDC() {
    if (PDCNo.empty()) return fail("Invalid PDC Number.");
    if (!Exist_PDC()) return fail(kMissing);
    return AMBSystem::RunVerb(errDesc_, [&] {
        AdoConnectionObject->execute("DELETE FROM PDC_Master WHERE PDCNo = ?", {PDCNo});
        return true;
    });
}

}  // namespace AMBBank
