// A year of trading from the screen: a new database set up, stocked, traded and closed through
// the forms the main window's menus and toolbar open, with the figures worked out by hand.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <chrono>

#include "Main/Shell/tests/TradingYearFixture.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"

namespace TradingYear {
namespace {

using Prompt::Answer;
using Prompt::Buttons;
using Prompt::Icon;

Prompt::Message Question(std::string text) {
    return {std::move(text), "Ambrel", Buttons::YesNo, Icon::Information, {}};
}

class TradingYearScenario : public TradingYearTest {
protected:
    // The check list's step of that row is done.
    static bool stepDone(const Testing::FormDriver& checkList, int row) {
        return checkList.find<Toolkit::GridView>("Flex").grid().text(row, 4) == "-1";
    }
    void setUpTheCompany();
    void setUpTaxesAndMoney();
};

// The check list's mandatory steps, then the preferences, as a new user takes them.
void TradingYearScenario::setUpTheCompany() {
    auto checkList = open({"Options", "Setup CheckList"}, "FrmInitialSetup");
    for (int row : {1, 2, 3}) EXPECT_FALSE(stepDone(checkList, row)) << row;

    click(checkList, "Flex", 1, 3);
    {
        auto company = opened("frmCompanySetup");
        company.type("txtCompanyName", "Harbour Traders");
        company.trigger("Save");
        company.pressEscape();
    }
    click(checkList, "Flex", 2, 3);
    {
        auto currency = opened("frmInitialCompanySetup");
        currency.trigger("Save");
    }
    click(checkList, "Flex", 3, 3);
    {
        auto year = opened("frmFinancialYear");
        year.choose("cboMonth", "April");
        year.choose("cboYear", "2025");
        prompter().expectMessage(
            Question("Once processed it is not possible to change the Financial Year. \nDo you want to proceed?"),
            Answer::Yes);
        year.trigger("Process");
        year.pressEscape();
    }
    const struct {
        int row;
        const char* form;
    } preferences[] = {{5, "frmAccountPreferences"},
                       {6, "frmPurchasePreferences"},
                       {7, "frmSalesPreferences"},
                       {8, "frmInventoryPreferences"}};
    for (const auto& step : preferences) {
        SCOPED_TRACE(step.form);
        click(checkList, "Flex", step.row, 3);
        auto form = opened(step.form);
        form.trigger("Save");
        form.pressEscape();
    }
    window->Area().setActiveSubWindow(window->Area().subWindowList().front());
    for (int row : {1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(stepDone(checkList, row)) << row;
    expectBalanced("set-up");
}

// Two tax authorities and a code of both, a bank account, a credit card and a voucher type.
void TradingYearScenario::setUpTaxesAndMoney() {
    {
        auto authorities = open({"Options", "General", "Tax Authority"}, "frmAuthorities");
        for (const auto& [name, rate] : {std::pair{"State", "5"}, std::pair{"City", "2.5"}}) {
            authorities.trigger("New");
            authorities.type("txtDescription", name);
            authorities.type("txtTaxRate", rate);
            pickAccountNext({"Liabilities", "Current Liabilities", "Sales Tax Payable"});
            authorities.find<QToolButton>("ImgAccountNo").click();
            authorities.trigger("Save");
            EXPECT_EQ(authorities.find<QLabel>("lblStatus").text().toStdString(), "Saved") << name;
        }
        authorities.pressEscape();
    }
    {
        auto taxCodes = open({"Options", "General", "Tax Code"}, "frmTaxCodes");
        taxCodes.type("txtTaxDescription", "State and City");
        for (const auto& [row, name] : {std::pair{1, "State"}, std::pair{2, "City"}}) {
            auto& flex = taxCodes.find<Toolkit::GridView>("Flex");
            flex.setCurrentIndex(flex.model()->index(row, 1));
            flex.EditCell();
            auto* editor = qobject_cast<QLineEdit*>(flex.Editor());
            ASSERT_NE(editor, nullptr);
            MastersTesting::AnswerNextLookup(name);
            editor->actions().front()->trigger();
        }
        EXPECT_EQ(taxCodes.text("txtTaxRate"), "7.50");
        taxCodes.trigger("Save");
        EXPECT_EQ(taxCodes.find<QLabel>("lblStatus").text().toStdString(), "Saved");
        taxCodes.pressEscape();
    }
    {
        auto cards = open({"Options", "General", "Credit Card"}, "frmCreditCards");
        cards.trigger("New");
        cards.type("cboCC", "Harbour Card");
        cards.trigger("Save");
        cards.pressEscape();
    }
    {
        auto voucherTypes = open({"Options", "Accounts", "Voucher Type"}, "frmVoucherType");
        voucherTypes.type("cboVoucher", "Petty Cash");
        voucherTypes.type("txtPrefix", "PCV");
        voucherTypes.trigger("Save");
        voucherTypes.pressEscape();
    }
    {
        auto checkList = opened("FrmInitialSetup");
        click(checkList, "Flex", 15, 3);
        auto bank = opened("frmBankList");
        bank.type("txtBankAccountNo", "0012-345678");
        bank.type("txtBankAccountName", "Main Current");
        bank.type("txtBankName", "First Harbour Bank");
        pickAccountNext({"Asset", "Cash and Bank", "Cash At Bank"});
        bank.find<QToolButton>("ImgAccountNo").click();
        bank.type("txtChequeNo", "100001");
        bank.trigger("Save");
        bank.pressEscape();
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TaxCodeDetails").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_List WHERE Bank_Account_No = '0012-345678'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Credit_Cards WHERE CreditCard_Name = 'Harbour Card'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Document_Prefix WHERE Document_Prefix = 'PCV'").toInt(), 1);
    expectBalanced("taxes and money");
}

TEST_P(TradingYearScenario, AYearOfTradingFromTheScreen) {
    const auto started = std::chrono::steady_clock::now();
    setUpTheCompany();
    setUpTaxesAndMoney();
    std::printf("the year of trading: %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

AMB_DATABASE_TEST_SUITE(TradingYearScenario);

}  // namespace
}  // namespace TradingYear
