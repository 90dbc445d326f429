/*
 * Holds a table of filter set-ups by report category and row, and answers which one applies. A
 * lookup goes from the category to the listed row, then to the category's set-up for other rows,
 * and ends with no value if neither exists. The table is built at the first lookup and stays
 * unchanged afterwards.
 */
#include "Main/Reports/ReportFilterSetups.h"

#include <map>
#include <utility>

namespace Reports {

namespace {

using P = PeriodPlace;
using S = SelectionFrame;

// A listed row wins over otherRows, so the map needs only the rows that depart from it.
struct CategorySetups {
    std::map<int, FilterSetup> rows;
    std::optional<FilterSetup> otherRows;  // the set-up of every row not listed, where there is one
};

// A real set-up that shows no frame and no footer, which is not the same as finding none: an empty
// answer leaves the previous row's frames in place.
const FilterSetup kNothing{P::None, S::None, false};
const FilterSetup kPeriod{P::Period, S::None, true};
const FilterSetup kAsOn{P::AsOn, S::None, true};

// Keyed by the category and row numbers the report routes use, so moving a report in one table
// means moving it in the other. Row 11 of category 5, for example, is the pending invoices in
// both.
const std::map<int, CategorySetups>& setups() {
    static const std::map<int, CategorySetups> table = {
        {0,
         {{{0, kNothing},
           {1, {P::Period, S::Account, true}},
           {2, kPeriod},
           {3, kPeriod},
           {4, {P::Period, S::JournalVouchers, true}},
           {5, {P::Period, S::MemoVouchers, true}},
           {6, kNothing},
           {7, kPeriod},
           {8, kPeriod},
           {9, {P::Period, S::JournalVouchers, true}},
           {10, {P::Period, S::MemoVouchers, true}},
           {11, kPeriod}},
          {}}},
        {1, {{{0, kPeriod}, {1, kAsOn}, {2, kAsOn}, {3, kPeriod}, {4, kPeriod}, {5, kPeriod}}, {}}},
        {2,
         {{{0, kNothing},
           {1, {P::Period, S::Bank, true}},
           {2, kPeriod},
           {3, kPeriod},
           {4, kPeriod},
           {5, kPeriod},
           {6, kPeriod},
           {7, kPeriod},
           {8, {P::Period, S::BankType, true}}},
          {}}},
        // Rows 6 offer the as-on date the opening balances print; rows 9 and 10 have no report.
        {3,
         {{{0, kNothing},
           {1, kAsOn},
           {2, {P::AsOn, S::CustomerRange, true}},
           {3, {P::AsOn, S::CustomerRange, true}},
           {4, {P::AsOn, S::OneCustomer, true}},
           {5, {P::AsOn, S::CustomerRange, true}},
           {6, {P::AsOn, S::CustomerRange, true}},
           {7, {P::AsOn, S::Account, true}},
           {8, {P::None, S::CustomerRange, true}},
           {9, kNothing},
           {10, kNothing}},
          {}}},
        {4,
         {{{0, kNothing},
           {1, kAsOn},
           {2, {P::AsOn, S::VendorRange, true}},
           {3, {P::AsOn, S::VendorRange, true}},
           {4, {P::AsOn, S::OneVendor, true}},
           {5, {P::AsOn, S::VendorRange, true}},
           {6, {P::AsOn, S::VendorRange, true}},
           {7, {P::None, S::VendorRange, true}}},
          {}}},
        // Pending invoices print as on a date for one customer.
        {5,
         {{{4, {P::Period, S::CustomerRange, true}},
           {11, {P::AsOn, S::OneCustomer, true}},
           {12, {P::Period, S::Authority, true}},
           {13, {P::Period, S::Authority, true}}},
          kPeriod}},
        {6, {{{4, {P::Period, S::VendorRange, true}}, {7, kAsOn}, {8, kAsOn}, {9, kAsOn}, {10, kAsOn}}, kPeriod}},
        // Item opening balances are of the open year: one item, or every item while none is chosen.
        {7,
         {{{0, {P::None, S::None, true}},
           {1, kNothing},
           {2, kNothing},
           {3, {P::None, S::None, true}},
           {4, {P::Period, S::Item, true}},
           {5, {P::None, S::Item, true, true}},
           {6, kPeriod}},
          {}}},
    };
    return table;
}

}  // namespace

// Category 5, row 11 is listed and gives as-on with one customer; row 2 is not and falls back to
// the plain period. Category 0, row 12 has neither, so the result is empty.
std::optional<FilterSetup> FindFilterSetup(int category, int reportIndex) {
    const auto& table = setups();
    const auto category_ = table.find(category);
    // An unknown category ends here, before its entry is dereferenced.
    if (category_ == table.end()) return std::nullopt;
    const auto row = category_->second.rows.find(reportIndex);
    if (row != category_->second.rows.end()) return row->second;
    // Reached for any unlisted number, including one that has no report, so a category with
    // otherRows never gives an empty answer.
    return category_->second.otherRows;
}

}  // namespace Reports
