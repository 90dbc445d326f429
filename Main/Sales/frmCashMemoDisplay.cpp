// A stored cash memo back on the form: the number and tax-code lookups and DisplayCashMemo.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBSales/CashMemo.h"
#include "Main/Sales/frmCashMemo.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace MemoCol = AMBSales::CashMemoGrid;
using Toolkit::Program;

// The memos of this company and branch.
const Toolkit::DocumentListLookup kCashMemos{
    .table = "Cash_Memo_Master",
    .numberColumn = "Cash_Memo_No",
    .numberHeading = "Cash Memo No",
    .identityColumn = "Cash_Memo_Identity",
    .dateColumn = "Cash_Memo_Date",
    .dateHeading = "Date",
    .nameColumn = "Customer_Name",
    .nameHeading = "Customer Name",
    .criteria = 2,
    .request = {.Caption = "Cash Memo Number Lookup", .DisplayName = "Cash Memos", .LookupName = {}},
    .processedColumn = "Process_Flag"};

// Finds an entry whatever its capitals or outer blanks: " cash " and "Cash" both compare as
// "CASH". The first match wins, and -1 means none, so callers test for >= 0 before they move a
// box.
int findUpper(const QComboBox& box, const std::string& text) {
    const QString wanted = Toolkit::ToQt(Text::UCase(Text::Trim(text)));
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).trimmed().toUpper() == wanted) return i;
    return -1;
}

}  // namespace

void frmCashMemo::LookupCashMemo() {
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kCashMemos, this);
    if (number) {
        NewRecord();
        DisplayCashMemo(*number);
    }
    header_.lookup.showClosed();
}

// Rate and description come only from the lookup (or a stored memo): typing a code looks nothing up.
void frmCashMemo::LookupTaxCode() {
    // Without a pick the form is neither marked as changed nor worked out again.
    if (!Toolkit::PickTaxCode("Sales", this, {txtTaxCode_, txtTaxDescription_, txtTaxRate_})) return;
    setChanged(true);
    // A new rate changes the tax but no line, so the footer is worked out without summing the
    // lines again.
    NetTotal(Toolkit::DiscountDriver::HomePercent);
    imgTaxCode_.showClosed();
}

// Opens a document by the name of a member; any other name is passed over without a message.
void frmCashMemo::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayCashMemo") DisplayCashMemo(documentNo);
}

