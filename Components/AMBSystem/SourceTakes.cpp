/*
 * Works out how much of a stored document line later documents have already taken, and keeps the
 * counters and marks that record it. Constant SourceLines descriptions name the tables and
 * columns, and the SQL builders turn them into expressions for what is taken, left and open.
 * TakeOf, HeldTake and TakesOfDocument run those expressions and return quantities with money
 * figures. AddTaken, SetCounter and MarkTakenInFull write the line first and the document's mark
 * after it, because settling the mark reads the lines back. Placeholders in the built SQL and the
 * values bound to them must agree in number and order.
 */
#include "Components/AMBSystem/SourceTakes.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// A purchase invoice's lines billing receipt lines of one kind: a note's ("GRN") or a direct
// receipt's (any other mark).
FollowerLines receiptBills(const std::string& kind) {
    // The texts are static because the returned FollowerLines holds the c_str() pointers, which
    // must stay valid for as long as the static SourceLines built from them. A null GRN_Flag reads
    // as '' and so falls to the direct kind, which gives a line exactly one of the two kinds.
    static const std::string note = "UPPER(COALESCE(f.GRN_Flag, '')) = 'GRN'";
    static const std::string direct = "UPPER(COALESCE(f.GRN_Flag, '')) <> 'GRN'";
    // A null Invoice_Type reads as 'GRN'. Invoices of another type stay out of both kinds;
    // OrderBilledSql sums them against the order instead.
    static const std::string ofReceipts = " AND COALESCE(m.Invoice_Type, 'GRN') = 'GRN' AND ";
    static const std::string processedNote = "m.Processed_Flag = 1" + ofReceipts + note;
    static const std::string processedDirect = "m.Processed_Flag = 1" + ofReceipts + direct;
    // The saved conditions test cancellation and not processing, so they cover processed invoices
    // as well as waiting ones, and Holding::Saved needs no second sum for the processed.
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

// A follower's column as SQL: f's unless it names m's.
std::string followerColumn(const char* column) {
    // "GRN_No" becomes "f.GRN_No", while "m.Source_No" stays as it is, since a delivery names its
    // sales order on its master and not on its lines.
    return std::string(column).find('.') != std::string::npos ? column : std::string("f.") + column;
}

// Whether the follower's own lines are summed for `holding`: the counter holds neither a kind it
// counts from its save nor, once processed, one without a processed mark of its own.
bool byOwnLines(const FollowerLines& f, Holding holding) {
    // With pending set, as for purchase returns, the counter already holds the lines and summing
    // them would count them twice. With processed and pending both null, as for the invoices of
    // deliveries, the lines are summed for Saved alone. With processed set and pending null, as
    // for the bills of receipts, they are summed under every holding.
    return f.pending == nullptr && (holding == Holding::Saved || f.processed != nullptr);
}

// The follower's lines of the source line as SQL: FROM and WHERE, the lines that `which` names.
std::string followerLinesSql(const FollowerLines& f, const std::string& number, const std::string& line,
                             const std::string& which) {
    // number and line are SQL text, such as "s.GRN_No", and not values. The condition in which
    // comes last, so a placeholder inside it is bound after those that number and line may hold.
    return std::string(" FROM ") + f.detail + " f JOIN " + f.master + " m ON m." + f.number + " = f." + f.number +
           " WHERE " + followerColumn(f.sourceNumber) + " = " + number + " AND " + followerColumn(f.sourceLine) +
           " = " + line + " AND " + which;
}

// A holding other than Saved reads f.processed, so a caller must have asked byOwnLines first: a
// null pointer there cannot be made into text. The COALESCE turns the null sum of no lines into 0.
std::string followerTakenSql(const FollowerLines& f, const std::string& number, const std::string& line,
                             Holding holding, const std::string& exceptParam) {
    std::string sql = std::string("(SELECT COALESCE(SUM(f.") + f.quantity + "), 0)" +
                      followerLinesSql(f, number, line, holding == Holding::Saved ? f.saved : f.processed);
    // Leaves out the document that exceptParam names, whose stored lines would otherwise count
    // against its own new quantities. With "?" this puts one placeholder into the subquery.
    if (!exceptParam.empty()) sql += std::string(" AND m.") + f.number + " <> " + exceptParam;
    return sql + ")";
}

// Of a kind the counter holds from its save: which of its lines `holding` leaves out of what the
// counter holds, as a condition on m; empty: none.
std::string leftOutOfCounter(const FollowerLines& f, Holding holding, const std::string& exceptParam) {
    // Under Saved and Processed the counter's content stands, apart from the excepted document.
    // ProcessedOnly also leaves out the pending lines: for purchase returns with "?" the text is
    // "(COALESCE(m.Processed_Flag, 0) = 0 OR m.Purchase_Rtn_No = ?)". The brackets keep the OR
    // together when lessLeftOutSql puts an AND before it.
    const std::string except = exceptParam.empty() ? "" : std::string("m.") + f.number + " = " + exceptParam;
    if (holding != Holding::ProcessedOnly) return except;
    return except.empty() ? f.pending : "(" + std::string(f.pending) + " OR " + except + ")";
}

// How many kinds the counters hold from their save `holding` leaves some of out.
size_t countersLeftOut(const SourceLines& source, Holding holding, const std::string& exceptParam) {
    // With "?" as exceptParam each counted kind has exactly one placeholder, so the result is also
    // the number of values to bind. With an empty exceptParam, ProcessedOnly still counts a kind
    // whose text holds no placeholder, which is why ExceptParams returns 0 before it gets here.
    size_t n = 0;
    for (const FollowerLines& f : source.followers)
        n += f.pending != nullptr && !leftOutOfCounter(f, holding, exceptParam).empty();
    return n;
}

// A null, zero or negative unit quantity counts as 1, so the division in lessLeftOutSql has no
// zero divisor and the quantity passes unchanged.
std::string unitsOf(const std::string& unitQty) { return "CASE WHEN " + unitQty + " > 0 THEN " + unitQty + " ELSE 1 END"; }

// SQL over `s` taking off what the counters hold that `holding` leaves out (those of the document
// `exceptParam` names among them), in s's unit; empty: nothing.
std::string lessLeftOutSql(const SourceLines& source, const std::string& s, Holding holding,
                                 const std::string& exceptParam) {
    std::string sql;
    for (const FollowerLines& f : source.followers) {
        if (f.pending == nullptr) continue;
        const std::string which = leftOutOfCounter(f, holding, exceptParam);
        if (which.empty()) continue;
        // Quantities go to base units and then into the source line's unit: a return of 2 at
        // Unit_Qty 12 against a line at Unit_Qty 6 takes off 2 * 12 / 6 = 4. The saved condition
        // stays in the test, so cancelled returns are not taken off.
        sql += std::string(sql.empty() ? "" : " + ") + "(SELECT COALESCE(SUM(f." + f.quantity + " * " +
               unitsOf(std::string("f.") + f.unitQty) + "), 0)" +
               followerLinesSql(f, s + "." + source.number, s + ".SL_No", std::string(f.saved) + " AND " + which) +
               ") / " + unitsOf(s + ".Unit_Qty");
    }
    // The text is appended straight after the counters' sum, so it brings its own minus, and the
    // brackets make that minus cover every kind in it.
    return sql.empty() ? sql : " - (" + sql + ")";
}

// A condition written over s, over the alias `s`.
std::string onLine(const char* condition, const std::string& s) {
    std::string sql = condition;
    // Over the alias d, "COALESCE(s.Invoiced_Flag, 0) <> 0" becomes "COALESCE(d.Invoiced_Flag, 0)
    // <> 0". Only an s right after an opening bracket is replaced, so a condition must write its
    // columns that way. The search goes on behind the inserted alias, so an alias that itself
    // contains "(s." cannot be replaced again.
    for (size_t at = sql.find("(s."); at != std::string::npos; at = sql.find("(s.", at + s.size() + 1))
        sql.replace(at + 1, 1, s);
    return sql;
}

// The masters of deliveries, direct deliveries and both kinds of purchase order carry their mark
// under this name, and MarkedInvoiced and MarkedInvoicedSql read it by the same constant. The
// masters of receipts name theirs differently and need the DocumentMarked functions.
constexpr const char* kInvoicedMark = "Invoiced_Flag";

// A source line whose takes its counters hold.
SourceLines counted(const char* name, const char* detail, const char* number, const char* quantity,
                    const char* counter) {
    // With no followers, what is taken is the one counter column, whatever the holding; sentBack
    // later adds a follower to some of these.
    return {.name = name, .detail = detail, .number = number, .quantity = quantity, .followers = {}, .counters = {counter}};
}

// A source line with the money figures its followers take their shares of.
SourceLines withMoney(SourceLines lines, std::vector<MoneyColumn> money) {
    lines.money = std::move(money);
    return lines;
}

// Purchase returns, on the line's Return_Qty from their save: those not processed yet hold their
// goods but take their share of the line's money only once processed.
FollowerLines purchaseReturns() {
    // Since pending is set, these lines are read only to take something off a counter, never to
    // add to what is taken. That subtraction is the one place where unitQty is used, so a kind
    // without pending can do without it.
    return {.detail = "Purchase_Return_Detail",
            .master = "Purchase_Return_Master",
            .number = "Purchase_Rtn_No",
            .sourceNumber = "Ref_Doc_No",
            .sourceLine = "Ref_SL_No",
            .quantity = "pur_rtn_qty",
            .processed = nullptr,
            .saved = "COALESCE(m.Cancel_Flag, 0) = 0",
            .pending = "COALESCE(m.Processed_Flag, 0) = 0",
            .unitQty = "Unit_Qty"};
}

// A purchase's line, which purchase returns send back, and its money.
SourceLines sentBack(SourceLines lines, std::vector<MoneyColumn> money) {
    // The counter already holds the returns. The follower is added so that pending returns, or one
    // excepted return, can be taken off it again.
    lines.followers.push_back(purchaseReturns());
    return withMoney(std::move(lines), std::move(money));
}

// A receipt line's worth after its discounts, and a note's line its share of its order's discount.
std::vector<MoneyColumn> receivedMoney(bool ofOrder) {
    std::vector<MoneyColumn> money{{kAmount, "GRN_Item_Amount"}, {kFCAmount, "GRN_FC_Item_Amount"}};
    // A direct receipt gets no discount names at all, so asking one of its parts for kDiscount
    // throws rather than giving 0.
    if (ofOrder) money.insert(money.end(), {{kDiscount, "PO_Overall_Disc"}, {kFCDiscount, "PO_Overall_FC_Disc"}});
    return money;
}

// A purchase order line's (of the stem's table) worth after its discount and its share of the order's.
std::vector<MoneyColumn> orderedMoney(const std::string& stem) {
    static const std::vector<MoneyColumn> local{{kAmount, "LPO_Item_Amount"},
                                                {kFCAmount, "LPO_FCItem_Amount"},
                                                {kDiscount, "LPO_Overall_Disc"},
                                                {kFCDiscount, "LPO_Overall_FC_Disc"}};
    static const std::vector<MoneyColumn> import{{kAmount, "IPO_Item_Amount"},
                                                 {kFCAmount, "IPO_FCItem_Amount"},
                                                 {kDiscount, "IPO_Overall_Disc"},
                                                 {kFCDiscount, "IPO_Overall_FC_Disc"}};
    // Any stem but exactly "LPO" gives the import columns, the same fall-back as in
    // PurchaseOrderLines and PurchaseOrderBilling.
    return stem == "LPO" ? local : import;
}

}  // namespace


