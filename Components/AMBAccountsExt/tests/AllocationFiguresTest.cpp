// The figures the money windows show of an allocation and of a voucher's lines, worked out once and
// rounded half away from zero: what the grids come to, what a row leaves open and what a typed
// amount goes beyond, and whether a voucher's debits are its credits.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/AllocationFigures.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

using namespace AMBAccountsExt;
namespace Col = AMBAccountsExt::AllocationGrid;

struct Row {
    double listed;
    double allocated;
    double discount = 0;
    double writeOff = 0;
    bool ticked = true;
};

void fill(GridModel::Grid& g, const std::vector<Row>& rows, const AllocationColumns& c = kReceiptColumns) {
    g.setRows(static_cast<int>(rows.size()) + 2);
    g.setColumns(Col::Columns);
    int r = 1;
    for (const Row& row : rows) {
        g.setText(r, Col::Selected, row.ticked ? "1" : "0");
        g.setText(r, Col::BranchName, "Head Office");
        g.setText(r, c.listed, Text::CStr(row.listed));
        g.setText(r, c.allocated, Text::CStr(row.allocated));
        if (c.discount >= 0) g.setText(r, c.discount, Text::CStr(row.discount));
        if (c.writeOff >= 0) g.setText(r, c.writeOff, Text::CStr(row.writeOff));
        ++r;
    }
}

