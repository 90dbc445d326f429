#pragma once
// The main window: the area every form opens in, the fixed menus, the toolbar built from the
// rights table, the status bar and the module background. There is one for the whole run;
// forms reach it through MainWindow().

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Main/Shell/MainMenus.h"
#include "Main/Shell/RightsToolbar.h"
#include "Platform/Updates/Schedule.h"

class QDateTime;
class QMdiArea;
class QTimer;
class QToolBar;
class QUrl;

namespace GridModel {
class Grid;
}

namespace Shell {

class ModuleBackground;
class StatusPanels;

class MDIAccounts : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIAccounts(QWidget* parent = nullptr);
    ~MDIAccounts() override;

    // The load: report folders, the program-wide connection, caption and toolbar, the ledger
    // repair, the tax captions and the general background. A failing step is recorded in the
    // error collection (shown at the end) and the rest still runs. False only when the database
    // cannot be reached (the user was told): the program then ends.
    bool Load(const std::function<void()>& balanceLedgerDifferences);
    // The user panel, the caption and the toolbar.
    void Init();
    void SubMenuDisplay();
    // Makes visible the Options menu items that the user's rights grant; never hides one.
    void MenuDisplay();

    // Opens the form of a toolbar right after the branch's preference check.
    void DisplayForm(int32_t rightsNo);
    // Opens a form as a child window without a check; nothing for a form that is not built.
    void OpenForm(std::string_view formName);
    // An entry of the module background.
    void RunBackgroundCommand(const std::string& arguments);
    void ShowModuleBackground(int index);

    // Asks for a file name and writes the grid there as tab-separated text; a cancelled dialog,
    // a blank name or a failed write leaves things as they are, without a message.
    void ExportGridToText(const std::string& title, const GridModel::Grid& grid);
    // Test seam: the save dialog, returning the chosen file or "" when cancelled.
    std::function<QString(const QString& title)> ChooseExportFile;
    // Test seam: how the program ends after the confirmation's Yes.
    std::function<void()> EndProgram;
    // Test seam: starts the browser on a page; false when none could be started.
    std::function<bool(const QUrl& page)> OpenInBrowser;

    // The update schedule: every 30 seconds the tick starts a check when one is due (one at a
    // time, at most one in the scheduled minute). Saving the update options switches the timer.
    QTimer& UpdateServiceTimer() const { return *updateServiceTimer_; }
    void UpdateServiceTick();
    // One scheduled check: log on, the version check, then by the mode ask or go on to the
    // updater. Logs off at its end.
    void GetUpdates();
    // Test seam: the clock of the update schedule.
    std::function<QDateTime()> Clock;

    void ShowStatusBarPercent(int percent);
    int StatusBarPercent() const;
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

    // The pictures forms copy: "ImgOpen" and "ImgClosed" (look-up buttons), "ImgEmpty", "ImgGrid"
    // (grid cells) and "ImgFlexBackground" (grid background); a null picture for any other name.
    static QPixmap SharedPicture(std::string_view name);
    // The forms' toolbar pictures by position (1-20): the normal set, or the set under the pointer.
    static QPixmap SmallToolbarPicture(int position, bool hot);

    int LastButtonIndex() const { return lastButtonIndex_; }
    void LastButtonIndex(double index);
    bool BackgroundShown() const { return backgroundShown_; }

    QMdiArea& Area() const { return *area_; }
    QToolBar& Toolbar() const { return *toolbar_; }
    const MainMenuItems& Menus() const { return menus_; }
    ModuleBackground& Background() const { return *background_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void runStep(const char* name, const std::function<void()>& step);
    void setReportFolders();
    void showTaxCaptions();
    void toolbarButtonClicked(int index, const ToolbarItem& item);
    void openModal(const std::string& formName);
    void openHelp();
    void showAbout();
    bool closeChildWindows();
    void RunUpdateUtility();
    void endAtOnce();

    QMdiArea* area_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QTimer* updateServiceTimer_ = nullptr;
    Updates::ScheduleGate updateGate_;
    std::unique_ptr<StatusPanels> panels_;
    ModuleBackground* background_ = nullptr;
    MainMenuItems menus_;
    bool backgroundShown_ = false;
    int lastButtonIndex_ = 0;
    int buttonClickCount_ = 0;
};

// "Ambrel : <company> - <branch> ; Financial Year : <start year> - <end year>".
std::string MainWindowCaption();

// The one main window, or nullptr before it is made.
MDIAccounts* MainWindow();

}  // namespace Shell
