#include <stdexcept>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBSystem/CodeColumns.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"

namespace AMBInventory {
namespace {

// The item card first; every other table with an Item_Code column follows (RenamedColumns).
constexpr AMBSystem::CodeColumn kItemTables[] = {{"Item_Master", "Item_Code"}};

constexpr const char* kNoNewCode = "Invalid New Item Code";

}  // namespace

bool Item::Change_Item_Code() {
    if (GridName == nullptr) throw std::invalid_argument("No code-change grid");
    Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
    const std::string company = CompanyPrefix();
    for (int row = 1; row < GridName->rows(); ++row) {
        if (GridName->text(row, CodeChangeColumn::Name).empty()) return true;
        const std::string& newCode = GridName->text(row, CodeChangeColumn::New);
        if (newCode.empty()) return fail(kNoNewCode);
        if (!db.query("SELECT 1 FROM Item_Master WHERE Item_Code = ?", {company + newCode}).empty())
            return fail("This " + newCode + " code already in use");
        if (!Change_Code(company + GridName->text(row, CodeChangeColumn::Current), company + newCode)) return false;
    }
    return true;
}

bool Item::Change_Code(const std::string& pOldCode, const std::string& pNewCode) {
    if (pNewCode.empty() || pNewCode == CompanyPrefix()) return fail(kNoNewCode);
    std::string failure;
    if (AMBSystem::RenameCode(AMBSystem::CallerConnection(AdoConnectionObject), kItemTables, "Item_Code", pOldCode,
                              pNewCode, failure))
        return true;
    return fail(failure);
}

bool Item::Execute_Change_Code(const std::string& pTableName, const std::string& pChangeColName,
                               const std::string& pNewValue, const std::string& pWhere) {
    AMBSystem::General general;
    general.AdoConnectionObject = AdoConnectionObject;
    if (general.Execute_Change_Code(pTableName, pChangeColName, pNewValue, pWhere)) return true;
    return fail(general.ErrDesc());
}

}  // namespace AMBInventory
