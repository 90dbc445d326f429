#pragma once
// Where a verb captures run-time errors: an exception thrown inside becomes the verb's ErrDesc
// and a False result.

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "Platform/Database/Connection.h"

namespace AMBSystem {

// Runs a verb's body (returning bool); an exception sets errDesc to its description.
template <class Body>
bool RunVerb(std::string& errDesc, Body&& body) {
    try {
        return body();
    } catch (const Db::DatabaseError& error) {
        errDesc = error.description();
    } catch (const std::exception& error) {
        errDesc = error.what();
    }
    return false;
}

// Runs a write (returning bool) whose unique key another user may have taken at the same moment;
// that conflict becomes the refusal text and a False result. Other errors go on to the caller.
template <class Body>
bool RefuseTakenKey(std::string& errDesc, const std::string& refusal, Body&& body) {
    try {
        return body();
    } catch (const Db::DatabaseError& error) {
        if (error.kind() != Db::DatabaseError::Kind::Constraint) throw;
        errDesc = refusal;
    }
    return false;
}

// The caller's connection a verb writes on; an error when the caller handed none.
inline Db::Connection& CallerConnection(Db::Connection* connection) {
    if (connection == nullptr) throw std::runtime_error("No open database connection");
    return *connection;
}

// Where a read runs: on a connection of its own (kept in `own`) when connectionString is set, so
// it sees committed rows; else on the caller's connection, inside its transaction.
inline Db::Connection& ReadConnection(const std::string& connectionString, Db::Connection* caller,
                                      std::unique_ptr<Db::Connection>& own) {
    if (connectionString.empty()) return CallerConnection(caller);
    own = Db::Connection::open(connectionString);
    return *own;
}

}  // namespace AMBSystem
