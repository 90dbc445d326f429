#pragma once
// Paired combo boxes filled from a reference table: entry n of the name box belongs to entry n
// of the code box. Each filler empties both boxes, adds the rows in the order of their names
// (texts trimmed), and, when asked, selects an entry. A failure is shown to the user; the
// entries added before it stay and nothing is selected.

class QComboBox;

namespace Toolkit {

// Currencies; selects the currency of the current branch when asked. The symbol box is filled
// only when fillSymbols is true.
void FillCurrencyCombo(QComboBox& names, QComboBox& codes, bool selectBranchCurrency, bool fillSymbols = false,
                       QComboBox* symbols = nullptr);
// The branch's voucher and memo types (names with their apostrophes back), each entry carrying
// its position as item data; selects the first when asked.
void FillVoucherTypeCombo(QComboBox& names, QComboBox& prefixes, bool selectFirst);
void FillPaymentTermsCombo(QComboBox& names, QComboBox& codes, bool selectFirst);
// Countries; selects the program's country, or the first country when it is not among them.
void FillCountryCombo(QComboBox& names, QComboBox& codes, bool selectProgramCountry);
void FillCreditCardCombo(QComboBox& names, QComboBox& codes, bool selectFirst);
// The branch's bank accounts that have a name; the code box gets their ledger account numbers.
void FillBankCombo(QComboBox& names, QComboBox& accountNumbers, bool selectFirst);

}  // namespace Toolkit
