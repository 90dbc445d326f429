#pragma once
// A generated book for report benchmarks: documents of two or three balanced lines on the shipped
// chart, spread over branches "HO" and "B2" of "DC" and branch "HO" of a second company "XY", over
// the financial year 01/04/2024 to 31/03/2025, with every account balance rolled up.

#include <map>
#include <string>
#include <vector>

#include "Database/Testing/ChartCopy.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace Bench {

struct GeneratedBook {
    static inline const Text::DateTime From = Text::DateTime::fromDate(2024, 4, 1);
    static inline const Text::DateTime To = Text::DateTime::fromDate(2025, 3, 31);
    static inline const char* const Prefixes[] = {"DCHO", "DCB2", "XYHO"};

    static void create(Db::Connection& db, int documents) {
        Db::Transaction transaction(db);
        db.execute("INSERT INTO Company_Master (Company_Prefix, Company_Name) VALUES ('XY', 'Second Company')");
        for (const auto& [company, branch] : {std::pair{"DC", "B2"}, std::pair{"XY", "HO"}}) Testing::CopyFirstChart(db, company, branch);
        for (int i = 0; i < documents; ++i) post(db, i);
        rollUp(db);
        transaction.commit();
    }

private:
    struct Line {
        const char* account;  // without the company and branch prefix
        double share;         // of the document's amount; debit above 0, credit below
    };
    using Entry = std::vector<Line>;

    static const std::vector<Entry>& entries() {
        static const std::vector<Entry> kEntries = {
            {{"AS11101", 1.05}, {"IN41001", -1}, {"LI21003", -0.05}},  // cash sale with tax
            {{"AS11001", 1}, {"IN41002", -1}},                        // credit sale
            {{"IN41101", 1}, {"AS11101", -1}},                        // sales return
            {{"EX51001", 0.6}, {"AS11002", -0.6}},                    // cost of goods sold
            {{"AS11002", 1}, {"LI21001", -1}},                        // purchase
            {{"EX51101", 0.02}, {"AS11102", -0.02}},                  // bank charges
            {{"EX51105", 0.3}, {"EX51102", 0.1}, {"AS11102", -0.4}},  // expenses
            {{"AS11102", 0.01}, {"IN41301", -0.01}},                  // interest earned
        };
        return kEntries;
    }

    static void post(Db::Connection& db, int i) {
        const std::string prefix = Prefixes[i % 3];
        const std::string documentNo = prefix + "JV" + std::to_string(100000 + i);
        const Text::DateTime date = From.addDays(i % 365);
        const double amount = 100 + (i % 997);
        for (const Line& line : entries()[static_cast<size_t>(i / 3) % entries().size()]) {
            const double value = line.share * amount;
            db.execute("INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount,"
                       " Account_No, Currency_Code, Currency_Symbol, Document_No, Document_Prefix, Last_Update)"
                       " VALUES (?, 'Generated', ?, ?, ?, 'USD', '$', ?, 'JV', ?)",
                       {date, value > 0 ? value : 0.0, value < 0 ? -value : 0.0, prefix + line.account, documentNo, date});
        }
    }

    // Each account holds its own lines and those of every account below it.
    static void rollUp(Db::Connection& db) {
        std::map<std::string, std::string> headOf;
        const Db::Recordset chart = db.query("SELECT Account_No, Head_Account_Number FROM Chart_Of_Accounts");
        for (size_t r = 0; r < chart.recordCount(); ++r) headOf[chart.at(r, 0).toString()] = chart.at(r, 1).toString();
        std::map<std::string, double> balance;
        const Db::Recordset sums =
            db.query("SELECT Account_No, SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger GROUP BY Account_No");
        for (size_t r = 0; r < sums.recordCount(); ++r)
            for (std::string account = sums.at(r, 0).toString(); headOf.contains(account); account = headOf[account])
                balance[account] += sums.at(r, 1).toDouble();
        for (const auto& [account, amount] : balance)
            db.execute("UPDATE Chart_Of_Accounts SET Account_Balance = ? WHERE Account_No = ?", {amount, account});
    }
};

}  // namespace Bench
