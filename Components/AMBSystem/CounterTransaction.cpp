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

// The statements of one counter column, written once.
struct CounterStatements {
    explicit CounterStatements(const std::string& column)
        : read("SELECT Document_Prefix_ID, " + column +
               " AS Document_Next_No, Last_Update FROM Document_Prefix"
               " WHERE Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ?"),
          raise("UPDATE Document_Prefix SET " + column + " = ?, Last_Update = ? WHERE Document_Prefix_ID = ? AND " +
                column + " = ?") {}
    std::string read, raise;
};

const CounterStatements& statementsOf(const char* column) {
    static const CounterStatements finalCounter(kFinalColumn), tempCounter(kTempColumn);
    return column == kTempColumn ? tempCounter : finalCounter;
}

}  // namespace

bool CounterTransaction::Get_Last_Counter(Db::Connection& cn, bool Temp_Flag) {
    held_.reset();
    const char* column = Temp_Flag ? kTempColumn : kFinalColumn;
    try {
        const Db::Recordset rs =
            cn.queryForUpdate(statementsOf(column).read, {DocumentPrefix, CompanyPrefix, BranchPrefix});
        if (rs.empty()) return false;
        const int32_t value = checkedCounter(rs["Document_Next_No"]);
        held_ = HeldCounter{&cn, rs["Document_Prefix_ID"].toInt64(), column, value, Text::DateTime::now()};
        nextDocumentNo_ = std::to_string(value);
        return true;
    } catch (const Db::DatabaseError& e) {
        errDesc_ = e.numberAndDescription();
    } catch (const std::exception& e) {
        errDesc_ = e.what();
    }
    return false;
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
