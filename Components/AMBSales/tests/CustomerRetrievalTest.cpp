#include <gtest/gtest.h>

#include "Components/AMBSales/tests/CustomerFixture.h"
#include "Database/Invariants/LedgerChecks.h"

namespace {

using AMBSales::Customer;
using SalesTesting::CustomerTest;

class CustomerRetrievalTest : public CustomerTest {
protected:
    void SetUpCase() override {
        // A row as other writers may leave it: empty texts, Nulls where the card writes values.
        db().execute(
            "INSERT INTO Customer_Master (Customer_Code, Customer_Name, Customer_Fax, Customer_Currency_Code, "
            "Currency_Code, AR_Account_No, Customer_Credit_limit, customer_OB_Amount, "
            "customer_OB_Type, customer_OB_Document_No, Customer_AddressFlag) "
            "VALUES ('DCC001', 'Gulf Traders', '', '', 'USD', 'DCHOAS1001', 750, NULL, 'Debit', 'DCHOCOB1', NULL)");
    }
};

TEST_P(CustomerRetrievalTest, GetCustomerCopiesByEachColumnsRuleAndMovesTheAccountToTheBranch) {
    struct Case {
        const char* branch;
        const char* account;
    };
    for (const Case& k : {Case{"BR", "DCBRAS1001"}, Case{"", "DCHOAS1001"}}) {
        SCOPED_TRACE(k.branch);
        Customer c;
        c.ConnectionString = connectionString();
        c.BranchPrefix = k.branch;
        c.CustomerFax = "kept";
        c.CustomerCurrencyCode = "EUR";
        c.CustomerOBAmount = 5;
        c.CustomerAddressFlag = true;
        c.CustomerBalance = 9;
        ASSERT_TRUE(c.Get_Customer("DCC001")) << c.ErrDesc();
        EXPECT_EQ(c.ARAccountNo, k.account);
        EXPECT_EQ(c.CustomerName, "Gulf Traders");
        EXPECT_EQ(c.CustomerFax, "kept");            // an empty text leaves a text property
        EXPECT_EQ(c.CustomerCurrencyCode, "");       // but is copied where only Null is skipped
        EXPECT_DOUBLE_EQ(c.CustomerCreditLimit, 750);
        EXPECT_DOUBLE_EQ(c.CustomerOBAmount, 0);     // Null reads as 0
        EXPECT_FALSE(c.CustomerAddressFlag);         // Null reads as False
        EXPECT_EQ(c.CustomerOBType, "Debit");
        EXPECT_EQ(c.CustomerOBDocumentNo, "DCHOCOB1");
        EXPECT_DOUBLE_EQ(c.CustomerBalance, 9);      // not read by a load
    }
}

TEST_P(CustomerRetrievalTest, GetCustomerRefusalsLeaveEveryPropertyButTheCode) {
    struct Case {
        const char* name;
        bool connection;
        const char* code;
        const char* refusal;
    };
    const Case cases[] = {
        {"unknown code", true, "DCC404", "Invalid Customer Code"},
        {"empty code", true, "", "Invalid Customer Code."},
        {"no connection", false, "DCC001", "Invalid Connection string Property."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Customer c;
        if (k.connection) c.ConnectionString = connectionString();
        c.CustomerName = "before";
        EXPECT_FALSE(c.Get_Customer(k.code));
        EXPECT_EQ(c.ErrDesc(), k.refusal);
        EXPECT_EQ(c.CustomerCode, k.code);
        EXPECT_EQ(c.CustomerName, "before");
    }
}

TEST_P(CustomerRetrievalTest, GetCustomerReadsThroughTheCallersConnectionWhenGivenNoString) {
    Db::Transaction callers(db());
    db().execute("UPDATE Customer_Master SET Customer_Name = 'Renamed' WHERE Customer_Code = 'DCC001'");
    Customer c;
    c.AdoConnectionObject = &db();
    ASSERT_TRUE(c.Get_Customer("DCC001")) << c.ErrDesc();
    EXPECT_EQ(c.CustomerName, "Renamed");  // sees the caller's own uncommitted change
}

TEST_P(CustomerRetrievalTest, TheBalanceIsReadThroughTheCallersConnection) {
    db().execute("UPDATE Customer_Master SET Customer_Balance = NULL WHERE Customer_Code = 'DCC001'");
    Customer c;
    c.AdoConnectionObject = &db();
    c.CustomerBalance = 12.5;
    ASSERT_TRUE(c.Get_Customer_Balance("DCC001")) << c.ErrDesc();
    EXPECT_DOUBLE_EQ(c.CustomerBalance, 12.5);  // a Null balance leaves the property

    db().execute("UPDATE Customer_Master SET Customer_Balance = 0 WHERE Customer_Code = 'DCC001'");
    ASSERT_TRUE(c.Get_Customer_Balance("DCC001"));
    EXPECT_DOUBLE_EQ(c.CustomerBalance, 0);

    EXPECT_FALSE(c.Get_Customer_Balance("DCC404"));
    EXPECT_EQ(c.ErrDesc(), "Invalid Customer Code.");

    Customer unconnected;
    unconnected.ConnectionString = connectionString();
    EXPECT_FALSE(unconnected.Get_Customer_Balance("DCC001"));
    EXPECT_FALSE(unconnected.ErrDesc().empty());
}

TEST_P(CustomerRetrievalTest, TheReceivableAccountNameComesFromTheChart) {
    LedgerChecks::AddAccount(db(), "DCHOAS1001", "0");
    Customer c;
    c.ConnectionString = connectionString();
    c.ARAccountNo = "DCHOAS1001";
    EXPECT_EQ(c.Get_AR_Account_Name(), "Account DCHOAS1001");
    EXPECT_EQ(c.ARAccountName, "Account DCHOAS1001");

    c.ARAccountNo = "DCHOAS9999";
    EXPECT_EQ(c.Get_AR_Account_Name(), "");
    EXPECT_EQ(c.ErrDesc(), "Invalid Account");
}

AMB_DATABASE_TEST_SUITE(CustomerRetrievalTest);

}  // namespace