const SourceLines& ReceiptLines() {
    // Both ways of taking meet in this source: bills are summed from their own lines, while
    // returns stand on the counter. Apart from both, a line with Invoiced_Flag set has nothing
    // left, whatever its sums say.
    static const SourceLines lines{.name = "goods receipt",
                                   .detail = "Goods_Receive_Detail",
                                   .number = "GRN_No",
                                   .quantity = "grn_qty",
                                   .followers = {receiptBills("GRN"), purchaseReturns()},
                                   .counters = {kReturned},
                                   .whole = "COALESCE(s.Invoiced_Flag, 0) <> 0",
                                   .wholeMark = "Invoiced_Flag",
                                   .document = {.master = "Goods_Receive_Master",
                                                .column = "GRN_Invoiced_flag",
                                                .when = MarkedWhen::FirstTaken},
                                   .money = receivedMoney(true)};
    return lines;
}

const SourceLines& DirectReceiptLines() {
    // This source lists no counters, so CountedSql gives "(0)" for it and everything taken comes
    // from the invoice lines that bill it.
    static const SourceLines lines{.name = "direct receipt",
                                   .detail = "Direct_Goods_Receive_Detail",
                                   .number = "Direct_GRN_No",
                                   .quantity = "grn_qty",
                                   .followers = {receiptBills("DGR")},
                                   .whole = "COALESCE(s.Invoiced_Flag, 0) <> 0",
                                   .wholeMark = "Invoiced_Flag",
                                   .document = {.master = "Direct_Goods_Receive_Master",
                                                .column = "Direct_GRN_Invoiced_Flag",
                                                .when = MarkedWhen::FirstTaken},
                                   .money = receivedMoney(false)};
    return lines;
}

