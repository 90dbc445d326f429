// Every entry of the main window's menus and toolbar, on a new database as the first start leaves
// it and with every form library the program registers: each opens its window (or runs its
// command) without a message or an error record, and everything it opened closes again. The
// entries are read from the window itself, so an entry added later is walked too.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Main/Bank/frmBankBalance.h"
#include "Main/Bank/frmBankList.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Shell/FormLibraries.h"
#include "Main/Shell/MDIAccounts.h"
#include "Main/Shell/MenuRights.h"
#include "Main/Shell/ModuleBackground.h"
#include "Main/Shell/OpenMainWindow.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/DateBox.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace {

// The entries that cannot open yet, each with its reason; the README's list of what the program
// does not do names the same. A window that lands takes its line out, and its entry is then
// demanded like every other.
const std::map<std::string, std::string> cannotOpen{
};

// Entries that speak as they open, by design: the start of the text they say.
const std::map<std::string, std::string> saysAsItOpens{
    // It checks the update server at once, and a new installation names none.
    {"Help > Update Service", "Error: 20103 The update server settings file "},
    // The year-end's reminder as its list of years fills.
    {"Utility > Year End Process", " Other WorkStations To Be Logged Out"},
};

// The menus whose commands act on the open child windows rather than open one.
const std::set<std::string> commandMenus{"mnuEdit", "mnuWindow"};

// Input boxes are heard too.
class HeardMessages : public ProgramTesting::AnyMessage {
public:
    Prompt::InputAnswer askInput(const Prompt::Input& input) override {
        texts.push_back(input.prompt);
        return {{}, true};
    }
};

struct Entry {
    std::string path;              // "Options > Preferences > Accounts", "Toolbar > Sales > Sales Invoice"
    std::function<void()> choose;  // as the user picks it
    bool enabled = true;
    bool command = false;  // acts on the open windows
};

std::string entryCaption(const std::string& text) { return Shell::WithoutAccessKeys(Text::Trim(text)); }
std::string entryCaption(const QString& text) { return entryCaption(text.toStdString()); }

// The menu's entries, sub-menus walked; a menu fills itself as it is about to show, as the
// Window menu does.
void addMenuEntries(QMenu& menu, const std::string& path, bool command, std::vector<Entry>& entries) {
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const std::string here = path + " > " + entryCaption(action->text());
        if (action->menu())
            addMenuEntries(*action->menu(), here, command, entries);
        else
            entries.push_back({here, [action] { action->trigger(); }, action->isEnabled(), command});
    }
}

std::vector<Entry> menuEntries(QMenuBar& bar) {
    std::vector<Entry> entries;
    for (QAction* top : bar.actions())
        if (top->menu())
            addMenuEntries(*top->menu(), entryCaption(top->text()), commandMenus.contains(top->menu()->objectName().toStdString()),
                           entries);
    return entries;
}

std::vector<Entry> toolbarEntries(QToolBar& bar) {
    std::vector<Entry> entries;
    for (QAction* action : bar.actions()) {
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
        if (!button) continue;
        const std::string path = "Toolbar > " + entryCaption(button->text());
        entries.push_back({path, [button] { button->click(); }, button->isEnabled()});
        if (button->menu())
            for (QAction* item : button->menu()->actions())
                entries.push_back({path + " > " + entryCaption(item->text()), [item] { item->trigger(); }, item->isEnabled()});
    }
    return entries;
}

std::string joinedTexts(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : "; ") + text;
    return all;
}

bool beginsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class EveryEntry : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Shell::RegisterFormLibraries(Toolkit::Forms());
        auto& program = Toolkit::Program();
        program.Globals.PapulateGlobalVariables(program.Errors);
        ASSERT_EQ(program.Errors.Count(), 0);
        program.Globals.LoginFlag = true;
        std::filesystem::create_directories(program.DataFolder);  // as the first start leaves it
        heardScope_ = std::make_unique<Prompt::CurrentPrompterScope>(heard_);
        ASSERT_TRUE(Shell::OpenMainWindow());
        window = Shell::MainWindow();
        ASSERT_NE(window, nullptr);
        window->OpenInBrowser = [this](const QUrl& page) {
            pages_.push_back(page.fileName().toStdString());
            return true;
        };
        window->EndProgram = [] { ADD_FAILURE() << "the program ended"; };
        EXPECT_EQ(joinedTexts(heard_.texts), "") << "the window's load";
    }
    void TearDownCase() override {
        delete window;
        heardScope_.reset();
        Toolkit::Program().DatabaseConnection.reset();  // a server database cannot be dropped while in use
        ProgramDatabaseTest::TearDownCase();
    }

    // What choosing the entry opened, as "frmName" per window, "page:" per help page and
    // "background N" for a module background; everything it opened is closed again. Messages
    // and error records go to problems.
    std::vector<std::string> choose(const Entry& entry, std::vector<std::string>& problems) {
        heard_.texts.clear();
        pages_.clear();
        window->ShowModuleBackground(0);
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        const size_t childrenBefore = openChildren().size();
        std::vector<std::string> opened;

        // A dialog waits for an answer: it is noted and cancelled.
        QTimer dismiss;
        QObject::connect(&dismiss, &QTimer::timeout, [&opened] { closeModal(opened); });
        dismiss.start(5);
        entry.choose();
        QCoreApplication::processEvents();
        closeModal(opened);
        dismiss.stop();

        const auto children = openChildren();
        for (size_t i = childrenBefore; i < children.size(); ++i)
            opened.push_back(children[i]->widget()->objectName().toStdString());
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !before.contains(top) && !qobject_cast<QMenu*>(top)) {
                opened.push_back(top->objectName().toStdString());
                top->close();
            }
        for (const std::string& page : pages_) opened.push_back("page:" + page);
        if (window->Background().moduleShown() != 0)
            opened.push_back("background " + std::to_string(window->Background().moduleShown()));

        if (!entry.command) {
            window->Area().closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!openChildren().empty()) problems.push_back("a window stayed open");
        }
        for (const std::string& text : heard_.texts) {
            const auto said = saysAsItOpens.find(entry.path);
            if (said == saysAsItOpens.end() || !beginsWith(text, said->second)) problems.push_back("said \"" + text + "\"");
        }
        auto& errors = Toolkit::Program().Errors;
        if (errors.Count() > 0) problems.push_back("recorded the error \"" + errors.Item(1).ErrorMessage + "\"");
        errors.ClearError();
        return opened;
    }

    std::vector<QMdiSubWindow*> openChildren() const {
        std::vector<QMdiSubWindow*> open;
        for (QMdiSubWindow* child : window->Area().subWindowList(QMdiArea::CreationOrder))
            if (child->isVisible()) open.push_back(child);
        return open;
    }

    // The registered form opened alone in the main area; nullptr when it opened no child window.
    QMdiSubWindow* openAlone(const std::string& name) {
        window->Area().closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->OpenForm(name);
        QCoreApplication::processEvents();
        std::vector<std::string> opened;
        closeModal(opened);
        QMdiSubWindow* child = Toolkit::FindChildForm(window->Area(), name);
        return child && child->isVisible() ? child : nullptr;
    }
    // While it lives, a dialog that waits for an answer is cancelled.
    class ModalsDismissed {
    public:
        ModalsDismissed() {
            QObject::connect(&timer_, &QTimer::timeout, [this] { closeModal(opened_); });
            timer_.start(5);
        }
        // How many it has cancelled.
        size_t count() const { return opened_.size(); }

    private:
        QTimer timer_;
        std::vector<std::string> opened_;
    };

    static void closeModal(std::vector<std::string>& opened) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        opened.push_back(qobject_cast<QMessageBox*>(modal) ? "a message box" : modal->objectName().toStdString());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    Shell::MDIAccounts* window = nullptr;
    // How many messages the forms have given so far, and dialogs they opened that were cancelled.
    size_t answersSeen(const ModalsDismissed& dismissed) const { return heard_.texts.size() + dismissed.count(); }
    size_t messagesHeard() const { return heard_.texts.size(); }
    // The form's lines take typing in some cell and keep every figure and date typed, or say why not.
    void expectLinesKeepTyping(Testing::FormDriver& form);

