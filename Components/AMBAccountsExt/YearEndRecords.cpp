// The new year's opening records outside the general ledger: bank lines, item, vendor and customer
// opening balances and stock movements, each numbered from its own counter; and the party
// balances worked out again from the sub-ledger lines that remain after the purge.

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/YearEndStep.h"
#include "Components/AMBBank/BankLedger.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {
namespace {

// One number per row from a counter on the caller's connection: drawn before the row is written,
// raised after it.
class RowNumbers {
public:
    RowNumbers(const std::string& company, const std::string& branch, const char* prefix) {
        counter_.CompanyPrefix = company;
        counter_.BranchPrefix = branch;
        counter_.DocumentPrefix = prefix;
    }
    // The next identity as text; false with the reason in errDesc.
    bool draw(Db::Connection& db, std::string& identity, std::string& errDesc) {
        if (!counter_.Get_Last_Counter(db)) return refuse(errDesc);
        identity = counter_.NextDocumentNo();
        return true;
    }
    bool raise(std::string& errDesc) { return counter_.Increase_Counter() || refuse(errDesc); }

private:
    bool refuse(std::string& errDesc) {
        errDesc = AMBSystem::CounterFailure(counter_);
        return false;
    }
    AMBSystem::CounterTransaction counter_;
};

double FigureOf(const Db::Recordset& row, const char* column) { return row[column].isNull() ? 0 : row[column].toDouble(); }

double FigureAt(const Db::Recordset& rows, size_t r, const std::string& column) {
    const Db::Value& v = rows.at(r, column);
    return v.isNull() ? 0 : v.toDouble();
}

// An item's stock ledger worked again from its first remaining row on, each row opening where the
// one before it closes: the year end takes the closed branch's rows of the year out of the
// company's chain, and the other branches' rows stay in it.
class ChainAgain {
public:
    ChainAgain(Db::Connection& cn, const AMBInventory::StockItem& item)
        : cn_(cn), item_(item), average_(Text::UCase(Text::Trim(item.costingType)) == "AVEG") {}

    // The row keeps its place and what it moved.
    void keep(const Db::Recordset& rows, size_t r) {
        AMBInventory::StockFigures moved = movedBy(rows, r);
        const AMBInventory::StockFigures opening = close_;
        follow(inOf(rows, r), moved);
        cn_.execute("UPDATE Stock_Movement SET Ob_Qty = ?, Ob_Price = ?, Ob_Amount = ?, Cb_Qty = ?, Cb_Price = ?,"
                    " Cb_Amount = ? WHERE ID = ?",
                    {opening.qty, opening.price, opening.amount, close_.qty, close_.price, close_.amount,
                     rows.at(r, "ID")});
    }
    // The row again at the chain's end under a new ID, every column kept but its chain figures.
    void moveToTheEnd(const Db::Recordset& rows, size_t r) {
        const bool in = inOf(rows, r);
        const std::string side = in ? "In_" : "Out_";
        AMBInventory::StockFigures moved = movedBy(rows, r);
        const AMBInventory::StockFigures opening = close_;
        follow(in, moved);
        const std::set<std::string> chained{"ID",     "OB_QTY", "OB_PRICE", "OB_AMOUNT", Text::UCase(side + "Price"),
                                            "CB_QTY", "CB_PRICE", "CB_AMOUNT"};
        AMBSystem::RowWriter copy;
        for (size_t f = 0; f < rows.fieldCount(); ++f)
            if (!chained.count(Text::UCase(rows.fieldName(f)))) copy.set(rows.fieldName(f), rows.at(r, f));
        writeChain(copy, opening).set(side + "Price", moved.price);
        cn_.execute("DELETE FROM Stock_Movement WHERE ID = ?", {rows.at(r, "ID")});
        copy.insert(cn_, "Stock_Movement");
    }
    // A new row taking `moved` in: its chain figures set on `row`. The first row of a chain opens
    // at nothing written.
    void bringIn(AMBSystem::RowWriter& row, AMBInventory::StockFigures& moved) {
        const bool first = !started_;
        const AMBInventory::StockFigures opening = close_;
        follow(true, moved);
        if (first)
            row.set("Cb_Qty", close_.qty).set("Cb_Price", close_.price).set("Cb_Amount", close_.amount);
        else
            writeChain(row, opening);
    }

private:
    static bool inOf(const Db::Recordset& rows, size_t r) {
        return Text::Trim(rows.at(r, "Document_Type").toString()) == "IN";
    }
    static AMBInventory::StockFigures movedBy(const Db::Recordset& rows, size_t r) {
        const std::string side = inOf(rows, r) ? "In_" : "Out_";
        return {FigureAt(rows, r, side + "Qty"), FigureAt(rows, r, side + "Price"), FigureAt(rows, r, side + "Amount")};
    }
    // The first row of an item closes at its movement whatever its costing type.
    void follow(bool in, AMBInventory::StockFigures& moved) {
        close_ = AMBInventory::CloseStockRow(item_, average_ && started_, in, close_, moved);
        started_ = true;
    }
    AMBSystem::RowWriter& writeChain(AMBSystem::RowWriter& row, const AMBInventory::StockFigures& opening) const {
        return row.set("Ob_Qty", opening.qty)
            .set("Ob_Price", opening.price)
            .set("Ob_Amount", opening.amount)
            .set("Cb_Qty", close_.qty)
            .set("Cb_Price", close_.price)
            .set("Cb_Amount", close_.amount);
    }

