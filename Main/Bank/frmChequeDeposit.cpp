#include "Main/Bank/frmChequeDeposit.h"

#include <QLabel>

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
#include "Platform/Text/Strings.h"

namespace Bank {
namespace {

using Toolkit::FormAction;
using Toolkit::Program;
namespace Col = DepositColumn;

constexpr const char* kModule = "AMB.ChequeDeposit";

// The bank accounts of the current company and branch, by ledger account name.
Toolkit::ComboDescriptor depositBanks() {
    Toolkit::ComboDescriptor list{.table = "Bank_List", .codeColumn = "Account_No", .nameColumn = "Account_Name"};
    list.filter = "Company_Prefix = ? AND Branch_Prefix = ?";
    list.filterValues = [] {
        const auto& g = Program().Globals;
        return Db::Params{g.CompanyPrefix, g.BranchPrefix};
    };
    list.order = "Account_Name, Account_No";
    return list;
}

}  // namespace

frmChequeDeposit::frmChequeDeposit(QWidget* parent)
    : DocumentForm("frmChequeDeposit", "Bank Deposit", parent),
      DTPDate_(addField<Toolkit::DateField>("DTPDate", "Deposit Date")),
      lblCaption_(new QLabel("Cheques to be deposited", this)),
      lblStatus_(nullptr),
      Flex_(new Toolkit::GridView(this)) {
    declareActions({{FormAction::Process, "&Process", "Process Cheque Deposits"},
                    {FormAction::New, "&Clear", "Clear All"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    lblCaption_->setObjectName("lblCaption");
    lblCaption_->setAlignment(Qt::AlignRight);
    Flex_->setObjectName("Flex");
    addContent(*lblCaption_);
    addContent(*Flex_);
    Flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    Flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    Toolkit::HookSpelling(*this, *Flex_);
    onAction(FormAction::Process, [this] {
        clickTime_ = Text::DateTime::now();
        process();
    });
    onAction(FormAction::New, [this] {
        clickTime_ = Text::DateTime::now();
        ClearAll();
    });
    Init();
    DisplayReceivedCheques();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 10);
}

void frmChequeDeposit::Init() {
    Toolkit::GenerateFlexGrid("Cheque Deposit", *Flex_);
    if (Flex_->grid().columns() > Col::Tick) Flex_->grid().setColumnType(Col::Tick, GridModel::ColumnType::Boolean);
}

bool frmChequeDeposit::actionAllowed(FormAction action) const {
    if (action == FormAction::Process) return processEnabled_;
    return DocumentForm::actionAllowed(action);
}

void frmChequeDeposit::setProcessEnabled(bool enabled) {
    processEnabled_ = enabled;
    updateActions();
}

void frmChequeDeposit::DisplayReceivedCheques() {
    GridModel::Grid& grid = Flex_->grid();
    std::vector<ChequeItem> items;
    try {
        items = ReadChequeItems(ChequeList::Deposit);
    } catch (const std::exception&) {
        // A list that cannot be read shows none.
    }
    if (!items.empty() && grid.columns() > Col::PDCNo) {
        grid.setRows(static_cast<int>(items.size()) + 1);
        for (size_t i = 0; i < items.size(); ++i) {
            const ChequeItem& item = items[i];
            const int row = static_cast<int>(i) + 1;
            grid.setText(row, Col::Tick, "False");
            grid.setText(row, Col::DocumentNo, item.documentIdentity());
            grid.setText(row, Col::ChequeNo, item.chequeNo);
            grid.setText(row, Col::ChequeDate, item.chequeDate());
            grid.setText(row, Col::CardName, item.cardName);
            grid.setText(row, Col::CardNo, item.cardNo);
            grid.setText(row, Col::Amount, item.amount());
            grid.setText(row, Col::DrawnOn, item.drawnOn);
            grid.setText(row, Col::PartyCode, item.partyCode());
            grid.setText(row, Col::PartyName, item.partyName);
            grid.setText(row, Col::PDCNo, item.pdcNo);
        }
        grid.setCurrentCell(1, Col::PartyName);
        grid.setEditMode(GridModel::EditMode::Keyboard);
    }
    lblCaption_->setText(QString("Cheques to be deposited  : %1").arg(items.size()));
    loaded_ = true;
    DTPDate_.setValue(Text::DateTime::now().datePart());
    setProcessEnabled(true);
    if (grid.columns() > Col::DepositBank) grid.setComboList(Col::DepositBank, "Bank");
}

bool frmChequeDeposit::hasItem(int row) const {
    const GridModel::Grid& grid = Flex_->grid();
    return !grid.text(row, Col::ChequeNo).empty() || !grid.text(row, Col::CardName).empty();
}

void frmChequeDeposit::beforeEdit(int row, int col, bool& cancel) {
    if (row < 1 || (col != Col::Tick && col != Col::DepositBank) || !hasItem(row)) {
        cancel = true;
        return;
    }
    if (col != Col::DepositBank) return;
    try {
        banks_ = Toolkit::FillGridColumnList(Flex_->grid(), Col::DepositBank, depositBanks());
    } catch (const std::exception&) {
        banks_.clear();
    }
    cancel = banks_.empty();
}

// The deposit bank keeps its ledger account in the cell's data; the cell shows its name.
void frmChequeDeposit::afterEdit(int row, int col) {
    if (!loaded_ || col != Col::DepositBank) return;
    GridModel::Grid& grid = Flex_->grid();
    std::string accountNo;
    for (const Toolkit::ComboEntry& bank : banks_)
        if (bank.name == grid.text(row, col)) {
            accountNo = bank.code;
            break;
        }
    grid.setCellData(row, col, accountNo);
}

bool frmChequeDeposit::ValidateDeposit() {
    const GridModel::Grid& grid = Flex_->grid();
    bool anyTicked = false;
    for (int row = 1; row < grid.rows() && !grid.text(row, Col::DocumentNo).empty(); ++row) {
        if (!grid.isTicked(row, Col::Tick)) continue;
        anyTicked = true;
        if (grid.cellData(row, Col::DepositBank).empty()) {
            Toolkit::ShowInformation("Choose the Deposit Bank for selected cheques");
            return false;
        }
    }
    if (!anyTicked) Toolkit::ShowInformation("Select the Cheques for processing.");
    return anyTicked;
}

void frmChequeDeposit::process() {
    DTPDate_.widget().setFocus();
    if (!ValidateDeposit()) return;
    Toolkit::SetStatusText(2, "Processing ...");
    if (!SaveDeposit()) {
        Toolkit::SetStatusText(2, "");
        return;
    }
    setProcessEnabled(false);
    loaded_ = false;
    DTPDate_.widget().setEnabled(false);
    lblStatus_->setText("Processed");
    Toolkit::SetStatusText(2, "Processed");
}

bool frmChequeDeposit::SaveDeposit() {
    return runSave("Save Deposit", [this](Toolkit::SaveContext& save) { return depositTicked(save); });
}

bool frmChequeDeposit::depositTicked(Toolkit::SaveContext& save) {
    const GridModel::Grid& grid = Flex_->grid();
    const Text::DateTime today = Text::DateTime::now().datePart();
    const auto refuse = [&save](std::string message) {
        save.afterRefusal([message = std::move(message)](Db::Connection&) { Toolkit::ShowInformation(message); });
        return false;
    };
    for (int row = 1; row < grid.rows(); ++row) {
        if (!hasItem(row) || !grid.isTicked(row, Col::Tick)) continue;
        const std::string pdcNo = grid.text(row, Col::PDCNo);
        const std::string chequeNo = grid.text(row, Col::ChequeNo);
        const Db::Recordset stored = save.db.query("SELECT PDCDueDate FROM PDC_Master WHERE PDCNo = ?", {pdcNo});
        if (!stored.empty() && stored["PDCDueDate"].toDateTime().datePart() > today)
            return refuse(" Sorry![ " + chequeNo + " ]You can not deposit before Cheque Date");
        const std::string bank = grid.cellData(row, Col::DepositBank);
        if (bank.empty()) return refuse("Please select the Bank Name");
        if (stored.empty()) continue;
        if (!DepositChequeItem(save.db, pdcNo, bank, DTPDate_.value().datePart(), clickTime_))
            return refuse("Cheque [ " + chequeNo + " ] is no longer waiting for deposit");
    }
    return true;
}

void frmChequeDeposit::ClearAll() {
    Flex_->grid().clear(GridModel::ClearScope::Scrollable);
    DisplayReceivedCheques();
    DTPDate_.widget().setEnabled(true);
    lblStatus_->clear();
    Toolkit::SetStatusText(2, "");
}

void frmChequeDeposit::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportFailure(kModule, procedure, error, true);
}

void frmChequeDeposit::done(int result) {
    Toolkit::SetStatusText(2, "");
    DocumentForm::done(result);
}

}  // namespace Bank
