/*
 * Fills the allocation grids from the database and finds the party or stored document they are
 * for. Open documents are read for a party and written by WriteListed, which starts a row with
 * zero amounts; a stored allocation is then laid over such rows by writeStored, so the two always
 * run in that order. AppendOpenDocuments joins both sources and drops the documents that appear
 * twice. The lookups pass their query and their result through the program's shared Globals, so
 * these fields have to be set afresh before each lookup and read straight after it.
 */
#include "Main/Accounts/AllocationLists.h"

#include <algorithm>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBBank/OpenDocuments.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace Col = AMBAccountsExt::AllocationGrid;

// One stored allocation row, signed as its page shows it (a reducing document's amounts positive,
// a voucher's as the change to the balance).
struct StoredRow {
    std::string number;
    double allocated = 0, discount = 0, writeOff = 0;
    bool signedChange = false;
    // An allocation of 60 with a discount of 5 and a write-off of 5 uses 70, so change() gives
    // -70. On a signed page the allocated amount is itself the change.
    double used() const { return allocated + discount + writeOff; }
    // What the row does to the document's balance.
    double change() const { return signedChange ? allocated : -used(); }
};

StoredRow storedRow(const Db::Recordset& rows, size_t i, const AllocationPage& page, bool writeOff) {
    // Such pages are stored with the opposite sign: -40 in the table is shown as 40, and 40 on a
    // signed page as -40.
    const double sign = page.reducing || page.signedChange ? -1 : 1;
    StoredRow r;
    r.number = ListedText(rows.at(i, "Document_No"));
    r.allocated = sign * ListedAmount(rows.at(i, "Adjustment_FC_Amount"));
    r.discount = sign * ListedAmount(rows.at(i, "Discount_FCAmount"));
    // Callers ask for the write-off on the receipt side only; otherwise the column is not read and
    // the amount stays 0.
    if (writeOff) r.writeOff = sign * ListedAmount(rows.at(i, "WriteOff_FCAmount"));
    r.signedChange = page.signedChange;
    return r;
}

// The type of a stored row where it is not its page's own; else empty.
std::string otherType(const Db::Recordset& rows, size_t i, const AllocationPage& page) {
    // The result ends up in the row's data through WriteListed, where an empty text stands for the
    // page's own type. Case and outer blanks make no difference.
    const std::string type = Text::Trim(ListedText(rows.at(i, "Document_Type")));
    return Text::EqualsNoCase(type, page.documentType) ? std::string() : type;
}

// The document of a stored row, as its page lists it, with the balance it may take.
ListedDocument storedDocument(const Db::Recordset& rows, size_t i, const AllocationPage& page, double balance) {
    // A missing or zero rate counts as 1. The reference date is passed empty, which makes
    // WriteListed leave that cell alone, and the balance comes from the caller because it depends
    // on whether the allocation has been applied.
    const double rate = ListedAmount(rows.at(i, "Exchange_Rate"));
    return {ListedText(rows.at(i, "Branch_Name")),      ListedText(rows.at(i, "Document_No")),
            ListedText(rows.at(i, "Document_Identity")), ListedDate(rows.at(i, "Document_Date")),
            ListedText(rows.at(i, "Document_Comments")), std::string(),
            ListedText(rows.at(i, "Currency_Code")),     ListedAmount(rows.at(i, "Document_FC_Amount")),
            balance,                                     Text::CStr(rate == 0 ? 1 : rate),
            otherType(rows, i, page)};
}

// The row's amounts written over a listed document; what stays open is `rest`.
void writeStored(GridModel::Grid& g, const AllocationPage& page, int r, const StoredRow& s, const std::string& rest) {
    // The listed balance stays untouched, as later edits start from it. The amounts go in without
    // fixed decimals, whereas `rest` arrives ready formatted. Columns below 0 do not exist on the
    // page.
    const AMBAccountsExt::AllocationColumns& c = page.columns;
    g.setText(r, Col::Selected, "1");
    g.setText(r, c.allocated, Text::CStr(s.allocated));
    if (c.discount >= 0) g.setText(r, c.discount, Text::CStr(s.discount));
    if (c.writeOff >= 0) g.setText(r, c.writeOff, Text::CStr(s.writeOff));
    g.setText(r, c.balance, rest);
}

}  // namespace

