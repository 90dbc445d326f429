#pragma once
// The print settings of one printable document ("SALES-INVOICE", "CASH PURCHASE", or a report's
// name): the printer, the copies sent straight to it, the company header and whether the
// document's own printer set-up is on. Rows are found by the trimmed name alone, whoever asks.
//
// Unlike the other business objects, every verb opens its own connection from ConnectionString
// for the length of the call, so nothing it writes belongs to a caller's transaction.

#include <cstdint>
#include <string>

#include "Platform/Text/DateTime.h"

namespace AMBDocument {

class DocumentPrintSetup {
public:
    std::string ConnectionString;
    std::string DocumentName;
    std::string UserID;  // who saved the row last; never part of finding it
    std::string PrinterName;
    int32_t NoOfCopies = 0;
    bool PrintFlag = false;
    bool HeaderFlag = false;
    Text::DateTime LastUpdate;
    // DisplayPrinterSetup found the document's row (the other properties are its values, not the
    // defaults).
    bool Stored = false;

    const std::string& ErrDesc() const { return errDesc_; }

    // Loads the row of DocumentName; without one, the default printer with its copies and both
    // flags False (LastUpdate stays). True either way; False only on a database failure.
    bool DisplayPrinterSetup();
    // The properties a save needs are filled; reads no table.
    bool Validation();
    // Stores the properties as the row of the trimmed DocumentName, adding it when there is none.
    // 0 copies become 1 (kept in NoOfCopies).
    bool SavePrintSetup();

private:
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBDocument
