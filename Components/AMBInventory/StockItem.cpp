#include "Components/AMBInventory/StockItem.h"

namespace AMBInventory {

StockItem LockStockItem(Db::Connection& db, const std::string& itemCode) {
    const Db::Recordset row = db.queryForUpdate(
        "SELECT Costing_Type, Item_Type, Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Code = ?", {itemCode});
    StockItem item;
    if (row.empty()) return item;
    item.found = true;
    item.costingType = row["Costing_Type"].toString();
    item.itemType = row["Item_Type"].toInt();
    item.stockInHand = row["Stock_In_Hand"].toDouble();
    item.stockAmount = row["Stock_Amount"].toDouble();
    return item;
}

void MoveItemStock(Db::Connection& db, const std::string& itemCode, double quantity, double amount,
                   const Text::DateTime* stamp) {
    if (stamp)
        db.execute("UPDATE Item_Master SET Stock_In_Hand = COALESCE(Stock_In_Hand, 0) + ?,"
                   " Stock_Amount = COALESCE(Stock_Amount, 0) + ?, Last_Update = ? WHERE Item_Code = ?",
                   {quantity, amount, *stamp, itemCode});
    else
        db.execute("UPDATE Item_Master SET Stock_In_Hand = COALESCE(Stock_In_Hand, 0) + ?,"
                   " Stock_Amount = COALESCE(Stock_Amount, 0) + ? WHERE Item_Code = ?",
                   {quantity, amount, itemCode});
}

SeriesNumber::SeriesNumber(const std::string& companyPrefix, const std::string& branchPrefix,
                           const std::string& documentPrefix, std::string seriesName)
    : seriesName_(std::move(seriesName)) {
    counter_.CompanyPrefix = companyPrefix;
    counter_.BranchPrefix = branchPrefix;
    counter_.DocumentPrefix = documentPrefix;
    counter_.SkipChecking = true;
}

bool SeriesNumber::draw(Db::Connection& db, std::string& errDesc) {
    if (!counter_.Get_Last_Counter(db)) {
        errDesc = !counter_.ErrDesc().empty()
                      ? counter_.ErrDesc()
                      : "There is no " + seriesName_ + " counter (" + counter_.DocumentPrefix + ") for company " +
                            counter_.CompanyPrefix + ", branch " + counter_.BranchPrefix + ".";
        return false;
    }
    identity_ = std::stoi(counter_.NextDocumentNo());
    return true;
}

bool SeriesNumber::raise(std::string& errDesc) {
    if (counter_.Increase_Counter()) return true;
    errDesc = counter_.ErrDesc();
    return false;
}

std::string SeriesNumber::number() const {
    return counter_.CompanyPrefix + counter_.BranchPrefix + counter_.DocumentPrefix + std::to_string(identity_);
}

}  // namespace AMBInventory
