// A sales document's footer discount spread over its lines, typed through the forms on both
// engines: what the form shows (the discount, and the tax on the taxable lines less their shares)
// is what the lines store and what the ledger is posted, whatever the lines: a free line last, odd
// cents, half off, a single line. The cash memo and the invoice post themselves; an order and a
// direct delivery post what the invoice that bills them takes of their shares; a return of each
// kind of source, brought back in a part, a part of what is left and the completing part, credits
// what it shows.

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Main/Testing/ProgramFixture.h"
#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/tests/OrderFormFixture.h"
#include "Main/Sales/tests/SalesTaxFixture.h"
#include "Main/Testing/SpreadCases.h"
#include "Platform/Text/Convert.h"

namespace {

namespace MemoCol = AMBSales::CashMemoGrid;
namespace OrderCol = AMBSales::SalesOrderGrid;
namespace DirectCol = AMBSales::DirectDeliveryGrid;
namespace DeliveryCol = AMBSales::DeliveryGrid;
namespace InvoiceCol = AMBSales::InvoiceGrid;
namespace ReturnCol = AMBSales::SalesReturnGrid;

using Spread = Testing::SpreadCase;
using TypedLine = Testing::SpreadLine;

const std::vector<Spread>& Spreads() {
    static const std::vector<Spread> spreads = {
        // 5 % of 13.32 is 0.67: 0.33 on each line of 6.66 leaves a cent, which the last priced line
        // takes, never the free one.
        {"a free line last",
         {{"IT1", "2", "3.33"}, {"SV1", "1", "6.66", false}, {"SV2", "1", "", true, true}},
         "5",
         ""},
        {"odd cents", {{"IT1", "1", "3.33"}, {"SV1", "1", "3.33", false}, {"SV2", "1", "3.33"}}, "", "1"},
        {"50 % off", {{"IT1", "1", "0.25"}, {"SV1", "1", "0.25", false}, {"SV2", "1", "0.51"}}, "50", ""},
        {"a single line", {{"IT1", "7", "2.98"}}, "3.5", ""},
    };
    return spreads;
}

class SalesSpreadFormTest : public OrderFormTesting::OrderFormFixture {
protected:
    void SetUpCase() override {
        OrderFormFixture::SetUpCase();
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Description, Item_Type, Costing_Type,"
                     " Sales_Flag, InActive_Flag) VALUES ('DCSV2', 'DC', 'Survey', 'On site', 2, 'FIFO', 1, 0)");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Period_Type, Unit_Qty, Default_Unit_Flag,"
                     " FOC_Flag, Min_Negotiation_Price) VALUES ('DCSV2', 1, 'Each', NULL, 1, 1, 0, 0),"
                     " ('DCSV2', 2, 'Sample', NULL, 1, 0, 1, 0)");
        db().execute("UPDATE Item_Master SET TaxType = 'Taxable'");
        db().execute("UPDATE Item_Detail SET Min_Negotiation_Price = 0");
        SalesTaxFixture::AddFivePercentTax(db());
    }
    void setGlobals() override {
        OrderFormFixture::setGlobals();
        Toolkit::Program().Globals.IncludeSalesTax = true;
    }
    double posted(const std::string& document, const char* account, const char* side) {
        return db().scalar(std::string("SELECT COALESCE(SUM(GL_") + side + "_Amount), 0) FROM General_Ledger WHERE "
                           "Document_No = ? AND Account_No = ?",
                           {document, std::string(account)})
            .toDouble();
    }
    // A figure summed over a document's lines, those `which` picks.
    double stored(const char* table, const char* key, const std::string& document, const std::string& figure,
                  const std::string& which = "1 = 1") {
        return db().scalar(std::string("SELECT COALESCE(SUM(") + figure + "), 0) FROM " + table + " WHERE " + key +
                               " = ? AND " + which,
                           {document})
            .toDouble();
    }
    // The lines typed item by item on an order's or direct delivery's grid; their quantities.
    static std::vector<std::string> typeLines(Testing::FormDriver& form, const Spread& c, int priceCol) {
        std::vector<std::string> quantities;
        int row = 1;
        for (const TypedLine& line : c.lines) {
            form.typeCell("Flex", row, OrderCol::ItemCode, line.item);
            if (line.free) form.typeCell("Flex", row, OrderCol::Unit, "Sample");
            form.typeCell("Flex", row, OrderCol::Qty, line.qty);
            if (!line.price.empty()) form.typeCell("Flex", row, priceCol, line.price);
            quantities.push_back(line.qty);
            ++row;
        }
        return quantities;
    }
    // Where a grid the library is handed keeps a typed line; a column of -1 it does not have.
    struct LineColumns {
        int itemCode, itemName, unitCode, unit, unitQty, qty, price, homePrice, free;
        int locationName = -1, locationCode = -1, taxable = -1;
    };
    // The case's lines as its form would hand them: a stock line at location 1, a free one in the
    // sample unit.
    static void fillLines(GridModel::Grid& g, const Spread& c, const LineColumns& col) {
        int row = 1;
        for (const TypedLine& line : c.lines) {
            const bool stock = line.item == "IT1";
            const auto put = [&](int column, const std::string& text) {
                if (column >= 0) g.setText(row, column, text);
            };
            put(col.itemCode, line.item);
            put(col.itemName, line.item);
            put(col.taxable, line.taxable ? "1" : "0");
            put(col.unitCode, !line.free ? "1" : stock ? "3" : "2");
            put(col.unit, line.free ? "Sample" : "Each");
            put(col.unitQty, "1");
            put(col.qty, line.qty);
            put(col.price, line.price.empty() ? "0" : line.price);
            put(col.homePrice, line.price.empty() ? "0" : line.price);
            put(col.free, line.free ? "1" : "0");
            put(col.locationName, stock ? "Location1" : "");
            put(col.locationCode, stock ? "1" : "0");
            ++row;
        }
    }
    // The case's memo built and processed by the library alone, its discount an amount as the form
    // hands it; its number.
    std::string libraryMemo(const Spread& c, double discount) {
        GridModel::Grid g(static_cast<int>(c.lines.size()) + 2, MemoCol::Columns);
        fillLines(g, c,
                  {.itemCode = MemoCol::ItemCode, .itemName = MemoCol::ItemName, .unitCode = MemoCol::UnitCode,
                   .unit = MemoCol::Unit, .unitQty = MemoCol::UnitQty, .qty = MemoCol::Qty,
                   .price = MemoCol::FCUnitPrice, .homePrice = MemoCol::HomeUnitPrice, .free = MemoCol::FreeOfCharge,
                   .locationName = MemoCol::LocationName, .locationCode = MemoCol::LocationCode,
                   .taxable = MemoCol::Taxable});
        AMBSales::CashMemo m;
        m.ADOConnectionString = connectionString();
        m.AdoDBConnectionObject = &db();
        m.CompanyPrefix = "DC";
        m.BranchPrefix = "HO";
        m.DocumentPrefix = "CHM";
        m.CustomerCode = "DCC001";
        m.CustomerName = "O'Brien Trading";
        m.CurrencyCode = "usd";
        m.PaymentType = "Cash";
        m.CashMemoDate = m.CashMemoEndDate = Text::DateTime::now().datePart();
        m.ExchangeRate = 1;
        m.LastUpdate = Text::DateTime::now();
        m.TaxCode = "DCHOT5";
        m.CashMemoTaxPercent = 5;
        m.CashMemoFcDiscAmount = m.CashMemoDiscAmount = discount;
        m.SalesLogPrefix = "SLG";
        m.StockMovementPrefix = "STM";
        m.CMGridName = &g;
        Db::Transaction transaction(db());
        if (!m.Create_CashMemo() || !m.Process_CashMemo()) {
            ADD_FAILURE() << m.ErrDesc();
            return {};
        }
        transaction.commit();
        return m.CashMemoNo;
    }
    // The case's order built and processed off line by the library alone, its discount an amount as
    // the form hands it; its number.
    std::string libraryOrder(const Spread& c, double discount, bool online = false) {
        GridModel::Grid g(static_cast<int>(c.lines.size()) + 2, OrderCol::Columns);
        fillLines(g, c,
                  {.itemCode = OrderCol::ItemCode, .itemName = OrderCol::ItemName, .unitCode = OrderCol::UnitCode,
                   .unit = OrderCol::Unit, .unitQty = OrderCol::UnitQty, .qty = OrderCol::Qty,
                   .price = OrderCol::UnitPrice, .homePrice = OrderCol::HomeUnitPrice, .free = OrderCol::FreeOfCost});
        AMBSales::SalesOrder o;
        o.ADOConnectionString = connectionString();
        o.AdoConnectionObject = &db();
        o.CompanyPrefix = "DC";
        o.BranchPrefix = "HO";
        o.DocumentPrefix =
            db().scalar("SELECT Document_Prefix FROM Document_Prefix WHERE Rights_No = '302' AND Branch_Prefix = 'HO'")
                .toString();
        o.CustomerCode = "DCC001";
        o.CustomerName = "O'Brien Trading";
        o.PaymentType = paymentType_;
        o.CurrencyCode = "usd";  // its deliveries read it
        o.SalesOrdDate = Text::DateTime::now().datePart();
        o.ExchangeRate = 1;
        o.LastUpdate = Text::DateTime::now();
        o.SalesOrdFCDiscAmount = o.SalesOrdDiscAmount = discount;
        o.OrderGridName = &g;
        Testing::SetOnLineFlag(db(), online);
        o.DeliveryPrefix = "DEL";
        o.CashMemoPrefix = "CHM";
        o.InvoicePrefix = "INV";
        o.SalesLogPrefix = "SLG";
        o.StockMovementPrefix = "STM";
        Db::Transaction transaction(db());
        const bool processed = o.Create_Order() && o.Process_Order();
        if (processed) transaction.commit();
        Testing::SetOnLineFlag(db(), true);  // as the books ship
        if (!processed) ADD_FAILURE() << o.ErrDesc();
        return processed ? o.SalesOrdNo : std::string();
    }
    // The case's footer discount as an amount, as the figures function gives it.
    static double discountOf(const Spread& c) {
        AMBAccounts::FiguresInput input;
        for (const TypedLine& line : c.lines)
            input.lines.push_back({.quantity = Text::Val(line.qty), .unitPrice = Text::Val(line.price), .free = line.free});
        input.discount = *c.percent != 0 ? AMBAccounts::FooterDiscount{AMBAccounts::DiscountBy::Percent, Text::Val(c.percent)}
                                         : AMBAccounts::FooterDiscount{AMBAccounts::DiscountBy::Amount, Text::Val(c.amount)};
        return AMBAccounts::WorkOutFigures(input).discount;
    }
    // The case's order processed by the library with the follow-ups the flags ask for (a credit
    // order's delivery and invoice, a cash order's memo); the newest document of `table` it made.
    std::string orderMade(const Spread& c, const char* paymentType, bool delivery, bool invoice, bool memo,
                          const char* table, const char* number) {
        db().execute("UPDATE Default_Sales_Preferences SET Cash_SO_Cash_Memo_Flag = ?, Credit_SO_Delivery_Flag = ?,"
                     " Credit_SO_Invoice_Flag = ?",
                     {memo, delivery, invoice});
        ProgramTesting::WorkUnderBooksSetup();
        db().execute("UPDATE Customer_Master SET Customer_Payment_Type = ?", {std::string(paymentType)});
        paymentType_ = paymentType;
        const std::string order = libraryOrder(c, discountOf(c), true);
        EXPECT_FALSE(order.empty());
        return db().scalar(std::string("SELECT ") + number + " FROM " + table + " WHERE " + number +
                           " NOT LIKE '%TMP%' ORDER BY LENGTH(" + number + ") DESC, " + number + " DESC")
            .toString();
    }
    std::string paymentType_ = "Credit";

    // A kind of source a return takes back from, made afresh for a case.
    struct ReturnSource {
        const char* name;
        const char* reference;  // as the return window lists it
        const char* kind;       // as the return stores it
        bool credited;          // a credit memo follows the return
        const char* stem;       // of the source's tables and figures
        const char* number;     // of the source's master
        std::function<std::string(const Spread&)> make;
    };
    // What the return window showed of a return, and the number it was processed under.
    struct ShownReturn {
        std::vector<double> amounts;
        double subTotal = 0, discount = 0, tax = 0, total = 0;
        std::string number;
    };
    // The quantities of the case's lines typed into the return window against the source, the
    // return processed there.
    ShownReturn windowReturn(const ReturnSource& k, const std::string& source, const std::vector<std::string>& quantities) {
        auto form = open("frmSalesReturn");
        form->choose("cboReference", k.reference);
        MastersTesting::AnswerNextLookup(source);
        QWidget& image = form->find<QWidget>("imgRefNo");
        image.metaObject()->invokeMethod(&image, "click");
        for (size_t i = 0; i < quantities.size(); ++i)
            form->typeCell("Flex", static_cast<int>(i) + 1, ReturnCol::ReturnQty, quantities[i]);
        ShownReturn shown{.subTotal = Text::Val(form->text("txtFCSubTotal")),
                          .discount = Text::Val(form->text("txtFCDiscAmt")),
                          .tax = Text::Val(form->text("txtTaxAmount")),
                          .total = Text::Val(form->text("txtFCTotalAmt"))};
        for (size_t i = 0; i < quantities.size(); ++i)
            shown.amounts.push_back(Text::Val(cell(*form, static_cast<int>(i) + 1, ReturnCol::FCAmount)));
        if (k.credited)
            prompter().expectMessage(
                {"Print Credit Memo ?", Toolkit::Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                Prompt::Answer::No);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        shown.number = form->text("txtReturnNo");
        return shown;
    }
    // The same quantities taken of the source's offer by the library alone, saved and processed;
    // the return's number.
    std::string libraryReturn(const ReturnSource& k, const std::string& source, const std::vector<std::string>& quantities) {
        AMBSales::SalesReturn r;
        r.ConnectionString = connectionString();
        r.CompanyPrefix = "DC";
        r.BranchPrefix = "HO";
        GridModel::Grid g(2, ReturnCol::Columns);
        const std::string kind = k.kind;
        const bool offered = kind == "INV"   ? r.Get_Sales_Invoice(source, g)
                             : kind == "DEL" ? r.Get_Delivery(source, g)
                             : kind == "DDL" ? r.Get_Direct_Delivery(source, g)
                                             : r.Get_CashMemo(source, g);
        EXPECT_TRUE(offered) << r.ErrDesc();
        for (size_t i = 0; i < quantities.size(); ++i) {
            g.setText(static_cast<int>(i) + 1, ReturnCol::Selected, "-1");
            g.setText(static_cast<int>(i) + 1, ReturnCol::ReturnQty, quantities[i]);
        }
        r.AdoConnectionObject = &db();
        r.DocumentPrefix =
            db().scalar("SELECT Document_Prefix FROM Document_Prefix WHERE Rights_No = '308' AND Branch_Prefix = 'HO'")
                .toString();
        if (r.CurrencyCode.empty()) r.CurrencyCode = "usd";
        r.SalesRtnDate = Text::DateTime::now().datePart();
        r.RefDocType = kind;
        if (!r.TaxCode.empty()) r.TaxCode = "DCHO" + r.TaxCode;
        r.LastUpdate = Text::DateTime::now();
        r.SalRetGridName = &g;
        AMBSales::SalesReturn p;
        {
            Db::Transaction transaction(db());
            if (!r.Create_Sales_Rtn()) {
                ADD_FAILURE() << r.ErrDesc();
                return {};
            }
            transaction.commit();
        }
        p.AdoConnectionObject = &db();
        p.ConnectionString = connectionString();
        p.SalesRtnNo = r.SalesRtnNo;
        p.SalesInvoiceType = kind;
        p.SalesLogPrefix = "SLG";
        p.StockMovementPrefix = "STM";
        p.LastUpdate = Text::DateTime::now();
        Db::Transaction transaction(db());
        if (!p.Return_Process()) {
            ADD_FAILURE() << p.ErrDesc();
            return {};
        }
        transaction.commit();
        return p.SalesRtnNo;
    }
    // The return's stored figures and its credit memo's are what the window showed.
    void expectStoredAsShown(const std::string& number, const ShownReturn& shown, bool credited) {
        SCOPED_TRACE(number);
        const auto master = [&](const char* figure) {
            return stored("Sales_Return_Master", "Sales_Rtn_No", number, figure);
        };
        EXPECT_NEAR(master("Sales_Rtn_SubTotal"), shown.subTotal, 1e-9);
        EXPECT_NEAR(master("Sales_Rtn_Disc_Amount"), shown.discount, 1e-9);
        EXPECT_NEAR(master("TaxAmount"), shown.tax, 1e-9);
        EXPECT_NEAR(master("Sales_Rtn_Total_Amount"), shown.total, 1e-9);
        Db::Recordset lines =
            db().query("SELECT Sales_Rtn_Item_Amount FROM Sales_Return_Detail WHERE Sales_Rtn_No = ? ORDER BY SL_No",
                       {number});
        ASSERT_EQ(lines.recordCount(), shown.amounts.size());
        for (size_t i = 0; !lines.eof(); lines.moveNext(), ++i)
            EXPECT_NEAR(lines["Sales_Rtn_Item_Amount"].toDouble(), shown.amounts[i], 1e-9) << "line " << i + 1;
        if (!credited) return;
        // The memo raised last credits the customer the total and debits the returns the sub total.
        const std::string memo =
            db().scalar("SELECT Voucher_No FROM Voucher_Master WHERE Voucher_No NOT LIKE '%TMP%' ORDER BY"
                        " LENGTH(Voucher_No) DESC, Voucher_No DESC")
                .toString();
        EXPECT_NEAR(stored("Voucher_Master", "Voucher_No", memo, "Voucher_Amount"), shown.total, 1e-9);
        EXPECT_NEAR(stored("Voucher_Detail", "Voucher_No", memo, "Debit_Amount", "Sl_No = 2"), shown.subTotal, 1e-9);
    }
    // A delivery of the order built and processed by the library alone from the lines the order
    // offers, each offered line taking its quantity in `quantities`; its number.
    std::string libraryDelivery(const std::string& orderNo, const std::vector<std::string>& quantities) {
        GridModel::Grid g(static_cast<int>(quantities.size()) + 2, DeliveryCol::Columns);
        AMBSales::Delivery d;
        d.ADOConnectionString = connectionString();
        d.AdoDBConnectionObject = &db();
        d.SourceNo = orderNo;
        d.DeliveryGridName = &g;
        if (!d.Get_Order_Details()) {
            ADD_FAILURE() << d.ErrDesc();
            return {};
        }
        for (int row = 1; row <= static_cast<int>(quantities.size()); ++row) {
            g.setText(row, DeliveryCol::Selected, "1");
            g.setText(row, DeliveryCol::Qty, quantities[row - 1]);
            g.setText(row, DeliveryCol::LocationName, "Location1");
            g.setText(row, DeliveryCol::LocationCode, "1");
        }
        d.CompanyPrefix = "DC";
        d.BranchPrefix = "HO";
        d.DocumentPrefix =
            db().scalar("SELECT Document_Prefix FROM Document_Prefix WHERE Rights_No = '303' AND Branch_Prefix = 'HO'")
                .toString();
        d.DeliveryDate = Text::DateTime::now().datePart();
        d.SourceName = "SalesOrder";
        d.LastUpdate = Text::DateTime::now();
        d.StockMovementPrefix = "STM";
        Db::Transaction transaction(db());
        if (!d.Create_Delivery() || !d.Update_Sales_Order() || !d.Process_Delivery("SalesOrder")) {
            ADD_FAILURE() << d.ErrDesc();
            return {};
        }
        transaction.commit();
        return d.DeliveryNo;
    }
    // The case's direct delivery built and processed by the library alone, its discount an amount as
    // the form hands it; its number.
    std::string libraryDirectDelivery(const Spread& c, double discount) {
        GridModel::Grid g(static_cast<int>(c.lines.size()) + 2, DirectCol::Columns);
        fillLines(g, c,
                  {.itemCode = DirectCol::ItemCode, .itemName = DirectCol::ItemName, .unitCode = DirectCol::UnitCode,
                   .unit = DirectCol::Unit, .unitQty = DirectCol::UnitQty, .qty = DirectCol::Qty,
                   .price = DirectCol::FCUnitPrice, .homePrice = DirectCol::UnitPrice, .free = DirectCol::FreeOfCost,
                   .locationName = DirectCol::LocationName, .locationCode = DirectCol::LocationCode});
        AMBSales::DirectDelivery d;
        d.ADOConnectionString = connectionString();
        d.AdoDBConnectionObject = &db();
        d.CompanyPrefix = "DC";
        d.BranchPrefix = "HO";
        d.DocumentPrefix =
            db().scalar("SELECT Document_Prefix FROM Document_Prefix WHERE Rights_No = '304' AND Branch_Prefix = 'HO'")
                .toString();
        d.CustomerCode = "DCC001";
        d.CustomerName = "O'Brien Trading";
        d.CurrencyCode = "usd";
        d.PaymentType = "Credit";
        d.DirectDeliveryDate = d.DirectDeliveryEndDate = Text::DateTime::now().datePart();
        d.ExchangeRate = 1;
        d.LastUpdate = Text::DateTime::now();
        d.StockMovementPrefix = "STM";
        d.DirectDeliveryFCDiscAmount = d.DirectDeliveryDiscAmount = discount;
        d.DeliveryGridName = &g;
        Db::Transaction transaction(db());
        if (!d.Create_Direct_Delivery() || !d.Process_Direct_Delivery()) {
            ADD_FAILURE() << d.ErrDesc();
            return {};
        }
        transaction.commit();
        return d.DirectDeliveryNo;
    }
    // What two documents of one kind store, master and lines, held to each other to the cent.
    struct StoredFigures {
        const char* master;
        const char* detail;
        const char* key;
        std::vector<const char*> totals;
        std::vector<const char*> lineFigures;
    };
    void expectStoredAlike(const StoredFigures& kind, const std::string& byLibrary, const std::string& byForm) {
        for (const char* total : kind.totals)
            EXPECT_NEAR(stored(kind.master, kind.key, byLibrary, total), stored(kind.master, kind.key, byForm, total), 1e-9)
                << total;
        const auto lineFigures = [&](const std::string& number) {
            std::string columns;
            for (const char* figure : kind.lineFigures) columns += std::string(columns.empty() ? "" : ", ") + figure;
            return db().query("SELECT " + columns + " FROM " + kind.detail + " WHERE " + kind.key + " = ? ORDER BY SL_No",
                              {number});
        };
        Db::Recordset a = lineFigures(byLibrary);
        Db::Recordset b = lineFigures(byForm);
        ASSERT_EQ(a.recordCount(), b.recordCount());
        for (int row = 1; !a.eof(); a.moveNext(), b.moveNext(), ++row)
            for (const char* figure : kind.lineFigures)
                EXPECT_NEAR(AMBSystem::ZeroWhenNull(a, figure), AMBSystem::ZeroWhenNull(b, figure), 1e-9)
                    << figure << " of line " << row;
    }
    // The invoice of one delivery built from its offer by the library alone: each offered line of
    // it ticked and billed at `quantities` (its open quantity where empty), taxed under the 5 % code
    // and discounted by the amount the form hands; processed, its number.
    std::string libraryInvoice(const std::string& deliveryNo, const std::vector<std::string>& quantities,
                               double discount, double percent) {
        GridModel::Grid g(2, InvoiceCol::Columns);
        AMBSales::SalesInvoice inv;
        inv.ADOConnectionString = connectionString();
        inv.AdoDBConnectionObject = &db();
        inv.CompanyPrefix = "DC";
        inv.BranchPrefix = "HO";
        inv.DocumentPrefix =
            db().scalar("SELECT Document_Prefix FROM Document_Prefix WHERE Rights_No = '305' AND Branch_Prefix = 'HO'")
                .toString();
        inv.CustomerCode = "DCC001";
        inv.CustomerName = "O'Brien Trading";
        inv.CurrencyCode = "usd";
        inv.PaymentType = "Credit";
        inv.SalesInvDate = Text::DateTime::now().datePart();
        inv.SalesInvComments = " ";
        inv.ExchangeRate = 1;
        inv.LastUpdate = Text::DateTime::now();
        inv.InvoiceGridName = &g;
        if (!inv.Get_Delivery_Details()) {
            ADD_FAILURE() << inv.ErrDesc();
            return {};
        }
        size_t ours = 0;
        for (int row = 1; row < g.rows() && !g.text(row, InvoiceCol::ItemCode).empty(); ++row) {
            const bool billed = g.text(row, InvoiceCol::DeliveryNo) == deliveryNo;
            g.setText(row, InvoiceCol::Selected, billed ? "1" : "0");
            if (billed && ours < quantities.size()) g.setText(row, InvoiceCol::InvoiceQty, quantities[ours]);
            ours += billed ? 1 : 0;
        }
        inv.SalesInvFCDiscAmount = inv.SalesInvDiscAmount = discount;
        inv.SalesInvDiscPercent = percent;
        inv.TaxCode = "DCHOT5";
        inv.SalesInvTaxPercent = 5;
        inv.SalesLogPrefix = "SLG";
        Db::Transaction transaction(db());
        if (!inv.Create_Sales_Invoice() || !inv.Process_Invoice()) {
            ADD_FAILURE() << inv.ErrDesc();
            return {};
        }
        transaction.commit();
        return inv.SalesInvNo;
    }
    static void chooseTaxCode(Testing::FormDriver& form) {
        MastersTesting::AnswerNextLookup("T5");
        QWidget& image = form.find<QWidget>("imgTaxCode");
        image.metaObject()->invokeMethod(&image, "click");
    }
    // Every open line of the customer ticked on the invoice form.
    static void tickAll(Testing::FormDriver& form) {
        for (int row = 1; row <= lines(form); ++row) form.clickCell("Flex", row, InvoiceCol::Selected);
    }
    static int lines(Testing::FormDriver& form) {
        int row = 1;
        while (row < grid(form).rows() && !grid(form).text(row, InvoiceCol::ItemCode).empty()) ++row;
        return row - 1;
    }
    // The customer's open lines billed whole and taxed by the invoice form; its number and the tax
    // it showed.
    std::pair<std::string, double> billedWhole() {
        auto form = invoiceForm();
        tickAll(*form);
        chooseTaxCode(*form);
        const double tax = Text::Val(form->text("txtTaxAmount"));
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        return {form->text("txtInvoiceNo"), tax};
    }
};

