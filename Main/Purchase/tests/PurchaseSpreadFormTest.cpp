// A purchase document's footer discount spread over its lines, typed through the forms on both
// engines: what the form shows (the discount, the tax on the taxable lines less their shares, the
// total) is what the lines store and what the ledger is posted, whatever the lines: a free line
// last, odd cents, half off, a single line, a code of two authorities, a line received in parts, a
// half cent. The cash purchase, the receipt and the invoice post themselves; an order posts what the
// invoice that bills it takes of its shares. The same keys through the libraries alone, with no
// window, store and post the same figures to the cent.

#include <QRadioButton>

#include <algorithm>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"
#include "Main/Testing/SpreadCases.h"
#include "Platform/Text/Convert.h"

namespace {

namespace CashCol = AMBPurchase::CashPurchaseGrid;
namespace OrderCol = AMBPurchase::LPOGrid;
namespace ReceiptCol = AMBPurchase::GRNGrid;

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
        // 6 % to the state and 4 % to the city.
        {"taxable under a code of two authorities", {{"SV2", "3", "10.01"}, {"IT1", "2", "7.77"}}, "10", "", "P64"},
        // A receipt takes 1 of the survey's 3 and 4 of the bolt's 7 first; the next one the rest.
        {"part of a line and its completing part",
         {{"SV2", "3", "3.33", true, false, "1"}, {"SV1", "2", "1.01"}, {"IT1", "7", "2.98", true, false, "4"}},
         "5",
         ""},
        // 0.05 over two lines of 1.28 gives 0.025 each: 0.03, and the last the rest; the survey's
        // 1.25 at 10 % is 0.125: 0.13.
        {"a half cent away from zero", {{"SV2", "1", "1.28"}, {"SV1", "1", "1.28"}}, "", "0.05"},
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
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOP64', 'State and city', 10, 'Purchase')");
        db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
                     " VALUES ('DC', 'HO', 'DCHOST6', 'State', 6, 'DCHOLI21005'), ('DC', 'HO', 'DCHOCT4', 'City', 4,"
                     " 'DCHOLI21003')");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOP64', 'DCHOST6', 'State', 6), ('DCHOP64', 'DCHOCT4', 'City', 4)");
    }
    // A figure summed over a document's lines, those `which` picks.
    double stored(const char* table, const char* key, const std::string& document, const std::string& figure,
                  const std::string& which = "1 = 1") {
        return number(std::string("SELECT COALESCE(SUM(") + figure + "), 0) FROM " + table + " WHERE " + key +
                          " = ? AND " + which,
                      {document});
    }
    // Two documents' lines held to each other figure by figure, to the cent, in line order.
    void expectLinesAlike(const char* detail, const char* key, const std::string& byForm, const std::string& byLibrary,
                          const std::vector<const char*>& figures) {
        std::string columns;
        for (const char* figure : figures) columns += std::string(columns.empty() ? "" : ", ") + figure;
        const auto linesOf = [&](const std::string& number) {
            return db().query("SELECT " + columns + " FROM " + detail + " WHERE " + key + " = ? ORDER BY SL_No", {number});
        };
        Db::Recordset a = linesOf(byForm);
        Db::Recordset b = linesOf(byLibrary);
        ASSERT_EQ(b.recordCount(), a.recordCount());
        for (; !a.eof(); a.moveNext(), b.moveNext())
            for (const char* figure : figures) EXPECT_NEAR(b[figure].toDouble(), a[figure].toDouble(), 1e-9) << figure;
    }
    double posted(const std::string& document, const std::string& account, const char* side) {
        return number(std::string("SELECT COALESCE(SUM(GL_") + side + "_Amount), 0) FROM General_Ledger WHERE "
                      "Document_No = ? AND Account_No = " + account,
                      {document});
    }
    // A document built by the library alone on this branch's vendor, on the test's connection, its
    // header as the form stored `stored`'s.
    void asTheFormStored(AMBPurchase::PurchaseDocumentProperties& document, const Db::Recordset& stored) {
        document.ConnectionString = connectionString();
        document.AdoConnectionObject = &db();
        document.CompanyPrefix = "DC";
        document.BranchPrefix = "HO";
        document.DocumentPrefix = stored["Document_Prefix"].toString();
        document.VendorCode = "DCV001";
        document.CurrencyCode = stored["Currency_Code"].toString();
    }
    // The tax a document debited its authorities with.
    double taxPosted(const std::string& document) {
        return number("SELECT COALESCE(SUM(GL_Debit_Amount), 0) FROM General_Ledger WHERE Document_No = ? AND"
                      " Account_No IN ('DCHOLI21005', 'DCHOLI21003')",
                      {document});
    }
    // A document's lines' figures, as the form and the library alike store them.
    std::vector<std::vector<double>> storedLines(const std::string& table, const std::string& key,
                                                 const std::string& document, const std::vector<std::string>& figures) {
        std::string columns;
        for (const std::string& figure : figures) columns += (columns.empty() ? "" : ", ") + figure;
        std::vector<std::vector<double>> lines;
        for (Db::Recordset r = db().query("SELECT " + columns + " FROM " + table + " WHERE " + key +
                                              " = ? ORDER BY SL_No",
                                          {document});
             !r.eof(); r.moveNext()) {
            lines.emplace_back();
            for (size_t c = 0; c < figures.size(); ++c) lines.back().push_back(r.field(c).isNull() ? 0 : r.field(c).toDouble());
        }
        return lines;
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
    // The tax the lines' stored figures give at 10 %, halves away from zero.
    static double taxOn(double base) { return AMBAccounts::MoneyRounded(base * 10 / 100, 2); }
    // The order typed on its form, its discount too where given, processed: its number and what
    // the form showed.
    struct ShownOrder {
        std::string number;
        double subTotal = 0, discount = 0, tax = 0, total = 0;
    };
    ShownOrder processedOrder(const Spread& c, bool discounted) {
        auto form = std::make_unique<Testing::FormDriver>("frmLPO");
        chooseVendor(*form);
        typeLines(*form, c, {OrderCol::ItemCode, OrderCol::Quantity, OrderCol::UnitPrice, OrderCol::Unit});
        lookUp(*form, "imgTaxCode", c.taxCode);
        ShownOrder shown;
        shown.discount = discounted ? Testing::TypeFooterDiscount(*form, c, "txtFCDiscPercent") : 0;
        shown.subTotal = Text::Val(label(*form, "lblFCSubTotal"));
        shown.tax = Text::Val(form->text("txtTaxAmount"));
        shown.total = Text::Val(label(*form, "lblFCNetTotal"));
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        shown.number = form->text("txtLPONo");
        return shown;
    }
    // The case's order built and processed by the library alone, its header and each line's item,
    // unit and account as the form stored `shown`'s, its discount the amount the form showed; its
    // number.
    std::string libraryOrder(const Spread& c, const ShownOrder& shown) {
        GridModel::Grid g(static_cast<int>(c.lines.size()) + 2, OrderCol::Columns);
        Db::Recordset typed = db().query("SELECT * FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No", {shown.number});
        int row = 1;
        for (const TypedLine& line : c.lines) {
            const std::string period = typed["Period_Type"].isNull() ? "" : typed["Period_Type"].toString();
            g.setText(row, OrderCol::ItemCode, line.item);
            g.setText(row, OrderCol::ItemName, typed["Item_Name"].toString());
            g.setText(row, OrderCol::Unit, typed["Unit_Name"].toString() + (period.empty() ? "" : "-" + period));
            g.setText(row, OrderCol::UnitCode, typed["Unit_Code"].toString());
            g.setText(row, OrderCol::UnitQty, Text::CStr(typed["Unit_Qty"].toDouble()));
            g.setText(row, OrderCol::Quantity, line.qty);
            g.setText(row, OrderCol::UnitPrice, line.price);
            g.setText(row, OrderCol::FreeOfCharge, line.free ? "1" : "0");
            g.setText(row, OrderCol::Taxable, typed["TaxType"].toString() == "Taxable" ? "1" : "0");
            g.setText(row, OrderCol::AccountNo, typed["Account_No"].toString());
            typed.moveNext();
            ++row;
        }
        const Db::Recordset stored = db().query("SELECT * FROM LPO_Master WHERE LPO_No = ?", {shown.number});
        AMBPurchase::LPO o;
        asTheFormStored(o, stored);
        o.VendorName = stored["Vendor_Name"].toString();
        o.LPODate = stored["LPO_Date"].toDateTime();
        o.LPODueDate = stored["LPO_Due_Date"].toDateTime();
        o.LPODiscountPercent = stored["LPO_Discount_Percent"].toDouble();
        o.LPODiscountAmount = o.LPOFCDiscountAmount = shown.discount;
        o.TaxCode = stored["TaxCode"].toString();
        o.LPOTaxPercent = 10;
        o.LastUpdate = Text::DateTime::now();
        o.GridName = &g;
        // Processing reads the saved order through a connection of its own: the save is committed first.
        for (const auto& verb : {&AMBPurchase::LPO::Create_LPO, &AMBPurchase::LPO::Process_LPO}) {
            Db::Transaction transaction(db());
            if (!(o.*verb)()) {
                ADD_FAILURE() << o.ErrDesc();
                return {};
            }
            transaction.commit();
        }
        return o.LPONo;
    }
    // The order's offer received on the receipt form, each line's part first where the case gives
    // one and the rest by a second receipt, each processed: their numbers and what each form showed.
    struct ShownReceipt {
        std::string number;
        double subTotal = 0, withTax = 0;
    };
    std::vector<ShownReceipt> receivedOnForm(const Spread& c, const std::string& order) {
        std::vector<ShownReceipt> receipts;
        for (int round = 0; round < (inParts(c) ? 2 : 1); ++round) {
            auto form = std::make_unique<Testing::FormDriver>("frmGRN");
            pickOrder(*form, order);
            int row = 1;
            for (const TypedLine& line : c.lines) {
                if (round == 1 && line.part.empty()) continue;  // received whole by the first
                if (round == 0 && !line.part.empty())
                    form->typeCell("Flex", row, ReceiptCol::ReceivedQty, line.part);
                else
                    tick(*form, row);
                ++row;
            }
            form->type("txtRefNo", "DN-" + std::to_string(round));
            receipts.push_back({.subTotal = Text::Val(form->text("lblSubTotal")),
                                .withTax = Text::Val(form->text("lblFCSubTotal"))});
            form->trigger("Process");
            EXPECT_EQ(label(*form, "lblStatus"), "Processed");
            receipts.back().number = form->text("txtGRNNo");
        }
        return receipts;
    }
    static bool inParts(const Spread& c) {
        for (const TypedLine& line : c.lines)
            if (!line.part.empty()) return true;
        return false;
    }
    // The same receipts of the order by the library alone: its offer as the receipt form lays it
    // out, each receipt's header as the form stored `shown`'s; their numbers.
    std::vector<std::string> libraryReceipts(const Spread& c, const std::string& order,
                                             const std::vector<ShownReceipt>& shown) {
        const Db::Recordset header = db().query("SELECT * FROM LPO_Master WHERE LPO_No = ?", {order});
        std::vector<std::string> numbers;
        for (size_t round = 0; round < shown.size(); ++round) {
            Db::Recordset offered = db().query("SELECT * FROM LPO_Detail WHERE LPO_No = ? AND Received_Qty < LPO_Qty"
                                               " ORDER BY SL_No",
                                               {order});
            GridModel::Grid g(static_cast<int>(offered.recordCount()) + 2, ReceiptCol::Columns);
            size_t typed = 0;
            for (int row = 1; !offered.eof(); offered.moveNext(), ++row) {
                while (round == 1 && c.lines[typed].part.empty()) ++typed;
                const TypedLine& line = c.lines[typed++];
                const double left = offered["LPO_Qty"].toDouble() - offered["Received_Qty"].toDouble();
                const auto figure = [&](const char* column) {
                    return Text::CStr(offered[column].isNull() ? 0 : offered[column].toDouble());
                };
                g.setText(row, ReceiptCol::Tick, "-1");
                g.setText(row, ReceiptCol::ItemCode, line.item);
                g.setText(row, ReceiptCol::ItemName, offered["Item_Name"].toString());
                g.setText(row, ReceiptCol::Unit, offered["Unit_Name"].toString());
                g.setText(row, ReceiptCol::UnitCode, offered["Unit_Code"].toString());
                g.setText(row, ReceiptCol::UnitQty, figure("Unit_Qty"));
                g.setText(row, ReceiptCol::OrderedQty, figure("LPO_Qty"));
                g.setText(row, ReceiptCol::ReceivedQty, round == 0 && !line.part.empty() ? line.part : Text::CStr(left));
                g.setText(row, ReceiptCol::LocationName, "Location1");
                g.setText(row, ReceiptCol::LocationCode, "1");
                g.setText(row, ReceiptCol::OrderLine, figure("SL_No"));
                g.setText(row, ReceiptCol::AccountNo, offered["Account_No"].toString());
                g.setText(row, ReceiptCol::FreeOfCharge, line.free ? "1" : "0");
                g.setText(row, ReceiptCol::OverallDiscount, figure("LPO_Overall_Disc"));
                g.setText(row, ReceiptCol::OverallFCDiscount, figure("LPO_Overall_FC_Disc"));
                g.setText(row, ReceiptCol::TaxType, offered["TaxType"].toString());
                g.setText(row, ReceiptCol::TaxRate, Text::CStr(header["LPO_TaxRate"].toDouble()));
            }
            const Db::Recordset stored =
                db().query("SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?", {shown[round].number});
            AMBPurchase::GRN n;
            asTheFormStored(n, stored);
            n.CurrencySymbol = "$";
            n.ExchangeRate = 1;
            n.GRNDate = stored["GRN_Date"].toDateTime();
            n.OrderDate = header["LPO_Date"].toDateTime();
            n.GRNRefDocumentNo = order;
            n.GRNRefDocumentPrefix = "LPO";
            n.VendorName = header["Vendor_Name"].toString();
            n.VendorRefDocumentNo = "DN-" + std::to_string(round);
            n.GridName = &g;
            n.TaxCode = header["TaxCode"].toString();
            n.TaxType = "GRN";
            n.TaxPercent = header["LPO_TaxRate"].toDouble();
            n.PurchaseLogPrefix = "PLG";
            n.StockMovementPrefix = "STM";
            n.LastUpdate = Text::DateTime::now();
            Db::Transaction transaction(db());
            if (!n.Create_GRN() || !n.ProcessGRN()) {
                ADD_FAILURE() << n.ErrDesc();
                return numbers;
            }
            transaction.commit();
            numbers.push_back(n.GRNNo);
        }
        return numbers;
    }
    // The case's cash purchase built and processed by the library alone, its header as the form
    // stored `shown`'s and its discount the amount the form shows; its number.
    std::string libraryPurchase(const Spread& c, double discount, const std::string& shown) {
        GridModel::Grid g(static_cast<int>(c.lines.size()) + 2, CashCol::Columns);
        int row = 1;
        for (const TypedLine& line : c.lines) {
            const bool stock = line.item == "IT1";
            const std::string card =
                db().scalar("SELECT TaxType FROM Item_Master WHERE Item_Code = ?", {"DC" + line.item}).toString();
            g.setText(row, CashCol::ItemCode, line.item);
            g.setText(row, CashCol::ItemName, line.item);
            g.setText(row, CashCol::UnitCode, line.free ? "3" : stock ? "2" : "1");
            g.setText(row, CashCol::Unit, line.free ? "Sample" : stock ? "Box" : "Job");
            g.setText(row, CashCol::UnitQty, stock && !line.free ? "12" : "1");
            g.setText(row, CashCol::Quantity, line.qty);
            g.setText(row, CashCol::FCUnitPrice, line.price);
            g.setText(row, CashCol::FreeOfCharge, line.free ? "1" : "0");
            g.setText(row, CashCol::TaxType, card);
            g.setText(row, CashCol::LocationName, stock ? "Location1" : "");
            g.setText(row, CashCol::LocationCode, stock ? "1" : "");
            ++row;
        }
        const Db::Recordset stored = db().query("SELECT * FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {shown});
        AMBPurchase::CashPurchase p;
        asTheFormStored(p, stored);
        p.VendorRefInvoiceNo = "INV-10";
        p.ExchangeRate = 1;
        p.CashPurInvDate = p.VendorRefInvoiceDate = stored["Cash_Pur_Inv_Date"].toDateTime();
        p.Purchase_Type = stored["Purchase_Type"].toString();
        p.Payment_Type = "Cash";
        p.TaxCode = std::string("DCHO") + c.taxCode;
        p.TaxPercent = 10;
        p.TaxType = "CP";
        p.CashPurInvFCDiscAmount = p.CashPurInvDiscAmount = discount;
        p.PurchaseLogPrefix = "PLG";
        p.StockMovementPrefix = "STM";
        p.LastUpdate = Text::DateTime::now();
        p.GridName = &g;
        Db::Transaction transaction(db());
        if (!p.Create_Cash_Purchase_Invoice() || !p.Process_Cash_Purchase()) {
            ADD_FAILURE() << p.ErrDesc();
            return {};
        }
        transaction.commit();
        return p.CashPurInvNo;
    }
    // The tax a document credited its authorities with.
    double taxCredited(const std::string& document) {
        return number("SELECT COALESCE(SUM(GL_Credit_Amount), 0) FROM General_Ledger WHERE Document_No = ? AND"
                      " Account_No IN ('DCHOLI21005', 'DCHOLI21003')",
                      {document});
    }
    // Every line of the order received on the receipt form; the note's number.
    std::string receivedWhole(const std::string& order) {
        auto note = std::make_unique<Testing::FormDriver>("frmGRN");
        note->form().activateWindow();
        QApplication::processEvents();
        lookUp(*note, "ImgOrderLookup", order);
        Toolkit::GridView& view = flex(*note);
        for (int row = 1; row < view.grid().rows() && !view.grid().text(row, AMBPurchase::GRNGrid::ItemName).empty();
             ++row) {
            view.grid().setCurrentCell(row, AMBPurchase::GRNGrid::Tick);
            view.EditCell();
            QApplication::processEvents();
        }
        note->type("txtRefNo", "DN-1");
        note->trigger("Process");
        EXPECT_EQ(label(*note, "lblStatus"), "Processed");
        return note->text("txtGRNNo");
    }
    // The vendor's receipt lines offered to a new bill, those of `note` ticked.
    void offerReceipt(GridModel::Grid& g, const std::string& note) {
        namespace BillCol = AMBPurchase::PurchaseInvoiceGrid;
        AMBPurchase::PurchaseInvoice offer;
        offer.ConnectionString = connectionString();
        offer.CompanyPrefix = "DC";
        offer.BranchPrefix = "HO";
        offer.VendorCode = "DCV001";
        offer.Purchase_Type = "Item";
        offer.PInvoiceGridName = &g;
        ASSERT_TRUE(offer.Get_GRN_details()) << offer.ErrDesc();
        for (int r = 1; r < g.rows(); ++r) g.setText(r, BillCol::Tick, g.text(r, BillCol::GRNNo) == note ? "-1" : "0");
    }
    // A bill of the lines the grid ticks, its discount the amount given, saved and processed by the
    // library alone; its number.
    std::string libraryBillOf(GridModel::Grid& g, double discount, const std::string& reference) {
        AMBPurchase::PurchaseInvoice bill;
        bill.ConnectionString = connectionString();
        bill.AdoConnectionObject = &db();
        bill.InvoiceType = bill.RefInvoiceType = "GRN";
        bill.CompanyPrefix = "DC";
        bill.BranchPrefix = "HO";
        bill.DocumentPrefix = "PIV";
        bill.VendorCode = "DCV001";
        bill.VendorName = "Harbour Supplies";
        bill.CurrencyCode = "USD";
        bill.CurrencySymbol = "$";
        bill.PurchaseInvDate = bill.VendorRefInvoiceDate = Text::DateTime::now().datePart();
        bill.VendorRefInvoiceNo = reference;
        bill.Purchase_Type = "Item";
        bill.PurchaseInvFCDiscAmount = bill.PurchaseInvDiscAmount = discount;
        bill.LastUpdate = Text::DateTime::now();
        bill.PInvoiceGridName = &g;
        Db::Transaction transaction(db());
        if (!bill.Create_Purchase_Invoice() || !bill.Process_Invoice()) {
            ADD_FAILURE() << bill.ErrDesc();
            return {};
        }
        transaction.commit();
        return bill.PurchaseInvNo;
    }
    // What the document moved on the purchase accrual.
    double accrualMoved(const std::string& document) {
        return posted(document, "(SELECT Pur_Accrual_Account_No FROM Default_Purchase_Preferences WHERE Company_Prefix"
                                " = 'DC' AND Branch_Prefix = 'HO')",
                      "Debit") -
               posted(document, "(SELECT Pur_Accrual_Account_No FROM Default_Purchase_Preferences WHERE Company_Prefix"
                                " = 'DC' AND Branch_Prefix = 'HO')",
                      "Credit");
    }
    // What the return form showed of a return it processed.
    struct ShownReturn {
        std::string number;
        double subTotal = 0, tax = 0, total = 0;
    };
    // The return form against the source of the kind shown as `identity`, every offered line ticked
    // whole, processed.
    ShownReturn formReturn(const char* kind, const std::string& identity) {
        namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;
        auto form = std::make_unique<Testing::FormDriver>("frmPurchaseReturn");
        form->choose("cboReference", kind);
        lookUp(*form, "imgRefNo", identity);
        GridModel::Grid& g = grid(*form);
        for (int row = 1; row < g.rows() && !g.text(row, ReturnCol::ItemCode).empty(); ++row)
            form->clickCell("Flex", row, ReturnCol::Tick);
        ShownReturn shown{.subTotal = Text::Val(form->text("txtFCSubTotal")),
                          .tax = Text::Val(form->text("txtTaxAmount")),
                          .total = Text::Val(form->text("txtFCTotalAmt"))};
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        shown.number = form->text("txtPurRetNo");
        return shown;
    }
    // The whole of the source `source` (a bill, "INV", or a receipt) returned by the library alone,
    // its lines as the return form offers them, at the tax and the locations of the return `like`;
    // its number.
    std::string libraryReturn(const char* refType, const std::string& source, const std::string& like) {
        namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;
        const bool bill = std::string(refType) == "INV";
        Db::Recordset line = db().query(
            bill ? "SELECT Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, Purchase_Inv_Qty AS Qty,"
                   " Purchase_Inv_Unit_Price AS Price, Purchase_Inv_Item_FC_Disc_Amount AS Disc, PO_FC_Disc_Amount AS"
                   " Overall, Purchase_Inv_Overall_FC_Disc_Amount AS Invoice, TaxType FROM Purchase_Invoice_Detail WHERE"
                   " Purchase_Inv_No = ? ORDER BY SL_No"
                 : "SELECT Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, grn_qty AS Qty, GRN_Unit_Price AS"
                   " Price, GRN_FC_Item_Disc_Amount AS Disc, PO_Overall_FC_Disc AS Overall, 0 AS Invoice, TaxType FROM"
                   " Goods_Receive_Detail WHERE GRN_No = ? ORDER BY SL_No",
            {source});
        Db::Recordset located = db().query(
            "SELECT Location_Name, location_ID FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ? ORDER BY SL_No", {like});
        GridModel::Grid g(static_cast<int>(line.recordCount()) + 2, ReturnCol::Columns);
        const auto value = [&](const char* column) { return line[column].isNull() ? 0.0 : line[column].toDouble(); };
        for (int r = 1; !line.eof(); line.moveNext(), located.moveNext(), ++r) {
            const double qty = value("Qty");
            g.setText(r, ReturnCol::Tick, "-1");
            g.setText(r, ReturnCol::ItemCode, line["Item_Code"].toString().substr(2));
            g.setText(r, ReturnCol::ItemName, line["Item_Name"].toString());
            g.setText(r, ReturnCol::UnitCode, Text::CStr(value("Unit_Code")));
            g.setText(r, ReturnCol::Unit, line["Unit_Name"].toString());
            g.setText(r, ReturnCol::UnitQty, Text::CStr(value("Unit_Qty")));
            g.setText(r, ReturnCol::Quantity, Text::CStr(qty));
            g.setText(r, ReturnCol::FCUnitPrice, Text::CStr(value("Price")));
            g.setText(r, ReturnCol::FCUnitDiscount, Text::CStr(value("Disc")));
            g.setText(r, ReturnCol::FCOverallDiscountPerUnit, Text::CStr(value("Overall") / qty));
            g.setText(r, ReturnCol::FCInvoiceDiscountPerUnit, Text::CStr(value("Invoice") / qty));
            g.setText(r, ReturnCol::TaxType, line["TaxType"].toString());
            if (!located.eof()) {
                g.setText(r, ReturnCol::LocationName, located["Location_Name"].toString());
                g.setText(r, ReturnCol::LocationCode, located["location_ID"].toString());
            }
            AMBPurchase::WorkOutReturnLine(g, r, 2);
        }
        const Db::Recordset tax =
            db().query("SELECT TaxCode, PR_TaxRate FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {like});
        AMBPurchase::PurchaseReturn r;
        r.ConnectionString = connectionString();
        r.AdoConnectionObject = &db();
        r.CompanyPrefix = "DC";
        r.BranchPrefix = "HO";
        r.DocumentPrefix = Toolkit::GetDocumentPrefix("409", "HO");
        r.CurrencyCode = "USD";
        r.CurrencySymbol = "$";
        r.ExchangeRate = 1;
        r.PurchaseRtnDate = Text::DateTime::now().datePart();
        r.VendorCode = "DCV001";
        r.VendorName = "Harbour Supplies";
        r.PurchaseRtnRefNo = r.Refno = source.substr(7);
        r.Ref_Doc_Type = refType;
        r.TaxCode = tax["TaxCode"].isNull() ? std::string() : tax["TaxCode"].toString();
        r.TaxPercent = tax["PR_TaxRate"].toDouble();
        r.TaxType = "PR";
        r.PurRetGridName = &g;
        r.StockMovementPrefix = Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, "HO");
        r.LastUpdate = Text::DateTime::now();
        Db::Transaction transaction(db());
        if (!r.Create_Purchase_Rtn() || !r.UpdateReturnSource() || !r.Process_Return()) {
            ADD_FAILURE() << r.ErrDesc();
            return {};
        }
        transaction.commit();
        return r.PurchaseRtnNo;
    }
    // A bill of the order's lines as the invoice offers them, its discount the amount the form
    // shows, saved and processed by the library alone; its number.
    std::string libraryBill(const std::string& order, double discount, const std::string& reference) {
        namespace BillCol = AMBPurchase::PurchaseInvoiceGrid;
        GridModel::Grid g(2, BillCol::Columns);
        AMBPurchase::PurchaseInvoice bill;
        bill.ConnectionString = connectionString();
        bill.AdoConnectionObject = &db();
        bill.InvoiceType = bill.RefInvoiceType = "LPO";
        bill.PONo = order;
        bill.PInvoiceGridName = &g;
        if (!bill.Get_PO_details()) {
            ADD_FAILURE() << bill.ErrDesc();
            return {};
        }
        const Db::Recordset ordered = db().query("SELECT LPO_Date FROM LPO_Master WHERE LPO_No = ?", {order});
        bill.PODate = ordered["LPO_Date"].toDateTime();
        bill.CompanyPrefix = "DC";
        bill.BranchPrefix = "HO";
        bill.DocumentPrefix = "PIV";
        bill.PurchaseInvDate = bill.VendorRefInvoiceDate = Text::DateTime::now().datePart();
        bill.VendorRefInvoiceNo = reference;
        bill.Purchase_Type = "Item";
        bill.CurrencySymbol = "$";
        bill.PurchaseInvFCDiscAmount = bill.PurchaseInvDiscAmount = discount;
        bill.LastUpdate = Text::DateTime::now();
        Db::Transaction transaction(db());
        if (!bill.Create_Purchase_Invoice() || !bill.Process_Invoice()) {
            ADD_FAILURE() << bill.ErrDesc();
            return {};
        }
        transaction.commit();
        return bill.PurchaseInvNo;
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
        lookUp(*form, "imgTaxCode", c.taxCode);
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
        const std::string cashAccount = "(SELECT Cash_Memo_Account_No FROM Default_Account_Preferences WHERE "
                                        "Company_Prefix = 'DC' AND Branch_Prefix = 'HO')";
        EXPECT_NEAR(taxPosted(document), tax, 1e-9);
        EXPECT_NEAR(posted(document, cashAccount, "Credit"), total, 1e-9);

        // The same keys through the library alone store and post to the cent what the form showed.
        const std::string built = libraryPurchase(c, discount, document);
        ASSERT_FALSE(built.empty());
        const auto master = [&](const std::string& number, const char* figure) {
            return stored("Cash_Purchase_Master", "Cash_Pur_Inv_No", number, figure);
        };
        EXPECT_NEAR(master(built, "Cash_Pur_Inv_FC_SubTotal"), Text::Val(label(*form, "lblFCSubTotal")), 1e-9);
        EXPECT_NEAR(master(built, "Cash_Pur_Inv_FC_Disc_Amount"), discount, 1e-9);
        EXPECT_NEAR(master(built, "CP_TaxAmount"), tax, 1e-9);
        EXPECT_NEAR(master(built, "Cash_Pur_Inv_FC_Amount"), total, 1e-9);
        expectLinesAlike("Cash_Purchase_Detail", "Cash_Pur_Inv_No", document, built,
                         {"Cash_Pur_Inv_Item_Amount", "Cash_Pur_Inv_Overall_Disc_Amount"});
        EXPECT_NEAR(taxPosted(built), tax, 1e-9);
        EXPECT_NEAR(posted(built, cashAccount, "Credit"), total, 1e-9);
    }
}

// The order stores the shares and the tax it shows, a free line no share, and the invoice that
// bills it whole owes the vendor the order's total less the tax its free lines carry.
TEST_P(PurchaseSpreadFormTest, TheOrderStoresTheSharesItShowsAndItsBillOwesWhatItCharges) {
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        const ShownOrder shown = processedOrder(c, true);
        const std::string& order = shown.number;
        const double discount = shown.discount, tax = shown.tax, total = shown.total;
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

        // The same keys through the library alone store to the cent what the form showed.
        const std::string built = libraryOrder(c, shown);
        ASSERT_FALSE(built.empty());
        const auto master = [&](const char* figure) { return stored("LPO_Master", "LPO_No", built, figure); };
        EXPECT_NEAR(master("LPO_FC_Subtotal"), shown.subTotal, 1e-9);
        EXPECT_NEAR(master("LPO_FC_Discount_Amount"), discount, 1e-9);
        EXPECT_NEAR(master("LPO_TaxAmount"), tax, 1e-9);
        EXPECT_NEAR(master("LPO_FC_Total_Amount"), total, 1e-9);
        const std::vector<std::string> figures = {"LPO_FCItem_Amount", "LPO_Overall_FC_Disc"};
        EXPECT_EQ(storedLines("LPO_Detail", "LPO_No", built, figures), storedLines("LPO_Detail", "LPO_No", order, figures));
    }
}

