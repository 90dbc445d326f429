// Customer DC1001 and vendor DC1001 over a book naming both everywhere: renaming one carries every
// row of that party and none of the other's.

#include <gtest/gtest.h>

#include <type_traits>

#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/tests/CustomerFixture.h"
#include "Components/AMBSales/tests/PartyBook.h"
#include "Platform/Grid/Grid.h"

namespace {

using SalesTesting::Party;

// Seeds the rows of a customer and a vendor that share one code, renames one of them through a
// grid, then counts both codes in each listed column. Because the codes are equal, a rename that
// matched on the code alone would also move the other party's rows and show up in the counts. The
// seeding has to come first, and the counts are taken after the rename has committed.
class PartyCodeChangeTest : public SalesTesting::CustomerTest {
protected:
    void SetUpCase() override {
        SalesTesting::AddPartyRows(db(), Party::Customer, "DC1001");
        SalesTesting::AddPartyRows(db(), Party::Vendor, "DC1001");
    }

    // The change-of-codes window's run: one grid row, one transaction, committed on success.
    template <typename Card>
    void rename(Card& party, const std::string& name) {
        // Row 1 holds name, old code and new code without the company prefix: "1001" and "2001"
        // under "DC" stand for DC1001 and DC2001.
        GridModel::Grid grid(2, 4);
        grid.setText(1, 1, name);
        grid.setText(1, 2, "1001");
        grid.setText(1, 3, "2001");
        party.CompanyPrefix = "DC";
        party.AdoConnectionObject = &db();
        party.GridName = &grid;
        Db::Transaction callers(db());
        bool done = false;
        // The branch not taken is discarded at compile time, so each card needs only its own
        // method.
        if constexpr (std::is_same_v<Card, AMBSales::Customer>) done = party.Change_Customer_Code();
        else done = party.Change_Vendor_Code();
        // A failure here leaves only this helper, before the commit; the calling test still goes
        // on to its counts.
        ASSERT_TRUE(done) << party.ErrDesc();
        callers.commit();
    }

    void expectOnly(Party renamed) {
        const Party other = renamed == Party::Customer ? Party::Vendor : Party::Customer;
        for (const SalesTesting::PartyColumn& c : SalesTesting::kPartyColumns) {
            SCOPED_TRACE(std::string(c.table) + "." + c.column);
            const auto rows = [&](const char* code) {
                return count(c.table, std::string(c.column) + " = ?", {std::string(code)});
            };
            // A column serving both parties must hold one row of each code; one serving only the
            // other party must hold no DC2001.
            EXPECT_EQ(rows("DC2001"), SalesTesting::RowOf(c, renamed) ? 1 : 0);
            EXPECT_EQ(rows("DC1001"), SalesTesting::RowOf(c, other) ? 1 : 0);
        }
    }
};

TEST_P(PartyCodeChangeTest, ACustomersNewCodeReachesEveryCustomerRowAndNoVendorRow) {
    AMBSales::Customer customer;
    rename(customer, "Acme");
    expectOnly(Party::Customer);
}

TEST_P(PartyCodeChangeTest, AVendorsNewCodeReachesEveryVendorRowAndNoCustomerRow) {
    AMBPurchase::Vendor vendor;
    rename(vendor, "Acme Supplies");
    expectOnly(Party::Vendor);
}

AMB_DATABASE_TEST_SUITE(PartyCodeChangeTest);

}  // namespace
