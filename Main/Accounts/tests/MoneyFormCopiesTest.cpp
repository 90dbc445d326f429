// Two copies of the program on one saved receipt or payment, on both engines: the later update
// would replace the other's allocation without a word, so it is refused with the cards' text and
// keeps what its user typed; shown again, the document updates over the other's change. One
// processed meanwhile by the other copy is offered instead.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Main/Accounts/tests/MoneyFormFixture.h"
#include "Main/Testing/SetupElsewhere.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Text/DecimalText.h"

namespace {

using namespace MoneyFormTesting;
using ProgramTesting::Information;

class MoneyFormCopiesTest : public MoneyFormTest {
protected:
    // Two invoices of the party, 100.00 each: the first listed first.
    void addInvoices(const MoneyForm& shape) {
        for (const char* identity : {"0005", "0006"}) {
            if (shape.customer)
                addSalesInvoice(std::string("DCHOINV") + identity, 100);
            else
                addPurchaseInvoice(std::string("DCHOPIN") + identity, 100);
        }
    }
    static void show(Testing::FormDriver& form, const MoneyForm& shape, const std::string& documentNo) {
        dynamic_cast<Toolkit::DocumentDisplay&>(form.form()).Display(shape.displayMember, documentNo);
    }
    static std::string numberOf(Testing::FormDriver& form, const MoneyForm& shape) {
        return form.find<QLineEdit>(shape.numberBox).text().toStdString();
    }
    // What the stored allocation settles of each invoice, in listing order.
    std::string allocated(const MoneyForm& shape) {
        std::string settled;
        for (Db::Recordset rs = db().query(std::string("SELECT Document_No, Adjustment_FC_Amount FROM ") + shape.allocation +
                                           " ORDER BY Document_No");
             !rs.eof(); rs.moveNext())
            settled += rs["Document_No"].toString().substr(7) + " " + Text::FormatDecimal(rs["Adjustment_FC_Amount"].toDouble(), 2) + "; ";
        return settled;
    }
};

TEST_P(MoneyFormCopiesTest, AnUpdateOverAnotherCopysSaveIsRefusedUntilTheDocumentIsShownAgain) {
    for (const MoneyForm& shape : kMoneyForms) {
        SCOPED_TRACE(shape.form);
        addInvoices(shape);
        auto first = openOnParty(shape);
        type(*first, shape.invoiceGrid, 1, AllocationGrid::Allocated, "60");
        first->trigger("Save");
        const std::string documentNo = numberOf(*first, shape);
        ASSERT_FALSE(documentNo.empty());
        const Db::Value firstSaved = db().scalar(std::string("SELECT Last_Update FROM ") + shape.master + " WHERE " +
                                                 shape.numberColumn + " = ?", {documentNo});

        // The second copy moves the 60.00 to the other invoice. Saved within the same second as the
        // first copy's save, the document's own row stays as it was: only its allocation tells.
        Testing::FormDriver second(shape.form);
        show(second, shape, documentNo);
        tick(second, shape.invoiceGrid, 1);
        type(second, shape.invoiceGrid, 2, AllocationGrid::Allocated, "60");
        second.trigger("Save");
        ASSERT_EQ(allocated(shape), "0006 60.00; ");
        db().execute(std::string("UPDATE ") + shape.master + " SET Last_Update = ? WHERE " + shape.numberColumn + " = ?",
                     {firstSaved, documentNo});

        type(*first, shape.invoiceGrid, 1, AllocationGrid::Allocated, "70");
        first->type("txtComments", "Part of May");
        prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
        first->trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(cell(*first, shape.invoiceGrid, 1, AllocationGrid::Allocated), "70.00");
        EXPECT_EQ(first->text("txtComments"), "Part of May");
        EXPECT_TRUE(dynamic_cast<Toolkit::DocumentForm&>(first->form()).isChanged());
        EXPECT_EQ(allocated(shape), "0006 60.00; ");

        // Shown again, the first copy updates over the second's change.
        show(*first, shape, documentNo);
        EXPECT_EQ(cell(*first, shape.invoiceGrid, 2, AllocationGrid::Allocated), "60.00");
        type(*first, shape.invoiceGrid, 2, AllocationGrid::Allocated, "50");
        first->trigger("Save");
        EXPECT_EQ(label(*first, "lblStatus"), "Saved");
        EXPECT_EQ(allocated(shape), "0006 50.00; ");
        EXPECT_DOUBLE_EQ(number(std::string("SELECT COUNT(*) FROM ") + shape.master), 1);
    }
}

TEST_P(MoneyFormCopiesTest, ADocumentProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    for (const MoneyForm& shape : kMoneyForms) {
        addInvoices(shape);
        ProgramTesting::CheckProcessedElsewhereIsOffered(
            prompter(), {shape.form, shape.numberBox, shape.displayMember}, [&](Testing::FormDriver& form) {
                form.choose(shape.partyKindBox, shape.partyKind);
                form.type("txtCodeIdentity", shape.partyCode);
                form.pressEnter("txtCodeIdentity");
                type(form, shape.invoiceGrid, 1, AllocationGrid::Allocated, "60");
            });
        EXPECT_DOUBLE_EQ(number(std::string("SELECT COUNT(*) FROM ") + shape.master), 1);
    }
}

// Two windows show one processed advance. The first adjusts it against 0005; the second, shown
// before that, would replace that settlement with its own against 0006: it is refused with the
// cards' text and stores nothing. Shown again, it adjusts the rest.
TEST_P(MoneyFormCopiesTest, ASecondWindowsAdjustOverTheFirstsIsRefused) {
    for (const MoneyForm& shape : kMoneyForms) {
        SCOPED_TRACE(shape.form);
        addInvoices(shape);
        auto advance = openOnParty(shape);
        advance->tick("chkAdvPayment", true);
        advance->type("txtFCAmount", "200");
        advance->trigger("Process");
        const std::string documentNo = numberOf(*advance, shape);
        ASSERT_EQ(label(*advance, "lblStatus"), "Processed");

        Testing::FormDriver first(shape.form), second(shape.form);
        show(first, shape, documentNo);
        show(second, shape, documentNo);
        tick(first, shape.invoiceGrid, 1);
        first.trigger("Adjust");
        EXPECT_EQ(label(first, "lblStatus"), "Adjusted");
        ASSERT_EQ(allocated(shape), "0005 100.00; ");

        tick(second, shape.invoiceGrid, 2);
        prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
        second.trigger("Adjust");
        prompter().verifyAllAnswered();
        EXPECT_EQ(allocated(shape), "0005 100.00; ");
        EXPECT_DOUBLE_EQ(number(std::string("SELECT Balance_Amount FROM ") + shape.master), 100);

        show(second, shape, documentNo);
        tick(second, shape.invoiceGrid, 2);
        second.trigger("Adjust");
        EXPECT_EQ(label(second, "lblStatus"), "Adjusted");
        EXPECT_EQ(allocated(shape), "0005 100.00; 0006 100.00; ");
        EXPECT_DOUBLE_EQ(number(std::string("SELECT Balance_Amount FROM ") + shape.master), 0);
    }
}

// Another copy of the program changes the set-up while this copy's window holds a typed allocation:
// the save is refused once and keeps it; the next save and processing store and post on the books'
// set-up, and the window shows the amount as stored, at the books' digits.
TEST_P(MoneyFormCopiesTest, AnOpenDocumentFollowsASetUpChangedOnAnotherMachine) {
    ProgramTesting::AddChangeableSetup(db());
    for (const MoneyForm& shape : kMoneyForms) {
        SCOPED_TRACE(shape.form);
        addInvoices(shape);
        ProgramTesting::AcrossEverySetupChange(
            db(), prompter(),
            {.start = [this](const ProgramTesting::SetupChange&) { setGlobals(); },
             .typed =
                 [&](const ProgramTesting::SetupChange&) {
                     auto form = openOnParty(shape);
                     type(*form, shape.invoiceGrid, 1, AllocationGrid::Allocated, "10");
                     form->type("txtComments", "Part of May");
                     return form;
                 },
             .refused =
                 [&](const ProgramTesting::SetupChange& c, Testing::FormDriver& form) {
                     const std::string amount = Text::FormatDecimal(10, c.digits);
                     EXPECT_EQ(form.text("txtFCAmount"), amount);
                     EXPECT_EQ(form.text("txtComments"), "Part of May");
                     EXPECT_TRUE(dynamic_cast<Toolkit::DocumentForm&>(form.form()).isChanged());

                     form.trigger("Process");
                     ASSERT_EQ(label(form, "lblStatus"), "Processed");
                     const std::string documentNo = numberOf(form, shape);
                     const std::string amountColumn = shape.customer ? "Receipt_FCAmount" : "Payment_FC_Amount";
                     EXPECT_EQ(Text::FormatDecimal(number("SELECT " + amountColumn + " FROM " + shape.master +
                                                          " WHERE " + shape.numberColumn + " = '" + documentNo + "'"),
                                                   c.digits),
                               form.text("txtFCAmount"));
                     const std::string cash = c.cashAccount;
                     const std::vector<std::string> posted = lines(documentNo);
                     EXPECT_NE(std::find(posted.begin(), posted.end(), cash + (shape.customer ? " D 10" : " C 10")),
                               posted.end());
                 }});
    }
}

AMB_DATABASE_TEST_SUITE(MoneyFormCopiesTest);

}  // namespace