// The memo's lines are read into a grid of their own first: a memo that cannot be read changes
// nothing, and one that can replaces every line the form showed.
void frmCashMemo::DisplayCashMemo(const std::string& cashMemoNo) {
    const auto& g = Program().Globals;
    // Row 0 is the heading, so two rows are the least that can hold a line: a form grid of 1 row
    // gives 2 here, one of 30 gives 30.
    GridModel::Grid loaded(std::max(2, flex_->grid().rows()), MemoCol::Columns);
    AMBSales::CashMemo memo;
    try {
        memo.ADOConnectionString = g.ConnectionString;
        memo.CompanyPrefix = g.CompanyPrefix;
        memo.CashMemoNo = cashMemoNo;
        // The memo gets a pointer to the local grid, which is declared before it and so outlives
        // it.
        memo.CMGridName = &loaded;
        if (!memo.Get_CashMemo()) {
            Toolkit::ReportError(kCashMemoModule, "Display CashMemo", memo.ErrDesc());
            return;
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kCashMemoModule, "Display CashMemo", error, true);
        return;
    }
    // Another company's or branch's memo is never shown here: a save would store it under ours.
    if (memo.CompanyPrefix != g.CompanyPrefix || memo.BranchPrefix != g.BranchPrefix) {
        Toolkit::ReportError(kCashMemoModule, "Display CashMemo", "Invlaid Cash Memo No");
        return;
    }
    // The form changes from here on, after every check has passed. Boxes filled below under a
    // condition, such as those of the cheque, otherwise keep what NewRecord left in them.
    NewRecord();
    GridModel::Grid& grid = flex_->grid();
    // The cells written below are stored values, not edits, so the lines are marked as loading
    // until the loop is done.
    lines_->setLoading(true);
    // Leaves at least one row under the loaded ones: 12 loaded rows need 13. The grid is never
    // made smaller here.
    if (grid.rows() < loaded.rows() + 1) grid.setRows(loaded.rows() + 1);
    for (int row = 1; row < loaded.rows(); ++row) {
        for (int col = 0; col < MemoCol::Columns && col < grid.columns(); ++col)
            grid.setText(row, col, loaded.text(row, col));
        if (lines_->isBlank(row)) continue;
        // The description sits behind the name as cell data, as itemEntered keeps it, and is read
        // from the item's card rather than from the memo.
        grid.setCellData(row, MemoCol::ItemName,
                         Toolkit::GetFldValue("Item_Master", "Description", "Item_Code", lines_->itemCode(row)));
        if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_->itemCode(row)))
            lines_->shadeLocation(row, *type == 0);
    }
    lines_->setLoading(false);

    if (!memo.ReferenceDocumentName.empty())
        if (const int kind = cboSelection_->findText(Toolkit::ToQt(memo.ReferenceDocumentName)); kind >= 0)
            cboSelection_->setCurrentIndex(kind);
    // The box shows the number without its first seven characters, "ABCDEFG15" as "15"; txtCMNo_
    // keeps it whole.
    header_.identity->setText(Toolkit::ToQt(Toolkit::TextAfter(memo.CashMemoNo, 7)));
    txtCMNo_->setText(Toolkit::ToQt(memo.CashMemoNo));
    header_.date.setValue(memo.CashMemoDate);
    endDate_ = memo.CashMemoEndDate;
    // The box holds the code without its two-character prefix, because GetUnitDetails puts
    // companyPrefix() in front again when it asks for a price.
    customer_.code.setText(Toolkit::TextAfter(memo.CustomerCode, 2));
    customer_.name.setText(memo.CustomerName);
    if (!memo.ReferenceNo.empty()) txtDocumentNo_->setText(Toolkit::ToQt(memo.ReferenceNo));
    txtDocumentPrefix_->setText(Toolkit::ToQt(memo.ReferencePrefix));
    // A payment type that is not in the list leaves the box as it stands.
    if (const int type = findUpper(*cboPayType_, memo.PaymentType); type >= 0) cboPayType_->setCurrentIndex(type);
    const std::string payType = Text::UCase(memo.PaymentType);
    if (payType == "CHEQUE") {
        txtChequeNo_->setText(Toolkit::ToQt(memo.ChequeNo));
        txtBank_->setText(Toolkit::ToQt(memo.ChequeBank));
        dtpChequeDate_->setDate(QDate(memo.ChequeDate.year(), memo.ChequeDate.month(), memo.ChequeDate.day()));
    }
    if (payType == "CREDIT CARD")
        if (const int card = findUpper(*card_->cards, memo.CreditCardName); card >= 0) {
            card_->cards->setCurrentIndex(card);
            // Names and codes are parallel lists, so both must move to the same index.
            card_->codes->setCurrentIndex(card);
        }
    // Set for every payment type, not just for a credit card.
    card_->number->setText(Toolkit::ToQt(memo.CreditCardNo));
    selectCurrency(memo.CurrencyCode);
    txtComments_->setPlainText(Toolkit::ToQt(memo.CashMemoComments));
    footer_->subTotal->setText(Toolkit::ToQt(Toolkit::AmountText(memo.CashMemoSubTotal)));
    lblFCSubTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(memo.CashMemoFCSubTotal)));
    footer_->discPercent->setText(Toolkit::ToQt(Toolkit::AmountText(memo.CashMemoDiscPercent)));
    // One stored percentage fills both percentage boxes, while the discount amounts are stored
    // separately.
    txtFcDiscPercent_.setText(Toolkit::AmountText(memo.CashMemoDiscPercent));
    txtFCDiscAmt_.setText(Toolkit::AmountText(memo.CashMemoFcDiscAmount));
    footer_->discAmount->setText(Toolkit::ToQt(Toolkit::AmountText(memo.CashMemoDiscAmount)));
    footer_->total->setText(Toolkit::ToQt(Toolkit::AmountText(memo.CashMemoTotalAmount)));
    lblFCNetTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(memo.CashMemoFCTotalAmount)));
    txtTaxRate_.setText(Toolkit::AmountText(memo.CashMemoTaxPercent));
    txtTaxAmount_.setText(Toolkit::AmountText(memo.CashMemoTaxAmount));
    txtTaxCode_.setText(Toolkit::TextAfter(memo.TaxCode, 4));
    txtTaxDescription_.setText(memo.TaxDescription);

    // beforeEdit and deleteLine refuse changes by this flag. It is set apart from the state shown
    // below, where cancelled goes before processed, so a memo that is both shows as cancelled and
    // still keeps the flag.
    processedOnScreen_ = memo.ProcessFlag;
    if (memo.CancelFlag) {
        showState(Toolkit::EntryState::Cancelled);
        Locking(true);
    } else if (memo.ProcessFlag) {
        showState(Toolkit::EntryState::Processed);
        Locking(true);
    } else {
        Locking(false);
        showState(Toolkit::EntryState::Saved);
    }
    // The footer shows what the lines give; what the form shows is the memo as stored.
    SumMemoLines();
    // The discount amount filled in above leads, not the percentage, whose rounding could shift
    // it: 10.00 off 300.00 is 3.33 percent at two decimals, which would give back 9.99.
    NetTotal(Toolkit::DiscountDriver::ShownAmount);
    // Comes last, so that nothing done while filling the form leaves the memo marked as changed.
    setChanged(false);
}

}  // namespace Sales
