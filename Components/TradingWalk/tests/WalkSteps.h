#pragma once
// The kinds of step a trading walk takes, each one document saved and processed through the
// libraries as its form does, its figures drawn from the step's own seed.

#include <set>
#include <string>
#include <vector>

#include "Components/AMBBank/Allocation.h"
#include "Components/AMBSystem/ShownDocument.h"
#include "Components/TradingWalk/tests/WalkBooks.h"

namespace AMBAccountsExt {
class Receipt;
}

namespace TradingWalk {

// "" when the step was taken, kNothingToDo when it had nothing to work on; otherwise what the
// library refused.
inline const std::string kNothingToDo = "nothing to work on";
using StepRun = std::string (*)(Books& books, Draw& draw);

struct StepKind {
    const char* name;
    StepRun run;
};

std::string CashPurchaseStep(Books& books, Draw& draw);
// The same of given figures: the quantity of the item at the unit price, paid in cash.
std::string CashPurchaseOf(Books& books, const Item& item, double quantity, double unitPrice);
// The same paid by a cheque, which stays in transit.
std::string ChequePurchaseStep(Books& books, Draw& draw);
// A journal voucher of the amount, the expense debited and the bank credited, saved and processed.
std::string JournalOf(Books& books, double amount);
// A journal voucher of the lines, saved and processed in the books' branch; its number out.
struct JournalLine {
    std::string account;
    double debit;
    double credit;
};
std::string JournalOfLines(Books& books, const std::vector<JournalLine>& lines, std::string& number);
std::string CashMemoStep(Books& books, Draw& draw);
// How a memo of given figures is paid, and whether it is processed or only saved; its number out.
struct MemoOptions {
    // or "Cheque" or "Credit Card", which stay outstanding until the register moves them
    const char* payment = "Cash";
    bool processed = true;
    std::string* number = nullptr;
};
std::string CashMemoOf(Books& books, const Item& item, double quantity, double unitPrice,
                       const MemoOptions& options = {});
// A line of a cash purchase or memo as a user types it: the item, stock or not, its quantity in
// its base unit at location 1, and its unit price; a taxable line is charged the walk's tax code.
struct CashLine {
    const Item* item;
    double quantity;
    double unitPrice;
    bool taxable = false;
    double unitQty = 1;  // base units in the line's unit; quantity and price are of that unit
    double amount() const { return Amount(quantity, unitPrice); }  // the model's
};
// A cash purchase, or a memo, of the lines; the tax of its taxable lines charged on the document.
std::string CashPurchaseOfLines(Books& books, const std::vector<CashLine>& lines);
std::string CashMemoOfLines(Books& books, const std::vector<CashLine>& lines, const MemoOptions& options = {});
// A non-stock item or a service bought, or sold beside a stock item's line.
std::string UnstockedLinesStep(Books& books, Draw& draw);
// A taxable line under the code of two authorities bought or sold, at times beside an untaxed service.
std::string TaxedLinesStep(Books& books, Draw& draw);
// Two lines of one item bought at their own prices, each its own lot, and part of the second sent
// back against it; or two lines of it sold from what is in hand.
std::string TwoLinesOfOneItemStep(Books& books, Draw& draw);
// A bank transaction saved and processed: cash paid into the bank or drawn out of it, at times
// beside an expense.
std::string BankTransactionStep(Books& books, Draw& draw);
// In the company's second branch, set up at its first step: goods found or lost there by an
// adjustment; a journal of the branch with a line in the head office's books, and once the head
// office's year is closed, one dated in it refused whole though the branch's year is open.
std::string SecondBranchStockStep(Books& books, Draw& draw);
std::string TwoBranchJournalStep(Books& books, Draw& draw);
// Money owed in the customer's currency at a rate: goods in hand delivered directly in it and
// billed whole, or a debit memo in it; then received in it whole at another rate, or in a part and
// the rest at two more.
std::string ForeignSaleStep(Books& books, Draw& draw);
std::string ForeignDebitMemoStep(Books& books, Draw& draw);
// The openings on the year's first day: the customer's and the vendor's sets of open invoices,
// the items' opening stock, the bank's balance, and the account openings carrying them into the
// ledger with a typed account and the capital.
std::string OpeningsStep(Books& books, Draw& draw);
// One set of a party's openings of the amounts, its open invoices or the money it paid or was
// paid ahead, typed, saved and processed on the books' day.
std::string PartyOpeningOf(Books& books, bool customer, bool advances, const std::vector<double>& amounts);
// A memo paid by cheque or card: the customer owes it until the register clears the money.
std::string MemoByChequeOrCardStep(Books& books, Draw& draw);
// One line ordered, received and billed, by the order or by its receipt, in the orders users meet.
std::string PurchaseChainStep(Books& books, Draw& draw);
// An order of one line at a unit price processed (its number out), received whole, billed by the order.
std::string PurchaseOrderOf(Books& books, const Item& item, double quantity, double unitPrice, std::string& number);
std::string ReceiptOf(Books& books, const Item& item, double quantity, double unitPrice, const std::string& orderNo);
std::string OrderBillOf(Books& books, const std::string& orderNo, double amount);
// What the order's receipts still offer billed; kNothingToDo when they offer nothing.
std::string ReceiptBillOf(Books& books, const std::string& orderNo);
// What a purchase chain's documents carry: the vendor's currency at its rate to home (1: home's),
// a footer discount percentage off the order, and its line taxed under the walk's code.
struct PurchaseTerms {
    double rate = 1;
    double discountPercent = 0;
    bool taxable = false;
};
struct OrderedGoods {
    const Item& item;
    double quantity;
    double unitPrice;
    PurchaseTerms terms;
    double billedAt = 0;  // the bills' rate to home; 0: the receipt's
};
struct ReceivedOrder {
    std::string order, receipt;
    std::vector<std::string> bills;
};
// One line ordered on its terms and received whole.
std::string ReceivedOrderOf(Books& books, const OrderedGoods& goods, ReceivedOrder& chain);
// One line ordered on its terms; a part of it received on a receipt of its own.
std::string OrderedOf(Books& books, const OrderedGoods& goods, std::string& orderNo);
std::string ReceivedPartOf(Books& books, const OrderedGoods& goods, double quantity, const std::string& orderNo);
// The receipt's line billed in the parts given, each a bill of its own; then the offer's rest.
std::string BilledPartsOf(Books& books, const OrderedGoods& goods, const std::vector<double>& parts,
                          ReceivedOrder& chain);
std::string BilledRestOf(Books& books, const OrderedGoods& goods, ReceivedOrder& chain);
// The three in turn.
std::string ReceiptBilledInPartsOf(Books& books, const OrderedGoods& goods, const std::vector<double>& parts,
                                   ReceivedOrder& chain);
// An order's line received in two parts, each billed by its receipt, or the order billed after the first.
std::string PartReceiptsStep(Books& books, Draw& draw);
// A receipt of the whole order line billed in parts by its receipt, the offer's rest last.
std::string ReceiptBilledInPartsStep(Books& books, Draw& draw);
// Two receipts of one order line saved before either is processed, then processed in turn and
// billed: together they take no more than the line, and the bill adds up to its amount.
std::string ReceiptsSideBySideStep(Books& books, Draw& draw);
// Goods sent back against their receipt before its bill; after it, refused against the receipt and
// sent back against the bill.
std::string ReturnAroundTheBillStep(Books& books, Draw& draw);
// A part of one open line sent back against what bought it: a cash purchase or an invoice of goods received.
std::string PurchaseReturnStep(Books& books, Draw& draw);
// The quantity of the first open line of the source sent back, an "INV" or a goods receipt's "REC".
std::string PurchaseReturnOf(Books& books, const std::string& refDocType, const std::string& number, double quantity);
// The quantity of the cash purchase's line sent back.
std::string CashPurchaseLineReturnOf(Books& books, const std::string& number, int line, double quantity);
// The quantity of the first open cash purchase line (of the item, when one is given) sent back.
std::string CashPurchaseReturnOf(Books& books, double quantity, const Item* item = nullptr);
// A part of one line brought back against what sold it: a delivery, an invoice or a cash memo;
// a FIFO or LIFO item's goods, or an average item's.
std::string SalesReturnStep(Books& books, Draw& draw);
std::string AverageSalesReturnStep(Books& books, Draw& draw);
// The same of a given quantity of the first line of the source, an "INV", "DEL", "DDL" or "CHM";
// the credit memo it made, if any, out.
std::string SalesReturnOf(Books& books, const std::string& refDocType, const std::string& number, double quantity,
                          std::string* creditMemo = nullptr);
// A sales order of one or two lines less a footer discount, delivered and billed whole or in parts.
std::string SalesChainStep(Books& books, Draw& draw);
// An order of one or two lines less a footer discount whose processing makes its own delivery, and
// its invoice when drawn; part of that delivery billed, part brought back against the delivery or
// the bill (against the order's invoice when it made one), the rest billed.
std::string OrderMakesItsOwnDeliveryStep(Books& books, Draw& draw);
// One line delivered whole, billed in part, the rest brought back against the delivery.
std::string RestOfADeliveryReturnedStep(Books& books, Draw& draw);
// One line delivered whole, then two bills of it saved side by side, a part and the rest the first
// left, processed in either order: each takes its share by what was billed before it is processed.
std::string InvoicesSideBySideStep(Books& books, Draw& draw);
// Goods delivered without an order less a line and a footer discount, billed in part; part of the
// rest brought back against the delivery or part of the bill against the bill; the rest billed.
std::string DirectDeliveryReturnedStep(Books& books, Draw& draw);
// Goods delivered less a discount, by an order or directly, billed in part, the rest left to bill;
// and what deliveries billed in part left, billed (across the close when the year ends between).
std::string DeliveryBilledInPartStep(Books& books, Draw& draw);
std::string RestOfPartBilledDeliveriesStep(Books& books, Draw& draw);
// A closed year's invoice line brought back in three parts whose shares come to no whole cent.
std::string ClosedYearSaleBackInPartsStep(Books& books, Draw& draw);
// One line ordered at the unit price less a footer discount percentage (its number out), and an
// order's open lines delivered whole.
std::string SalesOrderOf(Books& books, const Item& item, double quantity, double unitPrice, std::string& number,
                         double discountPercent = 0);
std::string DeliveryOf(Books& books, const std::string& orderNo, std::string& number);
// The open lines of the deliveries billed (whole, or each line in a part); the invoices' numbers.
std::string BillDeliveries(Books& books, const std::set<std::string>& deliveries, bool inPart, Draw& draw,
                           std::vector<std::string>& invoices);
// The quantity (at most what is open) of the delivery's open lines billed; the invoice's number out.
std::string BillDeliveryPart(Books& books, const std::string& delivery, double quantity, std::string& invoice);
// Goods delivered without an order, one line less a line discount, then billed whole.
std::string DirectDeliveryStep(Books& books, Draw& draw);
// The same of given figures, billed or not; the delivery's number out.
struct DirectSale {
    const Item& item;
    double quantity;
    double price;
    double percent;        // off the unit price
    double footerPercent;  // off the delivery's subtotal
    bool billed;
    double unitQty = 1;  // base units in the line's unit; quantity and price are of that unit
    double rate = 1;     // to home; not 1: in the customer's currency, its bills likewise
};
std::string DirectDeliveryOf(Books& books, const DirectSale& sale, std::string& number);
// An inventory adjustment of one line, goods found (increase) or lost (decrease).
std::string AdjustmentIncreaseStep(Books& books, Draw& draw);
std::string AdjustmentDecreaseStep(Books& books, Draw& draw);
// Of given figures; `type` "Increase" or "Decrease".
std::string AdjustmentOf(Books& books, const char* type, const Item& item, double quantity, double unitPrice);
// A receipt from the customer or a payment to the vendor, in cash or by cheque, settling the
// party's open documents whole, in part or several; or taken on account, in cash or by cheque.
std::string ReceiptStep(Books& books, Draw& draw);
// The same in cash less a discount allowed on the first invoice it settles, or less a part of it
// written off.
std::string DiscountedReceiptStep(Books& books, Draw& draw);
std::string WrittenOffReceiptStep(Books& books, Draw& draw);
std::string ChequeReceiptStep(Books& books, Draw& draw);
std::string PaymentStep(Books& books, Draw& draw);
std::string ChequePaymentStep(Books& books, Draw& draw);
std::string ReceiptOnAccountStep(Books& books, Draw& draw);
// Refunds, in cash or by cheque: the vendor pays back against its debit memos, the customer is
// paid back against its credit memos; in part, several, or on account.
std::string RefundFromTheVendorStep(Books& books, Draw& draw);
std::string ChequeRefundFromTheVendorStep(Books& books, Draw& draw);
std::string RefundToTheCustomerStep(Books& books, Draw& draw);
std::string ChequeRefundToTheCustomerStep(Books& books, Draw& draw);
// Money on account by cheque, received or paid; it waits in the register.
std::string ChequeOnAccountStep(Books& books, Draw& draw);
// Money received on account whose cheque was dishonoured, received again in cash.
std::string ReprocessInCashStep(Books& books, Draw& draw);
// A receipt from the customer of the amount on the day, paid by `type` ("Cash", "Cheque").
void FillCustomerReceipt(AMBAccountsExt::Receipt& r, const Text::DateTime& day, double amount, const char* type);
std::string PaymentOnAccountStep(Books& books, Draw& draw);
// A payment to the vendor in its currency at the rate, settling the bills' open balances whole;
// what sets their rates apart is the exchange difference.
std::string ForeignPaymentOf(Books& books, const std::vector<std::string>& bills, double rate);
// A receipt in cash from the customer in its currency at the rate, settling the parts given of its
// invoices, or of its debit memos (each in that currency, at the document's own rate); its number out.
struct ForeignPart {
    std::string number;
    double amount;
    double rate;
};
// Customer credit memos in that currency among `credits` come off what it settles, each at its own rate.
std::string ForeignReceiptOf(Books& books, bool invoices, const std::vector<ForeignPart>& parts, double rate,
                             std::string& number, const std::vector<ForeignPart>& credits = {});
// A debit memo to the customer of the amount in its currency at the rate, against the sales
// account, saved and processed; its number out. The model learns what the customer owes at home.
std::string ForeignCustomerDebitMemoOf(Books& books, double amount, double rate, std::string& number);
// The same of a credit memo to the customer: what the customer owes falls by its home figure.
std::string ForeignCustomerCreditMemoOf(Books& books, double amount, double rate, std::string& number);
// Money taken on account in cash, that amount: a receipt from the customer, a payment to the vendor.
std::string TakeOnAccount(Books& books, AMBBank::AllocationSide side, double amount);
// That money on account allocated against one open invoice of its party, as its form adjusts an
// advance; by a window that showed it as `shown` holds it, when one is given.
std::string AllocateOnAccount(Books& books, AMBBank::AllocationSide side, const std::string& number,
                              const std::string& documentNo, double allocated,
                              const AMBSystem::ShownDocument* shown = nullptr);
// What a window that shows the money of that side reads, to refuse a save over another's change.
AMBSystem::ShownTables ShownMoney(AMBBank::AllocationSide side);
// Money on account not yet allocated (a cheque's once cleared) allocated against open invoices.
std::string OnAccountAllocatedStep(Books& books, Draw& draw);
// Money on account the model follows (an opening advance) allocated against its party's open
// invoices, whole or in part.
std::string FollowedMoneyAllocatedStep(Books& books, Draw& draw);
// A cheque in the register cleared, or dishonoured (returned).
std::string ChequeRegisterStep(Books& books, Draw& draw);
// The cheque moved to the status as the register's save moves it; a received one paid in first,
// as the deposit window does.
std::string MoveCheque(Books& books, const std::string& pdcNo, const std::string& status, bool received,
                       const AMBSystem::ShownDocument* shown = nullptr);
// A customer's credit or debit memo, or a vendor's debit or credit memo, by hand against an expense account.
std::string CustomerCreditMemoStep(Books& books, Draw& draw);
std::string CustomerDebitMemoStep(Books& books, Draw& draw);
std::string VendorDebitMemoStep(Books& books, Draw& draw);
std::string VendorCreditMemoStep(Books& books, Draw& draw);
// A journal voucher debiting the vendor, allocated over an open purchase invoice or not.
std::string AllocatedJournalStep(Books& books, Draw& draw);
std::string UnallocatedJournalStep(Books& books, Draw& draw);
// What the model says must be refused, tried: "" when it was refused and changed nothing.
std::string MoneyPastWhatIsOpenStep(Books& books, Draw& draw);
std::string ReturnPastWhatIsLeftStep(Books& books, Draw& draw);
std::string BillPastWhatIsLeftStep(Books& books, Draw& draw);
// Two windows adjusting one advance: the second is refused.
std::string SecondWindowsAdjustStep(Books& books, Draw& draw);
// A verb drawn from every one of the door and of processed documents the walk makes, tried from a
// second window over another's change or processing: refused with the door's text, nothing moved.
std::string SecondWindowStep(Books& books, Draw& draw);
std::string ClosedYearStep(Books& books, Draw& draw);
// A register verb (clear, dishonour or return, deposit) on a waiting cheque, dated in the closed year.
std::string ClosedYearRegisterStep(Books& books, Draw& draw);
// Another machine's change of the set-up: the tax code's rate, a memo preference, Include Sales
// Tax or the account cash is paid through, as the books and the model then hold it.
std::string SetupChangeStep(Books& books, Draw& draw);
// A document saved, the set-up changed, then the document processed: a taxed cash purchase or
// memo across a rate or the cash account, a return across its memo preference.
std::string SavedAcrossASetupChangeStep(Books& books, Draw& draw);
// The next financial year set up beside the open one, so that its documents may be entered before
// the open year closes.
std::string NextYearSetUpStep(Books& books, Draw& draw);
// The year's end run for the head office; the walk takes it once, after the year's last step.
std::string YearEndStep(Books& books, Draw& draw);
// The same with documents in flight: a cash purchase saved and not processed, and another, stop
// the close with the list of them; the first is then processed, the second deleted, and the year
// closes.
std::string YearEndInFlightStep(Books& books, Draw& draw);

}  // namespace TradingWalk
