// New on every document form, with typing on it: the save question with Cancel first, as closing
// asks it; Cancel keeps the typing, No gives it up for a new document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Database/Invariants/BalancedTest.h"
#include "Main/Shell/FormLibraries.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/FormRegistry.h"

namespace {

struct TypedForm {
    const char* form;
    const char* box;   // a box typing marks the form changed in
    const char* name;  // the document's name in the question
    bool opensBeforeNew = false;  // New makes the window ready for a document
};

const std::vector<TypedForm> kDocumentForms = {
    {"frmSalesOrder", "txtPONo", "Sales Order"},
    {"frmDelivery", "txtDeliveryRefNo", "Delivery Note"},
    {"frmSalesInvoice", "txtRefNo", "Sales Invoice"},
    {"frmCashMemo", "txtCustomerName", "Cash Memo"},
    {"frmLPO", "txtRFQNo", "LPO"},
    {"frmGRN", "txtRefNo", "GRN"},
    {"frmPurchaseInvoice", "txtRefNo", "Purchase Invoice"},
    {"frmCashPurchase", "txtRefno", "Cash Purchase"},
    {"frmVouchers", "txtRefNo", "Voucher"},
    {"frmDebitCreditNote", "txtComments", "Voucher"},
    {"frmReceipt", "txtComments", "Receipt"},
    {"frmPayment", "txtComments", "Payment"},
    {"frmBankTransaction", "txtReference", "Bank Transaction"},
    {"frmBankReconciliation", "txtComments", "Bank Reconciliation"},
    {"frmInventoryAdjustment", "txtComments", "Inventory Adjustment", true},
};

class NewRecordQuestionTest : public ProgramTesting::DocumentFormTestOn<Invariants::BalancedTest> {
protected:
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        Shell::RegisterFormLibraries(Toolkit::Forms());
        askSaveQuestion(true);
    }
};

TEST_P(NewRecordQuestionTest, NewAsksBeforeItDropsTypingAndCancelKeepsIt) {
    for (const TypedForm& t : kDocumentForms) {
        SCOPED_TRACE(t.form);
        Testing::FormDriver form(t.form);
        if (t.opensBeforeNew) form.trigger("New");
        form.type(t.box, "Kept 7");
        const Prompt::Message question{"Do you want to Save changes this " + std::string(t.name) + " ? ", "Ambrel",
                                       Prompt::Buttons::YesNoCancel, Prompt::Icon::Question,
                                       Prompt::DefaultButton::Third};
        prompter().expectMessage(question, Prompt::Answer::Cancel);
        form.trigger("New");
        prompter().verifyAllAnswered();
        EXPECT_EQ(form.text(t.box), "Kept 7");

        prompter().expectMessage(question, Prompt::Answer::No);
        form.trigger("New");
        prompter().verifyAllAnswered();
        EXPECT_EQ(form.text(t.box), "");
        form.trigger("New");  // nothing typed: no question
        form.form().close();
        EXPECT_FALSE(form.isOpen());
    }
}

AMB_DATABASE_TEST_SUITE(NewRecordQuestionTest);

}  // namespace
