// The account, sales and purchase preference forms driven as a user would: account rows typed,
// picked, saved and reopened, and what a failed save leaves behind.

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include <vector>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Masters/tests/PreferenceFormFixture.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace {

using PreferenceTesting::PickedAccount;
using PreferenceTesting::Picker;
using ProgramTesting::Information;

// These four names tie one account row together: the user types into identityBox, the full number
// and the account's name appear in numberBox and nameLabel, and a save writes that number to
// column.
struct RowNames {
    std::string identityBox, numberBox, nameLabel, column;
};

// The order of the rows matters to the tests: row i is given the fixture's account i + 1, the
// first three rows serve the test with two copies, and the last one is blanked after reopening. A
// form listed here therefore needs at least three rows.
struct FormRows {
    std::string form, table;
    std::vector<RowNames> rows;
};

// The names are spelled out because they follow no single pattern: txtFOCId goes with
// mFOCAccountNumber, txtInventoryId with txtInventoryAccountNo. txtFOCId and txtCashPurchaseID
// occur on two forms, so a box is known only together with its form. The longest list has 17 rows,
// so the fixture's chart has to hold accounts 01X to 17X.
const std::vector<FormRows> kForms = {
    {"frmAccountPreferences",
     "Default_Account_Preferences",
     {{"txtARID", "txtAR", "lblAR", "AR_Account_No"},
      {"txtAPID", "txtAP", "lblAP", "AP_Account_No"},
      {"txtBankID", "txtBank", "lblBank", "Bank_Account_No"},
      {"txtCashMemoID", "txtCashMemo", "lblCashMemo", "Cash_Memo_Account_No"},
      {"txtCashPurchaseID", "txtCashPurchase", "lblCashPurchase", "Cash_Purchase_Account_No"},
      {"txtCashReceiptID", "txtCashReceipt", "lblCashReceipt", "Cash_Receipt_Account_No"},
      {"txtCashPaymentID", "txtCashPayment", "lblCashPayment", "Cash_Payment_Account_No"},
      {"txtCreditCardReceiptID", "txtCreditCardReceipt", "lblCreditCardReceipt", "CreditCard_Receipt_Account_No"},
      {"txtCreditCardPaymentID", "txtCreditCardPayment", "lblCreditCardPayment", "CreditCard_Payment_Account_No"},
      {"txtRetainedEarningsID", "txtRetainedEarnings", "lblRetainedEarnings", "Retained_Earnings_Account_No"},
      {"txtBankChargesID", "txtBankCharges", "lblBankCharges", "Bank_Charge_Account_No"},
      {"txtInterestEarnedID", "txtInterestEarned", "lblInterestEarned", "Interest_Earned_Account_No"},
      {"txtWriteOffAcctID", "txtWriteOffAcctNo", "lblWriteOff", "WriteOff_Account_No"},
      {"txtSuspenseAcctID", "txtSuspenseAcctNo", "lblSuspense", "Suspense_Account_No"},
      {"txtInventoryId", "txtInventoryAccountNo", "lblInventoryAccountNo", "Inventory_Account_No"},
      {"txtAdvRecIdentity", "txtAdvRecNo", "lblAdvReceipt", "AdvRec_Account_No"},
      {"txtAdvPmtIdentity", "txtAdvPmtNo", "lblAdvPayment", "AdvPmt_Account_No"}}},
    {"frmSalesPreferences",
     "Default_Sales_Preferences",
     {{"txtCashSalesID", "txtCashSales", "lblCashSalesName", "Cash_Sales_Account_No"},
      {"txtCreditSalesID", "txtCreditSales", "lblCreditSalesName", "Credit_Sales_Account_No"},
      {"txtCOGSoldID", "txtCOGSold", "lblCOGSoldName", "COG_Account_No"},
      {"txtSalesDiscountID", "txtSalesDiscount", "lblSalesDiscountName", "Sales_Disc_Account_No"},
      {"txtSalesReturnID", "txtSalesReturn", "lblSalesReturnName", "Sales_Return_Account_No"},
      {"txtFOCId", "mFOCAccountNumber", "lblFOCName", "FOC_Account_No"}}},
    {"frmPurchasePreferences",
     "Default_Purchase_Preferences",
     {{"txtDiscountID", "txtDiscount", "lblDiscountName", "Discount_Account_No"},
      {"txtVarianceID", "txtVariance", "lblVarianceName", "Pur_Variance_Account_No"},
      {"txtPurchaseAccrualID", "txtPurchaseAccrual", "lblPurchaseAccrualName", "Pur_Accrual_Account_No"},
      {"txtFOCId", "mFOCAccountNumber", "lblFOCName", "FOC_Account_No"},
      {"txtCashPurchaseID", "txtCashPurchase", "lblCashPurchaseName", "Cash_Purchase_Account_No"}}},
};

// The i-th account of the fixture's chart (1-based).
std::string identityOf(size_t i) { return (i < 10 ? "0" : "") + std::to_string(i) + "X"; }

// An empty class is enough to give these tests a suite name of their own. Unlike
// SalesPreferencesTest it stores no preference row, so the forms open on a branch without one.
class PreferenceFormsTest : public PreferenceTesting::PreferenceFormTest {};

// Each row of a form gets a different account, so a number that lands in a neighbour's box or
// column shows as a mismatch. The second row, for instance, takes 02X, must show DCBRAS02X and
// Account 02, and must store DCBRAS02X in its own column.
TEST_P(PreferenceFormsTest, EveryAccountRowResolvesItsIdentityIntoItsOwnColumnAndReopensWithIt) {
    for (const FormRows& f : kForms) {
        SCOPED_TRACE(f.form);
        {
            Testing::FormDriver form(f.form);  // the branch has no row yet: empty, no message
            for (const RowNames& row : f.rows) EXPECT_EQ(form.text(row.identityBox), "") << row.identityBox;
            for (size_t i = 0; i < f.rows.size(); ++i) {
                enter(form, f.rows[i].identityBox, identityOf(i + 1));
                EXPECT_EQ(form.text(f.rows[i].numberBox), "DCBRAS" + identityOf(i + 1));
                EXPECT_EQ(label(form, f.rows[i].nameLabel), "Account " + identityOf(i + 1).substr(0, 2));
            }
            form.trigger("Save");
            EXPECT_EQ(label(form, "lblStatus"), "Saved");
            EXPECT_EQ(panels[2], "Saved");
            form.trigger("Close");
            EXPECT_EQ(panels[2], "") << "closing empties the panel";
        }
        for (size_t i = 0; i < f.rows.size(); ++i)
            EXPECT_EQ(stored(f.table, f.rows[i].column), "DCBRAS" + identityOf(i + 1)) << f.rows[i].column;

        Testing::FormDriver reopened(f.form);
        for (size_t i = 0; i < f.rows.size(); ++i) {
            EXPECT_EQ(reopened.text(f.rows[i].identityBox), identityOf(i + 1));
            EXPECT_EQ(reopened.text(f.rows[i].numberBox), "DCBRAS" + identityOf(i + 1));
            EXPECT_EQ(label(reopened, f.rows[i].nameLabel), "Account " + identityOf(i + 1).substr(0, 2));
        }
        // Blanking the last row alone shows that a save can empty a column without touching its
        // neighbours: the last column and its label become empty while the first column still
        // holds DCBRAS01X.
        reopened.type(f.rows.back().identityBox, "");
        reopened.trigger("Save");
        EXPECT_EQ(stored(f.table, f.rows.back().column), "");
        EXPECT_EQ(label(reopened, f.rows.back().nameLabel), "");
        EXPECT_EQ(stored(f.table, f.rows.front().column), "DCBRAS01X");
    }
    EXPECT_EQ(Picker().opened, 0);
}

// An identity is looked up as typed (trimmed) in the current company and branch only.
// At the size the window opens, an account's five digits typed into its identity box show whole:
// the caret after them stands as far from where the text begins as the digits are wide.
TEST_P(PreferenceFormsTest, EachIdentityBoxShowsAllFiveDigitsTypedAtTheSizeTheWindowOpens) {
    for (const FormRows& f : kForms) {
        Testing::FormDriver form(f.form);
        for (const RowNames& row : f.rows) {
            SCOPED_TRACE(f.form + " " + row.identityBox);
            const auto& box = form.find<QLineEdit>(row.identityBox);
            // The centre of the cursor rectangle serves as the caret's position. Two readings are
            // subtracted, so a constant margin around the caret cancels out. The first has to be
            // taken before the typing, while the caret in the empty box stands where the text will
            // begin.
            const auto caret = [&box] { return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
            form.click(row.identityBox);
            const int origin = caret();
            form.typeKeys("88888");
            ASSERT_EQ(box.text(), "88888");
            // A QLineEdit too narrow for its text scrolls to keep the caret in view, so the caret
            // then travels less than the text is wide. With digits of 8 px the caret must move 40
            // px; a box with room for 30 would stop it near 30 and fail here.
            EXPECT_EQ(caret() - origin, box.fontMetrics().horizontalAdvance("88888"))
                << "the box is " << box.width() << " px wide";
        }
    }
}

TEST_P(PreferenceFormsTest, AnIdentityOutsideTheBranchEmptiesTheRowAndOpensItsPickerWithoutAMessage) {
    struct Case {
        std::string typed;
        std::string number;  // empty: not found
    };
    // O'K and the last case show that a quote is matched as plain text: the first has to be found,
    // the last must match nothing. " 101 " and "0101" lead to two different accounts, so outer
    // spaces are dropped for the lookup but leading zeros are not.
    const Case cases[] = {
        {"O'K", "DCBRASO'K"}, {" 101 ", "DCBRAS101"}, {"0101", "DCBRAS0101"}, {"77", ""}, {"O'K' OR '1'='1", ""},
    };
    for (const char* formName : {"frmAccountPreferences", "frmSalesPreferences", "frmPurchasePreferences"}) {
        // One form serves all five cases, so the row still holds DCBRAS0101 when 77 is entered,
        // and the empty number after it proves that an unknown identity clears the earlier
        // account.
        Testing::FormDriver form(formName);
        // The sales return row takes "0101" as typed, not as the number 101.
        const std::string box = std::string(formName) == "frmSalesPreferences" ? "txtSalesReturnID" : "txtCashPurchaseID";
        const std::string number = box == "txtSalesReturnID" ? "txtSalesReturn" : "txtCashPurchase";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(formName) + " " + c.typed);
            // The counter and the choice start afresh for each case; otherwise the second unknown
            // identity would read 2. With no choice set, the opened picker gives nothing back and
            // the row stays empty.
            Picker() = {};
            enter(form, box, c.typed);
            EXPECT_EQ(form.text(number), c.number);
            EXPECT_EQ(form.text(box), c.number.empty() ? "" : c.typed);
            EXPECT_EQ(Picker().opened, c.number.empty() ? 1 : 0);
        }
        EXPECT_EQ(Picker().criteria, 0);
    }
}

