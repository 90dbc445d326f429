// The company's second branch, made as a user makes one: the branch set-up copying the head
// office's default accounts, then its preferences naming its own copies of the head office's
// accounts, and its two years. Goods are found and lost there by inventory adjustments: the card
// counts the company's stock, so a branch's goods leave its own lots first and then the others',
// and a moving average is the company's. Journals of the branch carry a line in the head office's
// books: each line is judged by the years of its own account's branch, and each branch's lines
// balance on their own.

#include <algorithm>
#include <string>
#include <vector>

#include "Components/AMBSystem/Branch.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {
namespace {

// The head office pays the branch's expense: the branch owes it as a loan, and each branch's own
// lines balance, so each closes its year on its own.
const std::string kBranchExpense = std::string("DC") + kSecondBranch + "EX51101";
const std::string kBranchLoan = std::string("DC") + kSecondBranch + "LI21101";
constexpr const char* kHeadOfficeLoan = "DCHOLI21101";
std::vector<JournalLine> PaidByTheHeadOffice(double amount) {
    return {{kBranchExpense, amount, 0}, {kBranchLoan, 0, amount}, {kHeadOfficeLoan, amount, 0}, {kExpense, 0, amount}};
}

// The head office's account in the second branch's books, as the branch set-up numbers its copy.
std::string InTheBranch(const std::string& headOfficeText) {
    return headOfficeText.rfind("DCHO", 0) == 0 ? "DC" + std::string(kSecondBranch) + headOfficeText.substr(4)
                                                 : headOfficeText;
}

// The branch's preference row as the head office's, each account its own copy.
void CopyPreferences(Db::Connection& db, const char* table) {
    const Db::Recordset head =
        db.query(std::string("SELECT * FROM ") + table + " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
    if (head.empty()) return;
    db.execute(std::string("DELETE FROM ") + table + " WHERE Company_Prefix = 'DC' AND Branch_Prefix = ?",
               {kSecondBranch});
    std::string names, marks;
    Db::Params values;
    for (size_t c = 0; c < head.fieldCount(); ++c) {
        const std::string& name = head.fieldName(c);
        names += (c == 0 ? "" : ", ") + name;
        marks += c == 0 ? "?" : ", ?";
        const Db::Value& value = head.at(0, c);
        if (Text::EqualsNoCase(name, "Branch_Prefix"))
            values.push_back(kSecondBranch);
        else if (value.type() == Db::Value::Type::Text)
            values.push_back(InTheBranch(value.toString()));
        else
            values.push_back(value);
    }
    db.execute(std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")", values);
}

std::string SetUpSecondBranch(Books& books) {
    if (!books.db.query("SELECT Branch_Prefix FROM Branch_Master WHERE Branch_Prefix = ?", {kSecondBranch}).empty())
        return "";
    return Committed(books, [&] {
        AMBSystem::Branch branch(AMBSystem::InstallationSettings{
            .SystemPassword = "Walk", .DefaultAdminPassword = "walk-admin-1234", .DefaultManagerPassword = "Walk"});
        branch.AdoConnectionObject = &books.db;
        branch.CompanyPrefix("DC");
        branch.BranchPrefix(kSecondBranch);
        branch.BranchName = "Second Branch";
        branch.CountryID = 0;
        branch.DefaultCurrencyCode = "USD";
        branch.AmountDigits = 2;
        branch.PricingDigits = 2;
        branch.ReplicationFlag = true;
        branch.LastUpdate = Text::DateTime::now();
        const Db::Recordset settings = books.db.query("SELECT Default_Name, Default_Value FROM Default_Setting WHERE"
                                                      " Branch_Prefix = 'HO'");
        for (size_t r = 0; r < settings.recordCount(); ++r)
            branch.Settings()->Add("", settings.at(r, 0).toString(), settings.at(r, 1).toString(), kSecondBranch);
        if (!branch.Create_Branch()) return "branch set-up: " + branch.ErrDesc();
        for (const char* table : {"Default_Account_Preferences", "Default_Purchase_Preferences",
                                  "Default_Sales_Preferences", "Default_Inventory_Preferences"})
            CopyPreferences(books.db, table);
        // Its year as the head office's, and the next one set up already.
        for (const int later : {0, 1})
            books.db.execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year,"
                             " Fin_Yr_End_Year, Fin_Yr_Start_Date, Fin_Yr_End_Date) VALUES ('DC', ?, ?, ?, ?, ?)",
                             {kSecondBranch, kYearStart.year() + later, kYearEnd.year() + later,
                              kYearStart.addDays(365 * later), kYearEnd.addDays(365 * later)});
        return std::string();
    });
}

// The step's documents entered in the second branch, the model following; the head office's again after.
class InTheSecondBranch {
public:
    explicit InTheSecondBranch(Books& books) : books_(books) { enter(kSecondBranch); }
    ~InTheSecondBranch() { enter("HO"); }
    InTheSecondBranch(const InTheSecondBranch&) = delete;
    InTheSecondBranch& operator=(const InTheSecondBranch&) = delete;

private:
    void enter(const std::string& branch) {
        books_.branch = branch;
        if (books_.model) books_.model->setBranch(branch);
    }
    Books& books_;
};

bool HasLedgerRowIn(Db::Connection& db, const Item& item, const char* branch) {
    return db.scalar("SELECT COUNT(*) FROM Stock_Movement WHERE Item_Code = ? AND Branch_Prefix = ?",
                     {std::string("DC") + item.code, branch})
               .toInt64() > 0;
}

bool HeadOfficeYearClosed(Db::Connection& db) {
    return db.scalar("SELECT COUNT(*) FROM Financial_Year WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' AND"
                     " Fin_Yr_End_Flag <> 0")
               .toInt64() > 0;
}

// A journal of the branch on a day of its open year that the head office closed: refused whole.
std::string JournalIntoTheClosedYear(Books& books, double amount) {
    const Text::DateTime day = books.day;
    const Db::Value linesBefore = books.db.scalar("SELECT COUNT(*) FROM General_Ledger");
    books.day = kYearEnd;
    std::string number;
    const std::string refused = JournalOfLines(books, PaidByTheHeadOffice(amount), number);
    books.day = day;
    if (refused.rfind("process: ", 0) != 0 || refused.find("is closed") == std::string::npos)
        return "a journal of " + std::string(kSecondBranch) + " on " + kYearEnd.toIsoDate() +
               " with a line of the head office's closed year was not refused as closed: " +
               (refused.empty() ? "it went through" : refused);
    if (books.db.scalar("SELECT COUNT(*) FROM General_Ledger").toInt64() != linesBefore.toInt64())
        return "the refused journal " + number + " left ledger lines";
    return "";
}

// The branch's expense paid from the head office without the loan between them: the lines balance
// only together, each branch's books would not, and the journal is refused whole at its save.
std::string JournalOutOfBalanceInEachBranch(Books& books, double amount) {
    const int64_t documentsBefore = books.db.scalar("SELECT COUNT(*) FROM Voucher_Master").toInt64();
    std::string number;
    const std::string refused = JournalOfLines(books, {{kBranchExpense, amount, 0}, {kExpense, 0, amount}}, number);
    if (refused.rfind("save: The lines in the books of branch ", 0) != 0)
        return "a journal of " + std::string(kSecondBranch) + " whose lines balance only across the branches was not"
               " refused at its save: " + (refused.empty() ? "it went through as " + number : refused);
    if (books.db.scalar("SELECT COUNT(*) FROM Voucher_Master").toInt64() != documentsBefore)
        return "the journal refused out of balance in each branch was stored";
    return "";
}

}  // namespace