private:
    HeardMessages heard_;
    std::unique_ptr<Prompt::CurrentPrompterScope> heardScope_;
    std::vector<std::string> pages_;
};

TEST_P(EveryEntry, OfTheMenusAndTheToolbarOpensAndClosesWithoutAWord) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Entry> entries = menuEntries(*window->menuBar());
    for (Entry& entry : toolbarEntries(window->Toolbar())) entries.push_back(std::move(entry));
    ASSERT_GT(entries.size(), 50u);  // the menus and the administrator's whole toolbar

    std::set<std::string> unopenedListed;
    std::string firstForm;  // the command menus act on it
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.path);
        const auto listed = cannotOpen.find(entry.path);
        if (listed != cannotOpen.end()) {
            unopenedListed.insert(entry.path);
            EXPECT_FALSE(entry.enabled) << "it opens now (" << listed->second << "): take its line out";
            continue;
        }
        ASSERT_TRUE(entry.enabled) << "cannot open: say why in the list of entries that cannot open";
        if (entry.command) continue;
        std::vector<std::string> problems;
        const auto opened = choose(entry, problems);
        EXPECT_FALSE(opened.empty()) << "opened nothing";
        EXPECT_EQ(joinedTexts(problems), "") << "opened " << joinedTexts(opened);
        if (firstForm.empty() && !opened.empty() && beginsWith(opened.front(), "frm")) firstForm = opened.front();
    }
    for (const auto& [path, reason] : cannotOpen)
        EXPECT_TRUE(unopenedListed.contains(path)) << path << " is no entry any more: take its line out";

    // The arrangements and the edit commands, on an open window, which they leave open; the
    // Window menu now lists it too.
    ASSERT_FALSE(firstForm.empty());
    window->OpenForm(firstForm);
    for (const Entry& entry : menuEntries(*window->menuBar())) {
        if (!entry.command) continue;
        SCOPED_TRACE(entry.path);
        std::vector<std::string> problems;
        choose(entry, problems);
        EXPECT_EQ(joinedTexts(problems), "");
        EXPECT_EQ(openChildren().size(), 1u);
    }
    window->Area().closeAllSubWindows();
    EXPECT_TRUE(window->isVisible());  // every Exit was answered No

    EXPECT_FALSE(std::filesystem::exists(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file()));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%zu entries of the menus and the toolbar walked in %lld ms\n", entries.size(),
                static_cast<long long>(took.count()));
}

// A box the user types into or chooses from, not the line inside a date box or a drop-down list.
bool takesInput(const QWidget& box) {
    const QWidget* up = box.parentWidget();
    if (qobject_cast<const QLineEdit*>(&box))
        return !qobject_cast<const QAbstractSpinBox*>(up) && !qobject_cast<const QComboBox*>(up);
    return qobject_cast<const QAbstractSpinBox*>(&box) || qobject_cast<const QComboBox*>(&box);
}

// Inside something that scrolls (a grid's editor, a scrolling part of the form): shown by scrolling.
bool scrolled(const QWidget& box, const QWidget& form) {
    for (const QWidget* up = box.parentWidget(); up && up != &form; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up)) return true;
    return false;
}

// Part of the box lies outside the form or outside a frame it stands in.
bool cut(const QWidget& box, const QWidget& form) {
    const QRect whole(box.mapTo(&form, QPoint(0, 0)), box.size());
    QRect shown = whole & form.rect();
    for (const QWidget* up = box.parentWidget(); up != &form; up = up->parentWidget())
        shown &= QRect(up->mapTo(&form, QPoint(0, 0)), up->size());
    return shown != whole;
}

// A box that shows a line of text: one the user types into or chooses from, a caption, a tick.
bool showsText(const QWidget& widget) {
    if (takesInput(widget) || qobject_cast<const QAbstractButton*>(&widget)) return true;
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return label && !label->text().isEmpty() && label->pixmap().isNull() && !label->wordWrap();
}

// The frames of a form: group boxes, tab controls and grids (not the panes inside a grid).
bool isFrame(const QWidget& widget) {
    if (!qobject_cast<const QGroupBox*>(&widget) && !qobject_cast<const QTabWidget*>(&widget) &&
        !qobject_cast<const QAbstractItemView*>(&widget))
        return false;
    for (const QWidget* up = widget.parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up)) return false;
    return true;
}

// A header, grid or footer lower than this shows nothing of what it holds.
constexpr int kLeastFrameHeight = 20;

