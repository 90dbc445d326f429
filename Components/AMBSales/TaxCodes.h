#pragma once
// A tax code: a set of tax authorities, each with its rate; the code's rate is their sum. Stores
// and loads a code with its authorities through the set-up form's grid, and splits a processed
// sales document's tax over the authorities into general-ledger lines.

#include <string>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBSales {

// Columns of the tax-authority grid of a tax code.
namespace TaxCodeGrid {
constexpr int AuthorityCode = 1;  // without prefixes
constexpr int AuthorityName = 2;
constexpr int AuthorityRate = 3;  // percent
}  // namespace TaxCodeGrid

class TaxCodes {
public:
    bool Default = false;     // the code's "Default" tick
    std::string TaxTypeSP;    // "Sales" or "Purchase"
    std::string TaxType;      // "SALES RETURN" in any letter case posts debits; anything else credits
    Db::Connection* AdoDBConnectionObject = nullptr;  // the caller's open connection; not owned
    AMBAccounts::DocumentPosting* Posting = nullptr;  // the document the tax lines are part of; none: written at once
    double AmtDig = 0;        // decimal digits of amounts
    Text::DateTime LastUpdate;  // accepted; the ledger lines carry today's date
    Text::DateTime DocumentDate;
    std::string Comments;
    std::string Description;  // not used
    std::string CurrencySymbol;
    std::string CurrencyCode;
    std::string DocumentPrefix;   // from characters 5 to 7 of DocumentNo when empty
    std::string Document_Prefix;  // not used
    std::string DocumentNo;
    GridModel::Grid* Flex = nullptr;  // the set-up form's authority grid; not owned
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string ConnectionString;
    std::string TaxDesc;
    std::string TaxCode;  // without prefixes to save and load; the full stored code to split
    double TaxRate = 0;
    double TaxAmount = 0;

    const std::string& ErrDesc() const { return errDesc_; }

    // Adds or rewrites the code and replaces its authorities with the grid's rows (from row 1 to
    // the first without an authority code), all in one transaction: the caller's when
    // AdoDBConnectionObject is set (left open), else one of its own.
    bool SaveTaxCodes();
    // Loads description, type and tick, and the authorities into the grid with an empty row below.
    bool GetTaxCodes();
    // Posts each authority's share of TaxAmount on its account through AdoDBConnectionObject, inside
    // the caller's transaction (AMBAccounts::SplitTax): credits, debits for a sales return.
    bool ProcessTax();
    // For a document numbered off line: keeps the shares ProcessTax would post now, which its
    // later ProcessTax posts whatever the code holds by then (AMBAccounts::KeepTaxSplit).
    bool KeepTax();

private:
    std::string storedCode() const { return CompanyPrefix + BranchPrefix + TaxCode; }
    AMBAccounts::TaxedDocument taxedDocument() const;
    bool saveOn(Db::Connection& db);
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBSales
