#pragma once
// The debit or credit memo of one customer or vendor: a memo name (its type), the party, and
// ledger lines on one side that the party stands opposite to. Save stores it under a temporary
// number; Process saves once more, has the library give the final number (typed by the user where
// the type asks for it) and post the lines to the ledger and the party to its sub-ledger. Stored
// memos come back by their number, also from the ledger's drill-down.

#include <string>
#include <string_view>

#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Toolkit {
class CodeNameField;
class DateField;
class GridView;
class ListField;
class LookupImage;
class MultiLineField;
class TextField;
}  // namespace Toolkit

namespace Accounts {

class JournalGrid;

inline constexpr const char* kDebitCreditNoteModule = "AMB.DebitCreditNote";

// A party's card read by its full code: its own code, name and currency, or the library's refusal.
struct PartyCard {
    bool found = false;
    std::string code, name, currency;
    std::string refusal;
};
PartyCard ReadParty(bool vendor, const std::string& code);

class frmDebitCreditNote : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmDebitCreditNote(QWidget* parent = nullptr);
    ~frmDebitCreditNote() override;

    void NewRecord();
    void Locking(bool flag) override;
    void TotalAmount();
    bool AccountDisplay(int row);
    bool CustomerDisplay(const std::string& customerCode);
    bool VendorDisplay(const std::string& vendorCode);
    bool Validation();
    bool SaveVoucher();
    bool ProcessVoucher();
    // Shows the stored memo of that full number; an unknown number changes nothing.
    void DisplayVoucher(const std::string& voucherNo);
    void Printing(const std::string& mode) override;
    void LookupMemo();
    void LookupParty();

    void Display(std::string_view member, const std::string& documentNo) override;

protected:
    void followSetup() override;

private:
    void buildHeader();
    void buildParty();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void Init();
    void populateTypes();

    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    // A kind other than General stands on one line only.
    bool refusesRepeatedKind(int row);
    void cellButton(int col);
    void deleteLine(int row);
    bool showParty(bool vendor, const std::string& code);
    void showParty(const PartyCard& party);
    // A code typed and left: the party of that code shown by its name, or no name for an unknown one.
    void partyCodeTyped();
    std::string typePrefix() const;
    std::string memoName() const;

    QGroupBox* fraHeader_;
    Toolkit::FieldFrame header_;
    Toolkit::CodeNameField& cboVoucher_;
    Toolkit::ListField& cboType_;
    QLabel* lblVoucherIdentity_;
    Toolkit::LookupImage& ImgVoucherNo_;
    Toolkit::DateField& DTPVoucherDate_;
    QGroupBox* Frame1_;
    Toolkit::FieldFrame party_;
    Toolkit::TextField& txtCode_;
    Toolkit::LookupImage& ImgTypeLookup_;
    Toolkit::TextField& txtName_;
    Toolkit::GridView* Flex_ = nullptr;
    JournalGrid* journal_ = nullptr;
    QWidget* fraFooter_;
    Toolkit::FieldFrame footer_;
    Toolkit::MultiLineField& txtComments_;
    QLabel* lblFCBalance_ = nullptr;
    QLabel* lblDebit_ = nullptr;
    QLabel* lblCredit_ = nullptr;
    QLabel* lblFCDebit_ = nullptr;
    QLabel* lblFCCredit_ = nullptr;
    QLabel* lblBalance_ = nullptr;
    QLineEdit* txtVoucherNo_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QComboBox* cboBranch_ = nullptr;
    bool loading_ = true;
};

}  // namespace Accounts