// The save goes by the identity box, not by the number shown. A picked account without an identity
// therefore appears on the form as DCBR1, Assets, but is stored as an empty column, and its label
// is cleared as well.
TEST_P(PreferenceFormsTest, APickedTopLevelAccountLeavesTheIdentityEmptySoTheSaveEmptiesItAgain) {
    Testing::FormDriver form("frmAccountPreferences");
    Picker().choice = PickedAccount{"05X", "DCBRAS05X", "Account 05"};
    form.find<QToolButton>("ImgAR").click();
    EXPECT_EQ(form.text("txtARID"), "05X");
    EXPECT_EQ(label(form, "lblAR"), "Account 05");
    Picker().choice = PickedAccount{"", "DCBR1", "Assets"};
    form.find<QToolButton>("ImgAP").click();
    EXPECT_EQ(form.text("txtAP"), "DCBR1");
    EXPECT_EQ(label(form, "lblAP"), "Assets");
    Picker().choice.reset();  // a cancelled picker leaves the row as it was
    form.find<QToolButton>("ImgAR").click();
    EXPECT_EQ(form.text("txtAR"), "DCBRAS05X");
    EXPECT_EQ(Picker().opened, 3);
    form.trigger("Save");
    EXPECT_EQ(stored("Default_Account_Preferences", "AR_Account_No"), "DCBRAS05X");
    EXPECT_EQ(stored("Default_Account_Preferences", "AP_Account_No"), "");
    EXPECT_EQ(label(form, "lblAP"), "");
}