std::string sizeText(const QSize& size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// Every registered form, opened in a main window the size of a 1366x768 screen: its window lies
// whole inside the main area, its toolbar buttons stand inside the form with none pushed into the
// toolbar's overflow, its grids show their first column and all their columns, its frames (header,
// grid, footer) stand whole inside it and 20 px high at least, no box is cut by the form or a frame or
// lower than a line of its text, no frame stands over another, and its status word shows whole.
std::vector<std::string> unfit(const QMdiArea& area, const QMdiSubWindow& child) {
    std::vector<std::string> faults;
    const QRect space = area.viewport()->rect();
    if (!space.contains(child.geometry()))
        faults.push_back("its window " + sizeText(child.size()) + " at " + std::to_string(child.x()) + "," +
                         std::to_string(child.y()) + " leaves the area " + sizeText(space.size()));
    const QWidget& form = *child.widget();
    for (const QToolBar* bar : form.findChildren<QToolBar*>()) {
        if (!bar->isVisible()) continue;
        const auto* overflow = bar->findChild<QWidget*>("qt_toolbar_ext_button");
        if (overflow && overflow->isVisible()) faults.push_back("toolbar " + bar->objectName().toStdString() + " overflows");
        const QRect inForm(bar->mapTo(&form, QPoint(0, 0)), bar->size());
        if (!form.rect().contains(inForm))
            faults.push_back("toolbar " + bar->objectName().toStdString() + " " + sizeText(inForm.size()) + " at " +
                             std::to_string(inForm.x()) + "," + std::to_string(inForm.y()) + " is cut by the form's " +
                             sizeText(form.size()));
    }
    for (const QTableView* grid : form.findChildren<QTableView*>()) {
        if (!grid->isVisible()) continue;
        if (grid->horizontalScrollBar()->value() != 0)
            faults.push_back("grid " + grid->objectName().toStdString() + " opens scrolled right");
        if (!scrolled(*grid, form) && grid->horizontalHeader()->length() > grid->viewport()->width())
            faults.push_back("grid " + grid->objectName().toStdString() + " shows " +
                             std::to_string(grid->viewport()->width()) + " px of its " +
                             std::to_string(grid->horizontalHeader()->length()) + " px of columns");
    }
    for (const QWidget* box : form.findChildren<QWidget*>()) {
        if (!box->isVisible() || scrolled(*box, form)) continue;
        const std::string name = box->objectName().isEmpty() ? box->metaObject()->className() : box->objectName().toStdString();
        if (isFrame(*box) && cut(*box, form)) faults.push_back("frame " + name + " is cut");
        if (isFrame(*box) && box->height() < kLeastFrameHeight)
            faults.push_back("frame " + name + " is " + std::to_string(box->height()) + " px high");
        if (takesInput(*box) && cut(*box, form)) faults.push_back("box " + name + " is cut");
        if (showsText(*box) && box->height() < box->fontMetrics().height())
            faults.push_back(name + " is " + std::to_string(box->height()) + " px high for a line of " +
                             std::to_string(box->fontMetrics().height()));
        if (!isFrame(*box)) continue;
        for (const QWidget* other : box->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other < box && other->isVisible() && isFrame(*other) && box->geometry().intersects(other->geometry()))
                faults.push_back("frames " + name + " and " + other->objectName().toStdString() + " overlap");
    }
    // Rows that scroll sideways at opening: the window is narrower than they need.
    for (const QAbstractScrollArea* rows : form.findChildren<QAbstractScrollArea*>())
        if (rows->isVisible() && !qobject_cast<const QAbstractItemView*>(rows) &&
            !qobject_cast<const QPlainTextEdit*>(rows) && rows->horizontalScrollBar()->isVisible())
            faults.push_back((rows->objectName().isEmpty() ? std::string(rows->metaObject()->className())
                                                           : rows->objectName().toStdString()) +
                             " opens scrolled sideways");
    // The status word a save or a process writes.
    if (auto* status = form.findChild<QLabel*>("lblStatus"); status && status->isVisible()) {
        const QString before = status->text();
        status->setText("Processed");
        QCoreApplication::processEvents();
        if (cut(*status, form) || status->width() < status->fontMetrics().horizontalAdvance("Processed"))
            faults.push_back("the status word is cut");
        status->setText(before);
    }
    return faults;
}

// A box, caption, tick or grid column that shows less than the text it holds: a date box its
// whole date, a caption or a button its words, a grid its headings and the cells of the rows in
// view. A grid column that shows something has a heading, and a grid's captions are in view.
void cutTexts(const QWidget& form, std::vector<std::string>& faults) {
    const auto nameOf = [](const QWidget& w) {
        return w.objectName().isEmpty() ? std::string(w.metaObject()->className()) : w.objectName().toStdString();
    };
    const auto cutText = [&](const QWidget& w, const QString& text, int room) {
        const int needed = w.fontMetrics().horizontalAdvance(text);
        if (needed > room)
            faults.push_back(nameOf(w) + " shows \"" + text.toStdString() + "\" in " + std::to_string(room) + " px of " +
                             std::to_string(needed));
    };
    for (const QWidget* box : form.findChildren<QWidget*>()) {
        if (!box->isVisible() || scrolled(*box, form)) continue;
        if (const auto* date = qobject_cast<const QDateEdit*>(box)) {
            const QLineEdit* line = date->findChild<QLineEdit*>();
            cutText(*box, date->date().toString(date->displayFormat()), line->width() - 4);
        } else if (const auto* label = qobject_cast<const QLabel*>(box);
                   label && showsText(*label) && !label->text().contains('<') && !label->text().contains('\n')) {
            cutText(*box, QString(label->text()).remove('&'), label->contentsRect().width());
        } else if (const auto* tick = qobject_cast<const QAbstractButton*>(box);
                   tick && !qobject_cast<const QToolButton*>(box) && !tick->text().isEmpty()) {
            if (tick->sizeHint().width() > tick->width())
                faults.push_back(nameOf(*box) + " shows \"" + tick->text().toStdString() + "\" in " +
                                 std::to_string(tick->width()) + " px of " + std::to_string(tick->sizeHint().width()));
        }
    }
    for (const QTableView* grid : form.findChildren<QTableView*>()) {
        if (!grid->isVisible() || grid->objectName().isEmpty() || !qobject_cast<const Toolkit::GridView*>(grid)) continue;
        const QAbstractItemModel& model = *grid->model();
        const GridModel::Grid& cells = static_cast<const Toolkit::GridView*>(grid)->grid();
        const int firstRow = grid->rowAt(0), lastRow = grid->rowAt(grid->viewport()->height() - 1);
        // A caption row that scrolls with the lines opens in view.
        if (cells.fixedRows() == 0 && firstRow > 0)
            faults.push_back(grid->objectName().toStdString() + " opens with its captions scrolled out of view");
        for (int col = 0; col < model.columnCount(); ++col) {
            const int width = grid->columnWidth(col);
            if (grid->isColumnHidden(col) || width <= 4) continue;
            const std::string where = grid->objectName().toStdString() + " column " + std::to_string(col);
            bool headed = false, shows = false;
            for (int row = std::max(firstRow, 0); row <= (lastRow < 0 ? model.rowCount() - 1 : lastRow); ++row) {
                const QModelIndex cell = model.index(row, col);
                const QString text = cell.data(Qt::DisplayRole).toString();
                // A tick box shows in place of the cell's text.
                const bool ticks = cell.data(Qt::CheckStateRole).isValid();
                shows |= row > 0 && (ticks || !text.isEmpty());
                if (ticks || text.isEmpty() || text == "True" || text == "False") continue;
                const QVariant font = cell.data(Qt::FontRole);
                const QFontMetrics metrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : grid->fontMetrics();
                const int needed = metrics.horizontalAdvance(text) + 4;  // the cell's margins
                // A row made taller for it shows the text wrapped whole.
                const bool wrapsWhole =
                    grid->rowHeight(row) >= 2 * metrics.height() &&
                    metrics.boundingRect(QRect(0, 0, width - 8, 10000), Qt::TextWordWrap, text).height() <=
                        grid->rowHeight(row);
                if (needed > width && !wrapsWhole)
                    faults.push_back(where + " row " + std::to_string(row) + " shows \"" + text.toStdString() + "\" in " +
                                     std::to_string(width) + " px of " + std::to_string(needed));
                headed |= row == 0;
            }
            // The narrow first column of a document's lines holds a picture or the row's mark.
            const bool marks = col < cells.fixedColumns() || width < 20;
            if (!headed && !marks && shows && firstRow == 0) faults.push_back(where + " has no heading");
        }
    }
}

// The main window maximised on a 1366x768 screen: the screen less a task bar and the window's own
// title bar, which the offscreen platform does not draw.
constexpr QSize kSmallScreenWindow(1366, 768 - 40 - 30);

TEST_P(EveryEntry, RegisteredFormOpensWholeOnASmallScreenRestoredAndMaximised) {
    window->showNormal();
    window->resize(kSmallScreenWindow);
    QCoreApplication::processEvents();
    const ModalsDismissed dismissed;
    for (const std::string& name : Toolkit::Forms().names()) {
        SCOPED_TRACE(name);
        QMdiSubWindow* child = openAlone(name);
        if (!child) continue;  // a dialog or a form that declined to open
        EXPECT_EQ(joinedTexts(unfit(window->Area(), *child)), "") << "restored";
        std::vector<std::string> cutTextsFound;
        cutTexts(*child->widget(), cutTextsFound);
        EXPECT_EQ(joinedTexts(cutTextsFound), "") << "restored";
        if (!child->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) &&
            child->windowFlags().testFlag(Qt::CustomizeWindowHint))
            continue;  // it offers no maximising
        child->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_EQ(joinedTexts(unfit(window->Area(), *child)), "") << "maximised";
    }
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
}

