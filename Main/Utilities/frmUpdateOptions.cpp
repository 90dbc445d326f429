#include "Main/Utilities/frmUpdateOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/UpdateOptions.h"
#include "Main/Toolkit/UpdateService.h"
#include "Platform/Ini/UpdaterIni.h"

namespace Utilities {

namespace {

constexpr int kSave = 2;
constexpr int kClose = 4;

QStringList dayRules() {
    return {"Every Day",      "Every Sunday",   "Every Monday", "Every Tuesday",
            "Every Wednesday", "Every Thursday", "Every Friday", "Every Saturday"};
}

QStringList fullHours() {
    QStringList hours;
    for (const char* half : {"AM", "PM"})
        for (int hour = 0; hour < 12; ++hour)
            hours << QString("%1:00 %2").arg(hour == 0 ? 12 : hour, 2, 10, QChar('0')).arg(half);
    return hours;
}

QComboBox* pickList(QWidget& parent, const char* name, const QStringList& entries) {
    auto* box = new QComboBox(&parent);
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

// A stored value that is not among the entries shows no entry.
void showValue(QComboBox& box, const std::string& value) { box.setCurrentIndex(box.findText(Toolkit::ToQt(value))); }

std::optional<std::string> shownValue(const QComboBox& box) {
    if (box.currentIndex() < 0) return std::nullopt;  // nothing shown: the stored value stays
    return box.currentText().toStdString();
}

}  // namespace

frmUpdateOptions::frmUpdateOptions(QWidget* parent) : QWidget(parent) {
    setObjectName("frmUpdateOptions");
    setWindowTitle("Tolvern Updater Options");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Toolbar1 = new Toolkit::FormToolbar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->addGap();
    Toolbar1->addButton("&Save", "Save");
    Toolbar1->addGap();
    Toolbar1->addButton("Close", "Close");
    Toolbar1->Button(kSave)->setObjectName("Save");
    Toolbar1->Button(kClose)->setObjectName("Close");
    Toolkit::SetToolbarImages(*Toolbar1, 4);
    Toolbar1->ButtonClick = [this](int index) {
        if (index == kSave) Save();
        else if (index == kClose) close();
    };

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, "Update Options");
    auto* frame = new QGroupBox(page);
    (new QVBoxLayout(page))->addWidget(frame);
    buildOptions(*frame);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->hide();
    connect(ok, &QPushButton::clicked, this, [this] { Save(); });
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(Toolbar1);
    layout->addWidget(tabs);

