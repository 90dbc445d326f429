#include "Main/Toolkit/frmFlexNote.h"

#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Text/Convert.h"

namespace Toolkit {

namespace {

constexpr int kBand = 40;  // twips of the window's shadow colour right of and below the note

struct NoteHover {
    int shownRow = 0;
    int shownCol = 0;
    int mouseRow = 0;
    int mouseCol = 0;
    QPointer<frmFlexNote> note;
};

NoteHover& hover() {
    static NoteHover state;
    return state;
}

}  // namespace

frmFlexNote::frmFlexNote(QWidget& host) : QFrame(&host) {
    setObjectName("frmFlexNote");
    setWindowTitle("Flex Cell Note");
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette shadow = palette();
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Shadow));
    setPalette(shadow);

    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName("txtNote");
    txtNote->setReadOnly(true);
    txtNote->setEnabled(false);
    txtNote->setFrameShape(QFrame::NoFrame);
    QPalette tip = txtNote->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        tip.setColor(group, QPalette::Base, tip.color(QPalette::ToolTipBase));
        tip.setColor(group, QPalette::Text, tip.color(QPalette::ToolTipText));
    }
    txtNote->setPalette(tip);
    txtNote->hide();

    lblNote = new QLabel(this);
    lblNote->setObjectName("lblNote");
    lblNote->hide();
    hide();
}

void frmFlexNote::setNoteText(const QString& text) {
    txtNote->setPlainText(text);
    lblNote->setText(text);
    lblNote->adjustSize();
    place(left_, top_, PixelsToTwips(lblNote->width()) + 300, PixelsToTwips(lblNote->height()) + 150);
}

void frmFlexNote::ShowNote(GridView& grid, int row, int col) {
    grid_ = &grid;
    row_ = row;
    col_ = col;
    txtNote->setFont(grid.font());
    lblNote->setFont(grid.font());
    lblNote->setText(txtNote->toPlainText());
    lblNote->adjustSize();

    const QPoint origin = grid.mapTo(parentWidget(), QPoint(0, 0));
    const int colWidth = PixelsToTwips(grid.columnWidth(col));
    int x = PixelsToTwips(origin.x()) + grid.ColPos(col) + colWidth - 800;
    int y = PixelsToTwips(origin.y()) + grid.RowPos(row) + 600;
    const int w = PixelsToTwips(lblNote->width()) + 300;
    const int h = PixelsToTwips(lblNote->height()) + 150;
    const QSize screen = grid.screen()->geometry().size();
    if (x + w > PixelsToTwips(screen.width())) x = x - w - colWidth - 200;
    if (y + h > PixelsToTwips(screen.height()) - 300) y = PixelsToTwips(screen.height()) - h - 300;
    place(x, y, w, h);
    QTextCursor caret = txtNote->textCursor();
    caret.movePosition(QTextCursor::End);
    txtNote->setTextCursor(caret);
    txtNote->show();
    show();
    raise();
    grid.viewport()->installEventFilter(this);
    if (parentWidget()) parentWidget()->window()->installEventFilter(this);
}

bool frmFlexNote::mouseOverGridOrNote() const {
    const QPoint mouse = QCursor::pos();
    if (rect().contains(mapFromGlobal(mouse))) return true;
    const QWidget* cells = grid_ ? grid_->viewport() : nullptr;
    return cells && cells->rect().contains(cells->mapFromGlobal(mouse));
}

bool frmFlexNote::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate ||
        (event->type() == QEvent::Leave && grid_ && watched == grid_->viewport() && !mouseOverGridOrNote()))
        Deactivate();
    return QFrame::eventFilter(watched, event);
}

void frmFlexNote::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    if (!mouseOverGridOrNote()) Deactivate();
}

void frmFlexNote::Deactivate() {
    if (closed_) return;
    closed_ = true;
    // Closed by itself, the note is no longer the one shown: the next move over its cell shows it.
    if (NoteHover& h = hover(); h.note == this) {
        h.note = nullptr;
        h.shownRow = h.shownCol = -1;
    }
    if (grid_ && row_ >= 0 && col_ >= 0 && row_ < grid_->grid().rows() && col_ < grid_->grid().columns()) {
        GridModel::Grid& grid = grid_->grid();
        const std::string text = txtNote->toPlainText().toStdString();
        grid.setCellData(row_, col_, text);
        if (text.empty()) grid.setPicture({row_, col_}, "");
    }
    hide();
    deleteLater();
}

void frmFlexNote::place(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void frmFlexNote::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int band = TwipsToPixels(kBand);
    txtNote->setGeometry(0, 0, std::max(0, width() - band), std::max(0, height() - band));
}

// ---- following the mouse ----

namespace {

// A cell's note: its data item when that is text (a number is no note).
bool noteOf(const GridModel::Grid& grid, int row, int col, std::string& note) {
    if (row >= grid.rows() || col >= grid.columns()) return false;
    note = grid.cellData(row, col);
    return !note.empty() && !Text::ParseNumber(note).has_value();
}

}  // namespace

void ShowFlexNote(GridView& grid, int button) {
    if (!Program().Globals.ShowToolTip || button != 0) return;
    NoteHover& h = hover();
    h.mouseRow = grid.MouseRow();
    h.mouseCol = grid.MouseCol();
    // The note stands over the column right of its cell: moving there keeps it.
    if (h.mouseRow == h.shownRow && (h.mouseCol == h.shownCol || h.mouseCol == h.shownCol + 1)) return;
    if (h.shownRow >= 0 && h.shownCol >= 0) {
        grid.setFocus();
        if (h.note) h.note->Deactivate();
        h.note = nullptr;
        h.shownRow = h.shownCol = -1;
    }
    std::string note;
    if (h.mouseRow <= 0 || h.mouseCol <= 0 || !noteOf(grid.grid(), h.mouseRow, h.mouseCol, note)) return;
    auto* window = new frmFlexNote(*grid.window());
    window->setNoteText(QString::fromStdString(note));
    window->ShowNote(grid, h.mouseRow, h.mouseCol);
    h.note = window;
    h.shownRow = h.mouseRow;
    h.shownCol = h.mouseCol;
    grid.grid().setCurrentCell(h.mouseRow, h.mouseCol);
}

frmFlexNote* ShownFlexNote() { return hover().note; }

void ResetFlexNote() {
    NoteHover& h = hover();
    if (h.note) h.note->deleteLater();
    h = NoteHover{};
}

}  // namespace Toolkit
