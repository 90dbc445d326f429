/*
 * Records item reservations for a customer over a period and deletes them again by number.
 * Reserving writes one Item_Reservation row per line, each with its own number from the counter,
 * on the caller's connection. Cancelling works on a separate connection held by the object and
 * commits by itself. The two therefore need different properties set: AdoDBConnectionObject for
 * the first, ConnectionString for the second.
 */
#include "Components/AMBInventory/ReserveItem.h"

#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

bool ReserveItem::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool ReserveItem::validate() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoDBConnectionObject == nullptr) return fail("Invalid Connection string Property.");
    if (CompanyPrefix.empty()) return fail("Invalid Company Prefix.");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix.");
    if (CustomerCode.empty()) return fail("Invalid  Customer Code.");
    // Equal dates pass, so a period may start and end on the same date.
    if (ReservationToDate < ReservationFromDate)
        return fail("Invalid Date Values. To-Date is less than From-Date.");
    for (const ReservationLine& line : Lines) {
        // The first line with a blank item code ends the list, even if filled lines follow.
        // Reserve_Item stops at the same place, so every line it writes has had its quantity
        // checked here.
        if (Text::Trim(line.itemCode).empty()) break;
        const std::string quantity = Text::Trim(line.quantity);
        if (!quantity.empty() && !Text::ParseNumber(quantity))
            return fail("Invalid Reservation Quantity for Item " + Text::Trim(line.itemCode) + ".");
    }
    return true;
}

bool ReserveItem::Reserve_Item() {
    if (!validate()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoDBConnectionObject;
        std::string firstNo;
        double firstIdentity = 0;
        size_t reserved = 0;
        for (const ReservationLine& line : Lines) {
            if (Text::Trim(line.itemCode).empty()) break;
            // A refusal on a later line returns with the earlier rows already inserted, so the
            // caller has to roll back to be rid of them.
            if (!reserveLine(db, &line)) return false;
            if (reserved++ == 0) {
                firstNo = ReservationNo;
                firstIdentity = ReservationIdentity;
            }
        }
        // No line at all still records the customer's period.
        if (reserved == 0) return reserveLine(db, nullptr);
        // Each reserveLine call overwrites these two fields, so the first line's values are put
        // back at the end. Three lines numbered 41, 42 and 43 report 41.
        ReservationNo = firstNo;
        ReservationIdentity = firstIdentity;
        return true;
    });
}

bool ReserveItem::reserveLine(Db::Connection& db, const ReservationLine* line) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = CompanyPrefix;
    counter.BranchPrefix = BranchPrefix;
    counter.DocumentPrefix = DocumentPrefix;
    if (!counter.Get_Last_Counter(db)) return fail(AMBSystem::CounterFailure(counter));
    ReservationIdentity = Text::CDbl(counter.NextDocumentNo());
    // Prefixes and counter are joined without separators: company C1, branch B1, document RS and
    // counter 42 give C1B1RS42, with 42 as the identity.
    ReservationNo = CompanyPrefix + BranchPrefix + DocumentPrefix + counter.NextDocumentNo();

    AMBSystem::RowWriter row;
    row.set("Reservation_No", ReservationNo)
        .set("Reservation_Identity", ReservationIdentity)
        .set("Company_Prefix", CompanyPrefix)
        .set("Branch_Prefix", BranchPrefix)
        .set("Document_Prefix", DocumentPrefix)
        .set("Customer_Code", CustomerCode)
        .set("Customer_Name", std::string())
        .set("Reservation_From_Date", ReservationFromDate)
        .set("Reservation_To_Date", ReservationToDate)
        .set("Last_Update", Text::DateTime::now());
    if (line != nullptr) {
        row.set("Item_Code", Text::Trim(line->itemCode));
        const std::string quantity = Text::Trim(line->quantity);
        // A blank quantity is allowed and leaves the column unset, which keeps it distinct from a
        // reserved 0.
        if (!quantity.empty()) row.set("Reservation_Qty", Text::CDbl(quantity));
    }
    row.insert(db, "Item_Reservation");
    // Raised after the insert and before the next line draws, since the next line would otherwise
    // be given the same number.
    if (!counter.Increase_Counter()) return fail(counter.ErrDesc());
    return true;
}

bool ReserveItem::Cancel_Reserve_Item() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (ConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (ReservationNo.empty()) return fail("Unable to Cancel!. \r\nInvalid Reservation No");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Opened on the first cancellation and reused afterwards, so changing ConnectionString
        // later has no effect on this object.
        if (!own_) own_ = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*own_);
        const auto found = own_->scalar("SELECT COUNT(*) FROM Item_Reservation WHERE Reservation_No = ?",
                                        {ReservationNo});
        // Exactly one row must match, so a number that occurs twice is refused just like a missing
        // one. As each line has its own number, a reservation of three lines takes three
        // cancellations.
        if (found.toDouble() != 1) return fail("Record Not Found!");
        own_->execute("DELETE FROM Item_Reservation WHERE Reservation_No = ?", {ReservationNo});
        transaction.commit();
        return true;
    });
}

}  // namespace AMBInventory