    Db::Connection& cn_;
    const AMBInventory::StockItem& item_;
    const bool average_;
    bool started_ = false;
    AMBInventory::StockFigures close_;
};

// What the closed branch opens an item's new year at: the stock its own rows of the year hold (in
// `latest`, its last row of the year, as Held_Qty and Held_Amount); at that row's closing figures
// when they are the same stock, as they are where the branch held all of the item.
AMBInventory::StockFigures BranchOpening(const Db::Recordset& latest, const AMBInventory::StockItem& item) {
    AMBInventory::StockFigures opening{FigureOf(latest, "Cb_Qty"), FigureOf(latest, "Cb_Price"),
                                       FigureOf(latest, "Cb_Amount")};
    const double qty = item.rounded(FigureOf(latest, "Held_Qty"));
    const double amount = item.roundedAmount(FigureOf(latest, "Held_Amount"));
    if (qty == opening.qty && amount == opening.amount) return opening;
    if (qty != 0) opening.price = amount / qty;
    opening.qty = qty;
    opening.amount = amount;
    return opening;
}

// What the vendor and customer opening balances differ in.
struct PartyOpenings {
    const char* table;  // Vendor_OB
    AMBSystem::PartyKind party;
    const char* code;   // Vendor_Code
    const char* prefix;  // the counter: VOB
    const char* comments;
    bool vendor;
};

constexpr PartyOpenings kVendorOpenings{"Vendor_OB", AMBSystem::PartyKind::Vendor, "Vendor_Code", "VOB",
                                        "Opening Balance brought forward", true};
constexpr PartyOpenings kCustomerOpenings{"Customer_OB", AMBSystem::PartyKind::Customer, "Customer_Code", "COB",
                                          "Opening Balance Brought forward", false};

// The customer or vendor cards of the company, set to what their remaining lines move, kept at the
// company's amount digits.
void SetPartyBalances(Db::Connection& db, const char* card, const char* code, const char* balance,
                      const char* fcBalance, const char* lines, const std::string& home, const std::string& foreign,
                      const std::string& company) {
    const std::string c = code;
    const int digits = AMBAccounts::CompanyAmountDigits(db, company);
    const std::string sum = std::string("(SELECT SUM(%) FROM ") + lines + " l WHERE l." + c + " = " + card + "." + c + ")";
    auto summed = [&](const std::string& what) {
        std::string s = sum;
        return "COALESCE(" + Db::KeptAtDigits(s.replace(s.find('%'), 1, what), std::to_string(digits)) + ", 0)";
    };
    db.execute(std::string("UPDATE ") + card + " SET " + balance + " = " + summed(home) + ", " + fcBalance + " = " +
                   summed(foreign) + " WHERE " + c + " LIKE ?",
               {company + "%"});
}

}  // namespace

