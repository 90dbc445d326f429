#include <string>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseLookups.h"
#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

constexpr const char* kInvalidNumber = "Invalid Purchase Invoice No";
constexpr const char* kInvalidTemporary = "Error while Processing, Invalid Temporary Purchase Invoice No.";

// The tables of a receipt line by its kind: "GRN" a goods received note's, else a direct receipt's.
struct ReceiptTables {
    const char* master;
    const char* detail;
    const char* numberColumn;
    const char* invoicedColumn;  // of the master
};

const ReceiptTables& ReceiptTablesOf(const std::string& kind) {
    static const ReceiptTables note{"Goods_Receive_Master", "Goods_Receive_Detail", "GRN_No", "GRN_Invoiced_flag"};
    static const ReceiptTables direct{"Direct_Goods_Receive_Master", "Direct_Goods_Receive_Detail", "Direct_GRN_No",
                                      "Direct_GRN_Invoiced_Flag"};
    return Text::UCase(Text::Trim(kind)) == "GRN" ? note : direct;
}

}  // namespace

bool PurchaseInvoice::Process_Invoice() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    PurchaseInvNo = Text::Trim(PurchaseInvNo);
    if (PurchaseInvNo.empty()) return fail(kInvalidNumber);
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        // Read for update first: of two users processing one invoice, the second waits and then
        // finds it renumbered or processed.
        const Db::Recordset stored = db.queryForUpdate(
            "SELECT Processed_Flag FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {PurchaseInvNo});
        // The stored master as locked, on this connection: a second one would not see the lock.
        if (!readStoredMaster(db)) return false;
        if (stored.empty()) return fail(kInvalidNumber);
        if (stored["Processed_Flag"].isNull() || stored["Processed_Flag"].toBool()) return fail("Already Processed");
        if (!AMBSystem::RefuseClosedYear(db, CompanyPrefix, BranchPrefix, PurchaseInvDate, errDesc_)) return false;

        // Sync mode posts under the number the invoice already has; every other mode numbers it.
        const bool renumber = OnlineFlag || !SyncFlag;
        AMBSystem::DocumentNumbering numbering({CompanyPrefix, BranchPrefix, DocumentPrefix});
        if (renumber) {
            if (!RenumberInvoice(db, numbering)) return false;
            if (!(InvoiceType == "GRN" ? MarkGrnInvoiced(db) : MarkOrderInvoiced(db))) return false;
        } else {
            db.execute("UPDATE Purchase_Invoice_Master SET Processed_Flag = 1, Last_Update = ? WHERE Purchase_Inv_No = ?",
                       {LastUpdate, PurchaseInvNo});
        }
        if (!postInvoice(db)) return false;
        if (!AMBAccounts::SettleDocumentBalance(db, PurchaseInvNo, digits(), errDesc_)) return false;
        return !renumber || numbering.complete(db) || fail(numbering.ErrDesc());
    });
}

bool PurchaseInvoice::RenumberInvoice(Db::Connection& db, AMBSystem::DocumentNumbering& numbering) {
    int32_t identity = 0;
    if (!AMBSystem::GiveFinalNumber(db, numbering, PurchaseInvoiceTables, {"Purchase Invoice No.", kInvalidTemporary},
                                    DocFlag, manualDocIdentity, LastUpdate, PurchaseInvNo, identity, errDesc_))
        return false;
    PurchaseInvIdentity = identity;
    return true;
}

bool PurchaseInvoice::MarkOrderInvoiced(Db::Connection& db) {
    const bool local = RefInvoiceType == "LPO";
    if (!local && RefInvoiceType != "OPO" && InvoiceType != "OPO") return fail("Invalid Purchase Order No.");
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(local ? "LPO" : "OPO");
    if (db.query(std::string("SELECT 1 FROM ") + order.master + " WHERE " + order.numberColumn + " = ?", {PONo}).empty())
        return fail("Invalid Purchase Order No.");
    // The order is invoiced once every item of it is billed in full by processed invoices (this
    // one included); a partial invoice leaves it open, so the receipts of the rest are billed.
    const std::string open = std::string("SELECT 1 FROM (SELECT Item_Code, SUM(") + order.quantityColumn +
                             " * Unit_Qty) AS Ordered FROM " + order.detail + " WHERE " + order.numberColumn +
                             " = ? GROUP BY Item_Code) o WHERE o.Ordered > COALESCE((SELECT SUM(d.Purchase_Inv_Qty * "
                             "d.Unit_Qty) FROM Purchase_Invoice_Detail d JOIN Purchase_Invoice_Master m ON "
                             "m.Purchase_Inv_No = d.Purchase_Inv_No WHERE m.Processed_Flag = 1 AND d.Order_No = ? AND "
                             "d.Item_Code = o.Item_Code), 0) + 0.0000001";
    if (!db.query(open, {PONo, PONo}).empty()) return true;
    db.execute(std::string("UPDATE ") + order.master + " SET Invoiced_Flag = 1 WHERE " + order.numberColumn + " = ?",
               {PONo});
    return true;
}

bool PurchaseInvoice::MarkGrnInvoiced(Db::Connection& db) {
    Db::Recordset line = db.query(
        "SELECT GRN_Flag, GRN_No, GRN_SL_NO, Item_Name FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? ORDER BY SL_No",
        {PurchaseInvNo});
    if (line.empty()) return fail(kInvalidNumber);
    for (; !line.eof(); line.moveNext()) {
        const ReceiptTables& receipt = ReceiptTablesOf(line["GRN_Flag"].toString());
        const Db::Value number = line["GRN_No"];
        const Db::Value sl = line["GRN_SL_NO"];
        const std::string where = std::string(" WHERE ") + receipt.numberColumn + " = ? AND SL_No = ?";
        // Only a line no invoice has marked yet: two invoices never bill one receipt line.
        if (db.execute(std::string("UPDATE ") + receipt.detail + " SET Invoiced_Flag = 1, Last_Update = ?" + where +
                           " AND COALESCE(Invoiced_Flag, 0) = 0",
                       {LastUpdate, number, sl}) == 0) {
            if (db.query(std::string("SELECT 1 FROM ") + receipt.detail + where, {number, sl}).empty())
                return fail(kInvalidTemporary);
            return fail("GRN Already Processed For Item " + Text::Trim(line["Item_Name"].toString()));
        }
        db.execute(std::string("UPDATE ") + receipt.master + " SET " + receipt.invoicedColumn +
                       " = 1, Last_Update = ? WHERE " + receipt.numberColumn + " = ?",
                   {LastUpdate, number});
    }
    return true;
}

std::string PurchaseInvoice::GetFldValue(const std::string& TblName, const std::string& fldName,
                                         const std::string& WhereFldName, const std::string& WhereFldValue,
                                         bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                         const std::string& SecondWhereFldValue, bool SecdWhereFldNumYN) {
    return ShownFieldValue(ConnectionString, AdoConnectionObject, TblName, fldName, WhereFldName, WhereFldValue,
                           WhereFldNumYN, SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumYN);
}

}  // namespace AMBPurchase
