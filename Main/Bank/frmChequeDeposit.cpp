#include "Main/Bank/frmChequeDeposit.h"

#include <QLabel>

#include <map>

#include "Components/AMBBank/ChequeDeposit.h"
#include "Main/Bank/ChequeGrids.h"
#include "Main/Bank/ChequeItems.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace Bank {
namespace {

using Toolkit::FormAction;
using Toolkit::Program;
namespace DepCol = DepositColumn;

const ChequeFormText kDeposit{"frmChequeDeposit", "Bank Deposit", "Process Cheque Deposits", "Clear All", "Clos&e",
                              "AMB.ChequeDeposit"};

// The bank accounts of the current company and branch, by the bank's name.
Toolkit::ComboDescriptor depositBanks() {
    Toolkit::ComboDescriptor list{.table = "Bank_List",
                                  .codeColumn = "Account_No",
                                  .nameColumn = "Bank_Name",
                                  .order = "Bank_Name, Bank_Account_No, Account_No",
                                  .extraColumn = "Bank_Account_No"};
    list.filter = "Company_Prefix = ? AND Branch_Prefix = ?";
    list.filterValues = [] {
        const auto& g = Program().Globals;
        return Db::Params{g.CompanyPrefix, g.BranchPrefix};
    };
    return list;
}

// The deposit banks as the column's drop-down: accounts at one bank, or of no bank name, are told
// apart by their account number at the bank.
std::vector<Toolkit::ComboEntry> fillDepositBanks(GridModel::Grid& grid, int column) {
    std::vector<Toolkit::ComboEntry> banks = Toolkit::ReadComboEntries(depositBanks());
    std::map<std::string, int> accountsAt;
    for (const Toolkit::ComboEntry& bank : banks) ++accountsAt[bank.name];
    std::string names;
    for (Toolkit::ComboEntry& bank : banks) {
        if (bank.name.empty()) bank.name = bank.extra;
        else if (accountsAt[bank.name] > 1) bank.name += " - " + bank.extra;
        names += (names.empty() ? "" : "|") + bank.name;
    }
    grid.setComboList(column, names);
    return banks;
}

}  // namespace

frmChequeDeposit::frmChequeDeposit(QWidget* parent)
    : ChequeForm(kDeposit, parent),
      DTPDate_(addField<Toolkit::DateField>("DTPDate", "Deposit Date")),
      lblCaption_(new QLabel("Cheques to be deposited", this)) {
    lblCaption_->setObjectName("lblCaption");
    lblCaption_->setAlignment(Qt::AlignRight);
    addContent(*lblCaption_);
    flex().BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex().AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    onProcess([this] { process(); });
    onClear([this] { ClearAll(); });
    Init();
    DisplayReceivedCheques();
    finishLayout();
}

void frmChequeDeposit::Init() {
    Toolkit::GenerateFlexGrid("Cheque Deposit", flex());
    if (flex().grid().columns() > DepCol::Tick) flex().grid().setColumnType(DepCol::Tick, GridModel::ColumnType::Boolean);
}

void frmChequeDeposit::DisplayReceivedCheques() {
    GridModel::Grid& grid = flex().grid();
    std::vector<ChequeItem> items;
    try {
        items = ReadChequeItems(ChequeList::Deposit);
    } catch (const std::exception&) {
        // A list that cannot be read shows none.
    }
    if (!items.empty() && grid.columns() > DepCol::PDCNo) {
        grid.setRows(static_cast<int>(items.size()) + 1);
        for (size_t i = 0; i < items.size(); ++i) {
            const ChequeItem& item = items[i];
            const int row = static_cast<int>(i) + 1;
            grid.setText(row, DepCol::Tick, "False");
            grid.setText(row, DepCol::DocumentNo, item.documentIdentity());
            grid.setText(row, DepCol::ChequeNo, item.chequeNo);
            grid.setText(row, DepCol::ChequeDate, item.chequeDate());
            grid.setText(row, DepCol::CardName, item.cardName);
            grid.setText(row, DepCol::CardNo, item.cardNo);
            grid.setText(row, DepCol::Amount, item.amount());
            grid.setText(row, DepCol::DrawnOn, item.drawnOn);
            grid.setText(row, DepCol::PartyCode, item.partyCode());
            grid.setText(row, DepCol::PartyName, item.partyName);
            grid.setText(row, DepCol::PDCNo, item.pdcNo);
        }
        grid.setCurrentCell(1, DepCol::PartyName);
        // A click ticks a cheque or opens the bank list, as in the other grids.
        grid.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    }
    lblCaption_->setText(QString("Cheques to be deposited  : %1").arg(items.size()));
    loaded_ = true;
    DTPDate_.setValue(Text::DateTime::now().datePart());
    setProcessEnabled(true);
    if (grid.columns() > DepCol::DepositBank) grid.setComboList(DepCol::DepositBank, "Bank");
}