const SourceLines& ReceiptLinesOfKind(const std::string& kind) {
    // " grn " still picks the notes; an empty kind or any other mark picks the direct receipts,
    // the same fall-back as the GRN_Flag tests in receiptBills.
    return Text::UCase(Text::Trim(kind)) == "GRN" ? ReceiptLines() : DirectReceiptLines();
}

namespace {

// Processed invoices and returns of a delivery line count on its own columns; saved invoices hold
// what they bill until then.
const FollowerLines& savedInvoicesOfDeliveries() {
    // The saved condition drops an invoice once it is processed, so its quantity is not counted
    // both here and on the counter. For a delivery line of 10 with 4 on its counters and a waiting
    // invoice of 3, Saved finds 7 taken and 3 left, while Processed finds 4 taken and 6 left.
    static const FollowerLines invoices{.detail = "Sales_Invoice_Detail",
                                        .master = "Sales_Invoice_Master",
                                        .number = "Sales_Inv_No",
                                        .sourceNumber = "Delivery_No",
                                        .sourceLine = "Delivery_Dtl_SL_No",
                                        .quantity = "Sales_Inv_Qty",
                                        .processed = nullptr,
                                        .saved = "COALESCE(m.Processed_Flag, 0) = 0 AND COALESCE(m.Cancel_Flag, 0) = 0"};
    return invoices;
}

// A delivery's or direct delivery's lines (of the stem's tables), `money` their figures.
SourceLines deliveryLines(const char* name, const char* master, const char* detail, const char* number,
                          const char* quantity, std::vector<MoneyColumn> money) {
    // Two counters add up to what is taken, but takenBy names only kInvoiced: AddTaken sets the
    // master's mark for an invoiced quantity and leaves it alone for a returned one.
    return {.name = name,
            .detail = detail,
            .number = number,
            .quantity = quantity,
            .followers = {savedInvoicesOfDeliveries()},
            .counters = {kInvoiced, kReturned},
            .document = {.master = master,
                         .column = kInvoicedMark,
                         .when = MarkedWhen::FirstTaken,
                         .takenBy = kInvoiced},
            .money = std::move(money)};
}

}  // namespace

// A null or 0 in either order discount column falls back to Delivery_OverAll_Disc_Amount, the same
// column for the home and the FC figure.
const SourceLines& DeliveryLines() {
    // A delivery line carries its order line's share of the order's discount (older lines their
    // own, home); the invoices' view names a direct delivery's lines alike, its own shares as the share.
    static const SourceLines lines =
        deliveryLines("delivery", "Delivery_Master", "Delivery_Detail", "Delivery_No", "Delivery_Qty",
                      {{kAmount, "Delivery_Item_Amount"},
                       {kFCAmount, "Delivery_FC_Item_Amount"},
                       {kDiscount, "Sales_Ord_Overall_Disc", "Delivery_OverAll_Disc_Amount"},
                       {kFCDiscount, "Sales_Ord_Overall_FC_Disc", "Delivery_OverAll_Disc_Amount"}});
    return lines;
}

const SourceLines& DirectDeliveryLines() {
    // The home and the FC discount each have a column of their own here, so neither names a second
    // column to fall back on.
    static const SourceLines lines =
        deliveryLines("direct delivery", "Direct_Delivery_Master", "Direct_Delivery_Detail", "Direct_Delivery_No",
                      "Direct_Delivery_Qty",
                      {{kAmount, "Direct_Delivery_Item_Amount"},
                       {kFCAmount, "Direct_Delivery_FC_Item_Amount"},
                       {kDiscount, "Direct_Delivery_OverAll_Disc_Amount"},
                       {kFCDiscount, "Direct_Delivery_OverAll_Fc_Disc_Amount"}});
    return lines;
}

const SourceLines& PurchaseOrderLines(const std::string& prefix) {
    // These two measure what has been received of an order. PurchaseOrderBilling describes the
    // same detail tables by what has been billed, so one order line can be closed in one and open
    // in the other.
    static const SourceLines local = withMoney(counted("purchase order", "LPO_Detail", "LPO_No", "LPO_Qty", kReceived),
                                               orderedMoney("LPO"));
    static const SourceLines import = withMoney(counted("import order", "IPO_Detail", "IPO_No", "IPO_Qty", kReceived),
                                                orderedMoney("IPO"));
    return prefix == "LPO" ? local : import;
}

namespace {

// Receipt lines g (of masters r) of the order line `o`: a note's line against the order's number and line.
std::string receiptLinesOf(const SourceLines& order, const std::string& o) {
    // The text works only inside a query that has Goods_Receive_Detail as g and
    // Goods_Receive_Master as r. The order's number stands on the receipt's master and the order
    // line's on the receipt's line, so both aliases are needed.
    return "g.POD_SL_NO = " + o + ".SL_No AND r.GRN_Ref_Document_No = " + o + "." + order.number;
}

// Billed, and sent back against its receipts.
std::string orderBillingTaken(const SourceLines& order, const std::string& o) {
    // Goods sent back count as taken beside the billed ones: of 10 ordered, 6 billed and 2
    // returned against the receipts leave 2 to bill. The returned part comes from the receipt
    // lines' counter and covers processed receipts that are not cancelled.
    return "(" + OrderBilledSql(order, o) + " + (SELECT COALESCE(SUM(" + CountedSql(ReceiptLines(), "g") +
           "), 0) FROM Goods_Receive_Detail g JOIN Goods_Receive_Master r ON r.GRN_No = g.GRN_No WHERE "
           "r.Processed_Flag <> 0 AND COALESCE(r.Cancel_Flag, 0) = 0 AND " + receiptLinesOf(order, o) + "))";
}

SourceLines orderBilling(const char* name, const char* master, const char* detail, const char* number,
                         const char* quantity) {
    // Taken quantities come from the through function, so followers stays empty; that also keeps
    // the parameter counts at 0 for these sources. The money columns follow from the table name:
    // "LPO_Detail" gives the stem "LPO".
    return {.name = name,
            .detail = detail,
            .number = number,
            .quantity = quantity,
            .followers = {},
            .through = orderBillingTaken,
            .document = {.master = master, .column = kInvoicedMark},
            .money = orderedMoney(std::string(detail).substr(0, 3))};
}

}  // namespace