bool YearEndProcess::Create_Bank_Balances() {
    return RunYearEndStep(errDesc_, ":", " Error while creating bank Opening Balances", [&] {
        Db::Connection& cn = db();
        Db::Recordset banks = cn.query("SELECT * FROM YearEnd_BLTemp ORDER BY Account_No");
        if (banks.empty()) return true;
        RowNumbers numbers(CompanyPrefix, HOBranchPrefix, "BOB");
        AMBBank::BankLedger line;
        line.AdoConnectionObject = &cn;
        line.BLDate = nYearStartDate_;
        line.BLDescription = line.BLComments = "Opening balance brought forward";
        line.DocumentPrefix = "BOB";
        line.CurrencyCode = CurrencyCode;
        line.CurrencySymbol = CurrencySymbol;
        line.LastUpdate = Text::DateTime::now();
        for (; !banks.eof(); banks.moveNext()) {
            std::string identity;
            if (!numbers.draw(cn, identity, errDesc_)) return false;
            const double balance = banks["Balance"].toDouble();
            const bool debit = banks["TRType"].toString() == "Debit";
            line.Accountno = banks["Account_No"].toString();
            line.AccountName = banks["Account_Name"].isNull() ? std::string() : banks["Account_Name"].toString();
            line.DocumentNo = CompanyPrefix.str() + HOBranchPrefix + "BOB" + identity;
            line.BLDebitAmount = line.BLFCDebitAmount = debit ? balance : 0;
            line.BLCreditAmount = line.BLFCCreditAmount = debit ? 0 : balance;
            if (!line.BL_Insert()) return fail(line.ErrDesc());
            // The reconciled balance the next statement starts from.
            cn.execute("UPDATE Bank_Ledger SET BL_Reconcil_Flag = 1 WHERE Document_No = ? AND Account_No = ?",
                       {line.DocumentNo, line.Accountno});
            if (!numbers.raise(errDesc_)) return false;
        }
        carryUnreconciledBankLines(cn);
        return true;
    });
}

// A cheque not yet presented stays a line of its own, on its own day, so that a statement of the
// closed year's last months done after the close still ticks it or lists it outstanding. Marked as
// part of the opening, it opens the new year beside the reconciled balance.
void YearEndProcess::carryUnreconciledBankLines(Db::Connection& cn) {
    const std::string accounts = CompanyPrefix.str() + BranchPrefix.str() + "%";
    cn.execute("UPDATE Bank_Ledger SET Document_Prefix = 'BOB' WHERE BL_Date < ? AND Account_No LIKE ?"
               " AND COALESCE(BL_Reconcil_Flag, 0) = 0",
               {afterYearEnd(), accounts});
    // Signed, debit positive, as the bank's opening-balance window reads it: the book balance, the
    // reconciled opening line and the lines carried.
    // Kept at the company's amount digits, as the lines it sums are.
    const std::string digits = std::to_string(AMBAccounts::CompanyAmountDigits(cn, CompanyPrefix.str()));
    cn.execute("UPDATE Bank_List SET Bank_OB_Amount = COALESCE(" +
                   Db::KeptAtDigits("(SELECT SUM(b.BL_Debit_Amount - b.BL_Credit_Amount) FROM Bank_Ledger b WHERE "
                                    "b.Account_No = Bank_List.Account_No AND b.Document_Prefix = 'BOB' AND ((b.BL_Date "
                                    ">= ? AND b.BL_Date < ?) OR (b.BL_Date < ? AND COALESCE(b.BL_Reconcil_Flag, 0) = 0)))",
                                    digits) +
                   ", 0) WHERE Account_No IN (SELECT Account_No FROM YearEnd_BLTemp)",
               {nYearStartDate_, nYearStartDate_.addDays(1), afterYearEnd()});
}

