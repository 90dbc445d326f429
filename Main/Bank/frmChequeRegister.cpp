#include "Main/Bank/frmChequeRegister.h"

#include <algorithm>
#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "Components/AMBBank/ChequeRegister.h"
#include "Main/Bank/ChequeGrids.h"
#include "Main/Bank/ChequeItems.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateText.h"

namespace Bank {
namespace {

using Toolkit::FormAction;
namespace RegCol = RegisterColumn;

constexpr const char* kRegisterModule = "AMB.ChequeRegister";
const ChequeFormText kRegister{"frmChequeRegister", "Cheque/Credit Card Register", "Process this Cheques",
                               "Clear this Register", "Clo&se", kRegisterModule};
constexpr const char* kRegisterProcedure = "Save Procedure";

// A status set on a day before the cheque's date, refused in the words of that status.
std::string tooEarly(const std::string& chequeNo, const std::string& status) {
    return "This Cheque [ " + chequeNo + " ] can not be " + (status == "Cleared" ? std::string("Clear") : status) +
           " before Cheque Date";
}

}  // namespace

frmChequeRegister::frmChequeRegister(QWidget* parent)
    : ChequeForm(kRegister, parent),
      DTPDate_(addField<Toolkit::DateField>("DTPDate", "Date")),
      opnIssued_(new QRadioButton("Issued", this)),
      opnReceived_(new QRadioButton("Received", this)),
      lblCount_(new QLabel("No. of Cheques Received ", this)) {
    opnIssued_->setObjectName("opnIssued");
    opnReceived_->setObjectName("opnReceived");
    lblCount_->setObjectName("lblCount");
    lblCount_->setAlignment(Qt::AlignRight);
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->addWidget(opnIssued_);
    row->addWidget(opnReceived_);
    row->addWidget(lblCount_, 1);
    addContent(*header);
    flex().BeforeEdit = [this](int r, int col, bool& cancel) { beforeEdit(r, col, cancel); };
    connect(opnIssued_, &QRadioButton::clicked, this, [this] { listChosen(*opnIssued_, ChequeList::Issued); });
    connect(opnReceived_, &QRadioButton::clicked, this, [this] { listChosen(*opnReceived_, ChequeList::Received); });
    onProcess([this] { process(); });
    onClear([this] { ClearAll(); });
    Init();
    opnIssued_->click();
    finishLayout();
}

void frmChequeRegister::Init() {
    Toolkit::GenerateFlexGrid("Cheque Register", flex());
    flex().setScrollBars(Toolkit::ScrollBars{true, true});
    Toolkit::SetStatusText(2, "");
}

bool frmChequeRegister::received() const { return opnReceived_->isChecked(); }

void frmChequeRegister::listChosen(QRadioButton& option, ChequeList list) {
    option.setChecked(true);
    Init();
    DisplayCheques(list);
}

void frmChequeRegister::DisplayCheques(ChequeList list) {
    const bool issued = list == ChequeList::Issued;
    const QString caption = issued ? "Cheques/Credit Card Payments" : "Cheques Deposited/Credit Card Receipts";
    GridModel::Grid& grid = flex().grid();
    std::vector<ChequeItem> items;
    try {
        items = ReadChequeItems(list);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kRegisterModule, "Issue Recipt", error, true);
    }
    lblCount_->setText(caption + QString("  : %1").arg(items.size()));
    // Deposited items clear at the earliest on the day they were paid in: the latest of those days
    // is where the date starts.
    Text::DateTime paidIn;
    if (!issued)
        for (const ChequeItem& item : items) paidIn = std::max(paidIn, item.depositDate);
    if (paidIn.isZero())
        DTPDate_.clear();
    else
        DTPDate_.setValue(paidIn);
    listedStatus_.clear();
    shown_.clear();
    if (grid.columns() <= RegCol::PDCNo) return;
    if (!items.empty()) grid.setEditMode(GridModel::EditMode::Keyboard);
    for (size_t i = 0; i < items.size(); ++i) {
        const ChequeItem& item = items[i];
        const int row = static_cast<int>(i) + 1;
        if (row >= grid.rows()) grid.setRows(row + 1);
        grid.setText(row, RegCol::ChequeDate, item.chequeDate());
        grid.setText(row, RegCol::DocumentNo, item.documentIdentity());
        grid.setText(row, RegCol::ChequeNo, item.chequeNo);
        grid.setText(row, RegCol::DrawnOn, item.drawnOn);
        grid.setText(row, RegCol::CardName, item.cardName);
        grid.setText(row, RegCol::CardNo, item.cardNo);
        grid.setText(row, RegCol::PartyName, item.partyName);
        grid.setText(row, RegCol::Amount, item.amount());
        grid.setText(row, RegCol::Status, issued && item.status == "In Transit" ? std::string("Outstanding") : item.status);
        grid.setText(row, RegCol::PartyCode, item.partyId);
        grid.setText(row, RegCol::Type, item.type);
        grid.setText(row, RegCol::DepositBank, item.bankId);
        grid.setText(row, RegCol::PDCNo, item.pdcNo);
    }
    Toolkit::WidenToTexts(flex(), {RegCol::DrawnOn, RegCol::PartyName});
    try {
        rememberListed();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kRegisterModule, "Issue Recipt", error, true);
    }
}

