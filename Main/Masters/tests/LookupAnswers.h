#pragma once
// Answers the next lookup dialog the form opens, as the user would: picks the row that holds a
// text and presses OK, or presses Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <string>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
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
        Toolkit::GridView& view = *lookup->grid();
        const GridModel::Grid& grid = view.grid();
        for (int row = 1; row < grid.rows(); ++row)
            for (int col = 0; col < grid.columns(); ++col)
                if (grid.text(row, col) == rowText) {
                    view.setCurrentIndex(view.model()->index(row, col));
                    for (QPushButton* button : dialog->findChildren<QPushButton*>())
                        if (button->objectName().compare("cmdOk", Qt::CaseInsensitive) == 0) button->click();
                    return;
                }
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
