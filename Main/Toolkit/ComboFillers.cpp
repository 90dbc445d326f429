#include "Main/Toolkit/ComboFillers.h"

#include <QComboBox>

#include <functional>
#include <stdexcept>
#include <string>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
namespace {

QString entryText(const Db::Value& value, const char* field) {
    if (value.isNull()) throw std::runtime_error(std::string("Invalid use of Null (") + field + ")");
    return QString::fromStdString(Text::Trim(value.toString()));
}

void select(QComboBox& names, QComboBox& codes, int index) {
    names.setCurrentIndex(index);
    codes.setCurrentIndex(index);
}

struct PairedQuery {
    std::string sql;
    Db::Params params;
    const char* nameField;
    const char* codeField;
    bool skipEmptyNames = false;
    bool namesWithApostrophes = false;  // stored with "~"
    bool positionAsData = false;
};

// Fills both boxes from the query; each row also goes to `eachRow`. Returns false after a
// failure (shown), with the entries added so far kept and nothing selected.
bool fillPair(QComboBox& names, QComboBox& codes, const PairedQuery& query,
              const std::function<void(const Db::Recordset&)>& eachRow = {}) {
    names.clear();
    codes.clear();
    try {
        Db::Recordset rs = Db::Connection::open(Program().Globals.ConnectionString)->query(query.sql, query.params);
        for (; !rs.eof(); rs.moveNext()) {
            const Db::Value& name = rs[query.nameField];
            if (query.skipEmptyNames && (name.isNull() || Text::Trim(name.toString()).empty())) continue;
            QString nameText = entryText(name, query.nameField);
            if (query.namesWithApostrophes) nameText.replace('~', '\'');
            const QString codeText = entryText(rs[query.codeField], query.codeField);
            const QVariant data = query.positionAsData ? QVariant(names.count()) : QVariant();
            names.addItem(nameText, data);
            codes.addItem(codeText, data);
            if (eachRow) eachRow(rs);
        }
        select(names, codes, -1);
        return true;
    } catch (const std::exception& error) {
        select(names, codes, -1);
        ShowInformation(FailureText(error));
    }
    return false;
}

void selectFirstWhenFilled(QComboBox& names, QComboBox& codes, bool filled, bool asked) {
    if (filled && asked && names.count() > 0) select(names, codes, 0);
}

// The current branch's default currency code, or nothing.
std::optional<std::string> branchCurrency() {
    const Db::Recordset rs = Db::Connection::open(Program().Globals.ConnectionString)
                                 ->query("SELECT default_currency_Code FROM Branch_Master WHERE Branch_Prefix = ?",
                                         {Program().Globals.BranchPrefix});
    if (rs.empty()) return std::nullopt;
    return Text::Trim(rs.field(size_t{0}).toString());
}

}  // namespace

void FillCurrencyCombo(QComboBox& names, QComboBox& codes, bool selectBranchCurrency, bool fillSymbols,
                       QComboBox* symbols) {
    const bool withSymbols = fillSymbols && symbols;
    if (withSymbols) symbols->clear();
    const bool filled = fillPair(names, codes,
                                 {"SELECT Currency_Name, Currency_Code, Currency_Symbol FROM Currency_Master "
                                  "ORDER BY Currency_Name",
                                  {}, "Currency_Name", "Currency_Code"},
                                 [&](const Db::Recordset& rs) {
                                     if (withSymbols)
                                         symbols->addItem(QString::fromStdString(
                                             Text::Trim(rs["Currency_Symbol"].toString())));
                                 });
    if (!filled || !selectBranchCurrency) return;
    try {
        const auto currency = branchCurrency();
        if (!currency) return;
        for (int i = 0; i < codes.count(); ++i)
            if (codes.itemText(i).toStdString() == *currency) select(names, codes, i);
    } catch (const std::exception& error) {
        ShowInformation(FailureText(error));
    }
}

void FillVoucherTypeCombo(QComboBox& names, QComboBox& prefixes, bool selectFirst) {
    PairedQuery query{"SELECT Document_Name, Document_Prefix FROM Document_Prefix "
                      "WHERE Document_Type = ? AND Branch_Prefix = ? ORDER BY Document_Name",
                      {"Voucher", Program().Globals.BranchPrefix}, "Document_Name", "Document_Prefix"};
    query.namesWithApostrophes = true;
    query.positionAsData = true;
    selectFirstWhenFilled(names, prefixes, fillPair(names, prefixes, query), selectFirst);
}

void FillPaymentTermsCombo(QComboBox& names, QComboBox& codes, bool selectFirst) {
    const bool filled = fillPair(names, codes,
                                 {"SELECT Payment_Terms_Name, Payment_Terms_ID FROM Payment_Terms "
                                  "ORDER BY Payment_Terms_Name",
                                  {}, "Payment_Terms_Name", "Payment_Terms_ID"});
    selectFirstWhenFilled(names, codes, filled, selectFirst);
}

void FillCountryCombo(QComboBox& names, QComboBox& codes, bool selectProgramCountry) {
    int programCountry = -1;
    const double countryId = Text::Val(Program().Globals.CountryID);
    const bool filled = fillPair(names, codes,
                                 {"SELECT Country_Name, Country_id FROM Country_Master ORDER BY Country_Name", {},
                                  "Country_Name", "Country_id"},
                                 [&](const Db::Recordset& rs) {
                                     if (rs["Country_id"].toDouble() == countryId) programCountry = names.count() - 1;
                                 });
    if (filled && selectProgramCountry && codes.count() > 0) select(names, codes, programCountry >= 0 ? programCountry : 0);
}

void FillCreditCardCombo(QComboBox& names, QComboBox& codes, bool selectFirst) {
    const bool filled = fillPair(names, codes,
                                 {"SELECT CreditCard_Name, CreditCard_Code FROM Credit_Cards ORDER BY CreditCard_Name",
                                  {}, "CreditCard_Name", "CreditCard_Code"});
    selectFirstWhenFilled(names, codes, filled, selectFirst);
}

void FillBankCombo(QComboBox& names, QComboBox& accountNumbers, bool selectFirst) {
    PairedQuery query{"SELECT Bank_Account_Name, Account_No FROM Bank_List WHERE Branch_Prefix = ? "
                      "ORDER BY Bank_Account_Name",
                      {Program().Globals.BranchPrefix}, "Bank_Account_Name", "Account_No"};
    query.skipEmptyNames = true;
    selectFirstWhenFilled(names, accountNumbers, fillPair(names, accountNumbers, query), selectFirst);
}

}  // namespace Toolkit
