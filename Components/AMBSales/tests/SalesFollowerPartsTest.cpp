// Every sales follower takes its part of a source line's money by the running total: a line of 3
// whose figures do not divide into whole cents, taken in thirds or in a half and two parts of 1.25,
// each part taking its figures as the follower works them out and the record then counting it;
// the parts of each figure add up to the line's, in the document's currency.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Grid/Grid.h"

namespace {

const Text::DateTime kTakenOn = Text::DateTime::fromDateTime(2026, 5, 6, 9, 0, 0);

// A source line's figures: home, and its foreign twins (equal to home in a home document).
struct LineMoney {
    double amount, discount, fcAmount, fcDiscount;
};
constexpr LineMoney kHomeLine{20, 2, 20, 2};
constexpr LineMoney kForeignLine{20, 2, 53.05, 5.3};

// What one part of a follower took, by figure name.
using PartFigures = std::map<std::string, double>;

class SalesFollowerPartsTest : public Testing::DatabaseTest {
protected:
    void order(const LineMoney& m) {
        db().execute("INSERT INTO Sales_Order_Master (Sales_Ord_No) VALUES ('SO1')");
        db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Sales_Ord_Ordered_Qty, "
                     "Sales_Ord_Item_Amount, Sales_Ord_Overall_Disc, Sales_Ord_FC_Item_Amount, "
                     "Sales_Ord_Overall_FC_Disc) VALUES ('SO1', 1, 'DCIT1', 3, ?, ?, ?, ?)",
                     {m.amount, m.discount, m.fcAmount, m.fcDiscount});
    }
    // A processed credit delivery (or direct delivery) of 3 at 7 each, its discount share an order's
    // (or, direct, its own).
    void delivery(const std::string& stem, const LineMoney& m, bool foreign) {
        db().execute("INSERT INTO " + stem + "_Master (" + stem + "_No, " + stem + "_Identity, " + stem +
                         "_Date, Customer_Code, Company_Prefix, Branch_Prefix, Payment_Type, Foreign_Currency_Flag, "
                         "Processed_Flag) VALUES ('SRC1', 1, ?, 'DCC001', 'DC', 'HO', 'Credit', ?, 1)",
                     {Text::DateTime::fromDate(2026, 5, 1), int64_t{foreign}});
        const std::string share = stem == "Delivery" ? "Sales_Ord_Overall_Disc, Sales_Ord_Overall_FC_Disc"
                                                     : stem + "_OverAll_Disc_Amount, " + stem + "_OverAll_Fc_Disc_Amount";
        db().execute("INSERT INTO " + stem + "_Detail (" + stem + "_No, SL_No, Item_Code, Item_Name, Unit_Qty, " + stem +
                         "_Qty, " + stem + "_Dtl_Unit_Price, " + stem + "_Dtl_FC_Unit_Price, " + stem + "_Item_Amount, " +
                         share + ", " + stem + "_FC_Item_Amount) VALUES ('SRC1', 1, 'DCIT1', 'Item', 1, 3, 7, 7, ?, ?, ?, ?)",
                     {m.amount, m.discount, m.fcDiscount, m.fcAmount});
    }
    // A processed invoice or cash memo of 3 at 7 each, taxed at 10% under a code of two authorities
    // (6.5 % and 3.5 %), its line taxable.
    void sale(const std::string& kind, const LineMoney& m) {
        for (const auto& [code, rate] : {std::pair{"STATE", 6.5}, std::pair{"CITY", 3.5}}) {
            db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, "
                         "AccountNo) VALUES ('DC', 'HO', ?, ?, ?, ?)",
                         {code, code, rate, std::string("TAX") + code});
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                         "VALUES ('DCHOT10', ?, ?, ?)",
                         {code, code, rate});
        }
        if (kind == "INV") {
            db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Tax_Percent, Processed_Flag) "
                         "VALUES ('SRC1', 10, 1)");
            db().execute("INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Item_Code, TaxType, Sales_Inv_Qty, "
                         "Sales_Inv_FC_Unit_Price, Sales_Inv_Dtl_FC_Disc_Amount, Sales_Inv_Item_Amount, "
                         "Sales_Inv_FC_Item_Amount, Sales_Inv_Overall_Disc_Amount) VALUES ('SRC1', 1, 'DCIT1', "
                         "'Taxable', 3, 7, 0, ?, ?, ?)",
                         {m.amount, m.amount, m.discount});
            return;
        }
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_TaxRate, Process_Flag) VALUES ('SRC1', 10, 1)");
        db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, TaxType, Cash_Memo_Qty, "
                     "Cash_Memo_FC_Unit_Price, Cash_Memo_FC_Disc_Amount, Cash_Memo_Item_Amount, Cash_Memo_FC_Item_Amount, "
                     "Cash_Memo_OverAll_Disc_Amount, Cash_Memo_OverAll_FC_Disc_Amount) VALUES ('SRC1', 1, 'DCIT1', "
                     "'Taxable', 3, 7, 0, ?, ?, ?, ?)",
                     {m.amount, m.fcAmount, m.discount, m.fcDiscount});
    }
    void take(const AMBSystem::SourceLines& lines, const char* counter, const char* number, double quantity) {
        ASSERT_EQ(AMBSystem::AddTaken(db(), lines, counter, {.number = number, .sl = int64_t{1}}, quantity, kTakenOn),
                  AMBSystem::Taking::Taken);
    }

    // A delivery of the order line, as its grid works it out.
    PartFigures delivered(double quantity) {
        using namespace AMBSales::DeliveryGrid;
        GridModel::Grid grid(3, Columns);
        grid.setText(1, Selected, "1");
        grid.setText(1, ItemCode, "IT1");
        grid.setText(1, ItemName, "Item");
        grid.setText(1, SourceLineNo, "1");
        grid.setText(1, Qty, Text::CStr(quantity));
        const AMBSales::DeliveryFigures figures = AMBSales::DeliveryGridFigures(db(), grid, "SO1", "", 2);
        take(AMBSystem::SalesOrderLines(), AMBSystem::kDelivered, "SO1", quantity);
        return {{"amount", figures.home.lines.at(0).amount},
                {"discount", figures.home.lines.at(0).discountShare},
                {"fcAmount", figures.shown.lines.at(0).amount},
                {"fcDiscount", figures.shown.lines.at(0).discountShare}};
    }
    // An invoice of the delivery line, in the delivery's currency, as its grid works it out.
    PartFigures billed(const char* kind, const AMBSystem::SourceLines& lines, double quantity) {
        using namespace AMBSales::InvoiceGrid;
        GridModel::Grid grid(3, Columns);
        grid.setText(1, Selected, "1");
        grid.setText(1, DeliveryIdentity, "1");
        grid.setText(1, ItemCode, "IT1");
        grid.setText(1, InvoiceQty, Text::CStr(quantity));
        grid.setText(1, DeliveryKind, kind);
        grid.setText(1, DeliveryNo, "SRC1");
        grid.setText(1, DeliveryLineNo, "1");
        const AMBSales::InvoiceGridLines invoice = AMBSales::SalesInvoiceGridLines(db(), grid, "DC", 2);
        take(lines, AMBSystem::kInvoiced, "SRC1", quantity);
        return {{"amount", invoice.lines.at(0).amount.value_or(0)}, {"discount", invoice.lines.at(0).carriedDiscount}};
    }
    // A return of the source line at its price, as the return works it out: a credited return's
    // amount is the line's before its share, a delivery's net of it.
    PartFigures returned(const std::string& kind, double quantity) {
        const AMBSales::ReturnFigures worked = AMBSales::WorkOutReturnFigures(
            db(), {.kind = kind,
                   .sourceNo = "SRC1",
                   .lines = {{.itemCode = "DCIT1", .sourceLine = 1, .quantity = quantity, .unitPrice = 7}},
                   .taxRate = 10,
                   .amountDigits = 2,
                   .taxCode = "DCHOT10"});
        take(*AMBSales::ReturnedSourceLines(kind), AMBSystem::kReturned, "SRC1", quantity);
        const AMBAccounts::LineFigure& line = worked.figures.lines.at(0);
        PartFigures part{{"amount", worked.credited ? line.amount : line.amount + worked.sourceShares.at(0)},
                         {"discount", worked.sourceShares.at(0)},
                         {"tax", line.tax}};
        for (const AMBAccounts::TaxShare& share : worked.taxShares) part[share.accountNo] = share.amount;
        return part;
    }
};

