// Amount boxes take digits, one point and, where allowed, a leading minus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Platform/Prompt/ScriptedPrompter.h"

namespace {

void type(QLineEdit& box, const QString& keys) {
    for (QChar ch : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&box, &press);
    }
}

TEST(AmountKeyFilter, KeepsOnlyWhatAnAmountMayHold) {
    Testing::EnsureQtApplication();
    QLineEdit box;
    Toolkit::AmountKeyFilter::install(box);
    Prompt::ScriptedPrompter told([](const std::string&) {});
    Prompt::CurrentPrompterScope scope(told);
    type(box, "-1a2.3.4,5");
    EXPECT_EQ(box.text(), "12.345");
    // Only the letter is said: the other keys are slips an amount quietly passes over.
    ASSERT_EQ(told.asked().size(), 1u);
    EXPECT_NE(told.asked()[0].find(Toolkit::RefusedLetter("a")), std::string::npos);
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

}  // namespace