// A dialog a card opens over itself (the customer's, the vendor's and the bank's openings), as the
// card opens it: within the screen, its caption whole on its title bar (with the icon and the
// buttons beside it), every toolbar button and grid column shown, and no box's text cut.
std::vector<std::string> unfitDialog(QWidget& dialog) {
    std::vector<std::string> faults;
    dialog.show();
    QCoreApplication::processEvents();
    const QRect screen = dialog.screen()->availableGeometry();
    if (dialog.width() > screen.width() || dialog.height() > screen.height())
        faults.push_back("it is " + sizeText(dialog.size()) + " on a screen of " + sizeText(screen.size()));
    constexpr int kTitleBarParts = 110;
    const int caption = dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + kTitleBarParts;
    if (dialog.width() < caption)
        faults.push_back("its caption \"" + dialog.windowTitle().toStdString() + "\" needs " + std::to_string(caption) +
                         " px of its " + std::to_string(dialog.width()));
    for (const QToolBar* bar : dialog.findChildren<QToolBar*>()) {
        const auto* overflow = bar->findChild<QWidget*>("qt_toolbar_ext_button");
        if (bar->isVisible() && overflow && overflow->isVisible())
            faults.push_back("toolbar " + bar->objectName().toStdString() + " overflows");
    }
    for (const QTableView* grid : dialog.findChildren<QTableView*>())
        if (grid->isVisible() && grid->horizontalHeader()->length() > grid->viewport()->width())
            faults.push_back("grid " + grid->objectName().toStdString() + " shows " +
                             std::to_string(grid->viewport()->width()) + " px of its " +
                             std::to_string(grid->horizontalHeader()->length()) + " px of columns");
    cutTexts(dialog, faults);
    return faults;
}

TEST_P(EveryEntry, TheOpeningDialogsOfTheCardsOpenWholeOnASmallScreen) {
    window->showNormal();
    window->resize(kSmallScreenWindow);
    for (const char* name : {"frmCustomerOBInvoices", "frmVendorOBInvoices"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> dialog(Toolkit::Forms().create(name));
        dialog->setParent(window, Qt::Dialog);  // as the card opens it
        EXPECT_EQ(joinedTexts(unfitDialog(*dialog)), "");
    }
    window->OpenForm("frmBankList");
    QCoreApplication::processEvents();
    QMdiSubWindow* card = Toolkit::FindChildForm(window->Area(), "frmBankList");
    ASSERT_NE(card, nullptr);
    Bank::frmBankBalance bank(*qobject_cast<Bank::frmBankList*>(card->widget()));
    EXPECT_EQ(joinedTexts(unfitDialog(bank)), "") << "the bank's opening";
    bank.close();
    window->Area().closeAllSubWindows();
}

// ---- what a user types into every registered form's date boxes and grid cells ----

using Leave = Testing::FormDriver::Leave;

// Another box of the form a click can go to, other than `away`.
QWidget* clickable(QWidget& form, const QWidget& away) {
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
        if (box != &away && !box->objectName().isEmpty() && box->isVisible() && box->isEnabled() &&
            !box->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()) &&
            !qobject_cast<QComboBox*>(box->parentWidget()) && !qobject_cast<QAbstractItemView*>(box->parentWidget()->parentWidget()))
            return box;
    return nullptr;
}

// Each date box the user can type into takes the day before the one it shows, left by Tab, Enter
// or a click elsewhere in turn; then the day before that, typed after Home and a click inside the
// box before it is left.
void typeIntoDateBoxes(Testing::FormDriver& driver, std::vector<std::string>& faults) {
    int turn = 0;
    for (auto* box : driver.form().findChildren<Toolkit::DateBox*>()) {
        if (box->objectName().isEmpty() || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        const std::string name = box->objectName().toStdString();
        const QDate typed = box->date().addDays(-1);
        QWidget* elsewhere = clickable(driver.form(), *box);
        const Leave how = std::array{Leave::Tab, Leave::Enter, Leave::Click}[turn++ % 3];
        driver.click(name);
        driver.typeKeys(typed.toString("dd/MM/yyyy").toStdString());
        driver.leave(how == Leave::Click && !elsewhere ? Leave::Tab : how,
                     elsewhere ? elsewhere->objectName().toStdString() : std::string());
        if (box->date() != typed)
            faults.push_back(name + " shows " + box->date().toString("dd/MM/yyyy").toStdString() + " for " +
                             typed.toString("dd/MM/yyyy").toStdString() + " typed");
        // As a text box is typed: Home, the date, a click inside the box before leaving it by Tab.
        const QDate again = typed.addDays(-1);
        driver.click(name);
        driver.pressKey(Qt::Key_Home);
        driver.typeKeys(again.toString("dd/MM/yyyy").toStdString());
        driver.click(name, 0.5);
        driver.leave(Leave::Tab);
        if (box->date() != again || box->text() != again.toString("dd/MM/yyyy"))
            faults.push_back(name + " shows " + box->text().toStdString() + " for " +
                             again.toString("dd/MM/yyyy").toStdString() + " typed after Home and left by Tab"
                             " after a click inside");
    }
}

// What the cell's editor, or the form's own box over the cell (a date's), shows.
std::string shownWhileTyping(Toolkit::GridView& grid) {
    if (grid.IsEditing()) return grid.EditText();
    QWidget* box = grid.window()->focusWidget();
    if (!box || !grid.isAncestorOf(box)) return "(no editor)";
    if (auto* date = qobject_cast<QAbstractSpinBox*>(box)) return date->text().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text().toStdString();
    return "(no editor)";
}

const char* leavingWord(Leave how) { return how == Leave::Tab ? "Tab" : how == Leave::Enter ? "Enter" : "a click"; }

// Left by Tab, Enter or a click elsewhere in turn, the cell keeps the figure or date typed, or the
// form says why it did not take it (a code that names nothing) or opens its lookup.
void keptOnLeaving(Testing::FormDriver& driver, Toolkit::GridView& view, int row, int col, const std::string& typed,
                   int turn, const std::function<size_t()>& messagesSeen, std::vector<std::string>& faults) {
    const size_t messagesBefore = messagesSeen();
    const Leave how = std::array{Leave::Tab, Leave::Enter, Leave::Click}[turn % 3];
    QWidget* elsewhere = clickable(driver.form(), view);
    driver.leave(how == Leave::Click && !elsewhere ? Leave::Enter : how,
                 elsewhere ? elsewhere->objectName().toStdString() : std::string());
    const std::string kept = view.grid().text(row, col);
    const std::optional<double> figure = Text::ParseNumber(kept);
    const bool same = kept == typed || (figure && typed == "127.64" && *figure == 127.64);
    if (!same && messagesSeen() == messagesBefore)
        faults.push_back(view.objectName().toStdString() + " column " + std::to_string(col) + " keeps \"" + kept +
                         "\" for \"" + typed + "\" typed and left by " + leavingWord(how) + ", without a word");
}

// Every cell of the first line a user can type into shows what was typed, key by key, and keeps it
// when left: a figure, or a date where the form puts its date box over the cell; also over a cell
// that holds a value.
// The first line of a grid, below its captions (row 0, where the layout fixes no rows).
int firstLine(const GridModel::Grid& grid) { return std::max(grid.fixedRows(), 1); }

// How many cells took typing.
int typeIntoGrids(Testing::FormDriver& driver, const std::function<size_t()>& messagesSeen,
                  std::vector<std::string>& faults) {
    int leaving = 0;
    int typedCells = 0;
    for (auto* view : driver.form().findChildren<Toolkit::GridView*>()) {
        GridModel::Grid& grid = view->grid();
        const int row = firstLine(grid);
        if (view->objectName().isEmpty() || !view->isVisible() || !view->isEnabled() ||
            grid.editMode() == GridModel::EditMode::None || grid.rows() <= row)
            continue;
        for (int col = grid.fixedColumns(); col < grid.columns(); ++col) {
            const std::string& list = grid.comboList(col);
            if (grid.isColumnHidden(col) || view->columnWidth(col) <= 0 ||
                grid.columnType(col) == GridModel::ColumnType::Boolean ||
                (!list.empty() && list != "..."))
                continue;
            const std::string held = grid.text(row, col);
            for (const char* before : {"", "1.000"}) {
                grid.setText(row, col, before);
                driver.clickCell(view->objectName().toStdString(), row, col);
                driver.typeKeys("1");
                QWidget* keyboard = view->window()->focusWidget();
                if (!view->IsEditing() && keyboard && !view->isAncestorOf(keyboard)) {
                    // The form sent the keyboard to a box it wants first (the party's), with its word:
                    // the key typed there is taken back.
                    driver.typeKeys("\b");
                    continue;
                }
                const bool dateBox = !view->IsEditing() && qobject_cast<QDateEdit*>(view->window()->focusWidget());
                const std::string typed = dateBox ? "14/11/2026" : "127.64";
                driver.typeKeys(typed.substr(1));
                const std::string shown = shownWhileTyping(*view);
                if (shown != "(no editor)" && shown != typed)
                    faults.push_back(view->objectName().toStdString() + " column " + std::to_string(col) + " over \"" +
                                     before + "\" shows \"" + shown + "\" for \"" + typed + "\" typed");
                // No editor: the cell takes no typing (Escape there would close the window).
                if (shown != "(no editor)") {
                    ++typedCells;
                    keptOnLeaving(driver, *view, row, col, typed, leaving++, messagesSeen, faults);
                }
                view->FinishEditing(true);
            }
            grid.setText(row, col, held);
        }
    }
    return typedCells;
}

// ---- a document's lines, reached as a user reaches them ----

void EveryEntry::expectLinesKeepTyping(Testing::FormDriver& form) {
    const ModalsDismissed dismissed;
    std::vector<std::string> faults;
    EXPECT_GT(typeIntoGrids(form, [&] { return answersSeen(dismissed); }, faults), 0);
    EXPECT_EQ(joinedTexts(faults), "");
    qobject_cast<Toolkit::DocumentForm*>(&form.form())->setChanged(false);
}

// A customer, a vendor, an item kept in stock and a service, of one unit each, as their cards
// would store them.
void addTradingMasters(Db::Connection& db, const std::string& company) {
    db.execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix, Customer_Name, Currency_Code,"
               " Customer_InActive_Flag) VALUES (?, ?, 'Harbour Cafe', 'USD', 0)",
               {company + "C001", company});
    db.execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Currency_Code,"
               " Vendor_InActive_Flag, Vendor_Payment_Type) VALUES (?, ?, 'Harbour Supplies', 'USD', 0, 'Credit')",
               {company + "V001", company});
    db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type,"
               " Sales_Flag, InActive_Flag) VALUES (?, ?, 'Bolt', 0, 'Taxable', 'FIFO', 1, 0)",
               {company + "IT1", company});
    db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type,"
               " Sales_Flag, InActive_Flag) VALUES (?, ?, 'Fitting', 2, 'Taxable', 'FIFO', 1, 0)",
               {company + "SV1", company});
    for (const char* item : {"IT1", "SV1"})
        db.execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag)"
                   " VALUES (?, 1, 'Each', 1, 1, 0)",
                   {company + item});
}

