// The source of the purchase invoice's lines: the vendor and its received goods not yet invoiced,
// a vendor code typed, the uninvoiced order and its lines, "Select All", and the items' notes.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Purchase/frmPurchaseInvoice.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace InvoiceCol = AMBPurchase::PurchaseInvoiceGrid;
using Toolkit::Program;

}  // namespace

void frmPurchaseInvoice::LookupVendor() {
    const auto& g = Program().Globals;
    std::optional<PickedVendor> picked;
    try {
        picked = LookupVendorWithReceipts(this);
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
    ImgVendorLookup_.showClosed();
    if (!picked) return;
    txtVendorCode_.setText(picked->code);
    txtVendorName_.setText(picked->name);
    try {
        AMBPurchase::Vendor vendor;
        vendor.ConnectionString = g.ConnectionString;
        vendor.VendorCode = Program().Globals.CompanyPrefix + picked->code;
        if (vendor.Get_Vendor(picked->fullCode)) selectCurrency(vendor.CurrencyCode);
    } catch (const std::exception&) {
        // The currency stays as it was.
    }
    loadVendorReceipts();
}

// The vendor's received goods still to bill, none ticked, in a grid laid out afresh.
void frmPurchaseInvoice::loadVendorReceipts() {
    ColFormats();
    layGridOut();
    showSource(source());
    loadingSource_ = true;
    const bool loaded = GetGRNDetails(Program().Globals.CompanyPrefix + txtVendorCode_.trimmedText());
    if (loaded) attachItemNotes();
    loadingSource_ = false;
    setChanged(true);
    if (!loaded) return;
    // The totals of the lines now shown: none of them is ticked yet.
    ItemCalculation();
    FormatColumns();
}

bool frmPurchaseInvoice::GetGRNDetails(const std::string& vendorCode) {
    const auto& g = Program().Globals;
    if (Text::Trim(vendorCode).empty()) {
        Prompt::message("Invalid Vendor Code", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
        return false;
    }
    try {
        AMBPurchase::PurchaseInvoice invoice;
        invoice.ConnectionString = g.ConnectionString;
        invoice.Database = g.Database;
        invoice.CompanyPrefix = g.CompanyPrefix;
        invoice.BranchPrefix = g.BranchPrefix;
        invoice.VendorCode = Text::Trim(vendorCode);
        invoice.PInvoiceGridName = &flex_->grid();
        invoice.Purchase_Type = cboPurType_->currentText().toStdString();
        if (invoice.Get_GRN_details()) return true;
        Toolkit::ReportError(kPurchaseInvoiceModule, "Populate Details", invoice.ErrDesc());
    } catch (const std::exception& error) {
        Toolkit::ReportError(kPurchaseInvoiceModule, "Populate Details", Toolkit::FailureText(error));
    }
    return false;
}

// A vendor the vendor lists would not offer (another company's, inactive) counts as unknown.
bool frmPurchaseInvoice::VendorDisplay(const std::string& vendorCode) {
    try {
        const std::optional<ListedVendor> vendor = FindListedVendor(vendorCode);
        if (!vendor) return false;
        txtVendorCode_.setText(vendor->code);
        txtVendorName_.setText(vendor->name);
        selectCurrency(vendor->currencyCode);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Enter in, or leaving, the vendor code: an unknown code empties the vendor and opens the lookup.
void frmPurchaseInvoice::vendorCodeEntered(bool leaving) {
    // Only a code the user typed: one a lookup or a stored invoice put there is known.
    if (loadingSource_ || !editable() || source() != Source::Receipts || !vendorCodeTyped_) return;
    vendorCodeTyped_ = false;
    const std::string code = txtVendorCode_.trimmedText();
    if (code.empty()) return;
    // A known vendor's received goods load as the lookup loads them.
    if (VendorDisplay(Program().Globals.CompanyPrefix + code)) {
        loadVendorReceipts();
        return;
    }
    txtVendorCode_.clear();
    txtVendorName_.clear();
    cboCurrency_->setCurrentIndex(-1);
    cboCurrencyCode_->setCurrentIndex(-1);
    if (leaving) DTPRefDate_.clear();
    LookupVendor();
}

void frmPurchaseInvoice::LookupOrder() {
    if (source() != Source::Order) return;
    std::optional<UninvoicedOrder> picked;
    try {
        picked = LookupUninvoicedOrder(this);
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
    imgPOLookup_.showClosed();
    if (!picked) return;
    txtPOID_.setText(picked->identity);
    takeOrder(picked->number);
}

void frmPurchaseInvoice::orderNumberEntered() {
    if (!orderNumberTyped_ || loadingSource_ || !editable() || source() != Source::Order) return;
    orderNumberTyped_ = false;
    const std::string identity = txtPOID_.trimmedText();
    if (identity.empty()) return;
    std::optional<UninvoicedOrder> order;
    try {
        order = FindUninvoicedOrder(identity);
    } catch (const std::exception& error) {
        return Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    // The number stays as typed, to be put right.
    if (!order)
        return Toolkit::ShowInformation("Invalid LPO No\n\nOnly a processed order that is not yet invoiced and has no"
                                        " goods received is billed here: type its number or pick it with the lookup"
                                        " beside the box.");
    takeOrder(order->number);
}

void frmPurchaseInvoice::takeOrder(const std::string& orderNo) {
    if (GetPODetails(orderNo)) {
        ItemCalculation();
        FormatColumns();
    }
    setChanged(true);
}

bool frmPurchaseInvoice::GetPODetails(const std::string& orderNo) {
    const auto& g = Program().Globals;
    loadingSource_ = true;
    bool loaded = false;
    try {
        clearLines();
        AMBPurchase::PurchaseInvoice invoice;
        invoice.ConnectionString = g.ConnectionString;
        invoice.InvoiceType = "LPO";
        invoice.RefInvoiceType = "LPO";
        invoice.PONo = orderNo;
        invoice.PInvoiceGridName = &flex_->grid();
        if (invoice.Get_PO_details()) {
            selectCurrency(invoice.CurrencyCode);
            txtVendorCode_.setText(invoice.VendorCode.size() > 2 ? invoice.VendorCode.substr(2) : std::string());
            txtVendorName_.setText(invoice.VendorName);
            auto db = Db::Connection::open(g.ConnectionString);
            const Db::Value date = db->scalar("SELECT LPO_Date FROM LPO_Master WHERE LPO_No = ?", {orderNo});
            orderNo_ = orderNo;
            orderDate_ = date.isNull() ? Text::DateTime() : date.toDateTime();
            lblPODate_->setText(date.isNull() ? QString() : QString::fromStdString(Text::Format(orderDate_, "dd/mm/yyyy")));
            attachItemNotes();
            loaded = true;
        } else {
            Toolkit::ShowInformation(invoice.ErrDesc());
        }
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    loadingSource_ = false;
    return loaded;
}

// The item's description as the note of its name, shown while the mouse rests on it.
void frmPurchaseInvoice::attachItemNotes() {
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, InvoiceCol::ItemCode)).empty(); ++row)
        g.setCellData(
            row, InvoiceCol::ItemName,
            Toolkit::GetFldValue("Item_Master", "Description", "Item_Code",
                                 Program().Globals.CompanyPrefix + Text::Trim(g.text(row, InvoiceCol::ItemCode))));
}

}  // namespace Purchase
