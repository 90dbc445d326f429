/*
 * Decides whether a vendor may be removed, removes it, and takes back its opening-balance
 * document. One search through kPartyReferences answers the first question: Can_Delete just
 * reports the result, while DeleteRecord also stores it in the vendor's row before deleting that
 * row. Adjusted and Delete_Previous_OB handle the opening document, an invoice or a payment
 * according to the type, on the caller's connection.
 */
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBPurchase/VendorOB.h"

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBPurchase/VendorCodeColumns.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

bool isCredit(const std::string& type) { return Text::EqualsNoCase(type, "Credit"); }

constexpr const char* kHasTransactions = "Cannot delete this Vendor Due to existing transactions";

}  // namespace

// Stops at the first table with a matching row. Table and column names come from the constant list
// and are joined into the text, while the code is bound. For Payment_Master the query ends
// "Payment_To_Code = ? AND Payment_To = 'Vendor' LIMIT 1", so a payment to a customer with the
// same code does not hold the vendor back.
bool Vendor::namedElsewhere(Db::Connection& db) const {
    for (const VendorCodeColumn& ref : kPartyReferences) {
        std::string sql = std::string("SELECT 1 FROM ") + ref.table + " WHERE " + ref.column + " = ?";
        if (ref.partyRows != nullptr) sql += std::string(" AND ") + ref.partyRows;
        if (!db.query(sql + " LIMIT 1", {VendorCode}).empty()) return true;
    }
    return false;
}

bool Vendor::Can_Delete(Db::Connection& db) {
    return AMBSystem::RunVerb(errDesc_, [&] { return !namedElsewhere(db) || fail(kHasTransactions); });
}

bool Vendor::Refresh_Allow_Delete_Flag(Db::Connection& db) {
    const bool allowed = !namedElsewhere(db);
    db.execute("UPDATE Vendor_Master SET Allow_Delete_Flag = ? WHERE Vendor_Code = ?", {allowed, VendorCode});
    allowDelete_ = allowed;
    return true;
}

bool Vendor::DeleteRecord() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        // One transaction, so that no document arrives between the check and the delete.
        Db::Transaction transaction(*db);
        if (!Refresh_Allow_Delete_Flag(*db)) return false;
        // Reads back the flag just stored. The UPDATE touches no row for an unknown code, so an
        // empty result means there is no such vendor.
        const Db::Recordset row =
            db->query("SELECT Allow_Delete_Flag FROM Vendor_Master WHERE Vendor_Code = ?", {VendorCode});
        if (row.empty()) return false;
        if (!row["Allow_Delete_Flag"].toBool()) {
            transaction.commit();  // the refreshed flag stays stored
            return fail(kHasTransactions);
        }
        db->execute("DELETE FROM Vendor_Master WHERE Vendor_Code = ?", {VendorCode});
        transaction.commit();
        return true;
    });
}

bool Vendor::Adjusted() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const char* opening = isCredit(VendorOBType) ? "SELECT 1 FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?"
                                                     : "SELECT 1 FROM Payment_Master WHERE Payment_No = ?";
        // A missing document answers true before SettledAtAll is asked.
        return db.query(opening, {VendorOBDocumentNo}).empty() ||
               AMBBank::SettledAtAll(db, AMBSystem::PartyKind::Vendor, VendorOBDocumentNo);
    });
}

bool Vendor::Delete_Previous_OB(const std::string& strType, const std::string& strRefNo) {
    const std::string documentNo = Text::Trim(strRefNo);
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        return AMBAccounts::DeleteOpeningDocument(
            db, isCredit(strType) ? kOpeningInvoice : kAdvancePayment, documentNo, errDesc_, [&] {
                // The document and its payables lines are looked up by the same trimmed number.
                // payable ends with this callback, so its error text is handed to fail here.
                AMBAccounts::AccountsPayable payable;
                payable.AdoConnectionObject = &db;
                payable.DocumentNo = documentNo;
                return payable.APL_Delete() || fail(payable.ErrDesc());
            });
    });
}

}  // namespace AMBPurchase
