// Amount boxes take digits, one point and, where allowed, a leading minus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Platform/Prompt/ScriptedPrompter.h"

namespace {

// The bound's message as it stands, its figure written out.
constexpr const char* kBeyondBound =
    "Amounts, prices and quantities must be below 1,000,000,000: the books cannot keep larger ones to the cent.";

void type(QLineEdit& box, const QString& keys) {
    for (QChar ch : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&box, &press);
    }
}

// The box leaves the focus to another, as a click elsewhere or the end of a cell's editing does,
// and the program runs on.
void leave(QLineEdit& box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    QApplication::processEvents();
}

TEST(AmountKeyFilter, KeepsOnlyWhatAnAmountMayHold) {
    Testing::EnsureQtApplication();
    QLineEdit box;
    Toolkit::AmountKeyFilter::install(box);
    Prompt::ScriptedPrompter told([](const std::string&) {});
    Prompt::CurrentPrompterScope scope(told);
    type(box, "-1a2.3.4,5");
    EXPECT_EQ(box.text(), "12.345");
    leave(box);
    // Only the letter is said: the other keys are slips an amount quietly passes over.
    ASSERT_EQ(told.asked().size(), 1u);
    EXPECT_NE(told.asked()[0].find(Toolkit::RefusedLetter("a")), std::string::npos);
}

// A message box at the refused key would take the keys typed after it: the refusal waits until
// the typing is done, and every key after it is kept.
TEST(AmountKeyFilter, ARefusedKeyIsSaidWhenTheTypingIsDoneAndTheKeysAfterItAreKept) {
    Testing::EnsureQtApplication();
    const struct {
        const char* typed;
        const char* kept;
        std::string said;
    } cases[] = {
        {"1e15", "115", Toolkit::RefusedLetter("e")},
        // Nine figures before the point are the most the books keep to the cent.
        {"9999999999.99", "999999999.99", kBeyondBound},
        {"1000000000", "100000000", kBeyondBound},
        {"000999999999.5", "000999999999.5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit box;
        Toolkit::AmountKeyFilter::install(box);
        Prompt::ScriptedPrompter told([](const std::string&) {});
        Prompt::CurrentPrompterScope scope(told);
        type(box, c.typed);
        EXPECT_EQ(box.text(), c.kept);
        EXPECT_TRUE(told.asked().empty());  // nothing while typing
        leave(box);
        ASSERT_EQ(told.asked().size(), c.said.empty() ? 0u : 1u);
        if (!c.said.empty()) {
            EXPECT_NE(told.asked()[0].find(c.said), std::string::npos);
        }
    }
}

TEST(AmountKeyFilter, ALeadingMinusWhereNegativesAreAllowed) {
    Testing::EnsureQtApplication();
    QLineEdit box;
    Toolkit::AmountKeyFilter::install(box, true);
    type(box, "-12-");
    EXPECT_EQ(box.text(), "-12");
    box.setText("50");
    box.setCursorPosition(0);
    type(box, "-");
    EXPECT_EQ(box.text(), "-50");
}

// A key typed over a selection replaces it, so what the selection holds does not count against it.
TEST(AmountKeyFilter, AKeyTypedOverTheSelectionIsJudgedWithoutIt) {
    Testing::EnsureQtApplication();
    QLineEdit box;
    Toolkit::AmountKeyFilter::install(box, true);
    for (const char* typed : {"-10", ".5"}) {
        box.setText("-1500.00");
        box.selectAll();
        type(box, typed);
        EXPECT_EQ(box.text(), typed);
    }
}

// A click on a toolbar button leaves the focus in the box: the pause before it tells.
TEST(AmountKeyFilter, APauseInTheTypingTellsTheRefusal) {
    Testing::EnsureQtApplication();
    QLineEdit box;
    Toolkit::AmountKeyFilter::install(box);
    Prompt::ScriptedPrompter told([](const std::string&) {});
    Prompt::CurrentPrompterScope scope(told);
    type(box, "2k");
    EXPECT_TRUE(told.asked().empty());
    QEventLoop pause;
    QTimer::singleShot(Toolkit::AmountKeyFilter::IdleBeforeTelling + std::chrono::milliseconds(200), &pause,
                       &QEventLoop::quit);
    pause.exec();
    ASSERT_EQ(told.asked().size(), 1u);
    EXPECT_NE(told.asked()[0].find(Toolkit::RefusedLetter("k")), std::string::npos);
    EXPECT_EQ(box.text(), "2");
}

}  // namespace
