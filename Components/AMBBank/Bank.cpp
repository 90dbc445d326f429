/*
 * Keeps the Bank_List rows: it checks the properties, looks up a number or a name, and adds,
 * changes or loads one row by its account number. A verb that refuses returns false, with the
 * reason put in errDesc_ by fail. Table work runs inside RunVerb on a connection opened for that
 * call, so a verb that first calls an existence check uses several connections one after another.
 * Save_Bank instead runs its lookups on its own transaction's connection, under the lock, so that
 * checking and inserting are one step.
 */
#include "Components/AMBBank/Bank.h"

#include <charconv>
#include <cstdint>

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

// A cheque number as the payments raise it: a whole number that fits the stored column.
bool readWholeNumber(std::string_view text, int32_t& value) {
    // from_chars skips no blanks and accepts a leading minus, hence the trim and the sign test
    // ahead of it.
    const std::string_view digits = Text::TrimView(text);
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: "12a" parses as 12 but stops before the end, and "2147483648" is all
    // digits but overflows int32_t. " 000123 " passes with the value 123.
    return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

bool Bank::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool Bank::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (Accountno.empty()) return fail("Invalid Account Number.");
    if (AccountName.empty()) return fail("Invalid Account Name.");
    if (BankAddress.empty()) return fail("Invalid Bank Address.");
    // An empty cheque number passes; one made of blanks is refused, because it trims to nothing.
    // The parsed number itself is dropped.
    int32_t number = 0;
    if (!NextCheckNo.empty() && !readWholeNumber(NextCheckNo, number))
        return fail("Invalid Next Cheque Number: enter a whole number.");
    return true;
}

// Stored with the digits given: a cheque number keeps its leading zeros.
Db::Value Bank::storedNextCheckNo() const {
    // The number is parsed only to choose between text and no value: " 000123 " is stored as
    // "000123", while an empty property gives an empty Db::Value.
    int32_t number = 0;
    if (!readWholeNumber(NextCheckNo, number)) return {};
    return std::string(Text::TrimView(NextCheckNo));
}

// True means taken. The existence checks return that as their success, while Save_Bank treats it
// as the refusal and puts its own text in place of this one.
bool Bank::inUse(Db::Connection& db, Column column) {
    const bool byNumber = column == Column::AccountNo;
    const std::string& value = byNumber ? Accountno : AccountName;
    if (value.empty()) return fail(byNumber ? "Invalid Account Number." : "Invalid Account Name.");
    const char* sql = byNumber ? "SELECT COUNT(*) FROM Bank_List WHERE Account_No = ?"
                               : "SELECT COUNT(*) FROM Bank_List WHERE Account_Name = ?";
    if (db.scalar(sql, {value}).toInt64() > 0) return true;
    return fail(byNumber ? "Account Number does not exists" : "Account Name does not exists");
}

bool Bank::exists(Column column) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        return inUse(*db, column);
    });
}

bool Bank::Exist_AccountNo() { return exists(Column::AccountNo); }
bool Bank::Exist_AccountName() { return exists(Column::AccountName); }

// SQLite's transaction already holds the one write lock; PostgreSQL needs a lock that a second
// saver waits on but readers pass.
void Bank::lockForSaving(Db::Connection& db) {
    if (db.dialect() == Db::Dialect::PostgreSQL) db.execute("LOCK TABLE Bank_List IN SHARE ROW EXCLUSIVE MODE");
}

bool Bank::Save_Bank() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        // The lock comes before both lookups: taken after them, two savers could each count 0 for
        // the same number and both insert. It also has to stay inside the transaction, because
        // PostgreSQL holds a table lock until the transaction ends.
        lockForSaving(*db);
        if (inUse(*db, Column::AccountNo)) return fail("Account Number Already Exits.");
        if (inUse(*db, Column::AccountName)) return fail("Account Name Already Exits.");
        AMBSystem::RowWriter row;
        row.set("Account_No", Accountno)
            .set("Account_Name", AccountName)
            .set("Bank_Name", BankName)
            .set("Bank_Address", BankAddress)
            .set("Next_Check_No", storedNextCheckNo())
            .set("Bank_Account_No", BankAccountNo)
            .set("Bank_Account_Name", BankAccountName)
            .set("Last_Update", LastUpdate);
        row.insert(*db, "Bank_List");
        transaction.commit();
        return true;
    });
}

bool Bank::Update_Bank() {
    if (!Validation()) return false;
    if (!Exist_AccountNo()) return fail("Account Number Does not Exits.");
    if (!Exist_AccountName()) return fail("Account Name Does not Exits.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        AMBSystem::RowWriter row;
        // The number and name are looked up above but not written. A cleared NextCheckNo is
        // written as an empty value, so it does not keep the old number.
        row.set("Bank_Name", BankName)
            .set("Bank_Address", BankAddress)
            .set("Next_Check_No", storedNextCheckNo())
            .set("Bank_Account_No", BankAccountNo)
            .set("Bank_Account_Name", BankAccountName)
            .set("Last_Update", LastUpdate);
        row.update(*db, "Bank_List", "Account_No", Accountno);
        return true;
    });
}

bool Bank::Get_Bank() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (!Exist_AccountNo()) return fail("Account No Does not Exits.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        const Db::Recordset row = db->query("SELECT * FROM Bank_List WHERE Account_No = ?", {Accountno});
        // The existence check ran on another connection, so the row may have gone since then; this
        // stops the columns of an empty result from being read.
        if (row.empty()) return fail("Account No Does not Exits.");
        AccountName = row["Account_Name"].toString();
        BankName = row["Bank_Name"].toString();
        // The two names above are overwritten even by empty text, the four properties below are
        // not. An object reused for a second bank therefore still shows the first one's address
        // when the second row has none.
        auto keepUnlessEmpty = [&](const char* column, std::string& property) {
            const std::string value = row[column].toString();
            if (!value.empty()) property = value;
        };
        keepUnlessEmpty("Bank_Address", BankAddress);
        keepUnlessEmpty("Next_Check_No", NextCheckNo);
        keepUnlessEmpty("Bank_Account_No", BankAccountNo);
        keepUnlessEmpty("Bank_Account_Name", BankAccountName);
        LastUpdate = row["Last_Update"].toDateTime();
        return true;
    });
}

}  // namespace AMBBank
