#pragma once
// Printing a stored document: the number and existence checks, the document's print set-up
// (header, printer, copies), the template and one of the typed formula sets the document
// templates read, then the report to a preview window or the printer through the form's runner.
// Values reach the template as typed entries, never spliced into formula text.

#include <functional>
#include <string>

#include "Components/AMBDocument/DocumentPrintSetup.h"
#include "Platform/Reporting/ReportJob.h"

namespace Toolkit {

// A document or report nobody has set up yet prints the company it comes from; once its print
// set-up is stored, the set-up's Header tick rules.
inline bool DocumentPrintsHeader(const AMBDocument::DocumentPrintSetup& setup) {
    return setup.Stored ? setup.HeaderFlag : true;
}

// DOC9: header (0-3, with the print set-up's header flag), No, qtydigits, NoFlag, PriceDig,
// AmtDig. DOC7: DOC9 without the two digit slots. VOU7: header, No, NoFlag, CurrencyDigits. PAY:
// header, No, NoFlag and the company's name in slot 15.
enum class FormulaSet { DOC9, DOC7, VOU7, PAY };

// Whose card's address the document prints: the master's Customer_Code or Vendor_Code.
enum class Party { None, Customer, Vendor };

struct DocumentPrint {
    std::string printKey;      // the print set-up's document name
    std::string masterTable;   // where the number must be stored
    std::string numberColumn;
    std::string noNumberText;  // shown for a document never saved
    std::string notFoundText;  // shown for a number not stored
    std::string windowTitle;   // of the preview
    FormulaSet formulas = FormulaSet::DOC9;
    // The party's address reaches the template as PartyAddress, on one line.
    Party party = Party::None;
    // Slot 3 joins the phone and fax trimmed ("trim+trim") rather than as they are.
    bool trimmedPhone = false;
    // Where a failure of the run is told: the error collection under this module, or, empty, a
    // message box.
    std::string errorModule = {};
    // The preview fills the main window.
    bool maximisedPreview = true;
    // A print set-up that cannot be read still prints: one copy on the report's own printer.
    bool printsWithoutSetup = false;
};

// Runs the report of the stored document numbered `number` from the template (found by
// GetReportFile) in the mode "Print" (the set-up's printer and copies, 0 copies as 1) or any other (a preview,
// maximised unless the print says otherwise). Refusals and failures are told to the user.
void PrintDocument(const DocumentPrint& print, const std::string& number, const std::string& templateName,
                   const std::string& mode, const std::function<bool(Reporting::ReportJob)>& run);

}  // namespace Toolkit
