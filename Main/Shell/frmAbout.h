#pragma once
// The about box: the program's picture, name and version (major.minor) and a notice against
// unauthorised copying. OK and Escape close it.

#include <QDialog>

namespace Shell {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    // "Version: 0.1" for program version 0.1.x.
    static QString VersionText();
};

}  // namespace Shell
