// The allocation of the journal voucher's party lines: the lists of a customer's or vendor's open
// documents, a stored allocation shown again, the totals and formats of the grids, and the calls
// that store the allocation with the voucher and apply it when the voucher is processed.

#include <QLabel>
#include <QLineEdit>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/FormBoxes.h"
#include "Main/Accounts/JournalGrid.h"
#include "Main/Accounts/frmVouchers.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace Col = AMBAccountsExt::AllocationGrid;
using AMBAccountsExt::VoucherParty;
using Toolkit::Program;

// Failures of the lists, of showing a stored allocation and of FormatRows are reported under this
// name.
constexpr const char* kAllocationModule = "AMB.Voucher";
// The pages that are stored: invoices and direct invoices; the third tab never is.
constexpr int kVoucherStoredPages = 2;

// The Display methods tie each source to a page: sales invoices, direct sales invoices and advance
// receipts to pages 0, 1 and 2 of the customer's grids, purchase and direct purchase invoices to
// pages 0 and 1 of the vendor's. The invoices must stay on the first two pages, because
// voucherStoredKinds picks what is stored by position alone.
const OpenDocuments kSalesInvoices{.kind = &AMBBank::kOpenSalesInvoices, .unticked = true,
                                   .operation = "Display Sales Invoice"};
const OpenDocuments kDirectSalesInvoices{.kind = &AMBBank::kOpenDirectSalesInvoices, .plainZeros = true,
                                         .unticked = true};
// Page 2 lies beyond kVoucherStoredPages, so a ticked receipt counts in allocationTotals but
// neither in GetAdjustedAmounts nor in what typedAllocation hands over.
const OpenDocuments kAdvanceReceipts{.kind = &AMBBank::kOpenAdvanceReceipts};
const OpenDocuments kPurchaseInvoices{.kind = &AMBBank::kOpenPurchaseInvoices, .unticked = true};
const OpenDocuments kDirectPurchaseInvoices{.kind = &AMBBank::kOpenDirectPurchaseInvoices, .unticked = true,
                                            .operation = "Display Direct Purchase Invoice"};

// The voucher's lists always count their rows and report a failure under the module.
void listOpen(AllocationGrids& grids, int page, const OpenDocuments& source, const std::string& partyCode, int stRow,
              int digits) {
    ListOpenDocuments(grids, page, source, partyCode, stRow, digits, true, kAllocationModule);
}

// Cuts a copy of the list, so the grids keep all their pages. For a customer, pages 0, 1 and 2
// become 0 and 1; the receipts at the end drop out.
std::vector<AMBAccountsExt::AllocationGridKind> voucherStoredKinds(const AllocationGrids& grids) {
    std::vector<AMBAccountsExt::AllocationGridKind> kinds = grids.kinds();
    kinds.resize(kVoucherStoredPages);
    return kinds;
}

}  // namespace

// PartyKind alone picks the side, so it has to be set before anything that goes through here:
// GetAdjustedAmounts, FormatColumns and FormatRows. Callers must expect null, which is the answer
// for a General voucher.
AllocationGrids* frmVouchers::partyGrids() const {
    if (PartyKind == "Customer") return tabSalesAdjustment_;
    if (PartyKind == "Vendor") return tabPurchaseAdjustment_;
    return nullptr;
}

// Looks at both sides whatever PartyKind says, so rows ticked for an earlier party of the other
// kind are noticed too. A ticked advance receipt does not count.
bool frmVouchers::holdsAllocation() const {
    return AMBAccountsExt::AnyTicked(voucherStoredKinds(*tabSalesAdjustment_)) ||
           AMBAccountsExt::AnyTicked(voucherStoredKinds(*tabPurchaseAdjustment_));
}

void frmVouchers::ClearGrids() {
    // The journal is quiet while its rows are laid out again, so that emptying it is not taken for
    // typing.
    journal_->setQuiet(true);
    journal_->layOut();
    journal_->setQuiet(false);
    // The receipts page is left alone here; listPartyDocuments empties it when it lists a
    // customer.
    for (AllocationGrids* grids : {tabSalesAdjustment_, tabPurchaseAdjustment_})
        for (int page = 0; page < kVoucherStoredPages; ++page) grids->clearPage(page);
}

// ---- the lists ----