// One processed row per item of the company, from its card; the earlier year-end rows of the
// company and branch go first, the unprocessed openings typed on the cards stay.
bool YearEndProcess::Create_Item_OB() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& cn = db();
        cn.execute("DELETE FROM Item_OB WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Processed_Flag <> 0",
                   {CompanyPrefix, BranchPrefix});
        Db::Recordset units = cn.query(
            "SELECT i.Item_Code, i.Item_Name, i.Stock_In_Hand, i.Average_Cost, i.Stock_Amount, d.Unit_Code,"
            " d.Unit_Name, d.Unit_Qty, d.Inv_Location_Code, d.INV_Location_Name FROM Item_Master i"
            " JOIN Item_Detail d ON d.Item_Code = i.Item_Code WHERE i.Item_Code LIKE ?"
            " ORDER BY i.Item_Code, d.Default_Unit_Flag DESC, d.Unit_Code",
            {CompanyPrefix.str() + "%"});
        RowNumbers numbers(CompanyPrefix, HOBranchPrefix, "IOB");
        const Text::DateTime stamp = Text::DateTime::now();
        std::string previous;
        for (; !units.eof(); units.moveNext()) {
            const std::string code = units["Item_Code"].toString();
            if (code == previous) continue;  // the item's first unit row supplies its unit and location
            previous = code;
            std::string identity;
            if (!numbers.draw(cn, identity, errDesc_)) return false;
            AMBSystem::RowWriter()
                .set("Item_ObNo", CompanyPrefix.str() + BranchPrefix.str() + "IOB" + identity)
                .set("OB_Identity", Text::CDbl(identity))
                .set("Company_Prefix", CompanyPrefix)
                .set("Branch_Prefix", BranchPrefix)
                .set("Document_Prefix", "IOB")
                .set("Item_Code", units["Item_Code"])
                .set("Item_Name", units["Item_Name"])
                .set("OB_Date", nYearStartDate_)
                .set("Unit_Code", units["Unit_Code"])
                .set("Unit_Name", units["Unit_Name"])
                .set("Unit_Qty", units["Unit_Qty"])
                .set("Location_ID", units["Inv_Location_Code"])
                .set("Location_Name", units["INV_Location_Name"])
                .set("Opening_Qty", units["Stock_In_Hand"].toDouble())
                .set("Opening_Price", units["Average_Cost"].toDouble())
                .set("Opening_Amount", units["Stock_Amount"].toDouble())
                .set("Processed_Flag", 1)
                .set("Last_Update", stamp)
                .insert(cn, "Item_OB");
            if (!numbers.raise(errDesc_)) return false;
        }
        return true;
    });
}

bool YearEndProcess::Create_Vendor_OB() {
    return AMBSystem::RunVerb(errDesc_, [&] { return createPartyOpenings(db(), true); });
}

bool YearEndProcess::Create_Customer_OB() {
    return AMBSystem::RunVerb(errDesc_, [&] { return createPartyOpenings(db(), false); });
}

namespace {

// A next open item as the party's opening rows record it.
struct NextOpenItem {
    Db::Value code;
    Db::Value refNo;
    Db::Value dated;
    Db::Value currencyCode;
    Db::Value currencySymbol;
    bool foreignCurrency = false;
    std::string documentNo;
    double balance = 0;
    double fcBalance = 0;
    bool money = false;  // a receipt, payment or voucher: no row once settled
};

bool IsMoneyDocument(const std::string& type) {
    return type == "Receipt" || type == "Payment" || type == "Journal Voucher";
}

}  // namespace

// One row per open document of the company and branch dated in or before the closed year, with
// what was settled by the year's end: a vendor's only while it has a balance, a customer's always
// (a paid one with 0) but its money only while some is on account.
bool YearEndProcess::createPartyOpenings(Db::Connection& cn, bool vendors) {
    const PartyOpenings& p = vendors ? kVendorOpenings : kCustomerOpenings;
    cn.execute(std::string("DELETE FROM ") + p.table +
                   " WHERE Company_Prefix = ? AND Branch_Prefix = ? AND COALESCE(OB_Inv_No, '') <> ''",
               {CompanyPrefix, BranchPrefix});
    std::vector<NextOpenItem> items;
    const AMBBank::OpenItemsQuery closedYear{
        .party = p.party, .companyPrefix = CompanyPrefix.str(), .branchPrefix = BranchPrefix.str(), .asOn = CYearEndDate};
    for (Db::Recordset documents = AMBBank::DocumentsAsOn(cn, closedYear); !documents.eof(); documents.moveNext())
        // Compared and carried at the amount digits: sums of parts leave binary leftovers.
        items.push_back({documents[p.code], documents["Ref_No"], documents["Sdocument_Date"],
                         documents["Currency_Code"], documents["Currency_Symbol"],
                         documents["Foreign_Currency_Flag"].toBool(), documents["Sdocument_No"].toString(),
                         Text::RoundHalfEven(documents["Balance"].toDouble(), CurrencyDecimals),
                         Text::RoundHalfEven(documents["Fcbalance"].toDouble(), CurrencyDecimals),
                         IsMoneyDocument(documents["Sdocument_Type"].toString())});
    // In the order the view's documents were read: by party (a customer's by currency), day and number.
    std::stable_sort(items.begin(), items.end(), [&](const NextOpenItem& a, const NextOpenItem& b) {
        const auto order = [&](const NextOpenItem& i) {
            return std::tuple(i.code.toString(), vendors ? std::string() : i.currencyCode.toString(), i.dated.toDateTime(),
                              i.documentNo);
        };
        return order(a) < order(b);
    });
    RowNumbers numbers(CompanyPrefix, HOBranchPrefix, p.prefix);
    const Text::DateTime stamp = Text::DateTime::now();
    std::string previousCode;
    int serial = 0;
    for (const NextOpenItem& item : items) {
        const bool settled = item.balance == 0;
        if ((vendors || item.money) && settled) continue;
        const std::string code = item.code.toString();
        const bool sameParty = code == previousCode && serial > 0;
        serial = sameParty && (vendors || !settled) ? serial + 1 : 1;
        previousCode = code;
        std::string identity;
        if (!numbers.draw(cn, identity, errDesc_)) return false;
        AMBSystem::RowWriter()
            .set(p.code, item.code)
            .set("Ref_No", item.refNo)
            .set("Ref_Date", item.dated)
            .set("Balance_Amount", item.balance)
            .set("Balance_FCAmount", item.fcBalance)
            .set("OB_Inv_No", CompanyPrefix.str() + BranchPrefix.str() + p.prefix + identity)
            .set("OBType", vendors && item.balance > 0 ? "Credit" : "Debit")
            .set("SL_No", serial)
            .set("OB_Comments", p.comments)
            .set("Foreign_Currency_Flag", item.foreignCurrency ? 1 : 0)
            .set("Currency_Code", item.currencyCode)
            .set("Currency_Symbol", item.currencySymbol)
            .set("Company_Prefix", CompanyPrefix)
            .set("Branch_Prefix", BranchPrefix)
            .set("Last_Update", stamp)
            .insert(cn, p.table);
        if (!numbers.raise(errDesc_)) return false;
    }
    return true;
}

// Each item the branch moved in the closed year opens the branch's new year at what its own rows of
// that year hold. The stock ledger runs across branches: the other branches' rows stay in the
// item's chain ahead of the opening, the new year's rows follow it, and the chain is worked again
// so that it holds at the close what it held before.
bool YearEndProcess::Create_StockMovement_OB() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& cn = db();
        const Text::DateTime newYearDay = afterYearEnd();
        const Db::Value newYear = newYearDay;
        const Db::Params closedRows{newYear, CompanyPrefix, BranchPrefix};
        Db::Recordset latest = cn.query(
            std::string("SELECT s.*, h.Held_Qty, h.Held_Amount FROM Stock_Movement s JOIN (SELECT Item_Code,"
                        " MAX(ID) AS Last_ID, SUM(COALESCE(In_Qty, 0) - COALESCE(Out_Qty, 0)) AS Held_Qty,"
                        " SUM(COALESCE(In_Amount, 0) - COALESCE(Out_Amount, 0)) AS Held_Amount FROM Stock_Movement"
                        " WHERE ") +
                kClosedStockRows + " GROUP BY Item_Code) h ON s.ID = h.Last_ID ORDER BY s.Item_Code",
            closedRows);
        RowNumbers numbers(CompanyPrefix, BranchPrefix, "STM");
        const Text::DateTime stamp = Text::DateTime::now();
        for (; !latest.eof(); latest.moveNext()) {
            std::string identity;
            if (!numbers.draw(cn, identity, errDesc_)) return false;
            const std::string itemCode = latest["Item_Code"].toString();
            const AMBInventory::StockItem item = AMBInventory::LockStockItem(cn, itemCode);
            AMBInventory::StockFigures opening = BranchOpening(latest, item);
            const Db::Recordset remaining = cn.query(
                std::string("SELECT * FROM Stock_Movement WHERE Item_Code = ? AND NOT (") + kClosedStockRows +
                    ") ORDER BY ID",
                {itemCode, newYear, CompanyPrefix, BranchPrefix});
            const auto ofTheNewYear = [&](size_t r) {
                return !(remaining.at(r, "Document_Date").toDateTime() < newYearDay);
            };
            ChainAgain chain(cn, item);
            for (size_t r = 0; r < remaining.recordCount(); ++r)
                if (!ofTheNewYear(r)) chain.keep(remaining, r);
            const std::string source = latest["Document_No"].isNull() ? std::string() : latest["Document_No"].toString();
            const std::string documentNo = source.substr(0, 4) + "IOB" + (source.size() > 7 ? source.substr(7) : "");
            AMBSystem::RowWriter row;
            row.set("Stock_Movement_No", CompanyPrefix.str() + BranchPrefix.str() + "STM" + identity)
                .set("Company_Prefix", CompanyPrefix)
                .set("Branch_Prefix", BranchPrefix)
                .set("Document_Prefix", "STM")
                .set("Stock_Movement_Identity", Text::CDbl(identity))
                .set("Item_Code", latest["Item_Code"])
                .set("Item_Name", latest["Item_Name"])
                .set("Unit_Code", latest["Unit_Code"])
                .set("Unit_Name", latest["Unit_Name"])
                .set("FOC_Flag", latest["FOC_Flag"])
                .set("Unit_Qty", latest["Unit_Qty"])
                .set("Document_No", documentNo)
                .set("Document_Date", nYearStartDate_)
                .set("Document_Type", "IN")
                .set("Location_ID", latest["Location_ID"])
                .set("Location_Name", latest["Location_Name"])
                .set("Last_Update", stamp);
            chain.bringIn(row, opening);
            row.set("In_Qty", opening.qty).set("In_Price", opening.price).set("In_Amount", opening.amount);
            row.insert(cn, "Stock_Movement");
            if (!numbers.raise(errDesc_)) return false;
            for (size_t r = 0; r < remaining.recordCount(); ++r)
                if (ofTheNewYear(r)) chain.moveToTheEnd(remaining, r);
        }
        return true;
    });
}

// Every customer of the company, from all its remaining lines: the opening line the run added to
// the card and the old lines the purge removed would otherwise both stay counted.
bool YearEndProcess::Update_Customer_Master() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        SetPartyBalances(db(), "Customer_Master", "Customer_Code", "Customer_Balance", "Customer_FC_Balance",
                         "Accounts_Receivable_Ledger", "l.ARL_Debit_Amount - l.ARL_Credit_Amount",
                         "l.FC_ARL_Debit_Amount - l.FC_ARL_Credit_Amount", CompanyPrefix);
        return true;
    });
}

bool YearEndProcess::Update_Vendor_Master() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        SetPartyBalances(db(), "Vendor_Master", "Vendor_Code", "Vendor_Balance", "Vendor_FC_Balance",
                         "Accounts_Payable_Ledger", "l.APL_Credit_Amount - l.APL_Debit_Amount",
                         "l.FC_APL_Credit_Amount - l.FC_APL_Debit_Amount", CompanyPrefix);
        return true;
    });
}

}  // namespace AMBAccountsExt