// An open invoice of the customer and one of the vendor, processed and not yet paid, as the
// invoice forms store them.
void addOpenInvoices(Db::Connection& db, const std::string& company, const std::string& branch) {
    const Text::DateTime billed = Text::DateTime::now().datePart().addDays(-10);
    db.execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, Company_Prefix,"
               " Branch_Prefix, Document_Prefix, Customer_Code, Customer_Name, Processed_Flag, Cancel_Flag,"
               " Currency_Code, Exchange_Rate, Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount, Paid_Amount,"
               " Paid_FC_Amount, Balance_Amount, Balance_FCAmount) VALUES (?, 5, ?, ?, ?, 'INV', ?, 'Harbour Cafe', 1, 0,"
               " 'USD', 1, 2032.75, 2032.75, 0, 0, 2032.75, 2032.75)",
               {company + branch + "INV0005", billed, company, branch, company + "C001"});
    db.execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Purchase_Inv_Date,"
               " Company_Prefix, Branch_Prefix, Document_Prefix, Vendor_Code, Vendor_Ref_Invoice_No, Processed_Flag,"
               " Cancel_Flag, Currency_Code, Exchange_Rate, Purchase_Inv_Amount, Purchase_Inv_FC_Amount, Paid_Amount,"
               " Paid_FC_Amount, Balance_Amount, Balance_FCAmount) VALUES (?, 5, ?, ?, ?, 'PIN', ?, 'V-1', 1, 0, 'USD',"
               " 1, 2032.75, 2032.75, 0, 0, 2032.75, 2032.75)",
               {company + branch + "PIN0005", billed, company, branch, company + "V001"});
}

// What a document form needs before its lines take typing, done at the keyboard: the party's code
// typed into its box and left by Enter, then the item's code typed on the first line. A receipt or
// a payment takes its amount typed instead, and the click that ticks the party's open invoice.
struct FirstSteps {
    const char* form;
    const char* partyBox;
    const char* party;
    int lineColumn;  // typed on the first line: the item's code in the grid "Flex", or the amount allocated
    const char* allocation = nullptr;  // the grid of the open invoices of a receipt or a payment
};
namespace AllocationGrid = AMBAccountsExt::AllocationGrid;
const FirstSteps kFirstSteps[] = {
    {"frmSalesOrder", "txtCustomerCode", "C001", AMBSales::SalesOrderGrid::ItemCode},
    {"frmDirectDelivery", "txtCustomerCode", "C001", AMBSales::DirectDeliveryGrid::ItemCode},
    {"frmCashMemo", "txtCustomerCode", "C001", AMBSales::CashMemoGrid::ItemCode},
    {"frmLPO", "txtVendorCode", "V001", AMBPurchase::LPOGrid::ItemCode},
    {"frmCashPurchase", "txtVendorCode", "V001", AMBPurchase::CashPurchaseGrid::ItemCode},
    {"frmPurchaseReturn", "txtVendorCode", "V001", AMBPurchase::PurchaseReturnGrid::ItemCode},
    {"frmReceipt", "txtCodeIdentity", "C001", AllocationGrid::Allocated, "FlexSalesInvoice"},
    {"frmPayment", "txtCodeIdentity", "V001", AllocationGrid::Allocated, "FlexPurchaseInvoice"},
};

// The amount a receipt or a payment is of, typed before its invoice is ticked.
constexpr const char* kAmountReceived = "1764.30";

// The amount typed into its box and left by Tab, then the first listed invoice ticked by a click;
// "" when it is ticked and the amount stays as typed, else what went wrong.
std::string tickFirstInvoice(Testing::FormDriver& driver, const FirstSteps& steps) {
    driver.click("txtFCAmount");
    driver.typeKeys(kAmountReceived);
    driver.leave(Leave::Tab);
    auto& invoices = driver.find<Toolkit::GridView>(steps.allocation);
    if (invoices.grid().text(1, AllocationGrid::BranchName).empty()) return "no open invoice is listed";
    driver.clickCell(steps.allocation, 1, AllocationGrid::Selected);
    if (!invoices.grid().isTicked(1, AllocationGrid::Selected)) return "the click left the invoice unticked";
    const std::string amount = driver.text("txtFCAmount");
    return amount == kAmountReceived ? "" : "the tick put " + amount + " over the amount typed";
}

