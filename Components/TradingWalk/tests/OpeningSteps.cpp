// The books' openings on the first day of the walk's year, as a firm moving its books in types
// them: what the customer owes and what is owed to the vendor (a few open invoices each), the
// money each paid the other ahead (a few advances each), the items' opening stock, the bank's
// balance, and the account openings that carry them into the ledger beside a typed account, the
// capital taking the difference. The model learns each party's open invoices and money on
// account, each item's opening lot and what each account opened at.

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBBank/BankOpening.h"
#include "Components/AMBInventory/ItemOB.h"
#include "Components/AMBPurchase/VendorOB.h"
#include "Components/AMBSales/CustomerOB.h"
#include "Components/TradingWalk/tests/WalkCommit.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {
namespace {

namespace Grid = AMBAccounts::OpeningGrid;

constexpr const char* kReceivable = "DCHOAS11001";
constexpr const char* kPayable = "DCHOLI21001";
constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kFurniture = "DCHOAS11201";
constexpr const char* kCapital = "DCHOEQ31001";
constexpr const char* kAdvancesReceived = "DCHOLI21004";
constexpr const char* kAdvancesPaid = "DCHOAS11003";
constexpr const char* kBankCardNo = "300-100-200";

// The amounts of a party's opening invoices, one to three of them.
std::vector<double> openingAmounts(Draw& draw) {
    std::vector<double> amounts(static_cast<size_t>(1 + draw.upTo(3)));
    for (double& amount : amounts) amount = Amount(draw.quantity() * 10, draw.unitPrice());
    return amounts;
}

// The opening form's grid of those lines, each its reference, the year's first day and rate 1.
std::unique_ptr<GridModel::Grid> openingGrid(const std::vector<double>& amounts, const Text::DateTime& day) {
    auto grid = std::make_unique<GridModel::Grid>(static_cast<int>(amounts.size()) + 2, 9);
    for (size_t i = 0; i < amounts.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid->setText(row, Grid::Reference, "OB" + std::to_string(row));
        grid->setText(row, Grid::ReferenceDate, Text::Format(day, "dd/mm/yyyy"));
        grid->setText(row, Grid::Amount, Text::CStr(amounts[i]));
        grid->setText(row, Grid::ExchangeRate, "1");
    }
    return grid;
}

void prepare(AMBAccounts::PartyOpening& ob, Books& books, const char* documentPrefix, GridModel::Grid& grid) {
    ob.setCompanyPrefix("DC");
    ob.setBranchPrefix("HO");
    ob.setDocumentPrefix(documentPrefix);
    ob.CurrencyCode = "USD";
    ob.LastUpdate = books.day;
    ob.AdoConnectionObject = &books.db;
    ob.GridName = &grid;
}

// The open invoices processing made of the lines, in their order: each line's document.
std::vector<std::string> openingDocuments(Books& books, const char* table, const char* stem, const char* prefix) {
    const std::string s = stem;
    const Db::Recordset rows = books.db.query("SELECT " + s + "_No FROM " + table + " WHERE Document_Prefix = ? ORDER BY " +
                                                  s + "_Identity",
                                              {prefix});
    std::vector<std::string> numbers;
    for (size_t i = 0; i < rows.recordCount(); ++i) numbers.push_back(Text::Trim(rows.at(i, 0).toString()));
    return numbers;
}

// What one of a party's sets makes: its type on the form, its series, where its documents are
// kept, the account whose opening balance takes it, and whose balance it moves.
struct PartySet {
    const char* name;
    const char* type;
    const char* prefix;
    const char* table;
    const char* stem;
    const char* account;
    bool credit;    // the account's balance is a credit
    bool customer;  // else the vendor's
    bool advance;   // money paid ahead, on account until allocated: it lowers the balance
};
constexpr PartySet kCustomerSet{"customer", "Debit", "COB", "Sales_Invoice_Master", "Sales_Inv", kReceivable,
                                false, true, false};
constexpr PartySet kCustomerAdvances{"customer advance", "Credit", "COB", "Receipt_Master", "Receipt",
                                     kAdvancesReceived, true, true, true};
constexpr PartySet kVendorSet{"vendor", "Credit", "VOB", "Purchase_Invoice_Master", "Purchase_Inv", kPayable,
                              true, false, false};
constexpr PartySet kVendorAdvances{"vendor advance", "Debit", "VOB", "Payment_Master", "Payment", kAdvancesPaid,
                                   false, false, true};

// The model's side of a party's set: each line an invoice open at its amount, its balance up by
// it; or each line money on account at its amount, its balance down by it.
std::string learnSet(Books& books, const PartySet& set, const std::vector<double>& amounts) {
    const std::vector<std::string> numbers = openingDocuments(books, set.table, set.stem, set.prefix);
    if (numbers.size() != amounts.size())
        return std::to_string(numbers.size()) + " " + set.name + " openings of " + set.prefix + " for " +
               std::to_string(amounts.size()) + " lines";
    Model& model = *books.model;
    double& balance = set.customer ? model.customer() : model.vendor();
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (set.advance)
            model.onAccount(numbers[i], set.customer, amounts[i]);
        else
            model.open(numbers[i], amounts[i]);
        balance = Cents(balance + (set.advance ? -amounts[i] : amounts[i]));
        model.opened(set.account, set.credit ? -amounts[i] : amounts[i]);
    }
    return "";
}

