// The customer and vendor cards, worked as a user would on both engines: numbering from the
// branch's counter, save and update, the payment type, the refusals and the close question.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <map>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Masters/PartyCard.h"
#include "Main/Masters/tests/ErrorRecords.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/StatusTexts.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;

// What differs between the two cards, held as data so that one test body can walk through both.
// The noun does double duty: it goes into messages and log module names, and it is the prefix of
// column names, so "Customer" gives Customer_Name and Customer_City. Tests that branch on it
// compare through std::string, because comparing two const char* would compare addresses rather
// than text.
struct CardKind {
    const char* form;
    const char* codeBox;
    const char* noun;
    const char* table;
    const char* codeColumn;
    const char* counter;
    const char* limitShown;  // a stored limit of 500 on the card
    Prompt::Icon icon;       // of the card's own refusals
    int rightsNo;
    const char* deleteQuestion;
};

// The counter and table belong to this card alone, so a customer and a vendor saved in the same
// test both get number 1001.
const CardKind kCustomerCard{"frmCustomerCard",
                             "txtCustomerID",
                             "Customer",
                             "Customer_Master",
                             "Customer_Code",
                             "CustomerNextNo",
                             "500.00",
                             Prompt::Icon::Information,
                             102,
                             "Do you want to delete this Customer ?"};
// The vendor card shows a limit of 500 without decimals and puts no icon on its own refusals,
// whereas the customer card shows 500.00 and the information icon.
const CardKind kVendorCard{"frmVendorCard",
                           "txtVendorID",
                           "Vendor",
                           "Vendor_Master",
                           "Vendor_Code",
                           "VendorNextNo",
                           "500",
                           Prompt::Icon::None,
                           104,
                           "Do you want to delete this Vendor?"};
// The order matters: the opening balance test uses the index into this array for its own arrays of
// form, label and box names, customer first and vendor second.
const CardKind kKinds[] = {kCustomerCard, kVendorCard};

// Shared ground for the tests: a program set up on a test database, with status panel texts caught
// in a map instead of shown. The helpers read the database directly, so a test can compare what a
// card shows with what was really stored.
class PartyCardsTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The base set-up comes first because the rest needs its database. PricingDigits is set after
    // Load so that the loaded settings cannot replace it. Payment_Terms is cut down to one row
    // because the cards treat a list of one entry differently, and tests that need two add the
    // second themselves.
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        auto& program = Toolkit::Program();
        AMBSystem::GlobalVariablesLoader(program.Globals, program.Errors).Load();
        program.Globals.PricingDigits = 2;
        db().execute("DELETE FROM Payment_Terms");
        db().execute("INSERT INTO Payment_Terms (Payment_Terms_ID, Payment_Terms_Name) VALUES (1, 'Net 30')");
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    // The status writer holds a pointer to this fixture, so it is replaced by an empty one before
    // the fixture goes; otherwise a later status text would be written into a destroyed map.
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
    }

    // Last text written to each status panel, by panel number. Reading a panel that was not
    // written to gives an empty string, since operator[] adds the entry.
    std::map<int, std::string> panels;

    // The next number of branch HO, that is, the one the next new party will take: 1001 at the
    // start of a test, 1002 after one draw.
    int64_t counter(const CardKind& kind) {
        return db().scalar(std::string("SELECT ") + kind.counter + " FROM Default_General_Preferences WHERE Branch_Prefix = 'HO'")
            .toInt64();
    }
    std::string stored(const CardKind& kind, const std::string& column, const std::string& code) {
        const Db::Recordset rs = db().query(
            std::string("SELECT ") + column + " FROM " + kind.table + " WHERE " + kind.codeColumn + " = ?", {code});
        return rs.empty() ? "<none>" : rs.field(size_t{0}).toString();
    }
    // Counts the whole table without a filter, so the expected counts rest on a table that is
    // empty when the test starts.
    int64_t rows(const CardKind& kind) {
        return db().scalar(std::string("SELECT COUNT(*) FROM ") + kind.table).toInt64();
    }
    // Opens the card; the vendor card's payables warning does not come with the reference rows.
    std::unique_ptr<FormDriver> open(const CardKind& kind) { return std::make_unique<FormDriver>(kind.form); }
    static std::string saveCaption(const FormDriver& card) { return card.action("Save").text().toStdString(); }
    static std::string status(const FormDriver& card) { return card.find<QLabel>("lblStatus").text().toStdString(); }
    // The cast is unchecked, so it may be used only on a driver that opened one of the two party
    // cards.
    static Masters::PartyCard& party(const FormDriver& card) { return static_cast<Masters::PartyCard&>(card.form()); }
};

// Follows one card through both meanings of Save. The first one inserts and draws 1001, which
// moves the counter to 1002; the second one updates the same row, so the counter stays at 1002 and
// the row count at 1.
TEST_P(PartyCardsTest, ANewPartyTakesTheCounterNumberAndASecondSaveUpdatesIt) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        EXPECT_EQ(panels[2], "New Record");
        EXPECT_EQ(card->find<QLabel>("lblBalance").text().toStdString(), "$ 0.00");
        EXPECT_FALSE(card->enabled("Delete"));
        EXPECT_FALSE(card->enabled("Options"));
        EXPECT_EQ(card->text("cboCountry"), "United States");
        card->type("txtName", "Acme Trading");
        card->trigger("Save");
        // The box shows the bare number, while the stored key carries the prefix DC: 1001 on the
        // card is DC1001 in the table.
        EXPECT_EQ(card->text(kind.codeBox), "1001");
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_Name", "DC1001"), "Acme Trading");
        EXPECT_EQ(counter(kind), 1002);
        EXPECT_EQ(status(*card), "Saved");
        EXPECT_EQ(panels[2], "Saved");
        EXPECT_EQ(saveCaption(*card), "&Update");
        EXPECT_TRUE(card->enabled("Delete"));
        EXPECT_TRUE(card->enabled("Options"));

        card->type("txtCity", "Manama");
        card->trigger("Save");
        EXPECT_EQ(status(*card), "Updated");
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_City", "DC1001"), "Manama");
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_Name", "DC1001"), "Acme Trading");
        EXPECT_EQ(counter(kind), 1002);
        EXPECT_EQ(rows(kind), 1);

        party(*card).ClearAll();  // as before a search's choice is shown
        EXPECT_EQ(status(*card), "");
        // The cards part ways here: clearing empties the panel on the customer card, while the
        // vendor card announces a new record.
        EXPECT_EQ(panels[2], kind.noun == std::string("Customer") ? "" : "New Record");
    }
}

