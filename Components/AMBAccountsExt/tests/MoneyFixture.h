#pragma once
// Receipts and payments of the head office (REC and PAY numbered from temporary and final 1001),
// on the cheque register's fixture: a customer with open invoices, a vendor with open purchase
// invoices, two bank accounts and a card account.

#include <string>
#include <vector>

#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBBank/tests/ChequeFixture.h"
#include "Platform/Text/Convert.h"

namespace MoneyTesting {

using namespace ChequeTesting;
using AMBAccountsExt::Payment;
using AMBAccountsExt::Receipt;

inline const Text::DateTime kReceived = Text::DateTime::fromDate(2026, 4, 20);
inline const Text::DateTime kChequeDue = Text::DateTime::fromDate(2026, 4, 28);

class MoneyTest : public ChequeTest {
protected:
    void SetUpCase() override {
        ChequeTest::SetUpCase();
        for (const char* invoice : {"DCHOINV1", "DCHOINV2"})
            addDocument("Sales_Invoice_Master", "Sales_Inv_No", invoice, 1000);
        addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1", 300);
        addDocument("Voucher_Master", "Voucher_No", "DCHODRM1", 50);
    }

    template <class Document>
    void attach(Document& d, Db::Connection* connection = nullptr) {
        d.AdoConnectionObject = connection ? connection : &db();
        d.CompanyPrefix = "DC";
        d.BranchPrefix = "HO";
        d.LastUpdate = kStamp;
        d.DayDone = kRegisterDay;  // the day a verb on the processed document is given
    }

    // A cash receipt from the customer, as the receipt form sets it before saving.
    void fill(Receipt& r, double amount = 1000, const std::string& type = "CASH", const std::string& to = "Customer") {
        attach(r);
        r.DocumentPrefix = "REC";
        r.CurrencyCode = "USD";
        r.ReceiptDate = kReceived;
        r.ExchangeRate = 1;
        r.ReceiptAmount = r.ReceiptFCAmount = amount;
        r.ReceiptTo = to;
        r.ReceiptToCode = to == "General" ? kGeneral : to == "Vendor" ? kVendor : kCustomer;
        r.ReceiptToName = "Alpha Traders";
        r.ReceiptType = type;
        if (Text::UCase(type) == "CHEQUE") {
            r.ReceiptChequeNo = "555001";
            r.ReceiptChequeBank = "Gulf Bank";
            r.ReceiptChequeRef = "Ref 9";
            r.ChequeDate = kChequeDue;
        }
        if (Text::UCase(type) == "CREDIT CARD") {
            r.CreditCardNo = "4111222233334444";
            r.CreditCardCode = "VISA";
            r.CreditCardName = "Visa";
        }
    }

    void fill(Payment& p, double amount = 300, const std::string& type = "CASH", const std::string& to = "Vendor") {
        attach(p);
        p.DocumentPrefix = "PAY";
        p.CurrencyCode = "USD";
        p.PaymentDate = kReceived;
        p.ExchangeRate = 1;
        p.PaymentAmount = p.PaymentFCAmount = amount;
        p.PaymentTo = to;
        p.PaymentToCode = to == "General" ? kGeneral : to == "Customer" ? kCustomer : kVendor;
        p.PaymentToName = "Beta Supplies";
        p.PaymentType = type;
        if (Text::UCase(type) == "CHEQUE") {
            p.PaymentBankAccountNo = kBank;
            p.PaymentBankAccountName = "Main Bank Account";
            p.PaymentChequeNo = "000100";
            p.PaymentChequePayTo = "Beta Supplies LLC";
            p.ChequeDate = kChequeDue;
        }
        if (Text::UCase(type) == "CREDIT CARD") {
            p.CreditCardNo = "5500111122223333";
            p.CreditCardCode = "MC";
            p.CreditCardName = "Master";
        }
    }

