// What a purchase return takes back of its source document: each source line's returned count, in the
// line's own unit, so that the form offers only what is still open. An item on several lines of
// the source fills them in table order, each up to its open quantity; a re-saved return first
// gives its earlier quantities back, last lines first, so the lines stay filled in that order.

#include <algorithm>
#include <map>
#include <string>

#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBPurchase/PurchaseLookups.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

// A source document kind: its tables, and its lines as the record of takes knows them.
struct ReturnSource {
    const char* master;
    const char* numberColumn;
    const char* identityColumn;
    const char* processedColumn;
    const AMBSystem::SourceLines& lines;
};

const ReturnSource* ReturnSourceOf(const std::string& kind) {
    static const ReturnSource invoice{"Purchase_Invoice_Master", "Purchase_Inv_No", "Purchase_Inv_Identity",
                                      "Processed_Flag", AMBSystem::PurchaseInvoiceLines()};
    static const ReturnSource receipt{"Goods_Receive_Master", "GRN_No", "GRN_Identity", "Processed_Flag",
                                      AMBSystem::ReceiptLines()};
    static const ReturnSource cash{"Cash_Purchase_Master", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Identity", "process_Flag",
                                   AMBSystem::CashPurchaseLines()};
    if (kind == "INV") return &invoice;
    if (kind == "REC") return &receipt;
    if (kind == "CAP") return &cash;
    return nullptr;
}

// The returned base units of each item of a return, items in code order: the source lines are
// locked in that order, so two returns of one source never wait on each other.
std::map<std::string, double> ReturnedBaseUnits(Db::Connection& db, const std::string& returnNo) {
    std::map<std::string, double> items;
    Db::Recordset line =
        db.query("SELECT Item_Code, pur_rtn_qty, Unit_Qty FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ?", {returnNo});
    for (; !line.eof(); line.moveNext())
        items[Text::Trim(line["Item_Code"].toString())] +=
            AMBSystem::ZeroWhenNull(line, "pur_rtn_qty") * AMBSystem::ZeroWhenNull(line, "Unit_Qty");
    return items;
}

// The item's lines on the source, locked, in table order: what came back of each and what is left
// of it (goods an invoice billed go back against their bill).
Db::Recordset LockSourceLines(Db::Connection& db, const ReturnSource& source, const std::string& number,
                              const std::string& itemCode, bool lastFirst) {
    const AMBSystem::SourceLines& lines = source.lines;
    db.queryForUpdate(std::string("SELECT SL_No FROM ") + lines.detail + " WHERE " + lines.number +
                          " = ? AND Item_Code = ?",
                      {number, itemCode});
    return db.query(std::string("SELECT s.SL_No, s.Item_Name, s.Unit_Qty, s.") + lines.quantity + " AS Line_Qty, s." +
                        AMBSystem::kReturned + " AS Returned, " +
                        AMBSystem::LeftSql(lines, "s", AMBSystem::Holding::Processed) + " AS Open_Qty FROM " +
                        lines.detail + " s WHERE s." + lines.number + " = ? AND s.Item_Code = ? ORDER BY s.SL_No" +
                        (lastFirst ? " DESC" : ""),
                    {number, itemCode});
}

void SetReturnedQty(Db::Connection& db, const ReturnSource& source, const std::string& number,
                    const Db::Value& slNo, double returned, const Text::DateTime& stamp) {
    AMBSystem::SetCounter(db, source.lines, AMBSystem::kReturned, {.number = number, .sl = slNo}, returned, stamp);
}

// Base units per unit of a source line; a line without its own counts one.
double SourceUnitQty(const Db::Recordset& lines) {
    const double unit = AMBSystem::ZeroWhenNull(lines, "Unit_Qty");
    return unit > 0 ? unit : 1;
}

}  // namespace

std::string PurchaseReturn::sourceNumber(Db::Connection& db, const std::string& kind, const std::string& identity) {
    const ReturnSource* source = ReturnSourceOf(kind);
    if (source == nullptr || Text::Trim(identity).empty()) return {};
    const Db::Value number = db.scalar(std::string("SELECT ") + source->numberColumn + " FROM " + source->master +
                                           " WHERE " + source->identityColumn + " = ? AND " + source->processedColumn +
                                           " <> 0 AND Company_Prefix = ? AND Branch_Prefix = ?",
                                       {Text::Val(identity), CompanyPrefix, BranchPrefix});
    return number.isNull() ? std::string() : Text::Trim(number.toString());
}

