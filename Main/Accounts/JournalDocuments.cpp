/*
 * Builds full document numbers and takes them apart, and runs the Voucher_Master and
 * Document_Prefix queries around them. The company and branch come from the program's globals at
 * the moment of the call, so a change of branch takes effect at once. The lookup and the number
 * test go through Toolkit; the unlock runs on a connection handed in.
 */
#include "Main/Accounts/JournalDocuments.h"

#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/DateTime.h"

namespace Accounts {

namespace {

// The document's type row, of its own company and branch.
constexpr const char* kTypeRow = "D.Document_Prefix = Voucher_Master.Document_Prefix AND D.Company_Prefix = "
                                 "Voucher_Master.Company_Prefix AND D.Branch_Prefix = Voucher_Master.Branch_Prefix";

}  // namespace

std::optional<std::string> LookupJournalDocument(const JournalLookup& lookup, QWidget* parent) {
    // Both subqueries refer to Voucher_Master by name from inside, so the outer table must keep
    // that name unaliased. EXISTS lists a document once even if several type rows match.
    Toolkit::DocumentListLookup list{
        .table = "Voucher_Master",
        .numberColumn = "Voucher_No",
        .numberHeading = lookup.noun + " No",
        .identityColumn = "Voucher_Identity",
        .dateColumn = "Voucher_Date",
        .dateHeading = lookup.noun + " Date",
        .nameColumn = std::string("(SELECT D.Document_Name FROM Document_Prefix D WHERE ") + kTypeRow + ")",
        .nameHeading = lookup.noun + " Name",
        .condition = std::string("EXISTS (SELECT 1 FROM Document_Prefix D WHERE ") + kTypeRow +
                     " AND D.Document_Type = " + Toolkit::SqlLiteral(lookup.documentType) + ")",
        .criteria = 1,
        .request = {.Caption = lookup.noun + " Number Lookup", .DisplayName = lookup.plural, .LookupName = {}},
        .dialog = Toolkit::ShowAccountLookup,
        .processedColumn = "process_Flag"};
    return Toolkit::LookupDocumentNumber(list, parent);
}

bool JournalNumberTaken(const std::string& documentPrefix, const std::string& identity) {
    const auto& g = Toolkit::Program().Globals;
    // The parts are joined without separators, in this order: company, branch, document prefix,
    // identity.
    return Toolkit::ExistDocument("Voucher_Master", "Voucher_No",
                                  g.CompanyPrefix + g.BranchPrefix + documentPrefix + identity);
}

void UnlockDocumentType(Db::Connection& db, const std::string& documentPrefix) {
    const auto& g = Toolkit::Program().Globals;
    // On the caller's connection the update shares whatever transaction is open there.
    db.execute("UPDATE Document_Prefix SET lockedby = '', Last_Update = ? WHERE Document_Prefix = ? AND"
               " Company_Prefix = ? AND Branch_Prefix = ?",
               {Text::DateTime::now(), documentPrefix, g.CompanyPrefix, g.BranchPrefix});
}

// The cut is fixed at seven characters: "0101JV-0012" gives "0012", and a number of seven or fewer
// gives an empty string.
std::string IdentityPart(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

void RefuseEntry(const std::string& text) {
    Prompt::message(text, Toolkit::Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
}

}  // namespace Accounts
