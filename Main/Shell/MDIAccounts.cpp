/*
 * Runs the main window from start-up to exit. The constructor creates the parts and hands
 * callbacks to the menus, the background and the Toolkit hooks; Load then connects to the database
 * and fills in what depends on the user and branch. Menu, toolbar and background clicks come back
 * through those callbacks and open forms in the child area, with right and preference checks made
 * in DisplayForm alone. A timer drives the update check, which can end the program through
 * endAtOnce, whereas a normal exit passes through closeEvent.
 */
#include "Main/Shell/MDIAccounts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "Components/AMBAccounts/SalesPreferences.h"
#include "Main/Shell/BackgroundCommands.h"
#include "Main/Shell/DatabaseConnection.h"
#include "Main/Shell/MenuRights.h"
#include "Main/Shell/ModuleBackground.h"
#include "Main/Shell/PreferenceCheck.h"
#include "Main/Toolkit/GridOutput.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/RightForms.h"
#include "Main/Shell/StatusPanels.h"
#include "Main/Shell/ToolbarView.h"
#include "Main/Shell/frmAbout.h"
#include "Main/Shell/frmShutdown.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/MainCaption.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TaxMenuCaptions.h"
#include "Main/Toolkit/UpdateService.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Updates/UpdateCheck.h"

using Toolkit::ArrangeIcons;
using Toolkit::FailureText;
using Toolkit::FindChildForm;
using Toolkit::FormOfRight;
using Toolkit::Forms;
using Toolkit::frmErrors;
using Toolkit::OpenChildForm;
using Toolkit::Program;
using Toolkit::ProgramFolder;
using Toolkit::ReportError;
using Toolkit::ShowChildForm;
using Toolkit::ShowInformation;

namespace Shell {

namespace {

// Does not own the window. The constructor sets it first, so MainWindow() already answers while
// the window is still being built.
MDIAccounts* theMainWindow = nullptr;

constexpr const char* moduleName = "AMB.MDIAccounts";

// A command of a menu, the toolbar or the background: a failure goes to the error form, since
// nothing above a click could take it.
void guarded(const char* method, const std::function<void()>& command) {
    try {
        // The command finishes inside this call, so callers may pass lambdas that capture their
        // locals by reference.
        command();
    } catch (const std::exception& error) {
        ReportError(moduleName, method, FailureText(error));
    }
}

}  // namespace

MDIAccounts::MDIAccounts(QWidget* parent) : QMainWindow(parent) {
    theMainWindow = this;
    setObjectName("MDIAccounts");
    setWindowTitle(Toolkit::ToQt(Program().ProductTitle));
    resize(1024, 720);

    area_ = new QMdiArea(this);
    area_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(area_);

    toolbar_ = addToolBar("tBar");
    toolbar_->setObjectName("tBar");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));

    // The panels must exist before the status writer is installed, because the writer goes through
    // SetPanelText, which uses panels_ without a null check.
    panels_ = std::make_unique<StatusPanels>(*statusBar());
    Toolkit::SetStatusWriter([this](int panel, const std::string& text) { SetPanelText(panel, Toolkit::ToQt(text)); });
    Toolkit::SetCaptionWriter([this](const std::string& caption) { setWindowTitle(Toolkit::ToQt(caption)); });
    new Toolkit::SpellPopups(*this);  // the spell checker, the thesaurus and their pop-up menus
    background_ = new ModuleBackground(
        *area_, [this](const std::string& arguments) { RunBackgroundCommand(arguments); },
        [](const std::string& arguments) {
            // Tells whether an entry can be carried out: a module can, a form or the reports only
            // when the registry holds the form, and an unknown command cannot. The kinds match the
            // switch in RunBackgroundCommand, so a new kind belongs in both places.
            const BackgroundCommand command = FindBackgroundCommand(arguments);
            return command.kind == BackgroundCommand::Kind::ShowModule ||
                   (command.kind == BackgroundCommand::Kind::Reports && Forms().contains("frmGeneralReports")) ||
                   (command.kind == BackgroundCommand::Kind::OpenForm && Forms().contains(command.formName));
        });

    // The menu items keep their own copies of these callbacks, so this local may end with the
    // constructor. The callbacks hold this and need the window alive.
    MenuCommands commands;
    commands.openForm = [this](const std::string& form) { guarded("Menu", [&] { OpenForm(form); }); };
    commands.openModal = [this](const std::string& form) { guarded("Menu", [&] { openModal(form); }); };
    commands.openSetupCheckList = [this] {
        // Set before the form opens, so the flag already stands while the form is created; Load
        // starts it as false.
        Program().SetupOpenedFromMenu = true;
        guarded("Menu", [this] { OpenForm("FrmInitialSetup"); });
    };
    commands.exit = [this] { close(); };
    commands.help = [this] { openHelp(); };
    commands.about = [this] { showAbout(); };
    menus_ = BuildMainMenus(*menuBar(), *area_, commands);
    // Installed after BuildMainMenus, since the writer uses the two item pointers that call puts
    // into menus_.
    Toolkit::SetTaxMenuWriter([this](const std::string& authorities, const std::string& codes) {
        menus_.taxAuthorities->setText(Toolkit::ToQt(authorities));
        menus_.taxCodes->setText(Toolkit::ToQt(codes));
    });

    updateServiceTimer_ = new QTimer(this);
    updateServiceTimer_->setObjectName("UpdateServiceTimer");
    // Half a minute gives two ticks per minute, for example at 10:15:05 and 10:15:35, so the
    // scheduled minute is met even if a tick comes a little late. updateGate_ keeps the second
    // tick from starting another check.
    updateServiceTimer_->setInterval(30000);
    connect(updateServiceTimer_, &QTimer::timeout, this, [this] { guarded("Update Service", [this] { UpdateServiceTick(); }); });
    updateServiceTimer_->start();  // whatever the stored mode
    Toolkit::SetUpdateServiceHooks({[this](bool enabled) { enabled ? updateServiceTimer_->start() : updateServiceTimer_->stop(); },
                                    [this] { return closeChildWindows(); }, [this] { endAtOnce(); }});
}

