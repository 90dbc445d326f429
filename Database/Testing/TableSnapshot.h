#pragma once
// Every row of some tables as text in a stable order: two snapshots are equal when a refused or
// failed run changed nothing.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"

namespace Testing {

inline std::string TableSnapshot(Db::Connection& db, std::initializer_list<const char*> tables) {
    std::string all;
    for (const char* table : tables) {
        const Db::Recordset rows = db.query(std::string("SELECT * FROM ") + table);
        std::vector<std::string> lines;
        for (size_t r = 0; r < rows.recordCount(); ++r) {
            std::string line = table;
            for (size_t c = 0; c < rows.fieldCount(); ++c) line += "|" + rows.at(r, c).toString();
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines) all += line + "\n";
    }
    return all;
}

}  // namespace Testing
