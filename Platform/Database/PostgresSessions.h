#pragma once
// Server sessions kept for reuse after their connection closes.
//
// A new PostgreSQL session costs a process on the server and a cold catalogue cache, which
// costs more than most statements a short-lived connection runs. Sessions are kept only idle
// (no transaction) and reset (DISCARD ALL), and are checked again when taken back.

#include <string>

struct pg_conn;

namespace Db::PostgresSessions {

// An idle session opened with these libpq parameters, or nullptr; the caller owns it.
pg_conn* take(const std::string& parameters);
// Keeps an idle, reset session for reuse, or ends it when the store is full.
void keep(const std::string& parameters, pg_conn* session);
// Ends every kept session.
void closeAll();

}  // namespace Db::PostgresSessions
