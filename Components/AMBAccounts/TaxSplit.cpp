/*
 * Divides a document's tax over the accounts of its tax authorities and posts each share as a
 * general-ledger line. The proportions come from the authorities' rates, from tax lines already
 * posted, or from shares kept under the document number. SplitTax prefers kept shares, which it
 * removes as it reads them, and falls back to the rates; PostTaxShares then writes the lines.
 * Refusals come back as false with a text in errDesc, and undoing what was written before one is
 * left to the caller's transaction.
 */
#include "Components/AMBAccounts/TaxSplit.h"

#include <cmath>
#include <optional>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBSystem/QuantityShare.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

// Rates are compared to this many decimals.
constexpr int kRateDigits = 6;

}  // namespace

bool BooksTaxRate(Db::Connection& db, const DocumentTaxCode& taxCode, double& rate, std::string& errDesc) {
    const std::string code = Text::Trim(taxCode.code);
    // With prefixes "AB" and "01", a stored "AB01" holds no code of its own and succeeds at rate
    // 0, as an empty code does.
    if (code.empty() || code == Text::Trim(taxCode.companyPrefix) + Text::Trim(taxCode.branchPrefix)) return rate = 0, true;
    // Stays empty only for a code that is not found, which keeps that case apart from a known code
    // at rate 0.
    std::optional<double> held;
    if (const AMBSystem::BooksSetup* setup = AMBSystem::HeldSetup::Find(db)) {
        held = setup->taxRate(code);
    } else if (const Db::Recordset row = db.query("SELECT Tax_Rate FROM TaxCodeMaster WHERE Tax_Code = ?", {code});
               !row.empty()) {
        // A stored code with a Null rate counts as rate 0 and is accepted here;
        // TaxCodeSplit::shares refuses it later if a positive tax has to be split over
        // authorities.
        held = row["Tax_Rate"].isNull() ? 0 : row["Tax_Rate"].toDouble();
    }
    if (!held) {
        // The caller's rate is left untouched on refusal, so it must not be used after false.
        errDesc = "Invalid Tax Code " + code;
        return false;
    }
    rate = *held;
    return true;
}

bool TaxShares(Db::Connection& db, const std::string& taxCode, double taxAmount, double taxPercent, int amountDigits,
               std::vector<TaxShare>& shares, std::string& errDesc) {
    return TaxCodeSplit(db, taxCode, taxPercent, amountDigits).shares(taxAmount, shares, errDesc);
}

// The authorities of the code in their stored order. An authority missing from TaxAuthorities is
// refused with the name the code gives it: skipping it would leave its share unposted.
bool TaxCodeSplit::readAuthorities(std::string& errDesc) {
    // The first read settles the outcome for this object, a refusal included; later calls run no
    // query and do not see changes to the tax tables.
    if (!authorities_) {
        std::vector<Authority> read;
        Db::Recordset rows = db_.query(
            "SELECT d.TaxAuthorityRate, d.TaxAuthorityName, a.Code, a.AccountNo, a.Description FROM TaxCodeDetails d "
            "LEFT JOIN TaxAuthorities a ON a.Code = d.TaxAuthorityCode WHERE d.TaxCode = ? ORDER BY d.TaxCode_Detail_ID",
            {taxCode_});
        for (; !rows.eof() && refused_.empty(); rows.moveNext()) {
            // The LEFT JOIN keeps an authority that TaxAuthorities lacks, with Null in its
            // columns. It gets an empty account number, so the one test below catches both a
            // missing authority and one without an account.
            const bool missing = rows["Code"].isNull();
            Authority authority{missing ? std::string() : rows["AccountNo"].toString(),
                                rows[missing ? "TaxAuthorityName" : "Description"].toString(),
                                rows["TaxAuthorityRate"].toDouble()};
            if (Text::TrimView(authority.accountNo).empty())
                refused_ = "Invalid Account Number for Authority -'" + authority.description + "'";
            else
                read.push_back(std::move(authority));
        }
        // Set even after a refusal, when the list is incomplete; refused_ must therefore be
        // checked before the list is used.
        authorities_ = std::move(read);
    }
    if (refused_.empty()) return true;
    errDesc = refused_;
    return false;
}

