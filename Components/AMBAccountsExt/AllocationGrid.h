#pragma once
// The grids in which a receipt or payment is allocated against a party's open documents, as the
// entry forms and the allocation store read them: row 0 the headings, one document per row from
// row 1, the first row without a branch name ending every pass; amounts in the document's own
// currency, positive. A receipt's five grids share one layout; the payment's purchase invoices
// have no write-off and so sit one column further left from the balance on.

#include <string>
#include <vector>

namespace GridModel {
class Grid;
}

namespace AMBAccountsExt {

namespace AllocationGrid {
constexpr int Selected = 1;
constexpr int BranchName = 2;
constexpr int DocumentNo = 3;
constexpr int Identity = 4;
constexpr int Date = 5;
constexpr int Comments = 6;  // a payment's invoices: the vendor's invoice number
constexpr int RefDate = 7;   // a payment's invoices: the vendor's invoice date
constexpr int Currency = 8;
constexpr int DocumentAmount = 9;
constexpr int Allocated = 10;
constexpr int Discount = 11;
constexpr int WriteOff = 12;
constexpr int Balance = 13;  // what stays open after this allocation
constexpr int Listed = 14;   // the balance when the document was listed
constexpr int Rate = 15;
constexpr int Columns = 16;
}  // namespace AllocationGrid

// Where a layout keeps its amounts; -1: the layout has no such column.
struct AllocationColumns {
    int allocated = AllocationGrid::Allocated;
    int discount = AllocationGrid::Discount;
    int writeOff = AllocationGrid::WriteOff;
    int balance = AllocationGrid::Balance;
    int listed = AllocationGrid::Listed;
    int rate = AllocationGrid::Rate;
};

inline constexpr AllocationColumns kReceiptColumns{};
inline constexpr AllocationColumns kPurchaseInvoiceColumns{AllocationGrid::Allocated, AllocationGrid::Discount, -1,
                                                           12, 13, 14};
// A journal voucher's grids in the same two layouts: their discount and write-off columns hold a
// zero that nothing reads.
inline constexpr AllocationColumns kVoucherSalesColumns{AllocationGrid::Allocated, -1, -1, AllocationGrid::Balance,
                                                        AllocationGrid::Listed, AllocationGrid::Rate};
inline constexpr AllocationColumns kVoucherPurchaseColumns{AllocationGrid::Allocated, -1, -1, 12, 13, 14};

// One grid of an allocation: what its documents are and how they count.
struct AllocationGridKind {
    const GridModel::Grid* grid;
    std::string documentType;  // "Invoice", "Credit Memo", "Debit Memo", "Purchase Invoice"
    std::string vendorCust;    // "Customer", "Vendor"
    bool reducing = false;     // a credit memo on a receipt, a debit memo on a payment: counted and stored negated
    AllocationColumns columns = kReceiptColumns;
    // A journal voucher's grid: the allocated amount is a signed change to the document's balance
    // (minus lowers it), stored negated so that a positive stored amount lowers it as a receipt's.
    bool signedChange = false;
};

// The rows holding a document: from 1 up to the first whose branch name is empty.
int DocumentRowCount(const GridModel::Grid& grid);

// The document type of row r: the grid's, unless the row names its own in its row data (a grid
// that lists more than one kind: a receipt's invoices with the cash memos still owed).
std::string RowDocumentType(const AllocationGridKind& kind, int row);

// The signed sum of the allocated amounts of the ticked documents (reducing grids subtracted).
double SignedAllocatedTotal(const std::vector<AllocationGridKind>& grids);
// The same sum over discount and write-off columns that the layouts have.
// The signed sum of the balances when listed of every listed document, ticked or not.
double SignedListedTotal(const std::vector<AllocationGridKind>& grids);
double TickedColumnTotal(const AllocationGridKind& kind, int column);

// Whether every amount of the grids' documents (allocated, discount, write-off) reads as the
// windows let it be typed, figures and a point: "1,000" or "12.5%" would be read as 1 and 12.5.
bool AmountsAsTyped(const std::vector<AllocationGridKind>& grids);
bool AnyTicked(const std::vector<AllocationGridKind>& grids);

// A row's amount in the document's currency at home: as it stands for a home-currency document,
// else times the row's rate, rounded to the digits.
double AtHome(const GridModel::Grid& grid, int row, const AllocationColumns& columns, double amount,
              const std::string& homeCurrency, int digits);
// The home-currency sum of the allocated amounts of every row that has one, ticked or not (the
// rows a voucher stores), each rounded once.
double AllocatedAtHome(const std::vector<AllocationGridKind>& grids, const std::string& homeCurrency, int digits);

}  // namespace AMBAccountsExt
