/*
 * Stores and loads one tax authority row, keyed by company prefix, branch prefix and code joined
 * together. Saving runs the same write on the caller's connection or on its own, and loading opens
 * its own connection each time. Both run inside RunVerb with errDesc_ as the place for messages.
 */
#include "Components/AMBSales/TaxAuthorities.h"

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBSales {

bool TaxAuthorities::SaveAuthorities() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (AdoConnectionObject != nullptr) return saveOn(*AdoConnectionObject);
        auto db = Db::Connection::open(ConnectionString);
        // Only this path commits, and only after saveOn succeeds; on a handed-over connection the
        // commit stays with the caller.
        Db::Transaction transaction(*db);
        if (!saveOn(*db)) return false;
        transaction.commit();
        return true;
    });
}

bool TaxAuthorities::saveOn(Db::Connection& db) {
    return AMBSystem::RefuseTakenKey(errDesc_, "Authority Code Already Exists", [&] {
        AMBSystem::RowWriter()
            .set("Company_Prefix", CompanyPrefix)
            .set("Branch_Prefix", BranchPrefix)
            .set("Description", AuthorityDesc)
            .set("TaxRate", TaxRate)
            .set("AccountNo", AccountNo)
            .set("AccountName", AccountName)
            .save(db, "TaxAuthorities", {"Code"}, {storedCode()});
        return true;
    });
}

bool TaxAuthorities::GetAuthorities() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row =
            Db::Connection::open(ConnectionString)->query("SELECT * FROM TaxAuthorities WHERE Code = ?", {storedCode()});
        // No row counts as success, so a caller can't tell a missing code by the result.
        if (row.empty()) return true;
        AuthorityDesc = row["Description"].toString();
        TaxRate = row["TaxRate"].toDouble();
        AccountNo = row["AccountNo"].toString();
        AccountName = row["AccountName"].toString();
        return true;
    });
}

}  // namespace AMBSales
