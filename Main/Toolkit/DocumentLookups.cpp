/*
 * Builds the SQL for picking documents, customers and tax codes and lets a dialog show it. The
 * program's Globals are the channel in both directions: each lookup writes its query, search
 * columns and order there, opens the dialog, and reads the row taken from the Result members.
 * Those members follow the order of the selected columns, so the two must be changed together. The
 * Pick functions wrap the Lookup ones and turn an exception into nothing taken, while
 * RereadTaxCode asks the database directly without a dialog.
 */
#include "Main/Toolkit/DocumentLookups.h"

#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace Toolkit {

namespace {

// For Tax_Rate and Tax Rate this gives Tax_Rate AS "Tax Rate". The name is not escaped, so it must
// hold no double quote.
std::string heading(const std::string& column, const std::string& name) { return column + " AS \"" + name + "\""; }

// The current company's and branch's rows.
std::string companyAndBranch() {
    const auto& g = Program().Globals;
    // The text starts without AND, so it can follow WHERE directly and take further conditions
    // behind it.
    return "Company_Prefix = " + SqlLiteral(g.CompanyPrefix) + " AND Branch_Prefix = " + SqlLiteral(g.BranchPrefix);
}

}  // namespace

std::optional<std::string> LookupDocumentNumber(const DocumentListLookup& l, QWidget* parent) {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = l.criteria;
    // SUBSTR from 8 drops the first seven characters: 0102INV000123 is shown as 000123. The full
    // number stands as the second column, which is what Result2 returns at the end.
    const std::string select = "SELECT " + heading("SUBSTR(" + l.numberColumn + ", 8)", l.numberHeading) + ", " +
                               l.numberColumn + ", " + heading(l.dateColumn, l.dateHeading) + ", " +
                               heading(l.nameColumn, l.nameHeading) + " FROM " + l.table + " WHERE " +
                               companyAndBranch() + (l.condition.empty() ? "" : " AND " + l.condition);
    g.LookupSql1 = select + " AND " + l.processedColumn + " = 0 AND Cancel_Flag = 0";
    // Unless processedNotCancelled is set, a document both processed and cancelled appears in this
    // list and in the cancelled one.
    g.LookupSql2 =
        select + " AND " + l.processedColumn + " = 1" + (l.processedNotCancelled ? " AND Cancel_Flag = 0" : "");
    g.LookupSql3 = select + " AND Cancel_Flag = 1";
    g.LookupSql4 = select;
    g.LookupColumn1 = l.identityColumn;
    g.LookupColumn2 = l.dateColumn;
    g.LookupColumn3 = l.nameColumn;
    g.LookupOrder = l.identityColumn;
    const bool taken = l.dialog(l.request, parent);
    // The selection flag is cleared before the outcome is looked at, so it is off whether or not a
    // document was taken.
    g.LookupSelected(false);
    if (!taken) return std::nullopt;
    return g.Result2;
}

