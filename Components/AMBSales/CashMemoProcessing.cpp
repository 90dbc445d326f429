// Processing of a saved cash memo: its final number, the source it was made from marked paid,
// and, under the posting condition, its sales, discount, tax and payment postings and the stock
// its lines issue. Everything runs on the caller's connection inside its transaction.

#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBBank/PDC.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/SalesPostings.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// One stored memo line as processing reads it.
struct CashMemoLine {
    int row = 0;  // position in the memo, for messages
    int64_t slNo = 0;
    SalesLineAmounts amounts;
    std::string periodType;
    double delivered = 0;  // in the line's unit
    double locationId = 0;
    std::string locationName;
    bool stock = false;  // its item moves stock (type 0 or 3)
};

namespace {

// The series a memo's cheque or card record is numbered in.
constexpr const char* kChequeSeries = "PDC";

std::string invalidQuantity(int row) { return "Invalid quantity in row " + std::to_string(row); }

}  // namespace

bool CashMemo::pointOfSale() const { return Text::EqualsNoCase(ReferencePrefix, "POS"); }

bool CashMemo::Process() { return Process_CashMemo(); }

bool CashMemo::Process_CashMemo() {
    return AMBSystem::RunVerb(errDesc_, [&] { return processLoaded(AMBSystem::CallerConnection(AdoDBConnectionObject)); });
}

bool CashMemo::processLoaded(Db::Connection& db) {
    AMBSystem::DocumentProcess process{.number = CashMemoNo,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::For,
                                       .manual = DocFlag,
                                       .manualIdentity = manualDocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    const AMBSystem::ProcessingSteps& steps = process.steps;  // as the door gives them
    std::vector<CashMemoLine> lines;
    const auto load = [&] {
        LoadHeaderOnly = true;
        if (!Get_CashMemo() || !canonicalPaymentType()) return false;
        return !steps.post || readLines(db, lines);
    };
    // A till's memo keeps the figures the till gave; one numbered off line, those its processing worked.
    const auto figures = [&](const std::string& number) {
        CashMemoNo = number;
        if (pointOfSale() || !steps.renumber) return true;
        if (!reworkFigures(db)) return false;
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].amounts.amount = lines[i].amounts.fcAmount = figures_.lines[i].amount;
        return true;
    };
    const auto work = [&] {
        CashMemoIdentity = process.identity;
        if (steps.renumber) markDelivered(db);
        if (steps.post) lockStock(db, lines);
        if (steps.updateSources && !Update_Source_Document()) return false;
        if (!steps.post) return keepTaxSplit();
        return post(db, lines);
    };
    return AMBSystem::ProcessDocument(db, CashMemoKind, process, errDesc_,
                                      {.load = load, .figures = figures, .work = work});
}

void CashMemo::lockStock(Db::Connection& db, const std::vector<CashMemoLine>& lines) {
    std::vector<std::string> items;
    for (const CashMemoLine& line : lines)
        if (line.stock) items.push_back(Text::Trim(line.amounts.itemCode));
    std::vector<std::string> series{SalesLogPrefix, StockMovementPrefix};
    if (PaymentType != CashMemoPayment::Cash) series.push_back(kChequeSeries);  // its cheque or card record
    AMBInventory::LockStockDocument(db, CompanyPrefix, BranchPrefix, series, std::move(items));
}

bool CashMemo::readLines(Db::Connection& db, std::vector<CashMemoLine>& lines) {
    Db::Recordset row = db.query("SELECT * FROM Cash_Memo_Detail WHERE Cash_Memo_No = ? ORDER BY SL_No", {CashMemoNo});
    const bool till = pointOfSale();
    for (int r = 1; !row.eof(); row.moveNext(), ++r) {
        CashMemoLine line;
        line.row = r;
        line.slNo = row["SL_No"].toInt64();
        line.amounts = SalesLineAmounts::OfCashMemoLine(row);
        line.periodType = row["Period_Type"].toString();
        line.delivered = AMBSystem::CountedIn(row, AMBSystem::CashMemoDeliveries());
        line.locationId = row["Location_ID"].toDouble();
        line.locationName = row["Location_Name"].toString();
        // Only a till's memo takes goods back.
        const double qty = line.amounts.quantity;
        if (qty == 0 || (qty < 0 && ReferencePrefix != "POS")) return fail(invalidQuantity(r));
        if (!WithoutCompanyPrefix(line.amounts.itemCode).empty()) {
            AMBInventory::Inventory item;
            item.AdoConnectionObject = &db;
            item.ItemCode = Text::Trim(line.amounts.itemCode);
            if (!item.Get_Item_Type()) return fail(item.ErrDesc());
            line.stock = item.ItemType() == 0 || item.ItemType() == 3;
        }
        // A stock line of no base quantity would be priced by dividing by zero.
        if (line.stock && (till ? line.delivered : qty) * line.amounts.unitQty == 0) return fail(invalidQuantity(r));
        lines.push_back(std::move(line));
    }
    return true;
}

