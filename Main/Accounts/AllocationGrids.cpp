/*
 * Keeps the rows of the allocation tabs consistent while the user edits them. The grid asks
 * beforeEdit whether a cell may change; afterEdit then passes the change to the rule for a tick,
 * an allocated amount or a settlement, which rewrites the row's tick, amounts and open balance.
 * The form hears of it through its callbacks, and an accepted edit ends by formatting the grids
 * again. pages_ and views_ run in step by tab index, and editedText_ carries the old text from
 * beforeEdit to the rule that may restore it. LayOut comes before any filling.
 */
#include "Main/Accounts/AllocationGrids.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "Components/AMBAccountsExt/AllocationFigures.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/GridCodes.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace Col = AMBAccountsExt::AllocationGrid;

constexpr GridModel::Colour kTickedRow = GridModel::rgb(224, 224, 224);
constexpr GridModel::Colour kWindow = GridModel::rgb(255, 255, 255);
constexpr int kClearedRows = 25;  // the heading and 24 empty rows, as the layouts have it

// An edit in such a column passes beforeEdit but changes no other cell and does not call
// AllocationEdited; Changed and the formatting still run.
bool isInert(const AllocationPage& p, int col) {
    return std::find(p.inertColumns.begin(), p.inertColumns.end(), col) != p.inertColumns.end();
}

// The text has no fixed number of decimals; FormatColumns supplies them at the end of an accepted
// edit.
std::string plain(double value) { return Text::CStr(value); }

}  // namespace

AllocationGrids::AllocationGrids(const char* objectName, std::vector<AllocationPage> pages, QWidget* parent)
    : QTabWidget(parent), pages_(std::move(pages)) {
    setObjectName(objectName);
    // The argument has been moved into pages_, so from here on only the member may be read.
    for (size_t index = 0; index < pages_.size(); ++index) {
        // Qt deletes the view with its parent. views_ holds plain pointers, pushed in the order of
        // pages_, so one index serves both.
        auto* view = new Toolkit::GridView(this);
        view->setObjectName(pages_[index].objectName);
        addTab(view, pages_[index].caption);
        views_.push_back(view);
        // Copied into the handlers by value, so each keeps its own tab number once the loop has
        // moved on.
        const int page = static_cast<int>(index);
        view->BeforeEdit = [this, page](int row, int col, bool& cancel) { beforeEdit(page, row, col, cancel); };
        view->AfterEdit = [this, page](int row, int col) { afterEdit(page, row, col); };
        const AMBAccountsExt::AllocationColumns& c = pages_[index].columns;
        view->takeFigures({c.allocated, c.discount, c.writeOff});
    }
}

GridModel::Grid& AllocationGrids::grid(int page) const { return view(page).grid(); }

// Each entry points at the live grid, so the rows are read as they stand at the time of use. The
// list must not outlive these tabs.
std::vector<AMBAccountsExt::AllocationGridKind> AllocationGrids::kinds() const {
    std::vector<AMBAccountsExt::AllocationGridKind> all;
    for (int page = 0; page < pageCount(); ++page) {
        const AllocationPage& p = pages_[static_cast<size_t>(page)];
        all.push_back({&grid(page), p.documentType, p.vendorCust, p.reducing, p.columns, p.signedChange});
    }
    return all;
}

void AllocationGrids::LayOut() {
    for (int page = 0; page < pageCount(); ++page) {
        const AllocationPage& p = pages_[static_cast<size_t>(page)];
        Toolkit::GridView& v = view(page);
        // The stored layout goes first, because the steps below adjust what it has set up.
        if (p.layout) Toolkit::GenerateFlexGrid(p.layout, v);
        GridModel::Grid& g = v.grid();
        // The grid is widened but not cut: a layout with too few columns gets those that the fixed
        // column numbers address, and one with more keeps them.
        if (g.columns() < p.columnCount) g.setColumns(p.columnCount);
        if (g.rows() < 2) g.setRows(2);
        for (int col : p.hiddenColumns) g.setColumnHidden(col, true);
        // The reduction is taken from the present width: a column 1500 twips wide with 300 given
        // here ends at 1200.
        for (const auto& [col, twips] : p.narrowedBy) g.setColumnWidth(col, g.columnWidth(col) - twips);
        g.setColumnType(Col::Selected, GridModel::ColumnType::Boolean);
        for (int col : {Col::DocumentNo, Col::Identity}) g.setColumnAlignment(col, GridModel::Alignment::LeftCentre);
        v.setUserResizing(Toolkit::UserResizing::None);
        if (p.keyboardAndMouse) g.setEditMode(GridModel::EditMode::KeyboardAndMouse);
        setTabText(page, p.caption);
    }
    setCurrentIndex(0);
    // Laying out ends read-only mode, so setReadOnly(true) has to follow it.
    readOnly_ = false;
}