// The name is empty in the first save and the country is missing in the second, so each check is
// met by itself. The counter still at 1001 shows that both checks run before a number is drawn,
// and so a refused card leaves no gap in the numbering.
TEST_P(PartyCardsTest, AnEmptyNameOrCountryIsRefusedAndNothingIsDrawnOrStored) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        prompter().expectMessage({std::string("Invalid ") + kind.noun + " Name", "Ambrel", Prompt::Buttons::OK, kind.icon},
                                 Prompt::Answer::OK);
        card->trigger("Save");
        // Index -1 takes away the country that the card had selected on opening.
        card->find<QComboBox>("cboCountry").setCurrentIndex(-1);
        card->type("txtName", "Acme");
        prompter().expectMessage({"Invalid Country Name", "Ambrel", Prompt::Buttons::OK, kind.icon}, Prompt::Answer::OK);
        card->trigger("Save");
        EXPECT_EQ(counter(kind), 1001);
        EXPECT_EQ(rows(kind), 0);
        EXPECT_EQ(saveCaption(*card), "&Save");
        EXPECT_EQ(card->text("txtName"), "Acme");
    }
}

// The second radio button means credit and the first one cash. Terms and limit belong to credit,
// so the terms list is disabled on a fresh card, and going back to cash must empty both and lock
// the limit again.
TEST_P(PartyCardsTest, CashClearsTermsAndLimitAndCreditSelectsTheFirstTermsByTheCardsRule) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        auto& terms = card->find<QComboBox>("cboPaymentTerms");
        EXPECT_FALSE(terms.isEnabled());
        card->find<QRadioButton>("opnType1").click();
        // One entry: the customer card selects it, the vendor card only from two entries on.
        EXPECT_EQ(terms.currentIndex(), kind.noun == std::string("Customer") ? 0 : -1);
        card->type("txtCreditLimit", "500");
        // Typing here also moves the focus out of the limit box, and leaving that box is what
        // formats the 500.
        card->type("txtName", "Acme");
        EXPECT_EQ(card->text("txtCreditLimit"), kind.limitShown);  // on leaving, as it reads once stored
        // Needed for the vendor card, which has selected nothing from a list of one; on the
        // customer card entry 0 is already selected.
        terms.setCurrentIndex(0);
        card->trigger("Save");
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_Payment_Terms", "DC1001"), "Net 30");

        // Clears the card first, so that the limit and terms checked next can only come from the
        // stored row.
        card->trigger("New");
        party(*card).Display("DC1001");
        EXPECT_EQ(card->text("txtCreditLimit"), kind.limitShown);
        EXPECT_EQ(terms.currentText(), "Net 30");
        // The terms are kept in two lists, names and IDs, which must stand at the same entry: Net
        // 30 goes with ID 1.
        EXPECT_EQ(card->find<QComboBox>("cboPaymentTermsID").currentText(), "1");
        card->find<QRadioButton>("opnType0").click();
        EXPECT_EQ(card->text("txtCreditLimit"), "");
        EXPECT_EQ(terms.currentIndex(), -1);
        EXPECT_FALSE(card->find<QLineEdit>("txtCreditLimit").isEnabled());

        db().execute("INSERT INTO Payment_Terms (Payment_Terms_ID, Payment_Terms_Name) VALUES (2, 'Net 60')");
        // A card opened after the insert has two terms in its list, which is enough for the vendor
        // card to select the first one as well.
        auto another = open(kind);
        another->find<QRadioButton>("opnType1").click();
        EXPECT_EQ(another->find<QComboBox>("cboPaymentTerms").currentText(), "Net 30");
        // Back to one entry, because the next card in the loop is expected to find a list of one.
        db().execute("DELETE FROM Payment_Terms WHERE Payment_Terms_ID = 2");
    }
}

// What the card writes (a shown party, a cleared card) never counts as a change; each kind of
// edit the user makes does, so the close question comes only after one.
TEST_P(PartyCardsTest, ShowingAPartyLeavesTheCardUnchangedAndEachUserEditChangesIt) {
    // One edit for each way the card can learn of a change: a plain box, the comments box and a
    // radio button. The last one clicks cash, which is a real change because the party below is
    // stored on credit.
    const std::function<void(FormDriver&)> edits[] = {
        [](FormDriver& card) { card.type("txtPhone", "555"); },
        [](FormDriver& card) { card.type("txtComments", "Pays late"); },
        [](FormDriver& card) { card.find<QRadioButton>("opnType0").click(); },
    };
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        card->type("txtName", "Acme");
        card->find<QRadioButton>("opnType1").click();
        card->type("txtCreditLimit", "500");
        card->type("txtComments", "An old friend");
        card->trigger("Save");
        for (const auto& edit : edits) {
            // Drops the edit of the round before, so every edit is judged on a card that starts
            // out unchanged. Without it the second round would begin with a card already marked as
            // changed.
            card->trigger("New");
            EXPECT_FALSE(party(*card).isChanged());
            party(*card).Display("DC1001");
            EXPECT_EQ(card->text("txtComments"), "An old friend");
            // Display fills the same controls the user types into, so this fails if filling them
            // counts as an edit.
            EXPECT_FALSE(party(*card).isChanged());
            edit(*card);
            EXPECT_TRUE(party(*card).isChanged());
        }
    }
}

