#pragma once
// The grids of a party's open documents in which a receipt or payment is allocated, one tab each
// (sales invoices, credit and debit memos, purchase invoices): laid out by their stored layouts
// with a tick in column 1, each tab captioned with its document kind and, once listed, the number
// of documents; the rules of an edit (a tick copies the open balance, an amount is kept within the
// balance, a discount or write-off settles the rest, a refused cell gets its earlier value back);
// the number formats and the shading of ticked rows. The column numbers are the library's
// (AMBAccountsExt::AllocationGrid), so what the form shows is what the allocation store writes.

#include <QTabWidget>

#include <initializer_list>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/AllocationGrid.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Toolkit {
class FieldFrame;
class GridView;
}

namespace Accounts {

// One tab: its grid, its stored layout and what its documents are.
struct AllocationPage {
    const char* objectName;  // "FlexSalesInvoice"
    const char* caption;     // "Sales Invoice"
    const char* layout;      // "Adjustment Sales Invoice"; none: the grid keeps its columns
    std::string documentType;
    std::string vendorCust;
    // Other kinds its rows may be, each row naming its own (a receipt's invoices: cash memos still owed).
    std::vector<std::string> otherTypes = {};
    bool reducing = false;       // subtracted from the totals, stored negated
    bool settlesWithDiscount = false;  // discount and write-off typed here (invoices)
    int copiedOnTick = AMBAccountsExt::AllocationGrid::Balance;  // what a tick allocates
    bool keyboardAndMouse = true;  // else the layout's own editing mode
    AMBAccountsExt::AllocationColumns columns = AMBAccountsExt::kReceiptColumns;
    int columnCount = AMBAccountsExt::AllocationGrid::Columns;
    // A discount typed beside an allocation keeps it and must fit in what it leaves (payments);
    // else the allocation becomes what the discount leaves (receipts).
    bool discountKeepsAllocation = false;
    // Where the document's open balance is now.
    const char* masterTable = "Voucher_Master";
    const char* numberColumn = "Voucher_No";
    // A journal voucher's page: the allocated amount is a signed change to the balance, typed
    // without bounds; a tick enters minus the balance when listed.
    bool signedChange = false;
    // Typed freely and read by nothing (a voucher's zero columns); emptied to "0" with the tick.
    std::vector<int> inertColumns = {};
    std::vector<int> hiddenColumns = {};
    // Columns made narrower than the layout has them, in twips.
    std::vector<std::pair<int, int>> narrowedBy = {};
};

class AllocationGrids : public QTabWidget {
    Q_OBJECT
public:
    AllocationGrids(const char* objectName, std::vector<AllocationPage> pages, QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    Toolkit::GridView& view(int page) const { return *views_.at(static_cast<size_t>(page)); }
    GridModel::Grid& grid(int page) const;
    const AllocationPage& page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    // What the library counts and stores.
    std::vector<AMBAccountsExt::AllocationGridKind> kinds() const;

    // Every grid emptied and laid out afresh, the captions without counts.
    void LayOut();
    // The tab's kind followed by " (n)".
    void setCount(int page, int count);
    // " (n)" after the caption as it reads; a count already there is replaced, never repeated.
    void appendCount(int page, int count);
    // The page's grid emptied with the layout's rows, its caption without a count.
    void clearPage(int page);
    // The row after the last listed document.
    int nextFreeRow(int page) const;
    // Row r about to take a document: one more row when it is the last, so one stays empty below.
    void makeRoomFor(int page, int row);
    void FormatColumns(int digits);
    void FormatRows();
    // No tick and no amount can be typed.
    void setReadOnly(bool readOnly);

    // Whether the edit rules are off (the form fills the grids itself).
    std::function<bool()> Retrieving;
    // The decimals of amounts.
    std::function<int()> Digits;
    // After an accepted edit: the totals.
    std::function<void()> Changed;
    // The page's allocation edited by the user: a tick, an untick, an amount, a discount or write-off.
    std::function<void(int page)> AllocationEdited;

private:
    void beforeEdit(int page, int row, int col, bool& cancel);
    void afterEdit(int page, int row, int col);
    void tickEdited(int page, int row);
    // False when refused: the amount is then zero and the row unticked.
    bool allocatedEdited(int page, int row);
    // A discount or write-off: false when refused (the cell is then put back).
    bool settlementEdited(int page, int row, int col);
    void setRest(int page, int row);
    void refuse(const std::string& text) const;

    std::vector<AllocationPage> pages_;
    std::vector<Toolkit::GridView*> views_;
    std::string editedText_;
    bool readOnly_ = false;
};


// The money side of a receipt or payment: the bank and card frames side by side (the row to
// place), the card list and its hidden codes, the hidden home-amount twin of the amount box (both
// taking amounts only), and the hidden currency lists.
struct MoneyBoxes {
    QWidget* bankAndCard;
    QComboBox* creditCard;
    QComboBox* cardCodes;
    QLineEdit* amount;
    QComboBox* currency;
    QComboBox* currencyCode;
};
MoneyBoxes AddMoneyBoxes(QWidget& form, QGroupBox& bank, QGroupBox& card, Toolkit::FieldFrame& cardFrame,
                         const char* cardCaption, QLineEdit& fcAmount);

// One total below the grids: its caption, and the label that shows it.
struct AllocationTotal {
    const char* caption;
    const char* objectName;
    QLabel** label;
};
// The frame "Total" of an allocating form, each caption beside its right-aligned label.
QWidget& AddAllocationTotals(QWidget& form, std::initializer_list<AllocationTotal> totals);

}  // namespace Accounts
