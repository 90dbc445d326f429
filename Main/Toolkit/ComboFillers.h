#pragma once
// The reference lists the forms offer in paired combo boxes and grid cells, as descriptors, and
// their fillers: each empties both boxes, adds the rows in the order of their names (texts
// trimmed), and, when asked, selects an entry. A failure is shown to the user; the entries added
// before it stay and nothing is selected.

#include <string>

#include "Main/Toolkit/ComboDescriptor.h"

class QComboBox;

namespace Toolkit {

// Currencies, with their symbols; the default is the currency of the current branch, else none.
ComboDescriptor CurrencyList();
// The branch's voucher and memo types (names with their apostrophes back), each entry carrying
// its position as item data; the default is the first.
ComboDescriptor VoucherTypeList();
// The branch's debit and credit memo types, each entry carrying its position as item data; the
// default is the first.
ComboDescriptor DebitCreditTypeList();
ComboDescriptor PaymentTermsList();
// Countries; the default is the program's country, or the first country when it is not among them.
ComboDescriptor CountryList();
ComboDescriptor CreditCardList();
// The branch's bank accounts that have a name, with their ledger account numbers as codes.
ComboDescriptor BankList();

// The symbol box is filled only when fillSymbols is true.
void FillCurrencyCombo(QComboBox& names, QComboBox& codes, bool selectBranchCurrency, bool fillSymbols = false,
                       QComboBox* symbols = nullptr);
void FillVoucherTypeCombo(QComboBox& names, QComboBox& prefixes, bool selectFirst);
// The debit and credit memo types; a failure is recorded under the module ("Populate Type") and
// shown by the error form.
void Populate_Type(QComboBox& names, QComboBox& prefixes, bool selectFirst, const std::string& module);
void FillPaymentTermsCombo(QComboBox& names, QComboBox& codes, bool selectFirst);
void FillCountryCombo(QComboBox& names, QComboBox& codes, bool selectProgramCountry);
void FillCreditCardCombo(QComboBox& names, QComboBox& codes, bool selectFirst);
void FillBankCombo(QComboBox& names, QComboBox& accountNumbers, bool selectFirst);

}  // namespace Toolkit
