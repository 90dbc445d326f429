/*
 * Processes a saved order by giving the shared document routine three steps: loading and checking
 * it, working out its figures again, and raising the quantities on order. The steps work on this
 * object's fields and find the order's rows by LPONo, so that field must match the stored rows
 * whenever a step runs.
 */
#include <cmath>

#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

constexpr const char* kInvalidOrder = "Invalid Purchase Order No";

}  // namespace

bool LPO::checkManualIdentity() {
    // Written as a negated comparison so that NaN is refused as well. 12 passes; 0, 12.5 and
    // 3000000000 do not, the last being above the 32-bit limit.
    if (!(manualDocIdentity > 0) || manualDocIdentity != std::floor(manualDocIdentity) || manualDocIdentity > INT32_MAX)
        return fail("Invalid Purchase Order No. " + Text::CStr(manualDocIdentity));
    return true;
}

void LPO::raiseOrderedQuantities(Db::Connection& db) {
    // Stock and miscellaneous items only, in base units; one statement per line, so that two
    // orders processed at once never lose each other's quantity. A Null counts as 0.
    Db::Recordset lines = db.query("SELECT Item_Code, Unit_Qty, LPO_Qty FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No",
                                   {LPONo});
    for (; !lines.eof(); lines.moveNext()) {
        // A line with only a name has no item whose quantity could be raised.
        if (lines["Item_Code"].isNull()) continue;
        // For 5 units of 12 the parameter is 60; with base_Qty 1 and 40 already on order, the item
        // goes to 100.
        db.execute("UPDATE Item_Master SET Purchase_Order_Qty = COALESCE(Purchase_Order_Qty, 0) + "
                   "COALESCE(base_Qty, 0) * ? WHERE Item_Code = ? AND Item_Type IN (0, 3)",
                   {lines["Unit_Qty"].toDouble() * lines["LPO_Qty"].toDouble(), lines["Item_Code"].toString()});
    }
}

bool LPO::Process_LPO() {
    LPONo = Text::Trim(LPONo);
    if (LPONo.empty()) return fail(kInvalidOrder);
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        AMBSystem::DocumentProcess process{.number = LPONo,
                                           .manual = DocFlag,
                                           .manualIdentity = manualDocIdentity,
                                           .lastUpdate = LastUpdate,
                                           .shown = Shown};
        const auto load = [&] {
            const Text::DateTime stamp = LastUpdate;
            // Get_LPO opens its own connection and fills the grid, so processing also needs
            // ConnectionString and GridName. The typed identity is checked only under manual
            // numbering.
            if (!Get_LPO() || (DocFlag && !checkManualIdentity())) return false;
            LastUpdate = stamp;
            return true;
        };
        const auto figures = [&](const std::string& number) {
            // Set first, because reworkFigures selects and updates the rows by LPONo.
            LPONo = number;
            return reworkFigures(db);
        };
        const auto work = [&] {
            // Read from process when the step runs, not when the lambda is made, so it takes the
            // identity held there at that moment.
            LPOIdentity = process.identity;
            raiseOrderedQuantities(db);
            return true;
        };
        return AMBSystem::ProcessDocument(db, LPOKind, process, errDesc_,
                                          {.load = load, .figures = figures, .work = work});
    });
}

}  // namespace AMBPurchase
