#pragma once
// The note of a grid cell, shown beside the cell while the mouse rests on it. A note is the
// cell's data item when that is text. The window floats over the window that holds the grid;
// when it closes it writes its text back to the cell's data item, or, when the text is empty,
// removes the cell's data item and picture.

#include <QFrame>
#include <QPointer>

class QLabel;
class QPlainTextEdit;

namespace Toolkit {

class GridView;

class frmFlexNote : public QFrame {
    Q_OBJECT
public:
    explicit frmFlexNote(QWidget& host);

    QPlainTextEdit* txtNote = nullptr;
    QLabel* lblNote = nullptr;

    // Fills the note; the window keeps its place and takes the size of the text.
    void setNoteText(const QString& text);
    // Places the window beside the cell: to its right, or to its left where the screen ends,
    // and never lower than 300 twips above the screen's bottom.
    void ShowNote(GridView& grid, int row, int col);
    // The note loses the activation: the text goes back to the cell and the window closes. The
    // mouse leaving the grid (other than onto the note) and the window losing the focus do that.
    void Deactivate();

    // Where the window stands in twips, in the host's client area.
    int LeftTwips() const { return left_; }
    int TopTwips() const { return top_; }
    int WidthTwips() const { return width_; }
    int HeightTwips() const { return height_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(int left, int top, int width, int height);
    // Whether the mouse stands over the grid's cells or over the note.
    bool mouseOverGridOrNote() const;

    QPointer<GridView> grid_;
    int row_ = -1;
    int col_ = -1;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool closed_ = false;
};

// Called on every mouse move over a document grid with the buttons held: shows the note of the
// cell under the mouse (when notes are switched on and no button is held), keeps it while the
// mouse stays on the cell or the column to its right, and closes the one shown before. It runs
// no event loop, so a second move cannot arrive while it works.
void ShowFlexNote(GridView& grid, int button);
// The note shown now, or nullptr.
frmFlexNote* ShownFlexNote();
// Forgets the note and the cells remembered, as at the start of the program.
void ResetFlexNote();

}  // namespace Toolkit
