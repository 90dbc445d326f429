// Closing a receipt or payment, on both engines: what was typed after the last save (a tick, an
// amount or a discount in an allocation grid, the reference or the advance tick) is never dropped
// without the save question; Cancel keeps the window and the typing, Yes stores it. Another party
// kind keeps what was typed in the boxes that are no party's.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Main/Accounts/tests/MoneyFormFixture.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/LookupPick.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Platform/Text/DecimalText.h"

namespace {

using namespace MoneyFormTesting;

// One edit of the invoice grid typed after the save of 60.00 on the first invoice (100.00; the
// second is 50.00): the cell it leaves and what the allocation stores once saved, allocated /
// discount, by the receipt and by the payment (whose discount keeps the allocation beside it).
struct GridEdit {
    const char* what;
    std::function<void(Testing::FormDriver&, const std::string& grid)> steps;
    int row;
    int col;
    const char* shown;
    const char* storedByReceipt;
    const char* storedByPayment;
};

const GridEdit kGridEdits[] = {
    {"a second invoice ticked", [](auto& form, const auto& grid) { AllocationSteps::tick(form, grid, 2); }, 2,
     AllocationGrid::Allocated, "50.00", "110.00 / 0.00", "110.00 / 0.00"},
    {"an amount typed over",
     [](auto& form, const auto& grid) { AllocationSteps::type(form, grid, 1, AllocationGrid::Allocated, "80"); }, 1,
     AllocationGrid::Allocated, "80.00", "80.00 / 0.00", "80.00 / 0.00"},
    {"a discount typed",
     [](auto& form, const auto& grid) { AllocationSteps::type(form, grid, 1, AllocationGrid::Discount, "10"); }, 1,
     AllocationGrid::Discount, "10.00", "90.00 / 10.00", "60.00 / 10.00"},
};

class MoneyFormClosingTest : public MoneyFormTest {
protected:
    // The customer's and the vendor's two invoices. A saved allocation leaves them open: every
    // window starts from the same two.
    void addInvoices() {
        for (auto [identity, total] : {std::pair{"0005", 100.0}, std::pair{"0006", 50.0}}) {
            addSalesInvoice(std::string("DCHOINV") + identity, total);
            addPurchaseInvoice(std::string("DCHOPIN") + identity, total);
        }
    }
    // A window on the party's documents with 60.00 of the first invoice saved: unchanged.
    static std::unique_ptr<Testing::FormDriver> savedWithSixty(const MoneyForm& window) {
        auto form = openOnParty(window);
        AllocationSteps::type(*form, window.invoiceGrid, 1, AllocationGrid::Allocated, "60");
        form->trigger("Save");
        EXPECT_EQ(label(*form, "lblStatus"), "Saved");
        return form;
    }
    // Closes the window answering the save question so.
    void closeAnswering(Testing::FormDriver& form, const MoneyForm& window, Prompt::Answer answer) {
        prompter().expectMessageText(window.saveQuestion, answer);
        form.form().close();
        prompter().verifyAllAnswered();
    }
    // What the allocation of the document stores.
    std::string stored(const MoneyForm& window, const std::string& documentNo) {
        Db::Recordset rs = db().query(std::string("SELECT SUM(Adjustment_FC_Amount) AS Allocated, SUM(Discount_FCAmount)"
                                                  " AS Discount FROM ") +
                                          window.allocation + " WHERE Adj_Document_No = ?",
                                      {documentNo});
        return Text::FormatDecimal(rs["Allocated"].toDouble(), 2) + " / " +
               Text::FormatDecimal(rs["Discount"].toDouble(), 2);
    }
};

TEST_P(MoneyFormClosingTest, AnAllocationTypedAfterTheSaveIsAskedAboutKeptOnCancelAndStoredOnYes) {
    askSaveQuestion();
    addInvoices();
    for (const MoneyForm* window : {&kReceiptForm, &kPaymentForm})
        for (const GridEdit& edit : kGridEdits) {
            SCOPED_TRACE(std::string(window->form) + ": " + edit.what);
            const std::string grid = window->invoiceGrid;
            auto form = savedWithSixty(*window);
            const std::string documentNo = form->find<QLineEdit>(window->numberBox).text().toStdString();
            ASSERT_EQ(stored(*window, documentNo), "60.00 / 0.00");

            edit.steps(*form, grid);
            prompter().expectMessageText(window->saveQuestion, Prompt::Answer::Cancel);
            form->form().close();
            prompter().verifyAllAnswered();
            ASSERT_TRUE(form->isOpen());
            EXPECT_EQ(cell(*form, grid, edit.row, edit.col), edit.shown);

            prompter().expectMessageText(window->saveQuestion, Prompt::Answer::Yes);
            form->form().close();
            prompter().verifyAllAnswered();
            EXPECT_FALSE(form->isOpen());
            EXPECT_EQ(stored(*window, documentNo), window->customer ? edit.storedByReceipt : edit.storedByPayment);
        }
}

// Another party drops what is ticked against this party, however it is chosen (the kind, a code
// typed, the lookup beside the code, the code emptied): asked first, and Cancel keeps the party,
// its code in the box and its allocation; No lets the new party go on.
TEST_P(MoneyFormClosingTest, AnotherPartyAsksBeforeItDropsTheAllocationAndCancelKeepsIt) {
    askSaveQuestion();
    addInvoices();
    // A second customer and vendor the lookups offer, without open documents.
    db().execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix, Customer_Name, Customer_InActive_Flag)"
                 " VALUES ('DC0002', 'DC', 'Second Customer', 0)");
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Vendor_InActive_Flag)"
                 " VALUES ('DC0008', 'DC', 'Second Vendor', 0)");
    for (const MoneyForm* window : {&kReceiptForm, &kPaymentForm}) {
        SCOPED_TRACE(window->form);
        const std::string other = window->customer ? "0002" : "0008";
        auto form = openOnParty(*window);
        AllocationSteps::type(*form, window->invoiceGrid, 1, AllocationGrid::Allocated, "60");
        const auto pickInLookup = [&] {
            QTimer::singleShot(0, [other] {
                auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(lookup, nullptr);
                ASSERT_TRUE(Testing::PickLookupRow(*lookup, other));
            });
            form->find<QAbstractButton>("ImgCodeLookup").click();
        };
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"kind", [&] { form->choose(window->partyKindBox, "General"); }},
            {"code",
             [&] {
                 form->type("txtCodeIdentity", "0099");
                 form->pressEnter("txtCodeIdentity");
             }},
            {"lookup", pickInLookup},
            {"code emptied", [&] { form->type("txtCodeIdentity", ""); }},
        };
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            prompter().expectMessage({window->saveQuestion, "Ambrel", Prompt::Buttons::YesNoCancel,
                                      Prompt::Icon::Question, Prompt::DefaultButton::Third},
                                     Prompt::Answer::Cancel);
            change();
            prompter().verifyAllAnswered();
            EXPECT_EQ(form->text(window->partyKindBox), window->partyKind);
            EXPECT_EQ(form->text("txtCodeIdentity"), window->partyCode);
            EXPECT_EQ(cell(*form, window->invoiceGrid, 1, AllocationGrid::Allocated), "60.00");
        }
        prompter().expectMessageText(window->saveQuestion, Prompt::Answer::No);
        pickInLookup();
        prompter().verifyAllAnswered();
        EXPECT_EQ(form->text("txtCodeIdentity"), other);
        EXPECT_EQ(cell(*form, window->invoiceGrid, 1, AllocationGrid::Allocated), "");
        form = openOnParty(*window);
        AllocationSteps::type(*form, window->invoiceGrid, 1, AllocationGrid::Allocated, "60");
        prompter().expectMessageText(window->saveQuestion, Prompt::Answer::No);
        form->choose(window->partyKindBox, "General");
        prompter().verifyAllAnswered();
        EXPECT_EQ(form->text(window->partyKindBox), "General");
        EXPECT_EQ(form->text("txtCodeIdentity"), "");
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + window->master), 0);
    }
}

