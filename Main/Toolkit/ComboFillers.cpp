/*
 * Describes the program's reference lists and fills combo boxes from them through FillCombo. What
 * depends on the current branch or country is held in the descriptors as functions, so it is read
 * from the program's state at the fill and not when the descriptor is made. Lists without a
 * defaultCode select their first entry when a default is asked for.
 */
#include "Main/Toolkit/ComboFillers.h"

#include <QComboBox>

#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
namespace {

// Supplies the value for the single "?" in the branch filters below; a filter with more of them
// needs a function of its own.
Db::Params branchPrefix() { return {Program().Globals.BranchPrefix}; }

// The current branch's default currency code, or nothing.
std::optional<std::string> branchCurrency() {
    const Db::Recordset rs = Db::Connection::open(Program().Globals.ConnectionString)
                                 ->query("SELECT default_currency_Code FROM Branch_Master WHERE Branch_Prefix = ?",
                                         branchPrefix());
    // No row for the branch means no default, and CurrencyList() then leaves the boxes unselected.
    if (rs.empty()) return std::nullopt;
    return Text::Trim(rs.field(size_t{0}).toString());
}

}  // namespace

ComboDescriptor CurrencyList() {
    ComboDescriptor list{.table = "Currency_Master", .codeColumn = "Currency_Code", .nameColumn = "Currency_Name"};
    list.extraColumn = "Currency_Symbol";
    list.defaultCode = branchCurrency;
    // Without this, a branch currency missing from the table would show the first currency by name
    // as if it were the branch's.
    list.firstOtherwise = false;
    return list;
}

namespace {

// The branch's document types of one kind, each entry carrying its position.
ComboDescriptor documentTypesOfKind(const char* documentType) {
    ComboDescriptor list{.table = "Document_Prefix", .codeColumn = "Document_Prefix", .nameColumn = "Document_Name"};
    // The kind is written into the text, so callers pass literals only; "Voucher" gives
    // Document_Type = 'Voucher' AND Branch_Prefix = ?. The prefix is bound at the fill.
    list.filter = std::string("Document_Type = '") + documentType + "' AND Branch_Prefix = ?";
    list.filterValues = branchPrefix;
    list.positionAsData = true;
    return list;
}

}  // namespace

ComboDescriptor VoucherTypeList() {
    ComboDescriptor list = documentTypesOfKind("Voucher");
    // Turned on for vouchers alone; debit and credit type names appear as they are stored.
    list.namesWithApostrophes = true;
    return list;
}

ComboDescriptor DebitCreditTypeList() { return documentTypesOfKind("DebitCredit"); }

ComboDescriptor PaymentTermsList() {
    return {.table = "Payment_Terms", .codeColumn = "Payment_Terms_ID", .nameColumn = "Payment_Terms_Name"};
}

ComboDescriptor CountryList() {
    ComboDescriptor list{.table = "Country_Master", .codeColumn = "Country_id", .nameColumn = "Country_Name"};
    list.defaultCode = [] { return std::optional<std::string>(Program().Globals.CountryID); };
    // Codes are compared as numbers, so "01" matches "1". A country that is not in the table falls
    // back to the first entry, as firstOtherwise stays true.
    list.numericCodes = true;
    return list;
}

ComboDescriptor CreditCardList() {
    return {.table = "Credit_Cards", .codeColumn = "CreditCard_Code", .nameColumn = "CreditCard_Name"};
}

ComboDescriptor BankList() {
    ComboDescriptor list{.table = "Bank_List", .codeColumn = "Account_No", .nameColumn = "Bank_Account_Name"};
    list.filter = "Branch_Prefix = ?";
    list.filterValues = branchPrefix;
    // Leaves out accounts without a name; a Null name would otherwise end the whole list with an
    // error.
    list.skipEmptyNames = true;
    return list;
}

void FillCurrencyCombo(QComboBox& names, QComboBox& codes, bool selectBranchCurrency, bool fillSymbols,
                       QComboBox* symbols) {
    const std::vector<ComboEntry> entries = FillCombo(names, codes, CurrencyList(), selectBranchCurrency);
    // When symbols are not wanted, or there is no box for them, a third box keeps its old content.
    if (!fillSymbols || !symbols) return;
    symbols->clear();
    // The entries are those FillCombo put into the boxes, also after a read that failed midway, so
    // symbol n belongs to name n.
    for (const ComboEntry& entry : entries) symbols->addItem(QString::fromStdString(entry.extra));
}

void FillVoucherTypeCombo(QComboBox& names, QComboBox& prefixes, bool selectFirst) {
    FillCombo(names, prefixes, VoucherTypeList(), selectFirst);
}

void Populate_Type(QComboBox& names, QComboBox& prefixes, bool selectFirst, const std::string& module) {
    // A failed read goes to ReportFailure under the caller's module instead of FillCombo's own
    // message. Holding module by reference is enough, since the reporter is called before
    // FillCombo returns.
    FillCombo(names, prefixes, DebitCreditTypeList(), selectFirst,
              [&module](const std::exception& error) { ReportFailure(module, "Populate Type", error, false); });
}

void FillPaymentTermsCombo(QComboBox& names, QComboBox& codes, bool selectFirst) {
    FillCombo(names, codes, PaymentTermsList(), selectFirst);
}

void FillCountryCombo(QComboBox& names, QComboBox& codes, bool selectProgramCountry) {
    FillCombo(names, codes, CountryList(), selectProgramCountry);
}

void FillCreditCardCombo(QComboBox& names, QComboBox& codes, bool selectFirst) {
    FillCombo(names, codes, CreditCardList(), selectFirst);
}

void FillBankCombo(QComboBox& names, QComboBox& accountNumbers, bool selectFirst) {
    // A branch with no named account leaves both boxes empty and unselected, even with
    // selectFirst.
    FillCombo(names, accountNumbers, BankList(), selectFirst);
}

}  // namespace Toolkit