bool PurchaseReturn::UpdateReturnSource() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const std::string number = sourceNumber(db, Ref_Doc_Type, Refno);
        if (number.empty()) return true;
        for (const auto& [item, base] : ReturnedBaseUnits(db, PurchaseRtnNo))
            if (!Update_Source(&db, number, base, Ref_Doc_Type, item, 0)) return false;
        return true;
    });
}

bool PurchaseReturn::Update_Source(Db::Connection*, const std::string& pDocNo, double pQty, const std::string& pSource,
                                   const std::string& pItemCode, int32_t) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const ReturnSource* source = ReturnSourceOf(pSource);
        if (source == nullptr) return true;
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        Db::Recordset lines = LockSourceLines(db, *source, pDocNo, pItemCode, false);
        if (lines.empty()) return true;
        const int digits = AMBInventory::ItemQuantityDigits(db, pItemCode);
        std::string name;
        bool billed = false;
        double rest = pQty;
        for (; !lines.eof() && Text::RoundHalfEven(rest, digits) > 0; lines.moveNext()) {
            name = Text::Trim(lines["Item_Name"].toString());
            const double unit = SourceUnitQty(lines);
            const double returned = AMBSystem::ZeroWhenNull(lines, "Returned");
            const double left = AMBSystem::ZeroWhenNull(lines, "Open_Qty");
            // What a receipt line's bills took is returned against the bill, where a debit memo follows it.
            if (AMBSystem::ZeroWhenNull(lines, "Line_Qty") - returned - left > 0.0000001) billed = true;
            const double open = Text::RoundHalfEven(left * unit, digits);
            if (open <= 0) continue;
            const double taken = std::min(open, rest);
            SetReturnedQty(db, *source, pDocNo, lines["SL_No"], Text::RoundHalfEven(returned + taken / unit, digits),
                           LastUpdate);
            rest -= taken;
        }
        if (Text::RoundHalfEven(rest, digits) > 0) {
            if (name.empty()) name = Text::Trim(lines.at(0, "Item_Name").toString());
            if (billed) return fail("The line of " + name + " has been invoiced: return it against the invoice.");
            return fail("Return Quantity is more than the Purchased Quantity for Item " + name);
        }
        return true;
    });
}

bool PurchaseReturn::releaseSource(Db::Connection& db) {
    const Db::Recordset stored = db.query(
        "SELECT Purchase_ref_Doc, Purchase_Rtn_Ref_No FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
        {PurchaseRtnNo});
    if (stored.empty() || stored["Purchase_ref_Doc"].isNull() || stored["Purchase_Rtn_Ref_No"].isNull()) return true;
    const std::string kind = Text::Trim(stored["Purchase_ref_Doc"].toString());
    const std::string number = sourceNumber(db, kind, stored["Purchase_Rtn_Ref_No"].toString());
    if (number.empty()) return true;
    const ReturnSource& source = *ReturnSourceOf(kind);
    for (const auto& [item, base] : ReturnedBaseUnits(db, PurchaseRtnNo)) {
        const int digits = AMBInventory::ItemQuantityDigits(db, item);
        double rest = base;
        Db::Recordset lines = LockSourceLines(db, source, number, item, true);
        for (; !lines.eof() && Text::RoundHalfEven(rest, digits) > 0; lines.moveNext()) {
            const double unit = SourceUnitQty(lines);
            const double returned = AMBSystem::ZeroWhenNull(lines, "Returned");
            const double given = std::min(returned * unit, rest);
            if (given <= 0) continue;
            SetReturnedQty(db, source, number, lines["SL_No"], Text::RoundHalfEven(returned - given / unit, digits),
                           LastUpdate);
            rest -= given;
        }
    }
    return true;
}

bool PurchaseReturn::ExistDocument(const std::string& strTblName, const std::string& strFldName,
                                   const std::string& DocNo, bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                   const std::string& SecondWhereFldValue, bool SecdWhereFldNumType) {
    return ShownDocumentExists(AdoConnectionObject, strTblName, strFldName, DocNo, WhereFldNumYN, SecondWhereFldName,
                               SecondWhereFldValue, SecdWhereFldNumType);
}

std::string PurchaseReturn::GetFldValue(const std::string& TblName, const std::string& fldName,
                                        const std::string& WhereFldName, const std::string& WhereFldValue,
                                        bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                        const std::string& SecondWhereFldValue, bool SecdWhereFldNumYN) {
    return ShownFieldValue(ConnectionString, AdoConnectionObject, TblName, fldName, WhereFldName, WhereFldValue,
                           WhereFldNumYN, SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumYN);
}

}  // namespace AMBPurchase