void CashMemo::markDelivered(Db::Connection& db) {
    // Cash settles the memo at once; a cheque or card waits for the cheque register.
    if (PaymentType == CashMemoPayment::Cash)
        db.execute("UPDATE Cash_Memo_Master SET Delivered_Flag = 1, Adjusted_Amount = ?, Adjusted_FCAmount = ? WHERE "
                   "Cash_Memo_No = ?",
                   {CashMemoTotalAmount, CashMemoFCTotalAmount, CashMemoNo});
    else
        db.execute("UPDATE Cash_Memo_Master SET Delivered_Flag = 1 WHERE Cash_Memo_No = ?", {CashMemoNo});
}

bool CashMemo::Update_Source_Document() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoDBConnectionObject);
        const std::string kind = Text::Trim(ReferenceDocumentName);
        const char* sql = nullptr;
        if (kind == "Sales Order")
            sql = "UPDATE Sales_Order_Master SET Paid_Flag = 1, Last_Update = ? WHERE Sales_Ord_No = ?";
        else if (kind == "Delivery")
            sql = "UPDATE Delivery_Master SET Paid_Flag = 1, Last_Update = ? WHERE Delivery_No = ?";
        if (sql != nullptr) db.execute(sql, {LastUpdate, Text::Trim(ReferenceNo)});
        return true;
    });
}

SalesDocumentHeader CashMemo::postingHeader() const {
    SalesDocumentHeader h = SalesHeaderProperties::postingHeader(AdoDBConnectionObject, CashMemoNo, CashMemoDate);
    h.exchangeRate = 1;  // the memo posts at the rate of one, whatever it took over
    h.comments = CashMemoComments;
    h.total = CashMemoTotalAmount;
    h.fcTotal = CashMemoFCTotalAmount;
    h.discount = CashMemoDiscAmount;
    h.fcDiscount = CashMemoFcDiscAmount;
    h.taxCode = TaxCode;
    h.taxPercent = CashMemoTaxPercent;
    h.taxAmount = CashMemoTaxAmount;
    h.salesLogPrefix = SalesLogPrefix;
    h.cashSale = true;
    h.referencePrefix = ReferencePrefix;
    return h;
}

bool CashMemo::post(Db::Connection& db, const std::vector<CashMemoLine>& lines) {
    SalesPostings postings(postingHeader());
    const bool posted = AMBAccounts::PostDocument(&db, errDesc_, [&](AMBAccounts::DocumentPosting& document) {
        postings.postAsPartOf(document);
        for (const CashMemoLine& line : lines)
            if (!postings.SalesLogLine(line.amounts) || !postings.CashSalesLine(line.amounts))
                return fail(postings.ErrDesc());
        // The goods of a memo made from a delivery left stock with that delivery; a till's memo
        // issues what it delivered in its own step only, never again in the stock loop.
        const bool movesStock = Text::Trim(ReferenceDocumentName) != "Delivery";
        if (movesStock && pointOfSale() && !tillStock(db, postings, lines)) return false;
        if (!postings.DiscountLine() || !postings.TaxSplit()) return fail(postings.ErrDesc());
        if (!postPayment(postings)) return false;
        return !movesStock || pointOfSale() || stockLoop(db, postings, lines);
    });
    if (!posted) return false;
    return AMBAccounts::SettleComputedDocumentBalance(db, CashMemoNo, AMBSystem::SetupDigits(db, CompanyPrefix).amount,
                                                      postings.RoundingAccounts(), errDesc_);
}

