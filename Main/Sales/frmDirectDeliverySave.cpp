// The storing half of the direct delivery: the checks before saving, Save, Process, printing, the
// lookups and a stored delivery shown again.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBSales/DirectDelivery.h"
#include "Main/Sales/FooterBoxes.h"
#include "Main/Sales/LocationCells.h"
#include "Main/Sales/frmDirectDelivery.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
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
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace DirectCol = AMBSales::DirectDeliveryGrid;
using Toolkit::Program;

// Carries a direct delivery between the form and its library object: out through the checks, Save
// and Process, and back in when a stored one is shown. Save validates, settles the payment type
// and the footer, and only then copies the form into the object; Process goes through Save first
// and hands over just the number and what processing needs. When either succeeds, the delivery is
// shown again from storage under the number the object then holds. The grid is handed over by
// pointer, so the library works on the form's own lines.
constexpr const char* kDirectRight = "304";

const Toolkit::ManualNumberTexts kManualDirectNumber{"Please Enter Direct Delivery No",
                                                     "Please Enter Valid Numeric Direct Delivery No ",
                                                     "Direct Delivery No Already Exists "};

// The direct deliveries of this company and branch: saved, processed, cancelled and all.
const Toolkit::DocumentListLookup kDirectDeliveries{
    .table = "Direct_Delivery_Master",
    .numberColumn = "Direct_Delivery_No",
    .numberHeading = "Delivery No",
    .identityColumn = "Direct_Delivery_Identity",
    .dateColumn = "Direct_Delivery_Date",
    .dateHeading = "Delivery Date",
    .nameColumn = "Customer_Name",
    .nameHeading = "Customer Name",
    .criteria = 3,
    .request = {.Caption = "Direct Delivery Number Lookup", .DisplayName = "Delivery Notes", .LookupName = {}}};

}  // namespace

// The first failing check is told, its cell selected. Lines are looked at from the top until a
// line without an item code below the first; an item code must be an item of the company, and a
// stock line needs a location that exists.
bool frmDirectDelivery::ValidateDirectDelivery() {
    if (customer_.code.trimmedText().empty() || customer_.name.trimmedText().empty()) {
        Toolkit::Refuse(customer_.code, "Invalid Customer Details");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        const std::string code = Text::Trim(g.text(row, DirectCol::ItemCode));
        if (code.empty() && row != 1) return true;
        if (lines_->isBlank(row)) {
            Toolkit::RefuseCell(*flex_, "Invalid Item Details", row, DirectCol::ItemCode);
            return false;
        }
        std::optional<int> type;
        if (!code.empty()) {
            type = Toolkit::ItemTypeOf(lines_->itemCode(row));
            if (!type) {
                Toolkit::RefuseCell(*flex_, "Invalid Item Details", row, DirectCol::ItemCode);
                return false;
            }
        }
        if (!(g.value(row, DirectCol::Qty) > 0)) {
            Toolkit::RefuseCell(*flex_, "Invalid Delivery quantity", row, DirectCol::Qty);
            return false;
        }
        // A price of 0 passes only when the line is marked free of cost; a price above 0 passes
        // whatever the mark says. The quantity has no such exception, so free goods still need one
        // above 0.
        if (!(g.value(row, DirectCol::FCUnitPrice) > 0) && g.value(row, DirectCol::FreeOfCost) == 0) {
            Toolkit::RefuseCell(*flex_, "Invalid Price", row, DirectCol::FCUnitPrice);
            return false;
        }
        // Only a line of type 0 has its location name confirmed; for other types the call is not
        // made at all.
        if (type == 0 && !locations_->confirmName(row)) {
            Toolkit::RefuseCell(*flex_, "Invalid Location", row, DirectCol::LocationName);
            return false;
        }
    }
    return true;
}