void frmVouchers::Display_Sales_Invoice(int, const std::string& varCustomer_Code) {
    listOpen(*tabSalesAdjustment_, 0, kSalesInvoices, varCustomer_Code, 1, AmountDigits);
}
void frmVouchers::Display_Direct_Sales_Invoice(int stRow, const std::string& varCustomer_Code) {
    listOpen(*tabSalesAdjustment_, 1, kDirectSalesInvoices, varCustomer_Code, stRow, AmountDigits);
}
void frmVouchers::Display_Receipts(int stRow, const std::string& varCustomer_Code) {
    listOpen(*tabSalesAdjustment_, 2, kAdvanceReceipts, varCustomer_Code, stRow, AmountDigits);
}
void frmVouchers::Display_Purchase_Invoice(int stRow, const std::string& vendorCode) {
    listOpen(*tabPurchaseAdjustment_, 0, kPurchaseInvoices, vendorCode, stRow, AmountDigits);
}
void frmVouchers::Display_Direct_Purchase_Invoice(int stRow, const std::string& vendorCode) {
    listOpen(*tabPurchaseAdjustment_, 1, kDirectPurchaseInvoices, vendorCode, stRow, AmountDigits);
}

// The grids are emptied first: no row of an earlier party stays to be stored under this one.
void frmVouchers::listPartyDocuments(int row) {
    // Runs for the line whose party code was accepted. The order matters: note the ticks, empty
    // the pages, list the documents, set the party, and only then work out totals and formats,
    // which depend on PartyKind.
    const GridModel::Grid& g = Flex_->grid();
    const AMBAccountsExt::LineKind kind = AMBAccountsExt::KindOf(g.text(row, AMBAccountsExt::VoucherGrid::Kind));
    const std::string code = Text::Trim(g.text(row, AMBAccountsExt::VoucherGrid::AccountNo));
    // Without a code the lists, the party and the totals stay as they were.
    if (code.empty()) return;
    // Must come before the pages are cleared, since the ticks are gone afterwards. With the flag
    // set, typedAllocation hands over an allocation even if nothing is ticked again, so the stored
    // one does not stay by default.
    if (holdsAllocation()) AllocationChanged = true;  // the rows ticked before go
    if (kind == AMBAccountsExt::LineKind::Customer) {
        // Every page goes, receipts included, because Display_Receipts fills page 2 again below.
        // The vendor branch clears just the two invoice pages it works with.
        for (int page = 0; page < tabSalesAdjustment_->pageCount(); ++page) tabSalesAdjustment_->clearPage(page);
        Display_Sales_Invoice(1, code);
        Display_Receipts(1, code);
        // Validation measures the party lines against this code and typedAllocation stores under
        // it, so it has to change together with the lists.
        listedParty_ = code;
        PartyKind = "Customer";
    } else if (kind == AMBAccountsExt::LineKind::Vendor) {
        for (int page = 0; page < kVoucherStoredPages; ++page) tabPurchaseAdjustment_->clearPage(page);
        Display_Purchase_Invoice(1, code);
        listedParty_ = code;
        PartyKind = "Vendor";
    }
    // CalculateTotalAmount writes the balance label again and so has the last word on it.
    // FormatColumns comes after both, because it reads the labels back and rewrites them with the
    // amount digits.
    CalculateTotalBalance();
    CalculateTotalAmount();
    FormatColumns();
    FormatRows();
    showPartyFrame();
}

// ---- a stored allocation ----

void frmVouchers::displayAllocation(bool customer) {
    // Reads the voucher number from the field and the state from IsProcessed, so DisplayVoucher
    // must have filled both first; LookupVoucher keeps that order.
    AllocationGrids& grids = customer ? *tabSalesAdjustment_ : *tabPurchaseAdjustment_;
    const std::string number = Text::Trim(txtVoucherNo_->text().toStdString());
    try {
        const auto side = customer ? AMBBank::AllocationSide::Receipt : AMBBank::AllocationSide::Payment;
        StoredAllocation stored(side, {{&grids, 0}, {&grids, 1}}, AmountDigits);
        // With nothing stored to show, listedParty_ keeps its value.
        if (!stored.ShowStored(number, IsProcessed)) return;
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        // The party comes from the stored allocation and not from a journal line, so that a
        // changed allocation is checked and saved under the party it belongs to. If none is found,
        // the earlier code stays.
        if (const std::optional<std::string> party = AMBBank::StoredAllocationParty(*db, side, number))
            listedParty_ = *party;
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kAllocationModule, customer ? "Display Sales Adjustment" : "Display Purchase Adjustments", error,
                               false);
    }
}

