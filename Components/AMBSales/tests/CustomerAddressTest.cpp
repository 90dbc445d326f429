/*
 * Checks customer delivery addresses at two levels. The plain tests use the in-memory
 * CustomerAddresses list, found by position from 1 or by key. The database tests store rows with
 * Create_Address, then read one back into Address with Get_Address or all of a customer's into
 * Addresses with Get_Addresses. Empty and Null texts are treated differently on each path, and
 * much of the checking is about that.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Components/AMBSales/CustomerAddress.h"
#include "Components/AMBSales/tests/CustomerFixture.h"

namespace {

using AMBSales::Customer;
using AMBSales::CustomerAddresses;
using SalesTesting::CustomerTest;

// Varies just the description and the lookup key. An empty sKey means no key, so several such
// entries can stand side by side and are reached by position.
CustomerAddresses::Entry add(CustomerAddresses& list, const std::string& desc, const std::string& sKey = {}) {
    return list.Add("k", "DCC001", 1, desc, "", "", "", "", 0, "", "", "", "", "", "DC", "", sKey);
}

TEST(CustomerAddressesTest, KeysFindEntriesAndADuplicateKeyAddsNothing) {
    CustomerAddresses list;
    add(list, "Yard", "Y");
    // The refused entry must not take a place either, which the count of 3 below confirms.
    EXPECT_THROW(add(list, "Other yard", "Y"), std::invalid_argument);
    add(list, "Shop");
    add(list, "Office");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item("Y").AddressDesc, "Yard");
    EXPECT_EQ(list.Item(2).AddressDesc, "Shop");
    EXPECT_EQ(list.Item(3).AddressDesc, "Office");
    EXPECT_THROW(list.Item(4), std::out_of_range);
    EXPECT_THROW(list.Item("Z"), std::out_of_range);

    list.Remove("Y");
    // Positions close up after a removal: with Yard gone, Shop is 1 and Office is 2, so this
    // removes Office. Before the removal by key, 2 was Shop.
    list.Remove(2);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1).AddressDesc, "Shop");
    EXPECT_THROW(list.Item("Y"), std::out_of_range);
}

// Compares differences, because the counter is shared and other tests may have drawn from it. The
// +2 also shows that making the empty list draws no number.
TEST(CustomerAddressesTest, EveryAddressMadeDrawsTheNextDebugNumber) {
    const AMBSales::CustomerAddress first;
    const AMBSales::CustomerAddress second;
    CustomerAddresses list;
    const auto third = add(list, "Yard");
    EXPECT_EQ(second.ClassDebugID(), first.ClassDebugID() + 1);
    EXPECT_EQ(third->ClassDebugID(), first.ClassDebugID() + 2);
}

class CustomerDeliveryAddressTest : public CustomerTest {
protected:
    // The customer code goes on the Address, where Create_Address takes it from. The reading
    // methods use the Customer's own CustomerCode instead, so those tests set that.
    Customer withAddress(const std::string& customer, const std::string& code, const std::string& desc,
                         const std::string& city) {
        Customer c;
        c.ConnectionString = connectionString();
        c.LastUpdate = SalesTesting::kSaved;
        c.Address->CustomerCode = customer;
        c.Address->AddressCode = code;
        c.Address->AddressDesc = desc;
        c.Address->CompanyPrefix = "DC";
        c.Address->CustomerCity = city;
        c.Address->CustomerFax = "17 000 111";
        c.Address->CountryName = "Bahrain";
        c.Address->CountryID = 17;
        return c;
    }
    // Needs both codes, since two customers can each have an address "1".
    Db::Recordset addressRow(const std::string& customer, const std::string& code) {
        return db().query("SELECT * FROM Customer_Address WHERE Customer_Code = ? AND Address_Code = ?", {customer, code});
    }
};

TEST_P(CustomerDeliveryAddressTest, CreateAddsAPairOnceAndThenChangesIt) {
    Customer first = withAddress("DCC001", "1", "Yard", "Manama");
    ASSERT_TRUE(first.Create_Address()) << first.ErrDesc();
    // The same pair again, now with empty texts: the stored Yard and Manama are overwritten, so
    // for a save empty means clear and not keep.
    Customer again = withAddress("DCC001", "1", "", "");
    ASSERT_TRUE(again.Create_Address()) << again.ErrDesc();

    EXPECT_EQ(count("Customer_Address"), 1);
    Db::Recordset stored = addressRow("DCC001", "1");
    EXPECT_FALSE(stored["Address_Desc"].isNull());  // an empty description is stored as it is
    EXPECT_EQ(stored["Address_Desc"].toString(), "");
    EXPECT_TRUE(stored["Customer_City"].isNull());  // other empty texts as Null
    EXPECT_EQ(stored["Customer_Country"].toString(), "Bahrain");
    EXPECT_EQ(stored["Country_ID"].toInt(), 17);
    EXPECT_EQ(stored["Last_Update"].toDateTime(), SalesTesting::kSaved);
}

TEST_P(CustomerDeliveryAddressTest, GetAddressLoadsOnlyTheCustomersOwnAddress) {
    ASSERT_TRUE(withAddress("DCC001", "1", "Yard", "").Create_Address());
    ASSERT_TRUE(withAddress("DCC002", "2", "Other's", "Riffa").Create_Address());

    Customer c;
    c.ConnectionString = connectionString();
    c.CustomerCode = "DCC001";
    c.Address->CustomerCity = "kept";
    ASSERT_TRUE(c.Get_Address("1")) << c.ErrDesc();
    EXPECT_EQ(c.Address->AddressDesc, "Yard");
    EXPECT_EQ(c.Address->CustomerCity, "kept");  // a Null column leaves the property
    EXPECT_EQ(c.Address->CustomerFax, "17 000 111");
    EXPECT_EQ(c.Address->CountryName, "");       // not read back

    // Address 2 exists but belongs to DCC002. The refusal leaves the address loaded before it
    // untouched.
    EXPECT_FALSE(c.Get_Address("2"));
    EXPECT_EQ(c.ErrDesc(), "Address 2 Does Not Exist For This Customer");
    EXPECT_EQ(c.Address->AddressDesc, "Yard");
}

// The rows are added as 2, then 1, and expected back in order of their code.
TEST_P(CustomerDeliveryAddressTest, GetAddressesLoadsTheCustomersRowsAfreshEachTime) {
    ASSERT_TRUE(withAddress("DCC001", "2", "Shop", "").Create_Address());  // Null city reads as ""
    ASSERT_TRUE(withAddress("DCC001", "1", "Yard", "Manama").Create_Address());
    ASSERT_TRUE(withAddress("DCC002", "1", "Other's", "").Create_Address());

    Customer c;
    c.ConnectionString = connectionString();
    c.CustomerCode = "DCC001";
    // The second pass would find 4 entries if the list were not emptied before loading.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(c.Get_Addresses()) << c.ErrDesc();
        ASSERT_EQ(c.Addresses->Count(), 2);
        EXPECT_EQ(c.Addresses->Item(1).AddressDesc, "Yard");
        EXPECT_EQ(c.Addresses->Item(1).Key, "1");
        EXPECT_EQ(c.Addresses->Item(1).CustomerCity, "Manama");
        EXPECT_EQ(c.Addresses->Item(2).AddressDesc, "Shop");
        // Yard's Manama was loaded just before, so an empty city here shows that a Null doesn't
        // carry over the previous row's value, unlike in Get_Address.
        EXPECT_EQ(c.Addresses->Item(2).CustomerCity, "");
        EXPECT_EQ(c.Address->AddressDesc, "Shop");  // the last one loaded
    }
}

AMB_DATABASE_TEST_SUITE(CustomerDeliveryAddressTest);

}  // namespace
