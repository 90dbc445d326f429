/*
 * Covers what creating and updating a customer writes to the database. Create_Customer adds a row,
 * or edits the one that has the code, and clears optional fields left empty; Update_Customer
 * changes only an existing row and keeps most of what it is not given. The tests use card() for a
 * customer with the required fields only, change a few properties, save, and read the row back.
 * They also follow the effects on other tables, namely the balance rows of the other branches and
 * the customer name copied into documents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Components/AMBSales/tests/CustomerFixture.h"

namespace {

using AMBSales::Customer;
using SalesTesting::CustomerTest;

class CustomerRecordTest : public CustomerTest {};

TEST_P(CustomerRecordTest, ValidationRefusesInItsOrderAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(Customer&)> change;
        const char* refusal;
    };
    // Most cases spoil two fields, and the expected text belongs to the one that is checked first.
    // With code and name both empty, for example, the code is reported, so a changed order of the
    // checks would show here.
    const Case cases[] = {
        {"no connection", [](Customer& c) { c.ConnectionString.clear(); c.CustomerCode.clear(); },
         "Invalid Connection string Property."},
        {"code and name", [](Customer& c) { c.CustomerCode.clear(); c.CustomerName.clear(); }, "Invalid Customer Code."},
        {"name", [](Customer& c) { c.CustomerName.clear(); c.CurrencyCode.clear(); }, "Invalid Customer Name."},
        {"both currencies", [](Customer& c) { c.CustomerCurrencyCode.clear(); c.CurrencyCode.clear(); },
         "Invalid Customer Currency."},
        {"currency", [](Customer& c) { c.CurrencyCode.clear(); }, "Invalid Currency."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Creating and updating must refuse with the same text in the same order; a new card for
        // each attempt keeps an earlier message from being read as this one's.
        for (bool update : {false, true}) {
            Customer c = card();
            k.change(c);
            EXPECT_FALSE(update ? c.Update_Customer() : c.Create_Customer());
            EXPECT_EQ(c.ErrDesc(), k.refusal);
        }
    }
    EXPECT_EQ(count("Customer_Master"), 0);

    Customer blanks = card();
    blanks.CustomerName = "  ";  // blanks are not empty
    EXPECT_TRUE(blanks.Create_Customer()) << blanks.ErrDesc();
}

TEST_P(CustomerRecordTest, EveryOtherBranchOfTheCompanyGetsOneBalanceRow) {
    saved("DCC001");
    EXPECT_EQ(count("Customer_Master_Balance"), 0);  // the company's only branch is the caller's

    addBranch("BR");
    addBranch("BS");
    // A branch of company XY, which must not get a balance row for a customer of DC.
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, HO_Flag) VALUES ('XY', 'BT', 0)");
    saved("DCC002");
    // Saving again must not add balance rows: BR and BS have one each, so the count stays at two.
    saved("DCC002");
    EXPECT_EQ(count("Customer_Master_Balance", "Customer_Code = 'DCC002'"), 2);
    EXPECT_EQ(count("Customer_Master_Balance", "Customer_Code = 'DCC002' AND Branch_Prefix IN ('BR', 'BS') "
                                               "AND Company_Prefix = 'DC'"),
              2);

    Customer fromBranch = card("DCC002");
    fromBranch.BranchPrefix = "BR";
    ASSERT_TRUE(fromBranch.Create_Customer()) << fromBranch.ErrDesc();
    // Seen from BR the other branches are HO and BS. BS already has its row, so only HO is added,
    // and the row of BR from the earlier saves stays: three in all.
    EXPECT_EQ(count("Customer_Master_Balance", "Customer_Code = 'DCC002'"), 3);
    EXPECT_EQ(count("Customer_Master_Balance", "Customer_Code = 'DCC002' AND Branch_Prefix = 'HO'"), 1);
}

TEST_P(CustomerRecordTest, CreatingAnExistingCodeEditsItsRowAndCarriesTheNameIntoItsDocuments) {
    saved("DCC001", "Old Name");
    // The second invoice belongs to DCC002 and is there to show that the new name reaches only the
    // documents of the customer being saved.
    db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Customer_Code, Customer_Name, Processed_Flag) "
                 "VALUES ('DCHOINV1', 'DCC001', 'Old Name', 1), ('DCHOINV2', 'DCC002', 'Other', 0)");
    db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Customer_Code, Customer_Name) "
                 "VALUES ('DCHOREC1', 'DCC001', 'Old Name')");
    db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Customer_Code, Customer_Name) "
                 "VALUES ('DCHOREC1', 'DCC001', 'Old Name'), ('DCHOREC1', 'dcc001', 'Old Name')");

    Customer again = card("DCC001", "New Name");
    // The other company prefix must be ignored for an existing customer; the stored row is
    // expected to keep DC.
    again.CompanyPrefix = "XY";
    ASSERT_TRUE(again.Create_Customer()) << again.ErrDesc();

    EXPECT_EQ(count("Customer_Master"), 1);
    Db::Recordset stored = customerRow("DCC001");
    EXPECT_EQ(stored["Company_Prefix"].toString(), "DC");
    EXPECT_EQ(stored["Customer_Name"].toString(), "New Name");
    EXPECT_EQ(row("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1")["Customer_Name"].toString(), "New Name");
    EXPECT_EQ(row("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV2")["Customer_Name"].toString(), "Other");
    EXPECT_EQ(row("AR_Adjustment_Master", "Adj_Document_No", "DCHOREC1")["Customer_Name"].toString(), "New Name");
    // Codes compare without letter case, so both detail rows are this customer's.
    EXPECT_EQ(count("AR_Adjustment_Detail", "Customer_Name = 'New Name'"), 2);
}

TEST_P(CustomerRecordTest, CreateStoresEmptyTextsAsNullAndUpdateKeepsWhatItIsNotGiven) {
    // Pairs a column with the property that fills it, through a pointer to member, so one loop can
    // set and check all of them.
    struct Field {
        const char* column;
        std::string Customer::*property;
    };
    const Field optional[] = {
        {"Customer_City", &Customer::CustomerCity},
        {"Customer_State", &Customer::CustomerState},
        {"Customer_Postal", &Customer::CustomerPostal},
        {"Customer_Phone", &Customer::CustomerPhone},
        {"Customer_Fax", &Customer::CustomerFax},
        {"Customer_Email", &Customer::CustomerEmail},
        {"Customer_Contact_Name", &Customer::CustomerContactName},
        {"Customer_Contact_Phone", &Customer::CustomerContactPhone},
        {"Customer_Payment_Type", &Customer::CustomerPaymentType},
        {"Customer_Payment_Terms", &Customer::CustomerPaymentTerms},
        {"Currency_Name", &Customer::CurrencyName},
        {"Employee_ID", &Customer::EmployeeID},
        {"Sales_Person_Name", &Customer::SalesPersonName},
        {"Customer_Grade", &Customer::Grade},
        {"Customer_Contact_Designation", &Customer::ContactDesignation},
        {"Customer_Contact_Site", &Customer::ContactSite},
        {"Customer_Contact_Remarks", &Customer::ContactRemarks},
        {"customer_owner_name", &Customer::OwnerName},
        {"Customer_Owner_CPRNo", &Customer::OwnerCPRNo},
        {"Customer_CRNo", &Customer::CustomerCRNo},
        {"AR_Account_No", &Customer::ARAccountNo},
        {"Customer_Address", &Customer::CustomerAddress},
    };
    Customer full = card();
    // Each value contains its own column name, so two properties written to each other's columns
    // would be noticed.
    for (const Field& f : optional) full.*f.property = std::string("v ") + f.column;
    full.CustomerComments = "Pays late";
    ASSERT_TRUE(full.Create_Customer()) << full.ErrDesc();
    EXPECT_EQ(customerRow("DCC001")["Currency_Symbol"].toString(), "$");  // from the currency's row

    // This card sets none of the optional fields, so every value found after the update must come
    // from the first save.
    Customer edit = card();
    ASSERT_TRUE(edit.Update_Customer()) << edit.ErrDesc();
    Db::Recordset kept = customerRow("DCC001");
    for (const Field& f : optional) EXPECT_EQ(kept[f.column].toString(), std::string("v ") + f.column) << f.column;
    // The comments are the exception to keeping: an update writes them even when empty, and as
    // empty text, not as null.
    EXPECT_FALSE(kept["Customer_Comments"].isNull());
    EXPECT_EQ(kept["Customer_Comments"].toString(), "");

    Customer bare = card();
    bare.CurrencyCode = "XYZ";  // no such currency: the symbol is the caller's, empty here
    ASSERT_TRUE(bare.Create_Customer()) << bare.ErrDesc();
    Db::Recordset cleared = customerRow("DCC001");
    for (const Field& f : optional) {
        // AR_Account_No is stored as empty text where the other optional columns become null. Code
        // that looks for a customer without an account of its own has to allow for that.
        const bool emptyText = std::string(f.column) == "AR_Account_No";
        EXPECT_EQ(cleared[f.column].isNull(), !emptyText) << f.column;
        EXPECT_EQ(cleared[f.column].toString(), "") << f.column;
    }
    // Here creating and updating differ: with no comments given, creating stores null while the
    // update above stored empty text.
    EXPECT_TRUE(cleared["Customer_Comments"].isNull());
    EXPECT_FALSE(cleared["Currency_Symbol"].isNull());
    EXPECT_EQ(cleared["Currency_Symbol"].toString(), "");
}

TEST_P(CustomerRecordTest, TheAddressFlagChoosesWhichAddressFormCreateStores) {
    // Both rounds save the same customer, so the second must also clear the four parts that the
    // first stored. The order matters for the update further down, which expects the free text of
    // the last round to be there.
    for (bool structured : {true, false}) {
        SCOPED_TRACE(structured ? "structured" : "free text");
        Customer c = card();
        c.CustomerAddressFlag = structured;
        c.CustomerAddress = "12 Harbour Road";
        c.CustomerFlatNo = "Flat 4";
        c.CustomerBuilding = "Bldg 9";
        c.CustomerBlock = "Block 3";
        c.CustomerRoad = "Road 11";
        ASSERT_TRUE(c.Create_Customer()) << c.ErrDesc();
        Db::Recordset stored = customerRow("DCC001");
        EXPECT_EQ(stored["Customer_AddressFlag"].toBool(), structured);
        // The two forms exclude each other: with the flag set the free text is null, and without
        // it the four parts are.
        EXPECT_EQ(stored["Customer_Address"].isNull(), structured);
        for (const char* part : {"Customer_FlatNo", "Customer_Building", "Customer_Block", "Customer_Road"})
            EXPECT_EQ(stored[part].isNull(), !structured) << part;
    }
    // An update writes whichever parts it is given and clears neither form.
    Customer edit = card();
    edit.CustomerAddressFlag = true;
    edit.CustomerRoad = "Road 12";
    // Afterwards the row holds both forms, the old free text and the new road, with the flag now
    // saying structured. The flag alone therefore tells which form is meant.
    ASSERT_TRUE(edit.Update_Customer()) << edit.ErrDesc();
    Db::Recordset stored = customerRow("DCC001");
    EXPECT_EQ(stored["Customer_Address"].toString(), "12 Harbour Road");
    EXPECT_EQ(stored["Customer_Road"].toString(), "Road 12");
    EXPECT_TRUE(stored["Customer_AddressFlag"].toBool());
}

TEST_P(CustomerRecordTest, WithoutAnEmployeeTheSalesPersonIsNotStored) {
    Customer none = card("DCC001");
    // A name without an EmployeeID is dropped, so the column must be null although a name was
    // given.
    none.SalesPersonName = "Huda";
    ASSERT_TRUE(none.Create_Customer()) << none.ErrDesc();
    EXPECT_TRUE(customerRow("DCC001")["Employee_ID"].isNull());
    EXPECT_TRUE(customerRow("DCC001")["Sales_Person_Name"].isNull());

    Customer employee = card("DCC002");
    employee.EmployeeID = "E7";
    ASSERT_TRUE(employee.Create_Customer()) << employee.ErrDesc();
    EXPECT_FALSE(customerRow("DCC002")["Sales_Person_Name"].isNull());
    // With an employee but no name, the name is stored as empty text. Null in this column thus
    // means that no employee was set.
    EXPECT_EQ(customerRow("DCC002")["Sales_Person_Name"].toString(), "");
}

TEST_P(CustomerRecordTest, UpdateOfAnUnknownCodeAddsNothingAndTheFailureTextStays) {
    Customer c = card("DCC404");
    // Unlike creating, updating does not add a missing customer.
    EXPECT_FALSE(c.Update_Customer());
    EXPECT_EQ(c.ErrDesc(), "Customer Code Does Not Exists");
    EXPECT_EQ(count("Customer_Master"), 0);
    ASSERT_TRUE(c.Create_Customer());
    // A later success does not clear the text of an earlier failure. Whether a call worked must be
    // read from its return value, not from an empty ErrDesc().
    EXPECT_EQ(c.ErrDesc(), "Customer Code Does Not Exists");
}

TEST_P(CustomerRecordTest, TwoUsersCreatingOneCodeMakeOneRow) {
    // On SQLite the one write lock already puts two programs one after the other, and this
    // program refuses a second writer of its own at once.
    if (engine() == Testing::Engine::SQLite) GTEST_SKIP() << "two writers need two programs";
    // Both objects are built before the threads start and share nothing but the database; each
    // opens its own connection from the string.
    Customer first = card("DCC001", "First");
    Customer second = card("DCC001", "Second");
    // Each flag is written by one thread and read only after both joins, so no lock is needed.
    bool firstSaved = false, secondSaved = false;
    std::thread a([&] { firstSaved = first.Create_Customer(); });
    std::thread b([&] { secondSaved = second.Create_Customer(); });
    a.join();
    b.join();
    // Both calls must succeed: the one that comes second has to find the first one's row and edit
    // it, not fail on a duplicate key.
    EXPECT_TRUE(firstSaved) << first.ErrDesc();
    EXPECT_TRUE(secondSaved) << second.ErrDesc();
    EXPECT_EQ(count("Customer_Master"), 1);
    const std::string name = customerRow("DCC001")["Customer_Name"].toString();
    // Either name is right, because the order of the two threads is not fixed and the later save
    // overwrites the name.
    EXPECT_TRUE(name == "First" || name == "Second") << name;
}

AMB_DATABASE_TEST_SUITE(CustomerRecordTest);

}  // namespace
