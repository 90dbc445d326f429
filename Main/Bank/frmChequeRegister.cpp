#include "Main/Bank/frmChequeRegister.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "Components/AMBBank/ChequeRegister.h"
#include "Components/AMBBank/PDC.h"
#include "Main/Bank/ChequeGrids.h"
#include "Main/Bank/ChequeItems.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateText.h"

namespace Bank {
namespace {

using Toolkit::FormAction;
namespace Col = RegisterColumn;

constexpr const char* kModule = "AMB.ChequeRegister";
constexpr const char* kProcedure = "Save Procedure";

}  // namespace

frmChequeRegister::frmChequeRegister(QWidget* parent)
    : DocumentForm("frmChequeRegister", "Cheque/Credit Card Register", parent),
      opnIssued_(new QRadioButton("Issued", this)),
      opnReceived_(new QRadioButton("Received", this)),
      lblCount_(new QLabel("No. of Cheques Received ", this)),
      lblStatus_(nullptr),
      Flex_(new Toolkit::GridView(this)) {
    declareActions({{FormAction::Process, "&Process", "Process this Cheques"},
                    {FormAction::New, "&Clear", "Clear this Register"},
                    {FormAction::Close, "Clo&se", "Close this Window"}});
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    opnIssued_->setObjectName("opnIssued");
    opnReceived_->setObjectName("opnReceived");
    lblCount_->setObjectName("lblCount");
    lblCount_->setAlignment(Qt::AlignRight);
    Flex_->setObjectName("Flex");
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->addWidget(opnIssued_);
    row->addWidget(opnReceived_);
    row->addWidget(lblCount_, 1);
    addContent(*header);
    addContent(*Flex_);
    Flex_->BeforeEdit = [this](int r, int col, bool& cancel) { beforeEdit(r, col, cancel); };
    Toolkit::HookSpelling(*this, *Flex_);
    connect(opnIssued_, &QRadioButton::clicked, this, [this] { listChosen(*opnIssued_, ChequeList::Issued); });
    connect(opnReceived_, &QRadioButton::clicked, this, [this] { listChosen(*opnReceived_, ChequeList::Received); });
    onAction(FormAction::Process, [this] {
        clickTime_ = Text::DateTime::now();
        process();
    });
    onAction(FormAction::New, [this] {
        clickTime_ = Text::DateTime::now();
        ClearAll();
    });
    Init();
    opnIssued_->click();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 10);
}

void frmChequeRegister::Init() {
    Toolkit::GenerateFlexGrid("Cheque Register", *Flex_);
    Flex_->setScrollBars(Toolkit::ScrollBars{true, true});
    Toolkit::SetStatusText(2, "");
}

bool frmChequeRegister::received() const { return opnReceived_->isChecked(); }

bool frmChequeRegister::actionAllowed(FormAction action) const {
    if (action == FormAction::Process) return processEnabled_;
    return DocumentForm::actionAllowed(action);
}

void frmChequeRegister::setProcessEnabled(bool enabled) {
    processEnabled_ = enabled;
    updateActions();
}

void frmChequeRegister::listChosen(QRadioButton& option, ChequeList list) {
    option.setChecked(true);
    Init();
    DisplayCheques(list);
}

void frmChequeRegister::DisplayCheques(ChequeList list) {
    const bool issued = list == ChequeList::Issued;
    const QString caption = issued ? "Cheques/Credit Card Payments" : "Cheques Deposited/Credit Card Receipts";
    GridModel::Grid& grid = Flex_->grid();
    std::vector<ChequeItem> items;
    try {
        items = ReadChequeItems(list);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kModule, "Issue Recipt", error, true);
    }
    lblCount_->setText(caption + QString("  : %1").arg(items.size()));
    if (grid.columns() <= Col::PDCNo) return;
    if (!items.empty()) grid.setEditMode(GridModel::EditMode::Keyboard);
    for (size_t i = 0; i < items.size(); ++i) {
        const ChequeItem& item = items[i];
        const int row = static_cast<int>(i) + 1;
        if (row >= grid.rows()) grid.setRows(row + 1);
        grid.setText(row, Col::ChequeDate, item.chequeDate());
        grid.setText(row, Col::DocumentNo, item.documentIdentity());
        grid.setText(row, Col::ChequeNo, item.chequeNo);
        grid.setText(row, Col::DrawnOn, item.drawnOn);
        grid.setText(row, Col::CardName, item.cardName);
        grid.setText(row, Col::CardNo, item.cardNo);
        grid.setText(row, Col::PartyName, item.partyName);
        grid.setText(row, Col::Amount, item.amount());
        grid.setText(row, Col::Status, issued && item.status == "In Transit" ? std::string("Outstanding") : item.status);
        grid.setText(row, Col::PartyCode, item.partyId);
        grid.setText(row, Col::Type, item.type);
        grid.setText(row, Col::DepositBank, item.bankId);
        grid.setText(row, Col::PDCNo, item.pdcNo);
    }
}

