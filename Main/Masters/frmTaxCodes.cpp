#include "Main/Masters/frmTaxCodes.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "Components/AMBSales/TaxCodes.h"
#include "Components/AMBSystem/Messages.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Masters/TaxFormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::FormAction;
namespace Column = AMBSales::TaxCodeGrid;

// The rates shown and stored: point decimals whatever the user's locale, so "7.50" reads back as 7.5.
std::string rateText(double rate) { return Text::FormatDecimal(rate, Toolkit::Program().Globals.PricingDigits); }

// The documents that record the tax code they use.
constexpr const char* kTaxedDocuments[] = {"Sales_Invoice_Master", "Cash_Memo_Master", "LPO_Master",
                                           "Cash_Purchase_Master"};

}  // namespace

frmTaxCodes::frmTaxCodes(QWidget* parent)
    : TaxMasterForm({"frmTaxCodes", "Tax Codes", "txtTaxCode", "imgTaxCode", Toolkit::MasterCounter::TaxCode, "Saving",
                     "TaxCodeMaster", "Tax_Code", "TaxCodeDetails", "TaxCode"},
                    parent),
      txtTaxDescription_(addField<Toolkit::TextField>("txtTaxDescription", "Description",
                                                      Toolkit::TextField::Options{.maxLength = 255})),
      txtTaxRate_(addField<Toolkit::TextField>("txtTaxRate", "Tax Rate", Toolkit::TextField::Options{.maxLength = 10})),
      chkDefault_(addField<Toolkit::TickField>("chkDefault", "Default")),
      cboTaxType_(*new QComboBox(this)),
      flex_(*new Toolkit::GridView(this)) {
    Toolkit::CaptionOf(*this, code_)->setObjectName("lblTaxCode");
    txtTaxRate_.box().setEnabled(false);
    txtTaxRate_.box().setAlignment(Qt::AlignRight);
    Toolkit::CaptionOf(*this, txtTaxRate_)->setObjectName("lblTaxRate");
    cboTaxType_.setObjectName("cboTaxType");
    cboTaxType_.addItems({"Sales", "Purchase"});
    cboTaxType_.setToolTip("Select the Voucher");
    addContent(cboTaxType_);
    flex_.setObjectName("Flex");
    addContent(flex_);
    flex_.BeforeEdit = [](int row, int col, bool& cancel) { cancel = row < 1 || col != Column::AuthorityCode; };
    flex_.CellButtonClick = [this](int row, int) { lookUpAuthority(row); };
    flex_.KeyDown = [this](int& keyCode, Qt::KeyboardModifiers) {
        refuseTypedRate(keyCode);
        removeRow(keyCode);
    };
    onAction(FormAction::New, [this] { clearing(); });
    onAction(FormAction::Save, [this] { saving(); });
    onAction(FormAction::Delete, [this] { deleting(); });
    Toolkit::SetFormPosition(*this);
    clearing();
}

void frmTaxCodes::layOutGrid() {
    Toolkit::GenerateFlexGrid("Tax Codes", flex_);
    flex_.grid().setComboList(Column::AuthorityCode, "...");
}

void frmTaxCodes::clearing() {
    layOutGrid();
    cboTaxType_.setCurrentIndex(0);
    for (Toolkit::Field* field :
         std::initializer_list<Toolkit::Field*>{&code_, &txtTaxDescription_, &txtTaxRate_, &chkDefault_})
        field->clear();
    showMode(false);
    Toolkit::SetStatusText(2, "New Record");
    clearStatus();
    setChanged(false);
    if (const auto captions = LoadTaxCaptions()) {
        Toolkit::CaptionOf(*this, code_)->setText(QString::fromStdString(captions->code));
        Toolkit::CaptionOf(*this, txtTaxRate_)->setText(QString::fromStdString(captions->rate));
        setWindowTitle(QString::fromStdString(captions->code));
    }
}

void frmTaxCodes::lookUp() {
    const auto& g = Toolkit::Program().Globals;
    try {
        if (!ShowTaxCodeLookup(this)) return;
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
        return;
    }
    showMode(true);
    code_.setText(g.Result1);
    txtTaxDescription_.setText(g.Result3);
    txtTaxRate_.setText(rateText(Text::Val(g.Result5)));
    cboTaxType_.setCurrentIndex(std::max(0, cboTaxType_.findText(QString::fromStdString(g.Result4))));
    showAuthorities();
    rememberShownRow();
}

