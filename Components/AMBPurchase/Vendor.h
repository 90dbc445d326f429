#pragma once
// The vendor card: one Vendor_Master row per vendor, stored, rewritten and loaded, with the
// vendor's discount, balance, existence and payables account name.
//
// Create_Vendor, Update_Vendor, Exist_Vendor, Get_Vendor_Balance and Get_Vendor_Discount work on
// connections of their own and commit at once; Get_Vendor and Get_AP_Account_Name read through
// ConnectionString when it is set, else through the caller's AdoConnectionObject (inside its
// transaction). DeleteRecord checks and deletes in one transaction of a connection of its own;
// Adjusted, Delete_Previous_OB and the code change work on the caller's connection, inside its
// transaction. Codes are the full stored codes: company prefix + the code the user sees.

#include <optional>
#include <string>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBPurchase {

class Vendor {
public:
    std::string ConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned

    std::string VendorCode;
    std::string VendorName;
    std::string VendorAddress;
    std::string VendorCity;
    std::string VendorState;
    std::string VendorPostal;
    std::string VendorCountry;
    double CountryID = 0;
    std::string VendorPhone;
    std::string VendorFax;
    std::string VendorEmail;
    std::string VendorContactName;
    std::string VendorContactPhone;
    std::string VendorPaymentType;  // "Cash" or "Credit"
    std::string VendorPaymentTerms;
    double PaymentTermsID = 0;
    double VendorBalance = 0;    // loaded, never stored
    double VendorFCBalance = 0;  // loaded, never stored
    std::string VendorCurrencyCode;
    std::string CurrencyCode;
    std::string CurrencyName;
    std::string CurrencySymbol;
    double VendorCreditLimit = 0;
    double VendorDiscount = 0;  // percent
    bool ForeignCurrencyFlag = false;
    bool VendorInActiveFlag = false;
    std::string VendorComments;
    std::string APAccountNo;
    std::string APAccountName;
    std::string CompanyPrefix;
    std::string BranchPrefix;    // carried only
    std::string DocumentPrefix;  // carried only
    std::string VendorOBLedgerNo;
    double VendorOBAmount = 0;
    std::string VendorOBType;  // "Credit": an opening purchase invoice; otherwise an advance payment
    std::string VendorOBDocumentNo;
    Text::DateTime LastUpdate;
    // The row as the caller showed it; an update over it is refused (kRowChangedByAnotherUser)
    // when another user changed it since. Nothing shown: not checked.
    AMBSystem::ShownRow ShownAs;
    // The columns an edit of a stored vendor writes, which a card compares (ShownAs) before it: not
    // Last_Update, nor the figures postings move, so a posting made meanwhile does not refuse it.
    static const std::vector<std::string>& EditedColumns();
    std::string Database;                 // database kind
    GridModel::Grid* GridName = nullptr;  // the code-change grid; not owned

    // A flag held as text: "True" or "False"; setting it reads any Boolean text or number
    // (Text::ConversionError for anything else). DeleteRecord sets it from its check.
    std::string AllowDeleteFlag() const;
    void setAllowDeleteFlag(const std::string& text);

    const std::string& ErrDesc() const { return errDesc_; }

    // Adds the vendor; a code in use, also one another user adds at the same moment, is refused, as
    // is a save (this one and the rewrite) whose caller works under a set-up the books no longer hold.
    bool Create_Vendor();
    // Rewrites the vendor's row; an empty address or contact text clears its column.
    bool Update_Vendor();
    // Loads the vendor; a Null or empty column leaves its property as it was.
    bool Get_Vendor(const std::string& Vendor_Code);
    bool Get_Vendor_Balance(const std::string& Vendor_Code);
    // The vendor's discount percent; 0 for a code without a row. A database error reaches the caller.
    double Get_Vendor_Discount(const std::string& pVenID);
    bool Exist_Vendor();
    // The name of APAccountNo in the chart of accounts; empty (with ErrDesc) when it has none.
    std::string Get_AP_Account_Name();

    // Deletes the vendor's Vendor_Master row, on a connection of its own, while no document,
    // opening line, payables line or payment names it; the check is stored in Allow_Delete_Flag.
    bool DeleteRecord();
    // The guard of DeleteRecord, asked on the caller's connection inside its transaction: False,
    // with DeleteRecord's refusal in ErrDesc, while a document, opening line, payables line or
    // payment names the vendor. A caller that removes rows first (the opening-balance document)
    // learns whether the vendor will go before it commits their removal.
    bool Can_Delete(Db::Connection& db);
    // True when the opening-balance document VendorOBDocumentNo (an invoice for the type
    // "Credit", else a payment) was settled in part or in full, or is not there.
    bool Adjusted();
    // Removes the opening-balance document strRefNo and its payables lines (moving the vendor's
    // balance back) on AdoConnectionObject.
    bool Delete_Previous_OB(const std::string& strType, const std::string& strRefNo);

    // Renames the vendors of GridName (column 2 old code, column 3 new code, without the company
    // prefix, from row 1 to the first row with an empty column 1) on AdoConnectionObject, inside
    // the caller's transaction. A new code in use or empty is refused.
    bool Change_Vendor_Code();
    // Renames one vendor (full codes) in every table that carries its code.
    bool Change_Code(const std::string& pOldCode, const std::string& pNewCode);
    // Sets the column to pNewValue, and Last_Update to today, where it holds pWhere; only vendor
    // rows of a column that names other parties too.
    bool Execute_Change_Code(const std::string& pTableName, const std::string& pChangeColName,
                             const std::string& pNewValue, const std::string& pWhere);

private:
    bool Validation();
    bool fail(std::string message);
    bool Refresh_Allow_Delete_Flag(Db::Connection& db);
    bool namedElsewhere(Db::Connection& db) const;

    bool allowDelete_ = false;
    std::string errDesc_;
};

}  // namespace AMBPurchase