// Adds two sums split by Invoice_Type, so an invoice line falls into one of them and is not
// counted twice. The first takes invoices that name the order themselves; the second reaches the
// order through the receipt line that the invoice bills. Both ask for Processed_Flag = 1, so a
// waiting invoice bills nothing yet.
std::string OrderBilledSql(const SourceLines& order, const std::string& o) {
    const std::string number = o + "." + order.number;
    const std::string billed = "(SELECT COALESCE(SUM(d.Purchase_Inv_Qty), 0) FROM Purchase_Invoice_Detail d JOIN "
                               "Purchase_Invoice_Master m ON m.Purchase_Inv_No = d.Purchase_Inv_No ";
    // An invoice of the order names the order line it bills (older ones only the item); an
    // invoice of received goods bills through the receipt line.
    return "(" + billed + "WHERE m.Processed_Flag = 1 AND COALESCE(m.Invoice_Type, 'GRN') <> 'GRN' AND d.Order_No = " +
           number + " AND (d.GRN_SL_NO = " + o + ".SL_No OR (d.GRN_SL_NO IS NULL AND d.Item_Code = " + o +
           ".Item_Code))) + " + billed +
           "JOIN Goods_Receive_Detail g ON g.GRN_No = d.GRN_No AND g.SL_No = d.GRN_SL_NO JOIN Goods_Receive_Master r ON "
           "r.GRN_No = g.GRN_No WHERE m.Processed_Flag = 1 AND COALESCE(m.Invoice_Type, 'GRN') = 'GRN' AND "
           "UPPER(COALESCE(d.GRN_Flag, '')) = 'GRN' AND " + receiptLinesOf(order, o) + "))";
}

const SourceLines& PurchaseOrderBilling(const std::string& prefix) {
    static const SourceLines local = orderBilling("purchase order billed", "LPO_Master", "LPO_Detail", "LPO_No", "LPO_Qty");
    static const SourceLines import = orderBilling("import order billed", "IPO_Master", "IPO_Detail", "IPO_No", "IPO_Qty");
    return prefix == "LPO" ? local : import;
}

// This reads the same lines as CashMemoLines but by another counter: goods handed over and goods
// returned are each measured against the full memo quantity.
const SourceLines& CashMemoDeliveries() {
    static const SourceLines lines =
        counted("cash memo delivered", "Cash_Memo_Detail", "Cash_Memo_No", "Cash_Memo_Qty", kHandedOver);
    return lines;
}

// Processed deliveries count on the order line; saved ones hold what they take until then.
const SourceLines& SalesOrderLines() {
    // A delivery leaves the saved condition when it is processed, so it is not summed here once it
    // stands on the counter. AddTaken on kDelivered also sets Delivered_Flag on the order's
    // master.
    static const SourceLines lines{.name = "sales order",
                                   .detail = "Sales_Order_Detail",
                                   .number = "Sales_Ord_No",
                                   .quantity = "Sales_Ord_Ordered_Qty",
                                   .followers = {{.detail = "Delivery_Detail",
                                                  .master = "Delivery_Master",
                                                  .number = "Delivery_No",
                                                  .sourceNumber = "m.Source_No",
                                                  .sourceLine = "Sales_Ord_Dtl_SL_No",
                                                  .quantity = "Delivery_Qty",
                                                  .processed = nullptr,
                                                  .saved = "m.Cancel_Flag = 0 AND COALESCE(m.Processed_Flag, 0) = 0"}},
                                   .counters = {kDelivered},
                                   .document = {.master = "Sales_Order_Master",
                                                .column = "Delivered_Flag",
                                                .when = MarkedWhen::FirstTaken,
                                                .takenBy = kDelivered},
                                   .money = {{kAmount, "Sales_Ord_Item_Amount"},
                                             {kFCAmount, "Sales_Ord_FC_Item_Amount"},
                                             {kDiscount, "Sales_Ord_Overall_Disc"},
                                             {kFCDiscount, "Sales_Ord_Overall_FC_Disc"}}};
    return lines;
}

const SourceLines& PurchaseInvoiceLines() {
    // Beside its own discount, an invoice line carries its order's discount and a tax figure under
    // names of their own, so a return can ask for a share of each.
    static const SourceLines lines =
        sentBack(counted("purchase invoice", "Purchase_Invoice_Detail", "Purchase_Inv_No", "Purchase_Inv_Qty", kReturned),
                 {{kAmount, "Purchase_Inv_Item_Amount"},
                  {kFCAmount, "Purchase_Inv_FC_Item_Amount"},
                  {kDiscount, "Purchase_Inv_Overall_Disc_Amount"},
                  {kFCDiscount, "Purchase_Inv_Overall_FC_Disc_Amount"},
                  {kOrderDiscount, "PO_Disc_Amount"},
                  {kFCOrderDiscount, "PO_FC_Disc_Amount"},
                  {kTax, "GRN_Tax_Amount"}});
    return lines;
}

