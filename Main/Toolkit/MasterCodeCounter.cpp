#include "Main/Toolkit/MasterCodeCounter.h"

#include <stdexcept>

namespace Toolkit {
namespace {

bool isCounterColumn(const std::string& column) {
    for (const char* known : {"CustomerNextNo", "VendorNextNo", "ItemNextNo", "TaxCodeNextNo", "TaxAuthorityNextNo"})
        if (column == known) return true;
    return false;
}

}  // namespace

MasterCodeCounter::MasterCodeCounter(Db::Connection& db, std::string counterColumn, std::string branchPrefix)
    : db_(db), column_(std::move(counterColumn)), branchPrefix_(std::move(branchPrefix)) {
    // The column name goes into SQL text: only the table's own counters are accepted.
    if (!isCounterColumn(column_)) throw std::invalid_argument("Unknown master code counter " + column_);
}

std::optional<int32_t> MasterCodeCounter::Draw() {
    Db::Recordset rs = db_.queryForUpdate(
        "SELECT " + column_ + " FROM Default_General_Preferences WHERE Branch_Prefix = ?", {branchPrefix_});
    if (rs.eof() || rs.field(size_t{0}).isNull()) return std::nullopt;
    return rs.field(size_t{0}).toInt();
}

void MasterCodeCounter::Raise(int32_t drawnCode) {
    db_.execute("UPDATE Default_General_Preferences SET " + column_ + " = ? WHERE Branch_Prefix = ?",
                {drawnCode + 1, branchPrefix_});
}

}  // namespace Toolkit
