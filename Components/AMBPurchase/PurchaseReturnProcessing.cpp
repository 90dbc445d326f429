// Processing a purchase return: its final number, each stock line's goods out of the branch's
// purchase batches (its source line's first, then its source's), the item card, the location and
// the stock ledger at what the batches give up, each line's inventory credit at that cost (the tax
// split after the first),
// the purchase accrual debited with the lines and the tax the split posted, and what the vendor is
// charged beyond the cost on the purchase variance account; then the vendor's debit memo when the
// branch asks, else a mark that keeps the money the vendor was not charged out of the registers.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/BranchPreferences.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBPurchase/PurchaseLedgerLine.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

constexpr const char* kNoAccrual = "Set the Default Purchase Accrual account in the Purchase Preferences";

std::string returnLineText(const Db::Value& value) { return value.isNull() ? std::string() : Text::Trim(value.toString()); }

// The branch's purchase accounts a return posts to.
struct ReturnAccounts {
    std::string inventory;
    std::string accrual;
    std::string variance;
    std::string freeGoods;
};

// `more` added to `shares` account by account, in the order they come.
void AddTaxShares(std::vector<AMBAccounts::TaxShare>& shares, const std::vector<AMBAccounts::TaxShare>& more,
                  int digits) {
    for (const AMBAccounts::TaxShare& share : more) {
        auto same = std::find_if(shares.begin(), shares.end(),
                                 [&](const AMBAccounts::TaxShare& s) { return s.accountNo == share.accountNo; });
        if (same == shares.end()) shares.push_back(share);
        else same->amount = AMBAccounts::MoneyRounded(same->amount + share.amount, digits);
    }
}

// The receipt lines a bill's line billed, as processed: the one it names, or those of the order
// line it billed.
std::vector<AMBInventory::LotOrigin> billedReceiptLines(Db::Connection& db, const std::string& bill, int64_t line) {
    Db::Recordset received = db.query(
        "SELECT d.GRN_No, d.GRN_SL_NO AS SL_No, 0 AS Receipt_Identity FROM Purchase_Invoice_Detail d WHERE "
        "d.Purchase_Inv_No = ? AND d.SL_No = ? AND d.GRN_No IS NOT NULL AND d.GRN_SL_NO IS NOT NULL UNION ALL SELECT "
        "g.GRN_No, g.SL_No, r.GRN_Identity FROM Purchase_Invoice_Detail d JOIN Goods_Receive_Master r ON "
        "r.GRN_Ref_Document_No = d.Order_No JOIN Goods_Receive_Detail g ON g.GRN_No = r.GRN_No AND g.POD_SL_NO = "
        "d.GRN_SL_NO AND g.Item_Code = d.Item_Code WHERE d.Purchase_Inv_No = ? AND d.SL_No = ? AND d.GRN_No IS NULL "
        "AND r.Processed_Flag <> 0 ORDER BY 3, 2",
        {bill, line, bill, line});
    std::vector<AMBInventory::LotOrigin> lines;
    for (; !received.eof(); received.moveNext())
        lines.push_back({.document = returnLineText(received["GRN_No"]), .line = received["SL_No"].toInt64()});
    return lines;
}

// A goods receipt credited no payable: nothing is charged back to the vendor.
bool ChargesVendor(const std::string& sourceKind) { return sourceKind != "REC"; }

}  // namespace

bool DebitMemoRaised(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                     const std::string& sourceKind) {
    return ChargesVendor(sourceKind) && AMBAccounts::BranchFlagOn(db, "Default_Purchase_Preferences",
                                                                   "Generate_Debit_Memo", companyPrefix, branchPrefix);
}

PurchaseLedgerDocument PurchaseReturn::ledgerDocument() const {
    return {.date = PurchaseRtnDate,
            .documentNo = PurchaseRtnNo,
            .documentPrefix = DocumentPrefix,
            .comments = PurchaseRtnComments,
            .currencyCode = CurrencyCode,
            .currencySymbol = CurrencySymbol,
            .foreignCurrency = ForeignCurrencyFlag,
            .lastUpdate = LastUpdate,
            .posting = posting_};
}