bool TaxCodeSplit::shares(double taxAmount, std::vector<TaxShare>& shares, std::string& errDesc) {
    shares.clear();
    // Tested before the authorities are read, so a document without tax passes even when its code
    // is badly set up.
    if (taxAmount <= 0) return true;
    if (!readAuthorities(errDesc)) return false;
    const std::vector<Authority>& authorities = *authorities_;
    // Comes before the rate test: a code without authorities has nothing to split, whatever its
    // rate.
    if (authorities.empty()) return true;
    if (taxPercent_ == 0) {
        errDesc = "Invalid Tax Rate for Tax Code " + taxCode_;
        return false;
    }
    // The last share takes the rounding remainder; a gap between the rates would land on it unseen.
    double rates = 0;
    for (const Authority& authority : authorities) rates += authority.rate;
    // Compared to a fixed number of decimals because sums of binary fractions are rarely exact:
    // 0.1 + 0.2 is not quite 0.3. Authorities at 5 and 3 fit a code at 8; 5 and 2.5 are refused.
    if (!AgreeToDigits(rates, taxPercent_, kRateDigits)) {
        errDesc = "The rates of the authorities of Tax Code " + taxCode_ + " add up to " + Text::CStr(rates) +
                  ", not to its rate " + Text::CStr(taxPercent_) + ".";
        return false;
    }
    std::vector<double> weights;
    for (const Authority& authority : authorities) weights.push_back(authority.rate);
    // A tax of 10.01 at rates 5 and 3 with two digits gives 6.26 (from 6.25625) and leaves 3.75
    // for the last. The parts come in the order of the weights, so the index pairs each with its
    // account.
    const std::vector<double> parts = AMBSystem::SpreadWithRemainder(taxAmount, weights, amountDigits_);
    for (size_t i = 0; i < authorities.size(); ++i) shares.push_back({authorities[i].accountNo, parts[i]});
    return true;
}

std::vector<TaxShare> PostedTaxShares(Db::Connection& db, const std::vector<std::string>& documentNos,
                                      const std::string& descriptionStart) {
    std::vector<TaxShare> charged;
    // Returning here keeps the IN list below from being written empty.
    if (documentNos.empty()) return charged;
    std::string numbers;
    Db::Params params;
    for (const std::string& number : documentNos) {
        numbers += numbers.empty() ? "?" : ", ?";
        params.push_back(number);
    }
    // The pattern is written out: SQLite prepares a LIKE of a bound pattern again at every run.
    std::string pattern;
    // An apostrophe is doubled so that it stays inside the quoted SQL text. A % or _ in the start
    // would act as a wildcard; the two description constants contain neither.
    for (const char c : descriptionStart) pattern.append(c == '\'' ? 2 : 1, c);
    // Debits less credits are netted per account over all the given documents. Ordering by the
    // lowest GL_ID matters beyond display, because the last account takes the remainder when these
    // amounts are spread again.
    Db::Recordset rows = db.query("SELECT Account_No, SUM(GL_Debit_Amount - GL_Credit_Amount) AS Charged FROM "
                                  "General_Ledger WHERE GL_Description LIKE '" + pattern + "%' AND Document_No IN (" +
                                      numbers + ") GROUP BY Account_No ORDER BY MIN(GL_ID)",
                                  params);
    for (; !rows.eof(); rows.moveNext()) {
        // Only the size is kept: a credit of 6.26 sums to -6.26 and is returned as 6.26, and the
        // side is chosen anew when posting. An account whose lines cancel out is dropped.
        const double amount = std::fabs(rows["Charged"].toDouble());
        if (amount > 0) charged.push_back({Text::Trim(rows["Account_No"].toString()), amount});
    }
    return charged;
}

std::vector<TaxShare> SpreadOverCharged(double taxAmount, const std::vector<TaxShare>& charged, int amountDigits) {
    std::vector<TaxShare> shares;
    if (taxAmount <= 0) return shares;
    // The charged amounts themselves serve as weights: 60 and 40 charged before split a tax of 25
    // into 15 and 10.
    std::vector<double> weights;
    for (const TaxShare& share : charged) weights.push_back(share.amount);
    const std::vector<double> parts = AMBSystem::SpreadWithRemainder(taxAmount, weights, amountDigits);
    for (size_t i = 0; i < charged.size(); ++i) shares.push_back({charged[i].accountNo, parts[i]});
    return shares;
}

bool KeepTaxSplit(const TaxedDocument& document, std::string& errDesc) {
    std::vector<TaxShare> shares;
    if (!TaxShares(*document.connection, document.taxCode, document.taxAmount, document.taxPercent,
                   document.amountDigits, shares, errDesc))
        return false;
    // Reached with no shares too, when there is no tax or no authority; the call then only clears
    // what was kept earlier. A refusal above leaves the earlier shares in place.
    KeepTaxShares(*document.connection, document.documentNo, shares);
    return true;
}

void KeepTaxShares(Db::Connection& db, const std::string& documentNo, const std::vector<TaxShare>& shares) {
    // Clearing first makes a repeated call replace the document's shares instead of adding to
    // them.
    db.execute("DELETE FROM Document_Tax_Share WHERE Document_No = ?", {documentNo});
    // Numbered from 1 in list order, which TakeKeptTaxShares reads back so that the same account
    // stays last and takes the remainder.
    int64_t shareNo = 0;
    for (const TaxShare& share : shares)
        db.execute("INSERT INTO Document_Tax_Share (Document_No, Share_No, Account_No, Share_Amount) VALUES (?, ?, ?, ?)",
                   {documentNo, ++shareNo, share.accountNo, share.amount});
}