// The rows are added after the card has opened, so they can only get into the lists when a list is
// opened. Country names and codes, like the terms, are paired lists and have to be filled together
// to stay in step.
TEST_P(PartyCardsTest, OpeningAListFillsItsPairAfresh) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        auto& countries = card->find<QComboBox>("cboCountry");
        auto& terms = card->find<QComboBox>("cboPaymentTerms");
        const int countryCount = countries.count();
        db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (999, 'Atlantis')");
        db().execute("INSERT INTO Payment_Terms (Payment_Terms_ID, Payment_Terms_Name) VALUES (2, 'Net 60')");
        // Atlantis is not in the list yet, so findText gives -1 and the first entry is chosen
        // instead. The branch's country expected further down then has to be selected by the
        // refill.
        countries.setCurrentIndex(countries.findText("Atlantis") < 0 ? 0 : countries.findText("Atlantis"));
        countries.showPopup();
        countries.hidePopup();
        EXPECT_EQ(countries.count(), countryCount + 1);
        EXPECT_EQ(countries.currentText(), "United States");  // the branch's country again
        // Equal indexes are what ties a name to its code; if only one list were filled again, the
        // code could belong to another country.
        EXPECT_EQ(card->find<QComboBox>("cboCountryCode").currentIndex(), countries.currentIndex());
        card->find<QRadioButton>("opnType1").click();
        terms.setCurrentIndex(-1);
        terms.showPopup();
        terms.hidePopup();
        EXPECT_EQ(terms.count(), 2);
        // With two entries both cards select the first one, so no distinction by card is needed
        // here.
        EXPECT_EQ(terms.currentIndex(), 0);
        // Removes the added rows, since the next card counts its countries on opening and expects
        // one more after its own insert.
        db().execute("DELETE FROM Country_Master WHERE Country_id = 999");
        db().execute("DELETE FROM Payment_Terms WHERE Payment_Terms_ID = 2");
    }
}

// Numbers are guarded twice: a filter on the keys, and a check at save for text that did not come
// through the keys. The figures in the table show what got past both.
TEST_P(PartyCardsTest, TheAmountBoxesTakeOnlyANumber) {
    auto card = open(kCustomerCard);
    card->type("txtDisc", "12.5%");  // the key filter drops what an amount cannot hold
    card->type("txtName", "Acme");
    card->trigger("Save");
    EXPECT_EQ(stored(kCustomerCard, "Customer_Discount", "DC1001"), "12.5");
    for (const char* pasted : {"1,000", "1e3"}) {
        // setText puts the text in without key events, as pasting would, so the key filter does
        // not see it and the check at save has to refuse it. Both texts look like numbers, yet
        // neither is taken, and 12.5 stays stored.
        card->find<QLineEdit>("txtDisc").setText(pasted);
        prompter().expectMessage(Information("Invalid Number"), Prompt::Answer::OK);
        card->trigger("Save");
        EXPECT_EQ(stored(kCustomerCard, "Customer_Discount", "DC1001"), "12.5");
    }
    // The limit box can be typed into only once credit is chosen.
    card->find<QRadioButton>("opnType1").click();
    // Typed by key, the dollar sign and the comma are dropped without a message, which leaves
    // 1500.75.
    card->type("txtCreditLimit", "$1,500.75");
    card->trigger("Save");
    EXPECT_EQ(stored(kCustomerCard, "Customer_Credit_Limit", "DC1001"), "1500.75");
    // A letter is no slip of a key: the user is told, and the figures typed stay the figures.
    prompter().expectMessage(Information(Toolkit::RefusedLetter("k")), Prompt::Answer::OK);
    card->type("txtCreditLimit", "2k");
    card->leave(Testing::FormDriver::Leave::Tab);  // said once the typing is done
    prompter().verifyAllAnswered();
    card->trigger("Save");
    EXPECT_EQ(stored(kCustomerCard, "Customer_Credit_Limit", "DC1001"), "2");
}

// The number is drawn before the party is stored, and a failed store does not give it back: 1001
// is lost and the next save takes 1002. The second half puts the counter on a code already in use
// and then on NULL. Both are refused, and the counter is not moved past the taken code.
TEST_P(PartyCardsTest, AFailedStoreAfterTheDrawLeavesAGapAndACounterOnAStoredCodeRefusesEveryTime) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto& g = Toolkit::Program().Globals;
        const std::string currency = g.HomeCurrencyCode;
        auto card = open(kind);
        card->type("txtName", "Acme");
        // Emptied after the card has opened, so the save gets past the name and country checks,
        // draws its number and fails only on the currency.
        g.HomeCurrencyCode.clear();
        prompter().expectMessage(Information(std::string("Invalid ") + kind.noun + " Currency."), Prompt::Answer::OK);
        card->trigger("Save");
        g.HomeCurrencyCode = currency;
        EXPECT_EQ(rows(kind), 0);
        EXPECT_EQ(counter(kind), 1002);
        EXPECT_EQ(saveCaption(*card), "&Save");
        // The number drawn is not left on the card, which is still a new record and will draw
        // another one.
        EXPECT_EQ(card->text(kind.codeBox), "");
        card->trigger("Save");
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_Name", "DC1002"), "Acme");

        // Turns the counter back to 1002, the number under which Acme has just been stored.
        db().execute(std::string("UPDATE Default_General_Preferences SET ") + kind.counter + " = 1002");
        auto next = open(kind);
        next->type("txtName", "Other");
        // The second attempt shows that the refusal is steady: had the first one moved the counter
        // on, this save would take 1003 and go through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            prompter().expectMessage(Information(std::string(kind.noun) + " Code 1002 Already Exists,"), Prompt::Answer::OK);
            next->trigger("Save");
        }
        EXPECT_EQ(counter(kind), 1002);
        EXPECT_EQ(rows(kind), 1);
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_Name", "DC1002"), "Acme");

        // With no number to draw, the card names the branch and the column to set instead of
        // starting a numbering of its own.
        db().execute(std::string("UPDATE Default_General_Preferences SET ") + kind.counter + " = NULL");
        prompter().expectMessage(
            Information(std::string("The next ") + kind.noun + " Code of branch HO is not set: set " + kind.counter +
                        " in the branch's general preferences."),
            Prompt::Answer::OK);
        next->trigger("Save");
        EXPECT_EQ(rows(kind), 1);
        db().execute(std::string("UPDATE Default_General_Preferences SET ") + kind.counter + " = 1001");
    }
}

