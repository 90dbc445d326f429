// An invoice's postings: per billed line the accrual cleared at what its receipt credited and the
// price variance, then the invoice's own discount and the payable. Tax and stock belong to the
// receipt, but for an item that moves no stock billed ahead of any: its receipt will post nothing.

#include <cmath>
#include <stdexcept>
#include <string>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/PurchasePreferences.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/PurchaseLedgerLine.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

using AMBSystem::ZeroWhenNull;

// An amount with its tax at the line's rate, as the bill's figures give it.
double withTax(double amount, double rate, int digits) { return AMBAccounts::WithLineTax(amount, rate, digits); }

// Home and document-currency amounts of one posting.
struct Amounts {
    double home;
    double fc;
};

// The account of an order line whose item moves no stock, or "": what an invoice of the order
// bills of it ahead of any receipt goes there, where the receipt would have put it.
std::string expensedAccount(Db::Connection& db, const std::string& orderNo, const Db::Value& orderLine) {
    static const std::string sql = std::string("SELECT o.Account_No FROM LPO_Detail o LEFT JOIN Item_Master i ON "
                                               "i.Item_Code = o.Item_Code WHERE o.LPO_No = ? AND o.SL_No = ? AND NOT ")
                                       .append(AMBInventory::StockItem::kMovesStockSql);
    const Db::Recordset row = db.query(sql, {orderNo, orderLine});
    if (row.empty()) return {};
    return row["Account_No"].isNull() ? std::string() : Text::Trim(row["Account_No"].toString());
}

}  // namespace

std::string PurchaseInvoice::referenceText() const {
    if (Text::Trim(VendorRefInvoiceNo).empty()) return {};
    return "- Ref.No:" + VendorRefInvoiceNo + "- Ref.Date:" + Text::Format(VendorRefInvoiceDate, "dd/mm/yyyy");
}

PurchaseLedgerDocument PurchaseInvoice::ledgerDocument() const {
    return {.date = PurchaseInvDate,
            .documentNo = PurchaseInvNo,
            .documentPrefix = DocumentPrefix,
            .comments = PurchaseInvComments,
            .currencyCode = CurrencyCode,
            .currencySymbol = CurrencySymbol,
            .foreignCurrency = ForeignCurrencyFlag,
            .lastUpdate = LastUpdate,
            .posting = posting_};
}

bool PurchaseInvoice::Get_Item_Accounts(const std::string&) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        AMBAccounts::PurchasePreferences preferences;
        if (!preferences.Get_Purchase_Preferences(AMBSystem::CallerConnection(AdoConnectionObject), CompanyPrefix,
                                                  BranchPrefix))
            return fail("Set the Default Purchase Accrual account in the Purchase Preferences");
        if (!preferences.PurAccrualAccountNo.empty()) {
            accrualAccount_ = preferences.PurAccrualAccountNo;
            varianceAccount_ = preferences.PurVarianceAccountNo;
        }
        return true;
    });
}

bool PurchaseInvoice::Account_Posting(std::string& pDesc, std::string& pAcNo, double& pInvAmt, double& pInvFCAmt,
                                      std::string& pType) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        pDesc += referenceText();
        return PostPurchaseLine(ledgerDocument(), pAcNo, pDesc, pInvAmt, pInvFCAmt, pType, AdoConnectionObject, errDesc_);
    });
}

bool PurchaseInvoice::postInvoice(Db::Connection& db, Db::Recordset& line) {
    if (!Get_Item_Accounts({})) return false;
    // One document for every line: each account's closed day read once, the balances rolled up
    // once at its end.
    return AMBAccounts::PostDocumentSharing(&db, errDesc_, posting_, [&] { return postLines(db, line); });
}

bool PurchaseInvoice::postLines(Db::Connection& db, Db::Recordset& line) {
    for (size_t i = 0; !line.eof(); line.moveNext(), ++i)
        if (!postLine(line, figures_.lines.at(i))) return false;

    if (PurchaseInvDiscAmount > 0) {
        AMBAccounts::PurchasePreferences preferences;
        if (!preferences.Get_Purchase_Preferences(db, CompanyPrefix, BranchPrefix))
            return fail("Set the Default Purchase Discount account in the Purchase Preferences");
        if (preferences.DiscountAccountNo.empty())
            return fail("Set the Default Purchase discount account in the Purchase Preferences");
        std::string description = "Purchase Discount:";
        std::string type = "Credit";
        double amount = PurchaseInvDiscAmount;
        double fcAmount = PurchaseInvFCDiscAmount;
        if (!Account_Posting(description, preferences.DiscountAccountNo, amount, fcAmount, type)) return false;
    }
    return postPayable(db);
}