// The receipt of the order's offer, whole or a part of a line and then its completing part: what
// the form shows (the sub total, and with the lines' tax) is what the note stores and posts, and
// the same keys through the libraries alone (the order and its receipts) store and post it too.
TEST_P(PurchaseSpreadFormTest, TheReceiptOfTheOrdersOfferStoresAndPostsWhatItShows) {
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        const ShownOrder order = processedOrder(c, true);
        const std::vector<ShownReceipt> receipts = receivedOnForm(c, order.number);
        ASSERT_EQ(receipts.size(), inParts(c) ? 2u : 1u);
        const std::vector<std::string> figures = {"GRN_FC_Item_Amount", "PO_Overall_FC_Disc", "GRN_Item_Amount",
                                                  "PO_Overall_Disc"};
        double received = 0, shares = 0, tax = 0;
        for (const ShownReceipt& receipt : receipts) {
            SCOPED_TRACE(receipt.number);
            const auto master = [&](const char* figure) {
                return stored("Goods_Receive_Master", "GRN_No", receipt.number, figure);
            };
            EXPECT_NEAR(master("GRN_SubTotal"), receipt.subTotal, 1e-9);
            const double net = master("GRN_Total_Amount");
            EXPECT_NEAR(net, receipt.subTotal - master("GRN_Discount_Amount"), 1e-9);
            // The lines debit their net amounts and credit them with their tax, which the authorities
            // take.
            EXPECT_NEAR(taxPosted(receipt.number), receipt.withTax - receipt.subTotal, 1e-9);
            EXPECT_NEAR(number("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?", {receipt.number}),
                        receipt.withTax - master("GRN_Discount_Amount"), 1e-9);
            received += receipt.subTotal;
            shares += master("GRN_Discount_Amount");
            tax += receipt.withTax - receipt.subTotal;
        }
        // The parts add up to the order: its lines' amounts (free ones too) and shares.
        EXPECT_NEAR(received, stored("LPO_Detail", "LPO_No", order.number, "LPO_FCItem_Amount"), 1e-9);
        EXPECT_NEAR(shares, order.discount, 1e-9);

        const std::vector<std::string> built = libraryReceipts(c, libraryOrder(c, order), receipts);
        ASSERT_EQ(built.size(), receipts.size());
        for (size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(built[i]);
            const auto master = [&](const std::string& number, const char* figure) {
                return stored("Goods_Receive_Master", "GRN_No", number, figure);
            };
            EXPECT_NEAR(master(built[i], "GRN_SubTotal"), receipts[i].subTotal, 1e-9);
            for (const char* figure : {"GRN_FC_SubTotal", "GRN_Discount_Amount", "GRN_Total_Amount"})
                EXPECT_NEAR(master(built[i], figure), master(receipts[i].number, figure), 1e-9) << figure;
            EXPECT_EQ(storedLines("Goods_Receive_Detail", "GRN_No", built[i], figures),
                      storedLines("Goods_Receive_Detail", "GRN_No", receipts[i].number, figures));
            EXPECT_NEAR(taxPosted(built[i]), receipts[i].withTax - receipts[i].subTotal, 1e-9);
        }
        EXPECT_GT(tax, 0);
    }
}

