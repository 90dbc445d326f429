#include "Components/AMBSystem/SourceTakes.h"

#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// A purchase invoice's lines billing receipt lines of one kind: a note's ("GRN") or a direct
// receipt's (any other mark).
FollowerLines receiptBills(const std::string& kind) {
    static const std::string note = "UPPER(COALESCE(f.GRN_Flag, '')) = 'GRN'";
    static const std::string direct = "UPPER(COALESCE(f.GRN_Flag, '')) <> 'GRN'";
    static const std::string ofReceipts = " AND COALESCE(m.Invoice_Type, 'GRN') = 'GRN' AND ";
    static const std::string processedNote = "m.Processed_Flag = 1" + ofReceipts + note;
    static const std::string processedDirect = "m.Processed_Flag = 1" + ofReceipts + direct;
    static const std::string savedNote = "COALESCE(m.Cancel_Flag, 0) = 0" + ofReceipts + note;
    static const std::string savedDirect = "COALESCE(m.Cancel_Flag, 0) = 0" + ofReceipts + direct;
    const bool ofNotes = kind == "GRN";
    return {.detail = "Purchase_Invoice_Detail",
            .master = "Purchase_Invoice_Master",
            .number = "Purchase_Inv_No",
            .sourceNumber = "GRN_No",
            .sourceLine = "GRN_SL_NO",
            .quantity = "Purchase_Inv_Qty",
            .processed = (ofNotes ? processedNote : processedDirect).c_str(),
            .saved = (ofNotes ? savedNote : savedDirect).c_str()};
}

std::string followerTakenSql(const FollowerLines& f, const std::string& number, const std::string& line,
                             Holding holding, const std::string& exceptParam) {
    std::string sql = std::string("(SELECT COALESCE(SUM(f.") + f.quantity + "), 0) FROM " + f.detail + " f JOIN " +
                      f.master + " m ON m." + f.number + " = f." + f.number + " WHERE f." + f.sourceNumber + " = " +
                      number + " AND f." + f.sourceLine + " = " + line + " AND " +
                      (holding == Holding::Processed ? f.processed : f.saved);
    if (!exceptParam.empty()) sql += std::string(" AND m.") + f.number + " <> " + exceptParam;
    return sql + ")";
}

// A condition written over s, over the alias `s`.
std::string onLine(const char* condition, const std::string& s) {
    std::string sql = condition;
    for (size_t at = sql.find("(s."); at != std::string::npos; at = sql.find("(s.", at + s.size() + 1))
        sql.replace(at + 1, 1, s);
    return sql;
}

}  // namespace

const SourceLines& ReceiptLines() {
    static const SourceLines lines{.name = "goods receipt",
                                   .detail = "Goods_Receive_Detail",
                                   .number = "GRN_No",
                                   .quantity = "grn_qty",
                                   .followers = {receiptBills("GRN")},
                                   .counted = "COALESCE(s.Return_Qty, 0)",
                                   .whole = "COALESCE(s.Invoiced_Flag, 0) <> 0",
                                   .wholeMark = "Invoiced_Flag"};
    return lines;
}

const SourceLines& DirectReceiptLines() {
    static const SourceLines lines{.name = "direct receipt",
                                   .detail = "Direct_Goods_Receive_Detail",
                                   .number = "Direct_GRN_No",
                                   .quantity = "grn_qty",
                                   .followers = {receiptBills("DGR")},
                                   .whole = "COALESCE(s.Invoiced_Flag, 0) <> 0",
                                   .wholeMark = "Invoiced_Flag"};
    return lines;
}

const SourceLines& ReceiptLinesOfKind(const std::string& kind) {
    return Text::UCase(Text::Trim(kind)) == "GRN" ? ReceiptLines() : DirectReceiptLines();
}

// Invoices and returns of a delivery line still count on its own columns.
const SourceLines& DeliveryLines() {
    static const SourceLines lines{.name = "delivery",
                                   .detail = "Delivery_Detail",
                                   .number = "Delivery_No",
                                   .quantity = "Delivery_Qty",
                                   .followers = {},
                                   .counted = "COALESCE(s.Invoiced_Qty, 0) + COALESCE(s.Return_Qty, 0)"};
    return lines;
}

const SourceLines& DirectDeliveryLines() {
    static const SourceLines lines{.name = "direct delivery",
                                   .detail = "Direct_Delivery_Detail",
                                   .number = "Direct_Delivery_No",
                                   .quantity = "Direct_Delivery_Qty",
                                   .followers = {},
                                   .counted = "COALESCE(s.Invoiced_Qty, 0) + COALESCE(s.Return_Qty, 0)"};
    return lines;
}

std::string FollowersTakeSql(const SourceLines& source, const std::string& number, const std::string& line,
                             Holding holding, const std::string& exceptParam) {
    std::string sql = "(0";
    for (const FollowerLines& f : source.followers)
        sql += " + " + followerTakenSql(f, number, line, holding, exceptParam);
    return sql + ")";
}

std::string TakenSql(const SourceLines& source, const std::string& s, Holding holding, const std::string& exceptParam) {
    std::string sql = "(" + FollowersTakeSql(source, s + "." + source.number, s + ".SL_No", holding, exceptParam);
    if (source.counted != nullptr) sql += " + " + onLine(source.counted, s);
    return sql + ")";
}

std::string LeftSql(const SourceLines& source, const std::string& s, Holding holding, const std::string& exceptParam) {
    const std::string left = s + "." + source.quantity + " - " + TakenSql(source, s, holding, exceptParam);
    if (source.whole == nullptr) return "(" + left + ")";
    return "(CASE WHEN " + onLine(source.whole, s) + " THEN 0 ELSE " + left + " END)";
}

size_t ExceptParams(const SourceLines& source, const std::string& exceptParam) {
    return exceptParam.empty() ? 0 : source.followers.size();
}

std::optional<Take> TakeOf(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                           Holding holding, const std::string& except) {
    Db::Params params(ExceptParams(source, "?"), Db::Value(except));
    params.push_back(number);
    params.push_back(sl);
    const std::string whole = source.whole != nullptr ? onLine(source.whole, "s") : std::string("1 = 0");
    const Db::Recordset line =
        db.query(std::string("SELECT s.") + source.quantity + " AS Quantity, " + TakenSql(source, "s", holding, "?") +
                     " AS Taken, CASE WHEN " + whole + " THEN 1 ELSE 0 END AS Whole FROM " + source.detail + " s WHERE s." +
                     source.number + " = ? AND s.SL_No = ?",
                 params);
    if (line.empty()) return std::nullopt;
    return Take{.line = {.quantity = line["Quantity"].isNull() ? 0 : line["Quantity"].toDouble(),
                         .taken = line["Taken"].toDouble()},
                .whole = line["Whole"].toInt() != 0};
}

std::optional<Take> HeldTake(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                             const Db::Value& sl, const std::string& except) {
    if (db.queryForUpdate(std::string("SELECT SL_No FROM ") + source.detail + " WHERE " + source.number +
                              " = ? AND SL_No = ?",
                          {number, sl})
            .empty())
        return std::nullopt;
    return TakeOf(db, source, number, sl, Holding::Processed, except);
}

void MarkTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                     const Text::DateTime& lastUpdate) {
    if (source.wholeMark == nullptr) return;
    db.execute(std::string("UPDATE ") + source.detail + " SET " + source.wholeMark + " = 1, Last_Update = ? WHERE " +
                   source.number + " = ? AND SL_No = ?",
               {lastUpdate, number, sl});
}

}  // namespace AMBSystem