std::string SecondBranchStockStep(Books& books, Draw& draw) {
    if (const std::string refused = SetUpSecondBranch(books); !refused.empty()) return refused;
    const Item& item = draw.item();
    const double inHand = InHand(books.db, item, kSecondBranch);
    const double quantity = std::min(draw.quantity(), inHand);
    const double price = draw.unitPrice();
    // An average item leaves a branch only once the branch has moved it.
    const bool lost = draw.upTo(2) == 0 && quantity > 0 &&
                      (std::string(item.costing) != "AVEG" || HasLedgerRowIn(books.db, item, kSecondBranch));
    InTheSecondBranch branch(books);
    if (!lost) return AdjustmentOf(books, "Increase", item, draw.quantity(), price);
    const Db::Recordset card = books.db.query("SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Code = ?",
                                              {std::string("DC") + item.code});
    return AdjustmentOf(books, "Decrease", item, quantity,
                        card["Stock_Amount"].toDouble() / card["Stock_In_Hand"].toDouble());
}

std::string TwoBranchJournalStep(Books& books, Draw& draw) {
    if (const std::string refused = SetUpSecondBranch(books); !refused.empty()) return refused;
    const double amount = Amount(draw.quantity(), draw.unitPrice());
    InTheSecondBranch branch(books);
    if (HeadOfficeYearClosed(books.db))
        if (const std::string wrong = JournalIntoTheClosedYear(books, amount); !wrong.empty()) return wrong;
    if (const std::string wrong = JournalOutOfBalanceInEachBranch(books, amount); !wrong.empty()) return wrong;
    std::string number;
    const std::vector<JournalLine> lines = PaidByTheHeadOffice(amount);
    if (const std::string refused = JournalOfLines(books, lines, number); !refused.empty()) return refused;
    if (books.model)
        for (const JournalLine& line : lines) books.model->moved(number, line.account, Cents(line.debit - line.credit));
    return "";
}

}  // namespace TradingWalk
