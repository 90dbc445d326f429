#pragma once
// A year of trading run as a user runs it: every form library registered, the main window loaded
// after the log-on, each form opened through the window's menus or toolbar and driven through its
// widgets. The books are checked after every step, not only at the end.

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Database/Invariants/BalancedTest.h"
#include "Main/Shell/MDIAccounts.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"

namespace TradingYear {

class TradingYearTest : public ProgramTesting::ProgramDatabaseTestOn<Invariants::BalancedTest> {
protected:
    void SetUpCase() override;
    void TearDownCase() override;
    // What the log-on does: the program state loaded from the books, a new main window loaded.
    void logOn();

    // Triggers the entry at the end of a path of captions, from the menu bar's or the toolbar's
    // menus ("Options", "General", "Tax Authorities"); "&" and outer blanks are not compared.
    void choose(std::initializer_list<std::string_view> path);
    // The child window of that form, which an entry has opened, driven as the user's.
    Testing::FormDriver opened(const std::string& formName);
    // Both: the entry, then its form.
    Testing::FormDriver open(std::initializer_list<std::string_view> path, const std::string& formName) {
        choose(path);
        return opened(formName);
    }
    // Answers the account picker the next click opens: the nodes of the path opened one by one,
    // the last chosen with OK ({"Liabilities", "Current Liabilities", "Sales Tax Payable"}).
    static void pickAccountNext(std::vector<std::string> path);
    // Runs the steps on the modal window the next action shows, then closes it if still open.
    static void whenModalShown(std::function<void(Testing::FormDriver&)> steps);
    // The first row of a grid of the form whose column (the first by default) reads that text, outer
    // blanks apart.
    static int rowOf(const Testing::FormDriver& form, const std::string& grid, const std::string& text) {
        return rowOf(form, grid, 0, text);
    }
    static int rowOf(const Testing::FormDriver& form, const std::string& grid, int column, const std::string& text);
    // A click of the user's mouse on a cell of a grid of the form.
    static void click(const Testing::FormDriver& form, const std::string& grid, int row, int column);
    // The shared checks of the books, now.
    void expectBalanced(const char* step);

    std::unique_ptr<Shell::MDIAccounts> window;

    // The open document of a document form printed as the user prints it (Print in the Print
    // button's menu), the job written to a PDF file through its template; the printed text, line by
    // line. A failure to print is a test failure and gives "".
    std::string printed(const Testing::FormDriver& form);
    // The same for what the form prints on a step of the user's own (a memo printed on processing).
    std::string printed(const Testing::FormDriver& form, const std::function<void()>& steps);

    // With $AMBREL_SCENARIO_DATA set, copies the SQLite books as they stand into that folder as the
    // embedded database of a data folder, which the program then opens (scripts/screenshot); the
    // start-up files are written by the program's first start there. Nothing when unset.
    void keepTheBooks();
};

}  // namespace TradingYear
