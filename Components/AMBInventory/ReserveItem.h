#pragma once
// Sets items aside for a customer for a period: one Item_Reservation row per line, each numbered
// in the branch's reservation series. A reservation moves no stock.
//
// Reserve_Item writes on the caller's open connection inside its transaction and never commits;
// on False the caller rolls back. Cancel_Reserve_Item runs a transaction of its own on a
// connection it opens from ConnectionString and keeps open until the object ends.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

// One line of the reservation form: the item code and the quantity as the user typed them.
struct ReservationLine {
    std::string itemCode;
    std::string quantity;
};

class ReserveItem {
public:
    Db::Connection* AdoDBConnectionObject = nullptr;  // Reserve_Item: the caller's open connection
    std::string ConnectionString;                     // Cancel_Reserve_Item: where it connects
    std::vector<ReservationLine> Lines;               // read up to the first without an item code
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string DocumentPrefix;
    std::string ItemCode;  // kept; the items come from Lines
    std::string ItemName;
    std::string CustomerCode;
    double ReservationQuantity = 0;
    Text::DateTime ReservationFromDate;
    Text::DateTime ReservationToDate;
    std::string ReservationNo;  // out of Reserve_Item (the first line's), in for Cancel_Reserve_Item
    double ReservationIdentity = 0;

    const std::string& ErrDesc() const { return errDesc_; }

    bool Reserve_Item();
    // Deletes the one row numbered ReservationNo.
    bool Cancel_Reserve_Item();

private:
    bool fail(std::string message);
    bool validate();
    bool reserveLine(Db::Connection& db, const ReservationLine* line);

    std::unique_ptr<Db::Connection> own_;
    std::string errDesc_;
};

}  // namespace AMBInventory