// NULL becomes an empty text here, an empty date or a 0 in the next two functions, so a row with
// gaps can still be listed.
std::string ListedText(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }
std::string ListedDate(const Db::Value& value) {
    return value.isNull() ? std::string() : Text::Format(value.toDateTime(), "dd/mm/yyyy");
}
double ListedAmount(const Db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }

void WriteListed(AllocationGrids& grids, int page, int r, const ListedDocument& d, int digits) {
    GridModel::Grid& g = grids.grid(page);
    const AllocationPage& p = grids.page(page);
    const AMBAccountsExt::AllocationColumns& c = p.columns;
    g.setText(r, Col::BranchName, d.branch);
    g.setText(r, Col::DocumentNo, d.number);
    g.setText(r, Col::Identity, d.identity);
    g.setText(r, Col::Date, d.date);
    // Blank comments and an empty reference date are not written, so whatever the cell holds
    // remains.
    if (!Text::Trim(d.comments).empty()) g.setText(r, Col::Comments, d.comments);
    if (!d.refDate.empty()) g.setText(r, Col::RefDate, d.refDate);
    g.setText(r, Col::Currency, d.currency);
    g.setText(r, Col::DocumentAmount, Text::FormatDecimal(d.total, digits));
    // Amounts of an earlier use of the row are reset here, which is why stored amounts must be
    // written afterwards.
    g.setText(r, c.allocated, Text::FormatDecimal(0, digits));
    if (p.settlesWithDiscount)
        for (int col : {c.discount, c.writeOff})
            if (col >= 0) g.setText(r, col, Text::FormatDecimal(0, digits));
    // Both columns start with the same figure. The balance shrinks as amounts are typed, while the
    // listed one stays as the base from which the rest is worked out each time.
    g.setText(r, c.balance, Text::FormatDecimal(d.balance, digits));
    g.setText(r, c.listed, Text::FormatDecimal(d.balance, digits));
    g.setText(r, c.rate, d.rate);
    // Kept beside the cells and not in one; empty when the document is of the page's own type.
    g.setRowData(r, d.type);
}

// Nothing is caught here, so a failed read reaches the caller. Existing rows are overwritten from
// stRow on.
void ListMemos(AllocationGrids& grids, int page, const MemoSource& source, const std::string& partyCode, int stRow,
               bool counted) {
    const auto& globals = Toolkit::Program().Globals;
    auto db = Db::Connection::open(globals.ConnectionString);
    const Db::Recordset rows =
        AMBBank::OpenMemosOf(*db, source, globals.CompanyPrefix, partyCode, globals.HomeCurrencyCode);
    // The count covers this list alone, not rows above stRow, and an empty list shows " (0)".
    if (counted) grids.setCount(page, static_cast<int>(rows.recordCount()));
    int r = stRow;
    for (size_t i = 0; i < rows.recordCount(); ++i, ++r) {
        grids.makeRoomFor(page, r);
        // A home amount of 375 for 100 foreign gives a rate of 3.75. With a foreign amount of 0
        // the rate is taken as 1, which avoids the division.
        const double fc = ListedAmount(rows.at(i, "Voucher_FCAmount"));
        // The memo's own rate: home over foreign amount.
        const double rate = fc == 0 ? 1 : ListedAmount(rows.at(i, "Voucher_Amount")) / fc;
        WriteListed(grids, page, r,
                    {ListedText(rows.at(i, "Branch_Name")), ListedText(rows.at(i, "Voucher_No")),
                     ListedText(rows.at(i, "Voucher_Identity")), ListedDate(rows.at(i, "Voucher_Date")),
                     ListedText(rows.at(i, "Voucher_Comments")), std::string(), ListedText(rows.at(i, "Currency")), fc,
                     ListedAmount(rows.at(i, "Balance_FCAmount")), Text::CStr(rate)},
                    globals.PricingDigits);
    }
}

