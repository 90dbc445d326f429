#pragma once
// A failure part-way through a save: the database refuses the updates (or inserts) of a table's
// rows that meet a condition (on NEW), with a message, on either engine. One refusal per table
// and kind of write.

#include <string>

#include "Platform/Database/Connection.h"

namespace Testing {

// `event` is "UPDATE" or "INSERT".
inline void RefuseWrites(Db::Connection& db, const std::string& event, const std::string& table,
                         const std::string& condition, const std::string& message) {
    const std::string name = "refuse_" + std::string(event == "INSERT" ? "insert_" : "") + table;
    if (db.dialect() == Db::Dialect::SQLite) {
        db.execute("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " WHEN (" + condition +
                   ") BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
        return;
    }
    db.execute("CREATE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '" +
               message + "'; END $$");
    db.execute("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " FOR EACH ROW WHEN (" + condition +
               ") EXECUTE FUNCTION " + name + "()");
}

inline void RefuseUpdates(Db::Connection& db, const std::string& table, const std::string& condition,
                          const std::string& message) {
    RefuseWrites(db, "UPDATE", table, condition, message);
}

}  // namespace Testing
