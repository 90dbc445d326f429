#pragma once
// The background of the main window's area: the picture of a module with its entries, behind
// every child window and filling the area. An entry hands its text to the main window as a
// command; entries whose form is not built are disabled.

#include <QWidget>

#include <functional>
#include <string>

class QMdiArea;
class QVBoxLayout;

namespace Shell {

class ModuleBackground : public QWidget {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(const std::string& arguments)>;
    using EntryEnabled = std::function<bool(const std::string& arguments)>;

    ModuleBackground(QMdiArea& area, CommandHandler onCommand, EntryEnabled isEnabled);

    // Shows the module's picture and entries; an index without a background keeps the current one.
    void showModule(int moduleIndex);
    int moduleShown() const { return module_; }
    // Fills the area again and goes behind the child windows.
    void fitArea();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildEntries();

    QMdiArea& area_;
    CommandHandler onCommand_;
    EntryEnabled isEnabled_;
    QVBoxLayout* entries_ = nullptr;
    QPixmap picture_;
    int module_ = -1;
};

}  // namespace Shell