namespace {

// One list's documents from row r, which ends after the last one listed; false when the list failed.
bool listOpen(AllocationGrids& grids, int page, const OpenDocuments& source, const std::string& partyCode, int& r,
              int digits, const char* module) {
    try {
        auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
        const Db::Recordset rows =
            AMBBank::OpenDocumentsOf(*db, *source.kind, partyCode, Toolkit::Program().Globals.HomeCurrencyCode);
        GridModel::Grid& g = grids.grid(page);
        const std::string zero = source.plainZeros ? "0" : Text::FormatDecimal(0, digits);
        // r belongs to the caller and moves on only after a document is fully written. The next
        // list therefore continues below this one, and after a failure it starts at the row that
        // was not finished.
        for (size_t i = 0; i < rows.recordCount(); ++i, ++r) {
            grids.makeRoomFor(page, r);
            // A rate that is NULL or 0 is listed as "1". Below, a kind without a row type gives an
            // empty text, since a std::string must not be built from a null pointer.
            const Db::Value& rate = rows.at(i, "Exchange_Rate");
            WriteListed(grids, page, r,
                        {ListedText(rows.at(i, "Branch_Name")), ListedText(rows.at(i, "Number")),
                         ListedText(rows.at(i, "Identity")), ListedDate(rows.at(i, "Dated")),
                         ListedText(rows.at(i, "Comments")), ListedDate(rows.at(i, "Ref_Date")),
                         ListedText(rows.at(i, "Currency_Code")), ListedAmount(rows.at(i, "Total")),
                         ListedAmount(rows.at(i, "Balance_FCAmount")),
                         rate.isNull() || rate.toDouble() == 0 ? "1" : Text::CStr(rate.toDouble()),
                         source.kind->rowType ? source.kind->rowType : ""},
                        digits);
            // WriteListed does not fill these columns, so they get their zero here, plain or with
            // decimals as the source asks.
            for (int col : grids.page(page).inertColumns) g.setText(r, col, zero);
            if (source.unticked) g.setText(r, Col::Selected, "False");
        }
    } catch (const std::exception& error) {
        // Without an operation name the failure is not reported, but the false still keeps the
        // caller from showing a count.
        if (source.operation) Toolkit::ReportError(module, source.operation, Toolkit::FailureText(error));
        return false;
    }
    return true;
}

}  // namespace

void ListOpenDocuments(AllocationGrids& grids, int page, const OpenDocuments& source, const std::string& partyCode,
                       int stRow, int digits, bool counted, const char* module) {
    ListOpenDocuments(grids, page, std::vector<OpenDocuments>{source}, partyCode, stRow, digits, counted, module);
}

void ListOpenDocuments(AllocationGrids& grids, int page, const std::vector<OpenDocuments>& sources,
                       const std::string& partyCode, int stRow, int digits, bool counted, const char* module) {
    int r = stRow;
    bool listed = true;
    // listOpen stands to the left of &&, so it runs for every source even after one has failed;
    // `listed` stays false from the first failure on.
    for (const OpenDocuments& source : sources)
        listed = listOpen(grids, page, source, partyCode, r, digits, module) && listed;
    // Starting at row 4 and ending with r at 10 gives a count of 6. After a failure the caption
    // keeps its earlier text, as the number would be incomplete.
    if (counted && listed) grids.setCount(page, r - stRow);
}

// ---- a stored allocation ----

StoredAllocation::StoredAllocation(AMBBank::AllocationSide side, std::vector<AllocationPlace> places, int digits)
    : side_(side), places_(std::move(places)), digits_(digits) {}

std::optional<AllocationPlace> StoredAllocation::placeOf(const std::string& documentType,
                                                         const std::string& vendorCust) const {
    const std::string party = Text::Trim(vendorCust);
    // The first match wins, so the order of places_ matters. A document type may have one page for
    // customers and one for vendors, and the party kind decides between them; a row that names no
    // party kind takes the first page for its type.
    for (const AllocationPlace& place : places_) {
        const AllocationPage& p = place.grids->page(place.page);
        const std::string type = Text::Trim(documentType);
        const bool takes = Text::EqualsNoCase(type, p.documentType) ||
                           std::any_of(p.otherTypes.begin(), p.otherTypes.end(),
                                       [&](const std::string& other) { return Text::EqualsNoCase(type, other); });
        if (takes && (party.empty() || Text::EqualsNoCase(party, p.vendorCust))) return place;
    }
    return std::nullopt;
}