// The table with the counters is renamed away, so the save fails inside the database rather than
// on a check of the card. The user must get one message, keep what was typed and still have a new
// record, and the error log must name the card and the procedure.
TEST_P(PartyCardsTest, ARunTimeFailureOfASaveIsReportedByBothCardsTheCustomersWithItsNumber) {
    db().execute("ALTER TABLE Default_General_Preferences RENAME TO General_Preferences_Gone");
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        card->type("txtName", "Acme");
        // Records whatever message comes instead of expecting a fixed one, so the test does not
        // depend on how the database words its error.
        MastersTesting::RecordingPrompter recording;
        {
            Prompt::CurrentPrompterScope scope(recording);
            card->trigger("Save");
        }
        ASSERT_EQ(recording.messages.size(), 1u);
        EXPECT_EQ(panels[2], "");  // not left on "Saving..."
        EXPECT_EQ(saveCaption(*card), "&Save");
        EXPECT_EQ(card->text("txtName"), "Acme");
        const std::string line = MastersTesting::ErrorLogLines().back();
        const std::string module = std::string("\tAMB.") + kind.noun + "Card\tSave Record\t";
        ASSERT_NE(line.find(module), std::string::npos) << line;
        // What follows the procedure name in the tab-separated log line. When the number field is
        // filled, the first character belongs to the number; when it is empty, the first character
        // is already the next tab. That one character therefore tells the two cards apart.
        const std::string number = line.substr(line.find(module) + module.size());
        EXPECT_EQ(number.front() != '\t', kind.noun == std::string("Customer")) << line;  // the vendor card adds none
    }
    EXPECT_EQ(rows(kCustomerCard) + rows(kVendorCard), 0);
    db().execute("ALTER TABLE General_Preferences_Gone RENAME TO Default_General_Preferences");
}

// The party's table is renamed after the save, so the check that comes before the delete question
// fails. The cards log this under different procedure names, and only the customer card adds an
// error number.
TEST_P(PartyCardsTest, ARunTimeFailureOfTheDeleteCheckIsRecordedUnderEachCardsProcedure) {
    // The kind is held by reference, which is fine here because both kinds are constants that
    // outlive the test.
    struct Case {
        const CardKind& kind;
        const char* procedure;
        bool numbered;
    };
    for (const Case& k : {Case{kCustomerCard, "Delete Record", true}, Case{kVendorCard, "OB Check", false}}) {
        SCOPED_TRACE(k.kind.noun);
        auto card = open(k.kind);
        card->type("txtName", "Acme");
        card->trigger("Save");
        db().execute(std::string("ALTER TABLE ") + k.kind.table + " RENAME TO Party_Gone");
        MastersTesting::RecordingPrompter recording;
        {
            Prompt::CurrentPrompterScope scope(recording);
            card->trigger("Delete");
        }
        // The table gets its name back before the rows are counted, since rows() asks for it by
        // that name.
        db().execute(std::string("ALTER TABLE Party_Gone RENAME TO ") + k.kind.table);
        ASSERT_EQ(recording.messages.size(), 1u);  // the error form's; the delete question never came
        const std::string line = MastersTesting::ErrorLogLines().back();
        const std::string module = std::string("\tAMB.") + k.kind.noun + "Card\t" + k.procedure + "\t";
        ASSERT_NE(line.find(module), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.find(module) + module.size()).front() != '\t', k.numbered) << line;
        EXPECT_EQ(rows(k.kind), 1);
        EXPECT_EQ(saveCaption(*card), "&Update");
    }
}

TEST_P(PartyCardsTest, TheCommentsAreSpellCheckedLikeTheOtherTextBoxes) {
    auto& g = Toolkit::Program().Globals;
    g.SpellCheck = true;
    g.MainDictFile = "VSSP_AE";
    QWidget mainWindow;
    Toolkit::SpellPopups popups(mainWindow);
    // Takes the menu and does nothing with it, so no popup opens in the middle of the typing.
    popups.ShowPopup = [](QMenu&, const QPoint&) {};
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        for (const char* box : {"txtName", "txtComments"}) {
            // The blank after the misspelt word ends it, as a user going on to the next word
            // would. The spelling link must then point to the very box typed in, the comments box
            // included.
            card->type(box, "Helo ");
            EXPECT_EQ(Toolkit::SpellLink().LinkedTextBox, &card->find<QWidget>(box)) << box;
        }
    }
    // The link is shared by the whole program and was last set to a box of a card that is gone by
    // now, so it is emptied before another test can follow it.
    Toolkit::SpellLink() = Toolkit::SpellLinkState{};
    g.SpellCheck = false;
}

