#pragma once
// A failure part-way through a save: the database refuses the updates of a table's rows that meet
// a condition (on NEW), with a message, on either engine. One refusal per table.

#include <string>

#include "Platform/Database/Connection.h"

namespace Testing {

inline void RefuseUpdates(Db::Connection& db, const std::string& table, const std::string& condition,
                          const std::string& message) {
    const std::string name = "refuse_" + table;
    if (db.dialect() == Db::Dialect::SQLite) {
        db.execute("CREATE TRIGGER " + name + " BEFORE UPDATE ON " + table + " WHEN (" + condition +
                   ") BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
        return;
    }
    db.execute("CREATE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '" +
               message + "'; END $$");
    db.execute("CREATE TRIGGER " + name + " BEFORE UPDATE ON " + table + " FOR EACH ROW WHEN (" + condition +
               ") EXECUTE FUNCTION " + name + "()");
}

}  // namespace Testing