bool PurchaseReturn::Process_Return() {
    PurchaseRtnNo = Text::Trim(PurchaseRtnNo);
    if (PurchaseRtnNo.empty()) return fail("Invalid Purchase Return");
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    Db::Connection& db = *AdoConnectionObject;
    AMBSystem::DocumentProcess process = postingProcess(PurchaseRtnNo, DocFlag, manualDocIdentity);
    const bool& renumber = process.steps.renumber;  // as the door gives it
    const auto load = [&] {
        // The stored return as held, on this connection.
        ProcessingReloadFlag = true;
        if (!Get_Purchase_Rtn()) return false;
        if (db.query("SELECT 1 FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode}).empty())
            return fail("Invalid Currency Code");
        CurrencySymbol =
            returnLineText(db.scalar("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode}));
        debitMemoDue_ = DebitMemoRaised(db, CompanyPrefix, BranchPrefix, Ref_Doc_Type);
        return true;
    };
    // The vendor its debit memo posts to, before the source lines and the ledger.
    const auto parties = [&] {
        return debitMemoDue_ ? std::vector{AMBAccounts::PartyCardsOf(AMBAccounts::AccountsPayable::Kind(), {VendorCode})}
                             : std::vector<AMBSystem::PartyCards>{};
    };
    const int digits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    const auto figures = [&](const std::string& number) {
        PurchaseRtnNo = number;
        return reworkFigures(db, digits);
    };
    const auto work = [&] {
        PurchaseRtnIdentity = process.identity;
        if (!renumber)
            db.execute("UPDATE Purchase_Return_Master SET Processed_Flag = 1 WHERE Purchase_Rtn_No = ?", {PurchaseRtnNo});
        db.execute("UPDATE Purchase_Return_Master SET Allow_Cancel_Flag = 0, Last_Update = ? WHERE Purchase_Rtn_No = ?",
                   {LastUpdate, PurchaseRtnNo});
        if (!postReturn(db, digits)) return false;
        if (debitMemoDue_) return chargesNothing(db) || Generate_Debit_Memo(PurchaseRtnNo);
        // Money the vendor was not charged stays out of the registers.
        if (ChargesVendor(Ref_Doc_Type))
            db.execute("UPDATE Purchase_Return_Master SET Memo_Skipped_Flag = 1 WHERE Purchase_Rtn_No = ?",
                       {PurchaseRtnNo});
        return true;
    };
    if (!AMBSystem::ProcessDocument(db, PurchaseReturnKind, process, errDesc_,
                                    {.load = load, .parties = parties, .figures = figures, .work = work}))
        return false;
    ProcessedFlag = true;
    ProcessingReloadFlag = false;
    return true;
}

// Free goods alone come to nothing in either currency: there is no memo to raise.
bool PurchaseReturn::chargesNothing(Db::Connection& db) const {
    const Db::Recordset total = db.query(
        "SELECT Purchase_Rtn_Amount, Purchase_Rtn_FC_Amount FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
        {PurchaseRtnNo});
    return !total.empty() && AMBSystem::ZeroWhenNull(total, "Purchase_Rtn_Amount") == 0 &&
           AMBSystem::ZeroWhenNull(total, "Purchase_Rtn_FC_Amount") == 0;
}

bool PurchaseReturn::postReturn(Db::Connection& db, int digits) {
    return AMBAccounts::PostDocumentSharing(&db, errDesc_, posting_, [&] { return postReturnLines(db, digits); });
}

bool PurchaseReturn::postReturnLines(Db::Connection& db, int digits) {
    const Db::Recordset preferences = db.query(
        "SELECT Inventory_Account_No, Pur_Accrual_Account_No, Pur_Variance_Account_No, FOC_Account_No "
        "FROM Default_Purchase_Preferences "
        "WHERE Company_Prefix = ? AND Branch_Prefix = ?",
        {CompanyPrefix, BranchPrefix});
    if (preferences.empty() || returnLineText(preferences["Pur_Accrual_Account_No"]).empty()) return fail(kNoAccrual);
    const ReturnAccounts accounts{returnLineText(preferences["Inventory_Account_No"]),
                                  returnLineText(preferences["Pur_Accrual_Account_No"]),
                                  returnLineText(preferences["Pur_Variance_Account_No"]),
                                  returnLineText(preferences["FOC_Account_No"])};
    Db::Recordset line =
        db.query("SELECT * FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ? ORDER BY SL_No", {PurchaseRtnNo});
    std::vector<std::string> items;
    for (; !line.eof(); line.moveNext()) items.push_back(returnLineText(line["Item_Code"]));
    AMBInventory::LockStockDocument(db, CompanyPrefix, BranchPrefix, {StockMovementPrefix}, items);

    taxPosted_ = 0;
    taxDifference_ = 0;
    PurchaseLedgerDocument inventoryLines = ledgerDocument();
    inventoryLines.comments.clear();
    double variance = 0;
    double fcVariance = 0;
    bool taxPosted = false;
    size_t index = 0;
    for (line.moveFirst(); !line.eof(); line.moveNext(), ++index) {
        // The line's amount as stored, rounded once.
        double amount = AMBSystem::ZeroWhenNull(line, "purchase_rtn_item_amount");
        const double fcAmount = AMBSystem::ZeroWhenNull(line, "purchase_rtn_FC_item_amount");
        // Stock leaves at what its batches give up; the vendor is still charged the line's amount.
        double cost = amount;
        if (!ReturnStock(db, line, index < parts_.size() ? parts_[index].sourceLine : 0, cost)) return false;
        const double fcCost = amount != 0 ? AMBAccounts::MoneyRounded(fcAmount * cost / amount, digits) : cost;
        const std::string code = AMBAccounts::Mid(returnLineText(line["Item_Code"]), 3, std::string::npos);
        double credited = cost;  // the posting negates what it credits
        if (!PostPurchaseLine(inventoryLines, accounts.inventory, "Inventory Account  : ItemCode - " + code, credited,
                              fcCost, "Credit", &db, errDesc_))
            return false;
        // Goods that came free go back off the free-goods account their receipt credited, at what
        // they leave stock at and with the tax it credited; the vendor is charged nothing for them.
        if (AMBSystem::ZeroWhenNull(line, "FOC_Flag") != 0) {
            if (accounts.freeGoods.empty()) return fail("Set the Default FOC Purchase Account in the Purchase Preferences");
            const double freeTax = index < parts_.size() ? parts_[index].freeTax : 0;
            double freeGoods = AMBAccounts::MoneyRounded(cost + freeTax, digits);
            if (!PostPurchaseLine(inventoryLines, accounts.freeGoods, "FOC Purchase Account : ItemCode - " + code,
                                  freeGoods, AMBAccounts::MoneyRounded(fcCost + freeTax, digits), "Debit", &db, errDesc_))
                return false;
        } else {
            variance += amount - cost;
            fcVariance += fcAmount - fcCost;
        }
        // The tax follows the first line's credit.
        if (!taxPosted && !PR_Tax_Posting()) return false;
        taxPosted = true;
    }

    AMBAccounts::AccountPreferences branch;
    if (!branch.Get_Account_Preferences(db, CompanyPrefix, BranchPrefix)) return fail(branch.ErrDesc());
    if (Text::Trim(branch.APAccountNo).empty()) return fail("Invalid Accounts Payable Account");
    // The accrual takes back the lines and the tax the vendor is charged: what the split posted,
    // but for what the free lines took back of their receipts' tax and the rate difference.
    const double charged = taxPosted_ - freeTax_ - taxDifference_;
    variance -= taxDifference_;
    fcVariance -= taxDifference_;
    double accrual = AMBAccounts::MoneyRounded(PurchaseRtnSubTotal + charged, digits);
    if (!PostPurchaseLine(ledgerDocument(), accounts.accrual,
                          "Purchase Accural : Vendor Code - " + AMBAccounts::Mid(Text::Trim(VendorCode), 3, std::string::npos),
                          accrual, AMBAccounts::MoneyRounded(PurchaseRtnFCSubTotal + charged, digits), "Debit", &db,
                          errDesc_))
        return false;
    return postCostVariance(db, accounts.variance, AMBAccounts::MoneyRounded(variance, digits),
                            AMBAccounts::MoneyRounded(fcVariance, digits));
}

// Charged above the goods' cost: a credit; below it: a debit.
bool PurchaseReturn::postCostVariance(Db::Connection& db, const std::string& account, double variance,
                                      double fcVariance) {
    if (variance == 0) return true;
    if (account.empty()) return fail("Set the Purchase Variance account in the Purchase Preferences");
    double amount = std::abs(variance);
    return PostPurchaseLine(ledgerDocument(), account,
                            "Purchase Variance : Vendor Code - " + AMBAccounts::Mid(Text::Trim(VendorCode), 3, std::string::npos),
                            amount, std::abs(fcVariance), variance > 0 ? "Credit" : "Debit", &db, errDesc_);
}

// Where the goods of a line of the return came from, in the order its batches are given back: the
// purchase lines its source line brought them in on (the line itself; for a bill's line the receipt
// line it billed, or the receipt lines of the order line it billed), then the documents as a whole:
// the source's, or for a bill, line by line, the goods receipt a line of the item billed, or the
// receipts of the order it billed, as they were processed.
std::vector<AMBInventory::LotOrigin> PurchaseReturn::lotSources(Db::Connection& db, const std::string& itemCode,
                                                                int64_t sourceLine) {
    const std::string number = sourceNumber(db, Ref_Doc_Type, PurchaseRtnRefNo);
    if (number.empty()) return {};
    std::vector<AMBInventory::LotOrigin> sources;
    if (sourceLine != 0 && Ref_Doc_Type != "INV") sources.push_back({.document = number, .line = sourceLine});
    if (sourceLine != 0 && Ref_Doc_Type == "INV") sources = billedReceiptLines(db, number, sourceLine);
    const auto addDocument = [&](const std::string& document) {
        const bool listed = std::any_of(sources.begin(), sources.end(), [&](const AMBInventory::LotOrigin& origin) {
            return origin.line == 0 && origin.document == document;
        });
        if (!listed) sources.push_back({.document = document});
    };
    addDocument(number);
    if (Ref_Doc_Type != "INV") return sources;
    Db::Recordset receipt = db.query(
        "SELECT d.SL_No, 0 AS Receipt_Identity, d.GRN_No FROM Purchase_Invoice_Detail d WHERE d.Purchase_Inv_No = ? AND "
        "d.Item_Code = ? AND d.GRN_No IS NOT NULL UNION ALL SELECT d.SL_No, r.GRN_Identity, r.GRN_No FROM "
        "Goods_Receive_Master r JOIN Purchase_Invoice_Detail d ON d.Order_No = r.GRN_Ref_Document_No WHERE "
        "d.Purchase_Inv_No = ? AND d.Item_Code = ? AND d.GRN_No IS NULL AND r.Processed_Flag <> 0 ORDER BY 1, 2",
        {number, itemCode, number, itemCode});
    for (; !receipt.eof(); receipt.moveNext()) addDocument(returnLineText(receipt["GRN_No"]));
    return sources;
}

bool PurchaseReturn::ReturnStock(Db::Connection& db, const Db::Recordset& line, int64_t sourceLine, double& cost) {
    const std::string code = returnLineText(line["Item_Code"]);
    AMBInventory::StockLine goods;
    goods.itemCode = code;
    goods.itemName = returnLineText(line["Item_Name"]);
    goods.unitCode = static_cast<int32_t>(AMBSystem::ZeroWhenNull(line, "Unit_Code"));
    goods.unitName = returnLineText(line["Unit_Name"]);
    goods.unitQty = AMBSystem::ZeroWhenNull(line, "Unit_Qty");
    goods.locationId = Text::Val(returnLineText(line["location_ID"]));
    goods.locationName = returnLineText(line["Location_Name"]);
    const double base = Text::RoundHalfEven(AMBSystem::ZeroWhenNull(line, "pur_rtn_qty") * goods.unitQty,
                                            AMBInventory::ItemQuantityDigits(db, code)) + 0.0;
    AMBInventory::StockPosting stock({.connection = &db,
                                      .companyPrefix = CompanyPrefix,
                                      .branchPrefix = BranchPrefix,
                                      .movementPrefix = StockMovementPrefix,
                                      .documentNo = PurchaseRtnNo,
                                      .documentPrefix = DocumentPrefix,
                                      .documentDate = PurchaseRtnDate,
                                      .comments = PurchaseRtnComments,
                                      .lastUpdate = LastUpdate});
    // The vendor's own goods go back first: those the source line brought in, then its document's.
    return stock.SendBack(goods, base, lotSources(db, code, sourceLine), cost) || fail(stock.ErrDesc());
}

bool PurchaseReturn::PR_Tax_Posting() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const int digits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
        // The free lines' tax goes back with the rest, off the free-goods account.
        const double tax = AMBAccounts::MoneyRounded(TaxAmount + freeTax_, digits);
        // Lines that give back the tax their source claimed take theirs off the code's split.
        double rest = tax;
        for (size_t i = 0; i < parts_.size() && i < figures_.lines.size(); ++i) {
            if (parts_[i].taxBack.empty()) continue;
            rest -= figures_.lines[i].tax;
        }
        // What the source charged each authority takes the rest back as it was charged.
        rest = AMBAccounts::MoneyRounded(rest, digits);
        std::vector<AMBAccounts::TaxShare> shares = AMBAccounts::SpreadOverCharged(rest, charged_, digits);
        if (charged_.empty() && !AMBAccounts::TaxShares(db, TaxCode, rest, TaxPercent, digits, shares, errDesc_))
            return false;
        for (const ReturnPart& part : parts_) AddTaxShares(shares, part.taxBack, digits);
        PurchaseLedgerDocument document = ledgerDocument();
        double posted = 0;
        const AMBAccounts::PurchaseDocument kind = AMBAccounts::PurchaseDocument::PurchaseReturn;
        const bool split = PostPurchaseDocumentTaxShares(document, db, shares, kind, TaxType, posted, errDesc_);
        DocumentPrefix = document.documentPrefix;
        if (!split) return false;
        // The accrual carries the tax: a code that sends it nowhere would leave the return unbalanced.
        if (tax > 0 && posted == 0) return fail("Invalid Tax Code " + TaxCode);
        const bool credited = AMBAccounts::PurchaseTaxSide(kind, TaxType) == AMBAccounts::TaxSide::Credit;
        taxPosted_ = credited ? posted : -posted;
        const double difference = AMBAccounts::MoneyRounded(posted - tax, digits);
        taxDifference_ = credited ? difference : -difference;
        return true;
    });
}

}  // namespace AMBPurchase