// Turns on checking while typing together with suggestions and the action on errors, then types at
// full speed. The name holds an apostrophe, an ampersand and a comma, and the other two boxes hold
// misspelt words; what is stored must match the keys exactly, with nothing corrected or swallowed.
TEST_P(PartyCardsTest, ANameTypedKeyByKeyWithSpellingOnIsStoredExactlyAsTyped) {
    auto& g = Toolkit::Program().Globals;
    g.SpellCheck = g.CheckAsYouType = g.Suggest = g.TypeErrorAction = true;
    g.MainDictFile = "VSSP_AE";
    QWidget mainWindow;
    Toolkit::SpellPopups popups(mainWindow);
    int menus = 0;
    // Counts the menus instead of showing them; a menu that opened would take the keys meant for
    // the box.
    popups.ShowPopup = [&menus](QMenu&, const QPoint&) { ++menus; };
    const std::string name = "O'Sullivan & Daughters, Harbour Area Ltd";
    auto card = open(kCustomerCard);
    card->type("txtName", name);
    card->type("txtCity", "Harbour Aera");
    card->type("txtComments", "Delivr to the bak door");
    card->trigger("Save");
    EXPECT_EQ(menus, 0);  // no menu took any of the keys
    EXPECT_EQ(stored(kCustomerCard, "Customer_Name", "DC1001"), name);
    EXPECT_EQ(stored(kCustomerCard, "Customer_City", "DC1001"), "Harbour Aera");
    EXPECT_EQ(stored(kCustomerCard, "Customer_Comments", "DC1001"), "Delivr to the bak door");
    Toolkit::SpellLink() = Toolkit::SpellLinkState{};
    g.SpellCheck = false;
}

// Two cards show the same party and both update it. The later one is refused as a whole rather
// than merged: the other user's city stays and the phone number typed here is not stored. Showing
// the party again gives the card a fresh state to compare with, after which its update is
// accepted.
TEST_P(PartyCardsTest, AnUpdateOverAnotherUsersChangeIsRefusedAndTheirChangeStays) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        const std::string noun = kind.noun;
        auto a = open(kind);
        a->type("txtName", "Acme");
        a->trigger("Save");
        const std::string code = "DC" + a->text(kind.codeBox);
        // Copy B, on connections of its own, shows the same party, changes the city and updates.
        auto b = open(kind);
        party(*b).Display(code);
        b->type("txtCity", "Manama");
        b->trigger("Save");
        EXPECT_EQ(status(*b), "Updated");

        // Copy A still shows the party from before: its update is refused and writes nothing.
        a->type("txtPhone", "555 0100");
        MastersTesting::ExpectRefusedOverAnotherUsersChange([&] { a->trigger("Save"); });
        // The status must not claim an update that was refused.
        EXPECT_NE(status(*a), "Updated");
        EXPECT_EQ(stored(kind, noun + "_City", code), "Manama");
        EXPECT_TRUE(stored(kind, noun + "_Phone", code).empty());

        // Shown again, the change is there and the next update goes through.
        party(*a).Display(code);
        EXPECT_EQ(a->text("txtCity"), "Manama");
        a->type("txtPhone", "555 0100");
        a->trigger("Save");
        EXPECT_EQ(status(*a), "Updated");
        EXPECT_EQ(stored(kind, noun + "_City", code), "Manama");
        EXPECT_EQ(stored(kind, noun + "_Phone", code), "555 0100");
        // Its own update is what it now shows: a second one goes through too.
        a->type("txtFax", "555 0101");
        a->trigger("Save");
        EXPECT_EQ(stored(kind, noun + "_Fax", code), "555 0101");
    }
}

// A card stores the party in the home currency: moved to the pound on another machine after this
// copy read the set-up, the update stores nothing, the copy reads the set-up again and the next
// update takes the pound.
TEST_P(PartyCardsTest, AnUpdateOnASetUpChangedElsewhereIsRefusedOnceAndThenTakesTheBooksCurrency) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        // The round before leaves the branch on the pound, so each card starts from the dollar
        // again, in the table and in the loaded globals alike.
        db().execute("UPDATE Branch_Master SET default_Currency_Code = 'USD' WHERE Branch_Prefix = 'HO'");
        ProgramTesting::LoadProgramGlobals();
        auto card = open(kind);
        card->type("txtName", "Acme");
        card->trigger("Save");
        const std::string code = "DC" + card->text(kind.codeBox);
        ASSERT_EQ(stored(kind, "Currency_Code", code), "USD");

        // Goes through a connection of its own and leaves the globals alone, so this copy still
        // believes in USD when it saves.
        Db::Connection::open(connectionString())
            ->execute("UPDATE Branch_Master SET default_Currency_Code = 'GBP' WHERE Branch_Prefix = 'HO'");
        card->type("txtCity", "Leeds");
        MastersTesting::RecordingPrompter recording;
        {
            Prompt::CurrentPrompterScope scope(recording);
            card->trigger("Save");
        }
        ASSERT_EQ(recording.messages.size(), 1u);
        // Searched for within the message, which may hold more text than the set-up notice itself.
        EXPECT_NE(recording.messages[0].find(AMBSystem::kSetupChanged), std::string::npos) << recording.messages[0];
        EXPECT_EQ(stored(kind, "Currency_Code", code), "USD");
        EXPECT_TRUE(stored(kind, std::string(kind.noun) + "_City", code).empty());
        // The refused save has already read the set-up again, which is why the next one can
        // succeed.
        EXPECT_EQ(Toolkit::Program().Globals.HomeCurrencyCode, "GBP");

        // Nothing is typed again: Leeds was kept on the card through the refusal, and this save
        // stores it along with the pound.
        card->trigger("Save");
        EXPECT_EQ(status(*card), "Updated");
        EXPECT_EQ(stored(kind, "Currency_Code", code), "GBP");
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_City", code), "Leeds");
    }
}

// Balances and the row's stamp move whenever something is posted, so the card must neither take
// them for another user's edit nor write back the values it read. If it compared the stamp, the
// update would be refused; if it wrote the balances, 125.5 would fall back to the old figure.
TEST_P(PartyCardsTest, APostingWhileThePartyIsShownNeitherRefusesTheUpdateNorIsUndoneByIt) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        const std::string noun = kind.noun;
        auto card = open(kind);
        card->type("txtName", "Acme");
        card->trigger("Save");
        const std::string code = "DC" + card->text(kind.codeBox);
        // An invoice posted by another user meanwhile moves the balances and stamps the row.
        db().execute(std::string("UPDATE ") + kind.table + " SET " + noun + "_Balance = 125.5, " + noun +
                         "_FC_Balance = 125.5, Last_Update = ? WHERE " + kind.codeColumn + " = ?",
                     {Text::DateTime::fromDateTime(2031, 5, 6, 7, 8, 9), code});
        card->type("txtCity", "Manama");
        card->trigger("Save");
        EXPECT_EQ(status(*card), "Updated");
        EXPECT_EQ(stored(kind, noun + "_City", code), "Manama");
        // Compared as numbers, so 125.5 and 125.5000 count as equal however the column is given
        // back as text.
        for (const std::string& balance : {noun + "_Balance", noun + "_FC_Balance"})
            EXPECT_DOUBLE_EQ(std::stod(stored(kind, balance, code)), 125.5) << balance;
    }
}