// The invoice's own discount over an order's lines billed ahead: the shares stored, the discount
// posted and what the vendor is owed are what the form shows; the same keys through the library
// alone, on an order of the same lines, store and post them to the cent.
TEST_P(PurchaseSpreadFormTest, TheInvoiceShowsTheSharesItStoresAndPosts) {
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        const std::string reference = std::string("INV-") + c.name;
        auto form = invoiceOf(processedOrder(c, false).number, reference);
        const double discount = Testing::TypeFooterDiscount(*form, c, "txtFCDiscPercent");
        const double subTotal = Text::Val(label(*form, "lblFCSubTotal"));
        const double total = Text::Val(label(*form, "lblFCNetTotal"));
        const double before = owed();
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string invoice = form->text("txtPInvNo");
        const auto lines = [&](const std::string& number, const std::string& figure, const std::string& which = "1 = 1") {
            return stored("Purchase_Invoice_Detail", "Purchase_Inv_No", number, figure, which);
        };
        const std::string discountAccount = "(SELECT Discount_Account_No FROM Default_Purchase_Preferences WHERE "
                                            "Company_Prefix = 'DC' AND Branch_Prefix = 'HO')";

        EXPECT_GT(discount, 0);
        EXPECT_NEAR(lines(invoice, "Purchase_Inv_Overall_FC_Disc_Amount"), discount, 1e-9);
        EXPECT_EQ(lines(invoice, "Purchase_Inv_Overall_FC_Disc_Amount", "FOC_Flag <> 0"), 0);
        EXPECT_NEAR(posted(invoice, discountAccount, "Credit"), discount, 1e-9);
        EXPECT_NEAR(owed() - before, total, 1e-9);

        const double owedBefore = owed();
        const std::string built = libraryBill(processedOrder(c, false).number, discount, reference + "-L");
        ASSERT_FALSE(built.empty());
        const auto master = [&](const std::string& number, const char* figure) {
            return stored("Purchase_Invoice_Master", "Purchase_Inv_No", number, figure);
        };
        for (const std::string& number : {invoice, built}) {
            SCOPED_TRACE(number);
            EXPECT_NEAR(master(number, "Purchase_Inv_FC_SubTotal"), subTotal, 1e-9);
            EXPECT_NEAR(master(number, "Purchase_Inv_FC_Disc_Amount"), discount, 1e-9);
            EXPECT_NEAR(master(number, "Purchase_Inv_FC_Amount"), total, 1e-9);
        }
        expectLinesAlike("Purchase_Invoice_Detail", "Purchase_Inv_No", invoice, built,
                         {"Purchase_Inv_FC_Item_Amount", "Purchase_Inv_Overall_FC_Disc_Amount", "PO_FC_Disc_Amount"});
        EXPECT_NEAR(posted(built, discountAccount, "Credit"), discount, 1e-9);
        EXPECT_NEAR(taxPosted(built), taxPosted(invoice), 1e-9);
        EXPECT_NEAR(owed() - owedBefore, total, 1e-9);
    }
}