void frmChequeRegister::rememberListed() {
    const GridModel::Grid& grid = flex().grid();
    listedStatus_.assign(static_cast<size_t>(grid.rows()), std::string());
    std::unique_ptr<Db::Connection> db;
    for (int row = 1; row < grid.rows() && !grid.text(row, RegCol::ChequeDate).empty(); ++row) {
        listedStatus_[static_cast<size_t>(row)] = grid.text(row, RegCol::Status);
        if (!db) db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
        const std::string pdcNo = grid.text(row, RegCol::PDCNo);
        shown_.try_emplace(pdcNo, AMBSystem::ShownTables{"PDC_Master", "PDCNo", {}}).first->second.remember(*db, pdcNo);
    }
}

void frmChequeRegister::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& grid = flex().grid();
    if (row < 1 || col != RegCol::Status || grid.text(row, RegCol::ChequeDate).empty()) {
        cancel = true;
        return;
    }
    grid.setComboList(RegCol::Status, received() ? "In Transit|Cleared|Dis Honoured" : "Outstanding|Cleared|Returned");
}

void frmChequeRegister::process() {
    QRadioButton* selected = received() ? opnReceived_ : opnIssued_;
    selected->setFocus();
    Toolkit::SetStatusText(2, "Saving ...");
    const GridModel::Grid& grid = flex().grid();
    if (grid.rows() < 2 || grid.text(1, RegCol::ChequeDate).empty()) {
        Toolkit::ShowInformation("Unable to Process. No Records found.");
        Toolkit::SetStatusText(2, "");
        return;
    }
    SaveProcedure();
    // A run in which nothing went through leaves the window as ready as before it.
    if (!anySettled_) {
        Toolkit::SetStatusText(2, "");
        return;
    }
    (received() ? opnIssued_ : opnReceived_)->setEnabled(false);
}

bool frmChequeRegister::SaveProcedure() {
    const GridModel::Grid& grid = flex().grid();
    const Text::DateTime day = DTPDate_.value().datePart();
    bool allSettled = true;
    anySettled_ = false;
    for (int row = 1; row < grid.rows(); ++row) {
        const std::string date = grid.text(row, RegCol::ChequeDate);
        if (date.empty()) break;
        const std::string status = grid.text(row, RegCol::Status);
        // A status left as listed, or empty, is no decision: the item waits, as one set back to
        // "In Transit" does.
        const size_t at = static_cast<size_t>(row);
        if (status.empty() || status == "In Transit" || (at < listedStatus_.size() && status == listedStatus_[at]))
            continue;
        const std::optional<Text::DateTime> due = Text::ParseDate(date);
        if (due && due->datePart() > day) {
            Toolkit::ShowInformation(tooEarly(grid.text(row, RegCol::ChequeNo), status));
            continue;
        }
        // A refused row is told and undone; one old item must not hold back the items after it.
        if (!processRow(row)) allSettled = false;
    }
    return allSettled;
}

bool frmChequeRegister::processRow(int row) {
    bool settled = false;
    if (!runSave(kRegisterProcedure, [&](Toolkit::SaveContext& save) { return settle(save, row, settled); })) return false;
    if (settled) {
        anySettled_ = true;
        statusLabel().setText("Processed");
        setProcessEnabled(false);
        Toolkit::SetStatusText(2, "Processed.");
    }
    return true;
}

// Every status move goes through the library's, which refuses a final status: two users cannot
// settle one item twice.
bool frmChequeRegister::settle(Toolkit::SaveContext& save, int row, bool& settled) {
    const GridModel::Grid& grid = flex().grid();
    const std::string pdcNo = grid.text(row, RegCol::PDCNo);
    const std::string status = grid.text(row, RegCol::Status);
    if (save.db.query("SELECT 1 FROM PDC_Master WHERE PDCNo = ?", {pdcNo}).empty()) return true;
    const auto refuse = [&save](std::string text) {
        save.afterRefusal([text = std::move(text)](Db::Connection&) { Toolkit::ShowInformation(text); });
        return false;
    };
    AMBBank::ChequeRegister cheque;
    cheque.AdoConnectionObject = &save.db;
    cheque.PDCNo = pdcNo;
    cheque.LastUpdate = clickTime();
    cheque.Day = DTPDate_.value();
    cheque.CreditCardName = grid.text(row, RegCol::CardName);
    cheque.CreditCardNo = grid.text(row, RegCol::CardNo);
    if (const auto shown = shown_.find(pdcNo); shown != shown_.end()) cheque.Shown = &shown->second;
    if (!cheque.ChangeStatus(status)) return refuse(cheque.ErrDesc());
    settled = true;
    return true;
}

void frmChequeRegister::ClearAll() {
    Init();
    listedStatus_.clear();
    shown_.clear();
    for (QRadioButton* option : {opnIssued_, opnReceived_}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setEnabled(true);
    }
    statusLabel().clear();
    Toolkit::SetStatusText(2, "");
    setProcessEnabled(true);
}

}  // namespace Bank
