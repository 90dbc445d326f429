/*
 * Runs filter texts against three fixed rows and checks which rows each text selects, or with what
 * message it is refused. Both tests give RowFilter::parse a callback that turns a field name into
 * a column index, so an unknown name already fails while parsing. Accepted texts go on through
 * matching(), which tries the parsed filter on each row; refused ones must stop at parse. The
 * cases are tables of text and expected result, so a new rule of the filter language usually needs
 * just one more entry.
 */
#include "Platform/DataSources/RowFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace DataSources {
namespace {

using Db::Value;

// Three ledger-like rows, read as a query would hand them over.
Db::Recordset ledgerRows() {
    // Day first, as in the filters' own date literals: date(5, 4) is 5 April 2024, the row
    // #05/04/2024# has to find. A month-first reading would look for 4 May, which no row holds.
    const auto date = [](int d, int m) { return Value(Text::DateTime::fromDate(2024, m, d)); };
    return Db::Recordset({"Date", "Description", "Debit", "Reference", "Ref. No.", "Flag", "Note"},
                         {date(5, 4),  "Opening balance", 100.0, "Sales Invoice", "DCHOSI1", 0, Value(),
                          date(10, 4), "O'Brien payment", 250.5, "Receipt",       "DCHORC7", 1, "x",
                          date(1, 5),  "Stock 50% off",   0.0,   "BONAP",         "DCHOSI2", 1, ""});
}

// Gives row numbers in ascending order, so the expected lists must be ascending too. Names are
// resolved against the same recordset that the filter is then run on, which keeps the column
// indexes valid.
std::vector<size_t> matching(std::string_view text) {
    const Db::Recordset rows = ledgerRows();
    const RowFilter filter = RowFilter::parse(text, [&](std::string_view name) { return rows.fieldIndex(name); });
    std::vector<size_t> out;
    for (size_t r = 0; r < rows.recordCount(); ++r)
        if (filter.matches(rows, r)) out.push_back(r);
    return out;
}

TEST(RowFilter, SelectsTheRowsEachConditionDescribes) {
    // AND binds tighter than OR: "Flag = 0 OR Debit = 0 AND Reference = 'Receipt'" keeps row 0,
    // where reading from left to right would keep none. Note is Null in row 0 and empty in row 2;
    // both equal '', and neither is greater than 0.
    const struct {
        const char* filter;
        std::vector<size_t> rows;
    } cases[] = {
        {"Debit = 100", {0}},
        {"Debit <> 100", {1, 2}},
        {"Debit < 100", {2}},
        {"Debit > 100", {1}},
        {"Debit <= 100", {0, 2}},
        {"Debit >= 250.5", {1}},
        {"Debit>100", {1}},
        {"Debit > '100'", {1}},
        {"flag = '1'", {1, 2}},
        {"Description LIKE 'o%'", {0, 1}},
        {"Description like '%OFF'", {2}},
        {"Description LIKE '*pay*'", {1}},
        {"Description LIKE '%50%%'", {2}},
        {"Description LIKE 'receipt'", {}},
        {"Description = 'O''Brien payment'", {1}},
        {"Description < 'P'", {0, 1}},
        {"Reference = 'bonap'", {2}},
        {"[Ref. No.] = 'DCHOSI2'", {2}},
        {"[ref. no.] LIKE 'dchosi%'", {0, 2}},
        {"Date = #05/04/2024#", {0}},
        {"Date > #05/04/2024#", {1, 2}},
        {"Date <= #10/04/2024 00:00:00#", {0, 1}},
        {"Date = '01/05/2024'", {2}},
        {"Flag = 1 AND Debit > 100", {1}},
        {"Flag = 0 OR Debit = 0 AND Reference = 'Receipt'", {0}},
        {"(Flag = 0 OR Debit > 200) AND Reference <> 'Sales Invoice'", {1}},
        {"debit=100 and reference='SALES INVOICE'", {0}},
        {"Note = ''", {0, 2}},
        {"Note <> ''", {1}},
        {"Note > 0", {}},
        {"", {0, 1, 2}},
        {"   ", {0, 1, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(matching(c.filter), c.rows) << c.filter;
}

TEST(RowFilter, RefusesWhatItCannotReadWithTheReason) {
    // A bare field name ends at a blank, so Ref. No. without brackets is looked up as "Ref." and
    // refused under that name.
    const struct {
        const char* filter;
        const char* reason;
    } cases[] = {
        {"Reference =abc", "must be enclosed in single quotes: abc"},
        {"Unknown = 1", "there is no field \"Unknown\""},
        {"Ref. No. = 'x'", "there is no field \"Ref.\""},
        {"Debit >", "a value is missing"},
        {"Debit 100", "expected a comparison"},
        {"Reference = 'abc", "no closing quote"},
        {"Date = #31/02/2024#", "#31/02/2024# is no date"},
        {"Date = #05/04/2024", "no closing #"},
        {"[Ref. No. = 'x'", "no closing ]"},
        {"Debit] = 1", "a ] without its ["},
        {"Debit = 1 Flag = 1", "expected AND or OR"},
        {"(Debit = 1", "a ( is not closed"},
        {"Debit = 1 AND", "a condition is missing"},
        {"Description LIKE 5", "LIKE takes a text"},
        {"= 5", "expected a field name"},
        {"(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((Debit = 1", "nested too deeply"},
    };
    const Db::Recordset rows = ledgerRows();
    for (const auto& c : cases) {
        try {
            RowFilter::parse(c.filter, [&](std::string_view name) { return rows.fieldIndex(name); });
            ADD_FAILURE() << c.filter << " was accepted";
        } catch (const FilterError& e) {
            // Compares a part of the message only, so the wording around the reason may change
            // without breaking the case.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.filter << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace DataSources
