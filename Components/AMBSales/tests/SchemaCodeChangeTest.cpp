// Every table the program's schema gives an item, customer or vendor code column: a change of the
// code reaches a row of each, whichever tables there are, without anyone listing them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace {

// Searches the schema catalog for tables with a given code column, puts a row with the old code
// into each, renames the code through the item, customer or vendor class, and counts the rows
// under both codes. changeEverywhere keeps that order and uses one table list for filling and for
// checking. Each test supplies a callback that sets up its class on the given grid and the test's
// connection and hands back success and error text.
bool named(const Schema::Column& column, const std::string& name) { return Text::UCase(column.name) == Text::UCase(name); }

// The schema's tables with a column of that name.
std::vector<const Schema::Table*> tablesWith(const std::string& column) {
    // Holds pointers into the catalog and no copies, so the catalog has to outlive the list.
    std::vector<const Schema::Table*> tables;
    for (const Schema::Table& table : Schema::catalog().tables())
        for (const Schema::Column& c : table.columns())
            if (named(c, column)) tables.push_back(&table);
    return tables;
}

// Matches the value to the column's type; a type without a case of its own gets the text.
Db::Value keyValue(Schema::ColumnType type) {
    switch (type) {
        case Schema::ColumnType::Integer: return int64_t{987654};
        case Schema::ColumnType::Double: return 987654.0;
        case Schema::ColumnType::DateTime: return Text::DateTime::fromDate(2026, 5, 1);
        default: return std::string("ZK987654");
    }
}

class SchemaCodeChangeTest : public Testing::DatabaseTest {
protected:
    // One row naming the code, its key columns given values no reference row holds.
    void addRowNaming(const Schema::Table& table, const std::string& column, const std::string& code) {
        std::string columns = column, marks = "?";
        Db::Params values{code};
        for (const Schema::Column& c : table.columns()) {
            // The code column is already in the list, and naming it twice would make the INSERT
            // fail. An identity column gets its number from the database.
            if (named(c, column) || c.type == Schema::ColumnType::Identity) continue;
            const auto& key = table.primaryKeyColumns();
            // Columns outside the key are left out, so they must accept Null or have a default for
            // the row to go in.
            if (std::find(key.begin(), key.end(), c.name) == key.end()) continue;
            columns += ", " + c.name;
            marks += ", ?";
            values.push_back(keyValue(c.type));
        }
        db().execute("INSERT INTO " + table.name() + " (" + columns + ") VALUES (" + marks + ")", values);
    }

    // Renames 1001 to 2001 through the change of codes window's grid, in one transaction.
    void rename(const std::function<bool(GridModel::Grid&, std::string&)>& change) {
        // Row 0 is the heading. Row 1 holds a name, the old code and the new code, both without
        // the DC prefix that the tables store.
        GridModel::Grid grid(2, 4);
        grid.setText(1, 1, "Acme");
        grid.setText(1, 2, "1001");
        grid.setText(1, 3, "2001");
        Db::Transaction transaction(db());
        std::string failure;
        // A failure leaves this helper before the commit, so the transaction rolls back.
        // changeEverywhere still goes on to its checks, which then fail table by table.
        ASSERT_TRUE(change(grid, failure)) << failure;
        transaction.commit();
    }

    void expectEveryTableRenamed(const std::string& column, const std::vector<const Schema::Table*>& tables) {
        for (const Schema::Table* table : tables) {
            SCOPED_TRACE(table->name() + "." + column);
            const auto rows = [&](const char* code) {
                return db().scalar("SELECT COUNT(*) FROM " + table->name() + " WHERE " + column + " = ?",
                                   {std::string(code)})
                    .toInt64();
            };
            EXPECT_EQ(rows("DC1001"), 0);
            EXPECT_GE(rows("DC2001"), 1);
        }
    }

    void changeEverywhere(const std::string& column, const std::function<bool(GridModel::Grid&, std::string&)>& change) {
        const std::vector<const Schema::Table*> tables = tablesWith(column);
        // Guards against an empty or very short list, with which the loops below would pass while
        // testing next to nothing.
        ASSERT_GT(tables.size(), 5u);
        for (const Schema::Table* table : tables) addRowNaming(*table, column, "DC1001");
        rename(change);
        expectEveryTableRenamed(column, tables);
    }
};

TEST_P(SchemaCodeChangeTest, AnItemsNewCodeReachesEveryTableWithAnItemCode) {
    changeEverywhere("Item_Code", [&](GridModel::Grid& grid, std::string& failure) {
        AMBInventory::Item item;
        item.setCompanyPrefix("DC");
        item.GridName = &grid;
        // This is the connection on which rename opened its transaction, so the change of codes is
        // committed or undone with it.
        item.AdoConnectionObject = &db();
        const bool done = item.Change_Item_Code();
        failure = item.ErrDesc();
        return done;
    });
}

TEST_P(SchemaCodeChangeTest, ACustomersNewCodeReachesEveryTableWithACustomerCode) {
    changeEverywhere("Customer_Code", [&](GridModel::Grid& grid, std::string& failure) {
        AMBSales::Customer customer;
        customer.CompanyPrefix = "DC";
        customer.GridName = &grid;
        customer.AdoConnectionObject = &db();
        const bool done = customer.Change_Customer_Code();
        failure = customer.ErrDesc();
        return done;
    });
}

TEST_P(SchemaCodeChangeTest, AVendorsNewCodeReachesEveryTableWithAVendorCode) {
    // The column name is the only link to the schema: a new table with a Vendor_Code column, in
    // whatever case, joins the test by itself, while a vendor code kept under another name stays
    // outside it.
    changeEverywhere("Vendor_Code", [&](GridModel::Grid& grid, std::string& failure) {
        AMBPurchase::Vendor vendor;
        vendor.CompanyPrefix = "DC";
        vendor.GridName = &grid;
        vendor.AdoConnectionObject = &db();
        const bool done = vendor.Change_Vendor_Code();
        failure = vendor.ErrDesc();
        return done;
    });
}

AMB_DATABASE_TEST_SUITE(SchemaCodeChangeTest);

}  // namespace