TEST_P(PreferenceFormsTest, ALookupPictureOpensUnderThePointerUntilItMovesOverTheBareFrame) {
    Testing::FormDriver form("frmAccountPreferences");
    auto& ar = form.find<QToolButton>("ImgAR");
    auto& ap = form.find<QToolButton>("ImgAP");
    // QPixmap has no comparison of its own, so the pixels are compared as images. The icon is
    // asked for the size of the expected picture, which keeps scaling from making equal pictures
    // differ.
    const auto shows = [](const QToolButton& picture, const char* name) {
        const QPixmap expected = Toolkit::SharedPicture(name);
        return picture.icon().pixmap(expected.size()).toImage() == expected.toImage();
    };
    // If the two pictures were alike, the checks below would hold whatever the form did.
    ASSERT_NE(Toolkit::SharedPicture("ImgOpen").toImage(), Toolkit::SharedPicture("ImgClosed").toImage());
    for (QToolButton* picture : {&ar, &ap}) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(picture, &enter);
    }
    EXPECT_TRUE(shows(ar, "ImgOpen"));
    EXPECT_TRUE(shows(ap, "ImgOpen"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form.find<QGroupBox>("fraAccountsPostingDefaults"), &move);
    EXPECT_TRUE(shows(ar, "ImgClosed"));
    EXPECT_TRUE(shows(ap, "ImgClosed"));
}

