/*
 * Answers what a party's documents still have open by joining each document table to the open-item
 * statement of OpenItems and taking off what waiting money holds. The two list queries share that
 * join and the sign rule, so every amount they offer is positive whichever way the document moves
 * the party. NotOwedAgain checks a stored allocation's cash documents against the same conditions
 * the lists offer them by, and StillOpenFC reads a single document's balance without the held
 * part.
 */
#include "Components/AMBBank/OpenDocuments.h"

#include <string_view>

#include "Components/AMBBank/Allocation.h"
#include "Components/AMBBank/OpenItems.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

// The party's open items now, joined as o on the number column; what each still owes is
// o.Fcbalance times the sign its kind owes by.
struct OpenItemsJoin {
    std::string join;
    Db::Params params;
};
// The statement is already narrowed to the party and leaves out documents whose home balance is
// within a millionth of nothing, so this inner join drops settled documents. Its alias o is also
// read by a kind's own condition, as the advance receipts' o.Fcpaid_Amount = 0.
OpenItemsJoin openItemsOf(AMBSystem::PartyKind party, const std::string& partyCode, const std::string& numberColumn) {
    AMBBank::OpenItemsStatement rows = OpenItemsNowSql({.party = party, .partyCode = partyCode});
    return {" JOIN (" + rows.sql + ") o ON o.Sdocument_No = " + numberColumn, std::move(rows.params)};
}

// An unused advance receipt of 100 stands among the customer's open items as -100; sign -1 turns
// it into 100 left to take.
std::string owed(int sign) { return sign < 0 ? "-o.Fcbalance" : "o.Fcbalance"; }

