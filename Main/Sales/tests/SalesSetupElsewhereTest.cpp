// Two copies of the program on one set of books, each with its own program state and connections:
// machine 2 has a sales window open, its sources typed before it, while machine 1 changes the
// set-up. Machine 2's save is refused once and its window rebuilt on the set-up the books now hold,
// every line and box typed kept; after its next save and its processing the window shows what was
// stored.

#include <QApplication>
#include <QLineEdit>

#include <memory>
#include <string>

#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/tests/OrderFormFixture.h"
#include "Main/Testing/SetupElsewhere.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace {

using MastersTesting::AnswerNextLookup;
using ProgramTesting::SetupChange;
using Window = std::unique_ptr<Testing::FormDriver>;

constexpr const char* kComment = "Left at the gate";

// A sales kind as its window is typed and its master row stores it. Each window is typed on line 1
// with a quantity and a comment; the taxed kinds take tax code T20 while the books charge sales tax.
struct SalesKind {
    const char* formName;
    const char* master;
    const char* numberColumn;
    const char* numberBox;
    const char* totalColumn;
    int quantityColumn;
    double quantity;
    const char* taxColumn = nullptr;  // none: the kind takes no tax
    const char* rateColumn = nullptr;
    bool rateFromSource = false;  // taxed as its source was, whatever the code's rate now
};

const SalesKind kOrder{"frmSalesOrder", "Sales_Order_Master", "Sales_Ord_No", "txtOrderNo",
                       "Sales_Ord_FC_Total_Amount", AMBSales::SalesOrderGrid::Qty, 10};
const SalesKind kDelivery{"frmDelivery", "Delivery_Master", "Delivery_No", "txtDeliveryNo",
                          "Delivery_FC_Total_Amount", AMBSales::DeliveryGrid::Qty, 4};
const SalesKind kDirectDelivery{"frmDirectDelivery", "Direct_Delivery_Master", "Direct_Delivery_No", "txtDeliveryNo",
                                "Direct_Delivery_FC_Total_Amount", AMBSales::DirectDeliveryGrid::Qty, 4};
const SalesKind kInvoice{"frmSalesInvoice", "Sales_Invoice_Master", "Sales_Inv_No", "txtInvoiceNo",
                         "Sales_Inv_FC_Total_Amount", AMBSales::InvoiceGrid::InvoiceQty, 3,
                         "Sales_Inv_Tax_Amount", "Sales_Inv_Tax_Percent"};
const SalesKind kReturn{"frmSalesReturn", "Sales_Return_Master", "Sales_Rtn_No", "txtReturnNo",
                        "Sales_Rtn_FC_Total_Amount", AMBSales::SalesReturnGrid::ReturnQty, 2,
                        "TaxAmount", "TaxRate", true};

// Besides the order forms' items and customer: the bolt is taxable and the changes' set-up stands.
class SalesSetupElsewhereTest : public OrderFormTesting::OrderFormFixture {
protected:
    void SetUpCase() override {
        OrderFormFixture::SetUpCase();
        db().execute("UPDATE Item_Master SET TaxType = 'Taxable' WHERE Item_Code = 'DCIT1'");
        ProgramTesting::AddChangeableSetup(db());
    }