const SourceLines& CashPurchaseLines() {
    static const SourceLines lines =
        sentBack(counted("cash purchase", "Cash_Purchase_Detail", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Qty", kReturned),
                 {{kAmount, "Cash_Pur_Inv_Item_Amount"},
                  {kFCAmount, "Cash_Pur_Inv_FC_Item_Amount"},
                  {kDiscount, "Cash_Pur_Inv_Overall_Disc_Amount"},
                  {kFCDiscount, "Cash_Pur_Inv_Overall_FC_Disc_Amount"}});
    return lines;
}

// An invoice stores its lines in the currency it shows, its share of its discount once.
const SourceLines& SalesInvoiceLines() {
    // No kFCDiscount is listed, so asking a part of such a line for it throws; the one stored
    // discount is found under kDiscount.
    static const SourceLines lines = withMoney(
        counted("sales invoice", "Sales_Invoice_Detail", "Sales_Inv_No", "Sales_Inv_Qty", kReturned),
        {{kAmount, "Sales_Inv_Item_Amount"},
         {kFCAmount, "Sales_Inv_FC_Item_Amount"},
         {kDiscount, "Sales_Inv_Overall_Disc_Amount"}});
    return lines;
}

const SourceLines& DirectSalesInvoiceLines() {
    // No money columns are set, so a take of these lines answers for quantities alone and any
    // figure asked of its part throws.
    static const SourceLines lines = counted("direct sales invoice", "Direct_Sales_Invoice_Detail", "Dir_Sales_Inv_No",
                                             "Dir_Sales_Inv_Qty", kReturned);
    return lines;
}

const SourceLines& CashMemoLines() {
    static const SourceLines lines =
        withMoney(counted("cash memo", "Cash_Memo_Detail", "Cash_Memo_No", "Cash_Memo_Qty", kReturned),
                  {{kAmount, "Cash_Memo_Item_Amount"},
                   {kFCAmount, "Cash_Memo_FC_Item_Amount"},
                   {kDiscount, "Cash_Memo_OverAll_Disc_Amount"},
                   {kFCDiscount, "Cash_Memo_OverAll_FC_Disc_Amount"}});
    return lines;
}

std::string FollowersTakeSql(const SourceLines& source, const std::string& number, const std::string& line,
                             Holding holding, const std::string& exceptParam) {
    // Starting from 0 keeps the text a valid expression when no follower qualifies: it is then
    // "(0)". The number and line texts are repeated for each follower summed, so a placeholder
    // passed in them must be bound as often.
    std::string sql = "(0";
    for (const FollowerLines& f : source.followers)
        if (byOwnLines(f, holding)) sql += " + " + followerTakenSql(f, number, line, holding, exceptParam);
    return sql + ")";
}

std::string CountedSql(const SourceLines& source, const std::string& s) {
    // CountedIn does the same sum on a row already read, with null as 0 in both; a change to one
    // needs the same change in the other.
    std::string sql = "(0";
    for (const char* counter : source.counters) sql += std::string(" + COALESCE(") + s + "." + counter + ", 0)";
    return sql + ")";
}

double CountedIn(const Db::Recordset& row, const SourceLines& source) {
    double taken = 0;
    for (const char* counter : source.counters) taken += row[counter].isNull() ? 0 : row[counter].toDouble();
    return taken;
}

std::string TakenSql(const SourceLines& source, const std::string& s, Holding holding, const std::string& exceptParam) {
    // A through function gets neither holding nor exceptParam, so both have no effect on such a
    // source and its text holds no placeholder from them.
    if (source.through != nullptr) return "(" + source.through(source, s) + ")";
    // Take a receipt line of 10 with 4 billed by processed invoices and 3 on its return counter, 1
    // of them pending, all in one unit. Processed gives 4 + 3 = 7 taken; ProcessedOnly gives 4 + 3
    // - 1 = 6. Excepting the pending return under Processed gives 6 as well.
    return "(" + FollowersTakeSql(source, s + "." + source.number, s + ".SL_No", holding, exceptParam) + " + " +
           CountedSql(source, s) + lessLeftOutSql(source, s, holding, exceptParam) + ")";
}

std::string WholeSql(const SourceLines& source, const std::string& s) {
    // A source without a whole condition gets one that is never true, so callers can put the text
    // into a CASE without asking first.
    return source.whole != nullptr ? onLine(source.whole, s) : std::string("1 = 0");
}

std::string LeftSql(const SourceLines& source, const std::string& s, Holding holding, const std::string& exceptParam) {
    const std::string left = s + "." + source.quantity + " - " + TakenSql(source, s, holding, exceptParam);
    if (source.whole == nullptr) return "(" + left + ")";
    // The whole mark wins over the arithmetic: a marked line has 0 left even when its sums say
    // that some remains. Without the mark the result can be negative, for a line taken beyond its
    // quantity.
    return "(CASE WHEN " + WholeSql(source, s) + " THEN 0 ELSE " + left + " END)";
}

std::string OpenLineSql(const SourceLines& source, const std::string& s, Holding holding) {
    // The small margin absorbs the traces of adding doubles: ten takes of 0.1 add up to
    // 0.9999999999999999, and the 1e-16 then left of 1 must not keep the line open.
    return LeftSql(source, s, holding) + " > 0.0000001";
}

size_t ExceptParams(const SourceLines& source, Holding holding, const std::string& exceptParam) {
    if (exceptParam.empty()) return 0;
    // Must match the placeholders TakenSql writes: one for each counter subtraction and one for
    // each follower summed. A receipt line under Processed needs 2, one for its invoices and one
    // for its returns; a sales order line needs 1 under Saved and 0 under Processed.
    size_t n = countersLeftOut(source, holding, exceptParam);
    for (const FollowerLines& f : source.followers) n += byOwnLines(f, holding);
    return n;
}

namespace {

// The source line's money columns, as SQL select items M0, M1, ...
std::string moneySelected(const SourceLines& source) {
    std::string sql;
    for (size_t i = 0; i < source.money.size(); ++i) {
        const MoneyColumn& money = source.money[i];
        const std::string column = std::string("s.") + money.column;
        // Each item brings its own leading comma, so the text can follow any select list and may
        // be empty. With a second column, NULLIF turns 0 into null and COALESCE then reads the
        // other: "COALESCE(NULLIF(s.A, 0), s.B) AS M2".
        sql += ", " + (money.orElse == nullptr ? column : "COALESCE(NULLIF(" + column + ", 0), s." + money.orElse + ")") +
               " AS M" + std::to_string(i);
    }
    return sql;
}

double figureIn(const Db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }

MoneyFigures moneyRead(const Db::Recordset& row, const SourceLines& source, bool byColumn) {
    MoneyFigures money;
    for (size_t i = 0; i < source.money.size(); ++i) {
        const MoneyColumn& column = source.money[i];
        // A row from moneySelected is read by M0, M1 and so on, in the order of source.money; any
        // other row is read by the columns' own names.
        double figure = figureIn(byColumn ? row[column.column] : row["M" + std::to_string(i)]);
        // Repeats in code the fall-back that moneySelected writes into the SQL, so a figure comes
        // out the same by either way.
        if (byColumn && figure == 0 && column.orElse != nullptr) figure = figureIn(row[column.orElse]);
        money[column.name] = figure;
    }
    return money;
}

Take takeRead(const Db::Recordset& line, const SourceLines& source) {
    // Only the quantity is a bare column that may be null. Taken and Whole come from expressions
    // that already turn null into a number.
    return {.line = {.quantity = line["Quantity"].isNull() ? 0 : line["Quantity"].toDouble(),
                     .taken = line["Taken"].toDouble()},
            .whole = line["Whole"].toInt() != 0,
            .money = moneyRead(line, source, false)};
}

}  // namespace

double PartMoney::operator[](const std::string& name) const {
    // A name the source does not list is a programming error and throws, where a stored null gives
    // 0: the two are kept apart.
    const auto figure = figures.find(name);
    if (figure == figures.end()) throw std::logic_error("a source line carries no money figure " + name);
    return figure->second;
}

double PartMoney::again(const std::string& name, double stored, int digits) const {
    const double share = (*this)[name];
    // Returns one of the two figures as it is, never a blend: the new share when
    // MovedByRunningTotal holds, and otherwise the stored figure, so that saving again does not
    // change it.
    return MovedByRunningTotal(stored, share, digits) ? share : stored;
}

PartMoney Take::part(double quantity, int digits) const {
    // The names copied as they stand, in order, rather than each looked up and put in its place.
    PartMoney part{money};
    // Works on the copy, so the take keeps the full line's figures and can be asked for further
    // parts.
    for (auto& [name, figure] : part.figures) figure = line.share(figure, quantity, digits);
    return part;
}

std::vector<double> Take::splitPart(const std::string& name, const std::vector<double>& split, double quantity,
                                    int digits) const {
    std::vector<double> parts;
    // With nothing to split, the name is not looked up, so an unknown one does not throw here.
    if (split.empty()) return parts;
    const auto figure = money.find(name);
    if (figure == money.end()) throw std::logic_error("a source line carries no money figure " + name);
    double given = 0;
    // Stops before the last element, whose own value is not used; it only reserves a place for the
    // remainder.
    for (size_t i = 0; i + 1 < split.size(); ++i) {
        parts.push_back(line.share(split[i], quantity, digits));
        given += parts.back();
    }
    // The last part takes what the others leave, so the parts add up to the share of the whole
    // figure: with a share of 10.00 and first parts of 3.33 and 3.33, it is 3.34. Rounding clears
    // the trace of the subtraction, and adding 0.0 turns a negative zero into a plain one.
    parts.push_back(Text::RoundHalfAway(line.share(figure->second, quantity, digits) - given, digits) + 0.0);
    return parts;
}

Take TakeIn(const Db::Recordset& row, const SourceLines& source, double taken) {
    // The row must hold the source's quantity, counter and money columns under their own names.
    // The taken argument is added to the counters, for what followers hold by lines of their own;
    // whole is left at its default, as the row is not asked for it.
    const Db::Value quantity = row[source.quantity];
    return {.line = {.quantity = quantity.isNull() ? 0 : quantity.toDouble(), .taken = CountedIn(row, source) + taken},
            .money = moneyRead(row, source, true)};
}

std::optional<Take> TakeOf(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                           Holding holding, const std::string& except) {
    // The excepted number comes first, once for each placeholder in the select list, because those
    // stand before the WHERE. For a receipt line under Processed the values are except, except,
    // number, sl.
    Db::Params params(ExceptParams(source, holding, "?"), Db::Value(except));
    params.push_back(number);
    params.push_back(sl);
    const std::string whole = WholeSql(source, "s");
    const Db::Recordset line =
        db.query(std::string("SELECT s.") + source.quantity + " AS Quantity, " + TakenSql(source, "s", holding, "?") +
                     " AS Taken, CASE WHEN " + whole + " THEN 1 ELSE 0 END AS Whole" + moneySelected(source) +
                     " FROM " + source.detail + " s WHERE s." + source.number + " = ? AND s.SL_No = ?",
                 params);
    // No such line gives no take, which a caller can tell from a line of quantity 0.
    if (line.empty()) return std::nullopt;
    return takeRead(line, source);
}

std::optional<Take> HeldTake(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                             const Db::Value& sl, const std::string& except) {
    // The line is read for update before its takes are summed, so the figures are worked out under
    // the lock. Summing first would let another writer take from the line between the two steps.
    if (db.queryForUpdate(std::string("SELECT SL_No FROM ") + source.detail + " WHERE " + source.number +
                              " = ? AND SL_No = ?",
                          {number, sl})
            .empty())
        return std::nullopt;
    // Under Processed, followers that count only while saved, such as waiting invoices of a
    // delivery, do not reduce what is left.
    return TakeOf(db, source, number, sl, Holding::Processed, except);
}

std::map<int64_t, Take> TakesOfDocument(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                                        Holding holding, const std::string& except, const std::string& moreColumns,
                                        const std::function<void(int64_t sl, const Db::Recordset& row)>& readMore) {
    // What each kind of follower holds, grouped by the source line once rather than summed per line.
    // The documents first (CROSS JOIN keeps SQLite to that order), each one's lines by its key: the
    // lines of every document of the source are never all read.
    std::string followers;
    // Values are bound in the order of the text: first the counter subtractions in the select
    // list, then number and except for each follower in the join, and last the number in the
    // WHERE. For goods receipts under Processed that is except, number, except, number.
    Db::Params params(countersLeftOut(source, holding, "?"), Db::Value(except));
    for (const FollowerLines& f : source.followers) {
        if (!byOwnLines(f, holding)) continue;
        // UNION ALL keeps equal rows: two follower lines that take 5 each from one source line
        // must count as 10, where a plain UNION would merge them into one.
        followers += std::string(followers.empty() ? "" : " UNION ALL ") + "SELECT " + followerColumn(f.sourceLine) +
                     " AS Line, f." + f.quantity + " AS Taken FROM " + f.master + " m CROSS JOIN " + f.detail +
                     " f WHERE f." + f.number + " = m." + f.number + " AND " + followerColumn(f.sourceNumber) + " = ? AND " +
                     (holding == Holding::Saved ? f.saved : f.processed) + " AND m." + f.number + " <> ?";
        params.push_back(number);
        params.push_back(Db::Value(except));
    }
    params.push_back(number);
    const std::string whole = WholeSql(source, "s");
    // With no follower to sum there is no joined table t, so the text must not name it. A line
    // that nothing was taken from has no row in t, and its null reads as 0.
    const std::string followersTake = followers.empty() ? "0" : "COALESCE(t.Taken, 0)";
    // An order billed through its receipts takes by its own SQL.
    const std::string taken = source.through != nullptr ? TakenSql(source, "s", holding)
                                                        : CountedSql(source, "s") + " + " + followersTake +
                                                              lessLeftOutSql(source, "s", holding, "?");
    // The left join keeps source lines without takes in the result, and grouping first gives at
    // most one row for each line, so no source line is repeated.
    const std::string joined = followers.empty() ? "" : " LEFT JOIN (SELECT Line, SUM(Taken) AS Taken FROM (" + followers +
                                                            ") x GROUP BY Line) t ON t.Line = s.SL_No";
    // moreColumns follows the money items directly, so it must be empty or start with a comma. It
    // may hold no placeholder, as no value is bound for one.
    Db::Recordset line = db.query(std::string("SELECT s.SL_No, s.") + source.quantity + " AS Quantity, " +
                                      taken + " AS Taken, CASE WHEN " + whole + " THEN 1 ELSE 0 END AS Whole" +
                                      moneySelected(source) + moreColumns + " FROM " + source.detail + " s" + joined +
                                      " WHERE s." + source.number + " = ?",
                                  params);
    std::map<int64_t, Take> takes;
    for (; !line.eof(); line.moveNext()) {
        const int64_t sl = line["SL_No"].toInt64();
        takes[sl] = takeRead(line, source);
        // Called while the recordset stands on this line. The same object moves on afterwards, so
        // readMore must take its values at once and not move the row itself.
        if (readMore) readMore(sl, line);
    }
    return takes;
}

namespace {

// Sets the document's mark to `marked`. A mark of every line taken is written only as it
// changes; a mark of first takes is written, with the stamp, by each take.
void setMark(Db::Connection& db, const SourceLines& source, const Db::Value& number, bool marked,
             const Text::DateTime& lastUpdate) {
    // The mark's master must be set, which callers test first where a source may have none. The
    // master is found by source.number, so its key column has the same name as the detail's.
    const DocumentMark& mark = source.document;
    const int64_t value = marked ? 1 : 0;
    std::string sql = std::string("UPDATE ") + mark.master + " SET " + mark.column + " = ?, Last_Update = ? WHERE " +
                      source.number + " = ?";
    Db::Params params{value, lastUpdate, number};
    // A settled mark that already has the right value is not touched, and so Last_Update moves
    // only when the document closes or opens again.
    if (mark.when == MarkedWhen::EveryLineTaken) {
        sql += std::string(" AND COALESCE(") + mark.column + ", 0) <> ?";
        params.push_back(value);
    } else {
        // Each line taken stamps it again: the row that holds the mark and the stamp already is
        // left as it is, rather than rewritten once a line.
        sql += std::string(" AND (COALESCE(") + mark.column + ", 0) <> ? OR Last_Update IS NULL OR Last_Update <> ?)";
        params.push_back(value);
        params.push_back(lastUpdate);
    }
    db.execute(sql, params);
}

// The counter kept to the quantities' digits, so that parts summed as doubles never leave a trace open.
void keepDigits(Db::Connection& db, const SourceLines& source, const char* counter, const std::string& where,
                const Db::Params& keyParams, int quantityDigits) {
    // A stored 0.30000000000000004 becomes 0.3 at two digits. The write is skipped when rounding
    // changes nothing, and Last_Update is left as the caller has set it.
    const double taken = db.scalar(std::string("SELECT ") + counter + " FROM " + source.detail + where, keyParams).toDouble();
    const double rounded = Text::RoundHalfEven(taken, quantityDigits);
    if (rounded == taken) return;
    Db::Params set{rounded};
    set.insert(set.end(), keyParams.begin(), keyParams.end());
    db.execute(std::string("UPDATE ") + source.detail + " SET " + counter + " = ?" + where, set);
}

}  // namespace

Taking AddTaken(Db::Connection& db, const SourceLines& source, const char* counter, const LineKey& key,
                double quantity, const Text::DateTime& lastUpdate, std::optional<int> quantityDigits,
                const std::string& alsoSet, const Db::Params& alsoParams) {
    // key.match is appended after the line number as further SQL, with its own values in
    // matchParams. A line that exists but fails it is treated as not stored.
    const std::string where = std::string(" WHERE ") + source.number + " = ? AND SL_No = ?" + key.match;
    Db::Params keyParams{key.number, key.sl};
    keyParams.insert(keyParams.end(), key.matchParams.begin(), key.matchParams.end());
    // The values follow the statement: the quantity to add, those of alsoSet, the stamp, the key,
    // and the quantity again for the comparison. alsoSet comes right after the counter's new
    // value, so it must start with a comma when it is not empty.
    Db::Params params{quantity};
    params.insert(params.end(), alsoParams.begin(), alsoParams.end());
    params.push_back(lastUpdate);
    params.insert(params.end(), keyParams.begin(), keyParams.end());
    params.push_back(quantity);
    // The line's own columns, named by its table: the statement's row is the line.
    const std::string left = LeftSql(source, source.detail, Holding::Processed);
    // The test and the addition are one statement, so no figure read earlier can be out of date
    // when the counter is written. With 10 ordered and 7 taken, 3 passes and 4 changes no row. A
    // negative quantity gives back: on a full line, 0 >= -2 holds. No row changed means either no
    // such line or too little left, and the second query tells which.
    if (db.execute(std::string("UPDATE ") + source.detail + " SET " + counter + " = COALESCE(" + counter + ", 0) + ?" +
                       alsoSet + ", Last_Update = ?" + where + " AND " + left + " >= ? - 0.0000001",
                   params) == 0)
        return db.query(std::string("SELECT 1 FROM ") + source.detail + where, keyParams).empty() ? Taking::NotStored
                                                                                                  : Taking::Over;
    // Done before the mark is settled, so that settling sees the rounded counter and not a trace
    // of an open quantity.
    if (quantityDigits) keepDigits(db, source, counter, where, keyParams, *quantityDigits);
    const DocumentMark& mark = source.document;
    // A mark of full taking is worked out again from all the lines; a mark of first takes is set
    // only when the counter is the one it names. The names are compared as text, since equal names
    // need not be the same pointer.
    if (mark.when == MarkedWhen::EveryLineTaken) SettleTakenInFull(db, source, key.number, lastUpdate);
    else if (mark.takenBy != nullptr && std::string_view(counter) == mark.takenBy)
        setMark(db, source, key.number, true, lastUpdate);
    return Taking::Taken;
}


double Counted(Db::Connection& db, const SourceLines& source, const char* counter, const LineKey& key) {
    Db::Params params{key.number, key.sl};
    params.insert(params.end(), key.matchParams.begin(), key.matchParams.end());
    // The same key condition as in AddTaken, so both speak of the same line; a null counter reads
    // as 0.
    const Db::Value value = db.scalar(std::string("SELECT ") + counter + " FROM " + source.detail + " WHERE " +
                                          source.number + " = ? AND SL_No = ?" + key.match,
                                      params);
    return value.isNull() ? 0 : value.toDouble();
}

void SetCounter(Db::Connection& db, const SourceLines& source, const char* counter, const LineKey& key, double taken,
                const Text::DateTime& lastUpdate) {
    // Replaces the counter rather than adding to it, with no test of what is left and no rounding,
    // so the caller answers for the value.
    Db::Params params{taken, lastUpdate, key.number, key.sl};
    params.insert(params.end(), key.matchParams.begin(), key.matchParams.end());
    db.execute(std::string("UPDATE ") + source.detail + " SET " + counter + " = ?, Last_Update = ? WHERE " +
                   source.number + " = ? AND SL_No = ?" + key.match,
               params);
    // Settles either way: a lower counter can open a document again just as a higher one can close
    // it. A mark of first takes is not changed by this.
    SettleTakenInFull(db, source, key.number, lastUpdate);
}

void MarkTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                     const Text::DateTime& lastUpdate) {
    // A source without a mark for whole lines has nothing to set, so the call does nothing, not
    // even to the document.
    if (source.wholeMark == nullptr) return;
    db.execute(std::string("UPDATE ") + source.detail + " SET " + source.wholeMark + " = 1, Last_Update = ? WHERE " +
                   source.number + " = ? AND SL_No = ?",
               {lastUpdate, number, sl});
    // Must come after the line is marked, because the open lines are looked for in the stored
    // rows.
    SettleTakenInFull(db, source, number, lastUpdate);
}

