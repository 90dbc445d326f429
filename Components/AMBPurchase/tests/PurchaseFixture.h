#pragma once
// A database with company DC, its head office HO and vendor DCV0001.

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "Components/AMBInventory/PurchaseLog.h"
#include "Components/AMBInventory/StockMovement.h"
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
    Db::Recordset row(const std::string& sql, const Db::Params& params = {}) { return db().query(sql, params); }
    // Debits less credits of the document's lines on the account.
    double posted(const std::string& documentNo, const std::string& account) {
        return number("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger WHERE "
                      "Document_No = ? AND Account_No = ?",
                      {documentNo, account});
    }
    // Whether the document's ledger lines balance.
    bool balanced(const std::string& documentNo) {
        return std::abs(number("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger "
                               "WHERE Document_No = ?",
                               {documentNo})) < 1e-9;
    }
    // Stock on hand as the stock checks replay it: an opening row of the stock ledger.
    void openingStock(const std::string& code, double stock, double value) {
        AMBInventory::StockMovement opening;
        opening.AdoConnectionObject = &db();
        opening.CompanyPrefix = "DC";
        opening.BranchPrefix = "HO";
        opening.DocumentPrefix = "STM";
        opening.ItemCode = code;
        opening.ItemName = "Name of " + code.substr(2);
        opening.UnitQty = 1;
        opening.DocumentNo = "DCHOIOB1";
        opening.DocumentType = "IN";
        opening.InQty = stock;
        opening.InAmount = value;
        opening.InPrice = value / stock;
        ASSERT_TRUE(opening.Movement()) << opening.ErrDesc();
        // and its lot, dated before any document, as an item's opening balance writes it
        AMBInventory::PurchaseLog lot;
        lot.AdoConnectionObject = &db();
        lot.CompanyPrefix = "DC";
        lot.BranchPrefix = "HO";
        lot.DocumentPrefix = "PLG";
        lot.ItemCode = code;
        lot.ItemName = opening.ItemName;
        lot.PurchaseDocumentNo = "DCHOIOB1";
        lot.PurchaseDocumentPrefix = "IOB";
        lot.PurchaseLogDate = Text::DateTime::fromDate(2000, 1, 1);
        lot.UnitQty = 1;
        lot.PurchaseQty = lot.TotalPurchaseQty = stock;
        lot.PurchaseUnitPrice = value / stock;
        lot.PurchaseItemAmount = value;
        ASSERT_TRUE(lot.Create_PurchaseLog()) << lot.ErrDesc();
    }
    void setNextNumber(const std::string& documentPrefix, int64_t next) {
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = ?",
                     {next, documentPrefix});
    }
};

}  // namespace PurchaseTesting
