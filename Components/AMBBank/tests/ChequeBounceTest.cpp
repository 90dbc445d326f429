// Every kind of cheque the register moves, cleared (posted) and then dishonoured or returned:
// the bounce undoes exactly what the clearing did, its postings and its settlement alike, so
// every balance and every settled document is as it was before the register saw the cheque.

#include <gtest/gtest.h>

#include "Components/AMBBank/tests/ChequeFixture.h"

namespace {

using namespace ChequeTesting;

// Takes a cheque of each listed kind through one or two status changes that end in a bounce, and
// compares the balances before the first change with those after the last. addWaiting stores the
// cheque with its source document and any allocation, and leaves the document number in source, so
// it has to run before snapshot and before the line check. Each case works inside its own
// transaction, which is rolled back at the end, so the same numbers can be used again by the next
// case.
struct Case {
    const char* type;
    std::vector<const char*> statuses;  // the saves of the register, in order
};

class ChequeBounceTest : public ChequeTest {
protected:
    // The cheque of that type, waiting in the register, with the document it came from and what
    // it is allocated to.
    void addWaiting(const std::string& type) {
        // The type is compared in upper case. The three receipts and the cash memo count as
        // received; the three payments and the cash purchase count as issued and get a null
        // deposit date below.
        const std::string upper = Text::UCase(type);
        const bool received = upper.ends_with("RECEIPT") || upper == "CASH MEMO";
        Cheque c;
        c.type = type;
        c.status = "In Transit";
        // Whatever is neither GENERAL nor VENDOR falls to the customer. A cash purchase would land
        // there too, which is why the next line gives it the vendor.
        c.party = upper.starts_with("GENERAL") ? kGeneral : upper.starts_with("VENDOR") ? kVendor : kCustomer;
        if (upper == "CASH PURCHASE") c.party = kVendor;
        if (!received) c.depositDate = Db::Value();
        if (upper == "CUSTOMER RECEIPT") {
            c.sourceNo = "DCHOREC0005";
            addReceipt(c.sourceNo, 100);
            addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001", 200);
            postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001");
            // The figures are the amount, a discount of 5 and a write-off of 2, so 107 of the
            // invoice's 200 is to be settled and 93 stays open.
            allocate(true, c.sourceNo, 1, {{"DCHOINV0001", "Invoice", 100, 5, 2}});
        } else if (upper == "VENDOR RECEIPT" || upper == "GENERAL RECEIPT") {
            c.sourceNo = "DCHOREC0006";
            addReceipt(c.sourceNo, 100);
            // A general receipt takes neither branch below and has no allocation; a vendor receipt
            // is set against a debit memo for its full 100.
            if (upper == "VENDOR RECEIPT") {
                addDocument("Voucher_Master", "Voucher_No", "DCHODRM0001", 100);
                allocate(true, c.sourceNo, 1, {{"DCHODRM0001", "Debit Memo", 100}});
            }
        } else if (upper == "CASH MEMO") {
            c.sourceNo = "DCHOCHM0001";
            db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Balance_Amount, Balance_FCAmount) VALUES (?, 100,"
                         " 100)",
                         {c.sourceNo});
            postOpen("Cash_Memo_Master", "Cash_Memo_No", c.sourceNo);
        } else if (upper == "CASH PURCHASE") {
            c.sourceNo = "DCHOCPU0001";
            db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Amount, Cash_Pur_Inv_FC_Amount,"
                         " Balance_Amount, Balance_FCAmount) VALUES (?, 100, 100, 100, 100)",
                         {c.sourceNo});
        } else {
            c.sourceNo = "DCHOPAY0003";
            addPayment(c.sourceNo, 100);
            if (upper == "VENDOR PAYMENT") {
                addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 500);
                postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001");
                // Here 100 and a discount of 4 make 104 of the invoice's 500.
                allocate(false, c.sourceNo, 1, {{"DCHOPIN0001", "Purchase Invoice", 100, 4}});
            } else if (upper == "CUSTOMER PAYMENT") {
                addDocument("Voucher_Master", "Voucher_No", "DCHOCRM0001", 100);
                allocate(false, c.sourceNo, 1, {{"DCHOCRM0001", "Credit Memo", 100}});
            }
        }
        source = c.sourceNo;
        addCheque(c);
    }

    // Every balance a cheque moves, the cash documents' and the allocation rows among them.
    std::map<std::string, double> snapshot() {
        auto all = balances();
        for (const char* table : {"Cash_Memo_Master", "Cash_Purchase_Master"}) {
            const Db::Recordset rows = db().query(std::string("SELECT Adjusted_Amount, Balance_Amount, Balance_FCAmount"
                                                              " FROM ") + table);
            // Reading the first row is enough, because addWaiting puts at most one row in either
            // table. An empty table adds no key, before or after, so the two maps still compare
            // equal.
            for (size_t c = 0; c < rows.fieldCount() && !rows.empty(); ++c)
                all[std::string(table) + "." + rows.fieldName(c)] = rows.at(0, c).toDouble();
        }
        all["allocation rows"] = static_cast<double>(
            count("SELECT COUNT(*) FROM AR_Adjustment_Detail") + count("SELECT COUNT(*) FROM AP_Adjustment_Detail"));
        return all;
    }

    std::string source;
};

TEST_P(ChequeBounceTest, EveryKindBouncedIsAsBeforeTheRegister) {
    const Case cases[] = {
        {"Customer Receipt", {"Dis Honoured"}}, {"Vendor Receipt", {"Dis Honoured"}},
        {"General Receipt", {"Dis Honoured"}},  {"Cash Memo", {"Dis Honoured"}},
        {"Customer Payment", {"Returned"}},     {"Customer Payment", {"Outstanding", "Returned"}},
        {"Vendor Payment", {"Returned"}},       {"Vendor Payment", {"Outstanding", "Returned"}},
        {"General Payment", {"Returned"}},      {"General Payment", {"Outstanding", "Returned"}},
        {"Cash Purchase", {"Outstanding", "Returned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.statuses.size() > 1 ? ", posted first" : ""));
        db().begin();
        addWaiting(c.type);
        auto before = snapshot();
        before["allocation rows"] = 0;  // a bounced cheque's allocation goes with it
        for (const char* status : c.statuses) {
            // Each save gets a new register object, so a second status such as Returned after
            // Outstanding finds its state in the database and not in fields left by the first.
            AMBBank::ChequeRegister r = registerOf("DCHOPDC1001", db());
            ASSERT_TRUE(r.ChangeStatus(status)) << status << ": " << r.ErrDesc();
        }
        EXPECT_EQ(snapshot(), before);
        // Unchanged balances would also result if nothing had been posted at all. A type without
        // Cash in its name must therefore have left lines; a cash memo or cash purchase may have
        // none.
        EXPECT_FALSE(lines(source).empty() && std::string(c.type).find("Cash") == std::string::npos);
        EXPECT_TRUE(Invariants::Balanced(db()));
        db().rollback();
    }
}

AMB_DATABASE_TEST_SUITE(ChequeBounceTest);

}  // namespace
