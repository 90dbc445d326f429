/*
 * Reads the PDC_Master items for one of the three cheque lists and turns their fields into the
 * text the grids show. ReadChequeItems joins the list's condition from conditionOf with the
 * current company and branch, then copies each row into a ChequeItem. The items keep raw values;
 * the formatting methods work on demand.
 */
#include "Main/Bank/ChequeItems.h"

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"

namespace Bank {
namespace {

// The transaction type alone tells received items from issued ones, so a new type has to be added
// to one of these lists to appear in the forms.
constexpr const char* kReceivedTypes = "('Customer Receipt', 'Vendor Receipt', 'General Receipt', 'Cash Memo')";
constexpr const char* kIssuedTypes = "('Vendor Payment', 'Customer Payment', 'General Payment', 'Cash Purchase')";

std::string conditionOf(ChequeList list) {
    switch (list) {
        case ChequeList::Deposit:
            // In SQL, NULL <> 'Yes' is not true, so items whose Cleared was never set need the IS
            // NULL test to be listed.
            return std::string("(Cleared <> 'Yes' OR Cleared IS NULL) AND Status = 'Outstanding' AND TransactionType IN ") +
                   kReceivedTypes;
        case ChequeList::Issued:
            return std::string("(Status IS NULL OR Status IN ('In Transit', 'Outstanding')) AND TransactionType IN ") +
                   kIssuedTypes;
        case ChequeList::Received:
            // Only deposited items: clearing one needs the bank it went into.
            return std::string("Status = 'In Transit' AND BankID IS NOT NULL AND BankID <> '' AND TransactionType IN ") +
                   kReceivedTypes;
    }
    // Reached only by a value outside the enum; the condition matches no row.
    return "1 = 0";
}

// The size check matters because substr throws when the start lies past the end; a text too short
// gives an empty string.
std::string from(const std::string& text, size_t start) { return text.size() > start ? text.substr(start) : std::string(); }

}  // namespace

// Drops the first seven characters: "0102CR-15" gives "15".
std::string ChequeItem::documentIdentity() const { return from(sourceNo, 7); }

std::string ChequeItem::chequeDate() const { return dueDate.isZero() ? std::string() : Text::Format(dueDate, "dd/mm/yyyy"); }

std::string ChequeItem::amount() const {
    return Text::FormatDecimal(amountValue, Toolkit::Program().Globals.PricingDigits);
}

// A general item's party is a ledger account (identity from its seventh character); the others
// carry the company prefix in front.
std::string ChequeItem::partyCode() const { return from(partyId, type == "General Receipt" ? 6 : 2); }

std::vector<ChequeItem> ReadChequeItems(ChequeList list) {
    const auto& g = Toolkit::Program().Globals;
    std::string sql =
        "SELECT PDCNo, TransactionType, Status, Source_No, ChequeNo, PDCDueDate, CreditCard_Name, CreditCard_No,"
        " ChequeAmount, BankName, CustomerID, CustomerName, BankID, Deposit_Date FROM PDC_Master WHERE ";
    sql += conditionOf(list);
    // The values are bound in the order of the question marks, company first. PDCNo settles the
    // order of items due on the same date.
    sql += " AND Company_Prefix = ? AND Branch_Prefix = ? ORDER BY PDCDueDate, PDCNo";
    auto db = Db::Connection::open(g.ConnectionString);
    const Db::Recordset rows = db->query(sql, {g.CompanyPrefix, g.BranchPrefix});
    std::vector<ChequeItem> items;
    items.reserve(rows.recordCount());
    for (size_t r = 0; r < rows.recordCount(); ++r) {
        // Columns are read by position, so these numbers must follow the SELECT list, from PDCNo
        // at 0 to Deposit_Date at 13.
        const auto text = [&](size_t col) { return rows.at(r, col).toString(); };
        ChequeItem item;
        item.pdcNo = text(0);
        item.type = text(1);
        item.status = text(2);
        item.sourceNo = text(3);
        item.chequeNo = text(4);
        // A null date leaves dueDate zero, which chequeDate() shows as empty text.
        if (!rows.at(r, 5).isNull()) item.dueDate = rows.at(r, 5).toDateTime();
        item.cardName = text(6);
        item.cardNo = text(7);
        item.amountValue = rows.at(r, 8).toDouble();
        item.drawnOn = text(9);
        item.partyId = text(10);
        item.partyName = text(11);
        item.bankId = text(12);
        if (!rows.at(r, 13).isNull()) item.depositDate = rows.at(r, 13).toDateTime().datePart();
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace Bank
