// The frame of the goods received note: its controls, a new note, locking, the grid's layout, the
// order pick-up and the received quantities with the totals that follow them.

#include "Main/Purchase/frmGRN.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/ReceivedOrderLine.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace GRNCol = AMBPurchase::GRNGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kGRNLayout = "GRN";

const Toolkit::DocumentDescription kNote{.objectName = "frmGRN",
                                         .caption = "Purchase Receive",
                                         .documentName = "Purchase Receive",
                                         .module = "AMB.GRN",
                                         .printKey = "GOODS-RECEIVED-NOTE",
                                         .saveQuestionName = "GRN"};

int amountDigits() { return Program().Globals.AmountDigits; }

}  // namespace

frmGRN::frmGRN(QWidget* parent)
    : DocumentEntryForm(kNote, parent),
      fraLPO_(new QGroupBox("GRN", this)),
      header_(*fraLPO_),
      lblIdentity_(Toolkit::BoxedLabel(*fraLPO_, "lblIdentity")),
      ImgGRNNo_((header_.addRow(*lblIdentity_, "No."), Toolkit::AddLookupBeside(header_, "ImgGRNNo"))),
      DTPGRNDate_(addField<Toolkit::DateField>(header_, "DTPGRNDate", "Date")),
      txtRefNo_(addField<TextField>(header_, "txtRefNo", "Ref. No.", TextField::Options{.maxLength = 15})),
      DTPRefDate_(addField<Toolkit::DateField>(header_, "DTPRefDate", "Ref. Date")),
      fraVendor_(new QGroupBox("Vendor ", this)),
      vendor_(*fraVendor_),
      lblOrderNo_(Toolkit::BoxedLabel(*fraVendor_, "lblOrderNo")),
      ImgOrderLookup_((vendor_.addRow(*lblOrderNo_, "Order No."), Toolkit::AddLookupBeside(vendor_, "ImgOrderLookup"))),
      lblOrderDate_(Toolkit::BoxedLabel(*fraVendor_, "lblOrderDate")),
      lblVendorCode_((vendor_.addRow(*lblOrderDate_, "Date"), Toolkit::BoxedLabel(*fraVendor_, "lblVendorCode"))),
      txtVendorName_((vendor_.addRow(*lblVendorCode_, "Vendor"),
                      addField<TextField>(vendor_, "txtVendorName", "Name", TextField::Options{.maxLength = 100}))) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(12135), Toolkit::TwipsToPixels(7800));
    buildHeader();
    buildGrid();
    checksShownDocument(AMBPurchase::GRNTables, *txtGRNNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] {
        Toolkit::SetStatusText(2, "Saving...");
        if (!SaveGRN()) Toolkit::SetStatusText(2, "");
    });
    onButton(FormAction::Process, [this] { ProcessGRN(); });
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    setChanged(false);
    Toolkit::SetFormPosition(*this);
}

frmGRN::~frmGRN() = default;

void frmGRN::buildHeader() {
    txtVendorName_.box().setReadOnly(true);
    txtVendorName_.box().setStyleSheet("background-color: rgb(224, 224, 224)");
    txtComments_ = &Toolkit::CommentsBox(*this);
    vendor_.addRow(*txtComments_, "Comments");
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) setChanged(true);
    });
    for (auto* box : {&cboCurrency_, &cboCurrencyCode_}) {
        *box = new QComboBox(this);
        (*box)->hide();
    }
    cboCurrency_->setObjectName("cboCurrency");
    cboCurrencyCode_->setObjectName("cboCurrencyCode");
    txtGRNNo_ = &Toolkit::HiddenBox(*this, "txtGRNNo", 32767);
    txtOrderNo_ = &Toolkit::HiddenBox(*this, "txtOrderNo", 32767);
    lblSubTotal_ = &Toolkit::HiddenBox(*this, "lblSubTotal", 32767);
    lblFCSubTotal_ = &Toolkit::HiddenBox(*this, "lblFCSubTotal", 32767);
    connect(&ImgGRNNo_, &QToolButton::clicked, this, &frmGRN::LookupGRN);
    connect(&ImgOrderLookup_, &QToolButton::clicked, this, &frmGRN::LookupOrder);
    Toolkit::HookSpelling(*this, txtRefNo_.box());
    Toolkit::HookSpelling(*this, *txtComments_);
    addContent(*fraLPO_);
    addContent(*fraVendor_);
}