TEST_P(SalesSpreadFormTest, TheMemoShowsTheSharesItStoresAndPosts) {
    db().execute("UPDATE Customer_Master SET Customer_Payment_Type = 'Cash', Currency_Code = 'usd'");
    // Every spread's untaxed line is of the fitting, exempt on its card.
    db().execute("UPDATE Item_Master SET TaxType = 'Exempted' WHERE Item_Code = 'DCSV1'");
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        auto form = open("frmCashMemo");
        chooseCustomer(*form, "C001");
        int row = 1;
        for (const TypedLine& line : c.lines) {
            form->typeCell("Flex", row, MemoCol::ItemCode, line.item);
            if (line.free) form->typeCell("Flex", row, MemoCol::Unit, "Sample");
            form->typeCell("Flex", row, MemoCol::Qty, line.qty);
            if (!line.price.empty()) form->typeCell("Flex", row, MemoCol::FCUnitPrice, line.price);
            ++row;
        }
        chooseTaxCode(*form);
        const double discount = Testing::TypeFooterDiscount(*form, c, "txtFcDiscPercent");
        const double tax = Text::Val(form->text("txtTaxAmount"));
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string memo = form->text("txtCMNo");
        const auto memoLines = [&](const std::string& figure, const std::string& which = "1 = 1") {
            return stored("Cash_Memo_Detail", "Cash_Memo_No", memo, figure, which);
        };

        EXPECT_GT(discount, 0);
        EXPECT_NEAR(memoLines("Cash_Memo_OverAll_Disc_Amount"), discount, 1e-9);
        EXPECT_NEAR(posted(memo, "DCHOIN41102", "Debit"), discount, 1e-9);
        EXPECT_EQ(memoLines("Cash_Memo_OverAll_Disc_Amount", "FOC_Flag <> 0"), 0);
        const double base =
            memoLines("Cash_Memo_Item_Amount - COALESCE(Cash_Memo_OverAll_Disc_Amount, 0)", "TaxType = 'Taxable'");
        EXPECT_NEAR(tax, Text::RoundHalfAway(base * 5 / 100, 2), 1e-9) << "taxed on " << base;
        EXPECT_NEAR(posted(memo, "DCHOLI21005", "Credit"), tax, 1e-9);

        // The same keys through the library alone store and post to the cent what the form showed.
        const std::string built = libraryMemo(c, discount);
        ASSERT_FALSE(built.empty());
        const auto master = [&](const std::string& number, const char* figure) {
            return stored("Cash_Memo_Master", "Cash_Memo_No", number, figure);
        };
        EXPECT_NEAR(master(built, "Cash_Memo_SubTotal"), Text::Val(label(*form, "lblFCSubTotal")), 1e-9);
        EXPECT_NEAR(master(built, "Cash_Memo_Disc_Amount"), discount, 1e-9);
        EXPECT_NEAR(master(built, "Cash_Memo_TaxAmount"), tax, 1e-9);
        EXPECT_NEAR(master(built, "Cash_Memo_Total_Amount"), Text::Val(label(*form, "lblFCNetTotal")), 1e-9);
        const auto lineFigures = [&](const std::string& number) {
            return db().query("SELECT Cash_Memo_Item_Amount, Cash_Memo_OverAll_Disc_Amount FROM Cash_Memo_Detail"
                              " WHERE Cash_Memo_No = ? ORDER BY SL_No",
                              {number});
        };
        Db::Recordset shown = lineFigures(memo);
        Db::Recordset byLibrary = lineFigures(built);
        ASSERT_EQ(byLibrary.recordCount(), shown.recordCount());
        for (; !shown.eof(); shown.moveNext(), byLibrary.moveNext()) {
            EXPECT_NEAR(byLibrary["Cash_Memo_Item_Amount"].toDouble(), shown["Cash_Memo_Item_Amount"].toDouble(), 1e-9);
            EXPECT_NEAR(byLibrary["Cash_Memo_OverAll_Disc_Amount"].toDouble(),
                        shown["Cash_Memo_OverAll_Disc_Amount"].toDouble(), 1e-9);
        }
        EXPECT_NEAR(posted(built, "DCHOIN41102", "Debit"), discount, 1e-9);
        EXPECT_NEAR(posted(built, "DCHOLI21005", "Credit"), tax, 1e-9);
    }
}

