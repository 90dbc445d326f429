/*
 * Checks that Item::Change_Item_Code carries a new item code into the seeded tables that hold it,
 * and that a refused change leaves the item codes as they were. The changes are handed over as
 * grid rows, and the item works on the fixture's own connection. The caller owns the transaction:
 * it commits when the method returns true and rolls back otherwise, which is what undoes rows
 * changed before a later one failed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBInventory/tests/ItemFixture.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBInventory::Item;

class ItemCodeChangeTest : public ItemTesting::ItemFixture {
protected:
    // Two items are needed so that a new code can collide with one in use. Only DCPEN gets an
    // alias, a vendor code and document lines, so those tables hold a single code to compare.
    void SetUpCase() override {
        for (const char* code : {"DCPEN", "DCINK"}) {
            addItem(code, code);
            addUnit(code, {});
        }
        db().execute("INSERT INTO Item_Alias (Item_Alias_Name, Item_Code) VALUES ('Quill', 'DCPEN')");
        db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Vendor_Item_Code) VALUES ('DCV001', 'DCPEN', 'HB-7')");
        db().execute("INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Item_Code) VALUES ('DCHOINV1', 1, 'DCPEN')");
        db().execute("INSERT INTO Purchase_Log (Item_Code, Total_Purchase_Qty) VALUES ('DCPEN', 10)");
        db().execute("INSERT INTO Cash_Purchase_Detail (Cash_Pur_Inv_No, SL_No, Item_Code) VALUES ('DCHOCP1', 1, 'DCPEN')");
    }
    // Runs the change of the listed rows (name, current code, new code) in one transaction.
    bool change(const std::vector<std::vector<std::string>>& rows, std::string& error) {
        // The grid already has one row, so the changes follow it, and the first of the four
        // columns stays blank.
        GridModel::Grid grid(1, 4);
        for (const auto& row : rows) grid.appendRow({"", row[0], row[1], row[2]});
        Item item;
        // The rows carry codes without the company prefix; with DC set, PEN stands for DCPEN.
        item.setCompanyPrefix("DC");
        item.GridName = &grid;
        item.AdoConnectionObject = &db();
        // The transaction has to be on the same connection as the item, or the rollback would not
        // reach its updates.
        Db::Transaction transaction(db());
        const bool changed = item.Change_Item_Code();
        changed ? transaction.commit() : transaction.rollback();
        error = item.ErrDesc();
        return changed;
    }
    std::vector<std::string> codesIn(const char* table) {
        std::vector<std::string> codes;
        // Sorting makes the comparison independent of the order in which the engine returns rows.
        // Duplicates are kept.
        const Db::Recordset rows = db().query(std::string("SELECT Item_Code FROM ") + table + " ORDER BY Item_Code");
        for (size_t r = 0; r < rows.recordCount(); ++r) codes.push_back(rows.at(r, size_t{0}).toString());
        return codes;
    }
};

TEST_P(ItemCodeChangeTest, ChangesEveryTableOrNothing) {
    using Codes = std::vector<std::string>;
    // A row with an empty name ends the list, so INK is not changed although its row is valid, and
    // the call still succeeds. A swap fails because each row is checked against the codes in use
    // at that moment. In "second row fails", DCPEN has already become DCNIB when the second row
    // finds NIB taken, and the rollback restores it. An unknown old code changes nothing and is no
    // error.
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        bool result;
        const char* error;
        Codes items;
    } cases[] = {
        {"first name empty", {{"", "PEN", "NIB"}, {"Ink", "INK", "BOTTLE"}}, true, "", {"DCINK", "DCPEN"}},
        {"new equals old", {{"Pen", "PEN", "PEN"}}, false, "This PEN code already in use", {"DCINK", "DCPEN"}},
        {"swap", {{"Pen", "PEN", "INK"}, {"Ink", "INK", "PEN"}}, false, "This INK code already in use",
         {"DCINK", "DCPEN"}},
        {"second row fails", {{"Pen", "PEN", "NIB"}, {"Ink", "INK", "NIB"}}, false, "This NIB code already in use",
         {"DCINK", "DCPEN"}},
        {"empty new code", {{"Pen", "PEN", ""}}, false, "Invalid New Item Code", {"DCINK", "DCPEN"}},
        {"unknown old code", {{"Nib", "NIB", "NEWNIB"}}, true, "", {"DCINK", "DCPEN"}},
    };
    // The cases share one set of data, which works because each ends with both original codes in
    // place.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::string error;
        EXPECT_EQ(change(k.rows, error), k.result);
        EXPECT_EQ(error, k.error);
        EXPECT_EQ(codesIn("Item_Master"), k.items);
    }
}

TEST_P(ItemCodeChangeTest, AliasesVendorItemsAndDocumentLinesFollowTheNewCode) {
    std::string error;
    ASSERT_TRUE(change({{"Pen", "PEN", "BIRO"}}, error)) << error;
    for (const char* table : {"Item_Master", "Item_Detail"})
        EXPECT_EQ(codesIn(table), (std::vector<std::string>{"DCBIRO", "DCINK"})) << table;
    for (const char* table : {"Item_Alias", "Vendor_Items", "Sales_Invoice_Detail", "Purchase_Log", "Cash_Purchase_Detail"}) {
        EXPECT_EQ(codesIn(table), std::vector<std::string>{"DCBIRO"}) << table;
    }
    // The change also stamps the alias with the current date, without a time of day.
    EXPECT_EQ(db().scalar("SELECT Last_Update FROM Item_Alias").toDateTime(), Text::DateTime::now().datePart());
}

AMB_DATABASE_TEST_SUITE(ItemCodeChangeTest);

}  // namespace
