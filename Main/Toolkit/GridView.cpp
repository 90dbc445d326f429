/*
 * Shows a grid in a Qt table view, opens editors over its cells and raises the form's events
 * around each edit, key and click. The grid holds the truth: a move or an edit made here is
 * written to it, and its notices come back through the observer methods, which bring sizes, hidden
 * rows, spans and the current cell into line. Fixed rows and columns are hidden in the main table
 * and shown by separate panes, whose mouse events arrive through the event filter. An edit runs
 * from startEditing through BeforeEdit to FinishEditing, which asks ValidateEdit before it writes
 * and calls AfterEdit last.
 */
#include "Main/Toolkit/GridView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/GridCellPainter.h"
#include "Main/Toolkit/GridEdgeDrag.h"
#include "Main/Toolkit/GridFixedPanes.h"
#include "Main/Toolkit/GridTableModel.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/Twips.h"

namespace Toolkit {

namespace {

// Calls span(first, length) for every run of two or more neighbouring equal, non-empty texts.
template <typename TextAt, typename Span>
void forEachRun(int count, TextAt textAt, Span span) {
    // The texts A, A, empty, empty, B give the single call span(0, 2): the first empty text ends
    // the run of A, and an empty text never starts a run. Runs of one are passed over, as Qt
    // refuses a span of a single cell.
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && !textAt(first).empty() && textAt(end) == textAt(first)) ++end;
        if (end - first > 1) span(first, end - first);
        first = end;
    }
}

// Keeps an index in the list exactly when wanted; true when the list changed.
bool keepListed(std::vector<int>& list, int index, bool wanted) {
    const bool listed = std::find(list.begin(), list.end(), index) != list.end();
    if (listed == wanted) return false;
    if (wanted) list.push_back(index);
    else std::erase(list, index);
    return true;
}

bool isKey(const QKeyEvent* event, std::initializer_list<int> keys) {
    return std::find(keys.begin(), keys.end(), event->key()) != keys.end();
}

}  // namespace

GridView::GridView(QWidget* parent)
    : QTableView(parent), model_(std::make_unique<GridTableModel>(grid_)), edges_(std::make_unique<GridEdgeDrag>(grid_)) {
    // The model observes first, so the view's own reactions see the model already changed.
    grid_.addObserver(this);
    setModel(model_.get());
    painter_ = new GridCellPainter(grid_, this);
    setItemDelegate(painter_);
    panes_ = new GridFixedPanes(*this, *painter_);
    // Qt delivers the mouse over a pane to that pane's viewport, not to this view. The filter
    // brings those events to paneMouseEvent, so a form gets its mouse events there too.
    for (QTableView* pane : panes_->panes()) pane->viewport()->installEventFilter(this);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    // The height of each row whose settings give none; applyRows reads it back from the header.
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt's own ways into an editor are off. Editing starts only through startEditing and
    // toggleTick, so that BeforeEdit can refuse it first.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setMouseTracking(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
}

// The order matters. Watching and editing end while everything they use still exists. With panes_
// cleared, the reset that setModel(nullptr) brings on returns early instead of laying out panes.
// The model is let go here because its owner, model_, destroys it before the base class view is
// torn down.
GridView::~GridView() {
    endOwnBox();
    closeEditor();
    panes_ = nullptr;
    grid_.removeObserver(this);
    setModel(nullptr);
}

// ---- positions ----

int GridView::ColPos(int col) const {
    // The result counts from the view's own edge, not from the edge of the scrolling cells, hence
    // the viewport's offset. A fixed column is hidden in the main table, so the pane has to say
    // where it is.
    return PixelsToTwips(col < grid_.fixedColumns() ? panes_->columnLeft(col) : viewport()->x() + columnViewportPosition(col));
}
int GridView::RowPos(int row) const {
    return PixelsToTwips(row < grid_.fixedRows() ? panes_->rowTop(row) : viewport()->y() + rowViewportPosition(row));
}

