#pragma once
// What the receipt and the payment forms put into their allocation grids alike: a listed open
// document, a party's open memos, and a stored allocation shown again (a saved one marked on the
// open documents, a processed one row by row with each document's balance now, the documents
// still open appended below it). What differs between the two forms is data: the pages of their
// grids and the side of the allocation tables.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBBank/Allocation.h"
#include "Components/AMBBank/OpenDocuments.h"
#include "Platform/Database/Connection.h"

class QWidget;

namespace Toolkit {
class SaveContext;
}

namespace Accounts {

class AllocationGrids;

// One document as a grid lists it; a Null shows empty.
struct ListedDocument {
    std::string branch, number, identity, date, comments, refDate, currency;
    double total = 0, balance = 0;
    std::string rate;
    std::string type = {};  // its own document type where its page lists another kind too
};

// Row r of the page holds the document, nothing allocated yet.
void WriteListed(AllocationGrids& grids, int page, int row, const ListedDocument& d, int digits);

// The text of a stored value, empty for a Null; a date as dd/mm/yyyy.
std::string ListedText(const Db::Value& value);
std::string ListedDate(const Db::Value& value);
double ListedAmount(const Db::Value& value);

// Where a page's memos come from.
using MemoSource = AMBBank::OpenMemoKind;

// The party's open memos from row stRow: one row per memo, however many of its lines name the
// party; processed and not cancelled, so none is settled before it posts. The tab counts them when
// counted. A database failure is thrown.
void ListMemos(AllocationGrids& grids, int page, const MemoSource& source, const std::string& partyCode, int stRow,
               bool counted);

// One list of a party's open documents: the kind the library lists, and how the page shows it.
struct OpenDocuments {
    const AMBBank::OpenDocumentKind* kind;
    bool plainZeros = false;          // a page's inert columns read "0", not the formatted zero
    bool unticked = false;            // the tick written clear
    const char* operation = nullptr;  // a failure reported under it; none: the list just ends
};

// The party's open documents of one kind from row stRow, over a connection of their own; every
// branch of the company comes with its name, a rate of 0 or none shows 1. The tab counts them when
// counted. The rows listed before a failure stay.
void ListOpenDocuments(AllocationGrids& grids, int page, const OpenDocuments& source, const std::string& partyCode,
                       int stRow, int digits, bool counted, const char* module);
// The same over lists that share a page, one below the other; the tab counts them all.
void ListOpenDocuments(AllocationGrids& grids, int page, const std::vector<OpenDocuments>& sources,
                       const std::string& partyCode, int stRow, int digits, bool counted, const char* module);

// A page of one of a form's tab controls.
struct AllocationPlace {
    AllocationGrids* grids;
    int page;
};

// A stored allocation of a receipt or payment put back on its form's grids.
class StoredAllocation {
public:
    // places: every page of the form, in the order in which a row without a party looks for its own.
    StoredAllocation(AMBBank::AllocationSide side, std::vector<AllocationPlace> places, int digits);

    // A saved allocation ticked on the listed open documents; a document no longer open gets a
    // row of its own, so the next save keeps it.
    void MarkSaved(const std::string& documentNo) const;
    // A processed allocation, the n-th row of a kind in row n (the grids grow), each with its
    // balance now and, as the balance it may take again, that balance plus what this document
    // settled; the captions count them. False when nothing is stored.
    bool ShowProcessed(const std::string& documentNo) const { return ShowStored(documentNo, true); }
    // The same for an allocation whose documents' balances do not carry it yet when not applied:
    // each row's balance when listed is then the document's balance now. A row of a type no page
    // takes is passed over.
    bool ShowStored(const std::string& documentNo, bool applied) const;

private:
    std::optional<AllocationPlace> placeOf(const std::string& documentType, const std::string& vendorCust) const;
    Db::Recordset rowsOf(const std::string& documentNo) const;

    AMBBank::AllocationSide side_;
    std::vector<AllocationPlace> places_;
    int digits_;
};

// The party of an allocating document: its full code, its name and the code the user sees.
struct AllocationParty {
    std::string code, name, shown;
};

// The party of the kind ("General", "Customer", "Vendor") whose code was typed (an account's
// identity, a customer's or vendor's code without the company prefix); none with the library's
// refusal, or "Invalid Account Number" for an account identity that is not a number.
std::optional<AllocationParty> FindAllocationParty(const std::string& kind, const std::string& typed,
                                                   std::string& refusal);
// The lookup dialog of the kind (the chart of accounts for "General"); the party picked, if any.
std::optional<AllocationParty> ChooseAllocationParty(const std::string& kind, QWidget* parent);

// The lookup of the branch's stored receipts or payments (stem "Receipt", "Payment") over `select`
// (its rows of the branch): saved, processed, cancelled and all, searched by identity, date, type
// and party, in date order. Whether one was chosen; the lookup's results hold its row.
bool ChooseStoredDocument(const std::string& select, const std::string& stem, const std::string& caption,
                          const std::string& displayName, QWidget* parent);

// A refused processing of a receipt or payment: after the rollback, on the form's connection, the
// numbering lock of the document prefix is released and the reason reported.
void ReleaseNumberingAfterRefusal(Toolkit::SaveContext& save, const std::string& prefix,
                                  std::function<void()> report);

// The open documents listed below the rows a page holds, by listFrom(page, first free row), those
// shown already left out; each caption counts the page's rows.
void AppendOpenDocuments(AllocationGrids& grids, const std::function<void(int page, int row)>& listFrom);

}  // namespace Accounts
