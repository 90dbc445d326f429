// A purchase document's footer discount spread over its lines, typed through the forms on both
// engines: what the form shows (the discount, the tax on the taxable lines less their shares, the
// total) is what the lines store and what the ledger is posted, whatever the lines: a free line
// last, odd cents, half off, a single line. The cash purchase and the invoice post themselves; an
// order posts what the invoice that bills it takes of its shares.

#include <QRadioButton>

#include <string>
#include <vector>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"
#include "Main/Testing/SpreadCases.h"
#include "Platform/Text/Convert.h"

namespace {

namespace CashCol = AMBPurchase::CashPurchaseGrid;
namespace OrderCol = AMBPurchase::LPOGrid;

using Spread = Testing::SpreadCase;
using TypedLine = Testing::SpreadLine;

// The fitting is exempted, the survey and the bolt taxable.
const std::vector<Spread>& Spreads() {
    static const std::vector<Spread> spreads = {
        // Failed on the cash purchase while the form took the percentage of every taxable line, the
        // free one too (13.50 shown for 14.00), and while choosing the free unit left the line in the
        // shown sub total.
        {"a free line last", {{"SV2", "2", "50.01"}, {"SV1", "1", "99.99"}, {"IT1", "1", "50", true, true}}, "10", ""},
        // 5 % of 13.32 is 0.67: 0.33 on each line of 6.66 leaves a cent, which the last priced line
        // takes, never the free one.
        {"a free line last after a cent left",
         {{"SV2", "2", "3.33"}, {"SV1", "1", "6.66"}, {"IT1", "1", "5", true, true}},
         "5",
         ""},
        {"odd cents", {{"IT1", "1", "3.33"}, {"SV1", "1", "3.33"}, {"SV2", "1", "3.33"}}, "", "1"},
        {"50 % off", {{"IT1", "1", "0.25"}, {"SV1", "1", "0.25"}, {"SV2", "1", "0.51"}}, "50", ""},
        {"a single line", {{"IT1", "7", "2.98"}}, "3.5", ""},
    };
    return spreads;
}

// Where a form's grid holds what is typed of a line.
struct LineColumns {
    int item, quantity, price, unit;
};

class PurchaseSpreadFormTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    void SetUpCase() override {
        PurchaseFormTest::SetUpCase();
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type)"
                     " VALUES ('DCSV1', 'DC', 'Fitting', 1, 'Exempted', 'FIFO'), ('DCSV2', 'DC', 'Survey', 1, 'Taxable',"
                     " 'FIFO')");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag)"
                     " VALUES ('DCSV1', 1, 'Job', 1, 1, 0), ('DCSV2', 1, 'Job', 1, 1, 0), ('DCIT1', 3, 'Sample', 1, 0, 1)");
    }
    // A figure summed over a document's lines, those `which` picks.
    double stored(const char* table, const char* key, const std::string& document, const std::string& figure,
                  const std::string& which = "1 = 1") {
        return number(std::string("SELECT COALESCE(SUM(") + figure + "), 0) FROM " + table + " WHERE " + key +
                          " = ? AND " + which,
                      {document});
    }
    double posted(const std::string& document, const std::string& account, const char* side) {
        return number(std::string("SELECT COALESCE(SUM(GL_") + side + "_Amount), 0) FROM General_Ledger WHERE "
                      "Document_No = ? AND Account_No = " + account,
                      {document});
    }
    double owed() { return number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV001'"); }
    static void chooseVendor(Testing::FormDriver& form) {
        form.form().activateWindow();
        QApplication::processEvents();
        form.type("txtVendorCode", "V001");
        form.pressEnter("txtVendorCode");
    }
    static void typeLines(Testing::FormDriver& form, const Spread& c, const LineColumns& col) {
        int row = 1;
        for (const TypedLine& line : c.lines) {
            form.typeCell("Flex", row, col.item, line.item);
            flex(form).FinishEditing(true);
            form.typeCell("Flex", row, col.quantity, line.qty);
            form.typeCell("Flex", row, col.price, line.price);
            if (line.free) form.typeCell("Flex", row, col.unit, "Sample");
            ++row;
        }
    }
    // The tax the lines' stored figures give at 10 %.
    static double taxOn(double base) { return Text::RoundHalfEven(base * 10 / 100, 2); }
    // The order typed on its form, its discount too where given, processed; its number.
    std::string processedOrder(const Spread& c, bool discounted, double* discount = nullptr, double* tax = nullptr,
                               double* total = nullptr) {
        auto form = std::make_unique<Testing::FormDriver>("frmLPO");
        chooseVendor(*form);
        typeLines(*form, c, {OrderCol::ItemCode, OrderCol::Quantity, OrderCol::UnitPrice, OrderCol::Unit});
        lookUp(*form, "imgTaxCode", "P10");
        const double shown = discounted ? Testing::TypeFooterDiscount(*form, c, "txtFCDiscPercent") : 0;
        if (discount) *discount = shown;
        if (tax) *tax = Text::Val(form->text("txtTaxAmount"));
        if (total) *total = Text::Val(label(*form, "lblFCNetTotal"));
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        return form->text("txtLPONo");
    }
    // The purchase invoice form with the order's lines loaded, ticked as offered, and a reference.
    static std::unique_ptr<Testing::FormDriver> invoiceOf(const std::string& order, const std::string& reference) {
        auto form = std::make_unique<Testing::FormDriver>("frmPurchaseInvoice");
        form->find<QRadioButton>("OpnType(1)").click();
        lookUp(*form, "imgPOLookup", order.substr(7));
        form->type("txtRefNo", reference);
        return form;
    }
};