// Built from the page's own caption and not from the tab's present text, so a count of 3 followed
// by one of 5 reads "Sales Invoice (5)". A page out of range throws.
void AllocationGrids::setCount(int page, int count) {
    setTabText(page, QString("%1 (%2)").arg(pages_.at(static_cast<size_t>(page)).caption).arg(count));
}

void AllocationGrids::appendCount(int page, int count) {
    // A count shown already is replaced: the caption never carries two.
    setCount(page, count);
}

void AllocationGrids::clearPage(int page) {
    GridModel::Grid& g = grid(page);
    // Cutting the grid down to its heading drops the documents; going straight to the final row
    // count would keep those in the rows that remain.
    g.setRows(1);
    g.setRows(kClearedRows);
    setTabText(page, pages_.at(static_cast<size_t>(page)).caption);
}

// A row counts as free when its branch name is blank, so each listed document needs one. With
// three documents in rows 1 to 3 the result is 4. In a full grid it is one past the last row,
// which does not exist until makeRoomFor has been called.
int AllocationGrids::nextFreeRow(int page) const {
    const GridModel::Grid& g = grid(page);
    for (int row = 1; row < g.rows(); ++row)
        if (Text::Trim(g.text(row, Col::BranchName)).empty()) return row;
    return g.rows();
}

void AllocationGrids::makeRoomFor(int page, int row) {
    // With 25 rows, numbered 0 to 24, row 23 fits as it is, while row 24 makes the grid grow to 26
    // so that row 25 stays empty.
    GridModel::Grid& g = grid(page);
    while (row >= g.rows() - 1) g.setRows(g.rows() + 1);
}

void AllocationGrids::FormatColumns(int digits) {
    for (int page = 0; page < pageCount(); ++page) {
        GridModel::Grid& g = grid(page);
        const AMBAccountsExt::AllocationColumns& c = pages_[static_cast<size_t>(page)].columns;
        // Rows below the last document are left out, so the empty ones do not fill with zeros. A
        // negative column number means that the page has no such column.
        const int rows = AMBAccountsExt::DocumentRowCount(g);
        for (int row = 1; row <= rows; ++row)
            for (int col : {Col::DocumentAmount, c.allocated, c.discount, c.writeOff, c.balance})
                if (col >= 0) g.setText(row, col, Text::FormatDecimal(g.value(row, col), digits));
    }
}

void AllocationGrids::FormatRows() {
    for (int page = 0; page < pageCount(); ++page) {
        GridModel::Grid& g = grid(page);
        const int rows = AMBAccountsExt::DocumentRowCount(g);
        // Both colours are written, so a row that has lost its tick loses its grey too.
        for (int row = 1; row <= rows; ++row)
            g.setBackColour({row, Col::Selected, row, g.columns() - 1},
                            g.isTicked(row, Col::Selected) ? kTickedRow : kWindow);
    }
}

// Holds back the user's typing only, through beforeEdit; the program can still fill the cells.
void AllocationGrids::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

