// Each kind of sales follower takes a line of 3 at 6.67 less 10 % (20.01 less 2.00, shares that come
// to no whole cent) in thirds, or in a half and two parts of 1.25, processed in the year or with the
// year closed after the first part (but a memo, which the close purges): the processed parts of each
// money figure add up to the line's, and the tax a return gives back to what the sale charged.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Text/Convert.h"

namespace SalesPartsOverTheClose {

using namespace TradingWalk;

constexpr double kQuantity = 3, kPrice = 6.67, kPercent = 10;

// A kind of follower: its source made (its number out), a part of it taken, and its processed
// parts' figures beside the source line's, as SQL of the source's number.
struct FollowerKind {
    const char* name;
    std::function<std::string(Books&, std::string&)> source;
    std::function<std::string(Books&, const std::string&, double)> part;
    const char* takenSql;
    const char* sourceSql;
    bool keptOverTheClose = true;  // the close purges a closed year's memo: nothing of it comes back after
    bool taxed = false;            // the sale posts its tax over the authorities, its returns' memos give it back
};

const Item& kGoods = kItems[0];

std::string orderOf(Books& books, std::string& number) {
    return SalesOrderOf(books, kGoods, kQuantity, kPrice, number, kPercent);
}
std::string deliveryOf(Books& books, std::string& number) {
    std::string order;
    if (std::string refused = orderOf(books, order); !refused.empty()) return refused;
    return DeliveryOf(books, order, number);
}
std::string directDeliveryOf(Books& books, std::string& number) {
    return DirectDeliveryOf(
        books, {.item = kGoods, .quantity = kQuantity, .price = kPrice, .percent = 0, .footerPercent = kPercent, .billed = false},
        number);
}
std::string invoiceOf(Books& books, std::string& number) {
    std::string delivery;
    if (std::string refused = deliveryOf(books, delivery); !refused.empty()) return refused;
    return BillDeliveryPart(books, delivery, kQuantity, number);
}
std::string memoOf(Books& books, std::string& number) {
    return CashMemoOfLines(books, {{&kGoods, kQuantity, kPrice, true}}, {.number = &number});
}

std::string delivered(Books& books, const std::string& order, double quantity) {
    LoadedFollower loaded;
    if (std::string refused = LoadedDeliveryOf(books, order, quantity, loaded); !refused.empty()) return refused;
    if (std::string refused = loaded.save(); !refused.empty()) return refused;
    return loaded.process();
}
std::string billed(Books& books, const std::string& delivery, double quantity) {
    std::string invoice;
    return BillDeliveryPart(books, delivery, quantity, invoice);
}
std::function<std::string(Books&, const std::string&, double)> returned(const char* kind) {
    return [kind](Books& books, const std::string& number, double quantity) {
        return SalesReturnOf(books, kind, number, quantity);
    };
}

// What the processed returns of source ? took: their amounts, the shares they credit, their tax.
constexpr const char* kReturnsTook =
    "SELECT COALESCE(SUM(d.Sales_Rtn_Item_Amount), 0), COALESCE(SUM(d.Invoice_OverAll_Disc), 0), (SELECT"
    " COALESCE(SUM(TaxAmount), 0) FROM Sales_Return_Master WHERE Ref_No = ? AND Processed_Flag <> 0) FROM"
    " Sales_Return_Detail d JOIN Sales_Return_Master m ON m.Sales_Rtn_No = d.Sales_Rtn_No WHERE m.Ref_No = ? AND"
    " m.Processed_Flag <> 0";
// Returns of a delivery take its lines net of their discount share and credit none.
constexpr const char* kDeliveryReturnsTook =
    "SELECT COALESCE(SUM(d.Sales_Rtn_Item_Amount), 0), (SELECT COUNT(*) FROM Sales_Return_Master WHERE Ref_No = ? AND"
    " COALESCE(TaxAmount, 0) <> 0) FROM Sales_Return_Detail d JOIN Sales_Return_Master m ON m.Sales_Rtn_No ="
    " d.Sales_Rtn_No WHERE m.Ref_No = ? AND m.Processed_Flag <> 0";

const std::vector<FollowerKind>& kinds() {
    static const std::vector<FollowerKind> all = {
        {"deliveries of an order line", orderOf, delivered,
         "SELECT COALESCE(SUM(d.Delivery_Item_Amount), 0), COALESCE(SUM(d.Sales_Ord_Overall_Disc), 0),"
         " COALESCE(SUM(d.Delivery_FC_Item_Amount), 0), COALESCE(SUM(d.Sales_Ord_Overall_FC_Disc), 0) FROM Delivery_Detail"
         " d JOIN Delivery_Master m ON m.Delivery_No = d.Delivery_No WHERE m.Source_No = ? AND m.Processed_Flag <> 0"
         " AND ? <> ''",
         "SELECT Sales_Ord_Item_Amount, Sales_Ord_Overall_Disc, Sales_Ord_FC_Item_Amount, Sales_Ord_Overall_FC_Disc FROM"
         " Sales_Order_Detail WHERE Sales_Ord_No = ?"},
        {"bills of a delivery line", deliveryOf, billed,
         "SELECT COALESCE(SUM(d.Sales_Inv_Item_Amount), 0), COALESCE(SUM(d.Sales_Ord_Overall_Disc), 0) FROM"
         " Sales_Invoice_Detail d JOIN Sales_Invoice_Master m ON m.Sales_Inv_No = d.Sales_Inv_No WHERE d.Delivery_No = ?"
         " AND m.Processed_Flag <> 0 AND ? <> ''",
         "SELECT Delivery_Item_Amount, Sales_Ord_Overall_Disc FROM Delivery_Detail WHERE Delivery_No = ?"},
        {"bills of a direct delivery line", directDeliveryOf, billed,
         "SELECT COALESCE(SUM(d.Sales_Inv_Item_Amount), 0), COALESCE(SUM(d.Sales_Ord_Overall_Disc), 0) FROM"
         " Sales_Invoice_Detail d JOIN Sales_Invoice_Master m ON m.Sales_Inv_No = d.Sales_Inv_No WHERE d.Delivery_No = ?"
         " AND m.Processed_Flag <> 0 AND ? <> ''",
         "SELECT Direct_Delivery_Item_Amount, Direct_Delivery_OverAll_Disc_Amount FROM Direct_Delivery_Detail WHERE"
         " Direct_Delivery_No = ?"},
        {"returns of a bill's line", invoiceOf, returned("INV"), kReturnsTook,
         "SELECT d.Sales_Inv_Item_Amount, d.Sales_Inv_Overall_Disc_Amount, m.Sales_Inv_Tax_Amount FROM"
         " Sales_Invoice_Detail d JOIN Sales_Invoice_Master m ON m.Sales_Inv_No = d.Sales_Inv_No WHERE d.Sales_Inv_No = ?"},
        {"returns of a memo's line", memoOf, returned("CHM"), kReturnsTook,
         "SELECT d.Cash_Memo_Item_Amount, d.Cash_Memo_OverAll_Disc_Amount, m.Cash_Memo_TaxAmount FROM Cash_Memo_Detail d"
         " JOIN Cash_Memo_Master m ON m.Cash_Memo_No = d.Cash_Memo_No WHERE d.Cash_Memo_No = ?", false, true},
        {"returns of a delivery line", deliveryOf, returned("DEL"), kDeliveryReturnsTook,
         "SELECT Delivery_Item_Amount - Sales_Ord_Overall_Disc, 0 FROM Delivery_Detail WHERE Delivery_No = ?"},
        {"returns of a direct delivery line", directDeliveryOf, returned("DDL"), kDeliveryReturnsTook,
         "SELECT Direct_Delivery_Item_Amount - Direct_Delivery_OverAll_Disc_Amount, 0 FROM Direct_Delivery_Detail WHERE"
         " Direct_Delivery_No = ?"},
    };
    return all;
}

// One source taken in parts, the parts after the first maybe in the new year; what each part took,
// summed as it is processed: the close purges a closed year's returns and memos.
struct TakenInParts {
    const FollowerKind& kind;
    std::vector<double> parts;
    bool overTheClose;
    std::string number = {};
    std::vector<double> whole = {}, taken = {};
    std::vector<double> charged = {}, givenBack = {};  // of a taxed sale, on each authority's account
    std::string trace() const {
        return std::string(kind.name) + ", first part " + Text::CStr(parts.front()) +
               (overTheClose ? ", over the close" : ", in the year");
    }
};

class SalesPartsOverTheCloseTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteBooks(db());
        db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1 WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'");
    }
    // What the ledger holds on each tax authority's account, debit less credit.
    std::vector<double> onAuthorities() {
        std::vector<double> held;
        for (const TaxAuthority& authority : kTaxAuthorities)
            held.push_back(db().scalar("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger"
                                       " WHERE Account_No = ?",
                                       {std::string(authority.account)})
                               .toDouble());
        return held;
    }
    static void addMoved(std::vector<double>& to, const std::vector<double>& before, const std::vector<double>& after,
                         double sign) {
        to.resize(after.size());
        for (size_t f = 0; f < after.size(); ++f) to[f] += sign * (after[f] - before[f]);
    }
    std::vector<double> row(const std::string& sql, const Db::Params& params) {
        const Db::Recordset r = db().query(sql, params);
        std::vector<double> figures;
        for (size_t c = 0; !r.empty() && c < r.fieldCount(); ++c)
            figures.push_back(r.at(0, c).isNull() ? 0 : r.at(0, c).toDouble());
        return figures;
    }
    std::string takePart(Books& books, TakenInParts& t, double quantity) {
        const std::vector<double> before = row(t.kind.takenSql, {t.number, t.number}), taxBefore = onAuthorities();
        if (std::string refused = t.kind.part(books, t.number, quantity); !refused.empty()) return refused;
        addMoved(t.taken, before, row(t.kind.takenSql, {t.number, t.number}), 1);
        if (t.kind.taxed) addMoved(t.givenBack, taxBefore, onAuthorities(), 1);
        return "";
    }
};

