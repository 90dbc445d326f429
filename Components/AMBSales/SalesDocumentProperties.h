#pragma once
// The properties the sales documents share under one name each: prefixes, customer, currency,
// terms, state flags and the processing settings, with the error text and the posting header made
// of them; and what orders and deliveries add (paid and invoiced state, location, stock series)
// with the reading of the master columns that hold them alike.

#include <cstdint>
#include <string>

#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {
class RowWriter;
class ShownDocument;
}

namespace AMBSales {

struct SalesDocumentHeader;

// Whether the goods of the document left stock: the sync path's check that it was posted.
bool StockIssuedFor(Db::Connection& db, const std::string& number, const std::string& documentPrefix);
// Whether the document wrote its sales log: the same check for a return.
bool SalesLoggedFor(Db::Connection& db, const std::string& number, const std::string& documentPrefix);

// What every sales document holds.
class SalesHeaderProperties {
public:
    double ExchangeRate = 0;
    bool SyncFlag = false;
    std::string ADOConnectionString;
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string DocumentPrefix;
    std::string CustomerCode;  // company prefix + customer code
    std::string CustomerName;
    bool ForeignCurrencyFlag = false;
    std::string CurrencyCode;
    std::string CurrencySymbol;  // filled from Currency_Master on saving
    bool CancelFlag = false;
    bool AllowCancelFlag = false;
    std::string EmployeeID;
    std::string EmployeeName;
    bool YearEndFlag = false;  // kept only
    bool ProcessFlag = false;
    std::string PaymentTerms;
    std::string PaymentType;
    std::string SalesLogPrefix;
    Text::DateTime LastUpdate;
    // What the window showed: an update or processing after another user changed it is refused.
    const AMBSystem::ShownDocument* Shown = nullptr;

    const std::string& ErrDesc() const { return errDesc_; }

protected:
    bool fail(std::string message);
    // The header the postings of the document `number` of `date` read, on `db`.
    SalesDocumentHeader postingHeader(Db::Connection* db, const std::string& number, const Text::DateTime& date) const;
    // The stock posting of the document's goods, in the branch's stock-ledger series.
    AMBInventory::StockPosting stockPosting(Db::Connection* db, const std::string& movementPrefix,
                                            const std::string& number, const Text::DateTime& date,
                                            const std::string& comments) const;
    // The master columns every sales document stores alike: prefixes, customer and currency.
    void setHeaderColumns(AMBSystem::RowWriter& row) const;

    std::string errDesc_;
};

// An order's or a delivery's properties.
class SalesDocumentProperties : public SalesHeaderProperties {
public:
    bool PaidFlag = false;
    bool InvoicedFlag = false;
    int32_t LocationID = 0;  // kept only: each line has its own
    std::string LocationName;
    std::string StockMovementPrefix;

protected:
    // Copies the stored number and identity, prefixes, customer, currency, terms and state flags of
    // a master row of `tables`; Payment_Terms only when not Null, a Null elsewhere throws.
    void readStoredHeader(const Db::Recordset& row, const AMBSystem::DocumentTables& tables, std::string& number,
                          int32_t& identity);
};

}  // namespace AMBSales
