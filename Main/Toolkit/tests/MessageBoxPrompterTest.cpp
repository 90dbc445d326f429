// The on-screen prompter: title, icon, buttons and default button of the box, and the answers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/MessageBoxPrompter.h"

namespace {

// Acts on the modal dialog once it is shown.
template <class Dialog>
void whenShown(std::function<void(Dialog&)> act) {
    // The zero timer fires only when an event loop runs, which here is the loop of the modal
    // dialog itself. whenShown must therefore be called before the blocking call. The action is
    // captured by value because this function returns first.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // On a mismatch only the lambda ends: the action does not run, so nothing closes the
        // dialog.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

class MessageBoxPrompterTest : public ::testing::Test {
protected:
    // Widgets cannot be created before a QApplication exists.
    void SetUp() override { Testing::EnsureQtApplication(); }
    Toolkit::MessageBoxPrompter prompter;
};

TEST_F(MessageBoxPrompterTest, ShowsTheMessageAsAskedAndAnswersTheDefaultButton) {
    QString title, text;
    QMessageBox::Icon icon{};
    int buttonCount = 0;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttonCount = static_cast<int>(box.buttons().size());
        // Clicking closes the box and lets showMessage return; with Yes, No and Cancel, the second
        // button is No.
        box.defaultButton()->click();
    });
    const auto answer = prompter.showMessage({"Do you want to save ?", "Ambrel", Prompt::Buttons::YesNoCancel,
                                              Prompt::Icon::Question, Prompt::DefaultButton::Second});
    EXPECT_EQ(answer, Prompt::Answer::No);
    EXPECT_EQ(title, "Ambrel");
    EXPECT_EQ(text, "Do you want to save ?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 3);
}

TEST_F(MessageBoxPrompterTest, ClosingTheBoxAnswersCancel) {
    // The escape button is the one QMessageBox uses when the box is closed or Escape is pressed.
    whenShown<QMessageBox>([](QMessageBox& box) { box.escapeButton()->click(); });
    EXPECT_EQ(prompter.showMessage({"Retry ?", "Ambrel", Prompt::Buttons::RetryCancel, Prompt::Icon::Warning, {}}),
              Prompt::Answer::Cancel);
}

TEST_F(MessageBoxPrompterTest, InputBoxGivesTheTextOrCancelled) {
    QString shownDefault;
    whenShown<QInputDialog>([&](QInputDialog& dialog) {
        // Read before the text is replaced, so it holds the offered default.
        shownDefault = dialog.textValue();
        dialog.setTextValue("1042");
        dialog.accept();
    });
    EXPECT_EQ(prompter.askInput({"Please Enter Receipt No", "Ambrel", "0"}), (Prompt::InputAnswer{"1042", false}));
    EXPECT_EQ(shownDefault, "0");

    whenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    // Cancelling gives empty text and the cancelled flag, not the default "0".
    EXPECT_EQ(prompter.askInput({"Please Enter Receipt No", "Ambrel", "0"}), (Prompt::InputAnswer{"", true}));
}

}  // namespace
