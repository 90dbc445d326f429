/*
 * Chooses the number a debit or credit memo is first written under, writes its Voucher_Detail rows
 * and hands the finished memo to DebitCreditNote. DrawMemoNumber comes first, because the
 * temporary number it builds is what the lines and the later ProcessMemo call refer to. A series
 * is numbered by hand or from the counter, and that choice has to reach ProcessMemo through its
 * manual arguments. The connection comes from the caller, and no function here begins or ends a
 * transaction.
 */
#include "Components/AMBAccountsExt/MemoNumbering.h"

#include <climits>
#include <cmath>

#include "Components/AMBAccountsExt/DebitCreditNote.h"
#include "Components/AMBSystem/RowWriter.h"

namespace AMBAccountsExt {

bool DrawMemoNumber(Db::Connection& db, AMBSystem::DocumentNumbering& numbering, double typedIdentity,
                    const std::string& memoName, MemoNumber& number, std::string& errDesc) {
    const AMBSystem::DocumentSeries& series = numbering.series();
    const Db::Recordset row = db.query(
        "SELECT Manual_Flag FROM Document_Prefix WHERE Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ?",
        {series.document, series.company, series.branch});
    // A prefix row that is missing, or whose flag is null, means automatic numbering.
    number.manual = !row.empty() && !row["Manual_Flag"].isNull() && row["Manual_Flag"].toBool();
    if (number.manual) {
        // The negated comparison also refuses NaN, the floor test refuses 12.5, and the upper
        // bound keeps the cast to int32_t in range.
        if (!(typedIdentity >= 1) || typedIdentity != std::floor(typedIdentity) || typedIdentity > INT32_MAX) {
            errDesc = "Please Enter Valid Numeric " + memoName + " Memo No ";
            return false;
        }
        number.identity = static_cast<int32_t>(typedIdentity);
        // The final number is looked up, not the temporary one, since a typed identity is the one
        // the memo ends up with.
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

void WriteMemoLine(Db::Connection& db, const MemoLine& line, const MemoLineCommon& common) {
    // A debit line of 100 with 25 in foreign currency writes 100 and 25 to the debit columns and 0
    // to both credit columns.
    AMBSystem::RowWriter()
        .set("SL_No", line.slNo)
        .set("Voucher_No", line.voucherNo)
        .set("Voucher_Type", line.kind)
        .set("Account_No", line.accountNo)
        .set("Account_Name", line.accountName)
        .set("Voucher_Description", common.description)
        .set("Debit_Amount", line.debit ? line.amount : 0.0)
        .set("FC_Debit_Amount", line.debit ? line.fcAmount : 0.0)
        .set("Credit_Amount", line.debit ? 0.0 : line.amount)
        .set("FC_Credit_Amount", line.debit ? 0.0 : line.fcAmount)
        .set("Proj_No", "  ")
        .set("Foreign_Currency_Flag", common.foreign)
        .set("Currency_Code", common.currencyCode)
        .set("Currency_Symbol", common.currencySymbol)
        .set("Last_Update", common.lastUpdate)
        .insert(db, "Voucher_Detail");
}

bool ProcessMemo(Db::Connection* db, const std::string& connectionString, const std::string& voucherNo,
                 double manualIdentity, bool manual, const Text::DateTime& lastUpdate, std::string& finalNo,
                 std::string& errDesc) {
    DebitCreditNote note;
    note.AdoConnectionObject = db;
    note.ADOConnectionString = connectionString;
    note.VoucherNo = voucherNo;
    note.manualDocIdentity = manualIdentity;
    note.DocFlag = manual;
    note.LastUpdate = lastUpdate;
    if (!note.Process_Voucher(voucherNo)) {
        errDesc = note.ErrDesc();
        return false;
    }
    // Read back from the note only after success, so a refusal leaves the caller's finalNo
    // untouched.
    finalNo = note.VoucherNo;
    return true;
}

}  // namespace AMBAccountsExt