// Copies what Create and Update both need. The document number, the connection and the shown state
// are left out, because SaveDirectDelivery sets them inside the save. The discount boxes and the
// payment type are read as they stand, so both must be settled before this runs.
void frmDirectDelivery::setHeader(AMBSales::DirectDelivery& delivery) const {
    const auto& g = Program().Globals;
    delivery.ADOConnectionString = g.ConnectionString;
    delivery.CompanyPrefix = g.CompanyPrefix;
    delivery.BranchPrefix = g.BranchPrefix;
    delivery.DocumentPrefix = Toolkit::GetDocumentPrefix(kDirectRight, g.BranchPrefix);
    delivery.ForeignCurrencyFlag = false;
    delivery.ExchangeRate = 1;
    delivery.DirectDeliveryDate = header_.date.value();
    delivery.DirectDeliveryEndDate = dtpDeliveryEndDate_;
    // The box holds the code without its company prefix, and the prefix is put back here.
    // DisplayDirectDelivery takes the first two characters off again, so the two must stay in
    // step: "C100" under prefix "01" is stored as "01C100".
    delivery.CustomerCode = g.CompanyPrefix + customer_.code.trimmedText();
    delivery.CustomerName = customer_.name.text();
    if (!Toolkit::TrimmedOf(*txtPaymentTerms_).empty()) delivery.PaymentTerms = txtPaymentTerms_->text().toStdString();
    delivery.PaymentType = payType_->currentText().toStdString();
    const std::string comments = txtComments_->toPlainText().toStdString();
    // Blank comments are stored as a single space. DisplayDirectDelivery trims before it tests, so
    // that space comes back as an empty box.
    delivery.DirectDeliveryComments = Text::Trim(comments).empty() ? " " : comments;
    delivery.DirectDeliveryDiscPercent = Text::Val(txtFcDiscPercent_.text());
    delivery.DirectDeliveryFCDiscAmount = Text::Val(txtFCDiscAmt_.text());
    // This is the address of the form's live grid, not a copy of the lines, so the object must not
    // be used after the form is gone.
    delivery.DeliveryGridName = &flex_->grid();
    delivery.CustomerAddressCode = cboShipToCode_->currentText().toStdString();
    delivery.LastUpdate = lastUpdate();
}

