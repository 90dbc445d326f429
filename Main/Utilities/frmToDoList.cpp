#include "Main/Utilities/frmToDoList.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace Utilities {

namespace {

using Toolkit::Program;

constexpr const char* kToDoModule = "AMB.ToDoList";
// The option row stands below the grid, so the window is taller than the list alone.
constexpr int kWidthTwips = 10845;
constexpr int kHeightTwips = 6780 + 735;

std::unique_ptr<Db::Connection> openDatabase() { return Db::Connection::open(Program().Globals.ConnectionString); }

}  // namespace

frmToDoList::frmToDoList(QWidget* parent)
    : DocumentForm("frmToDoList", "To Do List", parent),
      Flex_(new Toolkit::GridView(this)),
      chkShow_(new QCheckBox("Don't show on start up", this)),
      lblRecords_(new QLabel(this)) {
    toolbar().setObjectName("tBar");
    declareActions({{Toolkit::FormAction::Close, "   Clos&e   ", "Close this Window"}});
    Toolkit::AddStatusLabel(toolbar(), *this);
    Toolkit::WithoutMaximiseButton(*this);
    setFixedSize(Toolkit::TwipsToPixels(kWidthTwips), Toolkit::TwipsToPixels(kHeightTwips));

    Flex_->setObjectName("Flex");
    addContent(*Flex_);
    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    chkShow_->setObjectName("chkShow");
    lblRecords_->setObjectName("lblRecords");
    lblRecords_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footerRow->addWidget(chkShow_);
    footerRow->addStretch();
    footerRow->addWidget(lblRecords_);
    addContent(*footer);

    auto* frame = new QGroupBox("Documents", this);
    frame->setObjectName("fraDocuments");
    auto* options = new QHBoxLayout(frame);
    const std::array<const char*, 6> captions{"Quotations", "Orders", "Back Orders", "Invoices", "Issued Cheques",
                                              "Received Cheques"};
    for (int index = 0; index < static_cast<int>(captions.size()); ++index) {
        auto* button = new QRadioButton(captions[static_cast<size_t>(index)], frame);
        button->setObjectName(QString("OpnType(%1)").arg(index));
        options->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, index] { OpnTypeClick(index); });
        OpnType_[static_cast<size_t>(index)] = button;
    }
    OpnType_[0]->hide();
    addContent(*frame);

    Flex_->RowColChange = [this] { currentRow_ = Flex_->grid().currentRow(); };
    Flex_->DblClick = [this] { OpenDocument(); };
    connect(chkShow_, &QCheckBox::clicked, this, [this] { storeStartupChoice(); });
    Load();
    // As every opener does: the hidden option selected, which leaves the combined list read-only.
    OpnType_[0]->setChecked(true);
    OpnTypeClick(0);
    currentRow_ = 0;  // the header row until the user moves
}

void frmToDoList::Load() {
    Defaults();
    try {
        chkShow_->setChecked(DontShowOnStartUp(*openDatabase(), Program().Globals.BranchPrefix));
    } catch (const std::exception&) {
        // the box stays as it is
    }
    Toolkit::SetFormPosition(*this);
    PendingDocuments();
    Toolkit::SetToolbarImages(toolbar(), 6);
}

void frmToDoList::Defaults() {
    try {
        days_ = ReadToDoDays(*openDatabase(), Program().Globals.BranchPrefix);
    } catch (const std::exception&) {
        days_ = {};
    }
}

ToDoScope frmToDoList::scope() const {
    const auto& g = Program().Globals;
    return {g.CompanyPrefix, g.BranchPrefix, g.PricingDigits, Text::DateTime::now(), days_.ChequeIssueDays};
}

void frmToDoList::PendingDocuments() {
    Toolkit::GenerateFlexGrid(TextOf(ToDoKind::Combined).layout, *Flex_);
    fill(ToDoKind::Combined);
}

void frmToDoList::OpnTypeClick(int index) {
    if (index > 0) {
        const auto kind = static_cast<ToDoKind>(index);
        Toolkit::GenerateFlexGrid(TextOf(kind).layout, *Flex_);
        fill(kind);
    }
    Flex_->grid().setEditMode(GridModel::EditMode::None);
}

void frmToDoList::fill(ToDoKind kind) {
    shown_ = kind;
    try {
        const int count = FillToDoList(*openDatabase(), scope(), kind, Flex_->grid());
        lblRecords_->setText(Toolkit::ToQt(ToDoCountText(kind, count)));
    } catch (const std::exception& error) {
        Toolkit::ReportError(kToDoModule, TextOf(kind).operation, Toolkit::FailureText(error));
    }
}

void frmToDoList::OpenDocument() {
    const GridModel::Grid& grid = Flex_->grid();
    if (shown_ != ToDoKind::Combined || currentRow_ < 1 || currentRow_ >= grid.rows()) return;
    const std::string number = Text::Trim(grid.text(currentRow_, ToDoCol::WholeNo));
    const std::optional<ToDoDocument> document = DocumentOfLine(grid.text(currentRow_, ToDoCol::Type), number);
    if (!document) return;
    // A document window that is not registered yet opens nothing; it reports its own failures.
    QWidget* form = Toolkit::OpenSiblingForm(*this, document->formName);
    if (auto* display = dynamic_cast<Toolkit::DocumentDisplay*>(form)) display->Display(document->member, number);
}

void frmToDoList::storeStartupChoice() {
    try {
        StoreShowOnStartUp(*openDatabase(), Program().Globals.BranchPrefix, chkShow_->isChecked());
    } catch (const std::exception&) {
        // the setting stays as it was
    }
}

}  // namespace Utilities
