#include "Components/AMBSystem/CounterTransaction.h"

#include <limits>

#include "Platform/Database/DatabaseError.h"

namespace AMBSystem {

namespace {

constexpr const char* kFinalColumn = "Document_Next_No";
constexpr const char* kTempColumn = "Temp_Next_No";

// Error number and text of an overflow of a 32-bit whole number.
Db::DatabaseError overflow() { return Db::DatabaseError(Db::DatabaseError::Kind::Other, 6, "Overflow"); }

int32_t checkedCounter(const Db::Value& value) {
    const int64_t v = value.toInt64();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw overflow();
    return static_cast<int32_t>(v);
}

// The statements of one counter, written once: the final numbers are counted on the series'
// Document_Prefix row, the temporary ones on its Document_Temp_Counter row, so that a save and a
// processing of the same series never hold one row between them.
struct CounterStatements {
    CounterStatements(const std::string& table, const std::string& key, const std::string& column)
        : read("SELECT " + key + " AS Counter_ID, " + column + " AS Next_No, Last_Update FROM " + table +
               " WHERE Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ?"),
          raise("UPDATE " + table + " SET " + column + " = ?, Last_Update = ? WHERE " + key + " = ? AND " + column +
                " = ?"),
          take("UPDATE " + table + " SET " + column + " = " + column + " + 1, Last_Update = ? WHERE Document_Prefix = ? "
               "AND Company_Prefix = ? AND Branch_Prefix = ? AND " + column + " >= " +
               std::to_string(std::numeric_limits<int32_t>::min()) + " AND " + column + " < " +
               std::to_string(std::numeric_limits<int32_t>::max()) + " RETURNING " + key + " AS Counter_ID, " + column +
               " - 1 AS Next_No"),
          giveBack("UPDATE " + table + " SET " + column + " = " + column + " - 1 WHERE " + key + " = ? AND " + column +
                   " = ?") {}
    std::string read, raise, take, giveBack;
};

const CounterStatements& statementsOf(const char* column) {
    static const CounterStatements finalCounter("Document_Prefix", "Document_Prefix_ID", kFinalColumn),
        tempCounter("Document_Temp_Counter", "Temp_Counter_ID", kTempColumn);
    return column == kTempColumn ? tempCounter : finalCounter;
}

// A series made after the books were (a new branch's, a new voucher type's) gets its temporary
// counter at its first save, starting where its final one stands; a second user making it at the
// same time leaves the first one's.
void addTemporaryCounter(Db::Connection& cn, const std::string& document, const std::string& company,
                         const std::string& branch) {
    cn.execute("INSERT INTO Document_Temp_Counter (Company_Prefix, Branch_Prefix, Document_Prefix, Temp_Next_No, "
               "Last_Update) SELECT Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No, ? FROM "
               "Document_Prefix WHERE Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ? ON CONFLICT DO "
               "NOTHING",
               {Text::DateTime::now(), document, company, branch});
}

}  // namespace

bool CounterTransaction::Get_Last_Counter(Db::Connection& cn, bool Temp_Flag) {
    held_.reset();
    const char* column = Temp_Flag ? kTempColumn : kFinalColumn;
    try {
        const Db::Params series{DocumentPrefix, CompanyPrefix, BranchPrefix};
        Db::Recordset rs = cn.queryForUpdate(statementsOf(column).read, series);
        if (rs.empty() && Temp_Flag) {
            addTemporaryCounter(cn, DocumentPrefix, CompanyPrefix, BranchPrefix);
            rs = cn.queryForUpdate(statementsOf(column).read, series);
        }
        if (rs.empty()) return false;
        const int32_t value = checkedCounter(rs["Next_No"]);
        held_ = HeldCounter{&cn, rs["Counter_ID"].toInt64(), column, value, Text::DateTime::now()};
        nextDocumentNo_ = std::to_string(value);
        return true;
    } catch (const Db::DatabaseError& e) {
        errDesc_ = e.numberAndDescription();
    } catch (const std::exception& e) {
        errDesc_ = e.what();
    }
    return false;
}

bool CounterTransaction::Take_Counter(Db::Connection& cn, bool Temp_Flag) {
    held_.reset();
    taken_.reset();
    const char* column = Temp_Flag ? kTempColumn : kFinalColumn;
    try {
        const Db::Recordset taken =
            cn.query(statementsOf(column).take, {Text::DateTime::now(), DocumentPrefix, CompanyPrefix, BranchPrefix});
        if (!taken.empty()) {
            const int32_t value = checkedCounter(taken["Next_No"]);
            taken_ = HeldCounter{&cn, taken["Counter_ID"].toInt64(), column, value, {}};
            nextDocumentNo_ = std::to_string(value);
            return true;
        }
    } catch (const Db::DatabaseError& e) {
        errDesc_ = e.numberAndDescription();
        return false;
    } catch (const std::exception& e) {
        errDesc_ = e.what();
        return false;
    }
    // No row to raise, or one that cannot rise: the two steps say which.
    return Get_Last_Counter(cn, Temp_Flag) && Increase_Counter();
}

void CounterTransaction::Give_Back_Counter() {
    if (!taken_) return;
    const HeldCounter counter = *taken_;
    taken_.reset();
    counter.connection->execute(statementsOf(counter.column).giveBack, {counter.rowId, int64_t{counter.value} + 1});
}

bool CounterTransaction::Increase_Counter(bool /*Temp_Flag*/) { return RaiseCounterBy(1); }

bool CounterTransaction::RaiseCounterBy(int32_t count) {
    if (!held_) {
        errDesc_.clear();
        return false;
    }
    const HeldCounter counter = *held_;
    held_.reset();
    try {
        if (counter.value > std::numeric_limits<int32_t>::max() - count) throw overflow();
        // The row is locked, so the value read is still there; the check stops a caller that
        // numbers outside a transaction from handing out one identity twice.
        const int64_t changed = counter.connection->execute(
            statementsOf(counter.column).raise, {counter.value + count, counter.stamp, counter.rowId, counter.value});
        if (changed == 1) return true;
        errDesc_ = "The document counter was changed by another user.";
    } catch (const Db::DatabaseError& e) {
        errDesc_ = e.description();
    } catch (const std::exception& e) {
        errDesc_ = e.what();
    }
    return false;
}

}  // namespace AMBSystem
