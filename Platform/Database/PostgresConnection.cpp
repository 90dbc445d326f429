/*
 * Runs SQL over one libpq session, turning "?" marks into numbered ones, values into text
 * parameters and results into a Recordset. The constructor takes a kept session or opens one, and
 * the destructor resets an idle one and hands it back. Statements with parameters go through
 * run(), which prepares the repeatable kinds, while scripts go straight to PQexec. A refused
 * statement becomes a DatabaseError whose kind comes from the server's SQLSTATE. The transaction
 * flag follows begin(), commit() and rollback() alone, and cursors and the retry of an outdated
 * plan depend on it.
 */
#include "Platform/Database/PostgresConnection.h"

#include "Platform/Database/PostgresSessions.h"
#include "Platform/Database/BooksAdvice.h"

#include <libpq-fe.h>
#include <strings.h>

#include <charconv>
#include <initializer_list>
#include <utility>

namespace Db {
namespace {

// libpq type identifiers of the built-in types the layer reads as numbers or dates.
enum PgType : Oid {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// A lock wait that ran out, a deadlock, a serialization failure and a cancelled statement share
// one kind, which fail() words as a locked database. The rest go by the first two characters, the
// SQLSTATE class: 23505, a duplicate key, is Constraint. An empty state is Other.
DatabaseError::Kind kindOfState(const std::string& state) {
    if (state == "55P03" || state == "40P01" || state == "40001" || state == "57014") return DatabaseError::Kind::LockTimeout;
    if (state.rfind("23", 0) == 0) return DatabaseError::Kind::Constraint;
    if (state.rfind("42", 0) == 0) return DatabaseError::Kind::Syntax;
    if (state.rfind("08", 0) == 0) return DatabaseError::Kind::Connection;
    return DatabaseError::Kind::Other;
}

// "23505" gives 23505 and "08006" gives 8006. One letter makes the number 0, as in "40P01", which
// is why the errors carry the state's text as well.
int numberOfState(const std::string& state) {
    int number = 0;
    for (char c : state) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Fields arrive as text because run() asks for result format 0. from_chars ignores the locale, so
// a decimal comma set for the process cannot change how an amount is read.
Value readField(const PGresult* res, int row, int column, Oid type) {
    if (PQgetisnull(res, row, column)) return {};
    const char* text = PQgetvalue(res, row, column);
    const int length = PQgetlength(res, row, column);
    switch (type) {
        case kBool: return Value(text[0] == 't');
        case kInt2:
        case kInt4:
        case kInt8: {
            long long v = 0;
            std::from_chars(text, text + length, v);
            return Value(v);
        }
        case kFloat4:
        case kFloat8:
        case kNumeric: {
            double v = 0;
            std::from_chars(text, text + length, v);
            return Value(v);
        }
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            // Relies on the ISO DateStyle the constructor sets. A date that fromIso does not take
            // is handed on as its text instead of being lost.
            if (auto date = DateTime::fromIso(std::string_view(text, static_cast<size_t>(length)))) return Value(*date);
            return Value(std::string_view(text, static_cast<size_t>(length)));
        default: return Value(std::string_view(text, static_cast<size_t>(length)));
    }
}

// "Database" in any letter case becomes "dbname". A key outside the table is only lower-cased, so
// "SSLMode" reaches libpq as "sslmode".
std::string libpqKeyword(const std::string& key) {
    static const std::pair<const char*, const char*> renamed[] = {
        {"Host", "host"}, {"Port", "port"}, {"Database", "dbname"}, {"User", "user"}, {"Password", "password"}};
    for (const auto& [ours, theirs] : renamed)
        if (strcasecmp(key.c_str(), ours) == 0) return theirs;
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower;
}

}  // namespace

namespace {

// Opening brackets are skipped too, so "(SELECT 1) UNION ..." yields "SELECT". Blank text yields
// an empty word, which prepared() matches to nothing.
std::string_view firstWord(std::string_view sql) {
    const size_t start = sql.find_first_not_of(" \t\r\n(");
    if (start == std::string_view::npos) return {};
    const size_t end = sql.find_first_of(" \t\r\n(", start);
    return sql.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

// Sole owner of a PGresult. A move leaves null behind, which PQclear accepts, so the result is
// freed once however often it is passed on.
class PostgresConnection::Result {
public:
    explicit Result(PGresult* res) : res_(res) {}
    Result(Result&& other) noexcept : res_(std::exchange(other.res_, nullptr)) {}
    ~Result() { PQclear(res_); }
    PGresult* get() const { return res_; }

private:
    PGresult* res_;
};

// "a = ? AND b = '?'" becomes "a = $1 AND b = '?'": the numbers follow the order of the marks,
// which must be the order of the parameters.
std::string numberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // A doubled quote needs no case of its own: 'it''s' is copied as two quoted texts side by
        // side. A quote without an end takes the rest of the statement with it.
        if (c == '\'' || c == '"') {
            const size_t end = sql.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? sql.size() : end + 1;
            out.append(sql.substr(i, stop - i));
            // One short of the stop, because the loop's own step moves on to it.
            i = stop - 1;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == std::string_view::npos ? sql.size() : end;
            out.append(sql.substr(i, stop - i));
            i = stop - 1;
        } else if (c == '?') {
            out += '$';
            out += std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> PostgresConnection::libpqParameters(const ConnectionString& parsed) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : parsed.pairs()) {
        // Neither is a libpq keyword, and libpq refuses a connection that names an unknown one.
        // The timeout is applied by the constructor as lock_timeout.
        if (strcasecmp(key.c_str(), "Driver") == 0 || strcasecmp(key.c_str(), "Timeout") == 0) continue;
        out.emplace_back(libpqKeyword(key), value);
    }
    return out;
}

PostgresConnection::PostgresConnection(const std::string& connectionString, const ConnectionString& parsed)
    : Connection(Dialect::PostgreSQL, connectionString) {
    // Sent to a reused session as well, since the DISCARD ALL before it was kept put these
    // settings back to their defaults. readField() needs the ISO dates.
    const std::string settings = "SET lock_timeout = '" + std::to_string(parsed.timeoutSeconds()) +
                                 "s'; SET DateStyle = 'ISO, DMY'; SET client_encoding = 'UTF8'";
    // A kept session the server has ended since fails its settings: open a new one then.
    if ((conn_ = PostgresSessions::take(connectionString))) {
        try {
            executeScript(settings);
            return;
        } catch (const DatabaseError&) {
            PQfinish(conn_);
            conn_ = nullptr;
        }
    }
    connect(parsed);
    try {
        executeScript(settings);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the session has
        // to be ended here.
        PQfinish(conn_);
        throw;
    }
}

void PostgresConnection::connect(const ConnectionString& parsed) {
    const auto parameters = libpqParameters(parsed);
    // These pointers lead into the strings of `parameters`, which must live until the call is
    // over. libpq finds the end of both arrays by the closing null.
    std::vector<const char*> keywords, values;
    for (const auto& [k, v] : parameters) {
        keywords.push_back(k.c_str());
        values.push_back(v.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keywords.data(), values.data(), 0);
    // A failed attempt usually still returns a connection object. Its message must be read before
    // PQfinish frees it, and conn_ is then cleared so that nothing uses it again.
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        PQfinish(conn_);
        conn_ = nullptr;
        throw DatabaseError(DatabaseError::Kind::Connection, 0, "Cannot connect to the database server: " + message);
    }
    // libpq's default processor prints server notices to stderr; this one drops them.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

// An idle session is reset and kept for the next connection with the same string; one inside a
// transaction, or in any doubt, ends here.
PostgresConnection::~PostgresConnection() {
    // The server refuses DISCARD ALL inside a transaction block, so the idle state is checked
    // first. Once keep() has the session, the store owns it and it must not be finished here.
    if (PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        PGresult* reset = PQexec(conn_, "DISCARD ALL");
        const bool clean = PQresultStatus(reset) == PGRES_COMMAND_OK;
        PQclear(reset);
        if (clean) {
            PostgresSessions::keep(connectionString(), conn_);
            return;
        }
    }
    PQfinish(conn_);
}

// The marks are numbered once for each statement text; later calls find the result under the
// unnumbered text.
const std::string& PostgresConnection::numbered(std::string_view sql) {
    auto it = numberedSql_.find(sql);
    if (it == numberedSql_.end()) it = numberedSql_.emplace(std::string(sql), numberPlaceholders(sql)).first;
    return it->second;
}

PostgresConnection::Result PostgresConnection::run(std::string_view sql, ParamsView params) {
    // Sized up front and never grown, so the c_str() pointers stored in `values` stay valid until
    // the statement has been sent.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<Oid> types(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const Value& v = params[i];
        switch (v.type()) {
            // Leaves a null pointer, which libpq sends as SQL NULL, and type 0, which lets the
            // server infer the type.
            case Value::Type::Null: continue;
            case Value::Type::Integer: types[i] = kInt8; texts[i] = std::to_string(v.integer()); break;
            case Value::Type::Double: types[i] = kFloat8; texts[i] = doubleToText(v.real()); break;
            case Value::Type::Text: values[i] = v.text().c_str(); continue;  // typed by the column it meets
            case Value::Type::DateTime: types[i] = kTimestamp; texts[i] = v.dateTime().toIso(); break;
        }
        values[i] = texts[i].c_str();
    }
    const int count = static_cast<int>(params.size());
    // Null means the statement goes unprepared, with its types sent alongside. The name points
    // into preparedNames_ and ends with forgetPrepared().
    const std::string* name = prepared(sql, types);
    Result result(name ? PQexecPrepared(conn_, name->c_str(), count, values.data(), nullptr, nullptr, 0)
                       : PQexecParams(conn_, numbered(sql).c_str(), count, types.data(), values.data(), nullptr,
                                      nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    if (name && planOutdated(result)) {
        // Another session changed a table this one prepared a read of: prepared again from the next
        // call on, and at once where no transaction was broken by the refusal.
        forgetPrepared();
        if (!inTransaction_) return run(sql, params);
    }
    // After an outdated plan inside a transaction this still reports the first refusal, because
    // fail() reads the message from `result`; the connection's own message has been replaced by
    // the DEALLOCATE.
    fail(result);
}

// "cached plan must not change result type": the server refuses a prepared read whose table
// gained or lost columns since.
bool PostgresConnection::planOutdated(const Result& result) {
    const char* state = result.get() ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    return state != nullptr && std::string_view(state) == "0A000";
}

// The server parses and plans a statement the session runs again once, not at every call (and
// not while a document's counter is held). The parameters' types are part of the key, so a
// statement is prepared exactly as it would be run unprepared. DISCARD ALL forgets them with the
// session.
const std::string* PostgresConnection::prepared(std::string_view sql, const std::vector<Oid>& types) {
    // Beyond this many, new statements run unprepared while those already prepared stay in use, so
    // SQL built with ever-changing text cannot fill the server's memory.
    constexpr size_t kKept = 2000;
    const std::string head(firstWord(sql));
    const auto headIs = [&](std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (strcasecmp(head.c_str(), word) == 0) return true;
        return false;
    };
    // A table changed under a prepared read would refuse it ("cached plan must not change result
    // type"): a change of the tables forgets every statement prepared before it.
    if (headIs({"ALTER", "CREATE", "DROP", "TRUNCATE"})) forgetPrepared();
    if (!headIs({"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})) return nullptr;
    // An integer and a double make the key end in "20,701,". The same text with Null for the
    // integer ends in "0,701," and is prepared separately. The zero byte keeps the text apart from
    // the types.
    std::string key(sql);
    key.push_back('\0');
    for (const Oid type : types) key.append(std::to_string(type)).push_back(',');
    if (const auto found = preparedNames_.find(key); found != preparedNames_.end()) return &found->second;
    if (preparedNames_.size() >= kKept) return nullptr;
    // The counter goes up even when the server refuses the statement, so a name is not tried twice
    // on this connection.
    const std::string name = "ambrel_" + std::to_string(++preparedCount_);
    Result made(PQprepare(conn_, name.c_str(), numbered(sql).c_str(), static_cast<int>(types.size()), types.data()));
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) fail(made);
    return &preparedNames_.emplace(std::move(key), name).first->second;
}

// The server drops them too, so a session that changes its tables often does not pile them up. Not
// transactional: a rollback does not bring them back. In a failed transaction the server refuses
// it; the names are never taken again, so those left behind are only idle.
void PostgresConnection::forgetPrepared() {
    if (preparedNames_.empty()) return;
    // Emptied before the server is asked, so the names are gone here whatever it answers. Pointers
    // returned by prepared() are invalid from this point.
    preparedNames_.clear();
    Result dropped(PQexec(conn_, "DEALLOCATE ALL"));
}

void PostgresConnection::fail(const Result& result) {

    const char* stateField = result.get() ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result.get() ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Errors that libpq raises itself carry no SQLSTATE. When the connection is lost, 08006 stands
    // in, so the caller gets kind Connection and number 8006 instead of Other and 0.
    const std::string state = stateField ? stateField : (PQstatus(conn_) == CONNECTION_BAD ? "08006" : "");
    std::string message = primary ? primary : PQerrorMessage(conn_);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    const DatabaseError::Kind kind = kindOfState(state);
    if (kind == DatabaseError::Kind::LockTimeout) message = "The database is locked by another user; try again. (" + message + ")";
    if (state == "53100") message = FullDiskText(message);                       // disk_full
    if (state == "XX001" || state == "XX002") message = DamagedBooksText(message);  // data or index corrupted
    throw DatabaseError(kind, numberOfState(state), message, state);
}

void PostgresConnection::begin() {
    if (inTransaction_)
        throw DatabaseError(DatabaseError::Kind::Other, 0, "A transaction is already open on this connection.");
    run("BEGIN", {});
    // Set only after the server has accepted BEGIN, so a refused one leaves the object outside a
    // transaction.
    inTransaction_ = true;
}

void PostgresConnection::commit() {
    if (!inTransaction_) throw DatabaseError(DatabaseError::Kind::Other, 0, "There is no open transaction to commit.");
    // Cleared before COMMIT is sent. If a deferred constraint makes it fail, the server has
    // already rolled back, and a later rollback() then has nothing to do.
    inTransaction_ = false;
    Result result = run("COMMIT", {});
    // A transaction in which a statement failed ends in a rollback, and COMMIT says so only in its tag.
    if (std::string_view(PQcmdStatus(result.get())) == "ROLLBACK")
        throw DatabaseError(DatabaseError::Kind::Other, 0,
                            "The transaction was rolled back because a statement in it had failed.", "25P02");
}

void PostgresConnection::rollback() {
    // Quiet when nothing is open, so clean-up code can call it after a commit() that threw.
    if (!inTransaction_) return;
    inTransaction_ = false;
    run("ROLLBACK", {});
}

int64_t PostgresConnection::execute(std::string_view sql, ParamsView params) {
    Result result = run(sql, params);
    // Empty for statements that count no rows, such as CREATE TABLE; from_chars then leaves the
    // count at 0.
    const char* affected = PQcmdTuples(result.get());
    long long count = 0;
    std::from_chars(affected, affected + std::char_traits<char>::length(affected), count);
    return count;
}

namespace {
Recordset recordsetOf(const PGresult* res) {
    const int columns = PQnfields(res);
    const int rows = PQntuples(res);
    std::vector<std::string> names;
    std::vector<Oid> types;
    for (int c = 0; c < columns; ++c) {
        names.emplace_back(PQfname(res, c));
        types.push_back(PQftype(res, c));
    }
    // One flat list, row after row, because Recordset finds a cell at row * columns + column.
    // Changing the loop order would mix up the fields.
    std::vector<Value> cells;
    cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cells.push_back(readField(res, r, c, types[static_cast<size_t>(c)]));
    return Recordset(std::move(names), std::move(cells));
}
}  // namespace

// The temporary Result lives to the end of the full expression, so the rows are read before
// PQclear frees them.
Recordset PostgresConnection::query(std::string_view sql, ParamsView params) { return recordsetOf(run(sql, params).get()); }

// A server-side cursor: inside the caller's transaction, or in one of its own that only reads.
class PostgresConnection::RowCursor final : public Cursor {
public:
    // Holds the connection by reference and uses it when destroyed, so the cursor must go before
    // its connection does.
    RowCursor(PostgresConnection& connection, std::string name, bool ownTransaction)
        : connection_(connection), name_(std::move(name)), ownTransaction_(ownTransaction) {}
    ~RowCursor() override {
        try {
            // Rolling back closes the cursor along with its transaction. Within the caller's
            // transaction only the cursor may end. Errors are swallowed, since an exception
            // leaving a destructor would terminate the program.
            if (ownTransaction_) connection_.rollback();
            else connection_.run("CLOSE " + name_, {});
        } catch (...) {
        }
    }
    Recordset fetch(size_t maxRows) override {
        // Each call continues where the last one stopped; a Recordset without rows means the end
        // has been reached.
        return recordsetOf(connection_.run("FETCH FORWARD " + std::to_string(maxRows) + " FROM " + name_, {}).get());
    }

private:
    PostgresConnection& connection_;
    std::string name_;
    bool ownTransaction_;
};

std::unique_ptr<Cursor> PostgresConnection::openCursor(std::string_view sql, ParamsView params) {
    // PostgreSQL keeps such a cursor only as long as its transaction. While one opened here is
    // alive, inTransaction() is true and begin() throws.
    const bool ownTransaction = !inTransaction_;
    if (ownTransaction) begin();
    const std::string name = "amb_cursor_" + std::to_string(++cursors_);
    // Made before the DECLARE: if the server refuses the statement, the destructor ends the
    // transaction begun above.
    auto cursor = std::make_unique<RowCursor>(*this, name, ownTransaction);
    run("DECLARE " + name + " NO SCROLL CURSOR FOR " + std::string(sql), params);
    return cursor;
}

Recordset PostgresConnection::queryForUpdate(std::string_view sql, ParamsView params) {
    // Added at the very end, so the statement must not close with a semicolon or a "--" comment. A
    // row that stays locked beyond lock_timeout raises a LockTimeout error.
    return query(std::string(sql) + " FOR UPDATE", params);
}

// lastval() is the session's latest sequence value from any table, so it must be read before
// another insert draws one. The server raises an error if the session has drawn none.
int64_t PostgresConnection::lastInsertId() { return scalar("SELECT lastval()").toInt64(); }

// One round trip: the key comes back with the insert.
int64_t PostgresConnection::insertReturningKey(std::string_view sql, ParamsView params, std::string_view keyColumn) {
    // With several rows inserted, this is the first key returned. An insert that adds no row
    // leaves no cell to read, and at() throws std::out_of_range.
    return query(std::string(sql) + " RETURNING " + std::string(keyColumn), params).at(0, 0).toInt64();
}

void PostgresConnection::executeScript(std::string_view sql) {
    forgetPrepared();  // a script may change the tables
    // PQexec takes several statements in one text, which the parameter calls do not. Nothing is
    // bound here, so a "?" reaches the server unchanged.
    Result result(PQexec(conn_, std::string(sql).c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* stateField = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    const std::string state = stateField ? stateField : "";
    std::string message = PQerrorMessage(conn_);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw DatabaseError(kindOfState(state), numberOfState(state), message, state);
}

std::vector<std::string> PostgresConnection::tableNames() {
    Recordset rs = query(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
        "AND table_type = 'BASE TABLE' ORDER BY table_name");
    std::vector<std::string> names;
    for (; !rs.eof(); rs.moveNext()) names.push_back(rs.field(size_t{0}).toString());
    return names;
}

std::vector<std::string> PostgresConnection::columnNames(std::string_view table) {
    // The server stores unquoted names in lower case, so "Customers" is looked up as "customers".
    // An unknown table gives an empty list, not an error.
    Recordset rs = query(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
        "AND table_name = lower(?) ORDER BY ordinal_position",
        {Value(table)});
    std::vector<std::string> names;
    for (; !rs.eof(); rs.moveNext()) names.push_back(rs.field(size_t{0}).toString());
    return names;
}

}  // namespace Db
