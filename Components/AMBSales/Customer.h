#pragma once
// One customer of a company: its Customer_Master row, its branch rows, its delivery addresses,
// the guard and clean-up around deleting it, and the change of customer codes across the tables
// that carry them.
//
// The caller fills the properties and calls one verb; on False, ErrDesc says why (it keeps the
// text of the last failure). Create_Customer, Update_Customer, DeleteRecord, Adjusted and the
// address verbs work on connections of their own opened from ConnectionString and commit at
// once; Delete_Previous_OB, Change_Customer_Code and Get_Customer_Balance work on the caller's
// open connection in AdoConnectionObject, inside its transaction, and never commit.

#include <memory>
#include <optional>
#include <string>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Components/AMBSales/CustomerAddress.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSales {

class Customer {
public:
    std::string Grade;
    std::string ConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned

    std::string CustomerCode;  // company prefix + the code the user sees
    std::string CustomerName;
    std::string CustomerAddress;  // free-text address
    std::string CustomerCity;
    std::string CustomerState;
    std::string CustomerPostal;
    std::string CustomerCountry;
    double CountryID = 0;
    std::string CustomerPhone;
    std::string CustomerFax;
    std::string CustomerEmail;
    std::string CustomerContactName;
    std::string CustomerContactPhone;
    std::string CustomerPaymentType;  // "Cash" or "Credit"
    std::string CustomerPaymentTerms;
    double PaymentTermsID = 0;
    double CustomerBalance = 0;    // read by Get_Customer_Balance; never stored
    double CustomerFCBalance = 0;  // never stored or read
    std::string CustomerCurrencyCode;
    std::string CurrencyCode;
    std::string CurrencyName;
    std::string CurrencySymbol;  // replaced by the currency's own symbol on create
    double CustomerCreditLimit = 0;
    double CustomerDiscount = 0;  // percent
    bool ForeignCurrencyFlag = false;
    bool CustomerInActiveFlag = false;
    std::string CustomerComments;
    std::string EmployeeID;  // the sales person
    std::string SalesPersonName;
    std::string ARAccountNo;
    bool AllowDeleteFlag = false;  // never stored
    std::string ARAccountName;
    std::string CompanyPrefix;
    std::string BranchPrefix;    // the branch the caller works in
    std::string DocumentPrefix;  // not used
    std::string CustomerOBLedgerNo;
    double CustomerOBAmount = 0;
    std::string CustomerOBType;  // "Debit": an opening invoice; otherwise an advance receipt
    std::string CustomerOBDocumentNo;
    Text::DateTime LastUpdate;
    // The row as the caller showed it; an update over it is refused (kRowChangedByAnotherUser)
    // when another user changed it since. Nothing shown: not checked.
    AMBSystem::ShownRow ShownAs;
    // The columns an edit of a stored customer writes, which a card compares (ShownAs) before it: not
    // Last_Update, nor the figures postings move, so a posting made meanwhile does not refuse it.
    static const std::vector<std::string>& EditedColumns();
    std::string Database;                  // database kind; not needed to choose any statement
    GridModel::Grid* GridName = nullptr;   // the code-change grid; not owned
    std::shared_ptr<AMBSales::CustomerAddress> Address = std::make_shared<AMBSales::CustomerAddress>();
    std::shared_ptr<CustomerAddresses> Addresses = std::make_shared<CustomerAddresses>();
    std::string CustomerFlatNo;  // structured address: flat, building, block, road
    std::string CustomerBuilding;
    std::string CustomerBlock;
    std::string CustomerRoad;
    std::string ContactDesignation;
    std::string ContactSite;
    std::string ContactRemarks;
    std::string OwnerName;
    std::string OwnerCPRNo;
    std::string CustomerCRNo;
    bool CustomerAddressFlag = false;  // True: the structured address; False: the free text
    bool CustomerCPRFlag = false;

    const std::string& ErrDesc() const { return errDesc_; }

    // Adds the customer, or edits it when its code has a row, with a row in Customer_Master_Balance
    // for each other branch of the company, and writes its name into its invoices and
    // allocations; all in one transaction, refused (kSetupChanged) when its caller works under a
    // set-up the books no longer hold.
    bool Create_Customer();
    // Edits the customer's row only; an empty text leaves most columns as they were.
    bool Update_Customer();

    // Loads the customer; the receivable account is moved to BranchPrefix when that is set.
    bool Get_Customer(const std::string& Customer_Code);
    // Reads Customer_Balance through AdoConnectionObject.
    bool Get_Customer_Balance(const std::string& Customer_Code);
    // The name of ARAccountNo in the chart of accounts; empty (with ErrDesc) when it has none.
    std::string Get_AR_Account_Name();

    // Deletes the customer's Customer_Master row while no document, receipt, ledger line,
    // allocation or cheque names it.
    bool DeleteRecord();
    // The guard of DeleteRecord, asked on the caller's connection inside its transaction: False,
    // with DeleteRecord's refusal in ErrDesc, while a row of another table names the customer.
    // A caller that removes rows first (the opening-balance document) learns whether the customer
    // will go before it commits their removal.
    bool Can_Delete(Db::Connection& db);
    // True when the customer's opening-balance document was settled in part or in full, or is not there.
    bool Adjusted();
    // Removes the opening-balance document strRefNo with its receivable and general-ledger lines,
    // moving the customer's and the accounts' balances back, on AdoConnectionObject.
    bool Delete_Previous_OB(const std::string& strType, const std::string& strRefNo);

    // Renames the customers of GridName (column 2 old code, column 3 new code, from row 1 to the
    // first row with an empty column 1) on AdoConnectionObject.
    bool Change_Customer_Code();
    // Renames one customer in every table that carries its code.
    bool Change_Code(const std::string& pOldCode, const std::string& pNewCode);
    bool Execute_Change_Code(const std::string& pTableName, const std::string& pChangeColName,
                             const std::string& pNewValue, const std::string& pWhere);

    // Loads the customer's delivery addresses into Addresses, afresh; Address is the last one.
    bool Get_Addresses();
    // Stores Address, adding its row or changing the one of its customer and address code.
    bool Create_Address();
    // Loads the customer's address PAddressCode into Address.
    bool Get_Address(const std::string& PAddressCode);

private:
    bool Validate_Customer();
    bool Refresh_Allow_Delete_Flag(Db::Connection& db);
    bool namedElsewhere(Db::Connection& db) const;
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBSales
