// Opening forms by right number: the branch's preference check, the form of each right, and
// the child window that is already open.

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

#include "MainWindowFixture.h"

namespace {

using ProgramTesting::Information;

// The texts are tested by their first character, so an unused one must be an empty string and
// never null.
struct RightCase {
    const char* name;
    int32_t rightsNo;
    const char* preparation;  // SQL run on the seeded preferences first; "" for none
    const char* message;      // "" when the user is told nothing
    const char* opens;        // "" when nothing opens
};

// A preference counts as not set when it is null, empty or only blanks, or when its whole row is
// gone. Right 305 has no form but is still checked: it is silent with complete preferences and
// gives the message with incomplete ones. Right 999 is not checked at all, and 101 opens its form
// even without the sales row. In the last row the preferences belong to company XX, so the current
// company finds none.
const RightCase cases[] = {
    {"SalesInvoiceWithoutCostOfGoods", 306, "UPDATE Default_Sales_Preferences SET COG_Account_No = NULL",
     "Please set Sales Preferences before making any Sales Transaction", ""},
    {"SalesInvoiceWithBlankCostOfGoods", 306, "UPDATE Default_Sales_Preferences SET COG_Account_No = '   '",
     "Please set Sales Preferences before making any Sales Transaction", ""},
    {"ReceiptWithoutSalesPreferences", 509, "UPDATE Default_Sales_Preferences SET Cash_Sales_Account_No = ''",
     "Please set Sales Preferences before making any Receipt Transaction", ""},
    {"CustomerWithoutSalesPreferences", 102, "UPDATE Default_Sales_Preferences SET Sales_Return_Account_No = NULL",
     "Please set Sales Preferences before creating any Customers", ""},
    {"CashPurchaseWithoutVariance", 411, "UPDATE Default_Purchase_Preferences SET Pur_Variance_Account_No = ''",
     "Please set Purchase Preferences before making any Purchase Transaction", ""},
    {"PaymentWithoutPurchasePreferences", 508, "UPDATE Default_Purchase_Preferences SET Inventory_Account_No = NULL",
     "Please set Purchase Preferences before making Payment Transaction", ""},
    {"VendorWithoutPurchasePreferences", 104, "UPDATE Default_Purchase_Preferences SET Discount_Account_No = ' '",
     "Please set Purchase Preferences before creating any Vendor", ""},
    {"BranchWithoutSalesRowIsNotSet", 306, "DELETE FROM Default_Sales_Preferences",
     "Please set Sales Preferences before making any Sales Transaction", ""},
    {"BranchWithoutPurchaseRowIsNotSet", 104, "DELETE FROM Default_Purchase_Preferences",
     "Please set Purchase Preferences before creating any Vendor", ""},
    {"CheckedNumberWithoutFormOpensNothing", 305, "", "", ""},
    {"IncompleteCheckedNumberWithoutForm", 305, "UPDATE Default_Sales_Preferences SET COG_Account_No = NULL",
     "Please set Sales Preferences before making any Sales Transaction", ""},
    {"UnknownRightOpensNothing", 999, "DELETE FROM Default_Sales_Preferences", "", ""},
    {"SalesInvoiceOpensOn306", 306, "", "", "frmSalesInvoice"},
    {"CustomerCardOpensOn102", 102, "", "", "frmCustomerCard"},
    {"VendorCardOpensOn104", 104, "", "", "frmVendorCard"},
    {"AccountCardNeedsNoPreferences", 101, "DELETE FROM Default_Sales_Preferences", "", "frmAccounts"},
    {"ReceiptWithCompletePreferences", 509, "", "", "frmReceipt"},
    {"PurchaseCheckReadsOnlyTheCurrentCompany", 411,
     "UPDATE Default_Purchase_Preferences SET Company_Prefix = 'XX'",
     "Please set Purchase Preferences before making any Purchase Transaction", ""},
};

class DisplayForm : public ProgramTesting::MainWindowTest {
protected:
    // Each case starts from the seeded preference rows.
    void savePreferences() {
        // Copies the rows as seeded. Creating the tables fails if they exist already, so this runs
        // once per database, before the first case changes anything.
        db().execute("CREATE TABLE Saved_Sales AS SELECT * FROM Default_Sales_Preferences");
        db().execute("CREATE TABLE Saved_Purchase AS SELECT * FROM Default_Purchase_Preferences");
    }
    // Emptying the tables before filling them brings back changed, deleted and moved rows alike.
    // SELECT * fits because the copies were created with the same columns in the same order.
    void restorePreferences() {
        db().execute("DELETE FROM Default_Sales_Preferences");
        db().execute("DELETE FROM Default_Purchase_Preferences");
        db().execute("INSERT INTO Default_Sales_Preferences SELECT * FROM Saved_Sales");
        db().execute("INSERT INTO Default_Purchase_Preferences SELECT * FROM Saved_Purchase");
    }
};

// All the cases share one main window and one database, so each must close its forms and restore
// the preferences before the next begins.
TEST_P(DisplayForm, RightNumberCases) {
    savePreferences();
    for (const RightCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.preparation) db().execute(c.preparation);
        if (*c.message) prompter().expectMessage(Information(c.message), Prompt::Answer::OK);

        window->DisplayForm(c.rightsNo);

        // Checked inside the loop, so a message that never came is reported under the name of its
        // own case and not at the end of the test.
        prompter().verifyAllAnswered();
        // Compares the whole list of open forms, so a wrong or additional form fails as well as a
        // missing one.
        EXPECT_EQ(openForms(), *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        window->Area().closeAllSubWindows();
        // Qt puts off deleteLater() until an event loop runs, and this test runs none. Delivering
        // those events here removes the closed windows, which the next case could otherwise still
        // find.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        restorePreferences();
    }
}

// The same right is asked for three times: the first call opens the form and passes 602, the
// second minimises it and passes nothing, the third brings it back and passes 602 again.
TEST_P(DisplayForm, ActiveNormalWindowIsMinimisedAndTheBankRightIsPassedOnlyWhenNormal) {
    QWidget* bank = nullptr;
    window->DisplayForm(602);
    bank = Toolkit::FindChildForm(window->Area(), "frmBankTransaction")->widget();
    EXPECT_EQ(bank->property("RightsNo").toString(), "602");

    // An invalid QVariant removes the dynamic property. Otherwise the 602 of the first call would
    // still be there, and the test could not tell whether the second call passed it.
    bank->setProperty("RightsNo", QVariant());
    window->DisplayForm(602);
    const QMdiSubWindow* child = Toolkit::FindChildForm(window->Area(), "frmBankTransaction");
    EXPECT_TRUE(child->isMinimized());
    EXPECT_FALSE(bank->property("RightsNo").isValid());

    // The window is minimised now, so the same call restores it instead of minimising it.
    window->DisplayForm(602);
    EXPECT_FALSE(child->isMinimized());
    EXPECT_EQ(bank->property("RightsNo").toString(), "602");
}

AMB_DATABASE_TEST_SUITE(DisplayForm);

}  // namespace
