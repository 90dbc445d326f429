#pragma once
// The ledger posting that purchase documents share: one line on one side of an account, in home
// and document currency, under the document's number, date and comments, then rolled up.

#include <string>
#include <vector>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBSystem/ClosedYear.h"

namespace AMBPurchase {

struct PurchaseLedgerDocument {
    Text::DateTime date;
    std::string documentNo;
    std::string documentPrefix;
    std::string comments;
    std::string currencyCode;
    std::string currencySymbol;
    bool foreignCurrency = false;
    Text::DateTime lastUpdate;
    // Its accounts' closed days, read once while the document posts its lines.
    mutable AMBSystem::ClosedLedgerDays closedDays = {};
    // The posting its lines are part of (AMBAccounts::PostDocument), whose balances roll up once at
    // its end; none: each line rolls up its own.
    AMBAccounts::DocumentPosting* posting = nullptr;
};

// type "Credit" credits, anything else debits. After a credit `amount` comes back negated, as its
// account rolled it. False with the ledger's errDesc.
inline bool PostPurchaseLine(const PurchaseLedgerDocument& document, const std::string& account,
                             const std::string& description, double& amount, double fcAmount, const std::string& type,
                             Db::Connection* connection, std::string& errDesc) {
    const bool credit = type == "Credit";
    AMBAccounts::PostingLine line;
    line.date = document.date;
    line.accountNo = account;
    line.documentNo = document.documentNo;
    line.documentPrefix = document.documentPrefix;
    line.description = description;
    line.comments = document.comments;
    line.currencyCode = document.currencyCode;
    line.currencySymbol = document.currencySymbol;
    line.foreignCurrency = document.foreignCurrency;
    (credit ? line.credit : line.debit) = amount;
    (credit ? line.fcCredit : line.fcDebit) = fcAmount;
    line.lastUpdate = document.lastUpdate;
    if (document.posting != nullptr) document.posting->share(line);
    else line.closedDays = &document.closedDays;
    if (!AMBAccounts::PostLedgerLine(line, connection, errDesc)) return false;
    if (credit) amount = -amount;
    return true;
}

// The vendor a purchase document owes, as its payables line carries it.
struct PurchaseParty {
    std::string companyPrefix;
    std::string branchPrefix;
    std::string vendorCode;  // company prefix + vendor code
    std::string refNo;       // the vendor's own document number
    Text::DateTime refDate;
};

// A purchase document's payable: the vendor's payables line and its ledger line, both credits on
// the branch's default payables account, described "Accounts Payable : Vendor Code - " + the code
// (the ledger line's description followed by ledgerSuffix). False with errDesc.
bool PostPurchasePayable(const PurchaseLedgerDocument& document, const PurchaseParty& party, double amount,
                         double fcAmount, Db::Connection& connection, std::string& errDesc,
                         const std::string& ledgerSuffix = {});

// A purchase document's tax, split over the authorities of its code.
struct PurchaseTax {
    std::string code;  // company prefix + branch prefix + code
    double amount = 0;
    double percent = 0;
    int amountDigits = 2;
};

// The document's fields and its tax as the tax split takes them.
inline AMBAccounts::TaxedDocument TaxedDocumentOf(const PurchaseLedgerDocument& document, Db::Connection& connection,
                                                  const PurchaseTax& tax) {
    return {.connection = &connection,
            .documentNo = document.documentNo,
            .documentPrefix = document.documentPrefix,
            .date = document.date,
            .comments = document.comments,
            .currencyCode = document.currencyCode,
            .currencySymbol = document.currencySymbol,
            .taxCode = tax.code,
            .taxAmount = tax.amount,
            .taxPercent = tax.percent,
            .amountDigits = tax.amountDigits,
            .posting = document.posting};
}

// The shares posted on the side the document kind and taxType give; `posted` is what they came to.
// An empty document prefix is filled in from the number. False with errDesc.
inline bool SplitPurchaseDocumentTax(PurchaseLedgerDocument& document, Db::Connection& connection,
                                     const PurchaseTax& tax, AMBAccounts::PurchaseDocument kind,
                                     const std::string& taxType, double& posted, std::string& errDesc) {
    AMBAccounts::TaxedDocument taxed = TaxedDocumentOf(document, connection, tax);
    const bool split = AMBAccounts::SplitPurchaseTax(taxed, kind, taxType, posted, errDesc);
    document.documentPrefix = taxed.documentPrefix;
    return split;
}

// The same of shares worked out already.
inline bool PostPurchaseDocumentTaxShares(PurchaseLedgerDocument& document, Db::Connection& connection,
                                          const std::vector<AMBAccounts::TaxShare>& shares,
                                          AMBAccounts::PurchaseDocument kind, const std::string& taxType,
                                          double& posted, std::string& errDesc) {
    AMBAccounts::TaxedDocument taxed = TaxedDocumentOf(document, connection, {});
    const bool split = AMBAccounts::PostPurchaseTaxShares(taxed, shares, kind, taxType, posted, errDesc);
    document.documentPrefix = taxed.documentPrefix;
    return split;
}

}  // namespace AMBPurchase
