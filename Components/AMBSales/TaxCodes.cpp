/*
 * Keeps a tax code as one master row plus a detail row per authority, and hands a document's tax
 * to AMBAccounts for splitting. Saving and loading move the authorities between the grid and the
 * detail rows, adding the company and branch prefixes on the way in and cutting them off on the
 * way out. ProcessTax and KeepTax build the same document description from the properties, so both
 * work from the same inputs.
 */
#include "Components/AMBSales/TaxCodes.h"

#include <stdexcept>

#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBAccounts::Mid;

}  // namespace

bool TaxCodes::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool TaxCodes::SaveTaxCodes() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (AdoDBConnectionObject != nullptr) return saveOn(*AdoDBConnectionObject);
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        if (!saveOn(*db)) return false;
        transaction.commit();
        return true;
    });
}

bool TaxCodes::saveOn(Db::Connection& db) {
    // Asked for before any write, since the details below are replaced from this grid.
    const GridModel::Grid& grid = GridModel::Require(Flex, "tax authorities");
    // Prefixes "DC" and "HO" with code "T5" give "DCHOT5", the key of both tables.
    const std::string code = storedCode();
    return AMBSystem::RefuseTakenKey(errDesc_, "Tax Code Already Exists", [&] {
        AMBSystem::RowWriter()
            .set("Company_Prefix", CompanyPrefix)
            .set("Branch_Prefix", BranchPrefix)
            .set("Tax_Description", TaxDesc)
            .set("Tax_Rate", TaxRate)
            .set("DefaultCode", Default)
            .set("Tax_Type", TaxTypeSP)
            .save(db, "TaxCodeMaster", {"Tax_Code"}, {code});
        // Old details go first, so an authority taken off the grid disappears and a second save
        // doesn't double the rest.
        db.execute("DELETE FROM TaxCodeDetails WHERE TaxCode = ?", {code});
        // Row 0 is skipped. A gap ends the list: with codes in rows 1, 2 and 4, only rows 1 and 2
        // are stored.
        for (int row = 1; row < grid.rows() && !grid.text(row, TaxCodeGrid::AuthorityCode).empty(); ++row)
            AMBSystem::RowWriter()
                .set("TaxCode", code)
                .set("TaxAuthorityCode", CompanyPrefix + BranchPrefix + grid.text(row, TaxCodeGrid::AuthorityCode))
                .set("TaxAuthorityName", Text::Trim(grid.text(row, TaxCodeGrid::AuthorityName)))
                .set("TaxAuthorityRate", grid.value(row, TaxCodeGrid::AuthorityRate))
                .insert(db, "TaxCodeDetails");
        return true;
    });
}

bool TaxCodes::GetTaxCodes() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        GridModel::Grid& grid = GridModel::Require(Flex, "tax authorities");
        auto db = Db::Connection::open(ConnectionString);
        const std::string code = storedCode();
        const Db::Recordset master = db->query("SELECT * FROM TaxCodeMaster WHERE Tax_Code = ?", {code});
        // Without a master row the properties keep their earlier values and the call still
        // succeeds.
        if (!master.empty()) {
            TaxDesc = master["Tax_Description"].toString();
            TaxTypeSP = master["Tax_Type"].toString();
            Default = master["DefaultCode"].toBool();
        }
        Db::Recordset details =
            db->query("SELECT * FROM TaxCodeDetails WHERE TaxCode = ? ORDER BY TaxCode_Detail_ID", {code});
        // Detail n goes to grid row n, in the order of the detail IDs. For row 1 the grid grows to
        // at least three rows: row 0, the filled row and an empty one, which ends the list at the
        // next save.
        for (int row = 1; !details.eof(); details.moveNext(), ++row) {
            // An empty row always stays below the filled ones.
            while (grid.rows() <= row + 1) grid.appendRow();
            // Cuts the four prefix characters that saving puts in front: "DCHOVAT" shows as "VAT".
            // Prefixes of another total length would break this.
            grid.setText(row, TaxCodeGrid::AuthorityCode, Mid(details["TaxAuthorityCode"].toString(), 5, std::string::npos));
            grid.setText(row, TaxCodeGrid::AuthorityName, details["TaxAuthorityName"].toString());
            grid.setText(row, TaxCodeGrid::AuthorityRate, details["TaxAuthorityRate"].toString());
        }
        return true;
    });
}

AMBAccounts::TaxedDocument TaxCodes::taxedDocument() const {
    AMBAccounts::TaxedDocument document;
    document.connection = &AMBSystem::CallerConnection(AdoDBConnectionObject);
    document.documentNo = DocumentNo;
    document.documentPrefix = DocumentPrefix;
    document.date = DocumentDate;
    document.comments = Comments;
    document.currencyCode = CurrencyCode;
    document.currencySymbol = CurrencySymbol;
    // Passed on as it stands, without storedCode(), so the caller must already have set the
    // prefixed code.
    document.taxCode = TaxCode;
    document.taxAmount = TaxAmount;
    document.taxPercent = TaxRate;
    document.amountDigits = static_cast<int>(AmtDig);
    document.posting = Posting;
    return document;
}

bool TaxCodes::ProcessTax() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Zero or negative tax posts nothing and succeeds, before the caller's connection is even
        // looked at.
        if (TaxAmount <= 0) return true;
        AMBAccounts::TaxedDocument document = taxedDocument();
        const auto side = Text::UCase(TaxType) == "SALES RETURN" ? AMBAccounts::TaxSide::Debit : AMBAccounts::TaxSide::Credit;
        double posted = 0;
        const bool split = AMBAccounts::SplitTax(document, side, AMBAccounts::kSalesTaxLines, posted, errDesc_);
        // Hands back the prefix the document holds after the split, so later calls on this object
        // use it too; this happens even when the split fails.
        DocumentPrefix = document.documentPrefix;
        return split;
    });
}

bool TaxCodes::KeepTax() {
    // Skips the same amounts as ProcessTax, so no shares are kept for a document that would post
    // none.
    return AMBSystem::RunVerb(errDesc_, [&] { return TaxAmount <= 0 || AMBAccounts::KeepTaxSplit(taxedDocument(), errDesc_); });
}

}  // namespace AMBSales
