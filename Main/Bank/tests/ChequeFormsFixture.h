#pragma once
// The cheque forms' tests: the bank library's cheque fixture (company DC/HO with the banks "Main
// Bank Account" DCHOAS11102 and "Second Bank Account", a customer and a vendor) under the program
// state, with the items the forms list: a cash memo paid by cheque 100777 of 250.00 dated today
// and a customer receipt's cheque 200888 dated tomorrow.

#include "Components/AMBBank/tests/ChequeFixture.h"
#include "Main/Bank/tests/BankFormsFixture.h"

namespace BankFormsTesting {

class ChequeFormTest : public BankFormTest<ChequeTesting::ChequeTest> {
protected:
    void SetUpCase() override {
        BankFormTest::SetUpCase();
        memo.pdcNo = "DCHOPDC1001";
        memo.type = "Cash Memo";
        memo.sourceNo = "DCHOCHM1001";
        memo.chequeNo = "100777";
        memo.amount = memo.fcAmount = 250;
        memo.dueDate = Today();
        memo.depositDate = Today();  // paid in on its date
        receipt.pdcNo = "DCHOPDC1002";
        receipt.sourceNo = "DCHOREC0005";
        receipt.chequeNo = "200888";
        receipt.amount = receipt.fcAmount = 100;
        receipt.dueDate = Today().addDays(1);
        receipt.depositDate = Today().addDays(1);
    }

    // An item as its document's processing leaves it: not deposited yet.
    void addWaiting(const ChequeTesting::Cheque& cheque) {
        addCheque(cheque);
        db().execute("UPDATE PDC_Master SET BankID = NULL, Deposit_Date = NULL WHERE PDCNo = ?", {cheque.pdcNo});
    }
    // The cash memo of 250 its cheque pays, processed.
    void addMemo() {
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Balance_Amount) VALUES (?, 250)", {memo.sourceNo});
        postOpen("Cash_Memo_Master", "Cash_Memo_No", memo.sourceNo);
    }
    Db::Recordset item(const std::string& pdcNo) {
        return db().query("SELECT * FROM PDC_Master WHERE PDCNo = ?", {pdcNo});
    }

    ChequeTesting::Cheque memo;
    ChequeTesting::Cheque receipt;
};

}  // namespace BankFormsTesting