void frmGRN::buildGrid() {
    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    flex_->takeFigures({GRNCol::ReceivedQty, GRNCol::Price, GRNCol::Amount});
    addContent(*flex_);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->RowColChange = [this] { setChanged(true); };
    Toolkit::HookSpelling(*this, *flex_);
}

void frmGRN::layGridOut() {
    GridModel::Grid& g = flex_->grid();
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kGRNLayout, *flex_);
    if (g.columns() < GRNCol::Columns) g.setColumns(GRNCol::Columns);
    g.setColumnType(GRNCol::Tick, GridModel::ColumnType::Boolean);
    for (int col : {GRNCol::Tick, GRNCol::ItemCode, GRNCol::VendorItemCode})
        g.setColumnAlignment(col, GridModel::Alignment::LeftCentre);
    g.setPicture({0, 0}, "ImgGrid", GridModel::Alignment::CentreCentre);
    g.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    ColFormats();
}

void frmGRN::NewRecord() {
    loading_ = true;
    layGridOut();
    ImgGRNNo_.showClosed();
    ImgOrderLookup_.showClosed();
    showState(Toolkit::EntryState::New);
    for (QLabel* label : {lblIdentity_, lblOrderNo_, lblOrderDate_, lblVendorCode_}) label->clear();
    for (QLineEdit* box : {txtGRNNo_, txtOrderNo_}) box->clear();
    txtRefNo_.clear();
    txtVendorName_.clear();
    txtComments_->clear();
    DTPGRNDate_.clear();
    DTPRefDate_.clear();
    Locking(false);
    loading_ = false;
    setChanged(false);
}

// The digits and the tax code's rate the books now hold, and the note's figures worked out on
// them; the lines typed stay.
void frmGRN::followSetup() {
    ColFormats();
    if (!editable()) return;
    try {
        readBooksTaxRate(*Db::Connection::open(Program().Globals.ConnectionString));
    } catch (const std::exception& error) {
        Toolkit::ReportError("AMB.GRN", "followSetup", Toolkit::FailureText(error));
    }
    TotalAmount();
}

void frmGRN::readBooksTaxRate(Db::Connection& db) {
    const Db::Value rate = db.scalar("SELECT Tax_Rate FROM TaxCodeMaster WHERE Tax_Code = ?", {Text::Trim(taxCode_)});
    if (!rate.isNull()) taxRate_ = rate.toDouble();
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row)
        if (!Text::Trim(g.text(row, GRNCol::ItemName)).empty()) g.setText(row, GRNCol::TaxRate, Text::CStr(taxRate_));
}

void frmGRN::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (QWidget* widget : std::initializer_list<QWidget*>{txtGRNNo_, txtOrderNo_, &txtRefNo_.box(), &DTPRefDate_.widget(),
                                                           &DTPGRNDate_.widget(), txtComments_, &ImgOrderLookup_})
        widget->setEnabled(!flag);
}

void frmGRN::ColFormats() {
    const auto& globals = Program().Globals;
    GridModel::Grid& g = flex_->grid();
    for (int col = GRNCol::UnitQty; col <= GRNCol::OutstandingQty; ++col)
        g.setColumnFormat(col, Toolkit::ColumnPattern(globals.QtyDigits));
    flex_->setQuantityColumns({GRNCol::ReceivedQty}, globals.QtyDigits);
    for (int col : {GRNCol::Price, GRNCol::Amount})
        g.setColumnFormat(col, Toolkit::ColumnPattern(globals.PricingDigits));
    for (int col : {GRNCol::HiddenPrice, GRNCol::HiddenAmount})
        g.setColumnFormat(col, Toolkit::ColumnPattern(globals.AmountDigits));
}

