#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBPurchase/OrderBilling.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseLookups.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

constexpr const char* kInvalidNumber = "Invalid Purchase Invoice No";
constexpr const char* kOverBilled = "Quantity is more than the quantity left to invoice for Item ";

// An order whose goods an invoice of received goods bills.
struct ReceivedOrder {
    std::string number;
    const PurchaseOrderTables* tables;
};

// The orders of the notes the invoice bills, in number order.
std::vector<ReceivedOrder> ordersReceived(Db::Connection& db, const std::string& invoiceNo) {
    Db::Recordset order = db.query(
        "SELECT DISTINCT r.GRN_Ref_Document_No, r.GRN_Ref_Document_Prefix FROM Purchase_Invoice_Detail d JOIN "
        "Goods_Receive_Master r ON r.GRN_No = d.GRN_No WHERE d.Purchase_Inv_No = ? AND UPPER(COALESCE(d.GRN_Flag, '')) "
        "= 'GRN' AND COALESCE(r.GRN_Ref_Document_No, '') <> '' ORDER BY r.GRN_Ref_Document_No",
        {invoiceNo});
    std::vector<ReceivedOrder> orders;
    for (; !order.eof(); order.moveNext()) {
        const Db::Value prefix = order["GRN_Ref_Document_Prefix"];
        orders.push_back({order["GRN_Ref_Document_No"].toString(),
                          &PurchaseOrderTablesOf(prefix.isNull() ? "LPO" : prefix.toString())});
    }
    return orders;
}

}  // namespace

bool PurchaseInvoice::Process_Invoice() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    PurchaseInvNo = Text::Trim(PurchaseInvNo);
    if (PurchaseInvNo.empty()) return fail(kInvalidNumber);
    Db::Connection& db = *AdoConnectionObject;
    AMBSystem::DocumentProcess process = postingProcess(PurchaseInvNo, DocFlag, manualDocIdentity);
    const bool& renumber = process.steps.renumber;  // as the door gives it
    // The stored master as held, on this connection: a second one would not see the lock.
    const auto load = [&] { return readStoredMaster(db); };
    Db::Recordset lines;
    // Worked again once the bill has booked what it takes, under its sources' locks.
    const auto figures = [&](const std::string& number) {
        PurchaseInvNo = number;
        if (renumber) {
            if (!(InvoiceType == "GRN" ? MarkGrnInvoiced(db) : MarkOrderInvoiced(db))) return false;
        } else {
            db.execute("UPDATE Purchase_Invoice_Master SET Processed_Flag = 1, Last_Update = ? WHERE Purchase_Inv_No = ?",
                       {LastUpdate, PurchaseInvNo});
        }
        lines = db.query("SELECT * FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? ORDER BY SL_No", {PurchaseInvNo});
        reworkFigures(db, lines);
        return true;
    };
    const auto work = [&] {
        PurchaseInvIdentity = process.identity;
        return postInvoice(db, lines);
    };
    return AMBSystem::ProcessDocument(db, PurchaseInvoiceKind, process, errDesc_,
                                      {.load = load, .figures = figures, .work = work});
}

bool PurchaseInvoice::MarkOrderInvoiced(Db::Connection& db) {
    const bool local = RefInvoiceType == "LPO";
    if (!local && RefInvoiceType != "OPO" && InvoiceType != "OPO") return fail("Invalid Purchase Order No.");
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(local ? "LPO" : "OPO");
    // Under the order's lock: what each line bills, this invoice included, stays within what it ordered.
    if (!LockOrder(db, order, PONo)) return fail("Invalid Purchase Order No.");
    const std::string over = OverBilledItem(db, order, PONo);
    if (!over.empty()) return fail(kOverBilled + over);
    Db::Recordset line = db.query(
        "SELECT SL_No, GRN_SL_NO, Purchase_Inv_Qty FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? AND GRN_SL_NO "
        "IS NOT NULL ORDER BY SL_No",
        {PurchaseInvNo});
    billedAhead_.clear();
    for (; !line.eof(); line.moveNext()) {
        const double billed = line["Purchase_Inv_Qty"].toDouble();
        billedAhead_[line["SL_No"].toInt()] =
            billed - CoverReceivedLines(db, PONo, line["GRN_SL_NO"], billed, LastUpdate);
    }
    MarkOrderBilledInFull(db, order, PONo, LastUpdate);
    return true;
}

bool PurchaseInvoice::MarkGrnInvoiced(Db::Connection& db) {
    Db::Recordset line = db.query(
        "SELECT GRN_Flag, GRN_No, GRN_SL_NO, Item_Name, Purchase_Inv_Qty FROM Purchase_Invoice_Detail WHERE "
        "Purchase_Inv_No = ? ORDER BY SL_No",
        {PurchaseInvNo});
    if (line.empty()) return fail(kInvalidNumber);
    // The orders' locks before the receipt lines', as an invoice of the order takes them: the
    // order's own invoices bill the same goods.
    heldTaken_.clear();
    std::set<std::pair<const AMBSystem::SourceLines*, std::string>> billedReceipts;
    const std::vector<ReceivedOrder> orders = ordersReceived(db, PurchaseInvNo);
    for (const ReceivedOrder& order : orders) LockOrder(db, *order.tables, order.number);
    for (; !line.eof(); line.moveNext()) {
        const std::string kind = line["GRN_Flag"].toString();
        const Db::Value number = line["GRN_No"];
        const double quantity = line["Purchase_Inv_Qty"].toDouble();
        // Under the receipt line's lock: what the processed invoices bill of it and what was sent
        // back against the receipt since this one was saved leave this one what is left.
        const AMBSystem::SourceLines& receipt = AMBSystem::ReceiptLinesOfKind(kind);
        const std::optional<AMBSystem::Take> take =
            AMBSystem::HeldTake(db, receipt, number, line["GRN_SL_NO"], PurchaseInvNo);
        if (!take) return fail(PurchaseInvoiceKind.numberTexts.noLines);
        // Its share of the line's money follows what was processed before it: returns saved and
        // not processed yet hold their quantity, and take their share when they are processed.
        heldTaken_[{receipt.detail, number.toString(), line["GRN_SL_NO"].toInt64()}] =
            AMBSystem::TakeOf(db, receipt, number, line["GRN_SL_NO"], AMBSystem::Holding::ProcessedOnly, PurchaseInvNo)
                ->line.taken;
        const std::string item = Text::Trim(line["Item_Name"].toString());
        if (take->whole) return fail("GRN Already Processed For Item " + item);
        if (!take->fits(quantity)) return fail(kOverBilled + item);
        if (take->completes(quantity)) AMBSystem::MarkTakenInFull(db, receipt, number, line["GRN_SL_NO"], LastUpdate);
        billedReceipts.emplace(&receipt, number.toString());
    }
    // Each receipt billed is marked once, however many of its lines the bill takes.
    for (const auto& [receipt, number] : billedReceipts) AMBSystem::MarkTaken(db, *receipt, number, LastUpdate);
    for (const ReceivedOrder& order : orders) {
        const std::string over = OverBilledItem(db, *order.tables, order.number);
        if (!over.empty()) return fail(kOverBilled + over);
        MarkOrderBilledInFull(db, *order.tables, order.number, LastUpdate);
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