TEST_P(SalesPartsOverTheCloseTest, EveryFollowersPartsAddUpToItsSourceLine) {
    std::vector<TakenInParts> takings;
    for (const FollowerKind& kind : kinds())
        for (const std::vector<double>& parts : {std::vector<double>{1, 1, 1}, std::vector<double>{0.5, 1.25, 1.25}})
            for (const bool overTheClose : {false, true})
                if (!overTheClose || kind.keptOverTheClose) takings.push_back({kind, parts, overTheClose});
    Books year{db(), connectionString(), kYearStart.addDays(10)};
    Books newYear{db(), connectionString(), kYearEnd.addDays(3)};
    Draw none(0);
    ASSERT_EQ(NextYearSetUpStep(year, none), "");
    ASSERT_EQ(CashPurchaseOf(year, kGoods, 2 * kQuantity * static_cast<double>(takings.size()), 5), "");
    year.day = kYearStart.addDays(20);
    // In the year every part; over the close the first, the rest once the year is closed.
    for (TakenInParts& t : takings) {
        SCOPED_TRACE(t.trace());
        const std::vector<double> taxBefore = onAuthorities();
        ASSERT_EQ(t.kind.source(year, t.number), "");
        if (t.kind.taxed) addMoved(t.charged, taxBefore, onAuthorities(), -1);
        t.whole = row(t.kind.sourceSql, {t.number});
        ASSERT_FALSE(t.whole.empty());
        EXPECT_NE(t.whole.front(), 0);
        for (size_t p = 0; p < (t.overTheClose ? 1 : t.parts.size()); ++p) ASSERT_EQ(takePart(year, t, t.parts[p]), "");
    }
    Books close{db(), connectionString(), kYearEnd};
    ASSERT_EQ(YearEndStep(close, none), "");
    for (TakenInParts& t : takings) {
        SCOPED_TRACE(t.trace());
        for (size_t p = 1; t.overTheClose && p < t.parts.size(); ++p) ASSERT_EQ(takePart(newYear, t, t.parts[p]), "");
        ASSERT_EQ(t.taken.size(), t.whole.size()) << t.number;
        for (size_t f = 0; f < t.whole.size(); ++f) EXPECT_NEAR(t.taken[f], t.whole[f], 1e-9) << "figure " << f;
        for (size_t a = 0; a < t.charged.size(); ++a)
            EXPECT_NEAR(t.givenBack.at(a), t.charged[a], 1e-9) << kTaxAuthorities[a].code;
    }
    EXPECT_TRUE(Invariants::Balanced(db()));
}

AMB_DATABASE_TEST_SUITE(SalesPartsOverTheCloseTest);

}  // namespace SalesPartsOverTheClose
