#include "Components/AMBAccountsExt/MemoNumbering.h"

#include <climits>
#include <cmath>

namespace AMBAccountsExt {

bool DrawMemoNumber(Db::Connection& db, AMBSystem::DocumentNumbering& numbering, double typedIdentity,
                    const std::string& memoName, MemoNumber& number, std::string& errDesc) {
    const AMBSystem::DocumentSeries& series = numbering.series();
    const Db::Recordset row = db.query(
        "SELECT Manual_Flag FROM Document_Prefix WHERE Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ?",
        {series.document, series.company, series.branch});
    number.manual = !row.empty() && !row["Manual_Flag"].isNull() && row["Manual_Flag"].toBool();
    if (number.manual) {
        if (!(typedIdentity >= 1) || typedIdentity != std::floor(typedIdentity) || typedIdentity > INT32_MAX) {
            errDesc = "Please Enter Valid Numeric " + memoName + " Memo No ";
            return false;
        }
        number.identity = static_cast<int32_t>(typedIdentity);
        if (!db.query("SELECT 1 FROM Voucher_Master WHERE Voucher_No = ?", {series.finalNumber(number.identity)}).empty()) {
            errDesc = memoName + " Memo No Already Exists ";
            return false;
        }
    } else {
        if (!numbering.drawTemporary(db)) {
            errDesc = numbering.ErrDesc();
            return false;
        }
        number.identity = numbering.identity();
    }
    number.temporary = series.temporaryNumber(number.identity);
    return true;
}

}  // namespace AMBAccountsExt
