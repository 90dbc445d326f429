#pragma once
// A database with company DC, its head office HO and vendor DCV0001.

#include <array>
#include <functional>
#include <string>
#include <thread>

#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/PartyChecks.h"

namespace PurchaseTesting {

class PurchaseTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { PartyChecks::AddVendor(db(), "DCV0001"); }

    int64_t count(const std::string& table, const std::string& where = "1 = 1", const Db::Params& params = {}) {
        return db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).toInt64();
    }
    double number(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    int64_t nextNumber(const std::string& documentPrefix) {
        return db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND "
                           "Branch_Prefix = 'HO' AND Document_Prefix = ?",
                           {documentPrefix})
            .toInt64();
    }
    // Two users acting at once, each on a connection of its own: what each call gave (an empty
    // result becomes "refused: " + its text).
    using UserAction = std::function<std::string(const std::string& document, std::string& errDesc, Db::Connection*)>;
    std::array<std::string, 2> twoUsers(const std::array<std::string, 2>& documents, const UserAction& act) {
        std::array<std::string, 2> results;
        std::thread users[2];
        for (int u = 0; u < 2; ++u)
            users[u] = std::thread([&, u] {
                auto own = connect();
                std::string errDesc;
                results[u] = act(documents[u], errDesc, own.get());
                if (results[u].empty()) results[u] = "refused: " + errDesc;
            });
        for (auto& user : users) user.join();
        return results;
    }
    void setNextNumber(const std::string& documentPrefix, int64_t next) {
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = ?",
                     {next, documentPrefix});
    }
};

}  // namespace PurchaseTesting
