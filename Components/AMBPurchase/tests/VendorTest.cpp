/*
 * Tests how Vendor validates, stores, updates and reads a row of Vendor_Master, down to the exact
 * error texts and the properties left behind. A test typically fills an object through card(),
 * runs an operation and checks the row through the fixture's own connection. The object works from
 * its connection string, except where a test lends it db() to reach uncommitted data. Error text
 * matters after a false return; a successful call can leave some behind too.
 */
#include "Components/AMBPurchase/Vendor.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"

namespace {

using AMBPurchase::Vendor;

const Text::DateTime kSaved = Text::DateTime::fromDateTime(2026, 5, 4, 9, 30, 0);

class VendorTest : public Invariants::BalancedTest {
protected:
    // Sets what validation asks for and leaves the optional properties empty, so a test can see
    // what emptiness does to a stored column.
    Vendor card(const std::string& code = "DCV001", const std::string& name = "Harbour Supplies") {
        Vendor v;
        v.ConnectionString = connectionString();
        v.CompanyPrefix = "DC";
        v.VendorCode = code;
        v.VendorName = name;
        v.VendorCountry = "Bahrain";
        v.CountryID = 17;
        v.VendorCurrencyCode = "USD";
        v.CurrencyCode = "USD";
        v.LastUpdate = kSaved;
        return v;
    }
    Db::Recordset vendorRow(const std::string& code) {
        return db().query("SELECT * FROM Vendor_Master WHERE Vendor_Code = ?", {code});
    }
    int64_t vendors() { return db().scalar("SELECT COUNT(*) FROM Vendor_Master").toInt64(); }
};

TEST_P(VendorTest, ValidationRefusesInItsOrderAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(Vendor&)> change;
        const char* refusal;
    };
    // The first four cases break two rules at once and expect the earlier rule's text, which pins
    // the order: code, name, country, vendor currency, currency.
    const Case cases[] = {
        {"code and name", [](Vendor& v) { v.VendorCode.clear(); v.VendorName.clear(); }, "Invalid Vendor Code."},
        {"name and country", [](Vendor& v) { v.VendorName.clear(); v.VendorCountry.clear(); }, "Invalid Vendor Name."},
        {"country", [](Vendor& v) { v.VendorCountry.clear(); v.CurrencyCode.clear(); }, "Invalid Vendor Country."},
        {"vendor currency", [](Vendor& v) { v.VendorCurrencyCode.clear(); v.CurrencyCode.clear(); },
         "Invalid Vendor Currency."},
        {"currency", [](Vendor& v) { v.CurrencyCode.clear(); }, "Invalid Currency."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (bool update : {false, true}) {
            Vendor v = card();
            k.change(v);
            EXPECT_FALSE(update ? v.Update_Vendor() : v.Create_Vendor());
            EXPECT_EQ(v.ErrDesc(), k.refusal);
        }
    }
    EXPECT_EQ(vendors(), 0);
    // Validation refuses an empty code but accepts one of blanks. This save adds a row, so it has
    // to follow the count of 0.
    Vendor blanks = card("   ");
    EXPECT_TRUE(blanks.Create_Vendor()) << blanks.ErrDesc();
}

TEST_P(VendorTest, CreateStoresEmptyOptionalsAsNullAndRefusesACodeInUse) {
    Vendor v = card();
    ASSERT_TRUE(v.Create_Vendor()) << v.ErrDesc();
    EXPECT_EQ(v.ErrDesc(), "Vendor Code does not exists");  // left by the existence check
    Db::Recordset stored = vendorRow("DCV001");
    for (const char* column : {"Vendor_Address", "Vendor_City", "Vendor_State", "Vendor_Postal", "Vendor_Phone",
                               "Vendor_Fax", "Vendor_Email", "Vendor_Contact_Name", "Vendor_Contact_Phone",
                               "Vendor_Payment_Type", "Vendor_Payment_Terms", "Vendor_Comments", "Currency_Name",
                               "AP_Account_No"})
        EXPECT_TRUE(stored[column].isNull()) << column;
    // Unlike the columns in the loop above, an empty symbol is stored as an empty string and not
    // as Null, so both the Null state and the text are checked.
    EXPECT_FALSE(stored["Currency_Symbol"].isNull());
    EXPECT_EQ(stored["Currency_Symbol"].toString(), "");
    EXPECT_EQ(stored["Company_Prefix"].toString(), "DC");
    EXPECT_DOUBLE_EQ(stored["Vendor_Balance"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored["Vendor_OB_Amount"].toDouble(), 0);
    EXPECT_EQ(stored["Last_Update"].toDateTime(), kSaved);

    // A second create under a used code must leave the first row as it is, which the stored name
    // shows.
    Vendor again = card("DCV001", "Someone Else");
    EXPECT_FALSE(again.Create_Vendor());
    EXPECT_EQ(again.ErrDesc(), "Vendor Code Already  Exists");
    EXPECT_EQ(vendorRow("DCV001")["Vendor_Name"].toString(), "Harbour Supplies");
}

TEST_P(VendorTest, UpdateKeepsWhatItIsNotGivenButClearsAnEmptiedAddress) {
    Vendor v = card();
    v.VendorAddress = "12 Harbour Road";
    v.CurrencySymbol = "$";
    v.APAccountNo = "DCHOLI2001";
    ASSERT_TRUE(v.Create_Vendor()) << v.ErrDesc();

    // This card has no address, currency symbol or payables account. The update turns the address
    // into Null and keeps the other two as stored.
    Vendor edit = card("DCV001", "Harbour Supplies Ltd");
    ASSERT_TRUE(edit.Update_Vendor()) << edit.ErrDesc();
    Db::Recordset stored = vendorRow("DCV001");
    EXPECT_EQ(stored["Vendor_Name"].toString(), "Harbour Supplies Ltd");
    EXPECT_TRUE(stored["Vendor_Address"].isNull());
    EXPECT_EQ(stored["Currency_Symbol"].toString(), "$");
    EXPECT_EQ(stored["AP_Account_No"].toString(), "DCHOLI2001");

    // An update doesn't add a missing vendor; the count stays at 1.
    Vendor missing = card("DCV404");
    EXPECT_FALSE(missing.Update_Vendor());
    EXPECT_EQ(missing.ErrDesc(), "Invalid Vendor");
    EXPECT_EQ(vendors(), 1);
}

TEST_P(VendorTest, GetVendorKeepsPropertiesWhoseColumnsHoldNothing) {
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name, Vendor_Fax, Vendor_City, Vendor_Balance, "
                 "Vendor_Discount, Vendor_OB_Amount) VALUES ('DCV002', 'Second', '', NULL, 0, NULL, NULL)");
    Vendor v;
    v.ConnectionString = connectionString();
    // Values the row doesn't hold, so that a kept property can be told from a loaded one. Text is
    // kept for both an empty string and Null; a Null discount keeps 7, a balance of 0 replaces 40,
    // and a Null opening amount turns 9 into 0.
    v.VendorFax = "first's fax";
    v.VendorCity = "first's city";
    v.VendorDiscount = 7;
    v.VendorOBAmount = 9;
    v.VendorBalance = 40;
    ASSERT_TRUE(v.Get_Vendor("DCV002")) << v.ErrDesc();
    EXPECT_EQ(v.VendorName, "Second");
    EXPECT_EQ(v.VendorFax, "first's fax");
    EXPECT_EQ(v.VendorCity, "first's city");
    EXPECT_DOUBLE_EQ(v.VendorDiscount, 7);
    EXPECT_DOUBLE_EQ(v.VendorBalance, 0);  // a number column is taken when not Null
    EXPECT_DOUBLE_EQ(v.VendorOBAmount, 0);  // always taken

    Vendor unknown;
    unknown.ConnectionString = connectionString();
    EXPECT_FALSE(unknown.Get_Vendor("DCV404"));
    EXPECT_EQ(unknown.ErrDesc(), "Invalid Vendor Code");
    // The code asked for is put into the property even when no vendor has it.
    EXPECT_EQ(unknown.VendorCode, "DCV404");
    EXPECT_FALSE(unknown.Get_Vendor(""));
    EXPECT_EQ(unknown.ErrDesc(), "Invalid Vendor Code.");
}

TEST_P(VendorTest, GetVendorThroughTheCallersConnectionSeesItsUncommittedRow) {
    Db::Transaction callers(db());
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name, AP_Account_No) VALUES ('DCV003', 'New', 'DCHOLI2001')");
    Vendor v;
    // With no connection string set, the caller's connection is the one way to the row, which its
    // open transaction has not committed.
    v.AdoConnectionObject = &db();
    ASSERT_TRUE(v.Get_Vendor("DCV003")) << v.ErrDesc();
    EXPECT_EQ(v.APAccountNo, "DCHOLI2001");
}

