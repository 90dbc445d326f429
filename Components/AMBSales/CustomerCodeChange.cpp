/*
 * Renames a customer's stored code across the tables that carry it. Change_Customer_Code reads
 * pairs of codes from a grid, puts the company prefix before both and passes them to Change_Code,
 * which applies kRenamedColumns. Execute_Change_Code instead rewrites one named column. All of it
 * works on the caller's connection and begins no transaction itself.
 */
#include "Components/AMBSales/Customer.h"

#include <stdexcept>

#include "Components/AMBSales/CustomerCodeColumns.h"
#include "Components/AMBSystem/CodeColumns.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"

namespace AMBSales {
namespace {

// Grid columns of the code-change window.
constexpr int kInUseColumn = 1;
constexpr int kOldCodeColumn = 2;
constexpr int kNewCodeColumn = 3;

}  // namespace

bool Customer::Change_Customer_Code() {
    Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
    if (GridName == nullptr) throw std::runtime_error("No grid of codes to change");
    const GridModel::Grid& grid = *GridName;
    // Reading starts at row 1 and ends at the first row whose in-use cell is empty, so rows below
    // such a gap are left alone.
    for (int row = 1; row < grid.rows(); ++row) {
        if (grid.text(row, kInUseColumn).empty()) break;
        const std::string& newCode = grid.text(row, kNewCodeColumn);
        if (newCode.empty()) return fail("Invalid New Customer Code for " + grid.text(row, kOldCodeColumn));
        // Checked row by row on the caller's connection, so it sees the renames of the rows before.
        if (!db.query("SELECT 1 FROM Customer_Master WHERE Customer_Code = ?", {CompanyPrefix + newCode}).empty())
            return fail("This " + newCode + " code already in use");
        // Row order matters: with customers A and B, the rows B to C, then A to B both pass, but A
        // to B first is refused because B is still taken.
        if (!Change_Code(CompanyPrefix + grid.text(row, kOldCodeColumn), CompanyPrefix + newCode)) return false;
    }
    return true;
}

// Both codes must already carry the company prefix; none is added here.
bool Customer::Change_Code(const std::string& pOldCode, const std::string& pNewCode) {
    std::string failure;
    if (AMBSystem::RenameCode(AMBSystem::CallerConnection(AdoConnectionObject), kRenamedColumns, "Customer_Code",
                              pOldCode, pNewCode, failure))
        return true;
    return fail(failure);
}

bool Customer::Execute_Change_Code(const std::string& pTableName, const std::string& pChangeColName,
                                   const std::string& pNewValue, const std::string& pWhere) {
    AMBSystem::General change;
    change.AdoConnectionObject = AdoConnectionObject;
    // Vendors' and accounts' rows holding the same code keep it.
    const char* customerRows = CustomerRowsOf(pTableName, pChangeColName);
    if (change.Execute_Change_Code(pTableName, pChangeColName, pNewValue, pWhere, customerRows ? customerRows : ""))
        return true;
    return fail(change.ErrDesc());
}

}  // namespace AMBSales
