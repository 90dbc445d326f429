#pragma once
// A database with company DC, its head office HO and vendor DCV0001.

#include <string>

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
    void setNextNumber(const std::string& documentPrefix, int64_t next) {
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = ?",
                     {next, documentPrefix});
    }
};

}  // namespace PurchaseTesting