void frmChequeRegister::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& grid = Flex_->grid();
    if (row < 1 || col != Col::Status || grid.text(row, Col::ChequeDate).empty()) {
        cancel = true;
        return;
    }
    grid.setComboList(Col::Status, received() ? "In Transit|Cleared|Dis Honoured" : "Outstanding|Cleared|Returned");
}

void frmChequeRegister::process() {
    QRadioButton* selected = received() ? opnReceived_ : opnIssued_;
    selected->setFocus();
    Toolkit::SetStatusText(2, "Saving ...");
    const GridModel::Grid& grid = Flex_->grid();
    if (grid.rows() < 2 || grid.text(1, Col::ChequeDate).empty()) {
        Toolkit::ShowInformation("Unable to Process. No Records found.");
        Toolkit::SetStatusText(2, "");
        return;
    }
    SaveProcedure();
    (received() ? opnIssued_ : opnReceived_)->setEnabled(false);
}

bool frmChequeRegister::SaveProcedure() {
    const GridModel::Grid& grid = Flex_->grid();
    const Text::DateTime today = Text::DateTime::now().datePart();
    for (int row = 1; row < grid.rows(); ++row) {
        const std::string date = grid.text(row, Col::ChequeDate);
        if (date.empty()) break;
        const std::string status = grid.text(row, Col::Status);
        // An empty status is no decision: the item waits, as one set back to "In Transit" does.
        if (status.empty() || status == "In Transit") continue;
        const std::optional<Text::DateTime> due = Text::ParseDate(date);
        if (due && due->datePart() > today) {
            Toolkit::ShowInformation("This Cheque [ " + grid.text(row, Col::ChequeNo) + " ] can not be Clear before Cheque Date");
            continue;
        }
        if (!processRow(row)) return false;
    }
    return true;
}

bool frmChequeRegister::processRow(int row) {
    bool settled = false;
    if (!runSave(kProcedure, [&](Toolkit::SaveContext& save) { return settle(save, row, settled); })) return false;
    if (settled) {
        lblStatus_->setText("Processed");
        setProcessEnabled(false);
        Toolkit::SetStatusText(2, "Processed.");
    }
    return true;
}

// Every status move goes through the library's, which refuses a final status: two users cannot
// settle one item twice.
bool frmChequeRegister::settle(Toolkit::SaveContext& save, int row, bool& settled) {
    const GridModel::Grid& grid = Flex_->grid();
    const std::string pdcNo = grid.text(row, Col::PDCNo);
    const std::string status = grid.text(row, Col::Status);
    if (save.db.query("SELECT 1 FROM PDC_Master WHERE PDCNo = ?", {pdcNo}).empty()) return true;
    const auto refuse = [&save](std::string text, bool recorded) {
        save.afterRefusal([text = std::move(text), recorded](Db::Connection&) {
            if (recorded)
                Toolkit::ReportError(kModule, kProcedure, text);
            else
                Toolkit::ShowInformation(text);
        });
        return false;
    };
    AMBBank::PDC pdc;
    pdc.AdoConnectionObject = &save.db;
    pdc.PDCNo = pdcNo;
    pdc.Status = status;
    pdc.LastUpdate = clickTime_;
    if (!pdc.Update_Status()) return refuse(pdc.ErrDesc(), true);
    if (status == "Cleared") {
        pdc.Cleared = "Yes";
        if (!pdc.Update_Cleared()) return refuse(pdc.ErrDesc(), true);
    }
    AMBBank::ChequeRegister cheque;
    cheque.AdoConnectionObject = &save.db;
    cheque.PDCNo = pdcNo;
    cheque.LastUpdate = clickTime_;
    cheque.CreditCardName = grid.text(row, Col::CardName);
    cheque.CreditCardNo = grid.text(row, Col::CardNo);
    if (received() && !cheque.Cheque_Deposit_Ledger_Posting()) return refuse(cheque.ErrDesc(), false);
    if (!cheque.Cheque_Process()) return refuse(cheque.ErrDesc(), true);
    settled = true;
    return true;
}

void frmChequeRegister::ClearAll() {
    Init();
    for (QRadioButton* option : {opnIssued_, opnReceived_}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setEnabled(true);
    }
    lblStatus_->clear();
    Toolkit::SetStatusText(2, "");
    setProcessEnabled(true);
}

void frmChequeRegister::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportFailure(kModule, procedure, error, true);
}

void frmChequeRegister::done(int result) {
    lblStatus_->clear();
    Toolkit::SetStatusText(2, "");
    DocumentForm::done(result);
}

}  // namespace Bank