// Either card asks before closing drops typing; Cancel keeps it, Yes saves (refused here without
// a name), No drops it.
TEST_P(PartyCardsTest, EachCardAsksOnCloseUnderTheSetting) {
    // Deleted first so that exactly one row holds the setting, whatever was there before.
    db().execute("DELETE FROM Default_Setting WHERE Branch_Prefix = 'HO' AND Default_Name = 'ASK_SAVE_QUESTION'");
    db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES ('HO', 'ASK_SAVE_QUESTION', 'YES')");
    auto& program = Toolkit::Program();
    // The setting has to be loaded again, as the globals were filled before the row was written.
    AMBSystem::GlobalVariablesLoader(program.Globals, program.Errors).Load();
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        card->type("txtCity", "Manama");
        const Prompt::Message question = ProgramTesting::SaveQuestion(kind.noun);
        prompter().expectMessage(question, Prompt::Answer::Cancel);
        card->trigger("Close");
        EXPECT_TRUE(card->isOpen());
        EXPECT_EQ(card->text("txtCity"), "Manama");
        prompter().expectMessage(question, Prompt::Answer::Yes);
        prompter().expectMessage({std::string("Invalid ") + kind.noun + " Name", "Ambrel", Prompt::Buttons::OK, kind.icon},
                                 Prompt::Answer::OK);
        card->trigger("Close");
        EXPECT_TRUE(card->isOpen());
        prompter().expectMessage(question, Prompt::Answer::No);
        card->trigger("Close");
        // Checked before looking at the card, so a card that closed without asking fails here with
        // the question still unanswered.
        prompter().verifyAllAnswered();
        EXPECT_FALSE(card->isOpen());
        EXPECT_EQ(rows(kind), 0);
    }
}

TEST_P(PartyCardsTest, TheVendorCardWarnsOnEveryNewRecordWithoutAPayablesAccountAndStillSaves) {
    // Takes away the payables account, the one thing the warning depends on.
    db().execute("UPDATE Default_Account_Preferences SET AP_Account_No = NULL");
    ProgramTesting::WorkUnderBooksSetup();
    const auto warning = Information("Before creating the Vendors, You need to set the account preferences.");
    // Expected before the card is opened, because opening it already starts a new record and
    // brings the warning.
    prompter().expectMessage(warning, Prompt::Answer::OK);
    auto card = open(kVendorCard);
    card->type("txtName", "Acme");
    card->trigger("Save");
    EXPECT_EQ(stored(kVendorCard, "Vendor_Name", "DC1001"), "Acme");
    // New starts another record, so the same warning comes a second time; the save in between
    // brought none.
    prompter().expectMessage(warning, Prompt::Answer::OK);
    card->trigger("New");
}

TEST_P(PartyCardsTest, DeleteAsksByTheCardsQuestionAndCancelKeepsTheParty) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        // Opens the card by its rights number instead of its name, which also ties 102 to the
        // customer card and 104 to the vendor card.
        auto card = FormDriver::ForRight(kind.rightsNo);
        EXPECT_EQ(card.form().objectName().toStdString(), kind.form);
        card.type("txtName", "Acme");
        card.trigger("Save");
        const bool customer = kind.noun == std::string("Customer");
        // The whole message is compared, with the default button: Enter would cancel on the
        // customer card, where the second button is preset, but confirm on the vendor card.
        const Prompt::Message question{customer ? "Do you want to delete this Customer ?" : "Do you want to delete this Vendor?",
                                       "Ambrel", Prompt::Buttons::OKCancel,
                                       customer ? Prompt::Icon::Question : Prompt::Icon::Information,
                                       customer ? Prompt::DefaultButton::Second : Prompt::DefaultButton::First};
        prompter().expectMessage(question, Prompt::Answer::Cancel);
        card.trigger("Delete");
        EXPECT_EQ(rows(kind), 1);
        prompter().expectMessage(question, Prompt::Answer::OK);
        card.trigger("Delete");
        EXPECT_EQ(rows(kind), 0);
        // After the delete the card stands on a new record, with no code and with Save in place of
        // Update, so a further save cannot update the deleted row.
        EXPECT_EQ(saveCaption(card), "&Save");
        EXPECT_EQ(card.text(kind.codeBox), "");
    }
}

// The opening document named by the party's row: an untouched opening invoice of 100.
struct OpeningCase {
    // What one card needs for the delete test. The statements are plain SQL because the rows they
    // write come from other parts of the program, and they rely on the party being DC1001, the
    // first one saved.
    const CardKind& kind;
    const char* document;  // the invoice, and the party's row naming it
    const char* naming;
    const char* documentTable;
    const char* otherDocument;  // one more document that keeps the party
    const char* refusal;
};

