#pragma once
// A document's tax split over the tax authorities of its tax code: each authority's share, in
// proportion to its rate, posted on the authority's account as one general-ledger line. Shares
// are rounded half-even to the amount digits and the last authority takes the remainder, so the
// lines add up to the tax exactly. The tax tables are read on the caller's connection, inside its
// transaction, where the lines are written too.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

enum class TaxSide { Debit, Credit };

// How the tax lines of sales and of purchase documents are described, before the number.
inline constexpr const char* kSalesTaxLines = "Sales Tax for ";
inline constexpr const char* kPurchaseTaxLines = "Purchase Tax for ";

class DocumentPosting;

// The fields of the document whose tax is split.
struct TaxedDocument {
    Db::Connection* connection = nullptr;  // the caller's open connection; not owned
    std::string documentNo;
    std::string documentPrefix;  // characters 5 to 7 of documentNo when empty (filled in)
    Text::DateTime date;
    std::string comments;
    std::string currencyCode;
    std::string currencySymbol;
    std::string taxCode;  // as stored: company prefix + branch prefix + code
    double taxAmount = 0;  // home currency
    double taxPercent = 0;  // the code's rate
    int amountDigits = 2;
    DocumentPosting* posting = nullptr;  // the document the shares' lines are part of; none: written at once
};

// The rate of a document's tax code as the books hold it now: inside a verb, as its held set-up
// has it; outside (a window's figures), read on the caller's connection. A document stores and
// works its figures at this rate, never at one a window read earlier. The code as stored, company prefix + branch prefix + code; the prefixes alone, or
// nothing, are no code, at 0. A code no longer stored is refused with "Invalid Tax Code " and the code.
struct DocumentTaxCode {
    const std::string& companyPrefix;
    const std::string& branchPrefix;
    const std::string& code;
};
bool BooksTaxRate(Db::Connection& db, const DocumentTaxCode& taxCode, double& rate, std::string& errDesc);

// One authority's share of a tax.
struct TaxShare {
    std::string accountNo;
    double amount = 0;
};

// The shares of taxAmount over the authorities of taxCode, in their stored order, each rounded
// once and the last taking the remainder. Refuses, with errDesc, a positive tax at rate 0, rates
// that do not add up to the code's, and an authority that is missing or has no account; none for
// no tax or a code without authorities.
bool TaxShares(Db::Connection& db, const std::string& taxCode, double taxAmount, double taxPercent, int amountDigits,
               std::vector<TaxShare>& shares, std::string& errDesc);

// TaxShares of several amounts under one code, its authorities read once, at the first tax.
class TaxCodeSplit {
public:
    TaxCodeSplit(Db::Connection& db, std::string taxCode, double taxPercent, int amountDigits)
        : db_(db), taxCode_(std::move(taxCode)), taxPercent_(taxPercent), amountDigits_(amountDigits) {}

    bool shares(double taxAmount, std::vector<TaxShare>& shares, std::string& errDesc);

private:
    struct Authority {
        std::string accountNo;
        std::string description;
        double rate;
    };
    bool readAuthorities(std::string& errDesc);

    Db::Connection& db_;
    std::string taxCode_;
    double taxPercent_;
    int amountDigits_;
    std::optional<std::vector<Authority>> authorities_;
    std::string refused_;  // what the read refused, given again at every tax
};

// What the tax lines of the documents `documentNos` (described descriptionStart + ...) charged
// each authority's account, in the order first posted: how their tax was split when they were
// processed, which what gives that tax back follows whatever their code holds now. None where they
// posted no tax lines.
std::vector<TaxShare> PostedTaxShares(Db::Connection& db, const std::vector<std::string>& documentNos,
                                      const std::string& descriptionStart);
// `taxAmount` spread over the accounts of `charged` by what each was charged, each share rounded
// once and the last taking the remainder; none for no tax.
std::vector<TaxShare> SpreadOverCharged(double taxAmount, const std::vector<TaxShare>& charged, int amountDigits);

// A document numbered off line is posted later, by which time its code's rate may have changed:
// its processing keeps the shares of its tax under its number, as TaxShares works them at its
// stored rate over the authorities the code holds then (errDesc as TaxShares refuses), and its
// posting takes them out of keeping.
bool KeepTaxSplit(const TaxedDocument& document, std::string& errDesc);
void KeepTaxShares(Db::Connection& db, const std::string& documentNo, const std::vector<TaxShare>& shares);
// The kept shares spread over again to taxAmount (equal to them when it is what they add up to),
// each its running share and the last the rest, and removed from keeping; none when none are kept.
std::vector<TaxShare> TakeKeptTaxShares(Db::Connection& db, const std::string& documentNo, double taxAmount,
                                        int amountDigits);

// Posts the shares on `side`, described descriptionStart + the number from its 8th character +
// " Dated " + the date: the shares kept for the document, else split here. True without a line
// for no tax or a code without authorities. Refuses a positive tax at rate 0 and an authority
// that is missing or has no account, before any line. `posted` receives the total of the lines.
bool SplitTax(TaxedDocument& document, TaxSide side, const std::string& descriptionStart, double& posted,
              std::string& errDesc);

// Posts shares worked out already (one line each, in their order) as SplitTax does.
bool PostTaxShares(TaxedDocument& document, const std::vector<TaxShare>& shares, TaxSide side,
                   const std::string& descriptionStart, double& posted, std::string& errDesc);

// The purchase documents whose tax is split, each with its own tax type: a document given its
// own type posts on its side (the return credits, the others debit), any other type on the other.
enum class PurchaseDocument { GoodsReceipt, PurchaseInvoice, CashPurchase, PurchaseReturn };

TaxSide PurchaseTaxSide(PurchaseDocument document, const std::string& taxType);

// SplitTax of a purchase document's tax, described "Purchase Tax for ...".
bool SplitPurchaseTax(TaxedDocument& document, PurchaseDocument kind, const std::string& taxType, double& posted,
                      std::string& errDesc);
// PostTaxShares of shares of a purchase document's tax worked out already, described the same.
bool PostPurchaseTaxShares(TaxedDocument& document, const std::vector<TaxShare>& shares, PurchaseDocument kind,
                           const std::string& taxType, double& posted, std::string& errDesc);

}  // namespace AMBAccounts
