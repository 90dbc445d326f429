#include "Components/AMBSystem/SourceTakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Database/Testing/TableSnapshot.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::Holding;
using AMBSystem::SourceLines;
using AMBSystem::Taking;

const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 5, 6, 9, 0, 0);

// How a kind's takes mark the source document: not at all, once every line is taken (and no
// longer when something is given back), or with its first take for good.
enum class Marks { None, InFull, FirstTake };

// A kind of follower of a source line of 3 (SRC1 line 1, 11.97 of money): how one is saved beside
// the others, and how processing it takes its part.
struct Kind {
    const char* name;
    const SourceLines& (*lines)();
    // Saves follower `number` taking `quantity`; nothing for a kind whose followers hold only once
    // processed.
    std::function<void(Db::Connection&, const std::string& number, double quantity)> save;
    // Processes it: marks its own lines processed, or raises the line's counter through the record.
    std::function<Taking(Db::Connection&, const std::string& number, double quantity)> process;
    Marks marks = Marks::None;
    // Gives back what the processed follower took (deleted, or its goods come back); nothing for a
    // kind that never gives back.
    std::function<void(Db::Connection&, const std::string& number, double quantity)> giveBack = {};
};

Taking counted(Db::Connection& db, const SourceLines& lines, const char* counter, double quantity) {
    return AMBSystem::AddTaken(db, lines, counter, {.number = "SRC1", .sl = 1}, quantity, kStamp);
}

// Gives a counted take back through the record, as a follower saved again or deleted does.
std::function<void(Db::Connection&, const std::string&, double)> givenBack(const SourceLines& (*lines)(),
                                                                           const char* counter) {
    return [=](Db::Connection& db, const std::string&, double quantity) {
        const AMBSystem::LineKey key{.number = "SRC1", .sl = 1};
        AMBSystem::SetCounter(db, lines(), counter, key, AMBSystem::Counted(db, lines(), counter, key) - quantity, kStamp);
    };
}

const SourceLines& localOrderBilling() { return AMBSystem::PurchaseOrderBilling("LPO"); }

// A follower with lines of its own (a bill of a receipt): processing checks what is left under the
// line's lock and marks the follower processed, the line billed in full with its last part, and the
// source document taken from.
Taking processOwnLines(Db::Connection& db, const SourceLines& lines, const std::string& number, double quantity,
                       const char* master, const char* key) {
    const auto take = AMBSystem::HeldTake(db, lines, "SRC1", int64_t{1}, number);
    if (!take) return Taking::NotStored;
    if (!take->fits(quantity)) return Taking::Over;
    db.execute(std::string("UPDATE ") + master + " SET Processed_Flag = 1 WHERE " + key + " = ?", {number});
    if (take->completes(quantity)) AMBSystem::MarkTakenInFull(db, lines, "SRC1", int64_t{1}, kStamp);
    AMBSystem::MarkTaken(db, lines, "SRC1", kStamp);
    return Taking::Taken;
}

