// A year of trading from the screen: a new database set up, stocked, traded and closed through
// the forms the main window's menus and toolbar open, with the figures worked out by hand. The
// set-up and the openings are here; the later steps live in a file per module.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <chrono>
#include <map>

#include "Main/Shell/tests/TradingYearScenario.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/DecimalText.h"

namespace TradingYear {
namespace {

using Prompt::Answer;
using Prompt::Buttons;
using Prompt::Icon;

// The prompter is told to expect a whole message, so the title, the Yes/No buttons and the icon
// are fixed here together with the text. A caller supplies only the wording, which is moved into
// the result.
Prompt::Message Question(std::string text) {
    return {std::move(text), "Ambrel", Buttons::YesNo, Icon::Information, {}};
}

// One opening line as the user enters it: reference, the date picked and Enter, the amount.
void typeOpeningLine(Testing::FormDriver& form, int row, const std::string& reference, QDate date,
                     const std::string& amount) {
    form.typeCell("Flex", row, 1, reference);
    // The date column gets an empty entry first, because the date itself goes in through the
    // separate dtpRefDate control. The amount comes last, after Enter on that control has finished
    // the date.
    form.typeCell("Flex", row, 2, "");
    form.find<QDateEdit>("dtpRefDate").setDate(date);
    form.pressEnter("dtpRefDate");
    form.typeCell("Flex", row, 3, amount);
}

}  // namespace

// The check list's mandatory steps, then the preferences, as a new user takes them.
void TradingYearScenario::setUpTheCompany() {
    // The check list opened here stays open for the whole set-up. The later methods fetch it with
    // opened("FrmInitialSetup") instead of going through the menu, so this method has to run
    // before them.
    auto checkList = open({"Options", "Setup CheckList"}, "FrmInitialSetup");
    // Checked before anything is entered, so that the same rows reading as done at the end can
    // only come from the forms worked through below.
    for (int row : {1, 2, 3}) EXPECT_FALSE(stepDone(checkList, row)) << row;

    // A click in column 3 of a row brings up the form of that step, and opened() then finds that
    // form by its name. The inner block ends the form's driver before the next step begins.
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
        // The answer has to be waiting before Process is triggered, since the question is asked
        // while Process is running. The space before the line break belongs to the expected text.
        prompter().expectMessage(
            Question("Once processed it is not possible to change the Financial Year. \nDo you want to proceed?"),
            Answer::Yes);
        year.trigger("Process");
        year.pressEscape();
    }
    // Row 4, the chart of accounts, is passed over here and gets its work in addTheReserveBank. A
    // null tick means the form is saved with its options as they come up.
    const struct {
        int row;
        const char* form;
        const char* tick;  // an option the business wants, or none
    } preferences[] = {{5, "frmAccountPreferences", nullptr},
                       {6, "frmPurchasePreferences", "chkDebitMemo"},
                       {7, "frmSalesPreferences", "chkGenCreditMemo"},
                       {8, "frmInventoryPreferences", nullptr}};
    for (const auto& step : preferences) {
        // Names the form in any failure reported from inside the loop, where the line number alone
        // would not tell the four apart.
        SCOPED_TRACE(step.form);
        click(checkList, "Flex", step.row, 3);
        auto form = opened(step.form);
        if (step.tick) form.tick(step.tick, true);
        form.trigger("Save");
        form.pressEscape();
    }
    // Qt lists subwindows in creation order by default, so the front one is the oldest still open,
    // taken here to be the check list. It is made active again before its rows are read.
    window->Area().setActiveSubWindow(window->Area().subWindowList().front());
    for (int row : {1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(stepDone(checkList, row)) << row;
    // Each step ends with this check under its own label, so books that go out of balance are
    // reported at the step that caused it and not at the end of the year.
    expectBalanced("set-up");
}

// Two tax authorities and a code of both, a bank account, a credit card and a voucher type.
void TradingYearScenario::setUpTaxesAndMoney() {
    {
        auto authorities = open({"Options", "General", "Tax Authority"}, "frmAuthorities");
        // std::pair deduces const char* from the literals whatever their length, so both pairs
        // share one type, which the braced list needs.
        for (const auto& [name, rate] : {std::pair{"State", "5"}, std::pair{"City", "2.5"}}) {
            authorities.trigger("New");
            authorities.type("txtDescription", name);
            authorities.type("txtTaxRate", rate);
            // Queues the path through the chart of accounts that the next lookup will follow. It
            // must come before the click, because the click opens the lookup and needs its answer
            // at once.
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
        // The names must match the two authorities saved above, as the lookup finds them by name.
        // Each takes a grid row of its own, counted from 1.
        for (const auto& [row, name] : {std::pair{1, "State"}, std::pair{2, "City"}}) {
            auto& flex = taxCodes.find<Toolkit::GridView>("Flex");
            flex.setCurrentIndex(flex.model()->index(row, 1));
            flex.EditCell();
            auto* editor = qobject_cast<QLineEdit*>(flex.Editor());
            // The lookup is reached through the cell's editor, so a missing or different editor
            // ends this method here, before the pointer is used.
            ASSERT_NE(editor, nullptr);
            MastersTesting::AnswerNextLookup(name);
            // The lookup hangs on the first action of the line edit. The name queued just above
            // answers it, so nothing is typed into the cell.
            editor->actions().front()->trigger();
        }
        // The rate of the code is the sum of its authorities: 5 + 2.5 = 7.50.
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
        // openTheAccounts finds this bank again by the same number, so the two strings have to
        // stay alike.
        bank.type("txtBankAccountNo", "0012-345678");
        bank.type("txtBankAccountName", "Main Current");
        bank.type("txtBankName", "First Harbour Bank");
        // This ledger account is the one that must show the bank's opening when openTheAccounts
        // reads the ledger.
        pickAccountNext({"Asset", "Cash and Bank", "Cash At Bank"});
        bank.find<QToolButton>("ImgAccountNo").click();
        bank.type("txtChequeNo", "100001");
        bank.trigger("Save");
        bank.pressEscape();
    }
    // One detail row for each authority in the code. The counts read the tables directly, so the
    // saves are proved apart from what the forms display.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TaxCodeDetails").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_List WHERE Bank_Account_No = '0012-345678'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Credit_Cards WHERE CreditCard_Name = 'Harbour Card'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Document_Prefix WHERE Document_Prefix = 'PCV'").toInt(), 1);
    expectBalanced("taxes and money");
}

// A second bank account for the reserve: its ledger account under Cash and Bank from the chart's step
// of the check list, then its card; no opening, a transfer funds it in April.
void TradingYearScenario::addTheReserveBank() {
    auto checkList = opened("FrmInitialSetup");
    EXPECT_FALSE(stepDone(checkList, 4));  // the chart's roots and standard accounts are not the user's
    click(checkList, "Flex", 4, 3);
    {
        auto account = opened("frmAccounts");
        // The path stops at the heading, so the new account is placed beneath it. Further down,
        // the bank card's path goes one level deeper and ends at the account itself, which is why
        // the account must be saved first.
        pickAccountNext({"Asset", "Cash and Bank"});
        account.find<QToolButton>("ImgAccountLookup").click();
        account.type("txtAccountIdentity", kReserveAccount);
        account.type("txtAccountName", kReserveName);
        account.trigger("Save");
        EXPECT_EQ(account.find<QLabel>("lblStatus").text().toStdString(), "Saved");
        account.pressEscape();
    }
    click(checkList, "Flex", 15, 3);
    {
        auto bank = opened("frmBankList");
        bank.trigger("New");
        bank.type("txtBankAccountNo", "0012-998877");
        bank.type("txtBankAccountName", kReserveName);
        bank.type("txtBankName", "First Harbour Bank");
        pickAccountNext({"Asset", "Cash and Bank", kReserveName});
        bank.find<QToolButton>("ImgAccountNo").click();
        bank.trigger("Save");
        bank.pressEscape();
    }
    // As in setUpTheCompany, the check list is brought to the front before row 4 is read again.
    window->Area().setActiveSubWindow(window->Area().subWindowList().front());
    EXPECT_TRUE(stepDone(checkList, 4));
    // The join runs through Account_No, so a row comes back only if the bank card really points at
    // the new ledger account. Looking up either table alone would not show that.
    const Db::Recordset reserve = db().query(
        "SELECT c.Head_Account_Number, c.Balance_Type, b.Bank_Account_No FROM Chart_Of_Accounts c JOIN Bank_List b"
        " ON b.Account_No = c.Account_No WHERE c.Account_Name = ?",
        {std::string(kReserveName)});
    // Stops before the fields of an empty result are read.
    ASSERT_FALSE(reserve.empty());
    EXPECT_EQ(reserve["Head_Account_Number"].toString(), "DCHOAS111");
    EXPECT_EQ(reserve["Balance_Type"].toString(), "Debit");
    EXPECT_EQ(reserve["Bank_Account_No"].toString(), "0012-998877");
    expectBalanced("the reserve bank");
}

// Three customers and two vendors from the check list, each first one with an opening invoice.
void TradingYearScenario::addPartiesWithTheirOpenings() {
    auto checkList = opened("FrmInitialSetup");
    // The opening reference and amount belong to the first name of each kind; the other names are
    // saved without an opening.
    const struct {
        int row;
        const char* form;
        std::vector<const char*> names;
        const char* opening;
        double amount;
    } kinds[] = {{9, "frmCustomerCard", {"Harbour Cafe", "Bay Hotel", "Atlas Imports"}, "OB-C1", kCafeOpening},
                 {11, "frmVendorCard", {"Steel Supplies", "Paper Mill"}, "OB-V1", kSteelOpening}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.form);
        click(checkList, "Flex", kind.row, 3);
        auto card = opened(kind.form);
        for (const char* name : kind.names) {
            card.trigger("New");
            card.type("txtName", name);
            card.trigger("Save");
            EXPECT_EQ(card.find<QLabel>("lblStatus").text().toStdString(), "Saved") << name;
            // This compares pointers, not text. It works because name is a copy of an element of
            // the same vector, so only the first pass gets beyond this line.
            if (name != kind.names.front()) continue;
            // The handler is set before Options is triggered, because a modal window holds up the
            // caller until it is dealt with. It runs during that trigger, while the captured kind
            // is still in scope.
            whenModalShown([&](Testing::FormDriver& balances) {
                // 31 March 2025 is the last day before the financial year that setUpTheCompany
                // starts in April 2025, so the invoice comes in as a balance brought forward.
                typeOpeningLine(balances, 1, kind.opening, QDate(2025, 3, 31), Text::FormatDecimal(kind.amount, 2));
                balances.trigger("Process");
                EXPECT_EQ(balances.find<QLabel>("lblStatus").text().toStdString(), "Processed");
            });
            card.trigger("Options");
        }
        card.pressEscape();
    }
    // The opening invoice is the only document so far, so the balance on the master record must
    // equal its amount exactly.
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Name = 'Harbour Cafe'").toDouble(),
        kCafeOpening);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Name = 'Steel Supplies'").toDouble(),
        kSteelOpening);
    // The card keeps every customer in the home currency: no window offers another.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer_Master c JOIN Branch_Master b ON b.Branch_Prefix = 'HO'"
                          " WHERE c.Currency_Code = b.default_Currency_Code AND c.Foreign_Currency_Flag = 0")
                  .toInt(),
              3);
    expectBalanced("parties");
}

