// The lookup images of the report centre's filter boxes: each opens one of the shared lookup
// dialogs over its list and writes the confirmed row into the shown box and its partner out of
// view. The lists put only the program's prefixes into their text, as quoted literals.

#include <QLineEdit>

#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Strings.h"

namespace Reports {

// One table drives the filter lookups: each row ties an image to a dialog, a list query and the
// boxes that take the result. connectLookups needs the images and boxes to exist already; it hooks
// each image to runLookup and, where a row asks for it, the shown box to its partner. On a click,
// runLookup hands the request to the dialog through the program's shared globals and reads the
// chosen row back from them. The order there matters: clear the confirmation, fill the request,
// show the dialog, then read the results.
enum class LookupDialogKind { Sales, Inventory, Account };

struct LookupResult {
    const char* box;
    int result;  // 1 to 3
};

// The table fills these fields by position, so their order is part of its meaning. The three flags
// at the end are all bool: swapping two of them would still compile and change how rows behave.
struct FilterLookup {
    const char* image;
    LookupDialogKind dialog;
    int layout;
    const char* title;
    const char* displayName;
    // Called at each click with the current row of the category grid. Only accountNumbers looks at
    // it; the other lists ignore it.
    std::string (*list)(int category);
    std::vector<std::string> columns;  // LookupColumn1 to LookupColumn4
    std::string order;
    std::vector<LookupResult> results;
    bool trimmed = false;      // the results lose their surrounding blanks
    bool closedAfter = false;  // the image takes the closed picture back after the dialog
    // A code typed into the shown box (result 1) is taken as the lookup would take the row of that
    // code: its partner (result 2) becomes the code with the company prefix.
    bool takesTypedCode = false;
};

namespace {

// A function and not a constant, so that a list takes the prefix in force when its image is
// clicked.
std::string company() { return Toolkit::SqlLiteral(Toolkit::Program().Globals.CompanyPrefix); }
std::string branch() { return Toolkit::SqlLiteral(Toolkit::Program().Globals.BranchPrefix); }

// SUBSTR from 3 drops the two leading characters, the company prefix that takeTypedCode puts back:
// with prefix 01, the stored 01C100 is shown as C100. The query ends in an open WHERE clause, so a
// caller could add further conditions with AND.
std::string customers(const char* storedCodeHeading) {
    return std::string("SELECT SUBSTR(Customer_Code, 3) AS \"Customer Code\", Customer_Code AS \"") +
           storedCodeHeading +
           "\", Customer_Name AS \"Name\", Customer_Country AS \"Country\" FROM Customer_Master"
           " WHERE Company_Prefix = " +
           company();
}
std::string customerRange(int) { return customers("CustID"); }
std::string oneCustomer(int) { return customers("Cust_ID"); }

// Inactive vendors are left out here, but a code typed by hand is not checked against this list.
std::string vendors(int) {
    return "SELECT SUBSTR(Vendor_Code, 3) AS \"Vendor ID\", Vendor_Code, Vendor_Name AS \"Vendor Name\","
           " Vendor_Payment_Type AS \"Vendor Type\" FROM Vendor_Master WHERE Company_Prefix = " +
           company() + " AND Vendor_InActive_Flag = 0";
}

// The item row does not take typed codes, so typing into txtItemNo leaves txtItemID as it was.
// chosenItem in the inventory reports allows for this by preferring the typed number.
std::string items(int) {
    return "SELECT SUBSTR(Item_Code, 3) AS \"Item ID\", Item_Code, Item_Name AS \"Item Name\","
           " Description AS \"Item Description\", Category_Name FROM Item_Master WHERE InActive_Flag = 0"
           " AND Company_Prefix = " +
           company();
}

// The shown code starts at the fifth character here, not the third. The table takes results 1 and
// 3, the short code and the name, so the stored code reaches no box.
std::string authorities(int) {
    return "SELECT SUBSTR(Code, 5) AS \"Authority Code\", Code, Description AS \"Authority Name\","
           " TaxRate AS \"Tax Rate\" FROM TaxAuthorities WHERE Company_Prefix = " +
           company() + " AND Branch_Prefix = " + branch();
}

// The join fetches Account_Identity, the number shown to the user, which is read from the chart.
// Both tables have an Account_No, so the column names and the order in the table row carry their
// B. or C. alias.
std::string bankAccounts(int) {
    return "SELECT C.Account_Identity AS \"Account No\", B.Account_No, B.Account_Name AS \"Account Name\","
           " B.Bank_Name AS \"Bank Name\" FROM Bank_List B, Chart_Of_Accounts C WHERE B.Account_No = C.Account_No"
           " AND B.Company_Prefix = " +
           company() + " AND B.Branch_Prefix = " + branch();
}

// The receivable accounts named on customers, the payable ones named on vendors, else the accounts
// with ledger lines (whose second column is the identity again).
std::string accountNumbers(int category) {
    std::string second = "C.Account_No";
    // Each variant must bring its own WHERE, because the company condition is appended with AND.
    std::string join = "General_Ledger GL WHERE C.Account_No = GL.Account_No";
    if (category == kAccountsReceivable) join = "Customer_Master GL WHERE C.Account_No = GL.AR_Account_No";
    else if (category == kAccountsPayable) join = "Vendor_Master GL WHERE C.Account_No = GL.AP_Account_No";
    else second = "C.Account_Identity";
    // DISTINCT is needed because the join gives a row for each matching customer, vendor or ledger
    // line: an account with 50 ledger lines would otherwise be listed 50 times.
    return "SELECT DISTINCT C.Account_Identity AS \"Account No\", " + second +
           ", C.Account_Name AS \"Account Name\" FROM Chart_Of_Accounts C, " + join +
           " AND C.Company_Prefix = " + company();
}

using K = LookupDialogKind;
// These are the table's own column names, not the headings the query gives them.
const std::vector<std::string> kCustomerColumns = {"Customer_Code", "Customer_Name", "Customer_Country"};
const std::vector<std::string> kVendorColumns = {"Vendor_Code", "Vendor_Name", "Vendor_Payment_Type"};

const std::vector<FilterLookup>& filterLookups() {
    // Built at the first call and kept until the program ends. The click handlers hold references
    // to its rows, so it must stay static and unchanged.
    static const std::vector<FilterLookup> lookups = {
        {"imgCustFrom", K::Sales, 6, "Customer ID Lookup", "Customers", customerRange, kCustomerColumns,
         "Customer_Code", {{"txtCustIDFrom", 1}, {"txtCustNoFrom", 2}}, false, false, true},
        {"imgCustTo", K::Sales, 6, "Customer ID Lookup", "Customers", customerRange, kCustomerColumns,
         "Customer_Code", {{"txtCustIDTo", 1}, {"txtCustNoTo", 2}}, false, false, true},
        {"imgCustomer_No", K::Sales, 6, "Customer ID Lookup", "Customers", oneCustomer, kCustomerColumns,
         "Customer_Code", {{"txtCustomer_ID", 1}, {"txtCustomer_No", 2}}, false, false, true},
        {"imgVenFrom", K::Sales, 6, "Vendor ID Lookup", "Vendors", vendors, kVendorColumns, "Vendor_Code",
         {{"txtVenNoFrom", 2}, {"txtVenIDFrom", 1}}, true, false, true},
        {"imgVenTo", K::Sales, 6, "Vendor ID Lookup", "Vendors", vendors, kVendorColumns, "Vendor_Code",
         {{"txtVenNoTo", 2}, {"txtVenIDTo", 1}}, true, true, true},
        {"imgVenNo", K::Sales, 6, "Vendor ID Lookup", "Vendors", vendors, kVendorColumns, "Vendor_Code",
         {{"txtVendorNO", 2}, {"txtVendorID", 1}}, true, true, true},
        {"imgItemID", K::Inventory, 3, "Item Search", "Items", items,
         {"Item_Code", "Item_Name", "Description", "Category_Name"}, "Item_Name",
         {{"txtItemID", 2}, {"txtItemNo", 1}}},
        {"imgFromAuthority", K::Sales, 4, "Tax Authorities Search", "Tax Authorities", authorities,
         {"Code", "Description", "TaxRate"}, "Code", {{"txtFromAuthorityCode", 1}, {"TxtFromAuthority", 3}}, false,
         true},
        {"imgToAuthority", K::Sales, 4, "Tax Authorities Search", "Tax Authorities", authorities,
         {"Code", "Description", "TaxRate"}, "Code", {{"txtToAuthorityCode", 1}, {"txtToAuthority", 3}}, false,
         true},
        {"imgBankLookup", K::Account, 2, "Bank Account Number Lookup", "Bank Accounts", bankAccounts,
         {"C.Account_Identity", "B.Account_No", "B.Account_Name"}, "B.Account_No", {{"txtBankID", 1}}},
        {"imgStartingAccount", K::Sales, 4, "Account Number Lookup", "Account Numbers", accountNumbers,
         {"Account_Identity", "Account_Name"}, "Account_Identity", {{"txtStartAccount", 1}, {"txtStAccount", 2}}},
        {"imgEndingAccount", K::Sales, 4, "Account Number Lookup", "Account Numbers", accountNumbers,
         {"Account_Identity", "Account_No", "Account_Name"}, "Account_No", {{"txtEndAccount", 1}, {"txtEAccount", 2}}},
    };
    return lookups;
}

bool showDialog(LookupDialogKind kind, const Toolkit::LookupRequest& request, QWidget* parent) {
    switch (kind) {
        case K::Sales: return Toolkit::ShowSalesLookup(request, parent);
        case K::Inventory: return Toolkit::ShowInventoryLookup(request, parent);
        case K::Account: return Toolkit::ShowAccountLookup(request, parent);
    }
    // None of the three kinds gets here. A new kind without a case would read as a cancelled
    // dialog.
    return false;
}

}  // namespace

void frmGeneralReports::connectLookups() {
    for (const FilterLookup& lookup : filterLookups()) {
        // The handler refers to the table's row itself, not to the loop variable's copy, so it
        // stays valid after the loop. Calling this method twice would open the dialog twice per
        // click.
        connect(images_.at(lookup.image), &QToolButton::clicked, this, [this, &lookup] { runLookup(lookup); });
        if (lookup.takesTypedCode) takeTypedCode(lookup);
    }
}

// The row must name boxes for both result 1 and result 2, or boxOf hands box a null name.
void frmGeneralReports::takeTypedCode(const FilterLookup& lookup) {
    const auto boxOf = [&lookup](int result) {
        for (const LookupResult& r : lookup.results)
            if (r.result == result) return r.box;
        // The cast gives both returns the same type; a bare nullptr would stop the lambda's return
        // type from being deduced.
        return static_cast<const char*>(nullptr);
    };
    QLineEdit& partner = box(boxOf(2));
    // textEdited fires for the user's typing only, not for setText. The boxes runLookup fills
    // therefore keep the stored code of the chosen row.
    connect(&box(boxOf(1)), &QLineEdit::textEdited, this, [&partner](const QString& typed) {
        const QString code = typed.trimmed();
        // With prefix 01, typing C7 gives 01C7. An emptied box must empty the partner too: a lone
        // prefix would pass the reports' checks for a missing customer or vendor.
        partner.setText(code.isEmpty() ? QString() : QString::fromStdString(Toolkit::Program().Globals.CompanyPrefix) + code);
    });
}

// A failure of the dialog is its own to tell; the boxes change only for a confirmed row.
void frmGeneralReports::runLookup(const FilterLookup& lookup) {
    auto& g = Toolkit::Program().Globals;
    // Cleared first, so that a confirmation left by an earlier lookup cannot count for this one.
    g.LookupSelected(false);
    g.LookupCriteria = lookup.layout;
    g.LookupSql1 = lookup.list(flexCategories_->grid().currentRow());
    // The account dialog gets the same list in both queries; for the others the second is blanked,
    // along with the rest below, so no earlier text stays behind.
    g.LookupSql2 = lookup.dialog == K::Account ? g.LookupSql1 : std::string();
    g.LookupSql3 = g.LookupSql4 = g.LookupSql5 = "";
    std::string* columns[] = {&g.LookupColumn1, &g.LookupColumn2, &g.LookupColumn3, &g.LookupColumn4};
    // Unused columns are blanked: the bank lookup names three, so LookupColumn4 becomes empty.
    // Names past the fourth would be ignored.
    for (size_t i = 0; i < 4; ++i) *columns[i] = i < lookup.columns.size() ? lookup.columns[i] : std::string();
    g.LookupOrder = lookup.order;
    bool chosen = false;
    try {
        chosen = showDialog(lookup.dialog, {.Caption = lookup.title, .DisplayName = lookup.displayName}, this);
    } catch (const std::exception&) {
        chosen = false;
    }
    // Both the dialog's return value and the shared flag must confirm the row.
    if (chosen && g.LookupSelected()) {
        const std::string* results[] = {&g.Result1, &g.Result2, &g.Result3};
        for (const LookupResult& r : lookup.results) {
            // Results count from 1 and the array from 0, so result 2 reads results[1], which is
            // Result2. A number outside 1 to 3 would read past the array.
            const std::string& value = *results[r.result - 1];
            box(r.box).setText(QString::fromStdString(lookup.trimmed ? Text::Trim(value) : value));
        }
    }
    // Also reached after a cancelled or failed dialog, since the exception is caught above.
    if (lookup.closedAfter) images_.at(lookup.image)->showClosed();
}

}  // namespace Reports
