#pragma once
// A debit or credit memo of one customer or vendor: a voucher whose party is held in a header and
// stored as one extra line after the grid's counter-lines; the grid shows the "General" lines only.

#include "Components/AMBAccountsExt/Voucher.h"

namespace AMBAccountsExt {

class DebitCreditNote : public Voucher {
public:
    std::string mType;        // "Customer" or "Vendor"
    std::string mAccountNo;   // company prefix + party code
    std::string mAccountName;
    double mAmountdr = 0;
    double mAmountcr = 0;
    double mAmountFCdr = 0;
    double mAmountFCcr = 0;

protected:
    bool isNote() const override { return true; }
    void writePartyHeader(AMBSystem::RowWriter& master) const override;
    void loadPartyHeader(const Db::Recordset& master) override;
    void savePartyLine(Db::Connection& db, int gridRows) const override;
};

}  // namespace AMBAccountsExt