// The amount settled of the ticked invoice, typed key by key over what the tick put there and again
// over what was typed, left by Tab, Enter or a click elsewhere: the cell holds each amount typed, and
// the amount received stays as typed.
std::string allocationKeepsTyping(Testing::FormDriver& driver, const FirstSteps& steps) {
    auto& invoices = driver.find<Toolkit::GridView>(steps.allocation);
    const GridModel::Grid& grid = invoices.grid();
    const QWidget* elsewhere = clickable(driver.form(), invoices);
    if (!elsewhere) return "no box to click away to";
    std::vector<std::string> faults;
    for (const Leave how : {Leave::Tab, Leave::Enter, Leave::Click}) {
        // Unticked and ticked again: the cell holds the invoice's balance.
        for (int click = 0; click < 2; ++click) driver.clickCell(steps.allocation, 1, AllocationGrid::Selected);
        for (const std::string typed : {"1500.25", "1250.5"}) {
            const std::string held = grid.text(1, steps.lineColumn);
            driver.typeCell(steps.allocation, 1, steps.lineColumn, typed, how, elsewhere->objectName().toStdString());
            const std::string kept = grid.text(1, steps.lineColumn);
            if (Text::ParseNumber(kept) != Text::ParseNumber(typed))
                faults.push_back("the allocated cell over \"" + held + "\" keeps \"" + kept + "\" for \"" + typed +
                                 "\" typed and left by " + leavingWord(how));
            if (driver.text("txtFCAmount") != kAmountReceived)
                faults.push_back("the amount shows \"" + driver.text("txtFCAmount") + "\" for " + kAmountReceived +
                                 " typed, once " + typed + " was allocated and left by " + leavingWord(how));
        }
    }
    return joinedTexts(faults);
}

// The steps done; "" when the first line holds the item, else what went wrong.
std::string takeFirstSteps(Testing::FormDriver& driver, const FirstSteps& steps, const std::string& itemCode = "IT1") {
    driver.click(steps.partyBox);
    driver.typeKeys(steps.party);
    driver.leave(Leave::Enter);
    if (steps.allocation) return tickFirstInvoice(driver, steps);
    auto& lines = driver.find<Toolkit::GridView>("Flex");
    if (!lines.isEnabled()) return "its lines stay shut after the party was chosen";
    if (lines.grid().rows() <= firstLine(lines.grid())) return "its grid has no line after the party was chosen";
    driver.typeCell("Flex", firstLine(lines.grid()), steps.lineColumn, itemCode);
    const std::string item = lines.grid().text(firstLine(lines.grid()), steps.lineColumn);
    return item == itemCode ? "" : "the first line holds \"" + item + "\" for the item " + itemCode + " typed";
}

TEST_P(EveryEntry, RegisteredFormsKeepEveryKeyTypedIntoTheirDateBoxesAndGridCells) {
    const ModalsDismissed dismissed;
    for (const std::string& name : Toolkit::Forms().names()) {
        SCOPED_TRACE(name);
        QMdiSubWindow* child = openAlone(name);
        if (!child) continue;
        Testing::FormDriver driver = Testing::FormDriver::Opened(*child->widget());
        std::vector<std::string> faults;
        typeIntoDateBoxes(driver, faults);
        typeIntoGrids(driver, [&] { return answersSeen(dismissed); }, faults);
        EXPECT_EQ(joinedTexts(faults), "");
        if (auto* form = qobject_cast<Toolkit::DocumentForm*>(child->widget())) form->setChanged(false);
    }
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
}

// The same over the lines a delivery pulls from a processed order (the order typed and processed,
// then picked in the delivery's lookup), those the invoice pulls from a processed delivery and
// those a return pulls from a processed invoice.
TEST_P(EveryEntry, LinesPulledFromAnEarlierDocumentKeepEveryKeyTyped) {
    addTradingMasters(db(), Toolkit::Program().Globals.CompanyPrefix);
    const auto processed = [](Testing::FormDriver& form) {
        form.trigger("Process");
        return form.find<QLabel>("lblStatus").text().toStdString();
    };
    {
        Testing::FormDriver order = Testing::FormDriver::Opened(*openAlone("frmSalesOrder")->widget());
        // A service: a delivery of it waits for no stock.
        ASSERT_EQ(takeFirstSteps(order, kFirstSteps[0], "SV1"), "");
        order.typeCell("Flex", 1, AMBSales::SalesOrderGrid::Qty, "2");
        order.typeCell("Flex", 1, AMBSales::SalesOrderGrid::UnitPrice, "5");
        ASSERT_EQ(processed(order), "Processed");
    }
    const std::string orderNo = db().scalar("SELECT Sales_Ord_No FROM Sales_Order_Master").toString();
    const auto pulledDelivery = [&] {
        Testing::FormDriver delivery = Testing::FormDriver::Opened(*openAlone("frmDelivery")->widget());
        MastersTesting::AnswerNextLookup(orderNo.substr(orderNo.size() - 4));
        delivery.find<QToolButton>("imgDocumentNo").click();
        QCoreApplication::processEvents();
        return delivery;
    };
    {
        SCOPED_TRACE("frmDelivery");
        Testing::FormDriver delivery = pulledDelivery();
        ASSERT_EQ(delivery.cellText("Flex", 1, AMBSales::DeliveryGrid::ItemCode), "SV1");
        expectLinesKeepTyping(delivery);
    }
    {
        Testing::FormDriver delivery = pulledDelivery();
        delivery.clickCell("Flex", 1, AMBSales::DeliveryGrid::Selected);
        ASSERT_EQ(processed(delivery), "Processed");
    }
    const auto deliveredLines = [&] {
        Testing::FormDriver invoice = Testing::FormDriver::Opened(*openAlone("frmSalesInvoice")->widget());
        invoice.click("txtCustomerCode");
        invoice.typeKeys("C001");
        invoice.leave(Leave::Click, "Flex");  // the customer's delivered lines load as the box is left
        return invoice;
    };
    {
        SCOPED_TRACE("frmSalesInvoice");
        Testing::FormDriver invoice = deliveredLines();
        ASSERT_EQ(invoice.cellText("Flex", 1, AMBSales::InvoiceGrid::ItemCode), "SV1");
        expectLinesKeepTyping(invoice);
    }
    {
        Testing::FormDriver invoice = deliveredLines();
        invoice.clickCell("Flex", 1, AMBSales::InvoiceGrid::Selected);
        ASSERT_EQ(processed(invoice), "Processed");
    }
    {
        SCOPED_TRACE("frmSalesReturn");
        const std::string invoiceNo = db().scalar("SELECT Sales_Inv_No FROM Sales_Invoice_Master").toString();
        Testing::FormDriver goodsBack = Testing::FormDriver::Opened(*openAlone("frmSalesReturn")->widget());
        goodsBack.choose("cboReference", "Sales Invoice");
        MastersTesting::AnswerNextLookup(invoiceNo.substr(invoiceNo.size() - 4));
        goodsBack.find<QToolButton>("imgRefNo").click();
        QCoreApplication::processEvents();
        ASSERT_EQ(goodsBack.cellText("Flex", 1, AMBSales::SalesReturnGrid::ItemCode), "SV1");
        expectLinesKeepTyping(goodsBack);
    }
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
}