// An empty number box means the delivery has never been stored and selects Create; otherwise the
// same number is updated. The number is read once at the start, so the status text, the library
// call and the final state all follow the same choice.
bool frmDirectDelivery::SaveDirectDelivery() {
    if (!ValidateDirectDelivery()) return false;
    // A direct delivery is always on credit; its footer is worked out from the lines as they stand.
    payType_->setCurrentIndex(1);
    GridTotalCalc();
    const std::string number = Toolkit::TrimmedOf(*txtNumber_);
    AMBSales::DirectDelivery delivery;
    setHeader(delivery);
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    const bool saved = runSave("Save Delivery", [&](Toolkit::SaveContext& save) {
        delivery.AdoDBConnectionObject = &save.db;
        if (!number.empty()) delivery.DirectDeliveryNo = number;
        delivery.Shown = shownDocument();
        // On a refusal the lambda returns false, the status text is cleared and the form keeps
        // what was typed. The callback lets the refusal show the stored delivery in place of the
        // typed one.
        if (number.empty() ? delivery.Create_Direct_Delivery() : delivery.Update_Direct_Delivery()) return true;
        tellRefusal(save, AMBSales::DirectDeliveryTables, number, "Save Delivery", delivery.ErrDesc(),
                    [this](const std::string& processed) { DisplayDirectDelivery(processed); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    showStoredDocument([this](const std::string& stored) { DisplayDirectDelivery(stored); }, delivery.DirectDeliveryNo,
                       number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// The object here is a fresh one that setHeader never fills: header and lines were stored by the
// save, and processing is given only the number. It is declared outside the steps because the
// refusal message and the final display read it after the step that used it has ended.
bool frmDirectDelivery::ProcessDirectDelivery() {
    const auto& g = Program().Globals;
    std::optional<Toolkit::ManualNumber> manual;
    AMBSales::DirectDelivery delivery;
    const bool processed = saveThenProcess(
        [this] { return SaveDirectDelivery(); },
        [&] {
            // A manual number is asked for only in the step after the save. Giving up the question
            // returns false, and the processing step relies on an answer being there, since it
            // reads it without testing.
            manual = Toolkit::AskManualNumber(kDirectRight, header_.identity->text().toStdString(), kManualDirectNumber,
                                              Toolkit::TakenInBranch("Direct_Delivery_Master", "Direct_Delivery_No", kDirectRight));
            return manual.has_value();
        },
        "Process",
        [&](Toolkit::SaveContext& save) {
            delivery.AdoDBConnectionObject = &save.db;
            delivery.Shown = shownDocument();
            delivery.ADOConnectionString = g.ConnectionString;
            delivery.DocFlag = manual->manual;
            if (manual->manual) delivery.manualDocIdentity = manual->identity;
            // Read here and not at the top, because a new delivery has no number until the save
            // has stored it and shown it again.
            delivery.DirectDeliveryNo = Toolkit::TrimmedOf(*txtNumber_);
            delivery.StockMovementPrefix =
                Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, Text::Trim(g.BranchPrefix));
            delivery.LastUpdate = lastUpdate();
            if (delivery.Process_Direct_Delivery()) return true;
            // The rollback keeps the saved delivery as it was: a retry processes it again.
            save.afterRefusal([&delivery](Db::Connection&) {
                Toolkit::ReportError(kDirectDeliveryModule, "Process", delivery.ErrDesc());
            });
            return false;
        });
    if (!processed) return false;
    showStoredDocument([this](const std::string& stored) { DisplayDirectDelivery(stored); }, delivery.DirectDeliveryNo,
                       Toolkit::EntryState::Processed);
    flex_->grid().setEditMode(GridModel::EditMode::None);
    return true;
}

// ---- lookups ----

void frmDirectDelivery::LookupDeliveryNo() {
    // A closed lookup gives no number and leaves the form as it was; the image goes back to closed
    // either way.
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kDirectDeliveries, this);
    if (number) DisplayDirectDelivery(Text::Trim(*number));
    header_.lookup.showClosed();
}

// ---- a stored delivery ----

void frmDirectDelivery::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayDirectDelivery") DisplayDirectDelivery(documentNo);
}

// Starting from a new record matters, because some boxes are written only if the stored value is
// usable: blank comments or an unknown payment type leave what NewRecord put there. Each way out
// of the loading part turns the loading mark off again, the failures included.
void frmDirectDelivery::DisplayDirectDelivery(const std::string& deliveryNo) {
    NewRecord();
    const auto& g = Program().Globals;
    lines_->setLoading(true);
    try {
        AMBSales::DirectDelivery delivery;
        delivery.ADOConnectionString = g.ConnectionString;
        delivery.DirectDeliveryNo = deliveryNo;
        delivery.DeliveryGridName = &flex_->grid();
        if (!delivery.Get_Direct_Delivery()) {
            lines_->setLoading(false);
            NewRecord();
            Toolkit::ReportError(kDirectDeliveryModule, "Display Direct Delivery", delivery.ErrDesc());
            return;
        }
        txtNumber_->setText(Toolkit::ToQt(deliveryNo));
        header_.identity->setText(Toolkit::ToQt(Toolkit::TextAfter(delivery.DirectDeliveryNo, 7)));
        header_.date.setValue(delivery.DirectDeliveryDate);
        dtpDeliveryEndDate_ = delivery.DirectDeliveryEndDate;
        const std::string code = Text::Trim(delivery.CustomerCode);
        customer_.code.setText(code.size() > 2 ? code.substr(2) : std::string());
        customer_.name.setText(delivery.CustomerName);
        txtPaymentTerms_->setText(Toolkit::ToQt(delivery.PaymentTerms));
        if (const int type = payType_->findText(Toolkit::ToQt(delivery.PaymentType), Qt::MatchFixedString);
            type >= 0)
            payType_->setCurrentIndex(type);
        if (!Text::Trim(delivery.DirectDeliveryComments).empty())
            txtComments_->setPlainText(Toolkit::ToQt(delivery.DirectDeliveryComments));
        // The address list must hold this customer's addresses before the stored one is looked up
        // in it. It takes the full code, prefix included. An address no longer in the list gives
        // index -1, which leaves none selected, and DisplayAddress then follows the selection.
        fillShipTo(code);
        cboShipToCode_->setCurrentIndex(cboShipToCode_->findText(Toolkit::ToQt(delivery.CustomerAddressCode)));
        DisplayAddress();
        // The footer takes the stored figures and does not go through GridTotalCalc, so the
        // delivery shows the amounts it was saved with.
        footer_->subTotal->setText(Toolkit::ToQt(Toolkit::AmountText(delivery.DirectDeliverySubtotal)));
        txtFCSubTotal_.setText(Toolkit::AmountText(delivery.DirectDeliveryFCSubtotal));
        footer_->discPercent->setText(Toolkit::ToQt(Toolkit::AmountText(delivery.DirectDeliveryDiscPercent)));
        txtFcDiscPercent_.setText(Toolkit::AmountText(delivery.DirectDeliveryDiscPercent));
        footer_->discAmount->setText(Toolkit::ToQt(Toolkit::AmountText(delivery.DirectDeliveryDiscAmount)));
        txtFCDiscAmt_.setText(Toolkit::AmountText(delivery.DirectDeliveryFCDiscAmount));
        footer_->total->setText(Toolkit::ToQt(Toolkit::AmountText(delivery.DirectDeliveryTotalAmount)));
        txtFCTotalAmt_.setText(Toolkit::AmountText(delivery.DirectDeliveryFCTotalAmount));
        // Both flags must be set before showStoredState, which decides from them whether the form
        // is locked.
        IsProcessed = delivery.ProcessFlag;
        IsCancelled = delivery.CancelFlag;
        lines_->setLoading(false);
        showStoredFigures();
        showStoredState();
        setChanged(false);
    } catch (const std::exception& error) {
        lines_->setLoading(false);
        Toolkit::ReportFailure(kDirectDeliveryModule, "Display Direct Delivery", error, true);
    }
}

// Cancelled before processed: either locks the delivery; a saved one stays open.
void frmDirectDelivery::showStoredState() {
    if (!IsCancelled && !IsProcessed) {
        showState(Toolkit::EntryState::Saved);
        Locking(false);
        return;
    }
    showState(IsCancelled ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
    flex_->grid().setEditMode(GridModel::EditMode::None);
    Locking(true);
}

}  // namespace Sales
