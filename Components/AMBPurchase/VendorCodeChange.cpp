#include "Components/AMBPurchase/Vendor.h"

#include <stdexcept>

#include "Components/AMBPurchase/VendorCodeColumns.h"
#include "Components/AMBSystem/CodeColumns.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"

namespace AMBPurchase {
namespace {

// Grid columns of the code-change window.
constexpr int kNameColumn = 1;
constexpr int kOldCodeColumn = 2;
constexpr int kNewCodeColumn = 3;

}  // namespace

bool Vendor::Change_Vendor_Code() {
    Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
    if (GridName == nullptr) throw std::runtime_error("No grid of codes to change");
    const GridModel::Grid& grid = *GridName;
    for (int row = 1; row < grid.rows(); ++row) {
        if (grid.text(row, kNameColumn).empty()) break;
        const std::string& newCode = grid.text(row, kNewCodeColumn);
        // An empty new code would leave the vendor with the bare company prefix.
        if (newCode.empty()) return fail("Invalid New Vendor Code for " + grid.text(row, kOldCodeColumn));
        // Checked row by row on the caller's connection, so it sees the renames of the rows before.
        if (!db.query("SELECT 1 FROM Vendor_Master WHERE Vendor_Code = ?", {CompanyPrefix + newCode}).empty())
            return fail("This " + newCode + " code already in use");
        if (!Change_Code(CompanyPrefix + grid.text(row, kOldCodeColumn), CompanyPrefix + newCode)) return false;
    }
    return true;
}

bool Vendor::Change_Code(const std::string& pOldCode, const std::string& pNewCode) {
    std::string failure;
    if (AMBSystem::RenameCode(AMBSystem::CallerConnection(AdoConnectionObject), kRenamedColumns, "Vendor_Code", pOldCode,
                              pNewCode, failure))
        return true;
    return fail(failure);
}

bool Vendor::Execute_Change_Code(const std::string& pTableName, const std::string& pChangeColName,
                                 const std::string& pNewValue, const std::string& pWhere) {
    AMBSystem::General change;
    change.AdoConnectionObject = AdoConnectionObject;
    // Customers' and accounts' rows holding the same code keep it.
    const char* vendorRows = VendorRowsOf(pTableName, pChangeColName);
    if (change.Execute_Change_Code(pTableName, pChangeColName, pNewValue, pWhere, vendorRows ? vendorRows : ""))
        return true;
    return fail(change.ErrDesc());
}

}  // namespace AMBPurchase