// The same over the lines a goods receipt and a purchase invoice pull from a processed order.
TEST_P(EveryEntry, LinesPulledFromAPurchaseOrderKeepEveryKeyTyped) {
    addTradingMasters(db(), Toolkit::Program().Globals.CompanyPrefix);
    {
        Testing::FormDriver order = Testing::FormDriver::Opened(*openAlone("frmLPO")->widget());
        ASSERT_EQ(takeFirstSteps(order, kFirstSteps[3], "SV1"), "");
        order.typeCell("Flex", 1, AMBPurchase::LPOGrid::Quantity, "2");
        order.typeCell("Flex", 1, AMBPurchase::LPOGrid::UnitPrice, "5");
        order.trigger("Process");
        ASSERT_EQ(order.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    }
    const std::string orderNo = db().scalar("SELECT LPO_No FROM LPO_Master").toString();
    {
        SCOPED_TRACE("frmGRN");
        Testing::FormDriver receipt = Testing::FormDriver::Opened(*openAlone("frmGRN")->widget());
        MastersTesting::AnswerNextLookup(orderNo.substr(7));
        receipt.find<QToolButton>("ImgOrderLookup").click();
        QCoreApplication::processEvents();
        ASSERT_EQ(receipt.cellText("Flex", 1, AMBPurchase::GRNGrid::ItemCode), "SV1");
        expectLinesKeepTyping(receipt);
    }
    {
        SCOPED_TRACE("frmPurchaseInvoice");
        Testing::FormDriver invoice = Testing::FormDriver::Opened(*openAlone("frmPurchaseInvoice")->widget());
        invoice.find<QRadioButton>("OpnType(1)").click();
        MastersTesting::AnswerNextLookup(orderNo.substr(7));
        invoice.find<QToolButton>("imgPOLookup").click();
        QCoreApplication::processEvents();
        ASSERT_EQ(invoice.cellText("Flex", 1, AMBPurchase::PurchaseInvoiceGrid::ItemCode), "SV1");
        expectLinesKeepTyping(invoice);
    }
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
}

// The same over each document's lines once the user has chosen what the form needs first.
TEST_P(EveryEntry, DocumentLinesKeepEveryKeyTypedOnceThePartyIsChosen) {
    const auto& globals = Toolkit::Program().Globals;
    addTradingMasters(db(), globals.CompanyPrefix);
    addOpenInvoices(db(), globals.CompanyPrefix, globals.BranchPrefix);
    for (const FirstSteps& steps : kFirstSteps) {
        SCOPED_TRACE(steps.form);
        QMdiSubWindow* child = openAlone(steps.form);
        ASSERT_NE(child, nullptr);
        Testing::FormDriver driver = Testing::FormDriver::Opened(*child->widget());
        {
            const ModalsDismissed dismissed;
            const size_t spoken = answersSeen(dismissed);
            ASSERT_EQ(takeFirstSteps(driver, steps), "");
            if (steps.allocation) {
                EXPECT_EQ(allocationKeepsTyping(driver, steps), "");
            }
            EXPECT_EQ(answersSeen(dismissed), spoken) << "the form spoke";
        }
        expectLinesKeepTyping(driver);
    }
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
}

// Answers Cancel to every question that offers it, OK to the rest, and keeps what was asked.
class CancelsQuestions : public HeardMessages {
public:
    Prompt::Answer showMessage(const Prompt::Message& message) override {
        asked.push_back(message);
        HeardMessages::showMessage(message);
        return message.buttons == Prompt::Buttons::YesNoCancel ? Prompt::Answer::Cancel : Prompt::Answer::OK;
    }
    std::vector<Prompt::Message> asked;
};

// The last box of the form a user can type into (not a list's, a date's or a grid's editor), other
// than a code, which is looked up as it loses the focus: a reference or a remark; a box of several
// lines where the form has no other.
QWidget* typeableBox(QWidget& form) {
    const auto typeable = [](const QWidget& box) {
        return !box.objectName().isEmpty() && !box.objectName().contains("Code") && box.isVisible() && box.isEnabled();
    };
    const QList<QLineEdit*> boxes = form.findChildren<QLineEdit*>();
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        QLineEdit* box = *it;
        const QWidget* parent = box->parentWidget();
        if (!typeable(*box) || box->isReadOnly() || box->echoMode() != QLineEdit::Normal ||
            qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QAbstractItemView*>(parent->parentWidget()))
            continue;
        return box;
    }
    for (QPlainTextEdit* box : form.findChildren<QPlainTextEdit*>())
        if (typeable(*box) && !box->isReadOnly()) return box;
    return nullptr;
}

// Every registered form that asks before closing over typing offers Cancel, and Cancel keeps the
// window and what was typed.
TEST_P(EveryEntry, RegisteredFormsClosingQuestionOffersCancelWhichKeepsTheTyping) {
    db().execute("DELETE FROM Default_Setting WHERE Default_Name = 'ASK_SAVE_QUESTION'");
    db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES (?,"
                 " 'ASK_SAVE_QUESTION', 'YES')",
                 {Toolkit::Program().Globals.BranchPrefix});
    auto& program = Toolkit::Program();
    program.Globals.PapulateGlobalVariables(program.Errors);
    ASSERT_EQ(program.Globals.AskSaveQuestion(), AMBSystem::gTrue);
    CancelsQuestions answers;
    Prompt::CurrentPrompterScope scope(answers);
    std::set<std::string> asking;
    const ModalsDismissed dismissed;
    for (const std::string& name : Toolkit::Forms().names()) {
        SCOPED_TRACE(name);
        QMdiSubWindow* child = openAlone(name);
        auto* form = child ? qobject_cast<Toolkit::DocumentForm*>(child->widget()) : nullptr;
        QWidget* box = form ? typeableBox(*form) : nullptr;
        if (!box) continue;
        const std::string boxName = box->objectName().toStdString();
        Testing::FormDriver driver = Testing::FormDriver::Opened(*form);
        // A form that opens before its document (the adjustment) is made ready by New first.
        const QAction* save = form->action(Toolkit::FormAction::Save);
        if (save && !save->isEnabled() && form->action(Toolkit::FormAction::New)) driver.trigger("New");
        driver.type(boxName, "7");
        answers.asked.clear();
        child->close();
        QCoreApplication::processEvents();
        const auto question = std::find_if(answers.asked.begin(), answers.asked.end(), [](const Prompt::Message& m) {
            return beginsWith(m.text, "Do you want to Save changes this ");
        });
        if (question == answers.asked.end()) continue;
        asking.insert(name);
        EXPECT_EQ(question->buttons, Prompt::Buttons::YesNoCancel);
        EXPECT_EQ(question->defaultButton, Prompt::DefaultButton::Third);
        EXPECT_TRUE(child->isVisible()) << "Cancel closed it";
        EXPECT_NE(driver.text(boxName).find('7'), std::string::npos)
            << "Cancel dropped the typing";
        form->setChanged(false);
    }
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
    for (const char* document :
         {"frmSalesOrder", "frmCashMemo", "frmDirectDelivery", "frmDelivery", "frmSalesInvoice", "frmSalesReturn", "frmLPO",
          "frmGRN", "frmPurchaseInvoice", "frmCashPurchase", "frmVouchers", "frmReceipt", "frmPayment", "frmItemMaster",
          "frmCustomerCard", "frmBankTransaction", "frmBankReconciliation", "frmInventoryAdjustment"})
        EXPECT_TRUE(asking.contains(document)) << document << " closed over typing without asking";
}

