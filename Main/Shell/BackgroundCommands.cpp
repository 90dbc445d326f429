#include "Main/Shell/BackgroundCommands.h"

#include <array>
#include <utility>

#include "Platform/Text/Strings.h"

namespace Shell {

namespace {

using Kind = BackgroundCommand::Kind;

struct Row {
    std::string_view arguments;
    Kind kind;
    std::string_view formName;
    int moduleIndex;
};

constexpr std::array<Row, 43> commands{{
    {"ITEMS", Kind::OpenForm, "frmItemMaster", 0},
    {"INVENTORY ADJUSTMENT", Kind::OpenForm, "frmInventoryAdjustment", 0},
    {"BANK TRANSACTION", Kind::OpenForm, "frmBankTransaction", 0},
    {"BANK RECONCILIATION", Kind::OpenForm, "frmBankReconciliation", 0},
    {"CHEQUE PAYMENT", Kind::OpenForm, "frmPayment", 0},
    {"PAYMENT", Kind::OpenForm, "frmPayment", 0},
    {"PAYMENTS", Kind::OpenForm, "frmPayment", 0},
    {"CHEQUE RECEIPTS", Kind::OpenForm, "frmReceipt", 0},
    {"RECEIPT", Kind::OpenForm, "frmReceipt", 0},
    {"RECEIPTS", Kind::OpenForm, "frmReceipt", 0},
    {"CHEQUE REGISTER", Kind::OpenForm, "frmChequeRegister", 0},
    {"BANK DEPOSIT", Kind::OpenForm, "frmChequeDeposit", 0},
    {"CHART OF ACCOUNTS", Kind::OpenForm, "frmAccounts", 0},
    {"ACCOUNTS OPENING BALANCES", Kind::OpenForm, "frmAccountBalance", 0},
    {"VOUCHERS", Kind::OpenForm, "frmVouchers", 0},
    {"DEBIT CREDIT MEMOS", Kind::OpenForm, "frmDebitCreditNote", 0},
    {"DEBIT MEMO", Kind::OpenForm, "frmDebitCreditNote", 0},
    {"CREDIT MEMO", Kind::OpenForm, "frmDebitCreditNote", 0},
    {"GENERAL LEDGER POSTINGS", Kind::OpenForm, "frmGLPostings", 0},
    {"ACCOUNTS HISTORY", Kind::OpenForm, "frmAccountHistory", 0},
    {"CASH PURCHASE", Kind::OpenForm, "frmCashPurchase", 0},
    {"PURCHASE RETURN", Kind::OpenForm, "frmPurchaseReturn", 0},
    {"PURCHASE ORDER", Kind::OpenForm, "frmLPO", 0},
    {"PURCHASE RECEIVE", Kind::OpenForm, "frmGRN", 0},
    {"PURCHASE INVOICE", Kind::OpenForm, "frmPurchaseInvoice", 0},
    {"CASH MEMO", Kind::OpenForm, "frmCashMemo", 0},
    {"SALES RETURN", Kind::OpenForm, "frmSalesReturn", 0},
    {"SALES ORDER", Kind::OpenForm, "frmSalesOrder", 0},
    {"DELIVERY NOTE", Kind::OpenForm, "frmDelivery", 0},
    {"DIRECT DELIVERY", Kind::OpenForm, "frmDirectDelivery", 0},
    {"SALES INVOICE", Kind::OpenForm, "frmSalesInvoice", 0},
    {"ACCOUNTS", Kind::ShowModule, {}, 2},
    {"ACCOUNTS MANAGEMENT", Kind::ShowModule, {}, 2},
    {"INVENTORY", Kind::ShowModule, {}, 4},
    {"INVENTORY MANAGEMENT", Kind::ShowModule, {}, 4},
    {"PURCHASE", Kind::ShowModule, {}, 6},
    {"PURCHASE MANAGEMENT", Kind::ShowModule, {}, 6},
    {"SALES", Kind::ShowModule, {}, 8},
    {"SALES MANAGEMENT", Kind::ShowModule, {}, 8},
    {"BANK", Kind::ShowModule, {}, 10},
    {"BANK MANAGEMENT", Kind::ShowModule, {}, 10},
    {"REPORTS", Kind::Reports, {}, 0},
    {"AMBREL", Kind::ShowModule, {}, 0},
}};

struct Module {
    int index;
    std::string_view picture;
    std::vector<std::string> entries;
};

const std::vector<Module>& modules() {
    static const std::vector<Module> all{
        {0, ":/images/background-general.png",
         {"Accounts", "Inventory", "Purchase", "Sales", "Bank", "Reports"}},
        {2, ":/images/background-accounts.png",
         {"Chart Of Accounts", "Accounts Opening Balances", "General Ledger Postings", "Accounts History", "Vouchers",
          "Debit Credit Memos", "Ambrel"}},
        {4, ":/images/background-inventory.png", {"Items", "Inventory Adjustment", "Ambrel"}},
        {6, ":/images/background-purchase.png",
         {"Purchase Order", "Purchase Receive", "Purchase Invoice", "Cash Purchase", "Purchase Return", "Payments",
          "Ambrel"}},
        {8, ":/images/background-sales.png",
         {"Sales Order", "Delivery Note", "Direct Delivery", "Sales Invoice", "Cash Memo", "Sales Return", "Receipts",
          "Ambrel"}},
        {10, ":/images/background-bank.png",
         {"Bank Transaction", "Bank Deposit", "Cheque Register", "Bank Reconciliation", "Cheque Payment",
          "Cheque Receipts", "Ambrel"}},
    };
    return all;
}

const Module* moduleOf(int index) {
    for (const Module& module : modules())
        if (module.index == index) return &module;
    return nullptr;
}

}  // namespace

BackgroundCommand FindBackgroundCommand(std::string_view arguments) {
    const std::string upper = Text::UCase(arguments);
    for (const Row& row : commands)
        if (row.arguments == upper)
            return {row.kind, std::string(row.formName), row.moduleIndex};
    return {};
}

std::vector<std::string> BackgroundEntries(int moduleIndex) {
    const Module* module = moduleOf(moduleIndex);
    return module ? module->entries : std::vector<std::string>{};
}

std::string BackgroundPicture(int moduleIndex) {
    const Module* module = moduleOf(moduleIndex);
    return std::string(module ? module->picture : modules().front().picture);
}

}  // namespace Shell
