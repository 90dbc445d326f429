#pragma once
// The receipt and payment forms' tests: the cheque register's fixture (a customer, a vendor, two
// bank accounts) with the program's state set for company DC, branch HO and two decimals, the
// account forms registered, the status panels kept, the save question on request, what the two
// windows share by name, and the steps a user takes in the grids.

#include <QLabel>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Components/AMBBank/tests/ChequeFixture.h"
#include "Main/Accounts/AccountsForms.h"
#include "Main/Accounts/tests/AllocationSteps.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Grid/Grid.h"

namespace MoneyFormTesting {

using namespace ChequeTesting;
namespace AllocationGrid = AMBAccountsExt::AllocationGrid;

using YearEndTesting::kCreditSales;

// What the receipt and the payment windows share, by name.
struct MoneyForm {
    const char* form;
    const char* displayMember;
    const char* numberBox;
    const char* dateBox;
    const char* typeList;
    const char* partyKindBox;
    const char* partyKind;
    const char* partyCode;
    const char* invoiceGrid;
    const char* master;
    const char* numberColumn;
    const char* allocation;
    const char* saveQuestion;
    bool customer;
};

inline const MoneyForm kReceiptForm{
    .form = "frmReceipt", .displayMember = "DisplayReceipt", .numberBox = "txtReceiptNo",
    .dateBox = "DTPReceiptDate", .typeList = "cboReceiptType", .partyKindBox = "cboReceiptTo", .partyKind = "Customer", .partyCode = "0001", .invoiceGrid = "FlexSalesInvoice",
    .master = "Receipt_Master", .numberColumn = "Receipt_No", .allocation = "AR_Adjustment_Detail",
    .saveQuestion = "Do you want to Save changes this Receipt ? ", .customer = true};
inline const MoneyForm kPaymentForm{
    .form = "frmPayment", .displayMember = "DisplayPayment", .numberBox = "txtPaymentNo",
    .dateBox = "DTPPaymentDate", .typeList = "cboPaymentType", .partyKindBox = "cboPaymentTo", .partyKind = "Vendor", .partyCode = "0007", .invoiceGrid = "FlexPurchaseInvoice",
    .master = "Payment_Master", .numberColumn = "Payment_No", .allocation = "AP_Adjustment_Detail",
    .saveQuestion = "Do you want to Save changes this Payment ? ", .customer = false};
inline const MoneyForm kMoneyForms[] = {kReceiptForm, kPaymentForm};

// The refusal of an allocation that is not the amount: the system's words, then what the user can
// do; keeping the rest on account is offered where the advance tick is open and money is left over.
inline std::string AllocationRefusal(const MoneyForm& window, const std::string& allocated, const std::string& amount,
                                     bool advanceOffered) {
    const std::string noun = window.customer ? "receipt" : "payment";
    std::string text = "Invalid Amount, Check the amount with Adjusted Documents Amount\n\nThe documents ticked add up to " +
                       allocated + " and the " + noun + " amount is " + amount + ". Type in the Adjusted column what this " +
                       noun + " settles of each document";
    if (advanceOffered)
        text += std::string(", or tick \"") + (window.customer ? "Advance Receipt" : "Advance Payment") + "\": once the " +
                noun + " is processed, Adjust settles the documents from it and the rest stays on account";
    return text + ".";
}

class MoneyFormTest : public ChequeTest, protected AllocationSteps {
protected:
    void SetUpCase() override {
        ChequeTest::SetUpCase();
        program_ = std::make_unique<ProgramTesting::ProgramScope>();
        setGlobals();
        Accounts::RegisterForms(Toolkit::Forms());
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
        db().execute("UPDATE Customer_Master SET Company_Prefix = 'DC', Customer_Name = 'O''Brien Trading',"
                     " Currency_Code = 'USD' WHERE Customer_Code = ?",
                     {kCustomer});
        db().execute("UPDATE Vendor_Master SET Company_Prefix = 'DC', Vendor_Name = 'Beta Supplies',"
                     " Currency_Code = 'USD' WHERE Vendor_Code = ?",
                     {kVendor});
    }
    void setGlobals() {
        auto& g = Toolkit::Program().Globals;
        g.ConnectionString = connectionString();
        g.ReportConnectionString = connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        g.CompanyName = "O'Neil Traders";
        g.PricingDigits = 2;
        g.AmountDigits = 2;
        g.HomeCurrencyCode = "USD";
        g.ReportPath = (Toolkit::ProgramFolder() / "Resources" / "Reports").string() + "/";
        g.CustomReportPath = (Toolkit::ProgramFolder() / "no-customised-reports").string() + "/";
    }
    // The branch's settings as the program loads them, with the save question on; then the test's.
    void askSaveQuestion() {
        ProgramTesting::LoadWithSaveQuestion(db(), true);
        setGlobals();
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        program_.reset();
    }
    Prompt::ScriptedPrompter& prompter() { return program_->prompter; }

