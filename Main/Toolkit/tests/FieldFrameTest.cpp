// Fields declared into frames (a group box and the pages of a tab control) behave as the form's
// own rows: captions, Tab order, change marking and the focus after a failed check.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <functional>
#include <stdexcept>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/DocumentForm.h"

namespace {

using Toolkit::FormAction;

// A party in a frame, its terms on the second page of a tab control, its figures across a frame
// with their captions above; the save refuses a blank name, a zero discount and blank notes.
class FramedForm : public Toolkit::DocumentForm {
public:
    // The frames need their box or tab page to exist, and the fields need their frame. addTab
    // returns the new page's index, so General becomes page 0 and Terms page 1, the numbers the
    // tests use. Kind and Notes are added to General after the fields of Terms, so the order of
    // declaration and the order of the pages differ.
    FramedForm()
        : DocumentForm("frmFramed", "Framed"),
          partyBox(new QGroupBox("Party", this)),
          tabs(new QTabWidget(this)),
          figuresBox(new QGroupBox("Figures", this)),
          party(*partyBox),
          general(*tabs->widget(tabs->addTab(new QWidget, "General"))),
          terms(*tabs->widget(tabs->addTab(new QWidget, "Terms"))),
          figures(*figuresBox, Toolkit::FieldFlow::Across),
          code(addField<Toolkit::TextField>(party, "txtCode", "Code")),
          name(addField<Toolkit::TextField>(party, "txtName", "Name")),
          city(addField<Toolkit::TextField>(general, "txtCity", "City")),
          discount(addField<Toolkit::NumberField>(terms, "txtDisc", "Discount %", Toolkit::NumberField::Kind::Amount)),
          active(addField<Toolkit::TickField>(terms, "chkActive", "Active")),
          kind(addField<Toolkit::ListField>(general, "cboKind", "Kind", QStringList{"Retail", "Trade"})),
          notes(addField<Toolkit::MultiLineField>(general, "txtNotes", "Notes", 20)),
          quantity(addField<Toolkit::NumberField>(figures, "txtQty", "Quantity", Toolkit::NumberField::Kind::Quantity)),
          price(addField<Toolkit::NumberField>(figures, "txtPrice", "Price", Toolkit::NumberField::Kind::Price)) {
        nameShown = new QLabel(partyBox);
        party.addBeside(*nameShown, "Shown as");
        declareActions({{FormAction::Save, "&Save"}, {FormAction::Close, "Clos&e"}});
        addContent(*partyBox);
        addContent(*tabs);
        addContent(*figuresBox);
        onAction(FormAction::Save, [this] {
            // The checks run in this order and the first failure throws, so the later ones are not
            // reached. FieldError carries the field itself, which tells the form where to put the
            // focus. Notes of blanks only count as blank because the text is trimmed first.
            runSave([this](Toolkit::SaveContext&) {
                if (name.trimmedText().empty()) throw Toolkit::FieldError(name, "Invalid Name");
                if (discount.value() == 0) throw Toolkit::FieldError(discount, "Invalid Discount");
                if (notes.trimmedText().empty()) throw Toolkit::FieldError(notes, "Invalid Notes");
                return true;
            });
        });
    }

    using QWidget::focusNextChild;  // Tab, as the user presses it

    QGroupBox* partyBox;
    QTabWidget* tabs;
    QGroupBox* figuresBox;
    QLabel* nameShown;
    // Members are initialised in the order they are declared here, whatever order the constructor
    // lists. The frames must stay below the boxes and tabs they stand on and above the fields
    // added to them.
    Toolkit::FieldFrame party, general, terms, figures;
    Toolkit::TextField& code;
    Toolkit::TextField& name;
    Toolkit::TextField& city;
    Toolkit::NumberField& discount;
    Toolkit::TickField& active;
    Toolkit::ListField& kind;
    Toolkit::MultiLineField& notes;
    Toolkit::NumberField& quantity;
    Toolkit::NumberField& price;
};

// Where the frame's layout put a widget: row and column.
std::pair<int, int> cellOf(const Toolkit::FieldFrame& frame, const QWidget& widget) {
    // Only row and column are returned; the spans are there because getItemPosition fills all
    // four.
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    frame.grid().getItemPosition(frame.grid().indexOf(&widget), &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

// Finds the caption by its buddy, not by its text, so a test that gets one back has also shown
// that the label is tied to that field. The search takes in labels nested at any depth below the
// container. A missing caption throws, as a reference cannot stand for none.
const QLabel& captionOf(const QWidget& container, const QWidget& field) {
    for (const QLabel* label : container.findChildren<QLabel*>())
        if (label->buddy() == &field) return *label;
    throw std::logic_error("no caption");
}

class FieldFrameTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        auto made = std::make_unique<FramedForm>();
        // The pointer is taken before the move, because the driver owns the form afterwards and
        // the tests still need to reach its members.
        form = made.get();
        driver = std::make_unique<Testing::FormDriver>(std::move(made));
    }
    void TearDownCase() override {
        // The form goes with its driver, before the base class takes down the program and database
        // it was built on. `form` keeps its old value and must not be used from here on.
        driver.reset();
        ProgramDatabaseTest::TearDownCase();
    }

    FramedForm* form = nullptr;
    std::unique_ptr<Testing::FormDriver> driver;
};

TEST_P(FieldFrameTest, FieldsStandInTheirFramesUnderTheirCaptionsInTheDeclaredTabOrder) {
    EXPECT_EQ(form->code.widget().parentWidget(), form->partyBox);
    // Terms was added second, so it is page 1.
    EXPECT_EQ(form->discount.widget().parentWidget(), form->tabs->widget(1));
    EXPECT_EQ(captionOf(*form->partyBox, form->name.widget()).text(), "Name");
    EXPECT_EQ(form->field("chkActive"), &form->active);
    // Beside the last row, after its caption.
    EXPECT_EQ(cellOf(form->party, captionOf(*form->partyBox, *form->nameShown)), std::make_pair(1, 2));
    // Row 1 is that of Name, the last party field declared before addBeside was called; Code has
    // row 0.
    EXPECT_EQ(cellOf(form->party, *form->nameShown), std::make_pair(1, 3));
    // Across: each field in its own column under its caption.
    EXPECT_EQ(cellOf(form->figures, captionOf(*form->figuresBox, form->price.widget())), std::make_pair(0, 1));
    // Price is the second field of the frame, hence column 1, with the caption in row 0 and the
    // field in row 1.
    EXPECT_EQ(cellOf(form->figures, form->price.widget()), std::make_pair(1, 1));

    form->code.widget().setFocus();
    std::vector<std::string> order;
    // The name is noted before each move, so txtCode comes first. The third entry shows that Tab
    // leaves the party box for the page in front.
    for (int i = 0; i < 3; ++i) {
        order.push_back(form->focusWidget()->objectName().toStdString());
        form->focusNextChild();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"txtCode", "txtName", "txtCity"}));
}