    // Machine 2 as the program starts it, with sales tax charged from the start unless the change
    // is the one that begins charging it.
    void startMachine(const SetupChange& c) {
        if (taxedAtStart(c)) {
            db().execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = 1");
            ProgramTesting::LoadProgramGlobals();
        }
        setGlobals();
    }
    static bool taxedAtStart(const SetupChange& c) { return !c.turnsSalesTaxOn; }
    static void click(Testing::FormDriver& form, const char* button) {
        QWidget& image = form.find<QWidget>(button);
        image.metaObject()->invokeMethod(&image, "click");
    }
    static void chooseTaxCode(Testing::FormDriver& form) {
        AnswerNextLookup("T20");
        click(form, "imgTaxCode");
    }
    static void comment(Testing::FormDriver& form) {
        form.form().activateWindow();
        QApplication::processEvents();
        form.type("txtComments", kComment);
    }

public:
    // ---- each kind typed, its sources typed and processed first ----
    Window typedOrder(const SetupChange&) {
        Window form = open(kOrder.formName);
        chooseCustomer(*form, "C001");
        typeOrderLine(*form, 1, "IT1", "10", "12.5");
        comment(*form);
        return form;
    }
    Window typedDelivery(const SetupChange&) {
        const std::string order = processedOrder({{"10", "12.5"}});
        Window form = open(kDelivery.formName);
        AnswerNextLookup(order);
        click(*form, "imgDocumentNo");
        QApplication::processEvents();
        form->typeCell("Flex", 1, kDelivery.quantityColumn, "4");
        comment(*form);
        return form;
    }
    Window typedDirectDelivery(const SetupChange&) {
        Window form = open(kDirectDelivery.formName);
        chooseCustomer(*form, "C001");
        form->typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::ItemCode, "IT1");
        form->typeCell("Flex", 1, kDirectDelivery.quantityColumn, "4");
        form->typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::FCUnitPrice, "12.5");
        comment(*form);
        return form;
    }
    // The invoice of a delivery of 3 bolts at 12.50 (the first open to bill, since each case bills
    // the whole of its own).
    Window typedInvoice(const SetupChange& c) {
        delivered(processedOrder({{"10", "12.5"}}), {"3"});
        Window form = invoiceForm();
        form->clickCell("Flex", 1, AMBSales::InvoiceGrid::Selected);
        form->typeCell("Flex", 1, kInvoice.quantityColumn, "3");
        if (taxedAtStart(c)) chooseTaxCode(*form);
        comment(*form);
        return form;
    }
    // A return of 2 of the 3 bolts an invoice billed.
    Window typedReturn(const SetupChange& c) {
        Window invoice = typedInvoice(c);
        invoice->trigger("Process");
        EXPECT_EQ(label(*invoice, "lblStatus"), "Processed");
        const std::string invoiceNo = invoice->text(kInvoice.numberBox);
        Window form = open(kReturn.formName);
        form->choose("cboReference", "Sales Invoice");
        AnswerNextLookup(invoiceNo);
        click(*form, "imgRefNo");
        form->typeCell("Flex", 1, kReturn.quantityColumn, "2");
        comment(*form);
        return form;
    }