std::vector<Kind> kinds() {
    std::vector<Kind> all;
    all.push_back({"bill of a goods receipt", &AMBSystem::ReceiptLines,
                   [](Db::Connection& db, const std::string& number, double quantity) {
                       db.execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Invoice_Type, Processed_Flag, "
                                  "Cancel_Flag) VALUES (?, 'GRN', 0, 0)",
                                  {number});
                       db.execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Purchase_Inv_Qty, GRN_No, "
                                  "GRN_SL_NO, GRN_Flag) VALUES (?, 1, ?, 'SRC1', 1, 'GRN')",
                                  {number, quantity});
                   },
                   [](Db::Connection& db, const std::string& number, double quantity) {
                       return processOwnLines(db, AMBSystem::ReceiptLines(), number, quantity,
                                              "Purchase_Invoice_Master", "Purchase_Inv_No");
                   },
                   Marks::FirstTake});
    all.push_back({"delivery of a sales order", &AMBSystem::SalesOrderLines,
                   [](Db::Connection& db, const std::string& number, double quantity) {
                       db.execute("INSERT INTO Delivery_Master (Delivery_No, Source_No, Processed_Flag, Cancel_Flag) "
                                  "VALUES (?, 'SRC1', 0, 0)",
                                  {number});
                       db.execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No, Sales_Ord_Dtl_SL_No, Delivery_Qty) "
                                  "VALUES (?, 1, 1, ?)",
                                  {number, quantity});
                   },
                   [](Db::Connection& db, const std::string& number, double quantity) {
                       const Taking taking = counted(db, AMBSystem::SalesOrderLines(), AMBSystem::kDelivered, quantity);
                       if (taking == Taking::Taken)
                           db.execute("UPDATE Delivery_Master SET Processed_Flag = 1 WHERE Delivery_No = ?", {number});
                       return taking;
                   },
                   Marks::FirstTake, givenBack(&AMBSystem::SalesOrderLines, AMBSystem::kDelivered)});
    all.push_back({"invoice of a delivery", &AMBSystem::DeliveryLines,
                   [](Db::Connection& db, const std::string& number, double quantity) {
                       db.execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Processed_Flag, Cancel_Flag) VALUES "
                                  "(?, 0, 0)",
                                  {number});
                       db.execute("INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Sales_Inv_Qty, Delivery_No, "
                                  "Delivery_Dtl_SL_No) VALUES (?, 1, ?, 'SRC1', 1)",
                                  {number, quantity});
                   },
                   [](Db::Connection& db, const std::string& number, double quantity) {
                       const Taking taking = counted(db, AMBSystem::DeliveryLines(), AMBSystem::kInvoiced, quantity);
                       if (taking == Taking::Taken)
                           db.execute("UPDATE Sales_Invoice_Master SET Processed_Flag = 1 WHERE Sales_Inv_No = ?", {number});
                       return taking;
                   },
                   Marks::FirstTake, givenBack(&AMBSystem::DeliveryLines, AMBSystem::kInvoiced)});
    // An invoice of the order itself: processed under the order's lock, the order marked invoiced
    // once every line is billed; deleted, it gives its part back.
    all.push_back({"invoice of a purchase order", &localOrderBilling, {},
                   [](Db::Connection& db, const std::string& number, double quantity) {
                       const auto take = AMBSystem::HeldTake(db, localOrderBilling(), "SRC1", int64_t{1}, number);
                       if (!take) return Taking::NotStored;
                       if (!take->fits(quantity)) return Taking::Over;
                       db.execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Invoice_Type, Processed_Flag, "
                                  "Cancel_Flag) VALUES (?, 'LPO', 1, 0)",
                                  {number});
                       db.execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Purchase_Inv_Qty, "
                                  "Order_No, GRN_SL_NO) VALUES (?, 1, ?, 'SRC1', 1)",
                                  {number, quantity});
                       AMBSystem::SettleTakenInFull(db, localOrderBilling(), "SRC1", kStamp);
                       return Taking::Taken;
                   },
                   Marks::InFull,
                   [](Db::Connection& db, const std::string& number, double) {
                       for (const char* table : {"Purchase_Invoice_Detail", "Purchase_Invoice_Master"})
                           db.execute(std::string("DELETE FROM ") + table + " WHERE Purchase_Inv_No = ?", {number});
                       AMBSystem::SettleTakenInFull(db, localOrderBilling(), "SRC1", kStamp);
                   }});
    // Followers that hold only once processed: the returns, the receipts of an order.
    const auto byCounter = [](const char* name, const SourceLines& (*lines)(), const char* counter) {
        return Kind{name, lines, {},
                    [=](Db::Connection& db, const std::string&, double quantity) {
                        return counted(db, lines(), counter, quantity);
                    },
                    Marks::None, givenBack(lines, counter)};
    };
    all.push_back(byCounter("return of a delivery", &AMBSystem::DeliveryLines, AMBSystem::kReturned));
    all.push_back(byCounter("return of a direct delivery", &AMBSystem::DirectDeliveryLines, AMBSystem::kReturned));
    all.push_back(byCounter("sales return of an invoice", &AMBSystem::SalesInvoiceLines, AMBSystem::kReturned));
    all.push_back(byCounter("sales return of a cash memo", &AMBSystem::CashMemoLines, AMBSystem::kReturned));
    all.push_back(byCounter("purchase return of a receipt", &AMBSystem::ReceiptLines, AMBSystem::kReturned));
    all.push_back(byCounter("purchase return of an invoice", &AMBSystem::PurchaseInvoiceLines, AMBSystem::kReturned));
    all.push_back(byCounter("purchase return of a cash purchase", &AMBSystem::CashPurchaseLines, AMBSystem::kReturned));
    all.push_back(byCounter("receipt of a purchase order", []() -> const SourceLines& {
        return AMBSystem::PurchaseOrderLines("LPO");
    }, AMBSystem::kReceived));
    return all;
}

constexpr double kLineMoney = 11.97;