// The hooks capture this, so they are emptied before the members go. The base class deletes the
// child widgets only after panels_ is destroyed, and a form that wrote a status text then would
// reach a dead object.
MDIAccounts::~MDIAccounts() {
    // A window made later has replaced both the pointer and the hooks, so an older one leaves them
    // as they are.
    if (theMainWindow != this) return;
    theMainWindow = nullptr;
    Toolkit::SetStatusWriter({});
    Toolkit::SetCaptionWriter({});
    Toolkit::SetTaxMenuWriter({});
    Toolkit::SetUpdateServiceHooks({});
    Toolkit::DiscardUpdateCheckState();
}

bool MDIAccounts::Load(const std::function<void()>& balanceLedgerDifferences) {
    // Errors recorded earlier must not bring up the form. With 2 already collected, one failing
    // step makes 3 and the form appears; with none failing the count stays 2 and it does not.
    const int errorsBefore = Program().Errors.Count();
    runStep("Report Folders", [this] { setReportFolders(); });
    Program().SetupOpenedFromMenu = false;
    // The later steps read the connection string and the user from Globals, so the connection
    // comes first and its failure ends the load at once.
    if (!OpenDatabaseConnection()) return false;
    runStep("Init", [this] { Init(); });
    if (balanceLedgerDifferences) runStep("Balance Ledger Differences", balanceLedgerDifferences);
    runStep("Sales Preferences", [this] { showTaxCaptions(); });
    if (Program().Errors.Count() > errorsBefore) frmErrors::Show();
    return true;
}

// Collects a failure under the step's name instead of reporting it on the spot as guarded does, so
// Load can go on and show all of them together.
void MDIAccounts::runStep(const char* name, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        const auto& globals = Program().Globals;
        Program().Errors.Add(globals.CompanyName, globals.BranchName(), moduleName, name, FailureText(error));
    }
}

void MDIAccounts::setReportFolders() {
    auto& globals = Program().Globals;
    // Both folders end in a slash so that a file name can be appended directly. With slash
    // separators, a data folder of /data gives /data/Reports/Customized Reports/.
    globals.ReportPath = (ProgramFolder() / "Resources" / "Reports").string() + "/";
    globals.CustomReportPath = (Program().DataFolder / "Reports" / "Customized Reports").string() + "/";
}

void MDIAccounts::Init() {
    SetPanelText(3, Toolkit::ToQt(Program().Globals.UserID));
    setWindowTitle(Toolkit::ToQt(MainWindowCaption()));
    SubMenuDisplay();
}

