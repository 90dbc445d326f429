// A saved document processed by another user meanwhile has left its temporary number: a save of
// that number from the first user's window must be refused for every kind of sales document, with
// nothing written, rather than store a second document beside the processed one; the number it was
// processed under is found from the temporary one.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::MasterSave;

class DocumentResaveTest : public Testing::DatabaseTest {
protected:
    int64_t count(const std::string& table, const char* column, const std::string& number) {
        return db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = ?", {number}).toInt64();
    }
};

TEST_P(DocumentResaveTest, AnUpdateOfANumberProcessedMeanwhileIsRefusedForEveryKind) {
    const AMBSystem::DocumentTables kinds[] = {AMBSales::SalesOrderTables,    AMBSales::DeliveryTables,
                                               AMBSales::DirectDeliveryTables, AMBSales::CashMemoTables,
                                               AMBSales::SalesInvoiceTables,   AMBSales::SalesReturnTables};
    const auto stamp = Text::DateTime::fromDate(2026, 5, 4);
    for (const AMBSystem::DocumentTables& t : kinds) {
        SCOPED_TRACE(t.master);
        const std::string temporary = "DCHOXXXTMP7";
        const std::string final = "DCHOXXX7";
        auto master = [&] {
            AMBSystem::RowWriter row;
            row.set("Company_Prefix", "DC").set("Branch_Prefix", "HO").set("Last_Update", stamp);
            return row;
        };
        AMBSystem::SaveDocumentMaster(db(), t, master(), temporary, 7, MasterSave::New);
        AMBSystem::RowWriter line;
        line.set(t.numberColumn, temporary).set("SL_No", int64_t{1}).insert(db(), t.detail);
        // Saved again in the same window: rewritten in place, its lines left for the save to write.
        AMBSystem::SaveDocumentMaster(db(), t, master(), temporary, 7, MasterSave::Update);
        EXPECT_EQ(count(t.master, t.numberColumn, temporary), 1);
        EXPECT_EQ(count(t.detail, t.numberColumn, temporary), 0);
        line.insert(db(), t.detail);

        // Processed in another window: the row and its line carry the final number.
        AMBSystem::RenumberDocument(db(), t, temporary, final, 7, stamp);
        try {
            AMBSystem::SaveDocumentMaster(db(), t, master(), temporary, 7, MasterSave::Update);
            ADD_FAILURE() << "the update of a number no longer stored was taken";
        } catch (const std::runtime_error& refused) {
            EXPECT_EQ(refused.what(), AMBSystem::DocumentGoneText(temporary));
        }
        EXPECT_EQ(count(t.master, t.numberColumn, temporary), 0);
        EXPECT_EQ(count(t.master, t.numberColumn, final), 1);
        EXPECT_EQ(count(t.detail, t.numberColumn, final), 1);
        // The window can still find what became of it.
        EXPECT_EQ(AMBSystem::ProcessedNumberOf(db(), t, temporary), final);
    }
}

AMB_DATABASE_TEST_SUITE(DocumentResaveTest);

}  // namespace
