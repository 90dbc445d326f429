#pragma once
// The journal voucher: a type, a date, a reference number and comments over lines that debit and
// credit ledger accounts, customers and vendors. Save stores it under a temporary number; Process
// saves once more, has the library give the final number (typed by the user where the type asks
// for it) and post it, and hands a voucher on the bank account of an open reconciliation over to
// it. A customer or vendor line shows the frame of that party's allocation below the footer.
// Stored vouchers come back by their number, also from the ledger's drill-down.

#include <optional>
#include <string>
#include <string_view>

#include "Components/AMBAccountsExt/AllocationFigures.h"
#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Main/Toolkit/BankReconciliation.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"

namespace Db {
class Connection;
}

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Toolkit {
class CodeNameField;
class DateField;
class GridView;
class LookupImage;
class MultiLineField;
class TextField;
}  // namespace Toolkit

namespace Accounts {

class AllocationGrids;
class JournalGrid;

class frmVouchers : public Toolkit::DocumentEntryForm,
                    public Toolkit::DocumentDisplay,
                    public Toolkit::StartsBankAdjustment {
    Q_OBJECT
public:
    explicit frmVouchers(QWidget* parent = nullptr);
    ~frmVouchers() override;

    // "General", "Customer" or "Vendor": the kind of the last party line whose code was entered.
    std::string PartyKind = "General";
    bool IsProcessed = false;
    bool AllocationChanged = false;
    bool IsDisplaying = false;
    int AmountDigits = 2;

    void NewRecord();
    void Locking(bool flag) override;
    void ReCalCurrency();
    void TotalAmount();
    bool AccountDisplay(int row);
    bool Validation();
    bool SaveVoucher();
    bool ProcessVoucher();
    // Shows the stored voucher of that full number; an unknown number changes nothing.
    void DisplayVoucher(const std::string& voucherNo);
    void Printing(const std::string& mode) override;
    void LookupVoucher();

    // The journal grid and the four invoice grids emptied with 25 rows, the tab captions plain.
    void ClearGrids();
    // Whether a line before the first one without a kind names a customer or vendor.
    bool VendorOrCustomerExists() const;

    // The open documents of the party (its full code) listed from stRow, the tab counting them.
    void Display_Sales_Invoice(int stRow, const std::string& varCustomer_Code);
    void Display_Direct_Sales_Invoice(int stRow, const std::string& varCustomer_Code);
    void Display_Receipts(int stRow, const std::string& varCustomer_Code);
    void Display_Purchase_Invoice(int stRow, const std::string& vendorCode);
    void Display_Direct_Purchase_Invoice(int stRow, const std::string& vendorCode);
    // The allocation stored under the voucher shown, row by row.
    void DisplaySalesAdjustments();
    void DisplayPurchaseAdjustments();
    // The signed home-currency total of the allocation that is stored.
    double GetAdjustedAmounts() const;
    void CalculateTotalBalance();
    void CalculateTotalAmount();
    AMBAccountsExt::AllocationTotals allocationTotals() const;
    void FormatColumns();
    void FormatRows();
    void Display(std::string_view member, const std::string& documentNo) override;
    void StartBankAdjustment(const QDate& date, const QString& accountCode, const QString& accountName,
                             const QString& fullAccountNo) override;

protected:
    void followSetup() override;

private:
    void buildHeader();
    void buildGrid();
    void buildFooter();
    void buildAllocation();
    void connectEvents();
    void Init();

    void typesDroppingDown();
    void currencyChosen();
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged(int row, int col);
    void cellButton(int col);
    void lookupParty(int row);
    void deleteLine(int row);
    // The allocation frame of the party lines, and the window's height with it.
    void showPartyFrame();
    void handOverToReconciliation();
    std::string typePrefix() const;
    // The party's open documents listed afresh on its grids, after its code was accepted.
    void listPartyDocuments(int row);
    // The party side shown; none for a General voucher.
    AllocationGrids* partyGrids() const;
    // A row ticked on the stored pages of either party.
    bool holdsAllocation() const;
    // The party's allocation for the voucher to store in place of its stored one: none when the
    // user left it as it was; no grids when nothing is ticked (the party line is on account) or the
    // voucher has no party.
    std::optional<AMBAccountsExt::VoucherAllocation> typedAllocation() const;
    void displayAllocation(bool customer);

    QGroupBox* fraHeader_;
    Toolkit::FieldFrame header_;
    Toolkit::TextField& txtVoucherIdentity_;
    Toolkit::LookupImage& ImgVoucherNo_;
    Toolkit::DateField& DTPVoucherDate_;
    Toolkit::TextField& txtRefNo_;
    Toolkit::CodeNameField& cboVoucher_;
    Toolkit::GridView* Flex_ = nullptr;
    JournalGrid* journal_ = nullptr;
    QWidget* fraFooter_;
    Toolkit::FieldFrame footer_;
    Toolkit::MultiLineField& txtComments_;
    QLabel* lblFCDebit_ = nullptr;
    QLabel* lblFCCredit_ = nullptr;
    QLabel* lblBalance_ = nullptr;
    QLabel* lblDebit_ = nullptr;
    QLabel* lblCredit_ = nullptr;
    QLineEdit* txtVoucherNo_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QGroupBox* fraCustAdjustment_ = nullptr;
    QGroupBox* fraVendorAdjustment_ = nullptr;
    AllocationGrids* tabSalesAdjustment_ = nullptr;
    AllocationGrids* tabPurchaseAdjustment_ = nullptr;
    QLabel* lblTotAdjusted_ = nullptr;
    QLabel* lblTotDiscount_ = nullptr;
    QLabel* lblWriteOffTotal_ = nullptr;
    QLabel* lblTotBalance_ = nullptr;
    // Whose documents the allocation grids list (full code).
    std::string listedParty_;
    bool loading_ = true;
};

}  // namespace Accounts