std::vector<TaxShare> TakeKeptTaxShares(Db::Connection& db, const std::string& documentNo, double taxAmount,
                                        int amountDigits) {
    std::vector<TaxShare> kept;
    Db::Recordset rows = db.query(
        "SELECT Account_No, Share_Amount FROM Document_Tax_Share WHERE Document_No = ? ORDER BY Share_No", {documentNo});
    for (; !rows.eof(); rows.moveNext())
        kept.push_back({rows["Account_No"].toString(), rows["Share_Amount"].toDouble()});
    // An empty result tells SplitTax to work the split from the tax code instead.
    if (kept.empty()) return kept;
    db.execute("DELETE FROM Document_Tax_Share WHERE Document_No = ?", {documentNo});
    // The kept amounts are only proportions here: 6 and 4 kept, with a tax of 5, give 3 and 2. For
    // a tax of zero or less the rows are already removed and the result is empty.
    return SpreadOverCharged(taxAmount, kept, amountDigits);
}

bool SplitTax(TaxedDocument& document, TaxSide side, const std::string& descriptionStart, double& posted,
              std::string& errDesc) {
    posted = 0;
    std::vector<TaxShare> shares = TakeKeptTaxShares(*document.connection, document.documentNo, document.taxAmount,
                                                     document.amountDigits);
    // The tax code is consulted only when nothing was taken from keeping, so kept shares are
    // posted without checking the code's present rates or authorities.
    if (shares.empty() && !TaxShares(*document.connection, document.taxCode, document.taxAmount, document.taxPercent,
                                     document.amountDigits, shares, errDesc))
        return false;
    return PostTaxShares(document, shares, side, descriptionStart, posted, errDesc);
}

bool PostTaxShares(TaxedDocument& document, const std::vector<TaxShare>& shares, TaxSide side,
                   const std::string& descriptionStart, double& posted, std::string& errDesc) {
    posted = 0;
    if (shares.empty()) return true;
    // Also fills in the caller's document. "ABCDINV000123" gives the prefix "INV", and the
    // description below takes "000123".
    if (document.documentPrefix.empty()) document.documentPrefix = Mid(document.documentNo, 5, 3);

    PostingLine line;
    line.date = document.date;
    line.documentNo = document.documentNo;
    line.documentPrefix = document.documentPrefix;
    line.description = descriptionStart + Mid(document.documentNo, 8, std::string::npos) + " Dated " +
                       Text::Format(document.date, "dd/mm/yyyy");
    line.comments = document.comments;
    line.currencyCode = document.currencyCode;
    line.currencySymbol = document.currencySymbol;
    line.lastUpdate = Text::DateTime::now().datePart();
    line.document = document.posting;
    for (const TaxShare& share : shares) {
        // Rounded at each step so that binary errors do not build up in the total. The share is
        // added before its line is posted, so the total counts only when the function returns
        // true.
        posted = Text::RoundHalfEven(posted + share.amount, document.amountDigits);
        line.accountNo = share.accountNo;
        // The foreign columns receive the same home-currency figure. Both sides are set on each
        // pass because one line object is reused for all shares.
        line.debit = line.fcDebit = side == TaxSide::Debit ? share.amount : 0;
        line.credit = line.fcCredit = side == TaxSide::Credit ? share.amount : 0;
        if (!PostLedgerLine(line, document.connection, errDesc)) return false;
    }
    return true;
}

TaxSide PurchaseTaxSide(PurchaseDocument document, const std::string& taxType) {
    struct Own {
        const char* type;
        TaxSide side;
    };
    static const Own owns[] = {{"GRN", TaxSide::Debit}, {"PI", TaxSide::Debit}, {"CP", TaxSide::Debit},
                               {"PR", TaxSide::Credit}};
    // The enum value is the index, so the rows must stay in the order of PurchaseDocument, and a
    // new kind needs its own row.
    const Own& own = owns[static_cast<int>(document)];
    // The letter case of the type is ignored. A purchase return with "pr" credits and with "PI"
    // debits; a goods receipt with "PI" credits, since its own type is GRN. An empty type also
    // lands on the opposite side.
    if (Text::UCase(taxType) == own.type) return own.side;
    return own.side == TaxSide::Debit ? TaxSide::Credit : TaxSide::Debit;
}

bool SplitPurchaseTax(TaxedDocument& document, PurchaseDocument kind, const std::string& taxType, double& posted,
                      std::string& errDesc) {
    return SplitTax(document, PurchaseTaxSide(kind, taxType), kPurchaseTaxLines, posted, errDesc);
}

bool PostPurchaseTaxShares(TaxedDocument& document, const std::vector<TaxShare>& shares, PurchaseDocument kind,
                           const std::string& taxType, double& posted, std::string& errDesc) {
    // Unlike SplitPurchaseTax, this neither uses nor removes shares kept under the document
    // number.
    return PostTaxShares(document, shares, PurchaseTaxSide(kind, taxType), kPurchaseTaxLines, posted, errDesc);
}

}  // namespace AMBAccounts
