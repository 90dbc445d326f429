// Fields declared into frames (a group box and the pages of a tab control) behave as the form's
// own rows: captions, Tab order, change marking and the focus after a failed check.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/DocumentForm.h"

namespace {

using Toolkit::FormAction;

// A party in a frame, its terms on the second page of a tab control; the save refuses a blank
// name and a zero discount.
class FramedForm : public Toolkit::DocumentForm {
public:
    FramedForm()
        : DocumentForm("frmFramed", "Framed"),
          partyBox(new QGroupBox("Party", this)),
          tabs(new QTabWidget(this)),
          party(*partyBox),
          general(*tabs->widget(tabs->addTab(new QWidget, "General"))),
          terms(*tabs->widget(tabs->addTab(new QWidget, "Terms"))),
          code(addField<Toolkit::TextField>(party, "txtCode", "Code")),
          name(addField<Toolkit::TextField>(party, "txtName", "Name")),
          city(addField<Toolkit::TextField>(general, "txtCity", "City")),
          discount(addField<Toolkit::NumberField>(terms, "txtDisc", "Discount %", Toolkit::NumberField::Kind::Amount)),
          active(addField<Toolkit::TickField>(terms, "chkActive", "Active")) {
        declareActions({{FormAction::Save, "&Save"}, {FormAction::Close, "Clos&e"}});
        addContent(*partyBox);
        addContent(*tabs);
        onAction(FormAction::Save, [this] {
            runSave([this](Toolkit::SaveContext&) {
                if (name.trimmedText().empty()) throw Toolkit::FieldError(name, "Invalid Name");
                if (discount.value() == 0) throw Toolkit::FieldError(discount, "Invalid Discount");
                return true;
            });
        });
    }

    using QWidget::focusNextChild;  // Tab, as the user presses it

    QGroupBox* partyBox;
    QTabWidget* tabs;
    Toolkit::FieldFrame party, general, terms;
    Toolkit::TextField& code;
    Toolkit::TextField& name;
    Toolkit::TextField& city;
    Toolkit::NumberField& discount;
    Toolkit::TickField& active;
};

class FieldFrameTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        auto made = std::make_unique<FramedForm>();
        form = made.get();
        driver = std::make_unique<Testing::FormDriver>(std::move(made));
    }
    void TearDownCase() override {
        driver.reset();
        ProgramDatabaseTest::TearDownCase();
    }

    FramedForm* form = nullptr;
    std::unique_ptr<Testing::FormDriver> driver;
};

TEST_P(FieldFrameTest, FieldsStandInTheirFramesUnderTheirCaptionsInTheDeclaredTabOrder) {
    EXPECT_EQ(form->code.widget().parentWidget(), form->partyBox);
    EXPECT_EQ(form->discount.widget().parentWidget(), form->tabs->widget(1));
    QLabel* caption = nullptr;
    for (QLabel* label : form->partyBox->findChildren<QLabel*>())
        if (label->buddy() == &form->name.widget()) caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Name");
    EXPECT_EQ(form->field("chkActive"), &form->active);

    form->code.widget().setFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        order.push_back(form->focusWidget()->objectName().toStdString());
        form->focusNextChild();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"txtCode", "txtName", "txtCity"}));
}

TEST_P(FieldFrameTest, OnlyTheUsersTypingMarksTheFormChanged) {
    form->name.setText("Written by the form");
    form->discount.setValue(5);
    EXPECT_FALSE(form->isChanged());
    driver->type("txtCity", "Nairobi");
    EXPECT_TRUE(form->isChanged());

    form->setChanged(false);
    driver->tick("chkActive", true);
    EXPECT_TRUE(form->isChanged());
}

TEST_P(FieldFrameTest, AFailedCheckFocusesItsFieldWithTheTextSelectedEvenOnAPageBehind) {
    struct Case {
        const char* name;
        double discount;
        const char* message;
        const char* focused;
        int page;
    };
    for (const Case& c : {Case{"", 5, "Invalid Name", "txtName", 0}, Case{"Acme", 0, "Invalid Discount", "txtDisc", 1}}) {
        SCOPED_TRACE(c.message);
        form->tabs->setCurrentIndex(0);
        driver->type("txtName", c.name);
        form->discount.setValue(c.discount);
        driver->type("txtCity", "Mombasa");  // the focus is elsewhere when the save runs
        prompter().expectMessage(ProgramTesting::Information(c.message), Prompt::Answer::OK);
        driver->trigger("Save");
        EXPECT_EQ(driver->focused(), c.focused);
        EXPECT_TRUE(driver->focusedTextSelected());
        EXPECT_EQ(form->tabs->currentIndex(), c.page);
        EXPECT_TRUE(form->isChanged());
    }
}

}  // namespace

AMB_DATABASE_TEST_SUITE(FieldFrameTest);
