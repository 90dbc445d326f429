// The storing half of the sales order: the checks before saving, Save, Process, printing, the
// lookups and a stored order shown again.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <optional>

#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Main/Sales/FooterBoxes.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Sales/frmSalesOrder.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ItemLines.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TakenNumbers.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace OrderCol = AMBSales::SalesOrderGrid;
using Toolkit::Program;

// The same code serves the prefix, the manual number, the search for taken numbers and the release
// of the prefix lock. They must agree, or a refused Process would release a prefix other than the
// one the order is numbered under.
constexpr const char* kOrderRight = "302";

const Toolkit::ManualNumberTexts kManualOrderNumber{"Please Enter Sales Order No",
                                                    "Please Enter Valid Numeric  Sales Order No ",
                                                    "Sales Order No Already Exists "};

// The orders of this company and branch.
const Toolkit::DocumentListLookup kOrders{
    .table = "Sales_Order_Master",
    .numberColumn = "Sales_Ord_No",
    .numberHeading = "Order No",
    .identityColumn = "Sales_Ord_Identity",
    .dateColumn = "Sales_Ord_Date",
    .dateHeading = "Order Date",
    .nameColumn = "Customer_Name",
    .nameHeading = "Customer Name",
    .criteria = 2,
    .request = {.Caption = "Sales Order Number Lookup", .DisplayName = "Sales Order", .LookupName = {}},
    .processedColumn = "Process_Flag"};

}  // namespace

// Stops at the first thing that is wrong and points the user at its box or cell. It changes
// nothing on the form, and SaveOrder runs it before any other step.
bool frmSalesOrder::Validation() {
    if (customer_.name.text().empty() || customer_.code.text().empty()) {
        Toolkit::Refuse(customer_.code, "Invalid Customer Details");
        return false;
    }
    // The user cannot type here: NewRecord fills the hidden box with the home currency's name, so
    // an empty box means that no such name is set.
    if (cboCurrency_->text().isEmpty()) {
        Toolkit::Refuse(*cboCurrency_, "Invalid Currency");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        // The first blank line ends the order. With rows 1 and 2 filled and row 3 blank, the two
        // are checked and the order passes; a blank row 1 means there are no lines at all and is
        // refused.
        if (lines_->isBlank(row)) {
            if (row > 1) return true;
            Toolkit::RefuseCell(*flex_, "Invalid Item Details", row, OrderCol::ItemCode);
            return false;
        }
        if (!(g.value(row, OrderCol::Qty) > 0)) {
            Toolkit::RefuseCell(*flex_, "Invalid Quantity", row, OrderCol::Qty);
            return false;
        }
        // A line without a price passes only when it is marked free of cost.
        if (!(g.value(row, OrderCol::UnitPrice) > 0) && g.value(row, OrderCol::FreeOfCost) == 0) {
            Toolkit::RefuseCell(*flex_, "Invalid Price", row, OrderCol::UnitPrice);
            return false;
        }
    }
    // Reached when no blank row ended the loop, that is, when the grid is filled down to its last
    // row.
    return true;
}

