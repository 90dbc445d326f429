/*
 * Processes a saved invoice on the caller's connection: its figures are worked out again, its
 * quantities booked on the deliveries and its amounts posted. processLoaded hands ProcessDocument
 * three callbacks, to load the invoice, to rework its figures and to do the booking and posting.
 * They share one process record, from which they read the number parts and the steps to take, and
 * one set of held deliveries. The figures must be reworked before the work callback runs, because
 * posting copies them from the invoice's fields.
 */
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBSales/LineParts.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesPostings.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/QuantityShare.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

// The delivery tables an invoice line books on, by its kind; none for another kind.
struct DeliverySourceTables {
    const char* master;
    const char* numberColumn;
    const AMBSystem::SourceLines& lines;
};

// The two entries are static, so a kind gives the same address on each call;
// DeliveryBookings::hold uses that address to tell the kinds apart.
const DeliverySourceTables* deliveryTablesOf(const std::string& kind) {
    static const DeliverySourceTables salesOrder{"Delivery_Master", "Delivery_No", AMBSystem::DeliveryLines()};
    static const DeliverySourceTables direct{"Direct_Delivery_Master", "Direct_Delivery_No",
                                             AMBSystem::DirectDeliveryLines()};
    if (Text::EqualsNoCase(kind, "SalesOrder")) return &salesOrder;
    if (Text::EqualsNoCase(kind, "Direct")) return &direct;
    return nullptr;
}

}  // namespace

// The header is a copy of the fields at this moment. It has to be built again once the number or
// the figures change, which is why loading and posting each build their own.
SalesDocumentHeader SalesInvoice::postingHeader() const {
    SalesDocumentHeader h = SalesHeaderProperties::postingHeader(AdoDBConnectionObject, SalesInvNo, SalesInvDate);
    h.comments = SalesInvComments;
    h.total = SalesInvTotalAmount;
    h.fcTotal = SalesInvFCTotalAmount;
    h.discount = SalesInvDiscAmount;
    h.fcDiscount = SalesInvFCDiscAmount;
    h.taxCode = TaxCode;
    h.taxPercent = SalesInvTaxPercent;
    h.taxAmount = SalesInvTaxAmount;
    h.salesLogPrefix = SalesLogPrefix;
    return h;
}

// What booking one invoice's lines reads and writes once: the deliveries already held, and the
// company's quantity digits. The record marks a delivery invoiced as a line books on it.
struct SalesInvoice::DeliveryBookings {
    // Keyed by table and number, so delivery "15" of a sales order and direct delivery "15" are
    // held separately.
    std::set<std::pair<const void*, std::string>> held;
    // Empty until the first line is booked, then reused for the others.
    std::optional<int> quantityDigits;

    // Holds the delivery's row, once, before its lines are read.
    void hold(Db::Connection& db, const DeliverySourceTables& tables, const std::string& deliveryNo) {
        if (!held.insert({&tables, deliveryNo}).second) return;
        // Run for the row lock alone; the result is not used. The table and column names come from
        // the fixed entries above, and the delivery number is passed as a parameter.
        db.queryForUpdate(std::string("SELECT ") + tables.numberColumn + " FROM " + tables.master + " WHERE " +
                              tables.numberColumn + " = ?",
                          {deliveryNo});
    }
};

bool SalesInvoice::bookDeliveryLine(Db::Connection& db, const Db::Recordset& line, DeliveryBookings& bookings) {
    const DeliverySourceTables* tables = deliveryTablesOf(Text::Trim(line["Delivery_Flag"].toString()));
    // A line of another kind has no delivery to book on and counts as done.
    if (tables == nullptr) return true;
    return AMBSystem::RunVerb(errDesc_, [&] {
        const std::string deliveryNo = line["Delivery_No"].toString();
        const double quantity = line["Sales_Inv_Qty"].toDouble();
        // Does nothing if the figures callback already holds this delivery. When the figures were
        // not reworked, this is where the lock is taken, before the line's quantity is touched.
        bookings.hold(db, *tables, deliveryNo);

        const std::string itemCode = Text::Trim(line["Item_Code"].toString());
        // A line without an item code is matched by its item name, so the delivery line must agree
        // in number, line and item.
        const char* itemColumn = itemCode.empty() ? "Item_Name" : "Item_Code";
        const std::string item = itemCode.empty() ? Text::Trim(line["Item_Name"].toString()) : itemCode;
        const double deliveryLine = line["Delivery_Dtl_SL_No"].toDouble();
        // Booked only while what is neither billed nor returned covers it, so two invoices never
        // bill one delivery line twice, nor bill goods that came back; kept to the company's
        // digits: parts summed as doubles would leave a line a trace open (0.17 - 0.09 - 0.08).
        if (!bookings.quantityDigits) bookings.quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
        const AMBSystem::Taking taking = AMBSystem::AddTaken(
            db, tables->lines, AMBSystem::kInvoiced,
            {.number = deliveryNo, .sl = deliveryLine, .match = std::string(" AND ") + itemColumn + " = ?",
             .matchParams = {item}},
            quantity, LastUpdate, bookings.quantityDigits);
        if (taking == AMBSystem::Taking::Taken) return true;
        // No delivery line fits the number, line and item; the return below covers a quantity
        // larger than what is still open.
        if (taking == AMBSystem::Taking::NotStored) return fail("Invalid Item Details");
        return fail("Quantity is more than Delivery Qty : " + WithoutCompanyPrefix(item));
    });
}