TEST_P(PurchaseSpreadFormTest, TheCashPurchaseShowsTheSharesItStoresAndPosts) {
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<Testing::FormDriver>("frmCashPurchase");
        chooseVendor(*form);
        form->type("txtRefno", "INV-9");
        typeLines(*form, c, {CashCol::ItemCode, CashCol::Quantity, CashCol::FCUnitPrice, CashCol::Unit});
        lookUp(*form, "imgTaxCode", "P10");
        const double discount = Testing::TypeFooterDiscount(*form, c, "txtFcDiscPercent");
        const double tax = Text::Val(form->text("txtTaxAmount"));
        const double total = Text::Val(label(*form, "lblFCNetTotal"));
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string document = form->text("txtCMNo");
        const auto lines = [&](const std::string& figure, const std::string& which = "1 = 1") {
            return stored("Cash_Purchase_Detail", "Cash_Pur_Inv_No", document, figure, which);
        };

        EXPECT_GT(discount, 0);
        EXPECT_NEAR(lines("Cash_Pur_Inv_Overall_Disc_Amount"), discount, 1e-9);
        EXPECT_EQ(lines("Cash_Pur_Inv_Overall_Disc_Amount", "FOC_Flag <> 0"), 0);
        const double base =
            lines("Cash_Pur_Inv_Item_Amount - COALESCE(Cash_Pur_Inv_Overall_Disc_Amount, 0)", "TaxType = 'Taxable'");
        EXPECT_NEAR(tax, taxOn(base), 1e-9) << "taxed on " << base;
        EXPECT_NEAR(posted(document, "'DCHOLI21005'", "Debit"), tax, 1e-9);
        EXPECT_NEAR(posted(document,
                           "(SELECT Cash_Memo_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = 'DC' "
                           "AND Branch_Prefix = 'HO')",
                           "Credit"),
                    total, 1e-9);
    }
}

// The order stores the shares and the tax it shows, a free line no share, and the invoice that
// bills it whole owes the vendor the order's total less the tax its free lines carry.
TEST_P(PurchaseSpreadFormTest, TheOrderStoresTheSharesItShowsAndItsBillOwesWhatItCharges) {
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        double discount = 0, tax = 0, total = 0;
        const std::string order = processedOrder(c, true, &discount, &tax, &total);
        const auto lines = [&](const std::string& figure, const std::string& which = "1 = 1") {
            return stored("LPO_Detail", "LPO_No", order, figure, which);
        };

        EXPECT_GT(discount, 0);
        EXPECT_NEAR(lines("LPO_Overall_FC_Disc"), discount, 1e-9);
        EXPECT_EQ(lines("LPO_Overall_FC_Disc", "FOC_Flag <> 0"), 0);
        const double base = lines("LPO_FCItem_Amount - COALESCE(LPO_Overall_FC_Disc, 0)", "TaxType = 'Taxable'");
        EXPECT_NEAR(tax, taxOn(base), 1e-9) << "taxed on " << base;
        EXPECT_NEAR(number("SELECT LPO_TaxAmount FROM LPO_Master WHERE LPO_No = ?", {order}), tax, 1e-9);

        const double net = lines("LPO_FCItem_Amount - COALESCE(LPO_Overall_FC_Disc, 0)", "FOC_Flag = 0");
        EXPECT_NEAR(total, net + tax, 1e-9);
        // The order charges a free line's tax as well; its bill owes nothing for a free line.
        const double charged = net + taxOn(lines("LPO_FCItem_Amount - COALESCE(LPO_Overall_FC_Disc, 0)",
                                                 "FOC_Flag = 0 AND TaxType = 'Taxable'"));
        const double before = owed();
        auto bill = invoiceOf(order, std::string("INV-") + c.name);
        EXPECT_NEAR(Text::Val(label(*bill, "lblFCNetTotal")), charged, 1e-9);
        bill->trigger("Process");
        ASSERT_EQ(label(*bill, "lblStatus"), "Processed");
        EXPECT_NEAR(owed() - before, charged, 1e-9);
    }
}

// The invoice's own discount over an order's lines: the shares stored, the discount posted and
// what the vendor is owed are what the form shows.
TEST_P(PurchaseSpreadFormTest, TheInvoiceShowsTheSharesItStoresAndPosts) {
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        auto form = invoiceOf(processedOrder(c, false), std::string("INV-") + c.name);
        const double discount = Testing::TypeFooterDiscount(*form, c, "txtFCDiscPercent");
        const double total = Text::Val(label(*form, "lblFCNetTotal"));
        const double before = owed();
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string invoice = form->text("txtPInvNo");
        const auto lines = [&](const std::string& figure, const std::string& which = "1 = 1") {
            return stored("Purchase_Invoice_Detail", "Purchase_Inv_No", invoice, figure, which);
        };

        EXPECT_GT(discount, 0);
        EXPECT_NEAR(lines("Purchase_Inv_Overall_FC_Disc_Amount"), discount, 1e-9);
        EXPECT_EQ(lines("Purchase_Inv_Overall_FC_Disc_Amount", "FOC_Flag <> 0"), 0);
        EXPECT_NEAR(posted(invoice,
                           "(SELECT Discount_Account_No FROM Default_Purchase_Preferences WHERE Company_Prefix = "
                           "'DC' AND Branch_Prefix = 'HO')",
                           "Credit"),
                    discount, 1e-9);
        EXPECT_NEAR(owed() - before, total, 1e-9);
    }
}

AMB_DATABASE_TEST_SUITE(PurchaseSpreadFormTest);

}  // namespace