// Used by SaveOrder only. Process works on the order that was just stored, so it hands over the
// number and prefixes it needs instead of the whole header.
void frmSalesOrder::setHeader(AMBSales::SalesOrder& order) const {
    const auto& g = Program().Globals;
    order.ADOConnectionString = g.ConnectionString;
    order.CompanyPrefix = g.CompanyPrefix;
    order.BranchPrefix = g.BranchPrefix;
    order.DocumentPrefix = Toolkit::GetDocumentPrefix(kOrderRight, g.BranchPrefix);
    order.ForeignCurrencyFlag = false;
    order.SalesOrdDate = header_.date.value();
    order.CustomerCode = g.CompanyPrefix + customer_.code.trimmedText();
    order.CustomerName = customer_.name.trimmedText();
    // The customer's order number is set only when one was typed, while its date is handed over
    // either way. DisplayOrders therefore shows the date only if there is a number to go with it.
    if (!txtPONo_->trimmedText().empty()) order.CustomerPONo = txtPONo_->text();
    order.CustomerPODate = dtpPODate_->value();
    order.PaymentTerms = txtPaymentTerms_->text().toStdString();
    order.PaymentType = payType_->currentText().toStdString();
    order.SalesQuotNo = txtQuotationNo_->text().toStdString();
    order.SalesOrdComments = txtComments_->toPlainText().toStdString();
    order.SalesOrdDiscPercent = Toolkit::FigureOf(txtFcDiscPercent_);
    order.SalesOrdFCDiscAmount = Toolkit::FigureOf(txtFCDiscAmt_);
    order.CancelFlag = false;
    order.AllowCancelFlag = true;
    order.YearEndFlag = false;
    // The address of the form's grid, not a copy: the order works on the lines as they stand on
    // screen.
    order.OrderGridName = &flex_->grid();
    order.LastUpdate = lastUpdate();
    // Goes with the foreign currency flag set to false above: at a rate of 1, the foreign and the
    // home figures are the same.
    order.ExchangeRate = 1;
}

