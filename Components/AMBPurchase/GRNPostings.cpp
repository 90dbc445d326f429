/*
 * Posts a receipt to the ledger and its tax to the authorities. GRN_Posting debits a line's
 * account with its net amount and credits the accrual or free-goods account with net plus tax, so
 * its entries alone are out of balance by the tax, which GRN_Tax_Posting then places. TaxAmount
 * joins the two: GRN_Posting sets it and has to run first. A note numbered without being posted
 * goes through keepTaxSplit instead, which stores the split for the later posting.
 */
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/PurchaseLedgerLine.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

// The branch's accounts the receipt credits.
struct ReceiptAccounts {
    std::string accrual;
    std::string freeGoods;
};

std::string textOf(const Db::Value& value) { return value.isNull() ? std::string() : Text::Trim(value.toString()); }

}  // namespace

// Takes the fields as they stand at the call, so GRNNo must already hold the number the entries
// are to carry. Values match the struct by position.
PurchaseLedgerDocument GRN::ledgerDocument() const {
    return {GRNDate, GRNNo, DocumentPrefix, GRNComments, CurrencyCode, CurrencySymbol, ForeignCurrencyFlag, LastUpdate};
}

bool GRN::GL_Posting(std::string& pDesc, std::string& pAcNo, double& pInvAmt, double& pInvFCAmt, std::string& pType) {
    return PostPurchaseLine(ledgerDocument(), pAcNo, pDesc, pInvAmt, pInvFCAmt, pType, AdoConnectionObject, errDesc_);
}

bool GRN::GRN_Posting() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // All three accounts are checked before the first entry, so a missing setting stops the
        // method with nothing posted.
        const Db::Recordset preferences =
            db.query("SELECT Pur_Accrual_Account_No, FOC_Account_No, Discount_Account_No FROM "
                     "Default_Purchase_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                     {CompanyPrefix, BranchPrefix});
        if (preferences.empty() || textOf(preferences["Pur_Accrual_Account_No"]).empty())
            return fail("Set the Default Purchase Accrual account in the Purchase Preferences");
        if (textOf(preferences["FOC_Account_No"]).empty())
            return fail("Set the Default FOC Purchase Account in the Purchase Preferences");
        if (textOf(preferences["Discount_Account_No"]).empty())
            return fail("Set the Default Discount Account in the Purchase Preferences");
        const ReceiptAccounts accounts{textOf(preferences["Pur_Accrual_Account_No"]),
                                       textOf(preferences["FOC_Account_No"])};

        // One document for every line: each account's closed day read once, the balances rolled up
        // once at its end.
        PurchaseLedgerDocument document = ledgerDocument();
        // The amounts come in by value: a credit hands its amount back negated, and the copy keeps
        // that from the caller's figures.
        auto post = [&](const std::string& description, const std::string& account, double amount, double fcAmount,
                        const std::string& type) {
            return PostPurchaseLine(document, account, description, amount, fcAmount, type, AdoConnectionObject,
                                    errDesc_);
        };
        const bool asset = Purchase_Type == "Fixed Asset";
        const std::string label = asset ? "Fixed Asset ID - " : "Item Code - ";
        double tax = 0;
        // A line of an item that moves no stock, billed ahead by the order's invoice, went to its
        // account with that invoice.
        static const std::string lines =
            std::string("SELECT d.*, CASE WHEN ")
                .append(AMBSystem::WholeSql(AMBSystem::ReceiptLines(), "d"))
                .append(" AND NOT ")
                .append(AMBInventory::StockItem::kMovesStockSql)
                .append(" THEN 1 ELSE 0 END AS Expensed FROM Goods_Receive_Detail d LEFT JOIN Item_Master i ON "
                        "i.Item_Code = d.Item_Code WHERE d.GRN_No = ? ORDER BY d.SL_No");
        const bool posted = AMBAccounts::PostDocument(&db, errDesc_, [&](AMBAccounts::DocumentPosting& shared) {
            // The lambda post holds document by reference, so setting this puts the entries below
            // into the one shared posting.
            document.posting = &shared;
            Db::Recordset line = db.query(lines, {GRNNo});
            // GRNFigures reads the recordset to its end, hence the moveFirst. figures.lines[i]
            // belongs to the i-th row, so i must advance on skipped rows too, as the loop header
            // does.
            const AMBAccounts::DocumentFigures figures = GRNFigures(line, digits());
            line.moveFirst();
            for (size_t i = 0; !line.eof(); line.moveNext(), ++i) {
                // Neither side is posted, and the line's tax stays out of the note's total.
                if (line["Expensed"].toInt() != 0) continue;
                std::string account = textOf(line["Account_No"]);
                if (account.empty())
                    return fail("Invalid Default Inventory Account. Set Default Accounts in the Purchase Preferences");
                const std::string code = AMBAccounts::Mid(textOf(line["Item_Code"]), 3, std::string::npos);
                const double amount = net(line, false);
                const double fcAmount = net(line, true);
                // The line's own tax: the accrual holds what the invoice will clear, amount and tax.
                const double fcTax = figures.lines[i].tax;
                // Converted per line and then summed, so TaxAmount equals what the credits
                // carried. At a rate of 3.67 and two digits, two lines taxed 0.10 each give 0.37 +
                // 0.37 = 0.74, where converting their sum of 0.20 would give 0.73.
                const double lineTax = home(fcTax);
                std::string description = asset ? "Fixed Asset Account : Asset ID - " + code : "Inventory Account : " + label + code;
                if (!post(description, account, amount, fcAmount, "Debit")) return false;

                const bool free = AMBSystem::ZeroWhenNull(line, "FOC_Flag") != 0;
                description = (free ? "FOC Purchase Account : " : "Purchase Accrual : ") + label + code;
                // With a net amount of 100 and tax of 5, the line debits 100 and credits 105; the
                // 5 is left for GRN_Tax_Posting.
                if (!post(description, free ? accounts.freeGoods : accounts.accrual, amount + lineTax, fcAmount + fcTax,
                          "Credit"))
                    return false;
                tax += lineTax;
            }
            return true;
        });
        if (!posted) return false;
        TaxAmount = AMBAccounts::MoneyRounded(tax, digits());
        return true;
    });
}

