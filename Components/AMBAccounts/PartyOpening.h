#pragma once
// What a customer's and a vendor's opening position share: their properties, the prefixes trimmed
// when set, saving a set over the stored one, and processing it line by line into numbered
// documents whose total moves one account's opening balance. Each kind says which documents and
// which sub-ledger lines a line makes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

// The columns of the document a kind makes of a line, besides those every such document holds.
struct OpeningDocument {
    const char* table;
    const char* numberColumn;
    const char* dateColumn;
    const char* identityColumn;
    const char* commentColumn;
    bool commentWhenNotBlank = false;  // else a blank comment is stored blank
    bool trimmedSymbol = true;
};

// A processed opening document of a party removed, on its own date: its row held first; refused
// when it is missing, not processed, or dated in a closed year; then `removeLines` takes its
// sub-ledger and ledger lines back, and the row goes.
bool DeleteOpeningDocument(Db::Connection& db, const OpeningDocument& document, const std::string& number,
                           std::string& errDesc, const std::function<bool()>& removeLines);

class PartyOpening {
public:
    bool SyncFlag = false;  // when set, processing leaves the accounts' opening balances alone
    bool ForeignCurrencyFlag = false;
    std::string CurrencyCode;
    std::string CurrencySymbol;  // the currency's own symbol when it has a row
    GridModel::Grid* GridName = nullptr;  // the form's grid; not owned
    std::string ConnectionString;         // Get_OB only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    Text::DateTime LastUpdate;
    std::string Database;  // stored only

    // Trimmed when set.
    const std::string& CompanyPrefix() const { return companyPrefix_; }
    const std::string& BranchPrefix() const { return branchPrefix_; }
    const std::string& DocumentPrefix() const { return documentPrefix_; }
    void setCompanyPrefix(std::string_view prefix);
    void setBranchPrefix(std::string_view prefix);
    void setDocumentPrefix(std::string_view prefix);

    bool ProcessedFlag() const { return processedFlag_; }
    const std::string& ErrDesc() const { return errDesc_; }

protected:
    using Line = OpeningLine;
    using MakeDocument = std::function<bool(const Line& line, std::string& documentNo)>;

    bool fail(std::string message);
    // Replaces the stored set with the grid's lines, unless it was processed; lines at home take the
    // books' home currency, foreign ones look their code's symbol up when `lookUpSymbol`.
    bool replaceSet(Db::Connection& db, const OpeningSet& lines, const GridModel::Grid& grid, bool lookUpSymbol,
                    bool rateFromGrid);
    // Loads the set into the grid; false (without a text) when it holds no line.
    bool loadSet(const OpeningSet& lines);
    // Makes each unprocessed line's document, the line's currency becoming the current one, and
    // moves the line into the account's opening balance (`debitBalance`: as a debit).
    bool processSet(Db::Connection& db, const OpeningSet& lines, const std::string& accountNo, bool debitBalance,
                    const MakeDocument& make);
    // Draws the next number of DocumentPrefix's counter, runs `write` with its identity and raises
    // the counter; false with ErrDesc at the first step that fails.
    bool numberDocument(Db::Connection& db, std::string& documentNo, const std::function<bool(int32_t identity)>& write);
    // The row of a line's document with what every kind writes; the kind adds its own columns.
    AMBSystem::RowWriter documentRow(const OpeningDocument& document, const Line& line, const std::string& number,
                                     int32_t identity) const;

    std::string companyPrefix_;
    std::string branchPrefix_;
    std::string documentPrefix_;
    bool processedFlag_ = false;
    std::string errDesc_;
};

}  // namespace AMBAccounts