protected:
    // ---- what the window shows against what the books hold ----
    std::string storedFigure(const SalesKind& kind, const char* column, const std::string& number, int digits) {
        return Text::FormatDecimal(db().scalar(std::string("SELECT ") + column + " FROM " + kind.master + " WHERE " +
                                                   kind.numberColumn + " = ?",
                                               {number})
                                       .toDouble(),
                                   digits);
    }
    void expectShowsStored(Testing::FormDriver& form, const SalesKind& kind, const SetupChange& c) {
        const std::string number = form.text(kind.numberBox);
        EXPECT_EQ(form.text("txtFCTotalAmt"), storedFigure(kind, kind.totalColumn, number, c.digits));
        EXPECT_EQ(form.text("txtComments"), kComment);
        if (!kind.taxColumn) return;
        EXPECT_EQ(form.text("txtTaxAmount"), storedFigure(kind, kind.taxColumn, number, c.digits));
        EXPECT_EQ(Text::Val(form.text("txtTaxRate")), Text::Val(storedFigure(kind, kind.rateColumn, number, 2)));
        EXPECT_EQ(Text::Val(storedFigure(kind, kind.rateColumn, number, 2)), rateDue(kind, c));
    }
    // The books' rate, or the source's where the kind is taxed as its source was.
    static double rateDue(const SalesKind& kind, const SetupChange& c) {
        if (kind.rateFromSource) return taxedAtStart(c) ? 20 : 0;
        return c.rate;
    }
    // Processing, the questions the kind asks answered as a user would.
    void process(Testing::FormDriver& form, const SalesKind& kind, const SetupChange& c) {
        const bool memo = std::string(c.what) != "a memo preference";  // the credit memo still raised
        if (&kind == &kReturn && memo)
            prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                                     Prompt::Answer::No);
        if (&kind == &kReturn && !memo)
            prompter().expectMessageText(
                "\"Generate and Print Credit Memo\" is off in the Sales Preferences: processing brings the goods back "
                "into stock but does not credit the customer with " +
                    form.text("txtTotalAmt") +
                    ". The customer's account and \"Accounts Receivable\" keep the amount, and \"Sales Returns\" and "
                    "the tax accounts do not move. Settle it with a credit memo to the customer, or tick the preference "
                    "before processing.\n\nProcess it all the same?",
                Prompt::Answer::Yes);
        form.trigger("Process");
        prompter().verifyAllAnswered();
    }

    void acrossEveryChange(const SalesKind& kind, Window (SalesSetupElsewhereTest::*typed)(const SetupChange&)) {
        SCOPED_TRACE(kind.formName);
        ProgramTesting::AcrossEverySetupChange(
            db(), prompter(),
            {.start = [this](const SetupChange& c) { startMachine(c); },
             .typed = [this, typed](const SetupChange& c) { return (this->*typed)(c); },
             .refused = [&](const SetupChange& c, Testing::FormDriver& form) {
                 // Rebuilt on the books' set-up, the typing kept.
                 EXPECT_EQ(grid(form).value(1, kind.quantityColumn), kind.quantity);
                 EXPECT_EQ(form.text("txtComments"), kComment);
                 if (form.form().findChild<QLineEdit*>("txtCustomerCode")) {
                     EXPECT_EQ(form.text("txtCustomerCode"), "C001");
                 }
                 if (kind.taxColumn && !kind.rateFromSource && taxedAtStart(c)) {
                     EXPECT_EQ(form.text("txtTaxCode"), "T20");
                 }
                 if (kind.taxColumn && !kind.rateFromSource) {
                     EXPECT_TRUE(form.find<QLineEdit>("txtTaxCode").isEnabled());
                     if (c.turnsSalesTaxOn) chooseTaxCode(form);
                 }
                 if (kind.taxColumn) {
                     EXPECT_EQ(Text::Val(form.text("txtTaxRate")), rateDue(kind, c));
                 }
                 const std::string total = form.text("txtFCTotalAmt");
                 EXPECT_EQ(total, Text::FormatDecimal(Text::Val(total), c.digits));

                 // The next save stores what the window shows.
                 form.trigger("Save");
                 ASSERT_EQ(label(form, "lblStatus"), "Saved");
                 EXPECT_EQ(form.text("txtFCTotalAmt"), total);
                 expectShowsStored(form, kind, c);
                 process(form, kind, c);
                 ASSERT_EQ(label(form, "lblStatus"), "Processed");
                 expectShowsStored(form, kind, c);
             }});
    }
};

TEST_P(SalesSetupElsewhereTest, AnOpenOrderFollowsTheSetUpAndShowsWhatItStored) {
    acrossEveryChange(kOrder, &SalesSetupElsewhereTest::typedOrder);
}

TEST_P(SalesSetupElsewhereTest, AnOpenDeliveryFollowsTheSetUpAndShowsWhatItStored) {
    acrossEveryChange(kDelivery, &SalesSetupElsewhereTest::typedDelivery);
}

TEST_P(SalesSetupElsewhereTest, AnOpenDirectDeliveryFollowsTheSetUpAndShowsWhatItStored) {
    acrossEveryChange(kDirectDelivery, &SalesSetupElsewhereTest::typedDirectDelivery);
}

TEST_P(SalesSetupElsewhereTest, AnOpenInvoiceFollowsTheSetUpAndShowsWhatItStored) {
    acrossEveryChange(kInvoice, &SalesSetupElsewhereTest::typedInvoice);
}

TEST_P(SalesSetupElsewhereTest, AnOpenReturnFollowsTheSetUpAndShowsWhatItStored) {
    acrossEveryChange(kReturn, &SalesSetupElsewhereTest::typedReturn);
}

AMB_DATABASE_TEST_SUITE(SalesSetupElsewhereTest);

}  // namespace