// The weights matter: the posting spreads the tax it posts over the kept shares.
bool GRN::keepTaxSplit(Db::Connection& db) {
    // Summed from the converted line taxes just as GRN_Posting does, so both reach the same total.
    // It reads figures_, which must be current: closeOrder refreshes it when the note is numbered.
    double tax = 0;
    for (const AMBAccounts::LineFigure& line : figures_.lines) tax += home(line.tax);
    const AMBAccounts::TaxedDocument taxed = TaxedDocumentOf(
        ledgerDocument(), db, {TaxCode, AMBAccounts::MoneyRounded(tax, digits()), TaxPercent, digits()});
    return AMBAccounts::KeepTaxSplit(taxed, errDesc_);
}

bool GRN::GRN_Tax_Posting() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        PurchaseLedgerDocument document = ledgerDocument();
        // Comes back as the tax the split placed. A TaxAmount of 5 with 0 placed is refused below;
        // a TaxAmount of 0 passes with nothing posted.
        double posted = 0;
        const bool split = SplitPurchaseDocumentTax(document, AMBSystem::CallerConnection(AdoConnectionObject),
                                                    {TaxCode, TaxAmount, TaxPercent, digits()},
                                                    AMBAccounts::PurchaseDocument::GoodsReceipt, TaxType, posted, errDesc_);
        DocumentPrefix = document.documentPrefix;
        if (!split) return false;
        // The lines credited the tax; a code that sends it nowhere would leave the note unbalanced.
        if (TaxAmount > 0 && posted == 0) return fail("Invalid Tax Code " + TaxCode);
        return true;
    });
}

}  // namespace AMBPurchase