TEST(AllocationFiguresTest, TheGridsTotalsAreEachRoundedOnceHalfAwayFromZero) {
    struct Case {
        const char* name;
        std::vector<Row> invoices;
        std::vector<Row> creditMemos;  // a reducing grid
        bool discounted;
        AllocationTotals expected;
    };
    const Case cases[] = {
        {"invoices less a credit memo, the invoices' discount and write-off",
         {{1000, 600, 10, 5}, {400, 0, 0, 0, false}},
         {{100, 50, 3, 0}},
         true,
         {.allocated = 550, .discount = 10, .writeOff = 5, .listed = 1300, .left = 735}},
        {"a party without a discount settles without one",
         {{1000, 600, 10, 5}},
         {},
         false,
         {.allocated = 600, .discount = 0, .writeOff = 0, .listed = 1000, .left = 400}},
        // Half away from zero, once: 0.125 gives 0.13 (half to even would give 0.12), and the
        // balance left is the listed sum less the settled one, not two roundings apart.
        {"halves go away from zero",
         {{0.25, 0.125}},
         {},
         true,
         {.allocated = 0.13, .discount = 0, .writeOff = 0, .listed = 0.25, .left = 0.13}},
        {"nothing listed", {}, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel::Grid invoices, memos;
        fill(invoices, c.invoices);
        fill(memos, c.creditMemos);
        const AllocationTotals t = WorkOutAllocationTotals(
            {{&invoices, "Invoice", "Customer"}, {&memos, "Credit Memo", "Customer", true}}, c.discounted, 2);
        EXPECT_DOUBLE_EQ(t.allocated, c.expected.allocated);
        EXPECT_DOUBLE_EQ(t.discount, c.expected.discount);
        EXPECT_DOUBLE_EQ(t.writeOff, c.expected.writeOff);
        EXPECT_DOUBLE_EQ(t.listed, c.expected.listed);
        EXPECT_DOUBLE_EQ(t.left, c.expected.left);
    }
}

// A voucher's grids hold signed changes (minus lowers a balance); the advance receipts' grid,
// last, counts its changes reversed and its balances as listed.
TEST(AllocationFiguresTest, AVouchersChangesMoveTheBalancesByTheirSign) {
    GridModel::Grid invoices, receipts;
    fill(invoices, {{500, -200}, {300, 0, 0, 0, false}}, kVoucherSalesColumns);
    fill(receipts, {{80, -30}}, kVoucherSalesColumns);
    const std::vector<AllocationGridKind> grids{{&invoices, "Invoice", "", false, kVoucherSalesColumns, true},
                                                {&receipts, "Receipt", "", false, kVoucherSalesColumns, true}};
    const AllocationTotals t = WorkOutVoucherAllocationTotals(grids, 2);
    EXPECT_DOUBLE_EQ(t.allocated, -170);
    EXPECT_DOUBLE_EQ(t.listed, 880);
    EXPECT_DOUBLE_EQ(t.left, 710);
}

TEST(AllocationFiguresTest, ARowsFiguresAndWhatATypedAmountGoesBeyond) {
    struct Case {
        const char* name;
        Row row;
        bool signedChange = false;
        double leftOpen;
        double leftByDiscount;
        RowExcess allocated;                                 // the allocation beside discount and write-off
        RowExcess discount = RowExcess::None;                // the discount, the allocation not kept
        RowExcess discountKept = RowExcess::None;            // the discount, the allocation kept
    };
    const Case cases[] = {
        {"within the balance", {100, 60, 10, 5}, false, 25, 85, RowExcess::None},
        {"the whole balance", {100, 85, 10, 5}, false, 0, 85, RowExcess::None},
        {"a discount beyond what a kept allocation leaves", {100, 95, 10}, false, -5, 90, RowExcess::Beyond,
         RowExcess::None, RowExcess::Beyond},
        // Less than half a unit over is what the user sees as the balance.
        {"under half a unit over", {100, 85.004, 10, 5}, false, 0, 85, RowExcess::None},
        {"a unit over", {100, 85.01, 10, 5}, false, -0.01, 85, RowExcess::Beyond},
        {"a negative allocation", {100, -1}, false, 101, 100, RowExcess::Negative},
        {"a negative discount", {100, 0, -2}, false, 102, 102, RowExcess::None, RowExcess::Negative,
         RowExcess::Negative},
        {"discount beyond the balance", {100, 0, 100.01}, false, -0.01, -0.01, RowExcess::Beyond, RowExcess::Beyond,
         RowExcess::Beyond},
        {"discount and write-off together beyond it", {100, 0, 60, 50}, false, -10, -10, RowExcess::Beyond,
         RowExcess::BothBeyond, RowExcess::BothBeyond},
        {"a voucher's change lowers the balance", {100, -40}, true, 60, 100, RowExcess::Negative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel::Grid g;
        fill(g, {c.row});
        EXPECT_DOUBLE_EQ(RowLeftOpen(g, 1, kReceiptColumns, c.signedChange, 2), c.leftOpen);
        EXPECT_DOUBLE_EQ(AllocationLeftBy(g, 1, kReceiptColumns, 2), c.leftByDiscount);
        EXPECT_EQ(AllocatedExcess(g, 1, kReceiptColumns, true, 2), c.allocated);
        EXPECT_EQ(SettlementExcess(g, 1, Col::Discount, kReceiptColumns, false, 2), c.discount);
        EXPECT_EQ(SettlementExcess(g, 1, Col::Discount, kReceiptColumns, true, 2), c.discountKept);
    }
    // A layout without a write-off column counts none, and a party without discount leaves the
    // whole balance to the allocation.
    GridModel::Grid purchase;
    fill(purchase, {{300, 290, 20}}, kPurchaseInvoiceColumns);
    EXPECT_DOUBLE_EQ(RowLeftOpen(purchase, 1, kPurchaseInvoiceColumns, false, 2), -10);
    EXPECT_EQ(AllocatedExcess(purchase, 1, kPurchaseInvoiceColumns, true, 2), RowExcess::Beyond);
    EXPECT_EQ(AllocatedExcess(purchase, 1, kPurchaseInvoiceColumns, false, 2), RowExcess::None);
}

TEST(AllocationFiguresTest, AVouchersLinesBalanceWhenTheirRoundedSumsAgree) {
    namespace V = VoucherGrid;
    struct Line {
        const char* kind;
        double debit, credit, fcDebit, fcCredit;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        bool balanced;
    };
    const Case cases[] = {
        {"debits equal credits", {{"General", 100, 0, 100, 0}, {"Customer", 0, 60, 0, 60}, {"Vendor", 0, 40, 0, 40}},
         true},
        // 0.125 rounds to 0.13 half away from zero (0.12 half to even).
        {"a half rounds away from zero", {{"General", 0.125, 0, 0.125, 0}, {"General", 0, 0.13, 0, 0.13}}, true},
        {"a cent apart", {{"General", 100, 0, 100, 0}, {"General", 0, 99.99, 0, 99.99}}, false},
        {"balanced at home, not as entered", {{"General", 100, 0, 50, 0}, {"General", 0, 100, 0, 49}}, false},
        {"a row without a kind is no line", {{"General", 100, 0, 100, 0}, {"", 0, 100, 0, 100}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel::Grid g;
        g.setRows(static_cast<int>(c.lines.size()) + 2);
        g.setColumns(V::Columns);
        int r = 1;
        for (const Line& line : c.lines) {
            g.setText(r, V::Kind, line.kind);
            g.setText(r, V::Debit, Text::CStr(line.debit));
            g.setText(r, V::Credit, Text::CStr(line.credit));
            g.setText(r, V::FCDebit, Text::CStr(line.fcDebit));
            g.setText(r, V::FCCredit, Text::CStr(line.fcCredit));
            ++r;
        }
        EXPECT_EQ(WorkOutVoucherTotals(g, 2).balanced(), c.balanced);
    }
}

}  // namespace