// First a second document keeps the party, so the delete is refused and the opening invoice must
// still be there; a delete that took the invoice before finding the other document would fail
// here. With that document gone, party and opening invoice go together.
TEST_P(PartyCardsTest, DeleteRemovesTheOpeningDocumentOnlyWhenThePartyGoes) {
    // The opening invoice is tied to the party twice, by the party code on the invoice and by the
    // document number on the party's row. Its balance equals its total of 100, so nothing has been
    // paid against it.
    const OpeningCase cases[] = {
        {kCustomerCard,
         "INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Customer_Code, Sales_Inv_Total_Amount, Balance_Amount, "
         "Processed_Flag) VALUES ('DCHOOB1', 'DC1001', 100, 100, 1)",
         "UPDATE Customer_Master SET customer_OB_Document_No = 'DCHOOB1', customer_OB_Type = 'Debit', "
         "customer_OB_Amount = 100",
         "Sales_Invoice_Master",
         "INSERT INTO Sales_Order_Master (Sales_Ord_No, Customer_Code) VALUES ('SO1', 'DC1001')",
         "This Customer could not be deleted, due to existing transactions"},
        {kVendorCard,
         "INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Vendor_Code, Purchase_Inv_Amount, Balance_Amount, "
         "Processed_Flag) VALUES ('DCHOOB1', 'DC1001', 100, 100, 1)",
         "UPDATE Vendor_Master SET Vendor_OB_Document_No = 'DCHOOB1', Vendor_OB_Type = 'Credit', Vendor_OB_Amount = "
         "100",
         "Purchase_Invoice_Master", "INSERT INTO LPO_Master (LPO_No, Vendor_Code) VALUES ('L1', 'DC1001')",
         "Cannot delete this Vendor Due to existing transactions"},
    };
    for (const OpeningCase& k : cases) {
        SCOPED_TRACE(k.kind.noun);
        auto card = open(k.kind);
        card->type("txtName", "Acme");
        card->trigger("Save");
        db().execute(k.document);
        db().execute(k.naming);
        db().execute(k.otherDocument);
        card->type("txtCity", "Manama");  // typed, not saved
        // Two messages come from one Delete: the user confirms first, and the refusal follows.
        prompter().expectMessageText(k.kind.deleteQuestion, Prompt::Answer::OK);
        prompter().expectMessage(Information(k.refusal), Prompt::Answer::OK);  // through the error form
        card->trigger("Delete");
        EXPECT_EQ(rows(k.kind), 1);
        // The refusal gives up nothing typed: it is still there to be saved or asked about.
        EXPECT_TRUE(dynamic_cast<Toolkit::DocumentForm&>(card->form()).isChanged());
        EXPECT_EQ(card->text("txtCity"), "Manama");
        EXPECT_EQ(db().scalar(std::string("SELECT COUNT(*) FROM ") + k.documentTable).toInt64(), 1);

        // Takes away the document that kept the party, and leaves the opening invoice as the only
        // one.
        db().execute(std::string("DELETE FROM ") + (k.kind.noun == std::string("Customer") ? "Sales_Order_Master" : "LPO_Master"));
        prompter().expectMessageText(k.kind.deleteQuestion, Prompt::Answer::OK);
        card->trigger("Delete");
        EXPECT_EQ(rows(k.kind), 0);
        EXPECT_EQ(db().scalar(std::string("SELECT COUNT(*) FROM ") + k.documentTable).toInt64(), 0);
    }
}

// Three parties are set up so that one alone qualifies: Acme is active, Bolt is inactive, and
// XX1001 belongs to another company. The search must list just Acme, and picking it must load the
// card as a stored party.
TEST_P(PartyCardsTest, TheSearchListsTheCompanysActivePartiesAndShowsTheOneChosen) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        const std::string noun = kind.noun;
        auto card = open(kind);
        for (const char* name : {"Acme", "Bolt"}) {
            card->trigger("New");
            card->type("txtName", name);
            card->trigger("Save");
        }
        db().execute("UPDATE " + std::string(kind.table) + " SET " + noun + "_InActive_Flag = 1 WHERE " + noun +
                     "_Name = 'Bolt'");
        // Written straight to the table, since a card would save it under the program's own
        // company.
        db().execute("INSERT INTO " + std::string(kind.table) + " (" + kind.codeColumn + ", " + noun + "_Name, " + noun +
                     "_Country, Company_Prefix, " + noun + "_InActive_Flag) VALUES ('XX1001', 'Other', 'Bahrain', 'XX', 0)");
        card->trigger("New");

        std::string active, inactive, caption;
        std::vector<std::string> listed;
        // Queued ahead of the answer because it has to read the lookup while it is still open.
        // Both run inside the dialog's own event loop: the click below does not return until the
        // dialog has closed. The texts are copied out here and checked after that.
        QTimer::singleShot(0, [&] {
            auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr);
            caption = lookup->windowTitle().toStdString();
            const auto& g = Toolkit::Program().Globals;
            active = g.LookupSql1;
            inactive = g.LookupSql2;
            const GridModel::Grid& rows = lookup->grid()->grid();
            // Starts below row 0, the heading row, and takes the name from column 2.
            for (int row = 1; row < rows.rows(); ++row) listed.push_back(rows.text(row, 2));
        });
        MastersTesting::AnswerNextLookup("Acme");
        card->find<QAbstractButton>(noun == "Customer" ? "ImgCustomerNo" : "ImgVendorNo").click();

        EXPECT_EQ(caption, noun + " Search");
        EXPECT_EQ(listed, std::vector<std::string>{"Acme"});
        EXPECT_EQ(card->text(kind.codeBox), "1001");
        EXPECT_EQ(card->text("txtName"), "Acme");
        EXPECT_EQ(status(*card), "Saved");
        EXPECT_EQ(saveCaption(*card), "&Update");
        // Both lists as the database gives them, on either engine.
        const auto codes = [this](const std::string& sql) {
            std::vector<std::string> found;
            for (Db::Recordset rs = db().query(sql); !rs.eof(); rs.moveNext()) found.push_back(rs.field(size_t{0}).toString());
            return found;
        };
        EXPECT_EQ(codes(active), std::vector<std::string>{"1001"});
        // Bolt turns up here as 1002 and the other company's party in neither list, so both
        // statements filter by company.
        EXPECT_EQ(codes(inactive), std::vector<std::string>{"1002"});
    }
}