bool PurchaseInvoice::postLine(const Db::Recordset& line, const AMBAccounts::LineFigure& figure) {
    // The note credited the free-goods account and the invoice bills nothing for them.
    if (ZeroWhenNull(line, "FOC_Flag") != 0) return true;
    const int d = digits();
    const auto money = [d](double value) { return AMBAccounts::MoneyRounded(value, d); };
    const double rate = Text::Trim(line["TaxType"].toString()) == "Taxable" ? ZeroWhenNull(line, "TaxPercent") : 0;
    const double billedFC = money(figure.amount + figure.tax);
    const Amounts billed{AMBAccounts::HomeFigure(billedFC, homeRate(), d), billedFC};
    Amounts cleared = billed;
    // What it clears before its tax.
    Amounts net{ZeroWhenNull(line, "Purchase_Inv_Item_Amount"), ZeroWhenNull(line, "Purchase_Inv_FC_Item_Amount")};
    // Goods of an import order come with their invoice: there is no receipt to compare with.
    if (RefInvoiceType != "OPO") {
        if (const auto part = parts_.find(line["SL_No"].toInt64()); part != parts_.end()) {
            // Its part of what the receipt credited the accrual, the line's tax with it.
            const ReceiptPart& p = part->second;
            net = {money(p.amount - p.orderShare), money(p.fcAmount - p.fcOrderShare)};
            cleared = {money(net.home + p.tax), money(net.fc + p.fcTax)};
        } else {
            // A line of the order billed: the order's line amount as the offer gave it.
            net = {money(ZeroWhenNull(line, "GRN_Item_Amount") - ZeroWhenNull(line, "PO_Disc_Amount")),
                   money(ZeroWhenNull(line, "GRN_FC_Item_Amount") - ZeroWhenNull(line, "PO_FC_Disc_Amount"))};
            cleared = {withTax(net.home, rate, d), withTax(net.fc, rate, d)};
        }
        const Amounts variance{money(billed.home - cleared.home), money(billed.fc - cleared.fc)};
        if (variance.home != 0) {
            if (Text::Trim(varianceAccount_).empty()) return fail("Invalid Purchase Variance Account");
            std::string description = "Purchase Variance : " + AMBAccounts::Mid(varianceAccount_, 7, std::string::npos);
            std::string type = variance.home > 0 ? "Debit" : "Credit";
            double amount = std::abs(variance.home);
            double fcAmount = std::abs(variance.fc);
            if (!Account_Posting(description, varianceAccount_, amount, fcAmount, type)) return false;
        }
    }
    const std::string code = AMBAccounts::Mid(line["Item_Code"].toString(), 3, std::string::npos);
    const auto ahead = billedAhead_.find(static_cast<int>(ZeroWhenNull(line, "SL_No")));
    if (ahead != billedAhead_.end() && ahead->second > 0.0000001) {
        std::string account = expensedAccount(*AdoConnectionObject, PONo, line["GRN_SL_NO"]);
        if (!account.empty()) {
            // No receipt took it and none will: the receipt of goods billed ahead posts nothing.
            // What it would have put where: the amount on the line's account, the tax on the
            // authorities of the order's tax code.
            const double part = ahead->second / ZeroWhenNull(line, "Purchase_Inv_Qty");
            const Amounts expensed{money(cleared.home * part), money(cleared.fc * part)};
            std::string description = "Inventory Account : Item Code - " + code;
            std::string type = "Debit";
            double amount = money(net.home * part);
            double fcAmount = money(net.fc * part);
            const double tax = money(expensed.home - amount);
            if (!Account_Posting(description, account, amount, fcAmount, type)) return false;
            if (tax != 0 && !postTaxAhead(tax, rate)) return false;
            cleared = {money(cleared.home - expensed.home), money(cleared.fc - expensed.fc)};
            if (cleared.home == 0 && cleared.fc == 0) return true;
        }
    }
    std::string description = "Purchase Accrual:" + code;
    std::string type = "Debit";
    double amount = cleared.home;
    double fcAmount = cleared.fc;
    return Account_Posting(description, accrualAccount_, amount, fcAmount, type);
}

bool PurchaseInvoice::postTaxAhead(double tax, double rate) {
    Db::Connection& db = *AdoConnectionObject;
    const Db::Value code = db.scalar("SELECT TaxCode FROM LPO_Master WHERE LPO_No = ?", {PONo});
    const std::string taxCode = code.isNull() ? std::string() : Text::Trim(code.toString());
    PurchaseLedgerDocument document = ledgerDocument();
    double posted = 0;
    if (!SplitPurchaseDocumentTax(document, db, {taxCode, tax, rate, digits()},
                                  AMBAccounts::PurchaseDocument::PurchaseInvoice, "PI", posted, errDesc_))
        return false;
    // As the receipt: a code that sends the tax nowhere would leave the invoice unbalanced.
    if (posted == 0) return fail("Invalid Tax Code " + taxCode);
    return true;
}

bool PurchaseInvoice::postPayable(Db::Connection& db) {
    // The ledger line carries the vendor's reference, as every line of the invoice does.
    return PostPurchasePayable(ledgerDocument(),
                               {CompanyPrefix, BranchPrefix, VendorCode, VendorRefInvoiceNo, VendorRefInvoiceDate},
                               PurchaseInvAmount, PurchaseInvFCAmount, db, errDesc_, referenceText());
}

bool PurchaseInvoice::PI_Tax_Posting() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        PurchaseLedgerDocument document = ledgerDocument();
        double posted = 0;
        const bool split = SplitPurchaseDocumentTax(document, AMBSystem::CallerConnection(AdoConnectionObject),
                                                    {TaxCode, TaxAmount, TaxPercent, digits()},
                                                    AMBAccounts::PurchaseDocument::PurchaseInvoice, TaxType, posted,
                                                    errDesc_);
        DocumentPrefix = document.documentPrefix;
        return split;
    });
}

}  // namespace AMBPurchase