void frmTaxCodes::showAuthorities() {
    const auto& g = Toolkit::Program().Globals;
    // Rows left from earlier work would otherwise be saved with this code.
    layOutGrid();
    AMBSales::TaxCodes code;
    code.CompanyPrefix = g.CompanyPrefix;
    code.BranchPrefix = g.BranchPrefix;
    code.TaxCode = Text::Trim(code_.text());
    code.Flex = &flex_.grid();
    code.ConnectionString = g.ConnectionString;
    if (code.GetTaxCodes()) chkDefault_.setValue(code.Default);
}

void frmTaxCodes::lookUpAuthority(int row) {
    const auto& g = Toolkit::Program().Globals;
    try {
        if (ShowAuthorityLookup(this) && row >= 1) {
            flex_.FinishEditing(true);
            GridModel::Grid& grid = flex_.grid();
            grid.setText(row, Column::AuthorityCode, g.Result1);
            grid.setText(row, Column::AuthorityName, g.Result3);
            grid.setText(row, Column::AuthorityRate, rateText(Text::Val(g.Result4)));
        }
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    workOutRate();
}

void frmTaxCodes::workOutRate() {
    const GridModel::Grid& grid = flex_.grid();
    double rate = 0;
    for (int row = 1; row < grid.rows() && !grid.text(row, Column::AuthorityCode).empty(); ++row)
        rate += grid.value(row, Column::AuthorityRate);
    txtTaxRate_.setText(rateText(rate));
}

// An authority's rate is its own, read with it: a figure typed over it is told, not dropped.
void frmTaxCodes::refuseTypedRate(int& keyCode) {
    const GridModel::Grid& grid = flex_.grid();
    const bool figure = (keyCode >= Qt::Key_0 && keyCode <= Qt::Key_9) || keyCode == Qt::Key_Period;
    if (!figure || grid.currentRow() < 1 || grid.currentColumn() != Column::AuthorityRate) return;
    keyCode = 0;
    Toolkit::ShowInformation("The rate is the tax authority's own: change it in Tax Authorities, or choose another "
                             "authority in this row.");
}

void frmTaxCodes::removeRow(int& keyCode) {
    GridModel::Grid& grid = flex_.grid();
    const int row = grid.currentRow();
    if (keyCode != Qt::Key_Delete || row < 1 || flex_.IsEditing()) return;
    if (Prompt::message(AMBSystem::Messages::DeleteMsg("Item"), Toolkit::Program().ProductTitle,
                        Prompt::Buttons::YesNo, Prompt::Icon::Question,
                        Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return;
    grid.removeRows(row);
    grid.appendRow();
    workOutRate();
}

bool frmTaxCodes::storeRecord(Db::Connection& db, const std::string& taxCode) {
    const auto& g = Toolkit::Program().Globals;
    AMBSales::TaxCodes code;
    code.CompanyPrefix = g.CompanyPrefix;
    code.BranchPrefix = g.BranchPrefix;
    code.TaxCode = taxCode;
    code.TaxDesc = txtTaxDescription_.trimmedText();
    code.TaxRate = Text::Val(txtTaxRate_.text());
    code.TaxTypeSP = cboTaxType_.currentText().toStdString();
    code.Default = chkDefault_.value();
    code.ConnectionString = g.ConnectionString;
    code.Flex = &flex_.grid();
    code.AdoDBConnectionObject = &db;
    if (code.SaveTaxCodes()) return true;
    Toolkit::ShowInformation(code.ErrDesc());
    return false;
}

void frmTaxCodes::deleting() {
    const std::string code = storedCode();
    const bool deleted = runSave([&](Toolkit::SaveContext& context) {
        for (const char* table : kTaxedDocuments)
            if (Toolkit::DocumentsHold(context.db, table, "TaxCode", code)) {
                Toolkit::ShowInformation("Cannot delete due to existing transactions");
                return false;
            }
        context.db.execute("DELETE FROM TaxCodeMaster WHERE Tax_Code = ?", {code});
        context.db.execute("DELETE FROM TaxCodeDetails WHERE TaxCode = ?", {code});
        return true;
    });
    if (!deleted) return;
    clearing();
    txtTaxDescription_.focusAndSelect();
}

}  // namespace Masters