void frmVouchers::DisplaySalesAdjustments() { displayAllocation(true); }
void frmVouchers::DisplayPurchaseAdjustments() { displayAllocation(false); }

// ---- totals and formats ----

double frmVouchers::GetAdjustedAmounts() const {
    // Validation compares this figure with the effect of the party lines. A voucher without a
    // party gives 0.
    const AllocationGrids* grids = partyGrids();
    if (!grids) return 0;
    return AMBAccountsExt::AllocatedAtHome(voucherStoredKinds(*grids), Program().Globals.HomeCurrencyCode, AmountDigits);
}

// Every listed document's balance when listed, ticked or not.
void frmVouchers::CalculateTotalBalance() {
    // Shows the listed total only until CalculateTotalAmount puts the total left in the same
    // label.
    lblTotBalance_->setText(QString::fromStdString(Text::CStr(allocationTotals().listed)));
}

// The signed changes of the ticked rows (an advance receipt's reversed); what the balances come
// to with them. Only a customer's are totalled.
AMBAccountsExt::AllocationTotals frmVouchers::allocationTotals() const {
    // For a vendor or General voucher the totals come back empty, so the labels do not keep a
    // previous customer's figures.
    if (!Text::EqualsNoCase(PartyKind, "Customer")) return {};
    // Takes all the customer's pages, receipts included, unlike GetAdjustedAmounts, which keeps to
    // the stored pages. The labels can therefore differ from the amount Validation checks.
    return AMBAccountsExt::WorkOutVoucherAllocationTotals(tabSalesAdjustment_->kinds(), AmountDigits);
}

void frmVouchers::CalculateTotalAmount() {
    // Both labels come from one working out, so the allocated and remaining amounts belong to the
    // same state of the grids.
    const AMBAccountsExt::AllocationTotals totals = allocationTotals();
    lblTotAdjusted_->setText(QString::fromStdString(Text::CStr(totals.allocated)));
    lblTotBalance_->setText(QString::fromStdString(Text::CStr(totals.left)));
}

void frmVouchers::FormatColumns() {
    // The grids of either party are formatted, but the labels only for a customer, as only a
    // customer's amounts are totalled. The labels' own text is the source of the value, so they
    // must be filled before this runs.
    if (AllocationGrids* grids = partyGrids()) grids->FormatColumns(AmountDigits);
    if (PartyKind != "Customer") return;
    for (QLabel* label : {lblTotBalance_, lblTotAdjusted_})
        label->setText(QString::fromStdString(Text::FormatDecimal(LabelValue(*label), AmountDigits)));
}

void frmVouchers::FormatRows() {
    try {
        // A failure in formatting is reported and goes no further, so the caller carries on with
        // its remaining steps.
        if (AllocationGrids* grids = partyGrids()) grids->FormatRows();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kAllocationModule, "Format Rows", error, false);
    }
}

// ---- stored with the voucher, applied when it is processed ----

std::optional<AMBAccountsExt::VoucherAllocation> frmVouchers::typedAllocation() const {
    // A Customer voucher with AllocationChanged false gives nothing; with it true and a row
    // ticked, the customer's two stored pages; with it true and no tick, an allocation without
    // grids. A General voucher gives one without grids whatever the flag says.
    const bool general = PartyKind == "General";
    if (!AllocationChanged && !general) return std::nullopt;
    const auto& g = Program().Globals;
    const bool customer = PartyKind == "Customer";
    AMBAccountsExt::VoucherAllocation allocation;
    // A General voucher falls to Vendor here, so the party field alone does not tell that there is
    // no party; the missing grids do.
    allocation.party = customer ? VoucherParty::Customer : VoucherParty::Vendor;
    allocation.partyCode = listedParty_;
    allocation.currencyCode = Text::Trim(cboCurrencyCode_->currentText().toStdString());
    allocation.homeCurrency = g.HomeCurrencyCode;
    allocation.pricingDigits = g.PricingDigits;
    allocation.lastUpdate = lastUpdate();
    // The test for General is needed because holdsAllocation sees both sides: ticks left from an
    // earlier party would otherwise be stored with a voucher that has none.
    if (!general && holdsAllocation())
        allocation.grids = voucherStoredKinds(customer ? *tabSalesAdjustment_ : *tabPurchaseAdjustment_);
    return allocation;
}

}  // namespace Accounts
