/*
 * Adds the party's side to a voucher: its type, account and four amounts are written to and read
 * from the master row, and written again as a detail line of their own. The three methods are
 * hooks that override the Voucher base.
 */
#include "Components/AMBAccountsExt/DebitCreditNote.h"

#include "Components/AMBSystem/RowWriter.h"

namespace AMBAccountsExt {

void DebitCreditNote::writePartyHeader(AMBSystem::RowWriter& master) const {
    master.set("Type", mType)
        .set("Accountno", mAccountNo)
        .set("AccountName", mAccountName)
        .set("amountdr", mAmountdr)
        .set("amountcr", mAmountcr)
        .set("amountFCdr", mAmountFCdr)
        .set("amountFCcr", mAmountFCcr);
}

// A Null column leaves its member as it was, so values from an earlier load would remain in a
// reused object.
void DebitCreditNote::loadPartyHeader(const Db::Recordset& master) {
    AMBSystem::CopyWhenNotNull(master, "Type", mType);
    AMBSystem::CopyWhenNotNull(master, "Accountno", mAccountNo);
    AMBSystem::CopyWhenNotNull(master, "AccountName", mAccountName);
    AMBSystem::CopyWhenNotNull(master, "amountcr", mAmountcr);
    AMBSystem::CopyWhenNotNull(master, "amountdr", mAmountdr);
    AMBSystem::CopyWhenNotNull(master, "amountFCcr", mAmountFCcr);
    AMBSystem::CopyWhenNotNull(master, "amountFCdr", mAmountFCdr);
}

// One past the last grid row.
void DebitCreditNote::savePartyLine(Db::Connection& db, int gridRows) const {
    AMBSystem::RowWriter line;
    line.set("Voucher_No", VoucherNo)
        .set("Sl_No", gridRows >= 2 ? gridRows : 1)
        .set("Voucher_type", mType)
        .set("Account_No", mAccountNo)
        .set("Account_Name", mAccountName)
        .set("Voucher_Description", "")
        .set("Debit_Amount", mAmountdr)
        .set("Credit_Amount", mAmountcr)
        .set("FC_Debit_Amount", mAmountFCdr)
        .set("FC_Credit_Amount", mAmountFCcr)
        .set("Proj_No", "");
    // Must come before the insert, as it adds to the row being built.
    writeLineCurrency(line);
    line.insert(db, "Voucher_Detail");
}

}  // namespace AMBAccountsExt