class SourceTakesTest : public Testing::DatabaseTest {
protected:
    // A line of 3, each of `unitQty` base units; its money figures 11.97, 11.98, ... in the order
    // its kind names them, so that no two figures share out alike by accident.
    void addSource(const SourceLines& lines, double unitQty = 1) {
        std::string columns, values;
        for (size_t i = 0; i < lines.money.size(); ++i) {
            columns += std::string(", ") + lines.money[i].column;
            values += ", " + std::to_string(kLineMoney + 0.01 * static_cast<double>(i));
        }
        db().execute(std::string("INSERT INTO ") + lines.detail + " (" + lines.number + ", SL_No, " + lines.quantity +
                         ", Unit_Qty" + columns + ") VALUES ('SRC1', 1, 3, ?" + values + ")",
                     {unitQty});
        if (lines.document.master != nullptr)
            db().execute(std::string("INSERT INTO ") + lines.document.master + " (" + lines.number + ") VALUES ('SRC1')");
    }
    bool marked(const SourceLines& lines) {
        return lines.document.master != nullptr && AMBSystem::DocumentMarked(db(), lines, "SRC1");
    }
    double left(const SourceLines& lines, Holding holding, const std::string& except = "NONE") {
        return AMBSystem::TakeOf(db(), lines, "SRC1", int64_t{1}, holding, except).value().left();
    }
};

// Every follower kind takes a source line of 3 whole, in parts, and in parts of a part, each part
// saved and processed in turn or all saved side by side first: each is offered what the others
// left, processing takes it under the lock, an over-take is refused and changes nothing, and the
// parts' money adds up to the line's to the cent. The source document is marked as the kind marks
// it: once the last part is taken, or with the first; the last part given back, a mark of the
// whole goes and one of the first take stays.
TEST_P(SourceTakesTest, EveryFollowerKindTakesWhatIsLeftAndThePartsAddUpToTheLine) {
    const std::vector<std::pair<const char*, std::vector<double>>> splits = {
        {"whole", {3}}, {"part", {1, 2}}, {"part of a part", {0.5, 0.5, 2}}};
    for (const Kind& kind : kinds())
        for (const auto& [split, parts] : splits)
            for (const bool sideBySide : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + split + (sideBySide ? ", side by side" : ", in turn"));
                Db::Transaction transaction(db());
                const SourceLines& lines = kind.lines();
                addSource(lines);
                const auto number = [](size_t i) { return "FOL" + std::to_string(i + 1); };
                double offered = 3, before = 0;
                std::map<std::string, double> money;
                size_t processed = 0;
                const auto expectMark = [&] {
                    const bool whole = processed == parts.size();
                    EXPECT_EQ(marked(lines), kind.marks == Marks::InFull      ? whole
                                             : kind.marks == Marks::FirstTake ? processed > 0
                                                                              : false)
                        << processed << " of " << parts.size() << " parts";
                };
                const auto save = [&](size_t i) {
                    // A new follower is offered what every saved and processed one left.
                    EXPECT_NEAR(left(lines, Holding::Saved), offered, 1e-9);
                    if (kind.save) {
                        kind.save(db(), number(i), parts[i]);
                        offered -= parts[i];
                    }
                };
                const auto process = [&](size_t i) {
                    const auto take = AMBSystem::TakeOf(db(), lines, "SRC1", int64_t{1}, Holding::Processed, number(i));
                    const double rest = take.value().left();
                    EXPECT_NEAR(rest, 3 - before, 1e-9);
                    for (const auto& [name, share] : take->part(parts[i], 2).figures) money[name] += share;
                    // More than is left is refused and changes nothing.
                    const std::string unchanged = Testing::TableSnapshot(db(), {lines.detail});
                    EXPECT_EQ(kind.process(db(), "OVER", rest + 0.01), Taking::Over);
                    EXPECT_EQ(Testing::TableSnapshot(db(), {lines.detail}), unchanged);
                    ASSERT_EQ(kind.process(db(), number(i), parts[i]), Taking::Taken);
                    before += parts[i];
                    if (!kind.save) offered -= parts[i];
                    ++processed;
                    expectMark();
                };
                if (sideBySide) {
                    for (size_t i = 0; i < parts.size(); ++i) save(i);
                    for (size_t i = 0; i < parts.size(); ++i) process(i);
                } else {
                    for (size_t i = 0; i < parts.size(); ++i) {
                        save(i);
                        process(i);
                    }
                }
                EXPECT_NEAR(left(lines, Holding::Processed), 0, 1e-9);
                EXPECT_NEAR(left(lines, Holding::Saved), 0, 1e-9);
                // Each of the line's money figures, shared out by the running total, adds up again.
                for (size_t m = 0; m < lines.money.size(); ++m)
                    EXPECT_NEAR(money[lines.money[m].name], kLineMoney + 0.01 * static_cast<double>(m), 1e-9)
                        << lines.money[m].name;
                if (!kind.giveBack) continue;
                kind.giveBack(db(), number(parts.size() - 1), parts.back());
                EXPECT_NEAR(left(lines, Holding::Processed), parts.back(), 1e-9);
                if (kind.marks == Marks::InFull) --processed;
                expectMark();
            }
}