// A party's one set of the amounts typed into its form's grid, saved and processed.
template <typename Opening, typename Save, typename Process>
std::string partyOpening(Books& books, const std::vector<double>& amounts, Opening& ob, const PartySet& set, Save save,
                         Process process) {
    const auto grid = openingGrid(amounts, books.day);
    prepare(ob, books, set.prefix, *grid);
    if (const std::string refused = saveThenProcess(books, save, process); !refused.empty())
        return std::string(set.name) + " opening " + refused;
    return books.model ? learnSet(books, set, amounts) : "";
}

std::string customerSet(Books& books, const PartySet& set, const std::vector<double>& amounts) {
    AMBSales::CustomerOB ob;
    ob.CustomerCode = kCustomer;
    ob.CustomerName = "Walk customer";
    return partyOpening(
        books, amounts, ob, set, [&] { return ob.Create_OB(set.type) ? "" : ob.ErrDesc(); },
        [&] { return ob.Process_OB(set.type) ? "" : ob.ErrDesc(); });
}

std::string vendorSet(Books& books, const PartySet& set, const std::vector<double>& amounts) {
    AMBPurchase::VendorOB ob;
    ob.VendorCode = kVendor;
    ob.VendorName = "Walk vendor";
    ob.setOBType(set.type);
    return partyOpening(
        books, amounts, ob, set, [&] { return ob.Create_OB() ? "" : ob.ErrDesc(); },
        [&] { return ob.Process_OB() ? "" : ob.ErrDesc(); });
}

// Each party's open invoices, then the money paid ahead, each set saved and processed.
std::string partyOpenings(Books& books, Draw& draw) {
    for (const bool customer : {true, false})
        for (const bool advances : {false, true})
            if (std::string refused = PartyOpeningOf(books, customer, advances, openingAmounts(draw)); !refused.empty())
                return refused;
    return "";
}