bool CashMemo::keepTaxSplit() {
    SalesPostings postings(postingHeader());
    return postings.KeepTaxSplit() || fail(postings.ErrDesc());
}

bool CashMemo::postPayment(SalesPostings& postings) {
    if (PaymentType == CashMemoPayment::Cash) return postings.CashLine() || fail(postings.ErrDesc());
    return (postings.ReceivablePosting() || fail(postings.ErrDesc())) && Cheque_Process();
}

bool CashMemo::returned(double baseQty) const { return ReferencePrefix == "POS" && baseQty < 0; }

bool CashMemo::tillStock(Db::Connection& db, SalesPostings& postings, const std::vector<CashMemoLine>& lines) {
    // Stock is counted in base units; a till hands over what it delivered.
    auto baseQty = [](const CashMemoLine& line) { return line.delivered * line.amounts.unitQty; };
    std::vector<double> values(lines.size());  // cost of each line's goods; negative for goods back
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].stock) values[i] = lines[i].amounts.unitPrice;
        else if (!issue(lines[i], baseQty(lines[i]), values[i])) return false;
        storeInventoryValue(db, lines[i], values[i]);
    }
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].stock && !writeMovement(lines[i], baseQty(lines[i]), values[i])) return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].stock && !postings.InventoryAndCostLines(Text::Trim(lines[i].amounts.itemCode), values[i],
                                                              lines[i].amounts.freeOfCharge,
                                                              StockIssueTexts::PointOfSale))
            return fail(postings.ErrDesc());
    for (const CashMemoLine& line : lines)
        if (line.stock && !moveLocationStock(line, baseQty(line))) return false;
    return true;
}

bool CashMemo::stockLoop(Db::Connection& db, SalesPostings& postings, const std::vector<CashMemoLine>& lines) {
    // A memo made from a sales order releases the order's commitment of what it issues; the one
    // its processing makes issues only what the order's delivery did not.
    const bool fromOrder = Text::Trim(ReferenceDocumentName) == "Sales Order";
    auto baseQty = [&](const CashMemoLine& line) {
        return (OrderFollowUp ? line.amounts.quantity - line.delivered : line.amounts.quantity) * line.amounts.unitQty;
    };
    auto issues = [&](const CashMemoLine& line) { return line.stock && baseQty(line) != 0; };
    std::vector<double> values(lines.size());  // cost of each line's goods, as the stock gave it
    for (size_t i = 0; i < lines.size(); ++i) {
        const CashMemoLine& line = lines[i];
        if (!issues(line)) continue;
        if (!moveLocationStock(line, baseQty(line)) || !issue(line, baseQty(line), values[i])) return false;
        if (fromOrder && !releaseOrderedQty(line, baseQty(line))) return false;
        if (!postings.InventoryAndCostLines(Text::Trim(line.amounts.itemCode), values[i], line.amounts.freeOfCharge,
                                            StockIssueTexts::CashMemo))
            return fail(postings.ErrDesc());
        storeInventoryValue(db, line, values[i]);
    }
    // The stock posting rounded the cost once; the line, movement, card and ledger all carry that figure.
    for (size_t i = 0; i < lines.size(); ++i)
        if (issues(lines[i]) && !writeMovement(lines[i], baseQty(lines[i]), values[i])) return false;
    return true;
}

bool CashMemo::releaseOrderedQty(const CashMemoLine& line, double baseQty) {
    AMBInventory::Inventory item;
    item.AdoConnectionObject = AdoDBConnectionObject;
    item.BranchPrefix = BranchPrefix;
    item.ItemCode = Text::Trim(line.amounts.itemCode);
    item.ItemQuantity = baseQty;
    return item.Update_Item_OrderedQty("Decrease") || fail(item.ErrDesc());
}

AMBInventory::StockLine CashMemo::goodsOf(const CashMemoLine& line) const {
    AMBInventory::StockLine goods;
    goods.itemCode = Text::Trim(line.amounts.itemCode);
    goods.itemName = line.amounts.itemName;
    goods.unitCode = static_cast<int32_t>(line.amounts.unitCode);
    goods.unitName = line.amounts.unitName;
    goods.periodType = line.periodType;
    goods.unitQty = line.amounts.unitQty;
    goods.freeOfCost = line.amounts.freeOfCharge;
    goods.locationId = line.locationId;
    goods.locationName = line.locationName;
    goods.slNo = line.slNo;
    return goods;
}