// Booking and posting are chosen separately: `book` false leaves the delivery lines alone, and
// null postings writes no log or ledger lines. The first line that fails ends the loop.
bool SalesInvoice::processLines(Db::Connection& db, bool book, SalesPostings* postings, DeliveryBookings& bookings) {
    Db::Recordset line =
        db.query("SELECT * FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ? ORDER BY SL_No", {SalesInvNo});
    // Every line logs one row.
    if (postings != nullptr) postings->drawLogNumbersFor(static_cast<int32_t>(line.recordCount()));
    for (; !line.eof(); line.moveNext()) {
        if (book && !bookDeliveryLine(db, line, bookings)) return false;
        if (postings == nullptr) continue;
        const SalesLineAmounts amounts = SalesLineAmounts::OfInvoiceLine(line);
        // The ledger line is tried only if the log line succeeded, so ErrDesc tells of the one
        // that failed.
        if (!postings->SalesLogLine(amounts) || !postings->SalesLedgerLine(amounts)) return fail(postings->ErrDesc());
    }
    return true;
}

bool SalesInvoice::Process_Invoice() {
    return AMBSystem::RunVerb(errDesc_, [&] { return processLoaded(AMBSystem::CallerConnection(AdoDBConnectionObject)); });
}

bool SalesInvoice::processLoaded(Db::Connection& db) {
    // The document prefix is passed in only with a manual number; otherwise it starts empty and is
    // read back from `process` while loading.
    AMBSystem::DocumentProcess process{.number = SalesInvNo,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::For,
                                       .manual = ManualDocFlag,
                                       .manualIdentity = manualDocIdentity,
                                       .documentPrefix = ManualDocFlag ? DocumentPrefix : std::string(),
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    // A reference, so the callbacks see the steps set in `process` after this line; a copy would
    // keep the values from before.
    const AMBSystem::ProcessingSteps& steps = process.steps;  // as the door gives them
    const auto load = [&] {
        // Limits Get_Invoice to the master row, and is cleared before the result is looked at, so
        // that a failed load does not leave it set for a later call.
        masterOnly_ = true;
        const bool loaded = Get_Invoice();
        masterOnly_ = false;
        if (!loaded) return false;
        const Db::Recordset currency =
            db.query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode});
        if (currency.empty()) return fail("Invalid Currency Code");
        CurrencySymbol = Text::Trim(currency["Currency_Symbol"].toString());
        // Set after Get_Invoice, so the prefixes of `process` are the ones that hold for the tax
        // rate, the digits and the posting header.
        CompanyPrefix = process.companyPrefix;
        BranchPrefix = process.branchPrefix;
        DocumentPrefix = process.documentPrefix;
        if (!steps.post) return true;
        // An unknown customer is refused while loading, before any line is booked or posted.
        SalesPostings postings(postingHeader());
        return postings.CustomerExists() || fail(postings.ErrDesc());
    };
    // One object for both callbacks below, so a delivery held for the figures is not locked again
    // for the booking.
    DeliveryBookings bookings;
    // Worked again under the deliveries' locks; posting takes the figures as they stand. One
    // numbered off line keeps those its processing worked.
    const auto figures = [&](const std::string& number) {
        // Set first, because reworkFigures finds and updates the stored rows by SalesInvNo.
        // Without renumbering, the figures are left as loaded.
        SalesInvNo = number;
        return !steps.renumber || reworkFigures(db, [&](const std::string& kind, const std::string& deliveryNo) {
            // Deliveries are held only if this run also books on them.
            if (const DeliverySourceTables* tables = deliveryTablesOf(kind); tables && steps.updateSources)
                bookings.hold(db, *tables, deliveryNo);
        });
    };
    const auto work = [&] {
        SalesInvIdentity = process.identity;
        if (!steps.post) {
            // Without posting, the lines may still be booked on their deliveries, and the tax
            // split is kept after them.
            SalesPostings postings(postingHeader());
            return processLines(db, steps.updateSources, nullptr, bookings) &&
                   (postings.KeepTaxSplit() || fail(postings.ErrDesc()));
        }
        SalesPostings postings(postingHeader());  // under the final number
        const bool posted = AMBAccounts::PostDocument(&db, errDesc_, [&](AMBAccounts::DocumentPosting& document) {
            // The postings join the document before the first line is written.
            postings.postAsPartOf(document);
            if (!processLines(db, steps.updateSources, &postings, bookings)) return false;
            return (postings.DiscountLine() && postings.TaxSplit() && postings.ReceivablePosting()) ||
                   fail(postings.ErrDesc());
        });
        if (!posted) return false;
        // The postings work on their own copy of the header, so the total they end with is brought
        // back to the invoice.
        SalesInvTotalAmount = postings.header().total;
        return AMBAccounts::SettleComputedDocumentBalance(db, SalesInvNo, AMBSystem::SetupDigits(db, CompanyPrefix).amount,
                                                          postings.RoundingAccounts(), errDesc_);
    };
    // The callbacks refer to local variables of this function, so they can be used only until this
    // call returns.
    return AMBSystem::ProcessDocument(db, SalesInvoiceKind, process, errDesc_,
                                      {.load = load, .figures = figures, .work = work});
}

}  // namespace AMBSales
