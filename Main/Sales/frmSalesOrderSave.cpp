// The storing half of the sales order: the checks before saving, Save, Process, printing, the
// lookups and a stored order shown again.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

#include "Components/AMBSales/SalesOrder.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Sales/frmSalesOrder.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ItemLines.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace Col = AMBSales::SalesOrderGrid;
using Toolkit::Program;

constexpr const char* kOrderModule = "AMB.SalesOrder";
constexpr const char* kOrderRight = "302";

const Toolkit::ManualNumberTexts kManualOrderNumber{"Please Enter Sales Order No",
                                                    "Please Enter Valid Numeric  Sales Order No ",
                                                    "Sales Order No Already Exists "};

const Toolkit::DocumentPrint kOrderPrint{.printKey = "SALES-ORDER",
                                         .masterTable = "Sales_Order_Master",
                                         .numberColumn = "Sales_Ord_No",
                                         .noNumberText = "Invalid Sales Order No",
                                         .notFoundText = "Sales Order No Not found ",
                                         .windowTitle = "Sales Order",
                                         .formulas = Toolkit::FormulaSet::DOC9};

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

QString q(const std::string& text) { return QString::fromStdString(text); }
double orderNumber(const QLineEdit& box) { return Text::Val(box.text().toStdString()); }
double orderNumber(const Toolkit::TextField& box) { return Text::Val(box.text()); }
std::string trimmedText(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }
std::string fromEighth(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }
std::string orderAmount(double value) { return Text::FormatDecimal(value, Program().Globals.AmountDigits); }

void refuseOrder(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
}

// A final number is taken when any stored order, of whatever company or branch, carries it from
// its 8th character on.
bool orderNumberTaken(const std::string& identity) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return !db->query("SELECT Sales_Ord_No FROM Sales_Order_Master WHERE SUBSTR(Sales_Ord_No, 8) = ?", {identity}).empty();
}

}  // namespace

void frmSalesOrder::refuseAt(const std::string& text, int row, int col) {
    refuseOrder(text);
    flex_->grid().setCurrentCell(row, col);
}

bool frmSalesOrder::Validation() {
    if (txtCustomerName_.text().empty() || txtCustomerCode_.text().empty()) {
        refuseOrder("Invalid Customer Details");
        txtCustomerCode_.box().setFocus();
        return false;
    }
    if (cboCurrency_->text().isEmpty()) {
        refuseOrder("Invalid Currency");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        if (lines_->isBlank(row)) {
            if (row > 1) return true;
            refuseAt("Invalid Item Details", row, Col::ItemCode);
            return false;
        }
        if (!(g.value(row, Col::Qty) > 0)) {
            refuseAt("Invalid Quantity", row, Col::Qty);
            return false;
        }
        if (!(g.value(row, Col::UnitPrice) > 0) && g.value(row, Col::FreeOfCost) == 0) {
            refuseAt("Invalid Price", row, Col::UnitPrice);
            return false;
        }
    }
    return true;
}

void frmSalesOrder::setHeader(AMBSales::SalesOrder& order) const {
    const auto& g = Program().Globals;
    order.ADOConnectionString = g.ConnectionString;
    order.CompanyPrefix = g.CompanyPrefix;
    order.BranchPrefix = g.BranchPrefix;
    order.DocumentPrefix = Toolkit::GetDocumentPrefix(kOrderRight, g.BranchPrefix);
    order.CurrencyCode = g.HomeCurrencyCode;
    order.ForeignCurrencyFlag = false;
    order.SalesOrdDate = dtpOrderDate_.value();
    order.CustomerCode = g.CompanyPrefix + txtCustomerCode_.trimmedText();
    order.CustomerName = txtCustomerName_.trimmedText();
    if (!txtPONo_.trimmedText().empty()) order.CustomerPONo = txtPONo_.text();
    order.CustomerPODate = dtpPODate_.value();
    order.PaymentTerms = txtPaymentTerms_->text().toStdString();
    order.PaymentType = cbopaytype_->currentText().toStdString();
    order.SalesQuotNo = txtQuotationNo_->text().toStdString();
    order.SalesOrdComments = txtComments_->toPlainText().toStdString();
    order.SalesOrdSubTotal = orderNumber(*txtSubTotal_);
    order.SalesOrdFCSubTotal = orderNumber(txtFCSubTotal_);
    order.SalesOrdDiscPercent = orderNumber(txtFcDiscPercent_);
    order.SalesOrdDiscAmount = orderNumber(*txtDiscAmt_);
    order.SalesOrdFCDiscAmount = orderNumber(txtFCDiscAmt_);
    order.SalesOrdTotalAmount = orderNumber(*txtTotalAmt_);
    order.SalesOrdFCTotalAmount = orderNumber(txtFCTotalAmt_);
    order.CancelFlag = false;
    order.AllowCancelFlag = true;
    order.YearEndFlag = false;
    order.OrderGridName = &flex_->grid();
    order.LastUpdate = lastUpdate();
    order.ExchangeRate = 1;
    order.AmtDig = g.AmountDigits;
}

