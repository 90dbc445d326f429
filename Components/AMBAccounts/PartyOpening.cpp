/*
 * Saves, loads and processes a party's opening lines through the OpeningSet the caller passes in,
 * and builds and deletes the documents those lines become. processSet hands lines to a maker
 * callback, and numberDocument and documentRow are pieces such a callback can use to number and
 * fill its document. The trimmed prefixes, the current currency, LastUpdate and errDesc_ are
 * shared by these steps. DeleteOpeningDocument stands outside the class and takes one processed
 * document back.
 */
#include "Components/AMBAccounts/PartyOpening.h"

#include <stdexcept>

#include "Components/AMBAccounts/ChartOfAccounts.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {

void PartyOpening::setCompanyPrefix(std::string_view prefix) { companyPrefix_ = Text::Trim(prefix); }
void PartyOpening::setBranchPrefix(std::string_view prefix) { branchPrefix_ = Text::Trim(prefix); }
void PartyOpening::setDocumentPrefix(std::string_view prefix) { documentPrefix_ = Text::Trim(prefix); }

bool PartyOpening::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool PartyOpening::replaceSet(Db::Connection& db, const OpeningSet& lines, const GridModel::Grid& grid,
                              bool lookUpSymbol, bool rateFromGrid) {
    // Its documents were made from these lines; replacing them would make them again.
    if (lines.isProcessed(db)) return fail(kOpeningAlreadyProcessed);
    // The currency must be settled before the replace below, which passes these same properties
    // on. With a foreign currency and no lookup, CurrencySymbol goes through as the caller set it.
    if (!ForeignCurrencyFlag)
        TakeHomeCurrency(db, companyPrefix_, branchPrefix_, CurrencyCode, CurrencySymbol);
    else if (lookUpSymbol)
        CurrencySymbol = CurrencySymbolOr(db, CurrencyCode, CurrencySymbol);
    lines.replace(db, grid, {companyPrefix_, CurrencyCode, CurrencySymbol, ForeignCurrencyFlag, LastUpdate, rateFromGrid});
    return true;
}

bool PartyOpening::loadSet(const OpeningSet& lines) {
    if (GridName == nullptr) throw std::runtime_error("No grid of opening lines");
    return lines.load(ConnectionString, *GridName, processedFlag_) > 0;
}

bool PartyOpening::processSet(Db::Connection& db, const OpeningSet& lines, const std::string& accountNo,
                              bool debitBalance, const MakeDocument& make) {
    double total = 0;
    // The currency properties are set before make runs, so code called from it can read the line's
    // currency from this object. They keep the last line's values afterwards.
    const auto makeInCurrency = [&](const Line& line, std::string& documentNo) {
        ForeignCurrencyFlag = line.foreignCurrency;
        CurrencyCode = line.currencyCode;
        CurrencySymbol = line.currencySymbol;
        // A line whose document fails must not move the control account, so this check comes
        // first. With debitBalance a line of 450 moves the account by 450, without it by -450.
        if (!make(line, documentNo)) return false;
        // The control account moves line by line, kept as the party's balance is by its lines.
        if (!SyncFlag) MoveOpeningBalance(db, accountNo, debitBalance ? line.amount : -line.amount, LastUpdate);
        return true;
    };
    return lines.process(db, LastUpdate, makeInCurrency, total, errDesc_);
}

// The identity and number are drawn first because the row needs them, and the counter is raised
// here only once write has succeeded. When write returns false no text is set here, so write has
// to leave its own reason in errDesc_.
bool PartyOpening::numberDocument(Db::Connection& db, std::string& documentNo,
                                  const std::function<bool(int32_t identity)>& write) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = companyPrefix_;
    counter.BranchPrefix = branchPrefix_;
    counter.DocumentPrefix = documentPrefix_;
    int32_t identity = 0;
    if (!DrawDocumentNumber(db, counter, identity, documentNo, errDesc_)) return false;
    if (!write(identity)) return false;
    if (!counter.Increase_Counter()) return fail(counter.ErrDesc());
    return true;
}

// Processed_Flag is stored as 1 from the start, which is the state DeleteOpeningDocument requires
// before it removes a document.
AMBSystem::RowWriter PartyOpening::documentRow(const OpeningDocument& document, const Line& line,
                                               const std::string& number, int32_t identity) const {
    AMBSystem::RowWriter row;
    row.set("Company_Prefix", companyPrefix_)
        .set("Branch_Prefix", branchPrefix_)
        .set("Document_Prefix", documentPrefix_)
        .set(document.numberColumn, number)
        .set(document.dateColumn, line.date)
        .set(document.identityColumn, identity)
        .set("Foreign_Currency_Flag", line.foreignCurrency)
        .set("Currency_Code", line.currencyCode)
        .set("Currency_Symbol", document.trimmedSymbol ? Text::Trim(line.currencySymbol) : line.currencySymbol)
        .set("Balance_Amount", line.amount)
        .set("Balance_FCAmount", line.fcAmount)
        .set("Exchange_Rate", line.exchangeRate)
        .set("Processed_Flag", 1)
        .set("Last_Update", LastUpdate);
    if (document.commentWhenNotBlank)
        row.setWhenNotBlank(document.commentColumn, line.comment);
    else
        row.set(document.commentColumn, line.comment);
    return row;
}

bool DeleteOpeningDocument(Db::Connection& db, const OpeningDocument& document, const std::string& number,
                           std::string& errDesc, const std::function<bool()>& removeLines) {
    const AMBSystem::ProcessedKind kind{
        .master = document.table,
        .numberColumn = document.numberColumn,
        .open = {{"COALESCE(Processed_Flag, 0) <> 0", "The opening document {number} is not processed."}},
        .firstDay = document.dateColumn,
        .ledgerNumber = {},
        .missingText = "Invalid Document No",
        .balanced = nullptr};
    AMBSystem::ProcessedWork work{.number = number, .onDocumentDay = true};
    return AMBSystem::WorkOnProcessedDocument(db, kind, work, errDesc, [&] {
        // The dependent lines go before the document's row; when removeLines returns false the row
        // is not deleted.
        if (!removeLines()) return false;
        // Table and column names cannot be bound as SQL parameters, so they are joined in from the
        // OpeningDocument, while the number is bound.
        db.execute(std::string("DELETE FROM ") + document.table + " WHERE " + document.numberColumn + " = ?", {number});
        return true;
    });
}

}  // namespace AMBAccounts
