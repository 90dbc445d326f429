/*
 * Stores a bank reconciliation as one master row with its detail lines, and later marks the
 * bank-ledger lines it names as reconciled. Save creates a document when Number is empty and
 * rewrites the stored one otherwise; both paths end in writeEntry. Process takes no entry: it
 * works through flagLines from the rows that Save stored. The writes are passed as callbacks to
 * the AMBSystem document functions.
 */
#include "Components/AMBBank/BankReconciliation.h"

#include "Platform/Text/Convert.h"

namespace AMBBank {

bool BankReconciliation::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool BankReconciliation::Save(const BankReconciliationEntry& entry, AMBSystem::TypedIdentity typed) {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection");
    Db::Connection& db = *AdoConnectionObject;
    if (Number.empty())
        return AMBSystem::SaveNewDocument(
            db, BankReconciliationKind, {entry.companyPrefix, entry.branchPrefix, entry.documentPrefix}, Shown, errDesc_,
            [&](const std::string& number, int32_t identity) {
                // Number has to be set before writeEntry, which finds the master row and labels
                // the details by it. Company and branch are written only in this insert, so a
                // later update leaves them as they were.
                Number = number;
                db.execute("INSERT INTO Bank_Reconcil_Master (Bank_Reconcil_Identity, Bank_Reconcil_No,"
                           " Company_Prefix, Branch_Prefix) VALUES (?, ?, ?, ?)",
                           {identity, number, entry.companyPrefix, entry.branchPrefix});
                writeEntry(db, entry);
                return true;
            },
            typed);
    return AMBSystem::SaveDocumentUpdate(db, BankReconciliationKind, Number, Shown, errDesc_, [&] {
        // writeEntry only adds detail rows, so without this delete an update from three lines to
        // two would leave five.
        db.execute("DELETE FROM Bank_Reconcil_Detail WHERE Bank_Reconcil_No = ?", {Number});
        writeEntry(db, entry);
        return true;
    });
}

void BankReconciliation::writeEntry(Db::Connection& db, const BankReconciliationEntry& e) {
    // Being an UPDATE, this serves new and stored documents alike, but it needs the master row to
    // exist already.
    db.execute("UPDATE Bank_Reconcil_Master SET Bank_Account_No = ?, Bank_Account_Name = ?, Bank_Reconcil_Date = ?,"
               " Bank_Book_Balance = ?, Bank_Statement_Balance = ?, Bank_Statement_From_Date = ?,"
               " Bank_Statement_To_Date = ?, UnReconcil_Amount = ?, Bank_Reconcil_Comments = ?, Last_Update = ?"
               " WHERE Bank_Reconcil_No = ?",
               {e.bankAccountNo, e.bankAccountName, e.date.datePart(), e.bookBalance, e.statementBalance,
                e.fromDate.datePart(), e.toDate.datePart(), e.unreconciled, e.comments, LastUpdate, Number});
    // An empty description or reference becomes Null, while document and cheque numbers go in as
    // given. A line without a ledgerLine gets a Null BL_ID, which flagLines passes over.
    const auto textOrNull = [](const std::string& text) { return text.empty() ? Db::Value() : Db::Value(text); };
    for (const BankReconciliationEntry::Line& line : e.lines)
        db.execute("INSERT INTO Bank_Reconcil_Detail (Bank_Reconcil_No, BL_ID, Transaction_Date,"
                   " Transaction_Description, Reference_Document, Document_No, Cheque_No, Debit_Amount, Credit_Amount,"
                   " Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {Number, line.ledgerLine ? Db::Value(*line.ledgerLine) : Db::Value(), line.date,
                    textOrNull(line.description), textOrNull(line.reference), line.documentNo, line.chequeNo,
                    line.debit, line.credit, LastUpdate.datePart()});
}

bool BankReconciliation::Process() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection");
    if (Number.empty()) return fail(BankReconciliationKind.missingText);
    Db::Connection& db = *AdoConnectionObject;
    AMBSystem::DocumentProcess process{.number = Number, .lastUpdate = LastUpdate, .shown = Shown};
    return AMBSystem::ProcessDocument(db, BankReconciliationKind, process, errDesc_,
                                      {.work = [&] { return flagLines(db); }});
}

// Each stored line is flagged only while it is still open: a line another reconciliation took
// meanwhile refuses the whole processing. The statement's balance, which the worksheet agreed
// with, is where the next one starts.
bool BankReconciliation::flagLines(Db::Connection& db) {
    // The left join keeps a detail whose bank line is gone: its update then matches no row and the
    // processing is refused, with no document number in the text. An inner join would skip it
    // silently.
    Db::Recordset lines = db.query("SELECT d.BL_ID, l.Document_No FROM Bank_Reconcil_Detail d LEFT JOIN Bank_Ledger l"
                                   " ON l.BL_ID = d.BL_ID WHERE d.Bank_Reconcil_No = ? AND d.BL_ID IS NOT NULL"
                                   " ORDER BY d.Bank_Reconcil_Detail_ID",
                                   {Number});
    // A count of 0 changed rows means the line is not open. The same BL_ID listed twice is refused
    // too, because the first pass has already set its flag. Lines ahead of the refused one are
    // flagged by then, so a refusal counts on the transaction being rolled back.
    for (; !lines.eof(); lines.moveNext())
        if (db.execute("UPDATE Bank_Ledger SET BL_Reconcil_Flag = 1, Last_Update = ? WHERE BL_ID = ? AND"
                       " BL_Reconcil_Flag = 0",
                       {LastUpdate, lines["BL_ID"]}) == 0)
            return fail("The bank line of " + (lines["Document_No"].isNull() ? std::string() : lines["Document_No"].toString()) +
                        " has already been reconciled.");
    // Reached only once every line has been flagged. The balance is copied from the stored row, so
    // it is the figure last saved.
    db.execute("UPDATE Bank_Reconcil_Master SET Reconciled_Balance = Bank_Statement_Balance WHERE Bank_Reconcil_No = ?",
               {Number});
    return true;
}

}  // namespace AMBBank
