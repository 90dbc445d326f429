#pragma once
// The lookups every document form opens: the document number (four lists of the current company
// and branch: saved, processed, cancelled, all) through the dialog the form names, and through the
// sales lookup dialog the customers with documents waiting for it and the branch's tax codes. Their SQL is one text for both
// engines and carries only program values.

#include <optional>
#include <string>

#include "Main/Toolkit/Lookups/Lookups.h"

class QWidget;

namespace Toolkit {

class TextField;

struct DocumentListLookup {
    std::string table;          // "Sales_Invoice_Master"
    std::string numberColumn;   // the full number: "Sales_Inv_No"
    std::string numberHeading;  // the identity part's heading: "Invoice No"
    std::string identityColumn; // searched and ordered by: "Sales_Inv_Identity"
    std::string dateColumn, dateHeading;
    std::string nameColumn, nameHeading;
    std::string condition = {};  // program SQL every list keeps: "Document_Prefix <> 'COB'"
    int criteria = 2;
    LookupRequest request = {};
    bool (*dialog)(const LookupRequest&, QWidget*) = ShowSalesLookup;
    std::string processedColumn = "Processed_Flag";
    // The processed list leaves the cancelled documents to the cancelled one.
    bool processedNotCancelled = false;
};
// The full number of the document taken, or nothing.
std::optional<std::string> LookupDocumentNumber(const DocumentListLookup& lookup, QWidget* parent);
// The same for a document form: a failure of the lookup is passed over as nothing taken.
std::optional<std::string> PickDocumentNumber(const DocumentListLookup& lookup, QWidget* parent);

// The customers of the current company that stand in `view` (customer code and name), as the
// code without the company prefix, the sales person, the name and the country.
struct PickedParty {
    std::string code;  // as the user sees it
    std::string name;
};
std::optional<PickedParty> LookupWaitingCustomer(const std::string& view, QWidget* parent);
// The active customers of the current company, in the same columns.
std::optional<PickedParty> LookupActiveCustomer(QWidget* parent, const std::string& caption = "Customer Code Lookup");
// The same two for a document form: a failure of the lookup is passed over as nothing taken.
std::optional<PickedParty> PickWaitingCustomer(const std::string& view, QWidget* parent);
std::optional<PickedParty> PickActiveCustomer(QWidget* parent, const std::string& caption = "Customer Code Lookup");

struct PickedTaxCode {
    std::string code;  // without the company and branch prefixes
    std::string description;
    double rate = 0;
};
// The tax codes of the current company and branch of that type ("Sales", "Purchase").
std::optional<PickedTaxCode> LookupTaxCode(const std::string& taxType, QWidget* parent);
// The boxes a picked tax code is written into: its code, its description and its rate, the rate
// with the pricing digits.
struct TaxCodeBoxes {
    TextField& code;
    TextField& description;
    TextField& rate;
};
// The tax code taken from the lookup of that type into the boxes; false when none was taken. The
// lookup passes its failures over.
bool PickTaxCode(const std::string& taxType, QWidget* parent, const TaxCodeBoxes& boxes);
// The code in the boxes read again from the books of the current company and branch: its
// description and its rate as they stand now (changed on another machine since it was picked).
// Nothing when the box is empty or the books hold no such code of that type.
void RereadTaxCode(const std::string& taxType, const TaxCodeBoxes& boxes);

}  // namespace Toolkit
