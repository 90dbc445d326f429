#pragma once
// The bare-SQL counterparts of a document counter draw and a general ledger posting, for the
// baselines that document benchmarks measure their library against. The company, branch,
// prefixes and texts built into the SQL are the benchmark's own constants, never input.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>

#include "Platform/Benchmark/RawSqlite.h"

namespace Bench {

// Adds amount to the account and each account above it, up to the top (a head of "" or "0").
// rollUp is "UPDATE Chart_Of_Accounts SET Account_Balance = COALESCE(Account_Balance, 0) + ?,
// Last_Update = ? WHERE Account_No = ? RETURNING Head_Account_Number".
inline void RollUpToTop(RawStatement& rollUp, const std::string& account, double amount, const std::string& stamp) {
    for (std::string current = account; !current.empty() && current != "0";) {
        rollUp.number(1, amount).text(2, stamp).text(3, current);
        current = rollUp.step() ? rollUp.column(0) : std::string();
        rollUp.reset();
    }
}

// One counter column of the first company's head office for a document prefix, with its read and
// its raise prepared once, as the layer's connection keeps its own statements. Temp_Next_No is
// counted on the series' Document_Temp_Counter row, every other column on its Document_Prefix row.
class RawCounter {
public:
    RawCounter(sqlite3* db, const std::string& prefix, const std::string& column, const std::string& stamp)
        : read_(db, ("SELECT " + column + " FROM " + tableOf(column) + where(prefix)).c_str()),
          raise_(db, ("UPDATE " + tableOf(column) + " SET " + column + " = " + column + " + ?, Last_Update = ?" +
                      where(prefix))
                         .c_str()),
          stamp_(stamp) {}

    // Reads the counter and raises it past `count` numbers; the first of them.
    int64_t draw(int count = 1) {
        read_.step();
        const auto value = static_cast<int64_t>(read_.real(0));
        read_.reset();
        raise_.number(1, count).text(2, stamp_).run();
        return value;
    }

private:
    static std::string tableOf(const std::string& column) {
        return column == "Temp_Next_No" ? "Document_Temp_Counter" : "Document_Prefix";
    }
    static std::string where(const std::string& prefix) {
        return " WHERE Document_Prefix = '" + prefix + "' AND Company_Prefix = 'DC' AND Branch_Prefix = 'HO'";
    }

    RawStatement read_;
    RawStatement raise_;
    std::string stamp_;
};

// A document series' two counters, its temporary numbers and its final ones.
struct RawSeries {
    RawSeries(sqlite3* db, const std::string& prefix, const std::string& stamp)
        : temporaryNo(db, prefix, "Temp_Next_No", stamp), finalNo(db, prefix, "Document_Next_No", stamp) {}

    RawCounter temporaryNo;
    RawCounter finalNo;
};

// Commits a document's save and begins its processing, as the layer's two verbs do.
inline void CommitSaveBeginProcessing(sqlite3* db) {
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

// A document saved under its temporary number, its lines numbered on from the highest stored, and
// renamed to its final number when processed.
class RawNumbering {
public:
    // top: "SELECT MAX(SL_No) FROM <lines>"; finalMaster binds the final number, the identity, the
    // stamp and the temporary number; finalLines the final number, the stamp and the temporary number.
    RawNumbering(sqlite3* db, const char* top, const char* finalMaster, const char* finalLines)
        : top_(db, top), finalMaster_(db, finalMaster), finalLines_(db, finalLines) {}

    // The number after the highest line the table holds.
    double nextLine() {
        top_.step();
        const double next = top_.real(0) + 1;
        top_.reset();
        return next;
    }

    // Renames master and lines from temporaryNo to the final number drawn from `counter`, "DCHO" +
    // the document prefix + the identity; the final number.
    std::string renumber(RawCounter& counter, const std::string& prefix, const std::string& temporaryNo,
                         const std::string& stamp) {
        const int64_t identity = counter.draw();
        const std::string finalNo = "DCHO" + prefix + std::to_string(identity);
        finalMaster_.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, stamp).text(4, temporaryNo).run();
        finalLines_.text(1, finalNo).text(2, stamp).text(3, temporaryNo).run();
        return finalNo;
    }

private:
    RawStatement top_;
    RawStatement finalMaster_;
    RawStatement finalLines_;
};

// General ledger lines of one kind of document in one currency at the exchange rate of one, each
// followed by its account roll-up.
class RawPostings {
public:
    struct Kind {
        std::string description;     // GL_Description
        std::string documentPrefix;  // e.g. "INV"
        std::string currencyCode;
        std::string currencySymbol;
    };

    RawPostings(sqlite3* db, const Kind& kind, std::string stamp)
        : line_(db, ("INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount, "
                     "FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Currency_Code, Currency_Symbol, "
                     "Document_No, Document_Prefix, Last_Update) VALUES (?, '" + kind.description + "', ?, ?, ?, ?, ?, '" +
                     kind.currencyCode + "', '" + kind.currencySymbol + "', ?, '" + kind.documentPrefix + "', ?)")
                        .c_str()),
          rollUp_(db, "UPDATE Chart_Of_Accounts SET Account_Balance = COALESCE(Account_Balance, 0) + ?, Last_Update = ? "
                      "WHERE Account_No = ? RETURNING Head_Account_Number"),
          stamp_(std::move(stamp)) {}

    void post(const std::string& documentNo, const std::string& account, double debit, double credit) {
        line_.text(1, stamp_).number(2, debit).number(3, credit).number(4, debit).number(5, credit)
            .text(6, account).text(7, documentNo).text(8, stamp_).run();
        RollUpToTop(rollUp_, account, debit - credit, stamp_);
    }

private:
    RawStatement line_;
    RawStatement rollUp_;
    std::string stamp_;
};

}  // namespace Bench
