#include <cmath>
#include <optional>

#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

constexpr const char* kInvalidOrder = "Invalid Purchase Order No";

}  // namespace

bool LPO::checkManualIdentity(Db::Connection& db) {
    if (!(manualDocIdentity > 0) || manualDocIdentity != std::floor(manualDocIdentity) || manualDocIdentity > INT32_MAX)
        return fail("Invalid Purchase Order No. " + Text::CStr(manualDocIdentity));
    const std::string finalNo = CompanyPrefix + BranchPrefix + DocumentPrefix + Text::CStr(manualDocIdentity);
    if (!db.query("SELECT 1 FROM LPO_Master WHERE LPO_No = ?", {finalNo}).empty())
        return fail("Purchase Order No. " + Text::CStr(manualDocIdentity) + " already exists");
    return true;
}

bool LPO::renumber(Db::Connection& db, const std::string& temporaryNo, int64_t identity) {
    const std::string finalNo = CompanyPrefix + BranchPrefix + DocumentPrefix + std::to_string(identity);
    db.execute("UPDATE LPO_Master SET LPO_Identity = ?, LPO_No = ?, Last_Update = ?, Processed_Flag = 1, "
               "Temporary_No = ? WHERE LPO_No = ?",
               {identity, finalNo, LastUpdate, temporaryNo, temporaryNo});
    if (db.execute("UPDATE LPO_Detail SET LPO_No = ?, Last_Update = ? WHERE LPO_No = ?",
                   {finalNo, LastUpdate, temporaryNo}) == 0)
        return fail("Error while Processing, Invalid Temporary Purchase Order No.");
    LPONo = finalNo;
    LPOIdentity = static_cast<double>(identity);
    return true;
}

void LPO::raiseOrderedQuantities(Db::Connection& db) {
    // Stock and miscellaneous items only, in base units; one statement per line, so that two
    // orders processed at once never lose each other's quantity. A Null counts as 0.
    Db::Recordset lines = db.query("SELECT Item_Code, Unit_Qty, LPO_Qty FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No",
                                   {LPONo});
    for (; !lines.eof(); lines.moveNext()) {
        if (lines["Item_Code"].isNull()) continue;
        db.execute("UPDATE Item_Master SET Purchase_Order_Qty = COALESCE(Purchase_Order_Qty, 0) + "
                   "COALESCE(base_Qty, 0) * ? WHERE Item_Code = ? AND Item_Type IN (0, 3)",
                   {lines["Unit_Qty"].toDouble() * lines["LPO_Qty"].toDouble(), lines["Item_Code"].toString()});
    }
}

bool LPO::Process_LPO() {
    LPONo = Text::Trim(LPONo);
    if (LPONo.empty()) return fail(kInvalidOrder);
    if (!Get_LPO()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const std::string temporaryNo = LPONo;
        const Db::Recordset stored = db.query("SELECT Processed_Flag FROM LPO_Master WHERE LPO_No = ?", {temporaryNo});
        if (stored.empty()) return fail(kInvalidOrder);
        // A second run would draw another number and raise the ordered quantities again.
        if (stored["Processed_Flag"].toBool()) return fail("Purchase Order Already Processed");
        if (!AMBSystem::RefuseClosedYear(db, CompanyPrefix, BranchPrefix, LPODate, errDesc_)) return false;

        std::optional<AMBSystem::CounterTransaction> counter;
        int64_t identity = 0;
        if (DocFlag) {
            if (!checkManualIdentity(db)) return false;
            identity = static_cast<int64_t>(manualDocIdentity);
        } else {
            counter.emplace();
            counter->CompanyPrefix = CompanyPrefix;
            counter->BranchPrefix = BranchPrefix;
            counter->DocumentPrefix = DocumentPrefix;
            // Held locked until Increase_Counter: orders of one type take distinct numbers.
            if (!counter->Get_Last_Counter(db))
                return fail(AMBSystem::CounterFailure(*counter));
            identity = Text::CLng(counter->NextDocumentNo());
        }
        if (!renumber(db, temporaryNo, identity)) return false;
        raiseOrderedQuantities(db);

        if (counter) return counter->Increase_Counter() || fail(counter->ErrDesc());
        db.execute("UPDATE Document_Prefix SET Document_Next_No = ?, Last_Update = ? WHERE Document_Prefix = ? AND "
                   "Company_Prefix = ? AND Branch_Prefix = ? AND Document_Next_No <= ?",
                   {identity + 1, Text::DateTime::now(), DocumentPrefix, CompanyPrefix, BranchPrefix, identity});
        return true;
    });
}

}  // namespace AMBPurchase