void AllocationGrids::refuse(const std::string& text) const {
    Prompt::message(text, Toolkit::Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
}

// The tick of a listed document and its amounts; a memo's discount and write-off never (nothing
// would check them, yet they would be stored and settled).
void AllocationGrids::beforeEdit(int page, int row, int col, bool& cancel) {
    const AllocationPage& p = pages_.at(static_cast<size_t>(page));
    const GridModel::Grid& g = grid(page);
    // On a page that does not settle with discount, these two columns are refused like any other
    // cell that is not editable.
    const bool settlement = p.settlesWithDiscount && (col == p.columns.discount || col == p.columns.writeOff);
    const bool editableColumn = col == Col::Selected || col == p.columns.allocated || settlement || isInert(p, col);
    // A tick needs a listed document, recognised by its branch name; row 0 is the heading.
    cancel = readOnly_ || row < 1 || !editableColumn || (col == Col::Selected && g.text(row, Col::BranchName).empty());
    // One text serves all pages, as it is needed only until the afterEdit of the same cell.
    if (!cancel) editedText_ = g.text(row, col);
}

void AllocationGrids::afterEdit(int page, int row, int col) {
    // While the form fills the grids itself the rules stay off, or they would overwrite the
    // amounts being loaded. With no Retrieving set they are on.
    if ((Retrieving && Retrieving()) || row < 1) return;
    const AllocationPage& p = pages_.at(static_cast<size_t>(page));
    bool accepted = true;
    if (col == Col::Selected) {
        tickEdited(page, row);
    } else if (isInert(p, col)) {
        // Nothing reads it.
    } else if (p.signedChange && col == p.columns.allocated) {
        // The tick follows the typed amount: -50 or 50 ticks the row, 0 unticks it. No bounds are
        // checked on such a page.
        grid(page).setText(row, Col::Selected, grid(page).value(row, col) != 0 ? "1" : "0");
        setRest(page, row);
    } else if (col == p.columns.allocated) {
        // A refused amount clears the row: a change all the same.
        accepted = allocatedEdited(page, row);
    } else if (!settlementEdited(page, row, col)) {
        // The cell has its old text again and nothing else in the row has changed, so neither
        // callback is needed.
        return;  // put back as it was
    }
    if (AllocationEdited && !isInert(p, col)) AllocationEdited(page);
    // A refused amount has told the totals already and keeps its zero with the digits.
    if (!accepted) return;
    if (Changed) Changed();
    // Two decimals apply when the form has supplied no Digits.
    FormatColumns(Digits ? Digits() : 2);
    FormatRows();
}

// What stays open: the balance when listed less allocated, discount and write-off.
void AllocationGrids::setRest(int page, int row) {
    GridModel::Grid& g = grid(page);
    const AllocationPage& p = pages_.at(static_cast<size_t>(page));
    g.setText(row, p.columns.balance,
              plain(AMBAccountsExt::RowLeftOpen(g, row, p.columns, p.signedChange, Digits ? Digits() : 2)));
}

void AllocationGrids::tickEdited(int page, int row) {
    GridModel::Grid& g = grid(page);
    const AllocationPage& p = pages_.at(static_cast<size_t>(page));
    // Ticking settles the whole document. On a signed page a listed balance of 80 gives an
    // allocation of -80, on the others the text of the copiedOnTick column is taken over.
    if (g.isTicked(row, Col::Selected)) {
        g.setText(row, Col::Selected, "1");
        if (p.signedChange)
            g.setText(row, p.columns.allocated, plain(-g.value(row, p.columns.listed)));
        else
            g.setText(row, p.columns.allocated, g.text(row, p.copiedOnTick));
    } else {
        g.setText(row, Col::Selected, "0");
        g.setText(row, p.columns.allocated, "0");
        // Discount and write-off go back to zero before the rest is worked out, so the full listed
        // balance is open again and the next tick can copy it.
        if (p.settlesWithDiscount)
            for (int col : {p.columns.discount, p.columns.writeOff})
                if (col >= 0) g.setText(row, col, "0");
        for (int col : p.inertColumns) g.setText(row, col, "0");
    }
    setRest(page, row);
}

// Within what the discount and write-off leave of the balance, so no row settles beyond it.
bool AllocationGrids::allocatedEdited(int page, int row) {
    GridModel::Grid& g = grid(page);
    const AllocationPage& p = pages_.at(static_cast<size_t>(page));
    const int digits = Digits ? Digits() : 2;
    const AMBAccountsExt::RowExcess excess =
        AMBAccountsExt::AllocatedExcess(g, row, p.columns, p.settlesWithDiscount, digits);
    // The refused amount is replaced by zero, not by its earlier text, and the row is unticked.
    // The rest is worked out again and the totals are told here, because afterEdit stops after a
    // refusal.
    if (excess != AMBAccountsExt::RowExcess::None) {
        refuse(excess == AMBAccountsExt::RowExcess::Beyond ? "Adjustment amount should not be greater than Balance Amount"
                                                           : "Adjustment amount should not be in negative ");
        g.setText(row, p.columns.allocated, Text::FormatDecimal(0, digits));
        g.setText(row, Col::Selected, "0");
        setRest(page, row);
        if (Changed) Changed();
        return false;
    }
    // Negative amounts were refused above, so a tick here stands for an amount above zero; typing
    // 0 unticks the row without a message.
    g.setText(row, Col::Selected, g.value(row, p.columns.allocated) != 0 ? "1" : "0");
    setRest(page, row);
    return true;
}

bool AllocationGrids::settlementEdited(int page, int row, int col) {
    GridModel::Grid& g = grid(page);
    const AllocationPage& p = pages_.at(static_cast<size_t>(page));
    const bool discount = col == p.columns.discount;
    // Where an allocation is kept, the discount has to fit beside it: of 100 listed with 60
    // allocated, a discount of 10 leaves 30 open. In all other cases the allocation is worked out
    // anew: a discount of 10 on 100 makes it 90 and leaves nothing open. A payment with nothing
    // allocated yet takes this second way.
    const bool keeps = p.discountKeepsAllocation && g.value(row, p.columns.allocated) > 0;
    const int digits = Digits ? Digits() : 2;
    // Stays empty when the amount is accepted; a text in it is both the message and the sign of
    // refusal.
    std::string refusal;
    switch (AMBAccountsExt::SettlementExcess(g, row, col, p.columns, keeps, digits)) {
    case AMBAccountsExt::RowExcess::Beyond:
        refusal = discount ? "Discount amount should not be greater than balance amount.."
                           : "Write off amount should not be greater than balance amount..";
        break;
    case AMBAccountsExt::RowExcess::Negative:
        refusal = discount ? "Discount Amount should not be in negative.." : "Write off Amount should not be in negative..";
        break;
    case AMBAccountsExt::RowExcess::BothBeyond:
        refusal = "Discount + Write off  amount should not be greater than balance amount..";
        break;
    case AMBAccountsExt::RowExcess::None:
        break;
    }
    if (!refusal.empty()) {
        refuse(refusal);
        // The tick, the allocation and the rest have not been touched yet, so restoring this one
        // cell restores the row.
        g.setText(row, col, editedText_);
        return false;
    }
    // From here the amount stands, and the row is ticked along with it so that it counts as
    // allocated.
    g.setText(row, Col::Selected, "1");
    if (!keeps) g.setText(row, p.columns.allocated, plain(AMBAccountsExt::AllocationLeftBy(g, row, p.columns, digits)));
    setRest(page, row);
    return true;
}

MoneyBoxes AddMoneyBoxes(QWidget& form, QGroupBox& bank, QGroupBox& card, Toolkit::FieldFrame& cardFrame,
                         const char* cardCaption, QLineEdit& fcAmount) {
    // The struct holds plain pointers; the widgets belong to their Qt parents and go with the
    // form.
    MoneyBoxes boxes{};
    boxes.creditCard = new QComboBox(&card);
    boxes.creditCard->setObjectName("cboCreditCard");
    cardFrame.addRow(*boxes.creditCard, cardCaption);
    boxes.cardCodes = &Toolkit::HiddenCombo(form, "cboCCCode");
    boxes.bankAndCard = new QWidget(&form);
    auto* across = new QHBoxLayout(boxes.bankAndCard);
    across->setContentsMargins(0, 0, 0, 0);
    // Adding the two frames to this layout makes bankAndCard their parent, so the form places that
    // one widget and not the frames.
    across->addWidget(&bank);
    across->addWidget(&card);
    fcAmount.setAlignment(Qt::AlignRight);
    Toolkit::AmountKeyFilter::install(fcAmount);
    boxes.amount = &Toolkit::HiddenBox(form, "txtAmount", 50);
    boxes.amount->setAlignment(Qt::AlignRight);
    Toolkit::AmountKeyFilter::install(*boxes.amount);
    boxes.currency = &Toolkit::HiddenCombo(form, "cboCurrency");
    boxes.currencyCode = &Toolkit::HiddenCombo(form, "cboCurrencyCode");
    return boxes;
}

// The frame is a child of the form but in no layout yet; placing it is up to the caller. Each
// `label` must point to a valid QLabel pointer, which is set here so that the form can write the
// total later.
QWidget& AddAllocationTotals(QWidget& form, std::initializer_list<AllocationTotal> totals) {
    auto* frame = new QGroupBox("Total", &form);
    auto* line = new QHBoxLayout(frame);
    for (const AllocationTotal& total : totals) {
        auto* label = new QLabel(frame);
        label->setObjectName(total.objectName);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(Toolkit::TwipsToPixels(1300));
        line->addWidget(new QLabel(total.caption, frame));
        line->addWidget(label);
        *total.label = label;
    }
    return *frame;
}

}  // namespace Accounts