// The order and the direct delivery share their form: each stores the shares it shows, a free line
// none (the order's delivery too), and the invoice that bills it whole posts the same discount and
// the tax it shows on the taxable lines less their shares.
TEST_P(SalesSpreadFormTest, TheOrderAndTheDirectDeliveryStoreTheSharesTheyShowAndTheirBillPostsThem) {
    const struct Form {
        const char* name;
        int price;  // the price column of its grid
        const char* table;
        const char* key;
        const char* numberBox;
        const char* share;  // a line's share of the discount
        bool billedFromItsDelivery;
    } forms[] = {
        {"frmSalesOrder", OrderCol::UnitPrice, "Sales_Order_Detail", "Sales_Ord_No", "txtOrderNo",
         "Sales_Ord_Overall_FC_Disc", true},
        {"frmDirectDelivery", DirectCol::FCUnitPrice, "Direct_Delivery_Detail", "Direct_Delivery_No", "txtDeliveryNo",
         "Direct_Delivery_OverAll_Fc_Disc_Amount", false},
    };
    static_assert(OrderCol::ItemCode == DirectCol::ItemCode && OrderCol::Unit == DirectCol::Unit &&
                  OrderCol::Qty == DirectCol::Qty);
    for (const Form& f : forms) {
        for (const Spread& c : Spreads()) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            auto form = open(f.name);
            chooseCustomer(*form, "C001");
            if (!f.billedFromItsDelivery) form->choose("cboPayType", "Credit");
            const std::vector<std::string> quantities = typeLines(*form, c, f.price);
            const double discount = Testing::TypeFooterDiscount(*form, c, "txtFcDiscPercent");
            form->trigger("Process");
            ASSERT_EQ(label(*form, "lblStatus"), "Processed");
            const std::string document = form->text(f.numberBox);

            EXPECT_GT(discount, 0);
            EXPECT_NEAR(stored(f.table, f.key, document, f.share), discount, 1e-9);
            EXPECT_EQ(stored(f.table, f.key, document, f.share, "FOC_Flag <> 0"), 0);
            std::string builtOrder;
            std::vector<std::string> halves, rests;
            std::vector<std::pair<const std::vector<std::string>*, std::string>> notes;  // each part and its note
            if (f.billedFromItsDelivery) {
                // The same keys through the library alone store to the cent what the form showed.
                const std::string built = libraryOrder(c, discount);
                ASSERT_FALSE(built.empty());
                const auto master = [&](const std::string& number, const char* figure) {
                    return stored("Sales_Order_Master", "Sales_Ord_No", number, figure);
                };
                EXPECT_NEAR(master(built, "Sales_Ord_SubTotal"), Text::Val(form->text("txtFCSubTotal")), 1e-9);
                EXPECT_NEAR(master(built, "Sales_Ord_Disc_Amount"), discount, 1e-9);
                EXPECT_NEAR(master(built, "Sales_Ord_Total_Amount"), Text::Val(form->text("txtFCTotalAmt")), 1e-9);
                EXPECT_NEAR(master(document, "Sales_Ord_Total_Amount"), Text::Val(form->text("txtFCTotalAmt")), 1e-9);
                const auto lineFigures = [&](const std::string& number) {
                    return db().query("SELECT Sales_Ord_Item_Amount, Sales_Ord_Overall_Disc FROM Sales_Order_Detail"
                                      " WHERE Sales_Ord_No = ? ORDER BY SL_No",
                                      {number});
                };
                Db::Recordset shown = lineFigures(document);
                Db::Recordset byLibrary = lineFigures(built);
                ASSERT_EQ(byLibrary.recordCount(), shown.recordCount());
                for (int row = 1; !shown.eof(); shown.moveNext(), byLibrary.moveNext(), ++row) {
                    EXPECT_NEAR(byLibrary["Sales_Ord_Item_Amount"].toDouble(), shown["Sales_Ord_Item_Amount"].toDouble(),
                                1e-9);
                    EXPECT_NEAR(shown["Sales_Ord_Item_Amount"].toDouble(),
                                Text::Val(cell(*form, row, OrderCol::FCAmount)), 1e-9);
                    EXPECT_NEAR(byLibrary["Sales_Ord_Overall_Disc"].toDouble(),
                                shown["Sales_Ord_Overall_Disc"].toDouble(), 1e-9);
                }
                // Delivered from the order's offer in two parts: half of each line, then the rest,
                // which completes it. What each note shows is what it stores, and the same
                // quantities delivered by the library alone from the library's order store the same.
                for (const std::string& qty : quantities) {
                    halves.push_back(Text::CStr(Text::Val(qty) / 2));
                    rests.push_back(Text::CStr(Text::Val(qty) - Text::Val(halves.back())));
                }
                double shownDiscount = 0;
                for (const std::vector<std::string>* part : {&halves, &rests}) {
                    auto note = savedDelivery(document, *part);
                    note->trigger("Process");
                    ASSERT_EQ(label(*note, "lblStatus"), "Processed");
                    const std::string delivery = note->text("txtDeliveryNo");
                    shownDiscount += Text::Val(note->text("txtFCDiscAmt"));
                    const auto master = [&](const char* figure) {
                        return stored("Delivery_Master", "Delivery_No", delivery, figure);
                    };
                    EXPECT_NEAR(master("Delivery_FC_SubTotal"), Text::Val(note->text("txtFCSubTotal")), 1e-9);
                    EXPECT_NEAR(master("Delivery_FC_Disc_Amount"), Text::Val(note->text("txtFCDiscAmt")), 1e-9);
                    EXPECT_NEAR(master("Delivery_FC_Total_Amount"), Text::Val(note->text("txtFCTotalAmt")), 1e-9);
                    const auto shares = [&](const char* which) {
                        return stored("Delivery_Detail", "Delivery_No", delivery, "Sales_Ord_Overall_FC_Disc", which);
                    };
                    EXPECT_NEAR(shares("1 = 1"), Text::Val(note->text("txtFCDiscAmt")), 1e-9);
                    EXPECT_EQ(shares("FOC_Flag <> 0"), 0);
                    notes.emplace_back(part, delivery);
                }
                EXPECT_NEAR(shownDiscount, discount, 1e-9);
                builtOrder = built;
            }
            const auto [invoice, tax] = billedWhole();
            EXPECT_NEAR(db().scalar("SELECT Sales_Inv_Disc_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                    {invoice})
                            .toDouble(),
                        discount, 1e-9);
            EXPECT_NEAR(posted(invoice, "DCHOIN41102", "Debit"), discount, 1e-9);
            // Taxed on the taxable lines less their shares, as the invoice spreads them and as the source
            // gave them.
            for (const char* share : {"Sales_Inv_Overall_Disc_Amount", "Sales_Ord_Overall_Disc"}) {
                const double base = stored("Sales_Invoice_Detail", "Sales_Inv_No", invoice,
                                           std::string("Sales_Inv_Item_Amount - COALESCE(") + share + ", 0)",
                                           "TaxType = 'Taxable'");
                EXPECT_NEAR(tax, Text::RoundHalfAway(base * 5 / 100, 2), 1e-9) << share << " taxed on " << base;
            }
            EXPECT_NEAR(posted(invoice, "DCHOLI21005", "Credit"), tax, 1e-9);

            // The same keys through the library alone: the order's deliveries (billed above) or a
            // direct delivery store to the cent what the form showed, and their bill posts it.
            for (const auto& [part, note] : notes) {
                const std::string byLibrary = libraryDelivery(builtOrder, *part);
                ASSERT_FALSE(byLibrary.empty());
                expectStoredAlike({.master = "Delivery_Master",
                                   .detail = "Delivery_Detail",
                                   .key = "Delivery_No",
                                   .totals = {"Delivery_SubTotal", "Delivery_FC_SubTotal", "Delivery_Disc_Amount",
                                              "Delivery_FC_Disc_Amount", "Delivery_Total_Amount", "Delivery_FC_Total_Amount"},
                                   .lineFigures = {"Delivery_Item_Amount", "Delivery_FC_Item_Amount",
                                                   "Sales_Ord_Overall_Disc", "Sales_Ord_Overall_FC_Disc"}},
                                  byLibrary, note);
            }
            if (!f.billedFromItsDelivery) {
                const std::string built = libraryDirectDelivery(c, discount);
                ASSERT_FALSE(built.empty());
                const auto master = [&](const std::string& number, const char* figure) {
                    return stored("Direct_Delivery_Master", "Direct_Delivery_No", number, figure);
                };
                EXPECT_NEAR(master(document, "Direct_Delivery_FC_SubTotal"), Text::Val(form->text("txtFCSubTotal")), 1e-9);
                EXPECT_NEAR(master(document, "Direct_Delivery_FC_Total_Amount"), Text::Val(form->text("txtFCTotalAmt")),
                            1e-9);
                for (int row = 1; row <= static_cast<int>(c.lines.size()); ++row)
                    EXPECT_NEAR(db().scalar("SELECT Direct_Delivery_FC_Item_Amount FROM Direct_Delivery_Detail WHERE"
                                            " Direct_Delivery_No = ? ORDER BY SL_No LIMIT 1 OFFSET " +
                                                std::to_string(row - 1),
                                            {document})
                                    .toDouble(),
                                Text::Val(cell(*form, row, DirectCol::FCAmount)), 1e-9)
                        << row;
                expectStoredAlike({.master = "Direct_Delivery_Master",
                                   .detail = "Direct_Delivery_Detail",
                                   .key = "Direct_Delivery_No",
                                   .totals = {"Direct_Delivery_SubTotal", "Direct_Delivery_FC_SubTotal",
                                              "Direct_Delivery_Disc_Amount", "Direct_Delivery_FC_Disc_Amount",
                                              "Direct_Delivery_Total_Amount", "Direct_Delivery_FC_Total_Amount"},
                                   .lineFigures = {"Direct_Delivery_Item_Amount", "Direct_Delivery_FC_Item_Amount",
                                                   "Direct_Delivery_OverAll_Disc_Amount",
                                                   "Direct_Delivery_OverAll_Fc_Disc_Amount"}},
                                  built, document);
            }
            const auto [rebilled, retax] = billedWhole();
            EXPECT_NEAR(db().scalar("SELECT Sales_Inv_Disc_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                    {rebilled})
                            .toDouble(),
                        discount, 1e-9);
            EXPECT_NEAR(posted(rebilled, "DCHOIN41102", "Debit"), discount, 1e-9);
            EXPECT_NEAR(retax, tax, 1e-9);
        }
    }
}

// The invoice's own discount over delivered lines, each billed whole, or in a part and then the
// part that completes it: the shares stored, the tax on the taxable lines less theirs and the
// ledger are what the form shows; and the same keys through the library alone, from its offer of a
// second delivery of the same lines, store and post the same figures to the cent.
TEST_P(SalesSpreadFormTest, TheInvoiceShowsTheSharesItStoresAndPosts) {
    db().execute("UPDATE Item_Master SET TaxType = 'Exempted' WHERE Item_Code = 'DCSV1'");
    for (const bool inParts : {false, true}) {
        for (const Spread& c : Spreads()) {
            SCOPED_TRACE(std::string(c.name) + (inParts ? ", in a part and its rest" : ", whole"));
            for (const TypedLine& line : c.lines) ASSERT_EQ(line.taxable, line.item != "SV1");
            std::vector<std::string> deliveries, quantities, halves;
            for (int n = 0; n < 2; ++n) {
                auto order = open("frmSalesOrder");
                chooseCustomer(*order, "C001");
                quantities = typeLines(*order, c, OrderCol::UnitPrice);
                order->trigger("Process");
                ASSERT_EQ(label(*order, "lblStatus"), "Processed");
                deliveries.push_back(delivered(order->text("txtOrderNo"), quantities));
            }
            for (const std::string& qty : quantities) halves.push_back(Text::CStr(Text::Val(qty) / 2));
            const int lineCount = static_cast<int>(c.lines.size());
            // The first delivery's lines (the rows offered first) through the form, the second's
            // through the library; each billed at `parts`, or at what is open where empty.
            const auto billBoth = [&](const std::vector<std::string>& parts) {
                auto form = invoiceForm();
                for (int row = 1; row <= lineCount; ++row) {
                    ASSERT_EQ(cell(*form, row, InvoiceCol::DeliveryNo), deliveries[0]);
                    form->clickCell("Flex", row, InvoiceCol::Selected);
                    if (!parts.empty()) form->typeCell("Flex", row, InvoiceCol::InvoiceQty, parts[row - 1]);
                }
                chooseTaxCode(*form);
                const double discount = Testing::TypeFooterDiscount(*form, c, "txtFCDiscPercent");
                const double tax = Text::Val(form->text("txtTaxAmount"));
                std::vector<double> shownAmounts;
                for (int row = 1; row <= lineCount; ++row)
                    shownAmounts.push_back(Text::Val(cell(*form, row, InvoiceCol::FCAmount)));
                form->trigger("Process");
                ASSERT_EQ(label(*form, "lblStatus"), "Processed");
                const std::string invoice = form->text("txtInvoiceNo");
                const std::string built = libraryInvoice(deliveries[1], parts, discount,
                                                         Text::Val(form->text("txtFCDiscPercent")));
                ASSERT_FALSE(built.empty());
                const auto invoiceLines = [&](const std::string& figure, const std::string& which = "1 = 1") {
                    return stored("Sales_Invoice_Detail", "Sales_Inv_No", invoice, figure, which);
                };

                EXPECT_GT(discount, 0);
                EXPECT_NEAR(invoiceLines("Sales_Inv_Overall_Disc_Amount"), discount, 1e-9);
                EXPECT_EQ(invoiceLines("Sales_Inv_Overall_Disc_Amount", "FOC_Flag <> 0"), 0);
                const double base = invoiceLines("Sales_Inv_Item_Amount - COALESCE(Sales_Inv_Overall_Disc_Amount, 0)",
                                                 "TaxType = 'Taxable'");
                EXPECT_NEAR(tax, Text::RoundHalfAway(base * 5 / 100, 2), 1e-9) << "taxed on " << base;
                const auto master = [&](const std::string& number, const char* figure) {
                    return stored("Sales_Invoice_Master", "Sales_Inv_No", number, figure);
                };
                for (const std::string& number : {invoice, built}) {
                    SCOPED_TRACE(number == invoice ? "by the form" : "by the library");
                    EXPECT_NEAR(master(number, "Sales_Inv_SubTotal"), Text::Val(form->text("txtFCSubTotal")), 1e-9);
                    EXPECT_NEAR(master(number, "Sales_Inv_Disc_Amount"), discount, 1e-9);
                    EXPECT_NEAR(master(number, "Sales_Inv_Tax_Amount"), tax, 1e-9);
                    EXPECT_NEAR(master(number, "Sales_Inv_Total_Amount"), Text::Val(form->text("txtFCTotalAmt")), 1e-9);
                    EXPECT_NEAR(posted(number, "DCHOIN41102", "Debit"), discount, 1e-9);
                    EXPECT_NEAR(posted(number, "DCHOLI21005", "Credit"), tax, 1e-9);
                    EXPECT_NEAR(db().scalar("SELECT SUM(ARL_Debit_Amount) FROM Accounts_Receivable_Ledger WHERE"
                                            " Document_No = ?",
                                            {number})
                                    .toDouble(),
                                Text::Val(form->text("txtFCTotalAmt")), 1e-9);
                    Db::Recordset line = db().query(
                        "SELECT Sales_Inv_Item_Amount, Sales_Inv_Overall_Disc_Amount FROM Sales_Invoice_Detail"
                        " WHERE Sales_Inv_No = ? ORDER BY SL_No",
                        {number});
                    Db::Recordset shown = db().query(
                        "SELECT Sales_Inv_Overall_Disc_Amount FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ?"
                        " ORDER BY SL_No",
                        {invoice});
                    ASSERT_EQ(line.recordCount(), shownAmounts.size());
                    for (size_t i = 0; i < shownAmounts.size(); ++i, line.moveNext(), shown.moveNext()) {
                        EXPECT_NEAR(line["Sales_Inv_Item_Amount"].toDouble(), shownAmounts[i], 1e-9) << i;
                        EXPECT_NEAR(line["Sales_Inv_Overall_Disc_Amount"].toDouble(),
                                    shown["Sales_Inv_Overall_Disc_Amount"].toDouble(), 1e-9)
                            << i;
                    }
                }
            };
            if (!inParts) {
                billBoth({});
                continue;
            }
            billBoth(halves);
            billBoth({});  // the parts that complete the lines
        }
    }
}

// A return of each kind of source, the source made twice for every case: one brought back through
// the window, the other through the library alone, each in a part, a part of what is left and the
// completing part. Each return stores, and its memo credits, the figures the window showed for the
// same keys, and the parts add up to what the source charged.
TEST_P(SalesSpreadFormTest, EachKindOfReturnStoresAndCreditsWhatTheWindowShows) {
    // The fitting and the survey come back as goods that hold no stock: a service is never returned.
    db().execute("UPDATE Item_Master SET Item_Type = 1 WHERE Item_Code IN ('DCSV1', 'DCSV2')");
    db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1");
    ProgramTesting::WorkUnderBooksSetup();
    db().execute("UPDATE Customer_Master SET Currency_Code = 'usd'");
    const ReturnSource kinds[] = {
        {"an invoice its order made", "Sales Invoice", "INV", true, "Sales_Invoice", "Sales_Inv",
         [&](const Spread& c) {
             return orderMade(c, "Credit", true, true, false, "Sales_Invoice_Master", "Sales_Inv_No");
         }},
        {"a delivery its order made", "Delivery Note", "DEL", false, "Delivery", "Delivery",
         [&](const Spread& c) { return orderMade(c, "Credit", true, false, false, "Delivery_Master", "Delivery_No"); }},
        {"a memo its cash order made", "Cash Memo", "CHM", true, "Cash_Memo", "Cash_Memo",
         [&](const Spread& c) { return orderMade(c, "Cash", false, false, true, "Cash_Memo_Master", "Cash_Memo_No"); }},
        {"a cash memo", "Cash Memo", "CHM", true, "Cash_Memo", "Cash_Memo",
         [&](const Spread& c) {
             db().execute("UPDATE Customer_Master SET Customer_Payment_Type = 'Cash'");
             return libraryMemo(c, discountOf(c));
         }},
        {"a direct delivery", "Direct Delivery Note", "DDL", false, "Direct_Delivery", "Direct_Delivery",
         [&](const Spread& c) {
             db().execute("UPDATE Customer_Master SET Customer_Payment_Type = 'Credit'");
             return libraryDirectDelivery(c, discountOf(c));
         }},
    };
    const double parts[] = {0.5, 0.25, 0.25};  // a part, a part of the rest, the completing part
    for (const ReturnSource& k : kinds) {
        for (const Spread& c : Spreads()) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            const std::string shownSource = k.make(c), builtSource = k.make(c);
            ASSERT_FALSE(shownSource.empty());
            ASSERT_FALSE(builtSource.empty());
            double returned = 0;  // the parts' sub totals less their discounts
            double credited = 0;  // the parts' discounts
            for (double part : parts) {
                SCOPED_TRACE(part);
                std::vector<std::string> quantities;
                for (const TypedLine& line : c.lines) quantities.push_back(Text::CStr(Text::Val(line.qty) * part));
                const ShownReturn shown = windowReturn(k, shownSource, quantities);
                expectStoredAsShown(shown.number, shown, k.credited);
                const std::string built = libraryReturn(k, builtSource, quantities);
                ASSERT_FALSE(built.empty());
                expectStoredAsShown(built, shown, k.credited);
                returned += shown.subTotal - shown.discount;
                credited += shown.discount;
            }
            // An invoice's and a memo's discount goes back with their lines; a delivery's is netted.
            EXPECT_NEAR(credited, k.credited ? discountOf(c) : 0, 1e-9);
            const std::string charged = std::string(k.number) + "_SubTotal - " + k.number + "_Disc_Amount";
            EXPECT_NEAR(returned, stored((std::string(k.stem) + "_Master").c_str(), (std::string(k.number) + "_No").c_str(),
                                         shownSource, charged),
                        1e-9);
        }
    }
}

AMB_DATABASE_TEST_SUITE(SalesSpreadFormTest);

}  // namespace
