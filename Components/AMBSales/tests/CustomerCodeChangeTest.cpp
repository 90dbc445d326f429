/*
 * Renames customer codes through Change_Customer_Code, fed by a grid of name, old code and new
 * code, and looks at the tables afterwards. The setup leaves customers DCA and DCC, with DCA also
 * named in the customer columns of the party book. change() runs the rename inside a transaction
 * that it owns and commits only on success, so a refused rename is undone before the test counts
 * rows. rowsOf() and customerColumns() let the tests ask the same question of each customer
 * column.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Components/AMBSales/tests/CustomerFixture.h"
#include "Components/AMBSales/tests/PartyBook.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBSales::Customer;
using SalesTesting::CustomerTest;

class CustomerCodeChangeTest : public CustomerTest {
protected:
    void SetUpCase() override {
        saved("DCA", "Alpha");
        saved("DCC", "Gamma");
        SalesTesting::AddPartyRows(db(), SalesTesting::Party::Customer, "DCA", false);
    }

    // Renames the grid's pairs in one transaction of the caller, committed only on success.
    bool change(const std::vector<std::array<const char*, 3>>& rows, Customer& c) {
        // Row 0 is the header and one empty row follows the data, so three pairs need five rows.
        // Column 0 stays empty; the texts go to columns 1 to 3.
        GridModel::Grid grid(static_cast<int>(rows.size()) + 2, 4);
        for (size_t r = 0; r < rows.size(); ++r)
            for (int col = 0; col < 3; ++col) grid.setText(static_cast<int>(r) + 1, col + 1, rows[r][col]);
        // The grid holds codes without the company prefix: with DC here, "A" stands for customer
        // DCA.
        c.CompanyPrefix = "DC";
        c.Database = "POSTGRESQL";
        c.AdoConnectionObject = &db();
        c.GridName = &grid;
        // The rename works on the connection passed in, so the transaction has to be open before
        // the call. Returning early destroys it uncommitted, which takes back whatever rows were
        // already renamed.
        Db::Transaction callers(db());
        if (!c.Change_Customer_Code()) return false;
        callers.commit();
        return true;
    }

    // How many rows of a customer's column carry the code.
    int64_t rowsOf(const SalesTesting::PartyColumn& t, const std::string& code) {
        return count(t.table, std::string(t.column) + " = ?", {code});
    }
    // The customer's columns of the book.
    static std::vector<SalesTesting::PartyColumn> customerColumns() {
        std::vector<SalesTesting::PartyColumn> columns;
        // A null customerRow marks a column that is not a customer's; keeping it would make the
        // counts below fail.
        for (const SalesTesting::PartyColumn& c : SalesTesting::kPartyColumns)
            if (c.customerRow != nullptr) columns.push_back(c);
        return columns;
    }
};

TEST_P(CustomerCodeChangeTest, RowsRenameInTurnSoAFreedCodeCanBeTakenAgain) {
    Customer c;
    // The rows take effect from top to bottom: DCA becomes DCB, which frees DCA for the former
    // DCC. The third row has no name and does not make the call fail.
    ASSERT_TRUE(change({{"Alpha", "A", "B"}, {"Gamma", "C", "A"}, {"", "X", "Y"}}, c)) << c.ErrDesc();
    for (const SalesTesting::PartyColumn& t : customerColumns()) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(rowsOf(t, "DCB"), 1);
        // DCC was saved without rows in the other tables, so after it takes over DCA only
        // Customer_Master carries that code.
        EXPECT_EQ(rowsOf(t, "DCA"), std::string(t.table) == "Customer_Master" ? 1 : 0);
    }
    EXPECT_EQ(row("Customer_Master", "Customer_Code", "DCA")["Customer_Name"].toString(), "Gamma");
    EXPECT_EQ(count("Customer_Master", "Customer_Code = 'DCC'"), 0);
    const Db::Value stamp = row("Delivery_Master", "Customer_Code", "DCB")["Last_Update"];
    // The renamed delivery is stamped with today's date without a time of day, hence the
    // comparison with datePart().
    EXPECT_EQ(stamp.toDateTime(), Text::DateTime::now().datePart());
}

TEST_P(CustomerCodeChangeTest, RowsOfAVendorOrAccountWithTheSameCodeKeepIt) {
    db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_To, Receipt_To_Code) VALUES ('VR1', 'Vendor', 'DCA')");
    // The type decides whose code CustomerID is. Vendor and general entries are not the
    // customer's, and the upper-case type shows that letter case does not matter; a cash memo is
    // the customer's.
    db().execute("INSERT INTO PDC_Master (PDCNo, TransactionType, CustomerID) VALUES "
                 "('VP1', 'Vendor Payment', 'DCA'), ('VP2', 'VENDOR RECEIPT', 'DCA'), ('GR1', 'General Receipt', 'DCA'),"
                 " ('CM1', 'Cash Memo', 'DCA')");
    Customer c;
    ASSERT_TRUE(change({{"Alpha", "A", "B"}}, c)) << c.ErrDesc();
    // Two receipts carried DCA before the rename; the customer's own moved to DCB and VR1 is the
    // one left.
    EXPECT_EQ(count("Receipt_Master", "Receipt_To_Code = 'DCA'"), 1);
    EXPECT_EQ(row("Receipt_Master", "Receipt_No", "VR1")["Receipt_To_Code"].toString(), "DCA");
    // VP1, VP2 and GR1 keep the code, which makes three; CM1 and the customer's own row have
    // moved.
    EXPECT_EQ(count("PDC_Master", "CustomerID = 'DCA'"), 3);
    EXPECT_EQ(row("PDC_Master", "PDCNo", "CM1")["CustomerID"].toString(), "DCB");
    EXPECT_EQ(count("Customer_Price_List", "Customer_Code = 'DCB'"), 1);
    EXPECT_EQ(count("Item_Reservation", "Customer_Code = 'DCB'"), 1);
}

TEST_P(CustomerCodeChangeTest, ARefusedOrFailingRowLeavesEveryCodeAsItWas) {
    // The new customer B left an address behind under the number A's address has, so the rename
    // of the addresses fails after most tables were renamed.
    db().execute("INSERT INTO Customer_Address (Customer_Code, Address_Code) "
                 "SELECT 'DCB', Address_Code FROM Customer_Address WHERE Customer_Code = 'DCA'");
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> rows;
        const char* refusal;  // empty: the database's own text
    };
    // In "two rows to one code" the first row is valid by itself and takes DCD, so the second is
    // refused for a code that the same call has just used. The check on DCA below proves that the
    // first row is undone as well.
    const Case cases[] = {
        {"new code in use", {{"Alpha", "A", "C"}}, "This C code already in use"},
        {"same code", {{"Alpha", "A", "A"}}, "This A code already in use"},
        {"two rows to one code", {{"Alpha", "A", "D"}, {"Gamma", "C", "D"}}, "This D code already in use"},
        {"empty new code", {{"Alpha", "A", ""}}, "Invalid New Customer Code for A"},
        {"a failing step", {{"Alpha", "A", "B"}}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Customer c;
        EXPECT_FALSE(change(k.rows, c));
        if (*k.refusal) {
            EXPECT_EQ(c.ErrDesc(), k.refusal);
        } else {
            EXPECT_FALSE(c.ErrDesc().empty());
        }
        // This runs after every case, so a rename left half done would fail here and also spoil
        // the cases that follow.
        for (const SalesTesting::PartyColumn& t : customerColumns()) EXPECT_EQ(rowsOf(t, "DCA"), 1) << t.table;
        EXPECT_EQ(count("Customer_Master", "Customer_Code = 'DCC'"), 1);
    }
}

AMB_DATABASE_TEST_SUITE(CustomerCodeChangeTest);

}  // namespace