// A line marked taken in full (an order's invoice covered a receipt line) has nothing left, whatever
// its followers' own lines hold; the document starting afresh clears the marks of its lines and of
// its first take; a line not stored is no line.
TEST_P(SourceTakesTest, AMarkedLineHasNothingLeftAndAMissingLineIsNone) {
    addSource(AMBSystem::ReceiptLines());
    AMBSystem::MarkTakenInFull(db(), AMBSystem::ReceiptLines(), "SRC1", int64_t{1}, kStamp);
    AMBSystem::MarkTaken(db(), AMBSystem::ReceiptLines(), "SRC1", kStamp);
    const auto take = AMBSystem::TakeOf(db(), AMBSystem::ReceiptLines(), "SRC1", int64_t{1}, Holding::Processed, {});
    ASSERT_TRUE(take);
    EXPECT_TRUE(take->whole);
    EXPECT_EQ(take->left(), 0);
    EXPECT_EQ(AMBSystem::AddTaken(db(), AMBSystem::ReceiptLines(), AMBSystem::kReturned, {.number = "SRC1", .sl = 1}, 1,
                                  kStamp),
              Taking::Over);
    AMBSystem::ClearTakenInFull(db(), AMBSystem::ReceiptLines(), "SRC1");
    EXPECT_EQ(left(AMBSystem::ReceiptLines(), Holding::Processed), 3);
    EXPECT_FALSE(marked(AMBSystem::ReceiptLines()));
    EXPECT_FALSE(AMBSystem::TakeOf(db(), AMBSystem::ReceiptLines(), "SRC2", int64_t{1}, Holding::Processed, {}));
    EXPECT_EQ(AMBSystem::AddTaken(db(), AMBSystem::ReceiptLines(), AMBSystem::kReturned, {.number = "SRC2", .sl = 1}, 1,
                                  kStamp),
              Taking::NotStored);
}

// A purchase's line of 3 boxes of 4 sent back by two returns, 4 units and 2 pairs, each a box: the
// counter holds both from their save, for what processing checks and offers leave out, but a share
// of the line's money runs only over those processed; a return left out is left out of what the
// counter holds. The whole document's takes read as the line's.
TEST_P(SourceTakesTest, PurchaseReturnsHoldFromTheirSaveButTakeTheirShareOnceProcessed) {
    struct Case {
        bool firstProcessed;
        Holding holding;
        const char* except;
        double taken;
    };
    const std::vector<Case> cases = {
        {false, Holding::Processed, "NONE", 2},    {false, Holding::Saved, "NONE", 2},
        {false, Holding::ProcessedOnly, "NONE", 0}, {false, Holding::Processed, "RTN1", 1},
        {false, Holding::Saved, "RTN2", 1},         {false, Holding::ProcessedOnly, "RTN1", 0},
        {true, Holding::Processed, "NONE", 2},     {true, Holding::ProcessedOnly, "NONE", 1},
        {true, Holding::ProcessedOnly, "RTN1", 0}, {true, Holding::ProcessedOnly, "RTN2", 1},
        {true, Holding::Processed, "RTN1", 1}};
    const char* const holdingNames[] = {"processed", "saved", "processed only"};
    for (const auto lines : {&AMBSystem::ReceiptLines, &AMBSystem::PurchaseInvoiceLines, &AMBSystem::CashPurchaseLines}) {
        SCOPED_TRACE(lines().name);
        Db::Transaction transaction(db());
        addSource(lines(), 4);
        for (const auto& [number, quantity, unitQty] : {std::tuple{"RTN1", 4.0, 1.0}, std::tuple{"RTN2", 2.0, 2.0}}) {
            db().execute("INSERT INTO Purchase_Return_Master (Purchase_Rtn_No, Processed_Flag, Cancel_Flag) VALUES "
                         "(?, 0, 0)",
                         {number});
            db().execute("INSERT INTO Purchase_Return_Detail (Purchase_Rtn_No, SL_No, pur_rtn_qty, Unit_Qty, Ref_Doc_No, "
                         "Ref_SL_No) VALUES (?, 1, ?, ?, 'SRC1', 1)",
                         {number, quantity, unitQty});
            ASSERT_EQ(counted(db(), lines(), AMBSystem::kReturned, 1), Taking::Taken);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.firstProcessed ? "one processed" : "both saved") + ", " +
                         holdingNames[static_cast<int>(c.holding)] + ", except " + c.except);
            if (c.firstProcessed)
                db().execute("UPDATE Purchase_Return_Master SET Processed_Flag = 1 WHERE Purchase_Rtn_No = 'RTN1'");
            EXPECT_NEAR(AMBSystem::TakeOf(db(), lines(), "SRC1", int64_t{1}, c.holding, c.except).value().line.taken,
                        c.taken, 1e-9);
            EXPECT_NEAR(AMBSystem::TakesOfDocument(db(), lines(), "SRC1", c.holding, c.except).at(1).line.taken, c.taken,
                        1e-9);
        }
    }
}

AMB_DATABASE_TEST_SUITE(SourceTakesTest);

}  // namespace