// The caller cannot tell a failed lookup from one the user closed; both come back empty.
std::optional<std::string> PickDocumentNumber(const DocumentListLookup& lookup, QWidget* parent) {
    try {
        return LookupDocumentNumber(lookup, parent);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<PickedParty> LookupWaitingCustomer(const std::string& view, QWidget* parent) {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 4;
    // SUBSTR from 3 drops the two characters of the company prefix, so 01C0005 is shown as C0005.
    // The inner join leaves out customers of the view that have no row in Customer_Master.
    g.LookupSql1 = "SELECT " + heading("SUBSTR(D.Customer_Code, 3)", "Customer Code") + ", " +
                   heading("C.Sales_Person_Name", "Sales Person Name") + ", " +
                   heading("D.Customer_Name", "Customer Name") + ", " + heading("C.Customer_Country", "Country") +
                   " FROM " + view + " D INNER JOIN Customer_Master C ON C.Customer_Code = D.Customer_Code WHERE "
                   "C.Company_Prefix = " + SqlLiteral(g.CompanyPrefix);
    // Customer_Code exists on both sides of the join, so the search and order columns need their
    // table alias.
    g.LookupColumn1 = "D.Customer_Code";
    g.LookupColumn2 = "D.Customer_Name";
    g.LookupColumn3 = "C.Customer_Country";
    g.LookupOrder = "D.Customer_Name";
    if (!ShowSalesLookup({.Caption = "Customer ID Lookup", .DisplayName = "Customers", .LookupName = {}}, parent))
        return std::nullopt;
    return PickedParty{g.Result1, g.Result3};
}

std::optional<PickedParty> LookupActiveCustomer(QWidget* parent, const std::string& caption) {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 4;
    // The columns stand in the same order as in LookupWaitingCustomer, so here too the code is
    // Result1 and the name Result3, with the sales person between them.
    g.LookupSql1 = "SELECT " + heading("SUBSTR(Customer_Code, 3)", "Customer Code") + ", Sales_Person_Name, " +
                   heading("Customer_Name", "Name") + ", " + heading("Customer_Country", "Country") +
                   " FROM Customer_Master WHERE Customer_InActive_Flag = 0 AND Company_Prefix = " +
                   SqlLiteral(g.CompanyPrefix);
    g.LookupColumn1 = "Customer_Code";
    g.LookupColumn2 = "Customer_Name";
    g.LookupColumn3 = "Customer_Country";
    g.LookupOrder = "Customer_Code";
    if (!ShowSalesLookup({.Caption = caption, .DisplayName = "Customers", .LookupName = {}}, parent))
        return std::nullopt;
    return PickedParty{g.Result1, g.Result3};
}

std::optional<PickedParty> PickWaitingCustomer(const std::string& view, QWidget* parent) {
    try {
        return LookupWaitingCustomer(view, parent);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<PickedParty> PickActiveCustomer(QWidget* parent, const std::string& caption) {
    try {
        return LookupActiveCustomer(parent, caption);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<PickedTaxCode> LookupTaxCode(const std::string& taxType, QWidget* parent) {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 4;
    // Company and branch prefix take four characters here, so 0102GST5 is shown as GST5. The full
    // code is the second column, which puts the description in Result3 and the rate in Result4.
    g.LookupSql1 = "SELECT " + heading("SUBSTR(Tax_Code, 5)", "Tax Code") + ", Tax_Code, " +
                   heading("Tax_Description", "Tax Code Name") + ", " + heading("Tax_Rate", "Tax Rate") +
                   " FROM TaxCodeMaster WHERE " + companyAndBranch() + " AND Tax_Type = " + SqlLiteral(taxType);
    g.LookupColumn1 = "Tax_Code";
    g.LookupColumn2 = "Tax_Description";
    g.LookupColumn3 = "Tax_Rate";
    g.LookupOrder = "Tax_Code";
    if (!ShowSalesLookup({.Caption = "Tax Authorities Search", .DisplayName = "Tax Authorities", .LookupName = {}},
                         parent))
        return std::nullopt;
    return PickedTaxCode{g.Result1, g.Result3, Text::Val(g.Result4)};
}

bool PickTaxCode(const std::string& taxType, QWidget* parent, const TaxCodeBoxes& boxes) {
    std::optional<PickedTaxCode> picked;
    try {
        picked = LookupTaxCode(taxType, parent);
    } catch (const std::exception&) {
        // As every lookup.
    }
    // The boxes are touched only once a code was taken, and then all three together, so code,
    // description and rate belong to the same row.
    if (!picked) return false;
    boxes.code.setText(picked->code);
    boxes.description.setText(picked->description);
    boxes.rate.setText(Text::FormatDecimal(picked->rate, Program().Globals.PricingDigits));
    return true;
}

// Unlike PickTaxCode this catches nothing: a failure to connect or to read reaches the caller.
void RereadTaxCode(const std::string& taxType, const TaxCodeBoxes& boxes) {
    const std::string code = boxes.code.trimmedText();
    if (code.empty()) return;
    const auto& g = Program().Globals;
    auto db = Db::Connection::open(g.ConnectionString);
    // The box holds the short code, so the prefixes are put back in front to match the stored one:
    // 01, 02 and GST5 give 0102GST5.
    const Db::Recordset row = db->query("SELECT Tax_Description, Tax_Rate FROM TaxCodeMaster WHERE Company_Prefix = ?"
                                        " AND Branch_Prefix = ? AND Tax_Code = ? AND Tax_Type = ?",
                                        {g.CompanyPrefix, g.BranchPrefix, g.CompanyPrefix + g.BranchPrefix + code, taxType});
    // With no matching row the boxes keep the description and rate they already show.
    if (row.eof()) return;
    boxes.description.setText(row["Tax_Description"].toString());
    boxes.rate.setText(Text::FormatDecimal(row["Tax_Rate"].toDouble(), g.PricingDigits));
}

}  // namespace Toolkit