// The boxes beside the grids that asked nothing: the payment's reference and either window's advance tick.
TEST_P(MoneyFormClosingTest, TypingInAnyOtherBoxIsAskedAboutAndKeptOnCancel) {
    askSaveQuestion();
    struct BoxEdit {
        const MoneyForm& window;
        const char* box;
        std::function<void(Testing::FormDriver&)> steps;
        std::function<bool(Testing::FormDriver&)> kept;
    };
    const auto advanceTicked = [](Testing::FormDriver& form) { return form.find<QCheckBox>("chkAdvPayment").isChecked(); };
    const BoxEdit edits[] = {
        {kPaymentForm, "txtRefNo", [](auto& form) { form.type("txtRefNo", "R-5"); },
         [](auto& form) { return form.text("txtRefNo") == "R-5"; }},
        {kPaymentForm, "chkAdvPayment", [](auto& form) { form.tick("chkAdvPayment", true); }, advanceTicked},
        {kReceiptForm, "chkAdvPayment", [](auto& form) { form.tick("chkAdvPayment", true); }, advanceTicked},
    };
    addInvoices();
    for (const BoxEdit& edit : edits) {
        SCOPED_TRACE(std::string(edit.window.form) + ": " + edit.box);
        auto form = savedWithSixty(edit.window);
        edit.steps(*form);
        prompter().expectMessageText(edit.window.saveQuestion, Prompt::Answer::Cancel);
        form->form().close();
        prompter().verifyAllAnswered();
        ASSERT_TRUE(form->isOpen());
        EXPECT_TRUE(edit.kept(*form));
        prompter().expectMessageText(edit.window.saveQuestion, Prompt::Answer::No);
        form->form().close();
        EXPECT_FALSE(form->isOpen());
    }
}