// A bill of a receipt's offer: what the form shows is what it stores and what it clears of the
// accrual the receipt credited; the same keys through the library alone, on a receipt of the same
// order, store it to the cent. A third receipt billed in parts by the library, one of each line
// first and the rest as the form offers it, clears its accrual once, to the cent.
TEST_P(PurchaseSpreadFormTest, TheBillOfAReceiptShowsWhatItStoresAndClearsItsAccrualOnceInParts) {
    namespace BillCol = AMBPurchase::PurchaseInvoiceGrid;
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        const std::string note = receivedWhole(processedOrder(c, true).number);
        auto form = std::make_unique<Testing::FormDriver>("frmPurchaseInvoice");
        chooseVendor(*form);
        GridModel::Grid& g = grid(*form);
        for (int row = 1; row < g.rows(); ++row) {
            if (g.text(row, BillCol::GRNNo) != note) continue;
            flex(*form).setFocus();
            g.setCurrentCell(row, BillCol::Tick);
            flex(*form).EditCell();
            QApplication::processEvents();
        }
        form->type("txtRefNo", std::string("R-") + c.name);
        const double discount = Testing::TypeFooterDiscount(*form, c, "txtFCDiscPercent");
        const double subTotal = Text::Val(label(*form, "lblFCSubTotal"));
        const double total = Text::Val(label(*form, "lblFCNetTotal"));
        const double before = owed();
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string invoice = form->text("txtPInvNo");
        EXPECT_GT(discount, 0);
        EXPECT_NEAR(owed() - before, total, 1e-9);
        EXPECT_NEAR(stored("Purchase_Invoice_Detail", "Purchase_Inv_No", invoice, "Purchase_Inv_Overall_FC_Disc_Amount"),
                    discount, 1e-9);
        // At the receipt's prices the bill clears what the receipt credited, no more.
        EXPECT_NEAR(accrualMoved(note) + accrualMoved(invoice), 0, 1e-9);

        const std::string sameNote = receivedWhole(processedOrder(c, true).number);
        GridModel::Grid offered(2, BillCol::Columns);
        offerReceipt(offered, sameNote);
        const std::string built = libraryBillOf(offered, discount, std::string("L-") + c.name);
        ASSERT_FALSE(built.empty());
        const auto master = [&](const std::string& number, const char* figure) {
            return stored("Purchase_Invoice_Master", "Purchase_Inv_No", number, figure);
        };
        for (const std::string& number : {invoice, built}) {
            SCOPED_TRACE(number);
            EXPECT_NEAR(master(number, "Purchase_Inv_FC_SubTotal"), subTotal, 1e-9);
            EXPECT_NEAR(master(number, "Purchase_Inv_FC_Disc_Amount"), discount, 1e-9);
            EXPECT_NEAR(master(number, "Purchase_Inv_FC_Amount"), total, 1e-9);
        }
        expectLinesAlike("Purchase_Invoice_Detail", "Purchase_Inv_No", invoice, built,
                         {"Purchase_Inv_FC_Item_Amount", "Purchase_Inv_Overall_FC_Disc_Amount", "PO_FC_Disc_Amount",
                          "GRN_FC_Item_Amount"});
        EXPECT_NEAR(accrualMoved(sameNote) + accrualMoved(built), 0, 1e-9);

        // One of each line first, typed over the offered row, then the rest the offer leaves.
        const std::string partNote = receivedWhole(processedOrder(c, true).number);
        GridModel::Grid parts(2, BillCol::Columns);
        offerReceipt(parts, partNote);
        bool split = false;
        for (int r = 1; r < parts.rows(); ++r) {
            if (!parts.isTicked(r, BillCol::Tick)) continue;
            if (parts.value(r, BillCol::Quantity) <= 1) {
                parts.setText(r, BillCol::Tick, "0");
                continue;
            }
            split = true;
            parts.setText(r, BillCol::Quantity, "1");
            AMBPurchase::WorkOutInvoiceLine(parts, r, 2);
        }
        std::vector<std::string> bills;
        if (split) bills.push_back(libraryBillOf(parts, 0, std::string("P1-") + c.name));
        GridModel::Grid rest(2, BillCol::Columns);
        offerReceipt(rest, partNote);
        bills.push_back(libraryBillOf(rest, 0, std::string("P2-") + c.name));
        double cleared = accrualMoved(partNote);
        for (const std::string& bill : bills) {
            ASSERT_FALSE(bill.empty());
            cleared += accrualMoved(bill);
        }
        EXPECT_NEAR(cleared, 0, 1e-9) << bills.size() << " bills";
        EXPECT_EQ(bills.size(), std::string(c.name) == "a single line" || split ? 2u : 1u);
        EXPECT_EQ(number("SELECT COUNT(*) FROM Goods_Receive_Detail WHERE GRN_No = ? AND COALESCE(Invoiced_Flag, 0) = 0",
                         {partNote}),
                  0);
    }
}