// The branch's captions of the two tax items; without its sales preferences the user is told and
// the window goes on without them and without the background.
void MDIAccounts::showTaxCaptions() {
    const auto& globals = Program().Globals;
    AMBAccounts::SalesPreferences preferences;
    preferences.CompanyPrefix = globals.CompanyPrefix;
    preferences.BranchPrefix = globals.BranchPrefix;
    preferences.ConnectionString = globals.ConnectionString;
    if (!preferences.Get_Sales_Preferences(globals.CompanyPrefix, globals.BranchPrefix)) {
        ShowInformation(preferences.ErrDesc());
        return;
    }
    Toolkit::SetTaxMenuCaptions(preferences.TaxAuthorityCaption, preferences.TaxCodeCaption);
    backgroundShown_ = true;
    // Index 0 is the general background; the toolbar and the closing steps return to it as well.
    ShowModuleBackground(0);
}

void MDIAccounts::SubMenuDisplay() {
    const auto& globals = Program().Globals;
    // A reading failure is reported through the callback, and whatever items come back still go to
    // FillToolbar.
    const auto items =
        ReadToolbarItems(globals.ConnectionString, globals.UserNo, [](const std::string& description) {
            ReportError(moduleName, "SubMenu Display", description);
        });
    ToolbarHandlers handlers;
    handlers.buttonClicked = [this](int index, const ToolbarItem& item) { toolbarButtonClicked(index, item); };
    handlers.entryChosen = [this](int32_t rightsNo) { guarded("Display Form", [&] { DisplayForm(rightsNo); }); };
    // Only a plain button captioned "Reports" can be disabled here, when its form is not
    // registered. A button of another style with the same caption stays enabled.
    handlers.buttonEnabled = [](const ToolbarItem& item) {
        return item.caption != "Reports" || item.style != ToolbarStyle::Plain || Forms().contains("frmGeneralReports");
    };
    handlers.entryEnabled = [](int32_t rightsNo) { return Forms().contains(FormOfRight(rightsNo)); };
    FillToolbar(*toolbar_, items, handlers);
}

void MDIAccounts::MenuDisplay() {
    guarded("Menu Display", [this] {
        const auto& globals = Program().Globals;
        for (QAction* option : menus_.options->actions()) {
            if (!option->menu()) continue;
            // The submenu's caption is the key for the rights look-up, and the item captions are
            // matched against the result. Rewording a caption therefore changes what is found,
            // while object names play no part.
            const auto granted =
                GrantedMenuItems(globals.ConnectionString, WithoutAccessKeys(option->text().toStdString()), globals.UserNo);
            for (QAction* item : option->menu()->actions())
                if (std::find(granted.begin(), granted.end(), WithoutAccessKeys(item->text().toStdString())) !=
                    granted.end())
                    item->setVisible(true);
        }
    });
}

// Repeated clicks on one module button alternate between its background and the general one.
void MDIAccounts::toolbarButtonClicked(int index, const ToolbarItem& item) {
    if (item.style != ToolbarStyle::Plain) {
        // Clicking button 3 from the general background finds 3 != 0, shows module 3 and leaves
        // the count at 1. A second click finds the same index, shows 0 and makes the count 2. The
        // third finds 3 != 0 again and starts over.
        if (index != lastButtonIndex_ || buttonClickCount_ == 2) {
            buttonClickCount_ = 0;
            ShowModuleBackground(index);
        } else {
            ShowModuleBackground(0);
        }
        // Counted after the choice, because the branch above resets the count to 0 and this click
        // has to be the first of the new round.
        ++buttonClickCount_;
        return;
    }
    ShowModuleBackground(0);
    if (item.caption == "Exit")
        close();
    else if (item.caption == "Reports")
        guarded("Reports", [this] { OpenForm("frmGeneralReports"); });
}

// Both checks come before anything on screen changes, so a refused right leaves the child windows
// and their icons untouched. A right without a form ends after the icons are arranged.
void MDIAccounts::DisplayForm(int32_t rightsNo) {
    if (!UserHoldsRight(rightsNo)) return;
    if (!PreferencesAllowRight(rightsNo)) return;
    ArrangeIcons(*area_);
    const std::string_view formName = FormOfRight(rightsNo);
    if (formName.empty()) return;
    QWidget* form = ShowChildForm(*area_, Forms(), formName);
    if (rightsNo == 602 && form) {
        const QMdiSubWindow* window = FindChildForm(*area_, formName);
        // The property is set only while the child window has its normal size; a minimized or
        // maximized one is left without it.
        if (window && !window->isMinimized() && !window->isMaximized()) form->setProperty("RightsNo", "602");
    }
}