// The amount typed is what was received: ticking keeps it and the save checks the allocation
// against it. A save or process refused for it stores nothing and closing still asks.
TEST_P(MoneyFormClosingTest, TheAmountTypedStaysWhileTickingAndARefusedSaveOrProcessIsStillAskedAbout) {
    askSaveQuestion();
    addInvoices();
    for (const MoneyForm* window : {&kReceiptForm, &kPaymentForm}) {
        SCOPED_TRACE(window->form);
        const std::string grid = window->invoiceGrid;
        auto form = openOnParty(*window);
        form->click("txtFCAmount");
        form->keys("txtFCAmount", "60");
        AllocationSteps::tick(*form, grid, 2);
        EXPECT_EQ(form->text("txtFCAmount"), "60.00");
        EXPECT_EQ(label(*form, "lblTotAdjusted"), "50.00");

        for (const char* step : {"Save", "Process"}) {
            SCOPED_TRACE(step);
            prompter().expectMessage(ProgramTesting::Information(AllocationRefusal(*window, "50.00", "60.00", true)),
                                     Prompt::Answer::OK);
            form->trigger(step);
            prompter().verifyAllAnswered();
            EXPECT_EQ(rows(window->master), 0);
            closeAnswering(*form, *window, Prompt::Answer::Cancel);
            ASSERT_TRUE(form->isOpen());
        }
        // The allocation made the amount: stored as typed.
        AllocationSteps::tick(*form, grid, 2);
        AllocationSteps::type(*form, grid, 1, AllocationGrid::Allocated, "60");
        EXPECT_EQ(form->text("txtFCAmount"), "60.00");
        form->trigger("Save");
        EXPECT_EQ(label(*form, "lblStatus"), "Saved");
        const std::string documentNo = form->find<QLineEdit>(window->numberBox).text().toStdString();
        EXPECT_EQ(stored(*window, documentNo), "60.00 / 0.00");
        form->form().close();
        EXPECT_FALSE(form->isOpen());
    }
}