TEST_P(SalesFollowerPartsTest, ThePartsOfEachFigureAddUpToTheSourceLine) {
    // The tax a taxed sale charged its line: 10% of 20 less its share of 2, 1.17 and 0.63 of it
    // its authorities'.
    const PartFigures charged{{"tax", 1.8}, {"TAXSTATE", 1.17}, {"TAXCITY", 0.63}};
    struct Case {
        const char* name;
        std::function<void()> source;
        std::function<PartFigures(double)> part;
        PartFigures whole;
    };
    const auto billedIn = [&](const char* name, const char* stem, const char* kind,
                              const AMBSystem::SourceLines& (*lines)(), bool foreign) {
        const LineMoney m = foreign ? kForeignLine : kHomeLine;
        return Case{name,
                    [=, this] { delivery(stem, m, foreign); },
                    [=, this](double q) { return billed(kind, lines(), q); },
                    {{"amount", m.fcAmount}, {"discount", m.fcDiscount}}};
    };
    const auto returnOf = [&](const char* name, const char* kind, std::function<void()> source, bool taxed) {
        PartFigures whole = taxed ? charged : PartFigures{{"tax", 0}};
        whole["amount"] = 20;
        whole["discount"] = 2;
        return Case{name, std::move(source), [=, this](double q) { return returned(kind, q); }, whole};
    };
    const std::vector<Case> cases = {
        {"delivery of an order line", [this] { order(kForeignLine); }, [this](double q) { return delivered(q); },
         {{"amount", 20}, {"discount", 2}, {"fcAmount", 53.05}, {"fcDiscount", 5.3}}},
        billedIn("invoice of a delivery", "Delivery", "SalesOrder", &AMBSystem::DeliveryLines, false),
        billedIn("invoice of a foreign delivery", "Delivery", "SalesOrder", &AMBSystem::DeliveryLines, true),
        billedIn("invoice of a direct delivery", "Direct_Delivery", "Direct", &AMBSystem::DirectDeliveryLines, false),
        billedIn("invoice of a foreign direct delivery", "Direct_Delivery", "Direct", &AMBSystem::DirectDeliveryLines,
                 true),
        returnOf("return of an invoice", "INV", [this] { sale("INV", kHomeLine); }, true),
        returnOf("return of a cash memo", "CHM", [this] { sale("CHM", kHomeLine); }, true),
        returnOf("return of a delivery", "DEL", [this] { delivery("Delivery", kHomeLine, false); }, false),
        returnOf("return of a direct delivery", "DDL", [this] { delivery("Direct_Delivery", kHomeLine, false); }, false),
    };
    const std::vector<std::vector<double>> splits = {{1, 1, 1}, {0.5, 1.25, 1.25}};
    for (const Case& c : cases)
        for (const std::vector<double>& parts : splits) {
            SCOPED_TRACE(std::string(c.name) + ", first part " + Text::CStr(parts.front()));
            Db::Transaction transaction(db());
            c.source();
            PartFigures sum;
            for (double quantity : parts)
                for (const auto& [name, figure] : c.part(quantity)) sum[name] += figure;
            for (const auto& [name, figure] : c.whole) EXPECT_NEAR(sum[name], figure, 1e-9) << name;
        }
}

AMB_DATABASE_TEST_SUITE(SalesFollowerPartsTest);

}  // namespace