    // A window of the form on the party's open documents.
    static std::unique_ptr<Testing::FormDriver> openOnParty(const MoneyForm& shape) {
        auto form = std::make_unique<Testing::FormDriver>(shape.form);
        form->choose(shape.partyKindBox, shape.partyKind);
        form->type("txtCodeIdentity", shape.partyCode);
        form->pressEnter("txtCodeIdentity");
        return form;
    }

    // A processed sales invoice of the customer, posted.
    void addSalesInvoice(const std::string& number, double total) {
        db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, Company_Prefix,"
                     " Branch_Prefix, Document_Prefix, Customer_Code, Customer_Name, Processed_Flag, Cancel_Flag,"
                     " Currency_Code, Exchange_Rate, Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount, Paid_Amount,"
                     " Paid_FC_Amount, Balance_Amount, Balance_FCAmount) VALUES (?, ?, ?, 'DC', 'HO', 'INV', ?,"
                     " 'O''Brien Trading', 1, 0, 'USD', 1, ?, ?, 0, 0, ?, ?)",
                     {number, int64_t{std::stoi(number.substr(7))}, kDate, kCustomer, total, total, total, total});
        postPartyLines(true, number, kDate, total);
    }

    // A processed purchase invoice of the vendor, in its currency at that rate, posted.
    void addPurchaseInvoice(const std::string& number, double total, const Text::DateTime& date = kDate,
                            const std::string& currency = "USD", double rate = 1) {
        db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Purchase_Inv_Date,"
                     " Company_Prefix, Branch_Prefix, Document_Prefix, Vendor_Code, Vendor_Ref_Invoice_No, Processed_Flag,"
                     " Cancel_Flag, Currency_Code, Exchange_Rate, Purchase_Inv_Amount, Purchase_Inv_FC_Amount,"
                     " Paid_Amount, Paid_FC_Amount, Balance_Amount, Balance_FCAmount) VALUES (?, ?, ?, 'DC', 'HO', 'PIN',"
                     " ?, 'V-1', 1, 0, ?, ?, ?, ?, 0, 0, ?, ?)",
                     {number, int64_t{std::stoi(number.substr(7))}, date, kVendor, currency, rate, total * rate, total,
                      total * rate, total});
        postPartyLines(false, number, date, total * rate);
    }

    // A memo of the party, its party named on two lines (listed once all the same), posted when
    // processed: a customer's debit memo and a vendor's credit memo add to what is owed.
    void addMemo(const std::string& number, const std::string& type, const std::string& party, double total,
                 int processed = 1) {
        db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix,"
                     " Document_Prefix, Voucher_Date, process_Flag, Cancel_Flag, Voucher_Amount, Voucher_FCAmount,"
                     " Adjusted_Amount, Adjusted_FCAmount, Balance_Amount, Balance_FCAmount, Type, Accountno,"
                     " Currency_code) VALUES (?, ?, 'DC', 'HO', ?, ?, ?, 0, ?, ?, 0, 0, ?, ?, ?, ?, 'USD')",
                     {number, int64_t{std::stoi(number.substr(7))}, number.substr(4, 3), kDate, int64_t{processed},
                      total, total, total, total, type, party});
        for (int line : {1, 2})
            db().execute("INSERT INTO Voucher_Detail (Voucher_No, Sl_No, Account_No) VALUES (?, ?, ?)",
                         {number, int64_t{line}, party});
        if (!processed) return;
        const bool customer = type == "Customer";
        const bool addsToOwed = number.substr(4, 3) == (customer ? "DRM" : "CRM");
        postPartyLines(customer, number, kDate, addsToOwed ? total : -total);
    }

    // What processing a party's document leaves besides its row: its receivable (payable) line,
    // which moves the party's balance, against credit sales (general expenses). `owed` is what the
    // document adds to what the party owes or is owed.
    void postPartyLines(bool customer, const std::string& documentNo, const Text::DateTime& date, double owed) {
        const double more = std::max(owed, 0.0), less = std::max(-owed, 0.0);
        using YearEndTesting::Line;
        YearEndTesting::Post(db(), documentNo, date,
                             customer ? std::vector<Line>{{kReceivable, more, less, 'C', kCustomer},
                                                          {kCreditSales, less, more}}
                                      : std::vector<Line>{{kPayable, less, more, 'V', kVendor}, {kGeneral, more, less}});
    }

    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    double number(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    int64_t rows(const std::string& table) { return count("SELECT COUNT(*) FROM " + table); }

    std::map<int, std::string> panels;
    std::unique_ptr<ProgramTesting::ProgramScope> program_;
};

}  // namespace MoneyFormTesting