// Ticks typed on a processed advance are stored by Adjust: closing asks about them, also after a
// refused Adjust, and Yes adjusts. Right after processing, Adjust says where the documents are.
TEST_P(MoneyFormClosingTest, TicksOnAProcessedAdvanceAreAskedAboutAndYesAdjustsThem) {
    askSaveQuestion();
    addInvoices();
    for (const MoneyForm* window : {&kReceiptForm, &kPaymentForm}) {
        SCOPED_TRACE(window->form);
        const std::string grid = window->invoiceGrid;
        auto form = openOnParty(*window);
        form->tick("chkAdvPayment", true);
        form->type("txtFCAmount", "100");
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string noun = window->customer ? "receipt" : "payment";
        prompter().expectMessage(
            ProgramTesting::Information("Select the Documents to be adjusted....\n\nNo documents are listed here yet: choose"
                                        " this " + noun + " again with the lookup beside its number, tick the documents"
                                        " it settles and press Adjust."),
            Prompt::Answer::OK);
        form->trigger("Adjust");
        prompter().verifyAllAnswered();
        const std::string documentNo = form->find<QLineEdit>(window->numberBox).text().toStdString();
        form->form().close();
        ASSERT_FALSE(form->isOpen());

        auto shown = std::make_unique<Testing::FormDriver>(window->form);
        dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display(window->displayMember, documentNo);
        ASSERT_TRUE(shown->enabled("Adjust"));
        AllocationSteps::tick(*shown, grid, 1);
        AllocationSteps::tick(*shown, grid, 2);  // 150.00 against 100.00
        prompter().expectMessage(ProgramTesting::Information("Invalid adjustments, check the adjusted amounts.."),
                                 Prompt::Answer::OK);
        shown->trigger("Adjust");
        prompter().verifyAllAnswered();
        closeAnswering(*shown, *window, Prompt::Answer::Cancel);
        ASSERT_TRUE(shown->isOpen());

        AllocationSteps::tick(*shown, grid, 2);
        closeAnswering(*shown, *window, Prompt::Answer::Yes);
        EXPECT_FALSE(shown->isOpen());
        EXPECT_EQ(stored(*window, documentNo), "100.00 / 0.00");
    }
}

// Another receipt or payment chosen through the lookup over one being typed: asked first, Cancel
// keeps the typing, No shows the one chosen.
TEST_P(MoneyFormClosingTest, AnotherDocumentFromTheLookupAsksBeforeItReplacesTheTyping) {
    askSaveQuestion();
    addInvoices();
    for (const MoneyForm* window : {&kReceiptForm, &kPaymentForm}) {
        SCOPED_TRACE(window->form);
        // The lookup opens on the processed ones.
        const std::string identity = [&] {
            auto processed = savedWithSixty(*window);
            processed->trigger("Process");
            return processed->text(window->customer ? "txtReceiptIdentity" : "txtPaymentIdentity");
        }();
        auto form = openOnParty(*window);
        form->type("txtComments", "Kept 7");
        const char* lookup = window->customer ? "ImgReceiptNo" : "ImgPaymentNo";
        for (const Prompt::Answer answer : {Prompt::Answer::Cancel, Prompt::Answer::No}) {
            prompter().expectMessageText(window->saveQuestion, answer);
            MastersTesting::AnswerNextLookup(identity);
            form->find<QAbstractButton>(lookup).click();
            prompter().verifyAllAnswered();
        }
        EXPECT_EQ(form->text("txtComments"), "");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        form->form().close();
    }
}

// The date, type, cheque and comments typed stay when "To" or "Receipt From" changes, typed before
// the kind is changed or after; the party and the amount its documents make go.
TEST_P(MoneyFormClosingTest, AnotherPartyKindKeepsTheDateTypeAndCommentsTyped) {
    for (const MoneyForm& window : kMoneyForms) {
        SCOPED_TRACE(window.form);
        auto form = openOnParty(window);
        const auto date = [&] { return form->find<QDateEdit>(window.dateBox).text().toStdString(); };
        form->type(window.dateBox, "05/12/2026");
        form->leave(Testing::FormDriver::Leave::Tab);
        form->choose(window.typeList, "Cheque");
        form->type("txtChequeNo", "418063");
        form->type("txtComments", "December rent");
        form->choose(window.partyKindBox, "General");
        EXPECT_EQ(date(), "05/12/2026");
        EXPECT_EQ(form->text(window.typeList), "Cheque");
        EXPECT_TRUE(form->find<QWidget>("txtChequeNo").isEnabled());
        EXPECT_EQ(form->text("txtChequeNo"), "418063");
        EXPECT_EQ(form->text("txtComments"), "December rent");
        EXPECT_EQ(form->text("txtCodeIdentity"), "");

        form->type(window.dateBox, "06/12/2026");
        form->leave(Testing::FormDriver::Leave::Tab);
        form->choose(window.typeList, "Credit Card");
        form->choose(window.partyKindBox, window.partyKind);
        EXPECT_EQ(date(), "06/12/2026");
        EXPECT_EQ(form->text(window.typeList), "Credit Card");
        EXPECT_FALSE(form->find<QWidget>("txtChequeNo").isEnabled());
        EXPECT_TRUE(form->find<QWidget>("txtCreditCardNo").isEnabled());
    }
}

AMB_DATABASE_TEST_SUITE(MoneyFormClosingTest);

}  // namespace