// ---- the order ----

void frmGRN::LookupOrder() {
    std::optional<OpenOrder> order;
    try {
        order = LookupOpenOrder(this);
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
    ImgOrderLookup_.showClosed();
    if (!order) return;
    // What was typed for a new note stays when its order is picked.
    const bool fresh = Toolkit::TrimmedOf(*txtGRNNo_).empty();
    const std::string refNo = txtRefNo_.text();
    const Text::DateTime refDate = DTPRefDate_.value();
    const Text::DateTime noteDate = DTPGRNDate_.value();
    const QString comments = txtComments_->toPlainText();
    NewRecord();
    if (fresh) {
        txtRefNo_.setText(refNo);
        DTPRefDate_.setValue(refDate);
        DTPGRNDate_.setValue(noteDate);
        txtComments_->setPlainText(comments);
    }
    txtOrderNo_->setText(Toolkit::ToQt(order->number));
    if (const int at = cboCurrencyCode_->findText(Toolkit::ToQt(order->currencyCode), Qt::MatchFixedString); at >= 0) {
        cboCurrencyCode_->setCurrentIndex(at);
        cboCurrency_->setCurrentIndex(at);
    }
    DisplayLPOItems(order->number);
    setChanged(true);
}

void frmGRN::DisplayLPOItems(const std::string& orderNo) {
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const Db::Recordset master = db->query(
            "SELECT LPO_Identity, LPO_Date, Vendor_Code, Vendor_Name, LPO_TaxRate, TaxCode, TaxDescription FROM LPO_Master"
            " WHERE LPO_No = ?",
            {orderNo});
        if (!master.empty()) {
            lblOrderNo_->setText(Toolkit::ToQt(Text::CStr(master["LPO_Identity"].toDouble())));
            if (!master["LPO_Date"].isNull()) orderDate_ = master["LPO_Date"].toDateTime();
            if (!master["LPO_Date"].isNull())
                lblOrderDate_->setText(
                    Toolkit::ToQt(Text::Trim(Text::Format(master["LPO_Date"].toDateTime(), "dd/mm/yyyy"))));
            const std::string vendor = master["Vendor_Code"].toString();
            lblVendorCode_->setText(Toolkit::ToQt(vendor.size() > 2 ? vendor.substr(2) : std::string()));
            txtVendorName_.setText(master["Vendor_Name"].toString());
            taxRate_ = master["LPO_TaxRate"].isNull() ? 0 : master["LPO_TaxRate"].toDouble();
            taxCode_ = master["TaxCode"].toString();
            taxDescription_ = master["TaxDescription"].toString();
            readBooksTaxRate(*db);
        }
        Db::Recordset lines = db->query(
            "SELECT * FROM LPO_Detail s WHERE s.LPO_No = ? AND " +
                AMBSystem::LeftSql(AMBSystem::PurchaseOrderLines("LPO"), "s", AMBSystem::Holding::Processed) +
                " > 0.0000001 ORDER BY s.SL_No",
            {orderNo});
        GridModel::Grid& g = flex_->grid();
        const int n = static_cast<int>(lines.recordCount());
        if (g.rows() < n + 1) g.setRows(n + 1);
        int row = 1;
        for (; !lines.eof(); lines.moveNext()) {
            writeOrderLine(row, lines, orderNo);
            if (g.value(row, GRNCol::OutstandingQty) != 0) ++row;
        }
        g.setRows(row);
        TotalAmount();
    } catch (const std::exception& error) {
        Toolkit::ReportError("AMB.GRN", "DisplayLPOItems", Toolkit::FailureText(error));
    }
}

