/*
 * Decides whether a customer may be deleted, deletes it, and removes an opening balance document
 * with its ledger entries. The check for references in other tables feeds both Can_Delete and the
 * stored Allow_Delete_Flag, which DeleteRecord reads back before deleting. DeleteRecord and
 * Adjusted open their own connection from ConnectionString, while the other methods work on one
 * supplied by the caller.
 */
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/CustomerOB.h"

#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBSales/CustomerCodeColumns.h"
#include "Components/AMBSales/LibraryTitle.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

// Any letter case of "Debit" counts; every other text, an empty one included, is handled as a
// credit, which means a receipt instead of an invoice.
bool isDebit(const std::string& type) { return Text::EqualsNoCase(type, "Debit"); }

constexpr const char* kHasTransactions = "This Customer could not be deleted, due to existing transactions";

}  // namespace

// Stops at the first table with a matching row. Table, column and row condition are constants
// joined into the SQL text, and the customer code is bound as a parameter.
bool Customer::namedElsewhere(Db::Connection& db) const {
    for (const CodeColumn& ref : kPartyReferences) {
        std::string sql = std::string("SELECT 1 FROM ") + ref.table + " WHERE " + ref.column + " = ?";
        // For Receipt_Master this gives "Receipt_To_Code = ? AND Receipt_To = 'Customer'", so a
        // vendor's receipt under an equal code does not hold the customer back.
        if (ref.partyRows != nullptr) sql += std::string(" AND ") + ref.partyRows;
        if (!db.query(sql + " LIMIT 1", {CustomerCode}).empty()) return true;
    }
    return false;
}

bool Customer::Can_Delete(Db::Connection& db) {
    return AMBSystem::RunVerb(errDesc_, [&] { return !namedElsewhere(db) || fail(kHasTransactions); });
}

bool Customer::Refresh_Allow_Delete_Flag(Db::Connection& db) {
    // The text is gathered locally because a failure is both stored in errDesc_ and shown to the
    // user; errDesc_ is left alone on success.
    std::string error;
    const bool refreshed = AMBSystem::RunVerb(error, [&] {
        const bool allowed = !namedElsewhere(db);
        db.execute("UPDATE Customer_Master SET Allow_Delete_Flag = ? WHERE Customer_Code = ?", {allowed, CustomerCode});
        return true;
    });
    if (refreshed) return true;
    errDesc_ = error;
    Prompt::message(error, kLibraryTitle, Prompt::Buttons::OK);
    return false;
}

bool Customer::DeleteRecord() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        // One transaction, so that no document arrives between the check and the delete.
        Db::Transaction transaction(*db);
        // Runs on the same connection, so the flag's update belongs to the transaction opened
        // above.
        if (!Refresh_Allow_Delete_Flag(*db)) return false;
        const Db::Recordset row =
            db->query("SELECT Allow_Delete_Flag FROM Customer_Master WHERE Customer_Code = ?", {CustomerCode});
        // The flag's update can match no row, so a customer that does not exist is noticed here,
        // before the delete.
        if (row.empty()) return false;
        if (!row["Allow_Delete_Flag"].toBool()) {
            transaction.commit();  // the refreshed flag stays stored
            return fail(kHasTransactions);
        }
        db->execute("DELETE FROM Customer_Master WHERE Customer_Code = ?", {CustomerCode});
        transaction.commit();
        return true;
    });
}

// True when the opening document is no longer there or when it has been settled. A debit whose
// invoice is missing answers true without asking SettledAtAll.
bool Customer::Adjusted() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        const char* opening = isDebit(CustomerOBType) ? "SELECT 1 FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?"
                                                      : "SELECT 1 FROM Receipt_Master WHERE Receipt_No = ?";
        return db->query(opening, {CustomerOBDocumentNo}).empty() ||
               AMBBank::SettledAtAll(*db, AMBSystem::PartyKind::Customer, CustomerOBDocumentNo);
    });
}

bool Customer::Delete_Previous_OB(const std::string& strType, const std::string& strRefNo) {
    const std::string documentNo = Text::Trim(strRefNo);
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // The type picks the kind of document, and the callback clears its ledgers: the receivable
        // entry first, then the general ledger. A false from either step is passed back as the
        // callback's result.
        return AMBAccounts::DeleteOpeningDocument(
            db, isDebit(strType) ? kOpeningInvoice : kAdvanceReceipt, documentNo, errDesc_, [&] {
                AMBAccounts::AccountsReceivable receivable;
                receivable.AdoConnectionObject = &db;
                receivable.DocumentNo = documentNo;
                receivable.LastUpdate = LastUpdate;
                if (!receivable.ARL_Delete()) {
                    Prompt::message(receivable.ErrDesc(), kLibraryTitle, Prompt::Buttons::OK,
                                    Prompt::Icon::Information);
                    return false;
                }
                // The document's ledger lines go too, and the account balances they had moved come back.
                if (db.query("SELECT 1 FROM General_Ledger WHERE Document_No = ? LIMIT 1", {documentNo}).empty())
                    return true;
                // Reached only when the document has general ledger lines; one without any has
                // already counted as done.
                AMBAccounts::GeneralLedger ledger;
                ledger.AdoConnectionObject = &db;
                ledger.DocumentNo = documentNo;
                ledger.LastUpdate = LastUpdate;
                return ledger.GLDelete() || fail(ledger.ErrDesc());
            });
    });
}

}  // namespace AMBSales
