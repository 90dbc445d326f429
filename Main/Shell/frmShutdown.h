#pragma once
// The confirmation before the program ends: Yes clears LoginFlag (the program ends), No and
// Escape set it (the program goes on); the close box leaves it as it is.

#include <QDialog>

namespace Shell {

class frmShutdown : public QDialog {
    Q_OBJECT
public:
    explicit frmShutdown(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(bool endProgram);
};

}  // namespace Shell
