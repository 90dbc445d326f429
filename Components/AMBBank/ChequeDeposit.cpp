/*
 * Moves a cheque's PDC_Master row to 'In Transit' by describing the row and its conditions to the
 * document door, which runs the callback that checks the cheque date and updates the row.
 */
#include "Components/AMBBank/ChequeDeposit.h"

#include "Components/AMBSystem/DocumentDoor.h"

namespace AMBBank {

bool DepositCheque(Db::Connection& db, const ChequeDeposit& deposit, std::string& errDesc) {
    // A null Status reads as empty and is refused, while a null Cleared counts as not cleared.
    const AMBSystem::ProcessedKind kind{
        .master = "PDC_Master",
        .numberColumn = "PDCNo",
        .open = {{"COALESCE(Status, '') = 'Outstanding' AND COALESCE(Cleared, '') <> 'Yes'",
                  "Cheque [ {name} ] is no longer waiting for deposit"}},
        .firstDay = "PDCDate",
        .ledgerNumber = {},
        .name = "COALESCE(ChequeNo, '')",
        .missingText = "Invalid PDC No",
        .balanced = nullptr};
    AMBSystem::ProcessedWork work{.number = deposit.pdcNo, .day = deposit.day.datePart(), .shown = deposit.shown};
    return AMBSystem::WorkOnProcessedDocument(db, kind, work, errDesc, [&] {
        const Db::Recordset row = db.query("SELECT PDCDueDate, ChequeNo FROM PDC_Master WHERE PDCNo = ?", {deposit.pdcNo});
        // Both sides are bare dates, so a deposit on the cheque date itself passes and one the day
        // before is refused. Without a due date there is nothing to wait for.
        if (!row["PDCDueDate"].isNull() && row["PDCDueDate"].toDateTime().datePart() > work.day) {
            const std::string chequeNo = row["ChequeNo"].isNull() ? std::string() : row["ChequeNo"].toString();
            errDesc = " Sorry![ " + chequeNo + " ]You can not deposit before Cheque Date";
            return false;
        }
        db.execute("UPDATE PDC_Master SET BankID = ?, Status = 'In Transit', Deposit_Date = ?, Last_Update = ?"
                   " WHERE PDCNo = ?",
                   {deposit.bankAccountNo, work.day, deposit.lastUpdate, deposit.pdcNo});
        return true;
    });
}

}  // namespace AMBBank