TEST_P(FieldFrameTest, OnlyTheUsersTypingMarksTheFormChanged) {
    // Values the form writes through its own setters, one each for a text, a number, a multi-line
    // and a list field, must leave the mark alone. Otherwise a record just loaded would count as
    // edited.
    form->name.setText("Written by the form");
    form->discount.setValue(5);
    form->notes.setText("Written by the form");
    form->kind.setIndex(1);
    EXPECT_FALSE(form->isChanged());
    driver->type("txtCity", "Nairobi");
    EXPECT_TRUE(form->isChanged());

    // The mark stays set once it is made. Without this reset the next check would pass on the
    // typing before it.
    form->setChanged(false);
    driver->tick("chkActive", true);
    EXPECT_TRUE(form->isChanged());

    // The list was set to index 1, Trade, above, so choosing Retail is a real change of value.
    for (const auto& edit : std::initializer_list<std::function<void()>>{[&] { driver->type("txtNotes", "Typed"); },
                                                                         [&] { driver->choose("cboKind", "Retail"); }}) {
        form->setChanged(false);
        edit();
        EXPECT_TRUE(form->isChanged());
    }
}

TEST_P(FieldFrameTest, ALongTextIsCutToTheNotesLimit) {
    // The text has 24 characters; the limit of 20 given to addField drops the last four, "rs..".
    form->notes.setText("Twenty-five characters..");
    EXPECT_EQ(form->notes.text(), "Twenty-five characte");
}

TEST_P(FieldFrameTest, AFailedCheckFocusesItsFieldWithTheTextSelectedEvenOnAPageBehind) {
    struct Case {
        const char* name;
        double discount;
        const char* notes;
        const char* message;
        const char* focused;
        int pageBefore;  // the page in front when the save runs, and after it
        int page;
    };
    // Each case breaks one check and satisfies the other two, so its message can come from that
    // check alone. Name stands outside the tabs and leaves the page at 0, Discount brings page 1
    // forward from 0, and Notes brings page 0 forward from 1.
    for (const Case& c : {Case{"", 5, "Paid", "Invalid Name", "txtName", 0, 0},
                          Case{"Acme", 0, "Paid", "Invalid Discount", "txtDisc", 0, 1},
                          Case{"Acme", 5, " ", "Invalid Notes", "txtNotes", 1, 0}}) {
        SCOPED_TRACE(c.message);
        // City stands on page 0, which has to be in front while it is typed into: a widget on a
        // hidden page cannot hold the focus. The page the case starts from is therefore chosen
        // only after the typing.
        form->tabs->setCurrentIndex(0);
        driver->type("txtName", c.name);
        form->discount.setValue(c.discount);
        form->notes.setText(c.notes);
        driver->type("txtCity", "Mombasa");  // the focus is elsewhere when the save runs
        form->tabs->setCurrentIndex(c.pageBefore);
        prompter().expectMessage(ProgramTesting::Information(c.message), Prompt::Answer::OK);
        driver->trigger("Save");
        EXPECT_EQ(driver->focused(), c.focused);
        EXPECT_TRUE(driver->focusedTextSelected());
        EXPECT_EQ(form->tabs->currentIndex(), c.page);
        // The typing marked the form; a refused save must not clear that, or the user's entries
        // could be lost unasked.
        EXPECT_TRUE(form->isChanged());
    }
}

}  // namespace

AMB_DATABASE_TEST_SUITE(FieldFrameTest);
