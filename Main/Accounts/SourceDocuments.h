#pragma once
// The drill-down from a ledger line to the window of its source document. Each document name
// maps to a form of the registry and the member that shows one number on it; a form that is not
// registered yet opens nothing. Names not in the table are looked up in Document_Prefix of the
// current company and branch: a "Voucher" type opens the vouchers, a "DebitCredit" type the
// debit and credit memos.

#include <span>
#include <string>
#include <string_view>

#include "Main/Toolkit/DocumentDisplay.h"

class QWidget;

namespace Accounts {

// What a source-document window offers the drill-down (the toolkit's, shared by every document form).
using Toolkit::DocumentDisplay;

struct SourceDocument {
    const char* documentName;  // upper case
    const char* formName;
    const char* member;  // nullptr: the window is only opened
    // When set, the number is shown only while this table holds it in this column.
    const char* masterTable = nullptr;
    const char* masterColumn = nullptr;
    // Set on the window before the number is shown, when named.
    const char* property = nullptr;
    const char* propertyValue = nullptr;
};

// The postings window's table, and the account history's narrower one.
std::span<const SourceDocument> PostingSources();
std::span<const SourceDocument> HistorySources();

// Opens the document's window beside `from`; false when nothing opens.
bool OpenSourceDocument(QWidget& from, std::span<const SourceDocument> sources, const std::string& documentName,
                        const std::string& documentNo);

}  // namespace Accounts