// Values are bound by position: the join stands before the WHERE, so its values must come first.
Db::Params joined(Db::Params first, const Db::Params& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

Db::Recordset OpenDocumentsOf(Db::Connection& db, const OpenDocumentKind& kind, const std::string& partyCode,
                              const std::string& homeCurrency) {
    const std::string stem = std::string("d.") + kind.stem;
    const std::string refDate = kind.refDate ? std::string("d.") + kind.refDate : std::string("NULL");
    // The held sum is spliced into both the select list and the WHERE and has no value bound for
    // it. With 100 left and 30 held the document is listed at 70; with all 100 held it is not
    // listed.
    const std::string held = HeldByWaitingMoneyFC(stem + "_No");
    const std::string left = owed(kind.sign);
    const OpenItemsJoin open = openItemsOf(kind.partyKind, partyCode, stem + "_No");
    return db.query("SELECT " + stem + "_No AS Number, " + stem + "_Identity AS Identity, " + stem +
                        "_Date AS Dated, d." + kind.comments + " AS Comments, " + refDate +
                        " AS Ref_Date, d.Currency_Code, d." + kind.total + " AS Total, " + left + " - " + held +
                        " AS Balance_FCAmount, d.Exchange_Rate, b.Branch_Name FROM " + kind.table + " d" + open.join +
                        " JOIN Branch_Master b ON b.Company_Prefix = d.Company_Prefix AND b.Branch_Prefix ="
                        " d.Branch_Prefix WHERE d." + kind.party + " = ? AND " + kind.open + " AND " + left + " > " +
                        held + " AND COALESCE(d.Currency_Code, '') IN ('', ?) ORDER BY " + stem + "_Date, " + stem +
                        "_No",
                    joined(open.params, {partyCode, homeCurrency}));
}

Db::Recordset OpenMemosOf(Db::Connection& db, const OpenMemoKind& kind, const std::string& companyPrefix,
                          const std::string& partyCode, const std::string& homeCurrency) {
    // Picks the open items to join and, with the prefix, the sign: a customer's DRM and a vendor's
    // CRM give 1, the other two -1, matching the signs those memos carry in the open-item rows.
    const bool customer = std::string_view(kind.type) == "Customer";
    // A customer's debit memo and a vendor's credit memo are owed by the party.
    const std::string left = owed(customer == (std::string_view(kind.prefix) == "DRM") ? 1 : -1);
    const std::string held = HeldByWaitingMoneyFC("m.Voucher_No");
    const OpenItemsJoin open = openItemsOf(customer ? AMBSystem::PartyKind::Customer : AMBSystem::PartyKind::Vendor,
                                           partyCode, "m.Voucher_No");
    // The last five values follow the order of the marks in the WHERE; moving a condition means
    // moving its value too.
    return db.query(
        "SELECT m.Voucher_No, m.Voucher_Date, m.Voucher_Identity, m.Voucher_Comments, m.Currency_code AS Currency, " +
            left + " - " + held + " AS Balance_FCAmount, m.Voucher_Amount, m.Voucher_FCAmount, b.Branch_Name"
            " FROM Voucher_Master m" + open.join +
            " JOIN Branch_Master b ON b.Company_Prefix = m.Company_Prefix AND b.Branch_Prefix = m.Branch_Prefix"
            " WHERE m.Company_Prefix = ? AND m.process_Flag <> 0 AND m.Cancel_Flag = 0 AND " + left + " > " + held +
            " AND COALESCE(m.Currency_code, '') IN ('', ?) AND m.Document_Prefix = ? AND m.Type = ?"
            " AND EXISTS (SELECT 1 FROM Voucher_Detail d JOIN " + kind.partyTable + " c ON c." + kind.codeColumn +
            " = d.Account_No WHERE d.Voucher_No = m.Voucher_No AND c." + kind.codeColumn + " = ?)"
            " ORDER BY m.Voucher_Date, m.Voucher_No",
        joined(open.params,
               {companyPrefix, homeCurrency, std::string(kind.prefix), std::string(kind.type), partyCode}));
}

namespace {

// Whether any of the rows (Document_Type second, as the settlement reads them) names a cash document.
bool namesACashDocument(const Db::Recordset& rows) {
    // Trims and ignores case as the SQL check below does; a stricter match here would let an
    // allocation skip that check.
    for (size_t row = 0; row < rows.recordCount(); ++row) {
        const std::string type = Text::Trim(rows.at(row, 1).toString());
        for (const OpenDocumentKind* kind : kOwedAgainKinds)
            if (Text::EqualsNoCase(type, kind->rowType)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> NotOwedAgain(Db::Connection& db, AMBSystem::MoneyKind side, const std::string& documentNo,
                                        const Db::Recordset* storedRows) {
    // Null rows mean the caller has not read the allocation, so the query must decide.
    if (storedRows && !namesACashDocument(*storedRows)) return std::nullopt;
    // Each kind's rows whose document its kind does not offer; the kinds' conditions read d alone.
    static const auto statementOf = [](AMBSystem::MoneyKind of) {
        std::string sql;
        for (const OpenDocumentKind* kind : kOwedAgainKinds)
            sql += (sql.empty() ? "" : " UNION ALL ") + std::string("SELECT a.Document_Type, a.Document_No FROM ") +
                   AMBSystem::AllocationTablesOf(of).detail +
                   " a WHERE a.Adj_Document_No = ? AND UPPER(TRIM(a.Document_Type)) = UPPER('" + kind->rowType +
                   "') AND NOT EXISTS (SELECT 1 FROM " + kind->table + " d WHERE d." + kind->stem +
                   "_No = a.Document_No AND " + kind->open + ")";
        return sql;
    };
    // The text depends on the side alone, so each is built once and kept; the document number is
    // bound at each call.
    static const std::string receipt = statementOf(AMBSystem::MoneyKind::Receipt),
                             payment = statementOf(AMBSystem::MoneyKind::Payment);
    // Each kind's part of the union has one mark, so the number is repeated once per kind, twice
    // for the present two.
    const Db::Recordset rows = db.query(side == AMBSystem::MoneyKind::Receipt ? receipt : payment,
                                        Db::Params(std::size(kOwedAgainKinds), documentNo));
    if (rows.empty()) return std::nullopt;
    return Text::Trim(rows.at(0, 0).toString()) + " " + rows.at(0, 1).toString();
}

double StillOpenFC(Db::Connection& db, const std::string& number) {
    // A memo, a receipt or a payment may be either kind's: it is among one of them.
    for (const AMBSystem::PartyKind party : {AMBSystem::PartyKind::Customer, AMBSystem::PartyKind::Vendor}) {
        // OpenItemOf also lists documents settled in full, so one found among the customer's items
        // ends the search with 0 and the vendor's are not read.
        const OpenItem item = OpenItemOf(db, party, number);
        // The document's own sign decides, not the balance's: a credit memo of -100 with -40 open
        // gives 40, while one settled past its amount, with 20 open, gives -20.
        if (item.listed) return item.fcAmount < 0 ? -item.fcBalance : item.fcBalance;
    }
    return 0;
}

}  // namespace AMBBank