bool frmSalesOrder::SaveOrder() {
    if (!Validation()) return false;
    const std::string number = trimmedText(*txtOrderNo_);
    AMBSales::SalesOrder order;
    setHeader(order);
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    const bool saved = runSave("Save Orders", [&](Toolkit::SaveContext& save) {
        order.AdoConnectionObject = &save.db;
        if (!number.empty()) order.SalesOrdNo = number;
        if (number.empty() ? order.Create_Order() : order.Update_Order()) return true;
        save.afterRefusal([&order](Db::Connection&) { Toolkit::ReportError(kOrderModule, "Save Orders", order.ErrDesc()); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    if (number.empty()) {
        txtOrderNo_->setText(q(order.SalesOrdNo));
        lblIdentity_->setText(q(fromEighth(order.SalesOrdNo)));
        IsDelivered = IsInvoiced = IsPaid = false;
        Locking(false);
    } else {
        Locking(IsInvoiced || IsDelivered || IsPaid);
    }
    showState(number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    flex_->setEnabled(true);
    setChanged(false);
    return true;
}

bool frmSalesOrder::Process() {
    const auto& g = Program().Globals;
    std::optional<Toolkit::ManualNumber> manual;
    AMBSales::SalesOrder order;
    const bool processed = saveThenProcess(
        [this] { return SaveOrder(); },
        [&] {
            manual = Toolkit::AskManualNumber(kOrderRight, lblIdentity_->text().toStdString(), kManualOrderNumber,
                                              orderNumberTaken);
            return manual.has_value();
        },
        "Process Orders",
        [&](Toolkit::SaveContext& save) {
            const std::string branch = Text::Trim(g.BranchPrefix);
            order.DocManualFlag = manual->manual;
            order.SalesOrdNo = trimmedText(*txtOrderNo_);
            order.ADOConnectionString = g.ConnectionString;
            order.AdoConnectionObject = &save.db;
            order.StockMovementPrefix = Toolkit::GetDocumentPrefix("2003", branch);
            order.SalesLogPrefix = Toolkit::GetDocumentPrefix("2001", branch);
            order.DeliveryPrefix = Toolkit::GetDocumentPrefix("303", branch);
            order.CashMemoPrefix = Toolkit::GetDocumentPrefix("307", branch);
            order.InvoicePrefix = Toolkit::GetDocumentPrefix("305", branch);
            order.LastUpdate = lastUpdate();
            order.OnlineFlag = g.OnLineFlag;
            order.AmtDig = g.AmountDigits;
            if (manual->manual) order.DocIdentity = manual->identity;
            if (order.Process_Order()) return true;
            const std::string prefix = Toolkit::GetDocumentPrefix(kOrderRight, g.BranchPrefix);
            save.afterRefusal([&order, prefix](Db::Connection& db) {
                Toolkit::ReleasePrefixLock(db, prefix);
                Toolkit::ReportError(kOrderModule, "Process Orders", order.ErrDesc());
            });
            return false;
        });
    if (!processed) return false;
    txtOrderNo_->setText(q(order.SalesOrdNo));
    lblIdentity_->setText(q(fromEighth(order.SalesOrdNo)));
    showState(Toolkit::EntryState::Processed);
    IsProcessed = true;
    return true;
}

void frmSalesOrder::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kOrderPrint, trimmedText(*txtOrderNo_), "SalesOrder.rpt", mode, RunReport);
}

// ---- lookups ----

void frmSalesOrder::LookupOrder() {
    std::optional<std::string> number;
    try {
        number = Toolkit::LookupDocumentNumber(kOrders, this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (number) DisplayOrders(*number);
    imgOrderNo_.showClosed();
}

void frmSalesOrder::LookupCustomer() {
    std::optional<Toolkit::PickedParty> picked;
    try {
        picked = Toolkit::LookupActiveCustomer(this, "Customer ID Lookup");
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (picked) {
        txtCustomerCode_.setText(picked->code);
        CustomerDisplay(Program().Globals.CompanyPrefix + picked->code);
    }
    imgCustomerCode_.showClosed();
}

// Only shown: no other step reads the location, and a new order keeps it.
void frmSalesOrder::LookupLocation() {
    auto& globals = Program().Globals;
    globals.LookupSelected(false);
    std::unique_ptr<QWidget> picker(Toolkit::Forms().create("frmLocationLookup"));
    auto* dialog = qobject_cast<QDialog*>(picker.get());
    if (!dialog) return;
    dialog->setParent(this, Qt::Dialog);
    dialog->setWindowTitle("Location Lookup");
    dialog->exec();
    if (globals.LookupSelected()) {
        cboLocationID_->setText(q(globals.Result1));
        cboLocationName_.setText(globals.Result2);
    }
    globals.LookupSelected(false);
}

// ---- a stored order ----

void frmSalesOrder::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayOrders") DisplayOrders(documentNo);
}

void frmSalesOrder::DisplayOrders(const std::string& orderNo) {
    NewRecord();
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    lines_->setLoading(true);
    try {
        AMBSales::SalesOrder order;
        order.ADOConnectionString = g.ConnectionString;
        order.SalesOrdNo = orderNo;
        order.OrderGridName = &grid;
        if (!order.Get_Order()) {
            lines_->setLoading(false);
            NewRecord();
            Toolkit::ReportError(kOrderModule, "Display Orders", order.ErrDesc());
            return;
        }
        txtOrderNo_->setText(q(order.SalesOrdNo));
        lblIdentity_->setText(q(fromEighth(order.SalesOrdNo)));
        dtpOrderDate_.setValue(order.SalesOrdDate);
        txtPONo_.setText(order.CustomerPONo);
        if (!order.CustomerPONo.empty()) dtpPODate_.setValue(order.CustomerPODate);
        txtCustomerCode_.setText(order.CustomerCode.size() > 2 ? order.CustomerCode.substr(2) : std::string());
        txtCustomerName_.setText(order.CustomerName);
        txtComments_->setPlainText(q(order.SalesOrdComments));
        txtSubTotal_->setText(q(orderAmount(order.SalesOrdSubTotal)));
        txtFCSubTotal_.setText(orderAmount(order.SalesOrdFCSubTotal));
        txtFcDiscPercent_.setText(orderAmount(order.SalesOrdDiscPercent));
        txtDiscPercent_->setText(q(orderAmount(order.SalesOrdDiscPercent)));
        txtFCDiscAmt_.setText(orderAmount(order.SalesOrdFCDiscAmount));
        txtDiscAmt_->setText(q(orderAmount(order.SalesOrdDiscAmount)));
        txtTotalAmt_->setText(q(orderAmount(order.SalesOrdTotalAmount)));
        txtFCTotalAmt_.setText(orderAmount(order.SalesOrdFCTotalAmount));
        IsDelivered = order.DeliveredFlag;
        IsInvoiced = order.InvoicedFlag;
        IsPaid = order.PaidFlag;
        txtPaymentTerms_->setText(q(order.PaymentTerms));
        cbopaytype_->setCurrentIndex(1);
        Locking(IsDelivered || IsInvoiced || IsPaid);
        flex_->setEnabled(true);
        std::string flags;
        if (IsDelivered) flags += "Delivered   ";
        if (IsInvoiced) flags += "Invoiced  ";
        if (IsPaid) flags += "Paid  ";
        Toolkit::SetStatusText(1, flags);
        IsProcessed = order.ProcessFlag;
        if (!order.ProcessFlag && !order.CancelFlag) {
            showState(Toolkit::EntryState::Saved);
        } else if (order.ProcessFlag) {
            showState(Toolkit::EntryState::Processed);
            Locking(true);
        }
        lines_->setLoading(false);
        // The stored lines worked out again, with their items' descriptions.
        for (int row = 1; row < grid.rows() && !Text::Trim(grid.text(row, Col::ItemCode)).empty(); ++row) {
            entry_->settle(row, Col::FCDiscAmount);
            grid.setCellData(row, Col::ItemName,
                             Toolkit::GetFldValue("item_master", "description", "item_code", lines_->itemCode(row)));
        }
        setChanged(false);
    } catch (const std::exception& error) {
        lines_->setLoading(false);
        Toolkit::ReportError(kOrderModule, "Display Orders", Toolkit::FailureText(error));
    }
}

}  // namespace Sales