namespace {

// A mark of a first take by followers with lines of their own.
bool markedByOwnLines(const DocumentMark& mark) {
    // Marks with a takenBy belong to AddTaken, which knows the counter that moved. These have no
    // such counter, so MarkTaken sets them and ClearTakenInFull clears them.
    return mark.master != nullptr && mark.when == MarkedWhen::FirstTaken && mark.takenBy == nullptr;
}

}  // namespace

void ClearTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number) {
    // Clears the mark on every line of the document, not on one, so a line that another follower
    // marked is cleared too. Last_Update is not written here.
    if (source.wholeMark != nullptr)
        db.execute(std::string("UPDATE ") + source.detail + " SET " + source.wholeMark + " = 0 WHERE " +
                       source.number + " = ?",
                   {number});
    if (markedByOwnLines(source.document))
        db.execute(std::string("UPDATE ") + source.document.master + " SET " + source.document.column + " = 0 WHERE " +
                       source.number + " = ?",
                   {number});
}

void MarkTaken(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Text::DateTime& lastUpdate) {
    // Does nothing for other marks, so it can be called for any source after a follower's lines
    // are stored.
    if (markedByOwnLines(source.document)) setMark(db, source, number, true, lastUpdate);
}

bool CopyDocumentMark(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                      const SourceLines& follower, const Db::Value& followerNumber, const Text::DateTime& lastUpdate) {
    // Writes the follower's mark in both cases, so an unmarked source also clears a mark the
    // follower had. Both sources must have a document master.
    const bool marked = DocumentMarked(db, source, number);
    setMark(db, follower, followerNumber, marked, lastUpdate);
    return marked;
}