// Each stock item's opening: its quantity at its cost, a lot of its own.
std::string itemOpenings(Books& books, Draw& draw) {
    for (const Item& item : kItems) {
        AMBInventory::ItemOB ob;
        ob.AdoConnectionObject = &books.db;
        ob.CompanyPrefix = "DC";
        ob.BranchPrefix = "HO";
        ob.DocumentPrefix = "IOB";
        ob.PurchaseLogPrefix = "PLG";
        ob.StockMovementPrefix = "STM";
        ob.ItemCode = std::string("DC") + item.code;
        ob.ItemName = std::string("Item ") + item.code;
        ob.OBQty = draw.quantity() * 4;
        ob.OBPrice = draw.unitPrice();
        ob.OBAmount = Amount(ob.OBQty, ob.OBPrice);
        ob.OBDate = ob.LastUpdate = books.day;
        if (const std::string refused = saveThenProcess(
                books, [&] { return ob.Create_OB() ? "" : ob.ErrDesc(); },
                [&] { return ob.Process_ItemOB() ? "" : ob.ErrDesc(); });
            !refused.empty())
            return std::string("item opening of ") + item.code + " " + refused;
        books.model->item(item.code).receive(ob.ItemOBNo, ob.OBQty, ob.OBAmount);
        books.model->opened(kInventory, ob.OBAmount);
    }
    return "";
}

// The bank's balance as its statement showed it, on the bank's card.
std::string bankOpening(Books& books, Draw& draw) {
    books.db.execute("UPDATE Bank_List SET Bank_Account_No = ? WHERE Account_No = ?", {kBankCardNo, kBank});
    const AMBBank::BankOpening o{.companyPrefix = "DC",
                                 .branchPrefix = "HO",
                                 .bankAccountNo = kBankCardNo,
                                 .accountNo = kBank,
                                 .accountName = "Harbour Bank",
                                 .yearStart = books.day,
                                 .amount = Amount(draw.quantity() * 100, draw.unitPrice())};
    if (const std::string refused = Committed(books, [&] {
            AMBBank::SaveBankOpening(books.db, o);
            std::string number, refusal;
            return AMBBank::ProcessBankOpening(books.db, o, books.day, number, refusal) ? "" : refusal;
        });
        !refused.empty())
        return "bank opening: " + refused;
    books.model->opened(kBank, o.amount);
    return "";
}

// The account openings as their window saves and processes them: the furniture typed at a cost,
// the capital at what balances the rest as the window shows them, every account with an opening
// flagged. The model's capital balances what the model holds.
std::string accountOpenings(Books& books, Draw& draw) {
    const double furniture = Amount(draw.quantity() * 50, draw.unitPrice());
    books.model->opened(kFurniture, furniture);
    books.db.execute("UPDATE Chart_Of_Accounts SET Opening_Balance = ? WHERE Account_No = ?", {furniture, kFurniture});
    double debits = 0;
    for (const auto& [account, amount] : books.model->openedAccounts()) debits = Cents(debits + amount);
    books.model->opened(kCapital, -debits);
    const double shown = books.db
                             .scalar("SELECT SUM(Opening_Balance) FROM Chart_Of_Accounts WHERE Company_Prefix = 'DC' AND"
                                     " Branch_Prefix = 'HO' AND Processed_Flag = 0")
                             .toDouble();
    books.db.execute("UPDATE Chart_Of_Accounts SET Opening_Balance = ? WHERE Account_No = ?", {Cents(-shown), kCapital});
    books.db.execute("UPDATE Chart_Of_Accounts SET Opening_Balance_Flag = 1 WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO' AND Processed_Flag = 0 AND Opening_Balance <> 0");
    AMBAccounts::Account a;
    a.ADOConnectionString = books.connectionString;
    a.CompanyPrefix = "DC";
    a.BranchPrefix = "HO";
    a.OpeningDate = a.LastUpdate = books.day;
    return a.Process_Opening_Balance() ? "" : "account openings: " + a.ErrDesc();
}

}  // namespace

std::string PartyOpeningOf(Books& books, bool customer, bool advances, const std::vector<double>& amounts) {
    if (customer) return customerSet(books, advances ? kCustomerAdvances : kCustomerSet, amounts);
    return vendorSet(books, advances ? kVendorAdvances : kVendorSet, amounts);
}

std::string OpeningsStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    // The bank's before the accounts': processing those closes the branch's openings.
    for (const StepRun opening : {partyOpenings, itemOpenings, bankOpening, accountOpenings})
        if (std::string refused = opening(books, draw); !refused.empty()) return refused;
    return "";
}

}  // namespace TradingWalk
