#include "Components/AMBBank/OpenDocuments.h"

#include "Components/AMBBank/Allocation.h"

namespace AMBBank {

Db::Recordset OpenDocumentsOf(Db::Connection& db, const OpenDocumentKind& kind, const std::string& partyCode,
                              const std::string& homeCurrency) {
    const std::string stem = std::string("d.") + kind.stem;
    const std::string refDate = kind.refDate ? std::string("d.") + kind.refDate : std::string("NULL");
    const std::string held = HeldByWaitingMoneyFC(stem + "_No");
    return db.query("SELECT " + stem + "_No AS Number, " + stem + "_Identity AS Identity, " + stem +
                        "_Date AS Dated, d." + kind.comments + " AS Comments, " + refDate +
                        " AS Ref_Date, d.Currency_Code, d." + kind.total + " AS Total, d.Balance_FCAmount - " + held +
                        " AS Balance_FCAmount, d.Exchange_Rate, b.Branch_Name FROM " + kind.table +
                        " d JOIN Branch_Master b ON b.Company_Prefix = d.Company_Prefix AND b.Branch_Prefix ="
                        " d.Branch_Prefix WHERE d." + kind.party + " = ? AND " + kind.open +
                        " AND d.Balance_FCAmount > " + held + " AND COALESCE(d.Currency_Code, '') IN ('', ?) ORDER BY " +
                        stem + "_Date, " + stem + "_No",
                    {partyCode, homeCurrency});
}

Db::Recordset OpenMemosOf(Db::Connection& db, const OpenMemoKind& kind, const std::string& companyPrefix,
                          const std::string& partyCode, const std::string& homeCurrency) {
    const std::string held = HeldByWaitingMoneyFC("m.Voucher_No");
    return db.query(
        "SELECT m.Voucher_No, m.Voucher_Date, m.Voucher_Identity, m.Voucher_Comments, m.Currency_code AS Currency,"
        " m.Balance_FCAmount - " + held + " AS Balance_FCAmount, m.Voucher_Amount, m.Voucher_FCAmount, b.Branch_Name"
        " FROM Voucher_Master m"
        " JOIN Branch_Master b ON b.Company_Prefix = m.Company_Prefix AND b.Branch_Prefix = m.Branch_Prefix"
        " WHERE m.Company_Prefix = ? AND m.process_Flag <> 0 AND m.Cancel_Flag = 0 AND m.Balance_FCAmount > " + held +
            " AND COALESCE(m.Currency_code, '') IN ('', ?) AND m.Document_Prefix = ? AND m.Type = ?"
            " AND EXISTS (SELECT 1 FROM Voucher_Detail d JOIN " + kind.partyTable + " c ON c." + kind.codeColumn +
            " = d.Account_No WHERE d.Voucher_No = m.Voucher_No AND c." + kind.codeColumn + " = ?)"
            " ORDER BY m.Voucher_Date, m.Voucher_No",
        {companyPrefix, homeCurrency, std::string(kind.prefix), std::string(kind.type), partyCode});
}

double StoredOpenFC(Db::Connection& db, const std::string& table, const std::string& key, const std::string& number) {
    const Db::Value open = db.scalar("SELECT Balance_FCAmount FROM " + table + " WHERE " + key + " = ?", {number});
    return open.isNull() ? 0 : open.toDouble();
}

}  // namespace AMBBank
