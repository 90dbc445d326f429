#pragma once
// What the sales library's fixtures share: the stamp a save carries, the customer and currency a
// sales document is made out to, and two users working at the same time.

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "Database/Invariants/PartyChecks.h"
#include "Database/Testing/TableSnapshot.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace SalesTesting {

inline const Text::DateTime kSaved = Text::DateTime::fromDateTime(2026, 5, 4, 9, 30, 0);

// Customer DCC001 and the dinar, its symbol stored with the blanks a user may have typed.
inline void AddDinarCustomer(Db::Connection& db) {
    db.execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES "
               "('BHD', 'Dinar', ' BD ')");
    PartyChecks::AddCustomer(db, "DCC001");
}

// Every row of the tables, as text in a stable order: two snapshots are equal when a refused
// processing changed nothing.
inline std::string Snapshot(Db::Connection& db, std::initializer_list<const char*> tables) {
    return Testing::TableSnapshot(db, tables);
}

// Runs work for two users at once, each on a thread of its own; what each run returned, false
// where it threw.
template <class Work>
std::array<bool, 2> TwoUsersAtOnce(const Work& work) {
    std::array<bool, 2> results{};
    std::thread users[2];
    for (int u = 0; u < 2; ++u)
        users[u] = std::thread([&, u] {
            try {
                results[u] = work();
            } catch (const std::exception&) {
                results[u] = false;
            }
        });
    for (auto& user : users) user.join();
    return results;
}

}  // namespace SalesTesting