    Toolkit::ReadIniUpdater();
    cboUpdateDay->setCurrentText("Every Day");
    cboUpdateTime->setCurrentText("03:00 AM");
    cboNotifyDay->setCurrentIndex(-1);  // nothing picked until a stored value shows
    cboNotifyTime->setCurrentIndex(-1);
    showStoredOptions();
    setFixedSize(sizeHint());
}

void frmUpdateOptions::buildOptions(QWidget& frame) {
    auto* grid = new QGridLayout(&frame);
    auto option = [&](const char* name, const char* caption) {
        auto* button = new QRadioButton(caption, &frame);
        button->setObjectName(name);
        connect(button, &QRadioButton::clicked, this, [this, button] { optionClicked(button); });
        return button;
    };
    auto text = [&](const char* caption) {
        auto* label = new QLabel(caption, &frame);
        label->setWordWrap(true);
        return label;
    };
    OpnAutomatic = option("OpnAutomatic", "Automatic (recommended)");
    cboUpdateDay = pickList(frame, "cboUpdateDay", dayRules());
    cboUpdateTime = pickList(frame, "cboUpdateTime", fullHours());
    opnNotify = option("opnNotify", "Notify me but don't automatically download or install them.");
    cboNotifyDay = pickList(frame, "cboNotifyDay", dayRules());
    cboNotifyTime = pickList(frame, "cboNotifyTime", fullHours());
    opnTurnOff = option("opnTurnOff", "Turn off Automatic Updates.");
    opnDownLoad = option("opnDownLoad", "Download updates for me, but let me choose when to install them.");
    opnDownLoad->hide();

    grid->addWidget(OpnAutomatic, 0, 0, 1, 4);
    grid->addWidget(text("Automatically download recommended updates and install them."), 1, 0, 1, 4);
    grid->addWidget(cboUpdateDay, 2, 0);
    grid->addWidget(text("At"), 2, 1);
    grid->addWidget(cboUpdateTime, 2, 2);
    grid->addWidget(opnNotify, 3, 0, 1, 4);
    grid->addWidget(cboNotifyDay, 4, 0);
    grid->addWidget(text("At"), 4, 1);
    grid->addWidget(cboNotifyTime, 4, 2);
    grid->addWidget(opnTurnOff, 5, 0, 1, 4);
    grid->addWidget(text("Turning off automatic updates will block your system from receiving regular updates "
                         "provided by Tolvern."),
                    6, 0, 1, 4);
    grid->addWidget(opnDownLoad, 7, 0, 1, 4);
}

void frmUpdateOptions::showStoredOptions() {
    const auto& globals = Toolkit::Program().Globals;
    const std::string& mode = globals.UpdateOption;
    auto enable = [this](bool update, bool notify) {
        cboUpdateDay->setEnabled(update);
        cboUpdateTime->setEnabled(update);
        cboNotifyDay->setEnabled(notify);
        cboNotifyTime->setEnabled(notify);
    };
    if (mode == "AUTOMATIC") {
        OpnAutomatic->setChecked(true);
        enable(true, false);
    } else if (mode == "DOWNLOAD" || mode == "TODOWNLOAD" || mode == "DOWNLOADED") {
        opnDownLoad->setChecked(true);
        enable(false, true);
        return;  // the lists do not show the stored values
    } else if (mode == "NOTIFY") {
        opnNotify->setChecked(true);
        enable(false, true);
    } else if (mode == "TURN OFF") {
        opnTurnOff->setChecked(true);
        enable(false, false);
    } else {
        return;
    }
    for (QComboBox* days : {cboUpdateDay, cboNotifyDay}) showValue(*days, globals.UpdateFrequency);
    for (QComboBox* times : {cboUpdateTime, cboNotifyTime}) showValue(*times, globals.UpdateTime);
}

void frmUpdateOptions::optionClicked(QRadioButton* option) {
    const bool automatic = option == OpnAutomatic;
    cboUpdateDay->setEnabled(automatic);
    cboUpdateTime->setEnabled(automatic);
    if (option == opnDownLoad) return;
    cboNotifyDay->setEnabled(option == opnNotify);
    cboNotifyTime->setEnabled(option == opnNotify);
}

std::string frmUpdateOptions::selectedMode() const {
    if (OpnAutomatic->isChecked()) return "AUTOMATIC";
    if (opnNotify->isChecked()) return "NOTIFY";
    if (opnDownLoad->isChecked()) return "DOWNLOAD";
    if (opnTurnOff->isChecked()) return "TURN OFF";
    return {};
}

void frmUpdateOptions::Save() {
    const std::string mode = selectedMode();
    const bool automatic = OpnAutomatic->isChecked();
    Ini::UpdateOptions values;
    if (!mode.empty()) values.option = mode;
    values.frequency = shownValue(automatic ? *cboUpdateDay : *cboNotifyDay);
    values.time = shownValue(automatic ? *cboUpdateTime : *cboNotifyTime);
    Ini::UpdateOptions written;
    try {
        written = Ini::WriteUpdaterIni(Toolkit::UpdaterIniFile(), values);
    } catch (const std::exception& failure) {
        Toolkit::ShowInformation(failure.what());
        return;
    }
    auto& globals = Toolkit::Program().Globals;
    if (written.option) globals.UpdateOption = *written.option;
    if (written.frequency) globals.UpdateFrequency = *written.frequency;
    if (written.time) globals.UpdateTime = *written.time;
    Toolkit::SwitchUpdateTimer(globals.UpdateOption != "TURN OFF");
    close();
}

}  // namespace Utilities