void GridView::setTwipsGeometry(int left, int top, int width, int height) {
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
void GridView::setLeftTwips(double left) { move(TwipsToPixels(left), y()); }
void GridView::setTopTwips(double top) { move(x(), TwipsToPixels(top)); }
void GridView::setWidthTwips(double width) { resize(TwipsToPixels(width), height()); }
void GridView::setHeightTwips(double height) { resize(width(), TwipsToPixels(height)); }
int GridView::leftTwips() const { return PixelsToTwips(x()); }
int GridView::topTwips() const { return PixelsToTwips(y()); }
int GridView::widthTwips() const { return PixelsToTwips(width()); }
int GridView::heightTwips() const { return PixelsToTwips(height()); }

// ---- view settings ----

void GridView::setGridLines(GridLines lines) {
    // Inset and raised lines both come out dotted. The panes get the same settings as the main
    // table, so the lines run on unbroken from the fixed cells into the others.
    const Qt::PenStyle style = lines == GridLines::Inset || lines == GridLines::Raised ? Qt::DotLine : Qt::SolidLine;
    setShowGrid(lines != GridLines::None);
    setGridStyle(style);
    for (QTableView* pane : panes_->panes()) {
        pane->setShowGrid(lines != GridLines::None);
        pane->setGridStyle(style);
    }
}

void GridView::setUserResizing(UserResizing resizing) {
    // The headers are hidden and offer no edge to drag, so sizing by the user goes through edges_,
    // which paneMouseEvent offers the mouse events over the panes.
    edges_->setAllowed(resizing == UserResizing::Columns || resizing == UserResizing::Both,
                       resizing == UserResizing::Rows || resizing == UserResizing::Both);
}

void GridView::setScrollBars(ScrollBars bars) {
    setHorizontalScrollBarPolicy(bars.horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(bars.vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void GridView::setExtendLastCol(bool extend) { horizontalHeader()->setStretchLastSection(extend); }
bool GridView::extendLastCol() const { return horizontalHeader()->stretchLastSection(); }

void GridView::setWallpaper(const QPixmap& picture) {
    QPalette palette = viewport()->palette();
    // A null picture brings back the view's own background brush.
    palette.setBrush(QPalette::Base, picture.isNull() ? this->palette().base() : QBrush(picture));
    viewport()->setPalette(palette);
}

// ---- editing ----

bool GridView::cellEditable(int row, int col) const {
    // The upper bounds are part of the answer because callers ask again after a form's handler has
    // run, and the handler may have removed the very row or column.
    return grid_.editMode() != GridModel::EditMode::None && row >= grid_.fixedRows() && col >= grid_.fixedColumns() &&
           row < grid_.rows() && col < grid_.columns();
}

void GridView::takeFigures(const std::vector<int>& columns, Figures kind) {
    // Negative columns are skipped, and a later call for the same column replaces its kind. The
    // map is read when an editor opens, so an editor already open keeps the filter it has.
    for (int col : columns)
        if (col >= 0) figureColumns_[col] = kind;
}

void GridView::EditCell() { startEditing(nullptr); }

bool GridView::dropsDown(int col) const {
    if (col < 0 || col >= grid_.columns()) return false;
    const std::string& list = grid_.comboList(col);
    // The list "..." means a button in the cell, not entries to choose from; makeEditor treats it
    // the same way.
    return !list.empty() && list != "...";
}

// Edits the current cell with its list dropped down where it has one.
void GridView::dropList() {
    EditCell();
    if (auto* box = qobject_cast<QComboBox*>(editor_)) box->showPopup();
}

// typed is null when the edit starts without a character, as from F2 or Enter. Otherwise it holds
// the character that opened the editor, and since makeEditor selects the whole text of a plain
// editor, that character replaces the old value. A tick column gets no editor: the call flips the
// tick instead.
void GridView::startEditing(const QString* typed) {
    if (editor_) return;
    const int row = grid_.currentRow();
    const int col = grid_.currentColumn();
    if (!cellEditable(row, col)) return;
    if (grid_.columnType(col) == GridModel::ColumnType::Boolean) {
        if (IsTickCell(grid_, row, col)) toggleTick(row, col);
        return;
    }
    bool cancel = false;
    if (BeforeEdit) BeforeEdit(row, col, cancel);
    // The cell is checked a second time because BeforeEdit may have changed the grid or its edit
    // mode. A cancel can also mean that the form has put its own box over the cell, so the typed
    // character is offered to that box.
    if (cancel || !cellEditable(row, col)) {
        if (typed) typeIntoOwnBox(*typed);
        return;
    }
    // The cell is remembered apart from the current cell. When the cursor moves, the edit is
    // finished after Qt's current index has already changed, and the text must still go to the
    // cell where it was typed.
    editRow_ = row;
    editCol_ = col;
    editor_ = makeEditor(row, col);
    auto* line = qobject_cast<QLineEdit*>(editor_);
    if (const auto figures = figureColumns_.find(col); line && figures != figureColumns_.end())
        AmountKeyFilter::install(*line, figures->second == Figures::Signed);
    // Only a plain text editor is announced, not a list. This comes before the typed key is sent,
    // so a filter that the handler installs sees the first key as well.
    if (line && EditorOpened) EditorOpened(row, col, *line);
    placeEditor();
    editor_->show();
    editor_->setFocus();
    if (!typed) return;
    if (line) {
        // The key goes through the editor, so that a filter installed on it sees it too.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, *typed);
        QApplication::sendEvent(line, &key);
    } else if (QLineEdit* comboLine = lineEditor()) {
        comboLine->setText(*typed);
    } else {
        // A list that takes no typing picks the entry the key begins, as a closed drop-down does.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, *typed);
        QApplication::sendEvent(editor_, &key);
    }
}

// A form that edits a cell with a box of its own (a date's) puts it over the cell and gives it the
// focus instead of the grid's editor: the key that started editing is typed there.
void GridView::typeIntoOwnBox(const QString& typed) {
    // Only a widget inside this grid is given the key. If the grid itself or something elsewhere
    // in the window has the focus, the character is dropped.
    QWidget* box = window()->focusWidget();
    if (!box || box == this || !isAncestorOf(box)) return;
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
    QApplication::sendEvent(box, &key);
}

// The column's list decides the editor. "A|B" gives a closed list of A and B; "|A|B" splits into
// an empty entry, A and B, the empty one is removed and the box also takes typed text. An empty
// list or "..." gives a plain line. The editors are children of the viewport because placeEditor
// positions them in its coordinates.
QWidget* GridView::makeEditor(int row, int col) {
    const std::string& list = grid_.comboList(col);
    const QString text = ToQt(grid_.text(row, col));
    if (!list.empty() && list != "...") {
        auto* box = new QComboBox(viewport());
        QStringList entries = ToQt(list).split('|');
        const bool editable = list.front() == '|';  // a list that begins with "|" also takes typed text
        if (editable) entries.removeFirst();
        box->setEditable(editable);
        box->addItems(entries);
        // A text that is not among the entries gives index -1, so a closed list opens with nothing
        // chosen. EditText then answers with the cell's present text, and finishing without a
        // choice keeps the value.
        box->setCurrentIndex(box->findText(text));
        if (editable) {
            box->setEditText(text);
            // In a box that takes typing, keys and focus go to the inner line, so it needs the
            // filter as well as the box.
            box->lineEdit()->installEventFilter(this);
        }
        box->installEventFilter(this);
        // Qt sends activated for a choice by the user, not for setCurrentIndex in code. That is
        // why pickByName and setEditText can change the entry and leave the cell open.
        connect(box, &QComboBox::activated, this, [this] { FinishEditing(); });
        return box;
    }
    auto* line = new QLineEdit(text, viewport());
    line->setFrame(false);
    line->selectAll();
    if (list == "...") {
        QAction* button = line->addAction(QIcon(SharedPicture("ImgOpen")), QLineEdit::TrailingPosition);
        connect(button, &QAction::triggered, this, [this] {
            if (CellButtonClick) CellButtonClick(editRow_, editCol_);
        });
    }
    line->installEventFilter(this);
    return line;
}

// Null without an editor and for a closed list, which has no text line; the selection methods then
// answer 0 or empty, and their setters do nothing.
QLineEdit* GridView::lineEditor() const {
    if (auto* line = qobject_cast<QLineEdit*>(editor_)) return line;
    if (auto* box = qobject_cast<QComboBox*>(editor_)) return box->lineEdit();
    return nullptr;
}

void GridView::setQuantityColumns(std::vector<int> columns, int digits) {
    quantityColumns_ = std::move(columns);
    quantityDigits_ = digits;
}

// True means that the edit is over or that there was none; false means that ValidateEdit kept the
// editor open or that a finish is already under way. Callers that move the cursor on Enter's
// neighbours, Tab and the arrows, go ahead only on true. A cancel skips ValidateEdit, writes
// nothing and raises no AfterEdit.
bool GridView::FinishEditing(bool cancel) {
    if (!editor_) return true;
    if (finishing_) return false;
    const int row = editRow_;
    const int col = editCol_;
    std::string text;
    {
        // Closing the editor moves the focus, which would finish again.
        struct Finishing {
            // The destructor clears the flag on each way out of the block, including the early
            // return when the edit is kept. A flag left set would make later calls refuse to
            // finish.
            bool& flag;
            explicit Finishing(bool& f) : flag(f) { flag = true; }
            ~Finishing() { flag = false; }
        } finishing(finishing_);
        bool keep = false;
        if (!cancel && ValidateEdit) ValidateEdit(row, col, keep);
        if (keep) {
            if (editor_) editor_->setFocus();
            return false;
        }
        // The text has to be read first, because closeEditor forgets the editor and its cell.
        text = EditText();
        closeEditor();
    }
    setFocus();
    // ValidateEdit may have shrunk the grid, so the remembered cell is checked against its present
    // size before anything is written.
    if (cancel || row >= grid_.rows() || col >= grid_.columns()) return true;
    // Compared before the write, while the grid still holds the old text. The edited signal is
    // sent only for a difference, whereas AfterEdit runs after each edit that was not cancelled.
    const bool differs = grid_.text(row, col) != text;
    if (dataSource_ && row >= 1) {
        // Row 0 holds the captions, so grid row 1 is record 0: an edit in row 3, column 2 becomes
        // SetData(2, 2, text). The refresh then fills the grid from the source again, so the cell
        // shows what the source returns, not what was typed.
        dataSource_->SetData(col, row - 1, text);
        DataRefresh();
    } else {
        const bool quantity = std::find(quantityColumns_.begin(), quantityColumns_.end(), col) != quantityColumns_.end();
        grid_.setText(row, col, quantity ? AMBAccounts::TypedQuantityAsTaken(text, quantityDigits_) : text);
    }
    if (differs) emit edited(row, col);
    if (AfterEdit) AfterEdit(row, col);
    return true;
}

// The editor stays over its cell while the cells scroll or change size.
void GridView::placeEditor() {
    if (editor_) editor_->setGeometry(visualRect(model_->index(editRow_, editCol_)));
}

void GridView::closeEditor() {
    if (!editor_) return;
    QWidget* editor = editor_;
    // The members are cleared and the filters removed before the editor hides, so the loss of
    // focus that hiding causes does not start another finish. The editor is deleted later rather
    // than at once because this can run inside one of its own events, such as Enter in
    // eventFilter.
    editor_ = nullptr;
    editRow_ = editCol_ = -1;
    editor->removeEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->lineEdit()) box->lineEdit()->removeEventFilter(this);
    // The keyboard comes back to the grid first: a focused editor that hides hands the focus on by a
    // Tab of its own, which would move the cursor.
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == editor || editor->isAncestorOf(focus)))
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->deleteLater();
}

// A tick changes in one step, without an editor and without ValidateEdit. The other events come in
// the order of a text edit: BeforeEdit, the write, edited, AfterEdit.
void GridView::toggleTick(int row, int col) {
    bool cancel = false;
    if (BeforeEdit) BeforeEdit(row, col, cancel);
    if (cancel || !cellEditable(row, col)) return;
    grid_.setTicked(row, col, !grid_.isTicked(row, col));
    emit edited(row, col);
    if (AfterEdit) AfterEdit(row, col);
}

std::string GridView::EditText() const {
    if (QLineEdit* line = lineEditor()) return line->text().toStdString();
    if (auto* box = qobject_cast<QComboBox*>(editor_))
        return box->currentIndex() >= 0 ? box->currentText().toStdString() : grid_.text(editRow_, editCol_);
    return {};
}

// On a closed list, a text that is not an entry clears the choice, and EditText then falls back to
// the cell's text.
void GridView::setEditText(const std::string& text) {
    if (QLineEdit* line = lineEditor())
        line->setText(ToQt(text));
    else if (auto* box = qobject_cast<QComboBox*>(editor_))
        box->setCurrentIndex(box->findText(ToQt(text)));
}

int GridView::EditSelStart() const {
    const QLineEdit* line = lineEditor();
    if (!line) return 0;
    // Qt gives -1 as the selection's start when nothing is selected, so the cursor's position
    // stands in for it.
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

void GridView::setEditSelStart(int start) {
    if (QLineEdit* line = lineEditor()) line->setCursorPosition(start);
}

int GridView::EditSelLength() const {
    const QLineEdit* line = lineEditor();
    return line ? static_cast<int>(line->selectedText().size()) : 0;
}

void GridView::setEditSelLength(int length) {
    // The selection begins at the present start, so the start is to be set first: start 2 and then
    // length 3 selects the characters at 2, 3 and 4.
    if (QLineEdit* line = lineEditor()) line->setSelection(EditSelStart(), length);
}

std::string GridView::EditSelText() const {
    const QLineEdit* line = lineEditor();
    return line ? line->selectedText().toStdString() : std::string();
}

void GridView::setEditSelText(const std::string& text) {
    if (QLineEdit* line = lineEditor()) line->insert(ToQt(text));
}

// A box watched before is let go first, as only one is followed at a time. The filters are in
// place before the box shows and takes the focus. The rectangle counts from the viewport's corner,
// so the box covers the cell when the viewport is its parent.
void GridView::editInOwnBox(QWidget& box, OwnBoxSteps steps) {
    endOwnBox();
    ownBox_ = &box;
    ownBoxSteps_ = std::move(steps);
    // The keys and the focus go to the part of the box that holds the keyboard (a date's text).
    box.installEventFilter(this);
    for (QWidget* part : box.findChildren<QWidget*>()) part->installEventFilter(this);
    box.setGeometry(visualRect(model_->index(grid_.currentRow(), grid_.currentColumn())));
    box.show();
    box.setFocus();
}

// This only stops the watching; hiding the box is left to the caller. Callers that hide it do so
// afterwards, so that the hide and focus events are no longer handled.
void GridView::endOwnBox() {
    if (!ownBox_) return;
    ownBox_->removeEventFilter(this);
    for (QWidget* part : ownBox_->findChildren<QWidget*>()) part->removeEventFilter(this);
    ownBox_ = nullptr;
}

// True swallows the event. The pointer is copied because endOwnBox clears ownBox_ while the box is
// still needed. A box hidden by the form itself simply stops being watched.
bool GridView::ownBoxEvent(bool onBox, QEvent* event) {
    QWidget* box = ownBox_;
    if (event->type() == QEvent::Hide && onBox) {
        endOwnBox();
        return false;
    }
    if (event->type() == QEvent::KeyPress && isKey(static_cast<QKeyEvent*>(event), {Qt::Key_Tab, Qt::Key_Backtab})) {
        // Shift+Tab can arrive as Backtab or as Tab with Shift held; both go one cell back.
        const bool forward = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
                             !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
        // When take refuses the value, the box stays open and the Tab is swallowed, so the cursor
        // stays too.
        if (ownBoxSteps_.take && !ownBoxSteps_.take()) return true;
        endOwnBox();
        setFocus(Qt::TabFocusReason);  // first: a focused box that hides hands the focus on by a Tab of its own
        box->hide();
        moveTo(grid_.currentRow(), grid_.currentColumn() + (forward ? 1 : -1));
        return true;
    }
    if (event->type() == QEvent::FocusOut && box->isVisible()) {
        // Within the box the keyboard has not left it.
        QWidget* next = QApplication::focusWidget();
        if (next && (next == box || box->isAncestorOf(next))) return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup that opens, or a switch to another window, takes the focus only for a time, so
        // the value is not taken yet.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        const std::function<bool()>& left = ownBoxSteps_.left ? ownBoxSteps_.left : ownBoxSteps_.take;
        // The step for leaving is used where the form gave one, otherwise the step for Tab; with
        // neither, the box just closes. After a refusal the focus is put back from the event loop,
        // once the present change of focus is over. The timer is tied to the box and dies with it.
        if (left && !left()) {
            // Told why, the user types again where it was refused.
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
            return false;
        }
        endOwnBox();
        box->hide();
    }
    return false;
}

// ---- keys and mouse ----

void GridView::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (KeyDown) {
        // A key without a code of its own (typed text only) is dropped only when the handler says so.
        const int before = key;
        KeyDown(key, event->modifiers());
        // A handler that sets the key to 0 has dealt with it. The checks below look at the event's
        // own key, so no other value set by the handler has an effect here.
        if (key == 0 && (before != 0 || event->text().isEmpty())) return event->accept();
    }
    const int row = grid_.currentRow();
    const int col = grid_.currentColumn();
    if ((event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) &&
        dropsDown(col)) {
        dropList();
        return event->accept();
    }
    if (isKey(event, {Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter})) {
        EditCell();
        return event->accept();
    }
    if (isKey(event, {Qt::Key_Left, Qt::Key_Right}) && row < grid_.rows() && toggleNode(row, event->key() == Qt::Key_Left))
        return event->accept();
    if (isKey(event, {Qt::Key_Tab, Qt::Key_Backtab})) {
        moveTo(row, col + (event->key() == Qt::Key_Tab ? 1 : -1));
        return event->accept();
    }
    const QString typed = event->text();
    // Printable text opens the editor and becomes its first character. With Ctrl or Alt held it is
    // no typing and goes to the base class.
    if (!typed.isEmpty() && typed.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        startEditing(&typed);
        return event->accept();
    }
    QTableView::keyPressEvent(event);
}

// A name typed on a closed list picks the entry it begins, key by key, blanks too ("First Bank - 4"),
// and leaves the cell open for the next key: Enter, Tab or a click takes the entry; F4 and Alt+Down
// drop the list.
bool GridView::pickByName(QComboBox& list, const QKeyEvent& key) {
    // The keypad modifier is let through so that digits from the number pad count as typing; Ctrl
    // and Alt do not.
    if (key.text().isEmpty() || !key.text().front().isPrint() ||
        (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return false;
    QAbstractItemView& entries = *list.view();
    // Qt searches from the view's current entry, so that is first set to the box's choice. The
    // search joins keys typed in quick succession, and when nothing matches the entry stays as it
    // was.
    entries.setCurrentIndex(list.model()->index(list.currentIndex(), list.modelColumn()));
    entries.keyboardSearch(key.text());
    list.setCurrentIndex(entries.currentIndex().row());
    return true;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // Three groups of widgets share this filter and are told apart in turn: the form's own box
    // with its parts, the viewports of the panes, and the open editor with its inner line.
    // Whatever belongs to none of them goes to the base class.
    if (ownBox_ && (watched == ownBox_ || ownBox_->isAncestorOf(qobject_cast<QWidget*>(watched))))
        return ownBoxEvent(watched == ownBox_, event) || QTableView::eventFilter(watched, event);
    if (panes_)
        for (QTableView* pane : panes_->panes())
            if (watched == pane->viewport()) return paneMouseEvent(*pane, event) || QTableView::eventFilter(watched, event);
    if (!editor_ || (watched != editor_ && watched->parent() != editor_)) return QTableView::eventFilter(watched, event);
    // The editor's keys are its own, not the form's shortcuts (Escape would close the form).
    if (event->type() == QEvent::ShortcutOverride &&
        isKey(static_cast<QKeyEvent*>(event), {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Copied now, because FinishEditing sets both members to -1 and the move that follows
        // needs them.
        const int row = editRow_;
        const int col = editCol_;
        const bool combo = qobject_cast<QComboBox*>(editor_) != nullptr;
        if (isKey(key, {Qt::Key_Return, Qt::Key_Enter})) {
            FinishEditing();
            return true;
        }
        if (isKey(key, {Qt::Key_Escape})) {
            FinishEditing(true);
            return true;
        }
        if (isKey(key, {Qt::Key_Tab, Qt::Key_Backtab})) {
            if (FinishEditing()) moveTo(row, col + (key->key() == Qt::Key_Tab ? 1 : -1));
            return true;
        }
        // In a text line, Up and Down finish the edit and go to the next row; a drop-down keeps
        // them for choosing an entry. If ValidateEdit keeps the edit, the key is swallowed and the
        // cursor stays.
        if (!combo && isKey(key, {Qt::Key_Up, Qt::Key_Down})) {
            if (FinishEditing()) moveTo(row + (key->key() == Qt::Key_Down ? 1 : -1), col);
            return true;
        }
        if (auto* list = qobject_cast<QComboBox*>(editor_); list && !list->isEditable() && pickByName(*list, *key))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The list of a drop-down takes the keyboard while it is open: the cell is still being edited.
        auto* list = qobject_cast<QComboBox*>(editor_);
        const bool listOpen = list && list->view()->isVisible();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !listOpen && !finishing_)
            FinishEditing();
    }
    return QTableView::eventFilter(watched, event);
}

bool GridView::toggleNode(int row, bool collapse) {
    // True only when the state changed. Left on a node that is already collapsed, or on a row that
    // is no node, therefore still moves the cursor as usual.
    if (!grid_.isNode(row) || grid_.isCollapsed(row) == collapse) return false;
    grid_.setCollapsed(row, collapse);
    return true;
}

// The fixed panes: the mouse over them is the mouse over the grid, and their outline buttons work.
bool GridView::paneMouseEvent(QTableView& pane, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Captions give their columns' edges, fixed columns their rows' edges.
    const bool columnEdges = pane.objectName() != "FixedColumns";
    const bool rowEdges = pane.objectName() != "FixedRows";
    // A drag on an edge comes before everything else, so a press that it takes raises no
    // BeforeMouseDown and finishes no edit. A release is passed along as well, but goes no further
    // than this.
    if (type != QEvent::MouseButtonDblClick && edges_->handle(pane, *mouse, columnEdges, rowEdges)) return true;
    if (type == QEvent::MouseButtonRelease) return false;
    const QPoint inPane = mouse->position().toPoint();
    // Counted from the corner of the scrolling cells, as in mousePressEvent, so places over a pane
    // come out negative. With the viewport at 40, 20 in the view, a mouse at 10, 30 is reported as
    // -30, 10 before the change to twips.
    const QPoint inView = pane.viewport()->mapTo(this, inPane) - viewport()->pos();
    const QModelIndex index = pane.indexAt(inPane);
    if (type == QEvent::MouseMove) {
        mouseRow_ = index.isValid() ? index.row() : -1;
        mouseCol_ = index.isValid() ? index.column() : -1;
        if (MouseMove) MouseMove(mouse->buttons(), mouse->modifiers(), PixelsToTwips(inView.x()), PixelsToTwips(inView.y()));
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        if (DblClick) DblClick();
        return true;
    }
    if (BeforeMouseDown) {
        bool cancel = false;
        BeforeMouseDown(mouse->buttons(), mouse->modifiers(), PixelsToTwips(inView.x()), PixelsToTwips(inView.y()), cancel);
        if (cancel) return true;
    }
    if (editor_ && !FinishEditing()) return true;
    if (index.isValid() && overOutlineButton(pane, inPane, index.row(), index.column()))
        toggleNode(index.row(), !grid_.isCollapsed(index.row()));
    return true;
}

bool GridView::overOutlineButton(const QTableView& pane, const QPoint& position, int row, int col) const {
    if (col != grid_.outlineColumn() || !grid_.outlineBarShown() || !grid_.isNode(row)) return false;
    const QRect cell = pane.visualRect(model_->index(row, col));
    // The area that takes the click is 2 pixels wider than the button on each side. The cell's
    // rectangle comes from the table that was clicked, as the outline column may be in a pane or
    // in the main table.
    return GridCellPainter::outlineButton(cell, grid_.outlineLevel(row)).adjusted(-2, -2, 2, 2).contains(position);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (BeforeMouseDown) {
        bool cancel = false;
        BeforeMouseDown(event->buttons(), event->modifiers(), PixelsToTwips(at.x()), PixelsToTwips(at.y()), cancel);
        if (cancel) return event->accept();
    }
    // A click elsewhere ends the open edit first. If ValidateEdit keeps it, the click is swallowed
    // and the cursor stays where it was.
    if (editor_ && !FinishEditing()) return event->accept();
    const QModelIndex index = indexAt(at);
    if (!index.isValid()) return QTableView::mousePressEvent(event);
    const int row = index.row();
    const int col = index.column();
    if (overOutlineButton(*this, at, row, col)) {
        toggleNode(row, !grid_.isCollapsed(row));
        return event->accept();
    }
    if (model_->isFixed(row, col)) return event->accept();
    QTableView::mousePressEvent(event);
    // The base class has just moved the cursor. The tick flips only if the cursor really arrived
    // at this cell, so one click both selects the cell and changes it.
    if (event->button() == Qt::LeftButton && grid_.editMode() == GridModel::EditMode::KeyboardAndMouse &&
        grid_.currentRow() == row && grid_.currentColumn() == col && IsTickCell(grid_, row, col))
        toggleTick(row, col);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    mouseRow_ = index.isValid() ? index.row() : -1;
    mouseCol_ = index.isValid() ? index.column() : -1;
    if (MouseMove) MouseMove(event->buttons(), event->modifiers(), PixelsToTwips(at.x()), PixelsToTwips(at.y()));
    QTableView::mouseMoveEvent(event);
}

void GridView::leaveEvent(QEvent* event) {
    mouseRow_ = mouseCol_ = -1;
    QTableView::leaveEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (DblClick) DblClick();
    // The cell is looked up after DblClick, since the handler may have changed the grid.
    const QModelIndex index = indexAt(event->position().toPoint());
    // A drop-down cell opens with the mouse also where the grid is edited from the keyboard.
    const bool byMouse = grid_.editMode() == GridModel::EditMode::KeyboardAndMouse ||
                         (grid_.editMode() != GridModel::EditMode::None && index.isValid() && dropsDown(index.column()));
    if (index.isValid() && byMouse && grid_.columnType(index.column()) != GridModel::ColumnType::Boolean) dropList();
    event->accept();
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid()) return next;
    // A target inside the fixed rows is moved to the first free one: with one fixed row, row 0
    // becomes row 1. The inner minimum keeps the index within the grid when every row is fixed.
    const int row = std::max(next.row(), std::min(grid_.fixedRows(), grid_.rows() - 1));
    const int col = std::max(next.column(), std::min(grid_.fixedColumns(), grid_.columns() - 1));
    return model_->index(row, col);
}

void GridView::updateGeometries() {
    // The base class sets the viewport's margins for its own headers, which are hidden here. The
    // room for the panes therefore has to be made after it, and the editor placed last, over the
    // final position of its cell.
    QTableView::updateGeometries();
    if (panes_) layoutFixedPanes();
    placeEditor();
}

// A grid opens at its first column wherever its cursor was put before it showed; after that the
// user's scrolling is kept.
void GridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    horizontalScrollBar()->setValue(0);
    // Layout work still waiting when the view shows can scroll it again, so the reset is repeated
    // from the event loop.
    QTimer::singleShot(0, this, [this] { horizontalScrollBar()->setValue(0); });
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

// The view's margins make room for the panes as they are now: a fixed row's height can change
// after the last layout (a row shown, a tree filled), and the next geometry update follows it.
void GridView::layoutFixedPanes() {
    const QMargins room(panes_->fixedWidth(), panes_->fixedHeight(), 0, 0);
    // New margins resize the viewport, which leads back to updateGeometries; leaving equal margins
    // alone ends that circle.
    if (viewportMargins() != room) setViewportMargins(room);
    panes_->relayout();
}

// A step past an edge stays at the edge: with 5 columns, one of them fixed, column 5 becomes 4 and
// column 0 becomes 1, so Tab in the last column does not wrap to the next row. Setting Qt's
// current index leads on to currentChanged, which tells the grid.
void GridView::moveTo(int row, int col) {
    if (grid_.rows() == 0 || grid_.columns() == 0) return;
    row = std::clamp(row, std::min(grid_.fixedRows(), grid_.rows() - 1), grid_.rows() - 1);
    col = std::clamp(col, std::min(grid_.fixedColumns(), grid_.columns() - 1), grid_.columns() - 1);
    setCurrentIndex(model_->index(row, col));
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The flag marks moves that come from the grid, which must not be reported back to it. For the
    // user's moves, the open edit is finished before the grid hears of the new cell.
    if (syncingCurrent_ || !current.isValid()) return;
    if (editor_) FinishEditing();
    grid_.setCurrentCell(current.row(), current.column());
}

// ---- following the grid ----

void GridView::currentCellChanged(int row, int col) {
    const QModelIndex index = model_->index(row, col);
    // A move by the user comes back here through the grid with the index already right, so nothing
    // is set again. Both directions pass this point, which is why RowColChange is raised here.
    if (currentIndex() != index) {
        syncingCurrent_ = true;
        setCurrentIndex(index);
        syncingCurrent_ = false;
    }
    // The view scrolls to the kept column first and to the current cell second, so the current
    // cell wins when both do not fit.
    if (keptInView_ >= 0 && col > keptInView_ && index.isValid()) {
        scrollTo(model_->index(row, keptInView_));
        scrollTo(index);
    }
    if (RowColChange) RowColChange();
}

void GridView::cellsChanged(const GridModel::CellRange& cells) {
    const auto touches = [](const std::vector<int>& list, int first, int last) {
        return std::any_of(list.begin(), list.end(), [&](int i) { return i >= first && i <= last; });
    };
    // A new text can join or split a run of equal cells, but only in a merged row or column; other
    // changes leave the spans alone.
    if (touches(mergedRows_, cells.row1, cells.row2) || touches(mergedColumns_, cells.col1, cells.col2)) applySpans();
}

void GridView::rowSettingsChanged(int firstRow, int lastRow) { applyRows(firstRow, lastRow); }

void GridView::columnSettingsChanged(int firstCol, int lastCol) { applyColumns(firstCol, lastCol); }

void GridView::gridSettingsChanged() {
    applyGridFont();
    // Turning editing off throws away the open edit, without asking ValidateEdit.
    if (grid_.editMode() == GridModel::EditMode::None) FinishEditing(true);
    viewport()->update();
}

void GridView::rowsInserted(int first, int count) {
    // A merged row 5 becomes row 7 when 2 rows go in at row 3. The range applied below also covers
    // old fixed rows: with 2 fixed rows and 1 inserted at row 0, rows 0 to 2 are applied, since
    // row 2 was fixed until now and hidden in the main table.
    for (int& row : mergedRows_)
        if (row >= first) row += count;
    // Rows pushed out of the fixed rows become rows of the cells.
    applyRows(first, std::min(grid_.rows() - 1, std::max(first + count - 1, grid_.fixedRows() + count - 1)));
}

void GridView::rowsRemoved(int first, int count) {
    std::erase_if(mergedRows_, [&](int row) { return row >= first && row < first + count; });
    for (int& row : mergedRows_)
        if (row >= first + count) row -= count;
    // The edited row is gone or has a new number, so the edit is dropped rather than written to
    // another row. Without an editor editRow_ is -1 and the test fails.
    if (editRow_ >= first) FinishEditing(true);
    applySpans();
}

// Both the grid's reset and the item view's own (after the model reset, and from setModel).
void GridView::reset() {
    QTableView::reset();
    if (!panes_) return;  // setModel, before the view is made or while it goes
    FinishEditing(true);
    mergedRows_.clear();
    mergedColumns_.clear();
    // The panes learn the fixed counts before rows and columns are applied, because applying them
    // hands each row and column to the panes.
    panes_->setFixed(grid_.fixedRows(), grid_.fixedColumns());
    applyRows(0, grid_.rows() - 1);
    applyColumns(0, grid_.columns() - 1);
    layoutFixedPanes();
    syncingCurrent_ = true;
    if (grid_.rows() > 0 && grid_.columns() > 0) setCurrentIndex(model_->index(grid_.currentRow(), grid_.currentColumn()));
    syncingCurrent_ = false;
}

void GridView::applyRows(int firstRow, int lastRow) {
    if (firstRow > lastRow) return;
    // A node's state decides whether the rows below it show.
    int last = lastRow;
    // If row 2 is a node of level 1, rows 3 and 4 have level 2 and row 5 has level 1, then
    // applying row 2 alone reaches to row 4. Nodes further down need no look of their own, as
    // their rows lie within the same stretch.
    for (int r = firstRow; r <= lastRow; ++r) {
        if (!grid_.isNode(r)) continue;
        int end = r + 1;
        while (end < grid_.rows() && grid_.outlineLevel(end) > grid_.outlineLevel(r)) ++end;
        last = std::max(last, end - 1);
    }
    const int defaultHeight = verticalHeader()->defaultSectionSize();
    bool mergesChanged = false;
    for (int r = firstRow; r <= last; ++r) {
        const GridModel::RowSettings& settings = grid_.rowSettings(r);
        // A negative height stands for the default, while 0 is a real height.
        const int height = settings.height >= 0 ? TwipsToPixels(settings.height) : defaultHeight;
        if (rowHeight(r) != height) setRowHeight(r, height);
        const bool shown = grid_.isRowShown(r);
        const bool hidden = !shown || r < grid_.fixedRows();  // a fixed row shows in its pane
        if (isRowHidden(r) != hidden) setRowHidden(r, hidden);
        panes_->showRow(r, height, shown);
        // keepListed stands first on purpose: the other way round, once one row had changed, the
        // short circuit would skip the call and leave later rows out of the list.
        mergesChanged = keepListed(mergedRows_, r, settings.merged) || mergesChanged;
    }
    if (mergesChanged) applySpans();
    // The height of a fixed row decides how much room the pane above the cells needs.
    if (firstRow < grid_.fixedRows()) layoutFixedPanes();
}

void GridView::applyColumns(int firstCol, int lastCol) {
    const int defaultWidth = horizontalHeader()->defaultSectionSize();
    bool mergesChanged = false;
    for (int c = firstCol; c <= lastCol; ++c) {
        const GridModel::ColumnSettings& settings = grid_.columnSettings(c);
        // As with rows, a negative width stands for the header's default.
        const int width = settings.width >= 0 ? TwipsToPixels(settings.width) : defaultWidth;
        if (columnWidth(c) != width) setColumnWidth(c, width);
        const bool hidden = settings.hidden || c < grid_.fixedColumns();  // a fixed column shows in its pane
        if (isColumnHidden(c) != hidden) setColumnHidden(c, hidden);
        panes_->showColumn(c, width, !settings.hidden);
        mergesChanged = keepListed(mergedColumns_, c, settings.merged) || mergesChanged;
    }
    if (mergesChanged) applySpans();
    if (firstCol < grid_.fixedColumns()) layoutFixedPanes();
    placeEditor();
}

void GridView::applyGridFont() {
    QFont font = this->font();
    // An empty name or a size of 0 keeps what the view has now. The panes are given the font
    // separately, and nothing is touched when it is unchanged.
    if (!grid_.fontName().empty()) font.setFamily(ToQt(grid_.fontName()));
    if (grid_.gridFontSize() > 0) font.setPointSizeF(grid_.gridFontSize());
    if (font == this->font()) return;
    setFont(font);
    for (QTableView* pane : panes_->panes()) pane->setFont(font);
}

void GridView::applySpans() {
    // The spans are built anew each time, since a single changed text can shift where runs begin
    // and end. The panes get the same spans under the same row and column numbers.
    clearSpans();
    panes_->clearSpans();
    const auto span = [this](int row, int col, int rows, int cols) {
        setSpan(row, col, rows, cols);
        panes_->setSpan(row, col, rows, cols);
    };
    // Neighbouring cells of a merged row or column with the same text show as one.
    for (int r : mergedRows_)
        forEachRun(grid_.columns(), [&](int c) -> const std::string& { return grid_.text(r, c); },
                   [&](int c, int length) { span(r, c, 1, length); });
    for (int c : mergedColumns_)
        forEachRun(grid_.rows(), [&](int r) -> const std::string& { return grid_.text(r, c); },
                   [&](int r, int length) { span(r, c, length, 1); });
}

// ---- a data source ----

void GridView::setDataSource(GridModel::GridDataSource* source) {
    // The source is kept as a plain pointer and has to live as long as it is set. Null detaches it
    // and leaves the grid's contents as they are.
    dataSource_ = source;
    DataRefresh();
}

void GridView::DataRefresh() {
    if (!dataSource_) return;
    // An open edit is dropped, because the cell under it is about to be filled again.
    FinishEditing(true);
    const int fields = dataSource_->GetFieldCount();
    const int records = dataSource_->GetRecordCount();
    grid_.setColumns(fields);
    // One row more than there are records, for the field names: 3 records make 4 rows, and record
    // r goes to row r + 1, the reverse of the step in FinishEditing.
    grid_.setRows(records + 1);
    for (int f = 0; f < fields; ++f) {
        grid_.setText(0, f, dataSource_->GetFieldName(f));
        for (int r = 0; r < records; ++r) grid_.setText(r + 1, f, dataSource_->GetData(f, r));
    }
    if (AfterDataRefresh) AfterDataRefresh();
}

}  // namespace Toolkit