// A return of a whole bill and of a whole receipt: what the return form shows is what it stores
// and what it takes back off the accrual; the same keys through the library alone, on a bill and a
// receipt of the same order, store and post it to the cent.
TEST_P(PurchaseSpreadFormTest, TheReturnShowsWhatItStoresAndPosts) {
    namespace BillCol = AMBPurchase::PurchaseInvoiceGrid;
    struct Source {
        const char* kind;
        const char* refType;
    };
    for (const Spread& c : Spreads()) {
        SCOPED_TRACE(c.name);
        for (const Source& from : {Source{"Purchase Invoice", "INV"}, Source{"Purchase Receive", "REC"}}) {
            SCOPED_TRACE(from.kind);
            const bool bill = std::string(from.refType) == "INV";
            // Its source: the order received whole, and billed whole where a bill is returned.
            std::string note;
            const auto sourceOf = [&] {
                note = receivedWhole(processedOrder(c, true).number);
                if (!bill) return note;
                GridModel::Grid offered(2, BillCol::Columns);
                offerReceipt(offered, note);
                return libraryBillOf(offered, 0, std::string("B-") + c.name);
            };
            const std::string source = sourceOf();
            ASSERT_FALSE(source.empty());
            const std::string formNote = note;
            const ShownReturn shown = formReturn(from.kind, source.substr(7));
            const auto master = [&](const std::string& number, const char* figure) {
                return stored("Purchase_Return_Master", "Purchase_Rtn_No", number, figure);
            };
            const std::string accrual = "(SELECT Pur_Accrual_Account_No FROM Default_Purchase_Preferences WHERE"
                                        " Company_Prefix = 'DC' AND Branch_Prefix = 'HO')";
            const std::string freeGoods = "(SELECT FOC_Account_No FROM Default_Purchase_Preferences WHERE"
                                          " Company_Prefix = 'DC' AND Branch_Prefix = 'HO')";
            const std::string built = libraryReturn(from.refType, sourceOf(), shown.number);
            ASSERT_FALSE(built.empty());
            for (const auto& [number, received] : {std::pair{shown.number, formNote}, std::pair{built, note}}) {
                SCOPED_TRACE(number);
                EXPECT_NEAR(master(number, "Purchase_Rtn_FC_SubTotal"), shown.subTotal, 1e-9);
                EXPECT_NEAR(master(number, "PR_TaxAmount"), shown.tax, 1e-9);
                EXPECT_NEAR(master(number, "Purchase_Rtn_FC_Amount"), shown.total, 1e-9);
                EXPECT_NEAR(posted(number, accrual, "Debit"), shown.subTotal + shown.tax, 1e-9);
                // A free line goes back off the free-goods account with what its receipt credited it,
                // worth and tax, never to the vendor; the tax goes back with the vendor's.
                EXPECT_NEAR(posted(number, freeGoods, "Debit"), posted(received, freeGoods, "Credit"), 1e-9);
                const double freeWorth = stored("Purchase_Return_Detail", "Purchase_Rtn_No", number,
                                                "purchase_rtn_item_amount", "FOC_Flag <> 0");
                EXPECT_NEAR(taxCredited(number), shown.tax + posted(number, freeGoods, "Debit") - freeWorth, 1e-9);
            }
            expectLinesAlike("Purchase_Return_Detail", "Purchase_Rtn_No", shown.number, built,
                             {"purchase_rtn_FC_item_amount", "Purchase_Rtn_Overall_FC_Disc_Amount"});
        }
    }
}

AMB_DATABASE_TEST_SUITE(PurchaseSpreadFormTest);

}  // namespace