TEST_P(VendorTest, TheSmallQuestionsAnswerByTheirRules) {
    LedgerChecks::AddAccount(db(), "DCHOLI2001", "0");
    Vendor v = card();
    v.VendorDiscount = 2.5;
    ASSERT_TRUE(v.Create_Vendor());
    db().execute("UPDATE Vendor_Master SET Vendor_Balance = NULL");

    Vendor q = card();
    EXPECT_DOUBLE_EQ(q.Get_Vendor_Discount("DCV001"), 2.5);
    // An unknown vendor answers 0, which a caller can't tell from a stored discount of 0.
    EXPECT_DOUBLE_EQ(q.Get_Vendor_Discount("DCV404"), 0);
    q.VendorBalance = 3;
    EXPECT_TRUE(q.Get_Vendor_Balance("DCV001"));
    EXPECT_DOUBLE_EQ(q.VendorBalance, 3);  // a Null balance leaves the property
    EXPECT_FALSE(q.Get_Vendor_Balance("DCV404"));
    EXPECT_EQ(q.ErrDesc(), "Invalid Vendor Code.");
    db().execute("UPDATE Vendor_Master SET Vendor_Balance = 0");

    q.VendorCode = "DCV001";
    EXPECT_TRUE(q.Exist_Vendor());
    q.VendorCode = "DCV404";
    EXPECT_FALSE(q.Exist_Vendor());
    EXPECT_EQ(q.ErrDesc(), "Vendor Code does not exists");
    q.VendorCode.clear();
    EXPECT_FALSE(q.Exist_Vendor());
    EXPECT_EQ(q.ErrDesc(), "Invalid Vendor Code. ");

    q.APAccountNo = "DCHOLI2001";
    EXPECT_EQ(q.Get_AP_Account_Name(), "Account DCHOLI2001");
    q.APAccountNo = "DCHOLI9999";
    EXPECT_EQ(q.Get_AP_Account_Name(), "");
    EXPECT_EQ(q.ErrDesc(), "Invalid Account");

    Vendor unconnected;
    EXPECT_FALSE(unconnected.Get_Vendor_Balance("DCV001"));
    EXPECT_EQ(unconnected.ErrDesc(), "Invalid Connection string Property.");
    // The flag accepts -1, the numeric form of True in Visual Basic, and reads back as the word.
    unconnected.setAllowDeleteFlag("-1");
    EXPECT_EQ(unconnected.AllowDeleteFlag(), "True");
}

TEST_P(VendorTest, TwoUsersAddingOneCodeMakeOneRowAndOneRefusal) {
    Vendor first = card("DCV001", "First");
    Vendor second = card("DCV001", "Second");
    // Each flag is written by one thread and read after both joins, so they need no lock. The two
    // objects are not lent a shared connection either, since card() gives them just a connection
    // string.
    bool firstSaved = false, secondSaved = false;
    std::thread a([&] { firstSaved = first.Create_Vendor(); });
    std::thread b([&] { secondSaved = second.Create_Vendor(); });
    a.join();
    b.join();
    EXPECT_NE(firstSaved, secondSaved);
    // Which thread wins is left to chance, so the checks pick the loser's error and the winner's
    // name from the flags.
    EXPECT_EQ((firstSaved ? second : first).ErrDesc(), "Vendor Code Already  Exists");
    EXPECT_EQ(vendors(), 1);
    EXPECT_EQ(vendorRow("DCV001")["Vendor_Name"].toString(), firstSaved ? "First" : "Second");
}

AMB_DATABASE_TEST_SUITE(VendorTest);

}  // namespace