bool frmSalesOrder::SaveOrder() {
    if (!Validation()) return false;
    // Read once and kept, because a blank text here is what makes this a new order; the status
    // text, the choice of create or update and the final state all depend on it.
    const std::string number = Toolkit::TrimmedOf(*txtNumber_);
    AMBSales::SalesOrder order;
    setHeader(order);
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    const bool saved = runSave("Save Orders", [&](Toolkit::SaveContext& save) {
        order.AdoConnectionObject = &save.db;
        if (!number.empty()) order.SalesOrdNo = number;
        order.Shown = shownDocument();
        if (number.empty() ? order.Create_Order() : order.Update_Order()) return true;
        // The callback lets the refusal replace what is on screen with the stored order under the
        // number it is given.
        tellRefusal(save, AMBSales::SalesOrderTables, number, "Save Orders", order.ErrDesc(),
                    [this](const std::string& processed) { DisplayOrders(processed); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // The stored order is read back through DisplayOrders, which puts its number into the box.
    // That is what turns the next Save of the same order into an update.
    showStoredDocument([this](const std::string& stored) { DisplayOrders(stored); }, order.SalesOrdNo,
                       number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

bool frmSalesOrder::Process() {
    const auto& g = Program().Globals;
    // Set by the question for a number and used without a test in the last callback, which relies
    // on the question having returned true.
    std::optional<Toolkit::ManualNumber> manual;
    AMBSales::SalesOrder order;
    const bool processed = saveThenProcess(
        [this] { return SaveOrder(); },
        [&] {
            manual = Toolkit::AskManualNumber(kOrderRight, header_.identity->text().toStdString(), kManualOrderNumber,
                                              Toolkit::TakenInBranch("Sales_Order_Master", "Sales_Ord_No", kOrderRight));
            return manual.has_value();
        },
        "Process Orders",
        [&](Toolkit::SaveContext& save) {
            const std::string branch = Text::Trim(g.BranchPrefix);
            order.DocManualFlag = manual->manual;
            // Read only now, since the save step has just put the number of a new order into this
            // box.
            order.SalesOrdNo = Toolkit::TrimmedOf(*txtNumber_);
            order.ADOConnectionString = g.ConnectionString;
            order.AdoConnectionObject = &save.db;
            order.Shown = shownDocument();
            order.StockMovementPrefix = Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, branch);
            order.SalesLogPrefix = Toolkit::GetDocumentPrefix(Toolkit::kSalesLogRight, branch);
            // Process can make follow-up documents, each with a prefix of its own. "305" is the
            // code the sales invoice form uses as well, so both take the invoice prefix from the
            // same setting.
            order.DeliveryPrefix = Toolkit::GetDocumentPrefix("303", branch);
            order.CashMemoPrefix = Toolkit::GetDocumentPrefix("307", branch);
            order.InvoicePrefix = Toolkit::GetDocumentPrefix("305", branch);
            order.LastUpdate = lastUpdate();
            // The typed identity is passed on only for a manual number; otherwise the member is
            // left as it was.
            if (manual->manual) order.DocIdentity = manual->identity;
            if (order.Process_Order()) return true;
            const std::string prefix = Toolkit::GetDocumentPrefix(kOrderRight, g.BranchPrefix);
            // The lock on the prefix is released first, so it is not held while the error is being
            // reported. The prefix is captured by value because it is local to this callback,
            // whereas the order outlives it and can be held by reference.
            save.afterRefusal([&order, prefix](Db::Connection& db) {
                Toolkit::ReleasePrefixLock(db, prefix);
                Toolkit::ReportError(kSalesOrderModule, "Process Orders", order.ErrDesc());
            });
            return false;
        });
    if (!processed) return false;
    showStoredDocument([this](const std::string& stored) { DisplayOrders(stored); }, order.SalesOrdNo,
                       Toolkit::EntryState::Processed);
    return true;
}

// ---- lookups ----

void frmSalesOrder::LookupOrder() {
    // Closing the list without a choice leaves the current order on screen; the lookup image goes
    // back to closed in both cases.
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kOrders, this);
    if (number) DisplayOrders(*number);
    header_.lookup.showClosed();
}

// Only shown: no other step reads the location, and a new order keeps it.
void frmSalesOrder::LookupLocation() {
    auto& globals = Program().Globals;
    // The picker reports through shared globals. The flag is cleared beforehand so that an earlier
    // choice is not taken for this one, and again at the end so that the next lookup does not find
    // this one.
    globals.LookupSelected(false);
    // The unique_ptr owns the picker even after it is given a Qt parent below. It is destroyed
    // when the method ends, which also takes it off the parent's list, so it is not deleted twice.
    std::unique_ptr<QWidget> picker(Toolkit::Forms().create("frmLocationLookup"));
    auto* dialog = qobject_cast<QDialog*>(picker.get());
    if (!dialog) return;
    // The window flag has to be given again here: setParent on its own would turn the dialog into
    // a plain child drawn inside the form.
    dialog->setParent(this, Qt::Dialog);
    dialog->setWindowTitle("Location Lookup");
    dialog->exec();
    if (globals.LookupSelected()) {
        cboLocationID_->setText(Toolkit::ToQt(globals.Result1));
        cboLocationName_->setText(globals.Result2);
    }
    globals.LookupSelected(false);
}

// ---- a stored order ----

void frmSalesOrder::Display(std::string_view member, const std::string& documentNo) {
    // Opens a document by the name of a member; any other name is ignored without a message.
    if (member == "DisplayOrders") DisplayOrders(documentNo);
}

void frmSalesOrder::DisplayOrders(const std::string& orderNo) {
    NewRecord();
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    // Raised while the form is being filled from the stored order. Each way out must lower it
    // again: the order not found, the normal end and the exception.
    lines_->setLoading(true);
    try {
        AMBSales::SalesOrder order;
        order.ADOConnectionString = g.ConnectionString;
        order.SalesOrdNo = orderNo;
        // Get_Order writes the lines straight into the form's grid, which is why NewRecord has to
        // lay the grid out first.
        order.OrderGridName = &grid;
        if (!order.Get_Order()) {
            lines_->setLoading(false);
            // Clears whatever the failed read may already have put into the grid, so the user is
            // left with a new order.
            NewRecord();
            Toolkit::ReportError(kSalesOrderModule, "Display Orders", order.ErrDesc());
            return;
        }
        txtNumber_->setText(Toolkit::ToQt(order.SalesOrdNo));
        header_.identity->setText(Toolkit::ToQt(Toolkit::TextAfter(order.SalesOrdNo, 7)));
        header_.date.setValue(order.SalesOrdDate);
        txtPONo_->setText(order.CustomerPONo);
        if (!order.CustomerPONo.empty()) dtpPODate_->setValue(order.CustomerPODate);
        // Takes off the two characters of company prefix that codes are stored with: "01C100" is
        // shown as "C100". A code of two characters or fewer gives an empty box.
        customer_.code.setText(order.CustomerCode.size() > 2 ? order.CustomerCode.substr(2) : std::string());
        customer_.name.setText(order.CustomerName);
        txtComments_->setPlainText(Toolkit::ToQt(order.SalesOrdComments));
        footer_->subTotal->setText(Toolkit::ToQt(Toolkit::AmountText(order.SalesOrdSubTotal)));
        txtFCSubTotal_.setText(Toolkit::AmountText(order.SalesOrdFCSubTotal));
        txtFcDiscPercent_.setText(Toolkit::AmountText(order.SalesOrdDiscPercent));
        footer_->discPercent->setText(Toolkit::ToQt(Toolkit::AmountText(order.SalesOrdDiscPercent)));
        txtFCDiscAmt_.setText(Toolkit::AmountText(order.SalesOrdFCDiscAmount));
        footer_->discAmount->setText(Toolkit::ToQt(Toolkit::AmountText(order.SalesOrdDiscAmount)));
        footer_->total->setText(Toolkit::ToQt(Toolkit::AmountText(order.SalesOrdTotalAmount)));
        txtFCTotalAmt_.setText(Toolkit::AmountText(order.SalesOrdFCTotalAmount));
        IsDelivered = order.DeliveredFlag;
        IsInvoiced = order.InvoicedFlag;
        IsPaid = order.PaidFlag;
        txtPaymentTerms_->setText(Toolkit::ToQt(order.PaymentTerms));
        payType_->setCurrentIndex(1);
        // An order with any follow-up is locked even if it is not marked as processed; the
        // branches below can only add a lock, not lift this one.
        Locking(IsDelivered || IsInvoiced || IsPaid);
        flex_->setEnabled(true);
        std::string flags;
        if (IsDelivered) flags += "Delivered   ";
        if (IsInvoiced) flags += "Invoiced  ";
        if (IsPaid) flags += "Paid  ";
        // The flags are joined in a fixed order, so an order both delivered and paid shows
        // "Delivered   Paid  ". Without flags the text is cleared.
        Toolkit::SetStatusText(1, flags);
        IsProcessed = order.ProcessFlag;
        // Cancelled is tested first and wins over processed. Editing is switched off in the grid
        // itself because a cancelled order need not be processed, and beforeEdit would then not
        // turn its cells away on that ground.
        if (order.CancelFlag) {
            showState(Toolkit::EntryState::Cancelled);
            grid.setEditMode(GridModel::EditMode::None);
            Locking(true);
        } else if (order.ProcessFlag) {
            showState(Toolkit::EntryState::Processed);
            Locking(true);
        } else {
            showState(Toolkit::EntryState::Saved);
        }
        lines_->setLoading(false);
        // The stored lines worked out again, with their items' descriptions.
        for (int row = 1; row < grid.rows() && !Text::Trim(grid.text(row, OrderCol::ItemCode)).empty(); ++row) {
            entry_->settle(row, OrderCol::FCDiscAmount);
            // The description is read from the item master by item code and stored as cell data,
            // the same place lookupItem puts it.
            grid.setCellData(row, OrderCol::ItemName,
                             Toolkit::GetFldValue("item_master", "description", "item_code", lines_->itemCode(row)));
        }
        // Must stay after all the filling: setting the payment type and other fields marks the
        // order as changed, though the user has touched nothing.
        setChanged(false);
    } catch (const std::exception& error) {
        // Without this the form would stay in its loading state after a failure.
        lines_->setLoading(false);
        Toolkit::ReportError(kSalesOrderModule, "Display Orders", Toolkit::FailureText(error));
    }
}

}  // namespace Sales
