// The documents a user saved and has not processed: none dated in the year may cross its end. Half
// done, such a document would belong to neither year (its stock, money and what it holds on its
// source stay behind), so the close waits until each one is processed or deleted.

#include <string>
#include <vector>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/YearEndStep.h"
#include "Components/AMBSystem/DocumentKinds.h"
#include "Platform/Text/DateText.h"

namespace AMBAccountsExt {
namespace {

// The kind's saved documents of the company and branch dated from the first parameter to before
// the second, as kind, number, date and party.
std::string SavedOfKind(const AMBSystem::SavedKind& k) {
    const std::string m = std::string("m.");
    const std::string kind = *k.name ? std::string("'") + k.name + "'"
                                     : "COALESCE((SELECT MIN(p.Document_Name) FROM Document_Prefix p WHERE"
                                       " p.Company_Prefix = m.Company_Prefix AND p.Branch_Prefix = m.Branch_Prefix"
                                       " AND p.Document_Prefix = m.Document_Prefix), 'Voucher')";
    const std::string party = k.partyColumn ? "COALESCE(" + m + k.partyColumn + ", '')" : std::string("''");
    const std::string date = m + k.dateColumn;
    return "SELECT " + kind + " AS Kind, " + m + k.tables.numberColumn + " AS Number, " + date + " AS Dated, " +
           party + " AS Party FROM " + k.tables.master + " m WHERE m.Company_Prefix = ? AND m.Branch_Prefix = ? AND " +
           date + " >= ? AND " + date + " < ? AND COALESCE(" + m + k.tables.processedColumn + ", 0) = 0";
}

}  // namespace

bool YearEndProcess::Check_Saved_Documents() {
    return RunYearEndStep(errDesc_, ":", "Error while looking for saved documents", [&] {
        std::string sql;
        Db::Params params;
        // An undated kind (a bank's opening) lies in no year.
        for (const AMBSystem::SavedKind* kind : AMBSystem::SavedKinds) {
            if (kind->dateColumn == nullptr) continue;
            sql += (sql.empty() ? "" : " UNION ALL ") + SavedOfKind(*kind);
            params.insert(params.end(), {CompanyPrefix, BranchPrefix, CYearStartDate, afterYearEnd()});
        }
        const Db::Recordset saved = db().query(sql + " ORDER BY 3, 1, 2", params);
        if (saved.empty()) return true;
        std::string list;
        for (size_t r = 0; r < saved.recordCount(); ++r) {
            const std::string party = saved.at(r, "Party").isNull() ? "" : saved.at(r, "Party").toString();
            list += "\r\n" + saved.at(r, "Kind").toString() + "  " + saved.at(r, "Number").toString() + "  " +
                    Text::Format(saved.at(r, "Dated").toDateTime(), "dd/mm/yyyy") + (party.empty() ? "" : "  " + party);
        }
        return fail("The financial year cannot be closed while documents dated in it are saved and not processed."
                    " Process or delete each one:" + list);
    });
}

}  // namespace AMBAccountsExt
