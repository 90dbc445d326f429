#pragma once
// The documents of the party reports' book, made by the libraries as their forms make them: a
// branch's settings copied from the head office, opening balances, credit invoices billing
// delivered or received lines, and cash receipts and payments with their allocation settled.

#include <string>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace PartyBook {

// The branch's preference rows and document counters: those of DC's head office with the company
// and branch and the accounts they name moved to the branch.
void CopyHeadOfficeSettings(Db::Connection& db, const std::string& company, const std::string& branch);

// A party's card: code as stored, company, name, 30 days' terms or cash, inactive or not, and the
// receivable or payable account it names.
struct Card {
    std::string code;
    std::string company;
    std::string name;
    bool credit = false;
    bool inactive = false;
    std::string account;
};

// The party saved as its card saves it, in the dinar, of city Manama.
void AddCustomer(const std::string& connectionString, const Card& card);
void AddVendor(const std::string& connectionString, const Card& card);

// What one document is made of: its branch, party, amount, day and company.
struct Document {
    std::string branch;
    std::string party;  // the stored code
    std::string partyName;
    double amount = 0;
    Text::DateTime date;
    std::string company = "DC";
};

// An opening balance of one line referenced OB-1, saved and processed: a customer's "Debit" line
// becomes an opening invoice, a vendor's "Credit" line an opening purchase invoice. The number of
// the document it made.
std::string CustomerOpening(Db::Connection& db, const Document& d);
std::string VendorOpening(Db::Connection& db, const Document& d);

// Service "Fitting" of the company, which moves no stock: what the documents sell and buy.
void AddService(Db::Connection& db, const std::string& company = "DC");

// A credit sales invoice billing the one line of a direct delivery of the service made just
// before, each saved and processed; the invoice's final number.
std::string SalesInvoice(Db::Connection& db, const std::string& connectionString, const Document& d);
// A purchase invoice billing the one line of a goods receipt of the service, received against an
// order made just before, each saved and processed; the invoice's final number.
std::string PurchaseInvoice(Db::Connection& db, const std::string& connectionString, const Document& d);

// The document a receipt or payment is allocated to in full, settled with its processing.
struct Allocation {
    std::string document;
    // Instead of the one document: several, each settled by its part ("Invoice", "Credit Memo"...;
    // a credit memo on a receipt or a debit memo on a payment lowers what the money settles).
    struct Part {
        std::string document;
        std::string type;
        double amount;
    };
    std::vector<Part> parts = {};
};

// Cash received from a customer (paid to a vendor), or from the party of the kind `to` names,
// saved and processed; with a document to settle its allocation is written under the temporary
// number, as the forms do, and settled on the day. Its final number.
std::string Receipt(Db::Connection& db, const Document& d, const Allocation& settled = {},
                    const std::string& to = "Customer");
std::string Payment(Db::Connection& db, const Document& d, const Allocation& settled = {},
                    const std::string& to = "Vendor");

// An allowance of the amount to the party on the day, saved and processed: a customer's credit
// memo or a vendor's debit memo against the expense account, left open. Its final number.
std::string Allowance(Db::Connection& db, const std::string& connectionString, const Document& d, bool customer);

// A cash memo of the service paid "Cheque" (due on the day given) or "Credit Card", saved and
// processed: the customer owes it until the register clears its row. Its final number.
std::string ChequeMemo(Db::Connection& db, const Document& d, const std::string& paidBy, const Text::DateTime& due);

// The register's row of the document's cheque or card deposited into the head office's bank and
// cleared on the day, as the register's save does.
void ClearCheque(Db::Connection& db, const std::string& sourceNo, const Text::DateTime& day);

// A journal voucher crediting the customer the amount against the expense account, its customer
// line allocated to the invoice (lowering it by the amount), saved and processed with it. Its
// final number.
std::string VoucherSettlement(Db::Connection& db, const std::string& connectionString, const Document& d,
                              const std::string& invoice);

}  // namespace PartyBook