// One item of each costing type and a service, the stock ones with an opening balance.
void TradingYearScenario::addItemsWithTheirOpenings() {
    auto checkList = opened("FrmInitialSetup");
    click(checkList, "Flex", 13, 3);
    auto card = opened("frmItemMaster");
    // The three costing types give the later steps different costs to work out. The service has
    // null for quantity and cost, and that null is what skips its opening.
    const struct {
        const char* name;
        const char* type;
        const char* costing;
        const char* price;
        const char* quantity;  // opening, none for the service
        const char* cost;
    } items[] = {{"Copper Pipe", "Stock", "FIFO", "9.00", "10", "4.00"},
                 {"Brass Valve", "Stock", "LIFO", "6.00", "20", "2.50"},
                 {"Water Pump", "Stock", "Average", "30.00", "5", "12.00"},
                 {"Fitting Service", "Service", "FIFO", "25.00", nullptr, nullptr}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        card.trigger("New");
        card.type("txtName", item.name);
        card.choose("cboType", item.type);
        card.choose("cboCostingType", item.costing);
        card.type("txtSellingPrice", item.price);
        card.trigger("Save");
        EXPECT_EQ(card.find<QLabel>("lblStatus").text().toStdString(), "Saved");
        if (!item.quantity) continue;
        card.trigger("Options");
        // This window is reached with opened() after the trigger and not with a handler set
        // beforehand, unlike the party openings, which are modal.
        auto balances = opened("frmItemOpeningBalance");
        for (const auto& [box, text] : {std::pair{"txtQty", item.quantity}, std::pair{"txtCostPrice", item.cost}}) {
            // Cleared first so that the box holds only the text typed here, whatever it showed
            // when the window opened.
            balances.find<QLineEdit>(box).clear();
            balances.type(box, text);
            balances.pressEnter(box);
        }
        balances.trigger("Process");
        EXPECT_EQ(balances.find<QLabel>("lblStatus").text().toStdString(), "Processed");
        balances.pressEscape();
    }
    card.pressEscape();
    // The stock is worth 10 x 4.00 + 20 x 2.50 + 5 x 12.00 = 40 + 50 + 60 = 150.00. The service
    // adds nothing.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Stock_Amount) FROM Item_Master").toDouble(), kStockOpening);
    // The card gives each item one unit, "Each": unit 1, one base unit, the default.
    std::vector<std::string> units;
    // Rows come in item code order, while the expected list follows the order of entry, so the
    // codes must sort as the items were entered. The first row reads "Copper Pipe: 1 Each x1
    // default".
    for (Db::Recordset unit = db().query("SELECT m.Item_Name, d.Unit_Code, d.Unit_Name, d.Unit_Qty, d.Default_Unit_Flag"
                                         " FROM Item_Detail d JOIN Item_Master m ON m.Item_Code = d.Item_Code"
                                         " ORDER BY m.Item_Code, d.Unit_Code");
         !unit.eof(); unit.moveNext())
        units.push_back(unit["Item_Name"].toString() + ": " + unit["Unit_Code"].toString() + " " +
                        unit["Unit_Name"].toString() + " x" + Text::FormatDecimal(unit["Unit_Qty"].toDouble(), 0) +
                        (unit["Default_Unit_Flag"].toInt() != 0 ? " default" : ""));
    EXPECT_EQ(units, (std::vector<std::string>{"Copper Pipe: 1 Each x1 default", "Brass Valve: 1 Each x1 default",
                                               "Water Pump: 1 Each x1 default", "Fitting Service: 1 Each x1 default"}));
    // Harbour Cafe's own price of a water pump. The program has no window for the customer price
    // list: its rows are put in from outside, as here.
    db().execute("INSERT INTO Customer_Price_List (Customer_Code, Item_Code, Unit_Code, Selling_Price)"
                 " SELECT c.Customer_Code, i.Item_Code, 1, ? FROM Customer_Master c, Item_Master i"
                 " WHERE c.Customer_Name = 'Harbour Cafe' AND i.Item_Name = 'Water Pump'",
                 {kCafesPumpPrice});
    expectBalanced("items");
}