// Sets the first counter in the list, so the source must have at least one; a second counter is
// left to the row's own default.
void StartTaken(RowWriter& row, const SourceLines& source, double taken) { row.set(source.counters.front(), taken); }

void SettleTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                       const Text::DateTime& lastUpdate) {
    // Returns early for sources without a document mark and for marks of first takes, so writers
    // of a line may call it without asking what kind the source has.
    if (source.document.master == nullptr || source.document.when != MarkedWhen::EveryLineTaken) return;
    // One open line is enough to keep the document open; the margin in OpenLineSql decides what
    // counts as open.
    const bool open = !db.query(std::string("SELECT 1 FROM ") + source.detail + " s WHERE s." + source.number +
                                    " = ? AND " + OpenLineSql(source, "s"),
                                {number})
                           .empty();
    setMark(db, source, number, !open, lastUpdate);
}

bool DocumentMarked(Db::Connection& db, const SourceLines& source, const Db::Value& number) {
    // A null mark counts as not marked. The source must have a document, as both its column and
    // its master go into the text.
    const Db::Value mark = db.scalar(std::string("SELECT ") + source.document.column + " FROM " +
                                         source.document.master + " WHERE " + source.number + " = ?",
                                     {number});
    return !mark.isNull() && mark.toBool();
}

std::string DocumentMarkedSql(const SourceLines& source, const std::string& m) {
    // The same test as DocumentMarked for use inside a larger query, where m is the alias of the
    // master; null again counts as unmarked.
    return "COALESCE(" + m + "." + source.document.column + ", 0) <> 0";
}

bool DocumentMarkedIn(const Db::Recordset& master, const SourceLines& source) {
    return Required(master, source.document.column).toBool();
}

// For masters that name their mark Invoiced_Flag, where the caller has the row but no SourceLines
// to hand.
bool MarkedInvoiced(const Db::Recordset& master) { return Required(master, kInvoicedMark).toBool(); }

std::string MarkedInvoicedSql(const std::string& m) { return "COALESCE(" + m + "." + kInvoicedMark + ", 0) <> 0"; }

}  // namespace AMBSystem