// Both rows are filled and blanked alike, so the different result comes from the rows and not from
// the steps. The two spaces trim down to nothing to look up, hence no picker, yet they leave the
// box itself not empty.
TEST_P(PreferenceFormsTest, OnlyTheCreditCardReceiptRowEmptiesAtOnceWhenItsIdentityIsBlanked) {
    Testing::FormDriver form("frmAccountPreferences");
    enter(form, "txtCreditCardReceiptID", "01X");
    enter(form, "txtARID", "02X");
    enter(form, "txtCreditCardReceiptID", "  ");
    enter(form, "txtARID", "  ");
    EXPECT_EQ(form.text("txtCreditCardReceipt"), "");
    EXPECT_EQ(label(form, "lblCreditCardReceipt"), "");
    EXPECT_EQ(form.text("txtAR"), "DCBRAS02X");  // until the save, which keeps it: the box is not empty
    EXPECT_EQ(Picker().opened, 0);
}

TEST_P(PreferenceFormsTest, AFailedLookupOfTheAccountFormIsRecordedOnceAndCountsAsNotFound) {
    Testing::FormDriver form("frmAccountPreferences");
    std::string failure;
    // The wording of the failure comes from below the form, so the test provokes the same failure
    // first and takes its text as what the error form must show.
    try {
        Db::Connection::open("Driver=NONE");
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Changed only after the form is open, so that opening it still uses a working connection and
    // the lookup is what fails.
    Toolkit::Program().Globals.ConnectionString = "Driver=NONE";
    expectErrorForm(failure);
    enter(form, "txtARID", "01X");
    EXPECT_EQ(form.text("txtARID"), "");
    EXPECT_EQ(Picker().opened, 1);
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
}

// A save refused by the preference object: the error form, the input kept, the program unchanged.
TEST_P(PreferenceFormsTest, AFailedSaveShowsTheErrorFormAndKeepsTheInput) {
    struct Case {
        std::string form, message;
    };
    for (const Case& c : {Case{"frmAccountPreferences", "Invalid Company."}, Case{"frmSalesPreferences", "Invalid Company."},
                          Case{"frmPurchasePreferences", "Invalid Company."}}) {
        SCOPED_TRACE(c.form);
        // The round before left the prefix empty, and an identity resolves to DCBRAS01X only with
        // the company in place, so it is put back before the form opens.
        Toolkit::Program().Globals.CompanyPrefix = "DC";
        Testing::FormDriver form(c.form);
        enter(form, c.form == "frmSalesPreferences" ? "txtFOCId" : "txtCashPurchaseID", "01X");
        // Emptied between the lookup and the save, so the lookup succeeds and the save alone is
        // refused.
        Toolkit::Program().Globals.CompanyPrefix = "";
        expectErrorForm(c.message);
        form.trigger("Save");
        EXPECT_EQ(label(form, "lblStatus"), "");
        EXPECT_NE(panels[2], "Saved");
        EXPECT_EQ(form.text(c.form == "frmSalesPreferences" ? "mFOCAccountNumber" : "txtCashPurchase"), "DCBRAS01X");
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Default_Account_Preferences WHERE Branch_Prefix = 'BR'").toInt(), 0);
}

// Two copies of the program with one preference form open: the later save would put back what the
// other stored, so it is refused with the cards' text and the typing stays; the copy that saved
// goes on saving over its own change.
TEST_P(PreferenceFormsTest, ASaveOverAnotherCopysChangeIsRefusedAndKeepsTheInput) {
    for (const FormRows& f : kForms) {
        SCOPED_TRACE(f.form);
        // Both forms are opened before either saves, so both start from a branch without a row.
        // After the second one's save, the first still shows that earlier state.
        Testing::FormDriver first(f.form);
        Testing::FormDriver second(f.form);
        enter(second, f.rows[0].identityBox, "01X");
        second.trigger("Save");
        EXPECT_EQ(label(second, "lblStatus"), "Saved");

        // This is a different row from the one just saved. The refusal must concern the stored
        // record as a whole, since this copy's first box is still empty and its save would put
        // that over DCBRAS01X.
        enter(first, f.rows[1].identityBox, "02X");
        prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
        first.trigger("Save");
        EXPECT_EQ(label(first, "lblStatus"), "");
        EXPECT_EQ(first.text(f.rows[1].numberBox), "DCBRAS02X");
        EXPECT_EQ(stored(f.table, f.rows[0].column), "DCBRAS01X");
        EXPECT_EQ(stored(f.table, f.rows[1].column), "");

        // A successful save has to become the form's new starting point; measured against what it
        // showed at opening, this copy would be refused for its own change.
        enter(second, f.rows[2].identityBox, "03X");
        second.trigger("Save");
        EXPECT_EQ(stored(f.table, f.rows[0].column), "DCBRAS01X");
        EXPECT_EQ(stored(f.table, f.rows[2].column), "DCBRAS03X");
    }
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
}

TEST_P(PreferenceFormsTest, TheFormHasItsToolbarAndEscapeClosesIt) {
    Testing::FormDriver form("frmInventoryPreferences");
    const auto& toolbar = form.find<Toolkit::FormToolbar>("Toolbar1");
    // Addresses are compared, so the toolbar must hold the form's own Save and Close actions and
    // not look-alikes. The buttons are found by position, so moving one breaks these lines.
    EXPECT_EQ(toolbar.Button(2), &form.action("Save"));
    EXPECT_EQ(toolbar.Button(4), &form.action("Close"));
    EXPECT_EQ(form.action("Save").toolTip().toStdString(), "Set Defaults");
    EXPECT_EQ(toolbar.ButtonImage(2), 2);
    EXPECT_EQ(toolbar.ButtonImage(4), 8);
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
}

// The focus is still in the box when Escape comes, so the lookup on leaving it has not run.
// Closing must not bring it about late, which would open the picker, and must not save either.
TEST_P(PreferenceFormsTest, ClosingDropsTypedInputWithoutLookingItUp) {
    Testing::FormDriver form("frmSalesPreferences");
    form.type("txtCashSalesID", "NOPE");
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(Picker().opened, 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Default_Sales_Preferences WHERE Branch_Prefix = 'BR'").toInt(), 0);
}

// ---- sales

class SalesPreferencesTest : public PreferenceTesting::PreferenceFormTest {
protected:
    // The base has to run first, as it provides the database the row goes into. Both captions are
    // filled because a save with an empty one is refused, and the order flags are mixed, 1, 1, 0,
    // 1, so that a save writing one fixed value would be noticed.
    void SetUpCase() override {
        PreferenceFormTest::SetUpCase();
        db().execute(
            "INSERT INTO Default_Sales_Preferences (Company_Prefix, Branch_Prefix, Cash_SO_Delivery_Flag, "
            "Cash_SO_Cash_Memo_Flag, Credit_SO_Delivery_Flag, Credit_SO_Invoice_Flag, IncludeSalesTax, "
            "TaxCodeCaption, TaxAuthorityCaption) VALUES ('DC', 'BR', 1, 1, 0, 1, 1, 'VAT Code', 'VAT Office')");
    }
};

TEST_P(SalesPreferencesTest, ASaveKeepsTheSalesOrderOptionsAndRenamesTheTaxItemsAfterTheCaptions) {
    Toolkit::Program().Globals.IncludeSalesTax = true;
    Testing::FormDriver form("frmSalesPreferences");
    EXPECT_TRUE(form.find<QCheckBox>("chkSalesTax").isChecked());
    EXPECT_TRUE(form.find<QGroupBox>("FrameSalesTax").isEnabled());
    EXPECT_EQ(form.text("txtTaxAuthority"), "VAT Office");
    form.type("txtTaxAuthority", "  Revenue");  // kept as typed
    form.tick("chkSalesTax", false);
    EXPECT_FALSE(form.find<QGroupBox>("FrameSalesTax").isEnabled());
    form.tick("chkGenCreditMemo", true);
    form.trigger("Save");
    EXPECT_EQ(stored("Default_Sales_Preferences", "Cash_SO_Delivery_Flag"), "1");
    EXPECT_EQ(stored("Default_Sales_Preferences", "Cash_SO_Cash_Memo_Flag"), "1");
    EXPECT_EQ(stored("Default_Sales_Preferences", "Credit_SO_Delivery_Flag"), "0");
    EXPECT_EQ(stored("Default_Sales_Preferences", "Credit_SO_Invoice_Flag"), "1");
    EXPECT_EQ(stored("Default_Sales_Preferences", "Generate_Credit_Memo"), "1");
    EXPECT_EQ(stored("Default_Sales_Preferences", "IncludeSalesTax"), "0");
    EXPECT_EQ(stored("Default_Sales_Preferences", "TaxAuthorityCaption"), "  Revenue");
    EXPECT_FALSE(Toolkit::Program().Globals.IncludeSalesTax);
    EXPECT_EQ(taxMenus, (std::pair<std::string, std::string>{"  Revenue", "VAT Code"}));
}

TEST_P(SalesPreferencesTest, AnEmptyTaxCaptionIsRefusedWithTheFocusOnItAndNothingChanges) {
    struct Case {
        std::string authority, code, focused;
    };
    // Spaces alone count as empty. With both captions blank, as in the last case, the focus goes
    // to the authority, so that box takes precedence over the code.
    const Case cases[] = {{"  ", "VAT Code", "txtTaxAuthority"}, {"VAT Office", "", "txtTaxCode"}, {"", " ", "txtTaxAuthority"}};
    Toolkit::Program().Globals.IncludeSalesTax = true;
    Testing::FormDriver form("frmSalesPreferences");
    form.tick("chkSalesTax", false);  // the frame is disabled, yet the box named must take the focus
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authority + "/" + c.code);
        // A disabled box takes no typing, so the frame is enabled for the two entries and then
        // disabled again, which is the state the save has to cope with.
        form.find<QGroupBox>("FrameSalesTax").setEnabled(true);
        form.type("txtTaxAuthority", c.authority);
        form.type("txtTaxCode", c.code);
        form.find<QGroupBox>("FrameSalesTax").setEnabled(false);
        prompter().expectMessage(Information("Invalid Entry"), Prompt::Answer::OK);
        form.trigger("Save");
        EXPECT_EQ(form.focused(), c.focused);
    }
    EXPECT_TRUE(stored("Default_Sales_Preferences", "Last_Update").empty());
    EXPECT_TRUE(Toolkit::Program().Globals.IncludeSalesTax);
    EXPECT_EQ(taxMenus.first, "");
}

// The global and the menus may follow only a save that succeeded, so after the refusal both still
// hold their earlier values although the form shows the new ones.
TEST_P(SalesPreferencesTest, AFailedSaveLeavesTheSalesTaxChoiceAndTheMenusAsTheyWere) {
    Toolkit::Program().Globals.IncludeSalesTax = true;
    Testing::FormDriver form("frmSalesPreferences");
    form.tick("chkSalesTax", false);
    form.type("txtTaxCode", "Code");
    Toolkit::Program().Globals.CompanyPrefix = "";
    expectErrorForm("Invalid Company.");
    form.trigger("Save");
    EXPECT_TRUE(Toolkit::Program().Globals.IncludeSalesTax);
    EXPECT_EQ(taxMenus.first, "");
    EXPECT_EQ(stored("Default_Sales_Preferences", "TaxCodeCaption"), "VAT Code");
}

// ---- purchase

class PurchasePreferencesTest : public PreferenceTesting::PreferenceFormTest {};

// The inventory account sits in a box the user can't see or change, and a save that didn't carry
// it along would lose it. The row is inserted before the form opens because the form reads it
// then.
TEST_P(PurchasePreferencesTest, TheUnseenInventoryAccountAndBothOptionsAreSavedBack) {
    db().execute(
        "INSERT INTO Default_Purchase_Preferences (Company_Prefix, Branch_Prefix, Inventory_Account_No, "
        "Discount_Account_No, Decrease_Stock) VALUES ('DC', 'BR', 'DCBRAS09X', 'DCBRAS01X', 1)");
    Testing::FormDriver form("frmPurchasePreferences");
    EXPECT_FALSE(form.find<QLineEdit>("txtInventoryID").isVisible());
    EXPECT_TRUE(form.find<QCheckBox>("ChkDecreaseStock").isChecked());
    form.type("txtDiscountID", "");
    form.tick("chkDebitMemo", true);
    form.trigger("Save");
    EXPECT_EQ(stored("Default_Purchase_Preferences", "Inventory_Account_No"), "DCBRAS09X");
    EXPECT_EQ(stored("Default_Purchase_Preferences", "Discount_Account_No"), "");
    EXPECT_EQ(stored("Default_Purchase_Preferences", "Generate_Debit_Memo"), "1");
    EXPECT_EQ(stored("Default_Purchase_Preferences", "Decrease_Stock"), "1");
}

// type leaves the focus in the box it filled, so typing into another box is what makes the first
// one look its identity up. The failed lookup of NOPE must also clear DCBRAS01X found before, or
// the save would store the old account.
TEST_P(PurchasePreferencesTest, AnUnknownCashPurchaseIdentityLeftByTheFocusEmptiesTheBox) {
    Testing::FormDriver form("frmPurchasePreferences");
    form.type("txtCashPurchaseID", "01X");
    form.type("txtDiscountID", "02X");  // leaves the cash purchase box
    EXPECT_EQ(form.text("txtCashPurchase"), "DCBRAS01X");
    form.type("txtCashPurchaseID", "NOPE");
    form.type("txtDiscountID", "02X");
    EXPECT_EQ(form.text("txtCashPurchaseID"), "");
    EXPECT_EQ(form.text("txtCashPurchase"), "");
    EXPECT_EQ(Picker().opened, 1);
    form.trigger("Save");
    EXPECT_EQ(stored("Default_Purchase_Preferences", "Cash_Purchase_Account_No"), "");
}

// ---- inventory

class InventoryPreferencesTest : public PreferenceTesting::PreferenceFormTest {};

// The same ticks are saved twice, first without a company and then with one. The failed save has
// to leave ShowToolTip true and the ticks in place, so that the second can store them without
// their being set again.
TEST_P(InventoryPreferencesTest, BothOptionsRoundTripAndTheToolTipChoiceFollowsOnlyASuccessfulSave) {
    auto& globals = Toolkit::Program().Globals;
    globals.ShowToolTip = true;
    {
        Testing::FormDriver form("frmInventoryPreferences");
        EXPECT_FALSE(form.find<QCheckBox>("ChkAdjustment").isChecked());
        form.tick("ChkAdjustment", true);
        form.tick("chkToolTip", false);
        globals.CompanyPrefix = "";
        expectErrorForm("Unable to Save. Invalid Company Prefix");
        form.trigger("Save");
        EXPECT_TRUE(globals.ShowToolTip);
        EXPECT_EQ(panels[2], "");
        globals.CompanyPrefix = "DC";
        form.trigger("Save");
        EXPECT_FALSE(globals.ShowToolTip);
        EXPECT_EQ(label(form, "lblStatus"), "Saved");
    }
    EXPECT_EQ(stored("Default_Inventory_Preferences", "Adjustment_Posting_Flag"), "1");
    EXPECT_EQ(stored("Default_Inventory_Preferences", "ShowToolTip"), "0");
    Testing::FormDriver reopened("frmInventoryPreferences");
    EXPECT_TRUE(reopened.find<QCheckBox>("ChkAdjustment").isChecked());
    EXPECT_FALSE(reopened.find<QCheckBox>("chkToolTip").isChecked());
}

// A TEST_P body runs only once its suite is instantiated with parameters, so a new fixture class
// in this file needs a line of its own here.
AMB_DATABASE_TEST_SUITE(PreferenceFormsTest);
AMB_DATABASE_TEST_SUITE(SalesPreferencesTest);
AMB_DATABASE_TEST_SUITE(PurchasePreferencesTest);
AMB_DATABASE_TEST_SUITE(InventoryPreferencesTest);

}  // namespace