// The bank's opening from its card, the rest typed into the opening balances and processed.
void TradingYearScenario::openTheAccounts() {
    auto checkList = opened("FrmInitialSetup");
    click(checkList, "Flex", 16, 3);
    {
        auto bank = opened("frmBankList");
        // Two banks are on file by now, so the lookup is answered with the first one's number. The
        // reserve account gets no opening.
        MastersTesting::AnswerNextLookup("0012-345678");
        bank.find<QToolButton>("Image1").click();
        whenModalShown([](Testing::FormDriver& opening) {
            opening.choose("cboType", "Debit");
            opening.type("txtAmount", "10000");
            opening.trigger("Process");
            EXPECT_EQ(opening.find<QLabel>("lblStatus").text().toStdString(), "Processed");
        });
        bank.trigger("Options");
        bank.pressEscape();
    }
    click(checkList, "Flex", 17, 3);
    auto balances = opened("frmAccountBalance");
    // Column 3 takes debits and column 4 credits. Rows are found by account name, so the test does
    // not depend on where the chart places them.
    balances.typeCell("Flex", rowOf(balances, "Flex", "Cash In Hand"), 3, "1000");
    balances.typeCell("Flex", rowOf(balances, "Flex", "Capital"), 4, Text::FormatDecimal(kCapital, 2));
    // Checked before saving: capital has to equal receivables, stock, cash and bank less payables,
    // or the difference would not be zero.
    EXPECT_EQ(balances.find<QLabel>("lblBalance").text().toStdString(), "0.00");
    balances.trigger("Save");
    balances.trigger("Process");
    EXPECT_EQ(balances.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    balances.pressEscape();
    // The trial balance balances, each account at its opening.
    std::map<std::string, double> ledger;
    // Debits less credits, so asset accounts come out positive and payables and capital negative.
    for (Db::Recordset rs = db().query("SELECT c.Account_Name, SUM(g.GL_Debit_Amount - g.GL_Credit_Amount) AS Amount"
                                       " FROM General_Ledger g JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No"
                                       " GROUP BY c.Account_Name");
         !rs.eof(); rs.moveNext())
        ledger[rs["Account_Name"].toString()] = rs["Amount"].toDouble();
    // The maps are compared whole. A missing account fails, and so does an extra one with any
    // ledger entry, even if its entries cancel out; the reserve account must therefore be absent.
    EXPECT_EQ(ledger, (std::map<std::string, double>{{"Accounts Receivable", kCafeOpening},
                                                     {"Inventory", kStockOpening},
                                                     {"Cash In Hand", kCashOpening},
                                                     {"Cash At Bank", kBankOpening},
                                                     {"Accounts Payable", -kSteelOpening},
                                                     {"Capital", -kCapital}}));
    // Rows 10, 12 and 14 were never clicked in the list, yet they must read as done by now like
    // the others.
    for (int row = 1; row <= 17; ++row) EXPECT_TRUE(stepDone(checkList, row)) << "check list row " << row;
    expectBalanced("openings");
}


namespace {

// One long test rather than many, because each step works on the records the earlier ones left in
// the database. An ASSERT that fails inside a step returns from that step only, so the first
// failure reported is the one to look at; later ones may just follow from it.
TEST_P(TradingYearScenario, AYearOfTradingFromTheScreen) {
    // The steady clock is not moved by changes to the system time, so the duration stays right.
    const auto started = std::chrono::steady_clock::now();
    setUpTheCompany();
    setUpTaxesAndMoney();
    addTheReserveBank();
    addPartiesWithTheirOpenings();
    addItemsWithTheirOpenings();
    openTheAccounts();
    orderAndReceiveGoods();
    billTheReceipts();
    buyForCashAndReturn();
    payByChequeAndClearIt();
    // The calendar's order: April's money, then May's selling.
    spendPettyCash();
    takeTheVendorsRebate();
    drawCashFromTheBank();
    transferToTheReserve();
    writeOffADamagedPipe();
    moveTheChequeBookFee();
    reconcileApril();
    checkTheMoney();
    // Selling comes after the goods received earlier, and after April has been reconciled and the
    // money checked.
    orderAndDeliverGoods();
    invoiceTheDeliveries();
    sellByCardAndTakeBack();
    receiveChequesAndClearThem();
    lookForUnfinishedWork();
    readTheYearsReports();
    // The order from here is fixed: the old year is closed before the new one is opened, and the
    // log-on to the new year comes before any trading in it.
    closeTheYear();
    openTheNewYear();
    openBothBanksInTheNewYear();
    keepTheBooks();  // as the year closed: the pictures show the year's open invoice
    logOnToTheNewYear();
    buyNewLots();
    sellFromTheBroughtForwardStock();
    settleTheBroughtForwardDocuments();
    readTheNewYearsReports();
    // A duration of double counts in seconds by default, so the fraction is kept for the one
    // decimal printed.
    std::printf("the year of trading: %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

AMB_DATABASE_TEST_SUITE(TradingYearScenario);


}  // namespace
}  // namespace TradingYear