void MDIAccounts::OpenForm(std::string_view formName) { OpenChildForm(*area_, Forms(), formName); }

void MDIAccounts::openModal(const std::string& formName) {
    // The pointer owns the form until it is known what kind it is, so a dialog is deleted on
    // return, even if exec throws.
    std::unique_ptr<QWidget> form(Forms().create(formName));
    if (!form) return;
    if (auto* dialog = qobject_cast<QDialog*>(form.get())) {
        // The flags are passed along because setParent without them would turn the dialog into a
        // plain embedded child of the window.
        dialog->setParent(this, dialog->windowFlags());
        dialog->exec();
        return;
    }
    // A form that is no dialog cannot be waited for with exec, so this call returns while it is
    // still open. Ownership passes to WA_DeleteOnClose, which deletes the form when it is closed.
    QWidget* window = form.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

void MDIAccounts::RunBackgroundCommand(const std::string& arguments) {
    const BackgroundCommand command = FindBackgroundCommand(arguments);
    switch (command.kind) {
        case BackgroundCommand::Kind::OpenForm:
            guarded("Background", [&] { OpenForm(command.formName); });
            break;
        case BackgroundCommand::Kind::ShowModule:
            // Records the module as if its toolbar button had been used, so a later click on that
            // button can recognise it as the one showing.
            lastButtonIndex_ = command.moduleIndex;
            background_->showModule(command.moduleIndex);
            break;
        case BackgroundCommand::Kind::Reports:
            guarded("Background", [this] { OpenForm("frmGeneralReports"); });
            break;
        case BackgroundCommand::Kind::None:
            break;
    }
}

void MDIAccounts::ShowModuleBackground(int index) {
    background_->showModule(index);
    backgroundShown_ = true;
    lastButtonIndex_ = index;
}

QPixmap MDIAccounts::SharedPicture(std::string_view name) { return Toolkit::SharedPicture(name); }
QPixmap MDIAccounts::SmallToolbarPicture(int position, bool hot) { return Toolkit::ToolbarImage(position, hot); }

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: 2.5 becomes 2 and 3.5 becomes 4.
void MDIAccounts::LastButtonIndex(double index) { lastButtonIndex_ = static_cast<int>(std::nearbyint(index)); }

void MDIAccounts::ExportGridToText(const std::string& title, const GridModel::Grid& grid) {
    Toolkit::ExportGridToText(title, grid, this, ChooseExportFile);
}

void MDIAccounts::ShowStatusBarPercent(int percent) { panels_->showPercent(percent); }
int MDIAccounts::StatusBarPercent() const { return panels_->percent(); }
void MDIAccounts::SetPanelText(int panel, const QString& text) { panels_->setText(panel, text); }
QString MDIAccounts::PanelText(int panel) const { return panels_->text(panel); }

// The help pages open in the user's browser; without one the user learns where they are.
void MDIAccounts::openHelp() {
    const std::filesystem::path page = ProgramFolder() / "Resources" / "Help" / "index.html";
    // Built from a local path rather than parsed as text, so spaces in the program folder do not
    // break the address.
    const QUrl url = QUrl::fromLocalFile(Toolkit::ToQt(page.string()));
    const bool opened = OpenInBrowser ? OpenInBrowser(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ShowInformation("No web browser could be started to show the help. The help is the page " + page.string() +
                        ".");
}

void MDIAccounts::showAbout() {
    frmAbout about(this);
    about.exec();
    SetPanelText(1, {});
}

// A child window that refuses to close (its own save question) keeps the program open.
bool MDIAccounts::closeChildWindows() {
    // The flag stands only during the closing, so code run by the close events can tell this from
    // a user closing a single window.
    Program().ClosingWindows = true;
    area_->closeAllSubWindows();
    Program().ClosingWindows = false;
    const auto open = area_->subWindowList();
    // Visibility is tested and not an empty list, since a closed subwindow may stay listed until
    // its deferred deletion. If one of three windows refuses, the result is false although the
    // other two are already closed.
    return std::none_of(open.begin(), open.end(), [](const QMdiSubWindow* w) { return w->isVisible(); });
}

void MDIAccounts::closeEvent(QCloseEvent* event) {
    // Refused first, so that either early return below keeps the window open; only the last path
    // accepts the event.
    event->ignore();
    if (!closeChildWindows()) return;
    ShowModuleBackground(0);
    frmShutdown confirmation(this);
    confirmation.exec();
    // The dialog's answer is read from LoginFlag: if it is still set, the user stays logged in and
    // the connection must be kept.
    if (Program().Globals.LoginFlag) return;
    Program().DatabaseConnection.reset();
    event->accept();
    if (EndProgram)
        EndProgram();
    else
        QCoreApplication::quit();
}

void MDIAccounts::UpdateServiceTick() {
    const auto& globals = Program().Globals;
    const QDateTime now = Clock ? Clock() : QDateTime::currentDateTime();
    // Qt numbers Monday to Sunday 1 to 7; the remainder makes Sunday 0 and leaves Monday 1 to
    // Saturday 6.
    const Updates::LocalTime at{now.date().year(), now.date().month(),   now.date().day(),
                                now.time().hour(), now.time().minute(), now.time().second(),
                                now.date().dayOfWeek() % 7};
    if (!Updates::IsCheckDue(globals.UpdateOption, globals.UpdateFrequency, globals.UpdateTime, at)) return;
    // Asked only once the check is due, so other ticks leave the gate alone. It also holds back
    // ticks that arrive while a dialog of a running check keeps the event loop going.
    if (!updateGate_.tryStart(at)) return;
    // Declared after tryStart succeeded, so a refused tick cannot release a gate held by another
    // check. The destructor releases it on an exception too.
    struct Finish {
        Updates::ScheduleGate& gate;
        ~Finish() { gate.finished(); }
    } finish{updateGate_};
    GetUpdates();
}

void MDIAccounts::GetUpdates() {
    // Must stay a named local: it holds the server for the whole function.
    const Toolkit::UpdateCheckRun run;
    if (!run.acquired()) return;  // the check window is using the server
    // Declared after run and so destroyed before it, which means the log-off happens while the
    // server is still held. It covers each return below, a failed login included.
    struct LogOff {
        ~LogOff() {
            if (Toolkit::HasUpdateCheckState()) Toolkit::UpdateCheckState().LogOff();
        }
    } logOffAtTheEnd;
    Updates::UpdateCheck& state = Toolkit::UpdateCheckState();
    SetPanelText(1, "Login on to server for updates");
    if (!state.blnLogin()) return;
    SetPanelText(1, "Checking for updates");
    if (state.CheckForDownloads()) SetPanelText(1, "Updates available.");
    if (state.lstAvailable.empty()) {
        SetPanelText(1, {});
        return;
    }
    const std::string mode = Program().Globals.UpdateOption;
    // With any mode other than these two, nothing is downloaded and the panel text stays.
    if (mode == "NOTIFY") {
        if (Prompt::message("Updates are available for Ambrel.\r\nDo you want to download updates now.",
                            Program().ProductTitle, Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
            RunUpdateUtility();
        } else {
            SetPanelText(1, "Updation aborted.");
            ShowInformation("Ambrel updates was not completed.");
        }
    } else if (mode == "AUTOMATIC") {
        RunUpdateUtility();
    }
}

// Works on the same shared state that GetUpdates logged on with, so it has to run before that
// function returns and logs off.
void MDIAccounts::RunUpdateUtility() {
    Updates::UpdateCheck& state = Toolkit::UpdateCheckState();
    SetPanelText(1, "Downloading UpdateUtility.");
    if (!state.DownloadUpdateFile("", Updates::kUpdaterProgram, Updates::kUpdaterFolder)) {
        SetPanelText(1, {});
        return;
    }
    SetPanelText(1, "UpdateUtility downloaded.");
    // A refusal here ends the run with the updater already downloaded but not started.
    if (!Toolkit::AskShutdownForUpdates()) return;
    Toolkit::StartUpdaterAndEnd(Program().Globals.UpdateOption);
}

// After the updater started: no closing dialog and no closing steps.
void MDIAccounts::endAtOnce() {
    // Released before the program is told to end, as in closeEvent.
    Program().DatabaseConnection.reset();
    if (EndProgram)
        EndProgram();
    else
        QCoreApplication::quit();
}

std::string MainWindowCaption() { return Toolkit::MainWindowCaption(); }

MDIAccounts* MainWindow() { return theMainWindow; }

}  // namespace Shell