Db::Recordset StoredAllocation::rowsOf(const std::string& documentNo) const {
    auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
    return AMBBank::StoredAllocationRows(*db, side_, documentNo);
}

void StoredAllocation::MarkSaved(const std::string& documentNo) const {
    const Db::Recordset rows = rowsOf(documentNo);
    const bool writeOff = side_ == AMBBank::AllocationSide::Receipt;
    for (size_t i = 0; i < rows.recordCount(); ++i) {
        const std::optional<AllocationPlace> place =
            placeOf(ListedText(rows.at(i, "Document_Type")), ListedText(rows.at(i, "VendorCust")));
        // A row that belongs on none of the pages is passed over and stays as it is in the
        // database.
        if (!place) continue;
        AllocationGrids& grids = *place->grids;
        const AllocationPage& p = grids.page(place->page);
        GridModel::Grid& g = grids.grid(place->page);
        const StoredRow s = storedRow(rows, i, p, writeOff);
        int row = 1;
        // Taken before the search, so that running past it means the document is not listed; `row`
        // is then one more than the last document.
        const int listed = AMBAccountsExt::DocumentRowCount(g);
        while (row <= listed && g.text(row, Col::DocumentNo) != s.number) ++row;
        if (row > listed) {
            row = grids.nextFreeRow(place->page);
            grids.makeRoomFor(place->page, row);
            // The document is listed with just what was saved against it. If that is 70, the
            // balance when listed is 70 and the rest comes out as 0.
            WriteListed(grids, place->page, row, storedDocument(rows, i, p, s.used()), digits_);
        }
        // What stays open is the balance when listed less what is saved against it.
        writeStored(g, p, row, s, Text::FormatDecimal(g.value(row, p.columns.listed) - s.used(), digits_));
    }
}

bool StoredAllocation::ShowStored(const std::string& documentNo, bool applied) const {
    const Db::Recordset rows = rowsOf(documentNo);
    // With nothing stored the grids and their captions stay as they were, and the caller learns it
    // from the false.
    if (rows.empty()) return false;
    auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
    const bool writeOff = side_ == AMBBank::AllocationSide::Receipt;
    // One counter for each place, which also gives the next row on that page. Rows are written
    // from 1 on over whatever is there, so pages with older documents need clearing first.
    std::vector<int> counts(places_.size(), 0);
    for (size_t i = 0; i < rows.recordCount(); ++i) {
        const std::optional<AllocationPlace> place =
            placeOf(ListedText(rows.at(i, "Document_Type")), ListedText(rows.at(i, "VendorCust")));
        if (!place) continue;
        // placeOf returns a copy, so its position in places_ is found again by grid and page; the
        // search cannot miss.
        const auto at = std::find_if(places_.begin(), places_.end(), [&](const AllocationPlace& p) {
            return p.grids == place->grids && p.page == place->page;
        });
        const int r = ++counts[static_cast<size_t>(at - places_.begin())];
        AllocationGrids& grids = *place->grids;
        const AllocationPage& p = grids.page(place->page);
        GridModel::Grid& g = grids.grid(place->page);
        const StoredRow s = storedRow(rows, i, p, writeOff);
        // The open balance is asked for document by document, on the one connection opened above.
        const double now = AMBBank::StillOpenFC(*db, s.number);
        // Once applied, the allocation is already in the open balance and has to be taken out
        // again: 30 open now with a change of -70 means 100 when listed. If it is not applied, 100
        // open now is the listed figure itself. Either way the rest is 100 - 70 = 30.
        const double listed = applied ? now - s.change() : now;
        // Row 0 is the heading, so document r needs r + 1 rows.
        if (g.rows() < r + 1) g.setRows(r + 1);
        WriteListed(grids, place->page, r, storedDocument(rows, i, p, listed), digits_);
        writeStored(g, p, r, s, Text::FormatDecimal(listed + s.change(), digits_));
        // writeStored has put these amounts in without fixed decimals; here they get the same
        // digits as the rest of the row.
        for (int col : {p.columns.allocated, p.columns.discount, p.columns.writeOff})
            if (col >= 0) g.setText(r, col, Text::FormatDecimal(g.value(r, col), digits_));
    }
    // Places that received no row are included and show " (0)".
    for (size_t i = 0; i < places_.size(); ++i) places_[i].grids->appendCount(places_[i].page, counts[i]);
    return true;
}