// A user who holds the rights of one module, the module's row and its rows under it, finds that
// module's entries and no other: on the toolbar, and among the menu items that rights govern.
TEST_P(EveryEntry, AUserOfOneModuleSeesOnlyThatModulesEntries) {
    const auto modules = db().query(
        "SELECT Rights_No, Rights_Name, Menu_Type, Menu_Name, Menu_Style FROM Rights_Master WHERE Rights_Parent_No = '0' "
        "AND Display_Flag = 1 AND Rights_No <> '700' ORDER BY Menu_Type, Menu_Order");
    ASSERT_GE(modules.recordCount(), 7u);
    std::vector<std::string> optionMenus;
    for (QAction* item : window->Menus().options->actions())
        if (item->menu()) optionMenus.push_back(entryCaption(item->text()));

    auto& globals = Toolkit::Program().Globals;
    globals.UserNo = "DCHOUSR01002";
    for (size_t m = 0; m < modules.recordCount(); ++m) {
        const std::string moduleNo = modules.at(m, "Rights_No").toString();
        const std::string name = Text::Trim(modules.at(m, "Rights_Name").toString());
        const bool onToolbar = modules.at(m, "Menu_Type").toInt() == 2;
        SCOPED_TRACE(name);
        db().execute("DELETE FROM Access_control_rights WHERE User_No = ?", {globals.UserNo});
        db().execute(
            "INSERT INTO Access_control_rights (User_No, Rights_No) SELECT ?, Rights_No FROM Rights_Master "
            "WHERE Rights_No = ? OR Rights_Parent_No = ?",
            {globals.UserNo, moduleNo, moduleNo});
        const auto rights = db().query(
            "SELECT Rights_Name FROM Rights_Master WHERE Rights_Parent_No = ? AND Display_Flag = 1 AND Menu_Order <> 0 "
            "ORDER BY Menu_Order",
            {moduleNo});
        std::vector<std::string> itsEntries;
        for (size_t r = 0; r < rights.recordCount(); ++r)
            itsEntries.push_back(entryCaption(rights.at(r, "Rights_Name").toString()));

        window->SubMenuDisplay();
        std::vector<std::string> toolbar;
        for (const Entry& entry : toolbarEntries(window->Toolbar()))
            if (entry.path != "Toolbar > Exit") toolbar.push_back(entry.path);
        std::vector<std::string> expected;
        if (onToolbar) {
            expected.push_back("Toolbar > " + name);
            if (modules.at(m, "Menu_Style").toString() == "tbrDropdown")
                for (const std::string& entry : itsEntries) expected.push_back("Toolbar > " + name + " > " + entry);
        }
        EXPECT_EQ(toolbar, expected);

        for (const std::string& menu : optionMenus) {
            const bool itsMenu = !onToolbar && modules.at(m, "Menu_Name").toString() == menu;
            EXPECT_EQ(Shell::GrantedMenuItems(connectionString(), menu, globals.UserNo),
                      itsMenu ? itsEntries : std::vector<std::string>{})
                << menu;
        }
    }
}

// ---- every lookup a registered form opens, searched as a user searches it ----

std::string inOtherCase(std::string text) {
    for (char& c : text)
        c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                                         : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool anyRowHolds(const GridModel::Grid& grid, const std::string& text) {
    for (int row = 1; row < grid.rows(); ++row)
        for (int col = 0; col < grid.columns(); ++col)
            if (grid.text(row, col) == text) return true;
    return false;
}

// Each keyword typed into the lookup's search box and Enter pressed: a number, a date as the user
// writes it and as the books store it, and each shown cell of its first row in the other letter
// case, of which one at least finds that row again. What went wrong, in words.
std::vector<std::string> searchFaults(Toolkit::LookupDialog& lookup, const std::function<size_t()>& messagesHeard) {
    std::vector<std::string> faults;
    Testing::FormDriver driver = Testing::FormDriver::Opened(lookup);
    const GridModel::Grid& grid = lookup.grid()->grid();
    std::vector<std::string> firstRow;
    for (int col = 0; grid.rows() > 1 && col < grid.columns(); ++col)
        if (!grid.isColumnHidden(col) && !Text::TrimView(grid.text(1, col)).empty()) firstRow.push_back(grid.text(1, col));
    const auto search = [&](const std::string& keyword) {
        const size_t before = messagesHeard();
        driver.type("txtSearch", keyword);
        driver.pressEnter("txtSearch");
        if (messagesHeard() != before) faults.push_back("\"" + keyword + "\" searched gave a message");
        auto& errors = Toolkit::Program().Errors;
        if (errors.Count() > 0) faults.push_back("\"" + keyword + "\" searched recorded \"" + errors.Item(1).ErrorMessage + "\"");
        errors.ClearError();
    };
    for (const char* keyword : {"1001", "05", "01/04/2026", "2026-04-01"}) search(keyword);
    bool found = firstRow.empty();
    for (const std::string& cell : firstRow) {
        search(inOtherCase(cell));
        found = found || anyRowHolds(grid, cell);
    }
    if (!found) faults.push_back("no cell of its first row typed in the other case finds it");
    return faults;
}

// Every lookup a registered form opens from its pictures, on books with a party, an item and open
// invoices: each keyword is searched in the database or among the rows read, on either engine,
// without a word, and a name typed in another case is found.
TEST_P(EveryEntry, RegisteredFormsLookupsFindANumberADateAndANameWithoutAWord) {
    const auto& globals = Toolkit::Program().Globals;
    addTradingMasters(db(), globals.CompanyPrefix);
    addOpenInvoices(db(), globals.CompanyPrefix, globals.BranchPrefix);
    std::vector<std::string> faults;
    std::set<std::string> searchedLookups;
    std::string opener;
    bool answering = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (answering || !QApplication::activeModalWidget()) return;
        answering = true;
        if (auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget())) {
            searchedLookups.insert(opener);
            for (const std::string& fault : searchFaults(*lookup, [this] { return messagesHeard(); }))
                faults.push_back(opener + " (" + lookup->windowTitle().toStdString() + "): " + fault);
            lookup->reject();
        } else {
            std::vector<std::string> dismissed;
            closeModal(dismissed);
        }
        answering = false;
    });
    answer.start(5);
    for (const std::string& name : Toolkit::Forms().names()) {
        QMdiSubWindow* child = openAlone(name);
        if (!child) continue;
        for (QAbstractButton* picture : child->widget()->findChildren<QAbstractButton*>()) {
            if (!picture->objectName().startsWith("img", Qt::CaseInsensitive) || !picture->isVisible() ||
                !picture->isEnabled())
                continue;
            opener = name + " " + picture->objectName().toStdString();
            picture->click();
            QCoreApplication::processEvents();
        }
        if (auto* form = qobject_cast<Toolkit::DocumentForm*>(child->widget())) form->setChanged(false);
    }
    answer.stop();
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
    EXPECT_EQ(joinedTexts(faults), "");
    EXPECT_GE(searchedLookups.size(), 25u) << "the walk reaches the lookups";
    std::printf("%zu lookups searched\n", searchedLookups.size());
}

// A toolbar given its pictures shows one on every button, and the close picture on Close: the
// layouts name buttons by their places, which a form's own toolbar must keep.
TEST_P(EveryEntry, RegisteredFormsToolbarsShowAPictureOnEveryButtonAndTheClosePictureOnClose) {
    const ModalsDismissed dismissed;
    constexpr int kClosePicture = 8;
    for (const std::string& name : Toolkit::Forms().names()) {
        QMdiSubWindow* child = openAlone(name);
        if (!child) continue;
        for (const Toolkit::FormToolbar* bar : child->widget()->findChildren<Toolkit::FormToolbar*>()) {
            std::vector<std::pair<std::string, int>> buttons;
            bool pictured = false;
            for (int index = 1; index <= bar->actions().size(); ++index)
                if (const QAction* button = bar->Button(index); button && button->isVisible()) {
                    buttons.emplace_back(button->objectName().toStdString(), bar->ButtonImage(index));
                    pictured = pictured || bar->ButtonImage(index) != 0;
                }
            if (!pictured) continue;
            for (const auto& [button, picture] : buttons) {
                if (button.empty() || button == "Save") continue;  // the layouts leave Save its own
                EXPECT_NE(picture, 0) << name << " " << button << " has no picture";
                if (button == "Close") {
                    EXPECT_EQ(picture, kClosePicture) << name << " Close";
                }
            }
        }
    }
    window->Area().closeAllSubWindows();
    Toolkit::Program().Errors.ClearError();
}

AMB_DATABASE_TEST_SUITE(EveryEntry);

}  // namespace