AMBInventory::StockPosting CashMemo::stockIssue() const {
    return stockPosting(AdoDBConnectionObject, StockMovementPrefix, CashMemoNo, CashMemoDate, {});
}

bool CashMemo::issue(const CashMemoLine& line, double baseQty, double& value) {
    AMBInventory::StockPosting stock = stockIssue();
    if (!returned(baseQty)) return stock.IssueCost(goodsOf(line), baseQty, value) || fail(stock.ErrDesc());
    // A till's line typed back names no sale.
    double back = 0;
    if (!stock.TakeBackCost(goodsOf(line), -baseQty, {}, std::nullopt, back)) return fail(stock.ErrDesc());
    value = -back;
    return true;
}

void CashMemo::storeInventoryValue(Db::Connection& db, const CashMemoLine& line, double value) {
    db.execute("UPDATE Cash_Memo_Detail SET Inventory_Value = ?, Last_Update = ? WHERE Cash_Memo_No = ? AND SL_No = ?",
               {value, LastUpdate, CashMemoNo, line.slNo});
}

bool CashMemo::moveLocationStock(const CashMemoLine& line, double baseQty) {
    // A till's goods move at the memo's own location, a memo's at each line's.
    AMBInventory::StockLine goods = goodsOf(line);
    if (pointOfSale()) {
        goods.locationId = LocationCode;
        goods.locationName = LocationName;
    }
    AMBInventory::StockPosting stock = stockIssue();
    const bool moved = returned(baseQty) ? stock.LocationUp(goods, -baseQty) : stock.LocationDown(goods, baseQty);
    return moved || fail(stock.ErrDesc());
}

bool CashMemo::writeMovement(const CashMemoLine& line, double baseQty, double value) {
    AMBInventory::StockPosting stock = stockIssue();
    const bool written = returned(baseQty) ? stock.MovementIn(goodsOf(line), -baseQty, -value)
                                           : stock.MovementOut(goodsOf(line), baseQty, value);
    return written || fail(stock.ErrDesc());
}

bool CashMemo::Cheque_Process() {
    LoadHeaderOnly = true;
    if (!Get_CashMemo()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoDBConnectionObject);
        // Inside the memo's processing: its hold.
        const AMBSystem::HeldSetup setup(db, CompanyPrefix, BranchPrefix);
        if (!AMBSystem::ProcessingSteps::For(setup.setup().onLine(), SyncFlag).post) return true;
        AMBBank::PDC cheque;
        cheque.AdoConnectionObject = &db;
        cheque.CompanyPrefix = CompanyPrefix;
        cheque.BranchPrefix = BranchPrefix;
        cheque.DocumentPrefix = kChequeSeries;
        cheque.TransactionType = "Cash Memo";
        cheque.BankName = ChequeBank;
        cheque.ChequeNo = ChequeNo;
        cheque.PDCDate = CashMemoDate;
        // A card is due on the memo's date, a cheque on its own.
        if (Text::UCase(PaymentType) == "CREDIT CARD") {
            cheque.PDCDueDate = CashMemoDate;
            cheque.CreditCardNo = CreditCardNo;
            cheque.CreditCardName = CreditCardName;
            cheque.CreditCardCode = CreditCardCode;
        } else {
            cheque.PDCDueDate = ChequeDate;
        }
        cheque.ChequeAmount = CashMemoTotalAmount;
        cheque.Cleared = "No";
        cheque.CustomerID = CustomerCode;
        cheque.CustomerName = CustomerName;
        cheque.SourceNo = CashMemoNo;
        cheque.SourcePrefix = DocumentPrefix;
        cheque.Status = "Outstanding";
        cheque.ForeignCurrencyFlag = ForeignCurrencyFlag;
        cheque.CurrencyCode = CurrencyCode;
        cheque.ChequeFCAmount = CashMemoFCTotalAmount;
        if (!CashMemoComments.empty()) cheque.PDCComments = CashMemoComments;
        cheque.LastUpdate = LastUpdate.datePart();
        return cheque.Create_PDC() || fail(cheque.ErrDesc());
    });
}

}  // namespace AMBSales
