#pragma once
// The update options window: the update mode, the day and the time of the scheduled check, read
// from and saved to "Updater.ini"; saving switches the main window's update timer.

#include <QWidget>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace Toolkit {
class FormToolbar;
}

namespace Utilities {

class frmUpdateOptions : public QWidget {
    Q_OBJECT
public:
    explicit frmUpdateOptions(QWidget* parent = nullptr);

    // Saves and closes; a failure is shown and the window stays open with nothing changed.
    void Save();

    Toolkit::FormToolbar* Toolbar1 = nullptr;
    QRadioButton* OpnAutomatic = nullptr;
    QRadioButton* opnNotify = nullptr;
    QRadioButton* opnTurnOff = nullptr;
    QRadioButton* opnDownLoad = nullptr;
    QComboBox* cboUpdateDay = nullptr;
    QComboBox* cboUpdateTime = nullptr;
    QComboBox* cboNotifyDay = nullptr;
    QComboBox* cboNotifyTime = nullptr;

private:
    void buildOptions(QWidget& frame);
    void showStoredOptions();
    void optionClicked(QRadioButton* option);
    std::string selectedMode() const;
};

}  // namespace Utilities
