#pragma once
// Answers the next lookup dialog the form opens, as the user would: picks the row that holds a
// text and presses OK, or presses Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <string>

#include "Main/Testing/LookupPick.h"
#include "Main/Toolkit/ProgramState.h"

namespace MastersTesting {

// Picks the first row with a cell of that text; an empty text presses Cancel.
inline void AnswerNextLookup(const std::string& rowText) {
    QTimer::singleShot(0, [rowText] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no lookup was shown";
        if (rowText.empty()) {
            dialog->reject();
            return;
        }
        auto* lookup = qobject_cast<Toolkit::LookupDialog*>(dialog);
        ASSERT_NE(lookup, nullptr);
        if (Testing::PickLookupRow(*lookup, rowText)) return;
        dialog->reject();
        ADD_FAILURE() << "no row " << rowText << " in the lookup";
    });
}

// Stands in for the account picker: answers every call with one account.
class AccountPickerStub : public QDialog {
public:
    int exec() override {
        auto& g = Toolkit::Program().Globals;
        g.Result1 = "21003";
        g.Result2 = "DCHOLI21003";
        g.Result3 = "Sales Tax Payable";
        g.LookupSelected(true);
        return Accepted;
    }
};

}  // namespace MastersTesting