bool frmChequeDeposit::hasItem(int row) const {
    const GridModel::Grid& grid = flex().grid();
    return !grid.text(row, DepCol::ChequeNo).empty() || !grid.text(row, DepCol::CardName).empty();
}

void frmChequeDeposit::beforeEdit(int row, int col, bool& cancel) {
    if (row < 1 || (col != DepCol::Tick && col != DepCol::DepositBank) || !hasItem(row)) {
        cancel = true;
        return;
    }
    if (col != DepCol::DepositBank) return;
    try {
        banks_ = fillDepositBanks(flex().grid(), DepCol::DepositBank);
    } catch (const std::exception&) {
        banks_.clear();
    }
    cancel = banks_.empty();
}

// The deposit bank keeps its ledger account in the cell's data; the cell shows its name.
void frmChequeDeposit::afterEdit(int row, int col) {
    if (!loaded_ || col != DepCol::DepositBank) return;
    GridModel::Grid& grid = flex().grid();
    std::string accountNo;
    for (const Toolkit::ComboEntry& bank : banks_)
        if (bank.name == grid.text(row, col)) {
            accountNo = bank.code;
            break;
        }
    grid.setCellData(row, col, accountNo);
}

bool frmChequeDeposit::ValidateDeposit() {
    const GridModel::Grid& grid = flex().grid();
    bool anyTicked = false;
    for (int row = 1; row < grid.rows() && !grid.text(row, DepCol::DocumentNo).empty(); ++row) {
        if (!grid.isTicked(row, DepCol::Tick)) continue;
        anyTicked = true;
        if (grid.cellData(row, DepCol::DepositBank).empty()) {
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
    statusLabel().setText("Processed");
    Toolkit::SetStatusText(2, "Processed");
}

bool frmChequeDeposit::SaveDeposit() {
    return runSave("Save Deposit", [this](Toolkit::SaveContext& save) { return depositTicked(save); });
}

bool frmChequeDeposit::depositTicked(Toolkit::SaveContext& save) {
    const GridModel::Grid& grid = flex().grid();
    const auto refuse = [&save](std::string message) {
        save.afterRefusal([message = std::move(message)](Db::Connection&) { Toolkit::ShowInformation(message); });
        return false;
    };
    for (int row = 1; row < grid.rows(); ++row) {
        if (!hasItem(row) || !grid.isTicked(row, DepCol::Tick)) continue;
        const std::string bank = grid.cellData(row, DepCol::DepositBank);
        if (bank.empty()) return refuse("Please select the Bank Name");
        const std::string pdcNo = grid.text(row, DepCol::PDCNo);
        if (save.db.query("SELECT 1 FROM PDC_Master WHERE PDCNo = ?", {pdcNo}).empty()) continue;
        std::string refusal;
        if (!AMBBank::DepositCheque(save.db,
                                    {.pdcNo = pdcNo, .bankAccountNo = bank, .day = DTPDate_.value(), .lastUpdate = clickTime()},
                                    refusal))
            return refuse(refusal);
    }
    return true;
}

void frmChequeDeposit::ClearAll() {
    flex().grid().clear(GridModel::ClearScope::Scrollable);
    DisplayReceivedCheques();
    DTPDate_.widget().setEnabled(true);
    statusLabel().clear();
    Toolkit::SetStatusText(2, "");
}

}  // namespace Bank