// Checks what the card hands over to the opening balance form and that its own balance is read
// again afterwards. The dialog blocks the card's Options action, so everything that happens inside
// it has to be queued beforehand.
TEST_P(PartyCardsTest, OBOpensTheOpeningBalanceFormModallyWithTheShownPartyAndTheBalanceIsReadAfter) {
    const char* obForms[] = {"frmCustomerOBInvoices", "frmVendorOBInvoices"};
    const char* idLabels[] = {"lblCustomerID", "lblVendorID"};
    const char* nameBoxes[] = {"txtCustomerName", "txtVendorName"};
    for (int k = 0; k < 2; ++k) {
        const CardKind& kind = kKinds[k];
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        // The blanks around the name are there on purpose: the opening balance form must show it
        // without them.
        card->type("txtName", " Acme ");
        card->trigger("Save");
        std::string form, id, name, currency;
        bool invoices = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            form = modal->objectName().toStdString();
            id = modal->findChild<QLabel*>(idLabels[k])->text().toStdString();
            name = modal->findChild<QLineEdit*>(nameBoxes[k])->text().toStdString();
            currency = modal->findChild<QLabel*>("lblCurrencyCode")->text().toStdString();
            invoices = modal->findChild<QRadioButton*>("opnInvoices")->isChecked();
            // Changes the balance behind the card while the dialog is open. The $ 100.00 expected
            // afterwards can only come from a fresh read.
            db().execute("UPDATE " + std::string(kind.table) + " SET " + kind.noun + "_Balance = 100");  // processed
            // Ends the dialog's event loop; without it the Options action would not return.
            modal->close();
        });
        card->trigger("Options");
        EXPECT_EQ(card->find<QLabel>("lblBalance").text().toStdString(), "$ 100.00");
        EXPECT_EQ(form, obForms[k]);
        EXPECT_EQ(id, "1001");
        EXPECT_EQ(name, "Acme");
        EXPECT_EQ(currency, Toolkit::Program().Globals.HomeCurrencyCode);
        EXPECT_TRUE(invoices);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The opening typed and processed in the dialog the card's O/B opens: the card shows the balance
// as soon as the dialog closes, without being opened again.
TEST_P(PartyCardsTest, AnOpeningProcessedFromTheCardShowsInItsBalanceWhenTheDialogCloses) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto card = open(kind);
        card->type("txtName", "Acme");
        card->trigger("Save");
        // Hides the fixture's status() within this loop; it holds the text of the dialog's label,
        // not the card's.
        std::string status;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            // Wraps the dialog that is already open, so the test can type into its grid as it does
            // on the cards.
            FormDriver ob = FormDriver::Opened(*modal);
            ob.typeCell("Flex", 1, 1, "OB1");
            ob.typeCell("Flex", 1, 2, "05/01/2024");
            ob.typeCell("Flex", 1, 3, "125");
            ob.trigger("Process");
            // Read before Escape closes the dialog, while its label can still be reached.
            status = ob.find<QLabel>("lblStatus").text().toStdString();
            ob.pressEscape();
        });
        card->trigger("Options");
        EXPECT_EQ(status, "Processed");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(card->find<QLabel>("lblBalance").text().toStdString(), "$ 125.00");
    }
}

// Both cards are open before either is saved, so this fails if the number is taken when a card
// opens: both would then hold 1001. Drawn at save, the numbers are 1001 and 1002, and the counter
// ends at 1003.
TEST_P(PartyCardsTest, TwoCardsSavingNewPartiesTakeTwoNumbers) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        auto first = open(kind);
        auto second = open(kind);
        first->type("txtName", "Acme");
        second->type("txtName", "Bolt");
        first->trigger("Save");
        second->trigger("Save");
        EXPECT_EQ(first->text(kind.codeBox), "1001");
        EXPECT_EQ(second->text(kind.codeBox), "1002");
        EXPECT_EQ(stored(kind, std::string(kind.noun) + "_Name", "DC1002"), "Bolt");
        EXPECT_EQ(counter(kind), 1003);
    }
}

// Here the card sits in a real window area, because activation is what is being tested. The
// balance is changed while another window is active; it must stay old on the label until the card
// is activated again.
TEST_P(PartyCardsTest, AsAChildWindowTheCardHasNoMaximiseButtonAndReadsItsBalanceWhenActivated) {
    for (const CardKind& kind : kKinds) {
        SCOPED_TRACE(kind.noun);
        QMdiArea area;
        area.show();
        auto* card = qobject_cast<Masters::PartyCard*>(Toolkit::OpenChildForm(area, Toolkit::Forms(), kind.form));
        ASSERT_NE(card, nullptr);
        // The buttons belong to the frame around the card, so the flags are taken from the child
        // window and not from the card itself.
        const Qt::WindowFlags frame = Toolkit::FindChildForm(area, kind.form)->windowFlags();
        EXPECT_FALSE(frame.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(frame.testFlag(Qt::WindowMinimizeButtonHint));
        card->findChild<QLineEdit*>("txtName")->setText("Acme");
        ASSERT_TRUE(card->SaveRecord());
        // A second window to take the activation away, so that coming back to the card is a real
        // change of window.
        auto* other = area.addSubWindow(new QWidget);
        other->show();
        area.setActiveSubWindow(other);
        const std::string noun = kind.noun;
        db().execute("UPDATE " + std::string(kind.table) + " SET " + noun + "_Balance = 250");
        QApplication::processEvents();
        EXPECT_EQ(card->findChild<QLabel*>("lblBalance")->text().toStdString(), "$ 0.00");  // a repaint reads nothing
        area.setActiveSubWindow(Toolkit::FindChildForm(area, kind.form));
        EXPECT_EQ(card->findChild<QLabel*>("lblBalance")->text().toStdString(), "$ 250.00");
        // Closes the card while the area and the database are still there.
        area.closeAllSubWindows();
    }
}

// Parameterised tests run only once their suite is instantiated; this does it for the tests above.
AMB_DATABASE_TEST_SUITE(PartyCardsTest);

}  // namespace
