#include "Main/Toolkit/DocumentPrefixes.h"

#include <optional>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateTime.h"

namespace Toolkit {
namespace {

// One column of the first matching row; nullopt without a row or after a shown failure.
std::optional<Db::Value> firstPrefixValue(const char* column, const std::string& rightsNo,
                                          const std::string& branchPrefix,
                                          const std::optional<std::string>& documentPrefix = std::nullopt) {
    try {
        std::string sql = std::string("SELECT ") + column +
                          " FROM Document_Prefix WHERE Rights_No = ? AND Branch_Prefix = ?";
        Db::Params params{rightsNo, branchPrefix};
        if (documentPrefix) {
            sql += " AND Document_Prefix = ?";
            params.emplace_back(*documentPrefix);
        }
        sql += " ORDER BY Document_Prefix_ID";
        const Db::Recordset rs = Db::Connection::open(Program().Globals.ConnectionString)->query(sql, params);
        if (!rs.empty()) return rs.field(size_t{0});
    } catch (const std::exception& error) {
        ShowInformation(FailureText(error));
    }
    return std::nullopt;
}

std::string flagText(const std::optional<Db::Value>& flag) { return flag ? Text::BoolText(flag->toBool()) : ""; }

}  // namespace

std::string GetDocumentPrefix(const std::string& rightsNo, const std::string& branchPrefix) {
    const auto prefix = firstPrefixValue("Document_Prefix", rightsNo, branchPrefix);
    return prefix ? prefix->toString() : "";
}

std::string GetManualFlag(const std::string& rightsNo, const std::string& branchPrefix) {
    return flagText(firstPrefixValue("Manual_Flag", rightsNo, branchPrefix));
}

std::string GetPrefixManualFlag(const std::string& rightsNo, const std::string& branchPrefix,
                                const std::string& documentPrefix) {
    return flagText(firstPrefixValue("Manual_Flag", rightsNo, branchPrefix, documentPrefix));
}

void ReleasePrefixLock(Db::Connection& db, const std::string& documentPrefix) {
    const auto& g = Program().Globals;
    db.execute("UPDATE Document_Prefix SET lockedby = '', Last_Update = ? WHERE Document_Prefix = ? AND Company_Prefix = ?"
               " AND Branch_Prefix = ?",
               {Text::DateTime::now(), documentPrefix, g.CompanyPrefix, g.BranchPrefix});
}

void ReleaseNumberingLock(Db::Connection& db, const std::string& rightsNo) {
    ReleasePrefixLock(db, GetDocumentPrefix(rightsNo, Program().Globals.BranchPrefix));
}

}  // namespace Toolkit
