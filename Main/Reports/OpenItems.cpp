#include "Main/Reports/OpenItems.h"

#include <QSysInfo>

#include <vector>

#include "Platform/Database/Connection.h"

namespace Reports {

namespace {

std::string columns(const std::string& party) {
    std::string list = "Company_Prefix, Branch_Prefix, Branch_Name, " + party + "Code, " + party + "Name";
    for (const char* column : {"Address", "City", "State", "Postal", "Country", "Contact_Name", "Contact_Phone",
                               "Phone", "Fax"})
        list += ", " + party + column;
    return list;
}

}  // namespace

void FillOpenItems(const std::string& connectionString, const OpenItemsRun& run) {
    const std::string party = run.vendors ? "Vendor_" : "Customer_";
    const std::string view = run.vendors ? "AgedPayables" : "AgedReceivables";
    const std::string partyColumns = columns(party);
    const Text::DateTime dayAfter = run.asOn.datePart().addDays(1);
    // A settlement counts from the day it was applied: a later receipt is not deducted.
    const std::string paid = "SUM(CASE WHEN Settlement_Date < ? THEN Sdpaid_Amount ELSE 0 END)";
    const std::string fcPaid = "SUM(CASE WHEN Settlement_Date < ? THEN Sdfc_Paid_Amount ELSE 0 END)";
    // The select's four sums, then the document day.
    std::vector<Db::Value> values = {run.runKey, dayAfter, dayAfter, dayAfter, dayAfter, dayAfter, run.companyPrefix};
    std::string where = " WHERE Sdocument_Date < ? AND Company_Prefix = ?";
    if (run.range) {
        where += " AND " + party + "Code >= ? AND " + party + "Code <= ?";
        values.push_back(run.range->first);
        values.push_back(run.range->second);
    }
    if (run.party) {
        where += " AND " + party + "Code = ?";
        values.push_back(*run.party);
    }
    values.push_back(dayAfter);
    const std::string sql =
        "INSERT INTO Cust_Stat_Tbl (Run_Key, " + partyColumns + ", PaymentTerms, Days, Sdocument_Prefix, "
        "Sdocument_Type, Sdocument_No, Sdocument_Identity, Sdocument_Date, Document_Amount, Paid_Amount, Balance, "
        "Document_Fcamount, Fcpaid_Amount, Fcbalance) SELECT ?, " + partyColumns + ", Payment_Terms, Days, "
        "Sdocument_Prefix, Sdocument_Type, Sdocument_No, Sdocument_Identity, Sdocument_Date, MAX(Sdocument_Amount), " +
        paid + ", MAX(Sdocument_Amount) - " + paid + ", MAX(Sdocument_Fcamount), " + fcPaid +
        ", MAX(Sdocument_Fcamount) - " + fcPaid + " FROM " + view + where + " GROUP BY " + partyColumns +
        ", Payment_Terms, Days, Sdocument_Prefix, Sdocument_Type, Sdocument_Date, Sdocument_No, Sdocument_Identity"
        // Sums of amounts in binary: a balance within a millionth of nothing is settled.
        " HAVING ABS(MAX(Sdocument_Amount) - SUM(CASE WHEN Settlement_Date < ? THEN Sdpaid_Amount ELSE 0 END))"
        " > 0.000001";
    auto db = Db::Connection::open(connectionString);
    Db::Transaction transaction(*db);
    db->execute("DELETE FROM Cust_Stat_Tbl WHERE Run_Key = ?", {run.runKey});
    db->execute(sql, values);
    transaction.commit();
}

std::string OpenItemsRunKey(const std::string& userId) {
    return userId + "@" + QSysInfo::machineHostName().toStdString();
}

}  // namespace Reports