    // Saves and processes; the allocation rows (when given) are written after the save, under the
    // temporary number, and processing gives them the final one.
    template <class Document>
    bool saveAndProcess(Document& d, std::string& number, const std::vector<Allocation>& rows = {}, double rate = 1) {
        if (!create(d)) return false;
        number = numberOf(d);
        if (!rows.empty()) allocateRows(receiving(d), number, rate, rows);
        Document fresh;
        reload(fresh, number);
        const bool done = processOf(fresh);
        error = fresh.ErrDesc();
        number = numberOf(fresh);
        return done;
    }

    // The allocation rows alone (the settlement comes separately).
    void allocateRows(bool receipt, const std::string& documentNo, double rate, const std::vector<Allocation>& rows) {
        const std::string side = receipt ? "AR" : "AP";
        // At home each amount rounded once, as the forms store it.
        const auto atRate = [rate](double amount) { return Text::RoundHalfAway(amount * rate, 2); };
        db().execute("INSERT INTO " + side + "_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, ?)",
                     {documentNo, rate});
        for (const Allocation& a : rows)
            db().execute("INSERT INTO " + side + "_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type,"
                         " Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount" +
                         (receipt ? ", WriteOff_Amount, WriteOff_FCAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                  : ") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         receipt ? Db::Params{documentNo, a.documentNo, a.documentType, atRate(a.allocated), a.allocated,
                                              atRate(a.discount), a.discount, atRate(a.writeOff), a.writeOff}
                                 : Db::Params{documentNo, a.documentNo, a.documentType, atRate(a.allocated), a.allocated,
                                              atRate(a.discount), a.discount});
    }

    // The adjustment of a processed advance, its allocation stored anew as the rows, on the day it is
    // done.
    template <class Document>
    bool adjust(Document& d, const std::string& number, const Text::DateTime& day,
                const std::vector<Allocation>& rows) {
        reload(d, number);
        d.DayDone = day;
        const bool receipt = receiving(d);
        const bool done = d.Adjust_Allocation([&](Db::Connection& cn) {
            const std::string side = receipt ? "AR" : "AP";
            cn.execute("DELETE FROM " + side + "_Adjustment_Detail WHERE Adj_Document_No = ?", {number});
            cn.execute("DELETE FROM " + side + "_Adjustment_Master WHERE Adj_Document_No = ?", {number});
            allocateRows(receipt, number, 1, rows);
        });
        error = d.ErrDesc();
        return done;
    }

    static bool receiving(const Receipt&) { return true; }
    static bool receiving(const Payment&) { return false; }
    static std::string numberOf(const Receipt& r) { return r.ReceiptNo; }
    static std::string numberOf(const Payment& p) { return p.PaymentNo; }
    bool create(Receipt& r) { return r.Create_Receipt() || failed(r); }
    bool create(Payment& p) { return p.Create_Payment() || failed(p); }
    bool processOf(Receipt& r) { return r.Process_Receipt(); }
    bool processOf(Payment& p) { return p.Process_Payment(); }
    void reload(Receipt& r, const std::string& number) {
        attach(r);
        r.ReceiptNo = number;
    }
    void reload(Payment& p, const std::string& number) {
        attach(p);
        p.PaymentNo = number;
    }
    template <class Document>
    bool failed(const Document& d) {
        error = d.ErrDesc();
        return false;
    }

    // The cheque record of a document deposited in the bank; its number.
    std::string deposit(const std::string& sourceNo) {
        const std::string pdcNo = value("SELECT PDCNo FROM PDC_Master WHERE Source_No = ? AND Status <> 'Dis Honoured'",
                                        {sourceNo})
                                      .toString();
        db().execute("UPDATE PDC_Master SET BankID = ?, Deposit_Date = ? WHERE PDCNo = ?", {kBank, kDepositDate, pdcNo});
        return pdcNo;
    }

    // The general-ledger lines of a document sum to nothing.
    void expectBalanced(const std::string& documentNo) {
        const Db::Recordset sums = db().query(
            "SELECT SUM(GL_Debit_Amount) AS d, SUM(GL_Credit_Amount) AS c FROM General_Ledger WHERE Document_No = ?",
            {documentNo});
        EXPECT_NEAR(sums["d"].toDouble(), sums["c"].toDouble(), 1e-9) << documentNo;
    }
};

}  // namespace MoneyTesting