void frmGRN::writeOrderLine(int row, const Db::Recordset& line, const std::string& orderNo) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    const auto number = [&](const char* column) { return line[column].isNull() ? 0.0 : line[column].toDouble(); };
    const std::string item = line["Item_Code"].toString();
    const std::string period = line["Period_Type"].toString();
    const int orderLine = static_cast<int>(number("SL_No"));
    const double ordered = number("LPO_Qty");
    const double outstanding = ordered - SavedItems(orderNo, orderLine);
    g.setText(row, GRNCol::Tick, "0");
    g.setText(row, GRNCol::ItemCode, item.size() > 2 ? item.substr(2) : std::string());
    g.setText(row, GRNCol::VendorItemCode, line["Vendor_Item_Code"].toString());
    g.setText(row, GRNCol::ItemName, line["Item_Name"].toString());
    g.setText(row, GRNCol::Unit, line["Unit_Name"].toString() + (period.empty() ? "" : "-" + period));
    g.setText(row, GRNCol::UnitCode, line["Unit_Code"].toString());
    g.setText(row, GRNCol::UnitQty, Text::CStr(number("Unit_Qty")));
    g.setText(row, GRNCol::OrderedQty, Text::CStr(ordered));
    g.setText(row, GRNCol::ReceivedQty, "");
    g.setText(row, GRNCol::BalanceQty, Text::CStr(outstanding));
    g.setText(row, GRNCol::OutstandingQty, Text::CStr(outstanding));
    // What the note stores: the order line's amount after its discount, per unit ordered.
    g.setText(
        row, GRNCol::Price,
        Text::CStr(AMBPurchase::OrderLineUnitPrice(number("LPO_FCItem_Amount"), ordered, amountDigits())));
    for (int col : {GRNCol::HiddenPrice, GRNCol::Amount, GRNCol::HiddenAmount}) g.setText(row, col, "0");
    g.setText(row, GRNCol::LocationName, globals.LocationName);
    g.setText(row, GRNCol::OrderLine, std::to_string(orderLine));
    g.setText(row, GRNCol::AccountNo, line["Account_No"].toString());
    g.setText(row, GRNCol::ProjectNo, line["Proj_No"].toString());
    g.setText(row, GRNCol::LocationCode, std::to_string(globals.LocationCode));
    g.setText(row, GRNCol::FreeOfCharge, number("FOC_Flag") != 0 ? "1" : "0");
    g.setText(row, GRNCol::OverallDiscount, Text::CStr(number("LPO_Overall_Disc")));
    g.setText(row, GRNCol::OverallFCDiscount, Text::CStr(number("LPO_Overall_FC_Disc")));
    g.setText(row, GRNCol::TaxType, line["TaxType"].toString());
    g.setText(row, GRNCol::TaxRate, Text::CStr(taxRate_));
}

double frmGRN::SavedItems(const std::string& orderNo, int orderLine) const {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Value held = db->scalar(
        "SELECT SUM(D.GRN_Qty) FROM Goods_Receive_Detail D INNER JOIN Goods_Receive_Master M ON M.GRN_No = D.GRN_No"
        " WHERE M.GRN_No <> ? AND M.GRN_Ref_Document_No = ? AND M.Cancel_Flag = 0 AND D.POD_SL_NO = ?",
        {Text::Trim(txtGRNNo_->text().toStdString()), orderNo, int64_t{orderLine}});
    return held.isNull() ? 0 : held.toDouble();
}

// ---- received quantities ----

void frmGRN::beforeEdit(int row, int col, bool& cancel) {
    cancel = true;
    if (!editable() || row < 1 || Text::Trim(flex_->grid().text(row, GRNCol::ItemName)).empty()) return;
    if (col == GRNCol::LocationName) {
        GridModel::Grid& g = flex_->grid();
        try {
            auto db = Db::Connection::open(Program().Globals.ConnectionString);
            Db::Recordset names = db->query("SELECT INV_Location_Name FROM Inventory_Location ORDER BY INV_Location_Code");
            std::string list;
            for (; !names.eof(); names.moveNext())
                list += (list.empty() ? "" : "|") + names["INV_Location_Name"].toString();
            g.setComboList(GRNCol::LocationName, list);
        } catch (const std::exception& error) {
            Toolkit::ShowInformation(Toolkit::FailureText(error));
        }
    }
    cancel = !(col == GRNCol::Tick || col == GRNCol::ReceivedQty || col == GRNCol::LocationName);
}

