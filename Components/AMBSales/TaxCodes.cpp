#include "Components/AMBSales/TaxCodes.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBAccounts::Mid;

GridModel::Grid& gridOf(GridModel::Grid* grid) {
    if (grid == nullptr) throw std::runtime_error("No grid of tax authorities");
    return *grid;
}

// Rates are compared to this many decimals.
constexpr int kRateDigits = 6;

struct AuthorityShare {
    std::string accountNo;
    std::string description;
    double rate;
};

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
    const GridModel::Grid& grid = gridOf(Flex);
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
        db.execute("DELETE FROM TaxCodeDetails WHERE TaxCode = ?", {code});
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
        GridModel::Grid& grid = gridOf(Flex);
        auto db = Db::Connection::open(ConnectionString);
        const std::string code = storedCode();
        const Db::Recordset master = db->query("SELECT * FROM TaxCodeMaster WHERE Tax_Code = ?", {code});
        if (!master.empty()) {
            TaxDesc = master["Tax_Description"].toString();
            TaxTypeSP = master["Tax_Type"].toString();
            Default = master["DefaultCode"].toBool();
        }
        Db::Recordset details =
            db->query("SELECT * FROM TaxCodeDetails WHERE TaxCode = ? ORDER BY TaxCode_Detail_ID", {code});
        for (int row = 1; !details.eof(); details.moveNext(), ++row) {
            // An empty row always stays below the filled ones.
            while (grid.rows() <= row + 1) grid.appendRow();
            grid.setText(row, TaxCodeGrid::AuthorityCode, Mid(details["TaxAuthorityCode"].toString(), 5, std::string::npos));
            grid.setText(row, TaxCodeGrid::AuthorityName, details["TaxAuthorityName"].toString());
            grid.setText(row, TaxCodeGrid::AuthorityRate, details["TaxAuthorityRate"].toString());
        }
        return true;
    });
}

bool TaxCodes::ProcessTax() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (TaxAmount <= 0) return true;
        // The authorities that receive a share: those of the code that still exist.
        std::vector<AuthorityShare> shares;
        {
            std::unique_ptr<Db::Connection> own;
            Db::Connection* db = AdoDBConnectionObject;
            if (db == nullptr) db = (own = Db::Connection::open(ConnectionString)).get();
            Db::Recordset details = db->query(
                "SELECT d.TaxAuthorityRate, a.AccountNo, a.Description FROM TaxCodeDetails d "
                "JOIN TaxAuthorities a ON a.Code = d.TaxAuthorityCode WHERE d.TaxCode = ? ORDER BY d.TaxCode_Detail_ID",
                {TaxCode});
            for (; !details.eof(); details.moveNext())
                shares.push_back({details["AccountNo"].toString(), details["Description"].toString(),
                                  details["TaxAuthorityRate"].toDouble()});
        }
        if (shares.empty()) return true;
        if (TaxRate == 0) return fail("Invalid Tax Rate for Tax Code " + TaxCode);
        // The last share takes the rounding remainder; a gap between the rates would land on it unseen.
        double rates = 0;
        for (const AuthorityShare& authority : shares) rates += authority.rate;
        if (!AMBAccounts::AgreeToDigits(rates, TaxRate, kRateDigits))
            return fail("The rates of the authorities of Tax Code " + TaxCode + " add up to " + Text::CStr(rates) +
                        ", not to its rate " + Text::CStr(TaxRate) + ".");

        const int digits = static_cast<int>(AmtDig);
        const bool returned = Text::UCase(TaxType) == "SALES RETURN";
        if (DocumentPrefix.empty()) DocumentPrefix = Mid(DocumentNo, 5, 3);
        double posted = 0;
        for (size_t i = 0; i < shares.size(); ++i) {
            const AuthorityShare& authority = shares[i];
            // Shares rounded one by one can miss the total; the last one takes the difference.
            const double share = i + 1 < shares.size()
                                     ? Text::RoundHalfEven(authority.rate * (TaxAmount / TaxRate), digits)
                                     : Text::RoundHalfEven(TaxAmount - posted, digits);
            posted = Text::RoundHalfEven(posted + share, digits);
            if (Text::TrimView(authority.accountNo).empty())
                return fail("Invalid Account Number for Authority -'" + authority.description + "'");

            AMBAccounts::GeneralLedger line;
            line.AdoConnectionObject = AdoDBConnectionObject;
            line.DocumentNo = DocumentNo;
            line.DocumentPrefix = DocumentPrefix;
            line.GLDate = DocumentDate;
            line.CurrencyCode = CurrencyCode;
            line.CurrencySymbol = CurrencySymbol;
            line.GLDescription =
                "Sales Tax for " + Mid(DocumentNo, 8, std::string::npos) + " Dated " + Text::Format(DocumentDate, "dd/mm/yyyy");
            line.GLComments = Comments;
            line.AccountNo = authority.accountNo;
            (returned ? line.GLDebitAmount : line.GLCreditAmount) = share;
            (returned ? line.FCGLDebitAmount : line.FCGLCreditAmount) = share;
            line.ForeignCurrencyFlag = false;
            line.LastUpdate = Text::DateTime::now().datePart();
            // A balance moves by debits less credits, as every other posting rolls it.
            if (!line.GLInsert() || !line.COAPosting(authority.accountNo, returned ? share : -share))
                return fail(line.ErrDesc());
        }
        return true;
    });
}

}  // namespace AMBSales