// ---- the party ----

std::optional<AllocationParty> FindAllocationParty(const std::string& kind, const std::string& typed,
                                                   std::string& refusal) {
    const auto& g = Toolkit::Program().Globals;
    const std::string code = Text::Trim(typed);
    // Full codes start with a company prefix of two characters, so "01C100" is shown as "C100". A
    // code with nothing after the prefix gives an empty text.
    const auto shownOf = [](const std::string& full) { return full.size() > 2 ? full.substr(2) : std::string(); };
    if (kind == "General") {
        // Checked before the account is looked up, so a name typed by mistake costs no query.
        if (!Text::IsNumeric(code)) {
            refusal = "Invalid Account Number";
            return std::nullopt;
        }
        AMBAccounts::Account account;
        account.ADOConnectionString = g.ConnectionString;
        account.BranchPrefix = g.BranchPrefix;
        account.CompanyPrefix = g.CompanyPrefix;
        account.AccountIdentity = code;
        if (!account.Get_Account_Details(AMBAccounts::AccountType::Identity)) {
            refusal = account.ErrDesc();
            return std::nullopt;
        }
        // The party is known by the account number, while the user goes on seeing the identity
        // just typed.
        return AllocationParty{account.AccountNo, account.AccountName, code};
    }
    if (kind == "Customer") {
        AMBSales::Customer party;
        party.ConnectionString = g.ConnectionString;
        // The user types the code without the company prefix, which is added for the search.
        if (!party.Get_Customer(g.CompanyPrefix + code)) {
            refusal = party.ErrDesc();
            return std::nullopt;
        }
        return AllocationParty{party.CustomerCode, party.CustomerName, shownOf(party.CustomerCode)};
    }
    // Any kind other than "General" and "Customer" is looked up as a vendor.
    AMBPurchase::Vendor party;
    party.ConnectionString = g.ConnectionString;
    if (!party.Get_Vendor(g.CompanyPrefix + code)) {
        refusal = party.ErrDesc();
        return std::nullopt;
    }
    return AllocationParty{party.VendorCode, party.VendorName, shownOf(party.VendorCode)};
}

std::optional<AllocationParty> ChooseAllocationParty(const std::string& kind, QWidget* parent) {
    auto& g = Toolkit::Program().Globals;
    // Clears the mark of an earlier lookup, so that an old choice is not taken for a new one.
    g.LookupSelected(false);
    g.LookupCriteria = 0;
    if (kind == "General") {
        if (!Toolkit::ShowCOALookup({}, parent) || g.Result1.empty()) return std::nullopt;
        // The lookup returns the identity first, then the number and the name; they are put in the
        // order in which FindAllocationParty gives them.
        return AllocationParty{g.Result2, g.Result3, g.Result1};
    }
    const bool isCustomer = kind == "Customer";
    const std::string table = isCustomer ? "Customer_Master" : "Vendor_Master";
    const std::string stem = isCustomer ? "Customer" : "Vendor";
    // The code is cut from its third character, so the list shows it without the company prefix.
    // Inactive parties are left out. For a customer the first column reads SUBSTR(Customer_Code,
    // 3) AS "Customer Code".
    g.LookupSql1 = "SELECT SUBSTR(" + stem + "_Code, 3) AS \"" + stem + " Code\", " + stem + "_Name AS \"" + stem +
                   " Name\", " + stem + "_Payment_Type AS \"" + (isCustomer ? "Payment Type" : "Vendor Type") +
                   "\" FROM " + table + " WHERE Company_Prefix = " + Toolkit::SqlLiteral(g.CompanyPrefix) + " AND " +
                   stem + "_InActive_Flag = 0";
    // These are the real column names of the table, not the captions the query gives them.
    g.LookupColumn1 = stem + "_Code";
    g.LookupColumn2 = stem + "_Name";
    g.LookupColumn3 = stem + "_Payment_Type";
    g.LookupOrder = stem + "_Code";
    if (!Toolkit::ShowAccountLookup({.Caption = stem + " Lookup", .DisplayName = isCustomer ? "Customers" : "Vendors"},
                                    parent))
        return std::nullopt;
    const std::string shown = Text::Trim(g.Result1);
    // The chosen code came back without its prefix, so the prefix is put in front again to make
    // the key.
    return AllocationParty{g.CompanyPrefix + shown, g.Result2, shown};
}

bool ChooseStoredDocument(const std::string& select, const std::string& stem, const std::string& caption,
                          const std::string& displayName, QWidget* parent) {
    auto& g = Toolkit::Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 1;
    // The options stay hidden, so the list the search and Refresh reach holds the processed ones
    // too: a dishonoured receipt is found by its number to be processed again.
    g.LookupSql1 = select + " AND Cancel_Flag = 0";
    // Conditions are appended with AND, so `select` must already contain a WHERE clause and must
    // not end in an ORDER BY.
    g.LookupSql2 = select + " AND Processed_Flag = 1 AND Cancel_Flag = 0";
    g.LookupSql3 = select + " AND Cancel_Flag = 1";
    g.LookupSql4 = select;
    // The stem has to fit the columns of the query: "Voucher" leads to Voucher_Identity,
    // Voucher_Date, Voucher_Type and Voucher_To_Name.
    g.LookupColumn1 = stem + "_Identity";
    g.LookupColumn2 = stem + "_Date";
    g.LookupColumn3 = stem + "_Type";
    g.LookupColumn4 = stem + "_To_Name";
    g.LookupOrder = stem + "_Date";
    try {
        return Toolkit::ShowAccountLookup({.Caption = caption, .DisplayName = displayName}, parent);
    } catch (const std::exception&) {
        return false;  // as every lookup
    }
}

void ReleaseNumberingAfterRefusal(Toolkit::SaveContext& save, const std::string& prefix,
                                  std::function<void()> report) {
    const auto& g = Toolkit::Program().Globals;
    // The action is only registered here and runs later, so everything it needs is captured by
    // value, including the company and branch as they are now. `report` is called after the update
    // and must not be empty; if the update throws, it is not reached.
    save.afterRefusal([prefix, company = g.CompanyPrefix, branch = g.BranchPrefix, report](Db::Connection& db) {
        db.execute("UPDATE Document_Prefix SET lockedby = '', Last_Update = ? WHERE Document_Prefix = ? AND"
                   " Company_Prefix = ? AND Branch_Prefix = ?",
                   {Text::DateTime::now(), prefix, company, branch});
        report();
    });
}

// ---- documents still open ----

void AppendOpenDocuments(AllocationGrids& grids, const std::function<void(int page, int row)>& listFrom) {
    // The numbers already on each page are noted before anything is added, as they decide below
    // which of the new rows are repeats.
    std::vector<std::vector<std::string>> shown(static_cast<size_t>(grids.pageCount()));
    for (int page = 0; page < grids.pageCount(); ++page) {
        const GridModel::Grid& g = grids.grid(page);
        for (int r = 1; r <= AMBAccountsExt::DocumentRowCount(g); ++r)
            shown[static_cast<size_t>(page)].push_back(g.text(r, Col::DocumentNo));
    }
    // The row passed on may lie just past the end of a full grid, so listFrom has to make room
    // before it writes.
    for (int page = 0; page < grids.pageCount(); ++page) listFrom(page, grids.nextFreeRow(page));
    for (int page = 0; page < grids.pageCount(); ++page) {
        GridModel::Grid& g = grids.grid(page);
        const std::vector<std::string>& before = shown[static_cast<size_t>(page)];
        // Documents fill the rows from 1 without a gap, so the first added one follows directly
        // after those noted.
        int r = static_cast<int>(before.size()) + 1;
        while (r <= AMBAccountsExt::DocumentRowCount(g)) {
            // The added row goes and the earlier one stays with its stored amounts. Removing a row
            // moves the next one up into r, so r stays put. With A and B shown and B and C added,
            // row 3 loses B, C moves into it, and three documents remain.
            if (std::find(before.begin(), before.end(), g.text(r, Col::DocumentNo)) != before.end())
                g.removeRows(r);
            else
                ++r;
        }
        // Counts the whole page and so replaces a count that listFrom may have set for the added
        // rows alone.
        grids.setCount(page, AMBAccountsExt::DocumentRowCount(g));
    }
}

}  // namespace Accounts