void frmGRN::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    if (!editable()) return;
    switch (col) {
        case GRNCol::Tick:
            g.setText(row, GRNCol::ReceivedQty,
                      g.isTicked(row, GRNCol::Tick) ? g.text(row, GRNCol::OutstandingQty) : "0");
            workLineOut(row);
            break;
        case GRNCol::LocationName: {
            const std::string name = g.text(row, GRNCol::LocationName);
            g.setText(row, GRNCol::LocationCode,
                      name.empty()
                          ? std::string()
                          : Toolkit::GetFldValue("Inventory_Location", "INV_Location_Code", "INV_Location_Name", name));
            break;
        }
        case GRNCol::ReceivedQty: {
            const double received = g.value(row, GRNCol::ReceivedQty);
            if (received > g.value(row, GRNCol::OutstandingQty))
                refuseQuantity(row, "Balance quantity is Only : " + g.text(row, GRNCol::OutstandingQty));
            else if (!(received > 0))
                refuseQuantity(row, Toolkit::InRow("Invalid Received Quantity", row));
            else
                workLineOut(row);
            break;
        }
        default: break;
    }
}

void frmGRN::refuseQuantity(int row, const std::string& message) {
    GridModel::Grid& g = flex_->grid();
    Prompt::message(message, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
    g.setText(row, GRNCol::Tick, "0");
    TotalAmount();
    g.setCurrentCell(row, GRNCol::ReceivedQty);
    // The edit that brought the quantity is still ending: the cell opens again after it.
    QTimer::singleShot(0, flex_, [view = flex_] { view->EditCell(); });
}

void frmGRN::workLineOut(int row) {
    GridModel::Grid& g = flex_->grid();
    const double received = g.value(row, GRNCol::ReceivedQty);
    g.setText(row, GRNCol::Tick, received != 0 ? "-1" : "0");
    g.setText(row, GRNCol::BalanceQty, Text::CStr(g.value(row, GRNCol::OutstandingQty) - received));
    TotalAmount();
}

// The note's figures as the library works them out and stores them: each stored line's part of
// its order line, and the totals.
void frmGRN::TotalAmount() {
    GridModel::Grid& g = flex_->grid();
    AMBPurchase::ReceiptFigures receipt;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const std::string order = Toolkit::TrimmedOf(*txtOrderNo_);
        receipt = AMBPurchase::GRNFigures(
            g,
            AMBPurchase::ReceivedOrderLinesOf(*db, order.size() > 4 ? order.substr(4, 3) : std::string(), order,
                                              Toolkit::TrimmedOf(*txtGRNNo_)),
            amountDigits());
    } catch (const std::exception& error) {
        Toolkit::ReportError("AMB.GRN", "TotalAmount", Toolkit::FailureText(error));
    }
    for (int row = 1; row < g.rows(); ++row)
        for (int col : {GRNCol::Amount, GRNCol::HiddenAmount}) g.setText(row, col, "0");
    for (size_t i = 0; i < receipt.rows.size(); ++i)
        for (int col : {GRNCol::Amount, GRNCol::HiddenAmount})
            g.setText(receipt.rows[i], col, Text::CStr(receipt.figures.lines[i].amount));
    lblSubTotal_->setText(Toolkit::ToQt(Text::FormatDecimal(receipt.figures.subTotal, amountDigits())));
    lblFCSubTotal_->setText(Toolkit::ToQt(Text::FormatDecimal(receipt.totalWithTax, amountDigits())));
}

}  // namespace Purchase
