#pragma once
// The one form of money received or paid: the header with its number, date, type and the party
// kind, the party, the bank and card frames, the amount, the allocation grids of both party kinds
// and their totals; a new document, the locks, the totals, the party's open documents, a stored
// document shown again, Save, Process and printing. What differs between the receipt and the
// payment is data (MoneyFormText) or the library's document (the pure virtual members).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Components/AMBAccountsExt/AllocationFigures.h"
#include "Components/AMBAccountsExt/MoneyDocument.h"
#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/MoneyEntryForm.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/ManualNumber.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Toolkit {
class BankChequeChoice;
class DateField;
class ListField;
class LookupImage;
class MultiLineField;
class TextField;
class TickField;
}  // namespace Toolkit

namespace Accounts {

class AllocationGrids;

// Where one page of a party's grids lists its open documents from: the party's invoices (one list
// below the other), else its memos; the procedure a memo list's failure is recorded under.
struct PageSource {
    std::vector<OpenDocuments> invoices;
    MemoSource memos;
    const char* failure;
};

// A page of the customer's (else the vendor's) grids.
struct AllocationSlot {
    bool customers;
    int page;
};

// The library's document of the form's kind and its verbs under their own names.
struct MoneyVerbs {
    std::unique_ptr<AMBAccountsExt::MoneyDocument> (*make)();
    bool (*create)(AMBAccountsExt::MoneyDocument&);
    bool (*update)(AMBAccountsExt::MoneyDocument&);
    bool (*load)(AMBAccountsExt::MoneyDocument&);
    bool (*process)(AMBAccountsExt::MoneyDocument&);
};

// One of them, of the twin the document is.
template <class Document, bool (Document::*verb)()>
bool MoneyVerb(AMBAccountsExt::MoneyDocument& document) {
    return (static_cast<Document&>(document).*verb)();
}

template <class Document>
std::unique_ptr<AMBAccountsExt::MoneyDocument> MakeMoneyDocument() {
    return std::make_unique<Document>();
}

struct MoneyFormText {
    Toolkit::DocumentDescription description;
    MoneyVerbs verbs;
    MoneyRules rules;
    const char* noun;  // "Receipt", "Payment": the header frame, the lookup, the refusals
    const AMBSystem::DocumentTables* tables;
    const char* numberBox;    // the hidden full number
    const char* identityBox;  // the number the user sees, and its lookup
    const char* numberLookup;
    const char* dateBox;
    const char* referenceBox;  // a reference typed between the date and the type; none: no such box
    const char* referenceCaption;
    const char* typeList;
    const char* typeCaption;
    const char* partyKindList;
    const char* partyKindCaption;
    int defaultPartyKind;  // the party kind of a new document: 0 Vendor, 1 Customer
    const char* partyFrame;  // the party frame's title before a kind is chosen
    const char* codeCaption;
    const char* advanceCaption;
    // A typed bank box above the cheque (a received cheque's bank); none: the bank account of the
    // branch chosen below it, its next cheque number proposed.
    const char* bankBox;
    const char* chequeNoCaption;
    const char* chequeDateCaption;
    const char* chequeNameBox;  // the name on the cheque
    const char* chequeNameCaption;
    const char* cardNoCaption;
    int cardNoLength;  // 0: no limit
    const char* cardListCaption;
    const char* amountFrame;
    int fcAmountLength;
    bool balanceShown;   // the party's balance label beside its name
    bool writeOffTotal;  // a write-off column totalled between the discount and the balance
    bool customerGridsFirst;
    std::vector<AllocationPage> (*customerPages)();
    std::vector<AllocationPage> (*vendorPages)();
    std::vector<PageSource> customerSources;
    std::vector<PageSource> vendorSources;
    // The slots of the stored allocation, in the order it is marked.
    std::vector<AllocationSlot> storedSlots;
    // The party kind whose invoices take a discount (and a write-off).
    bool discountFromCustomers;
    // The party kinds an advance is taken from; their grids wait for Adjust.
    bool (*takesAdvance)(const QString& kind);
    bool advanceFromCustomers;
    // A party kind chosen clears the advance tick.
    bool kindClearsAdvance;
    bool currencyOpen;  // the currency list open on a new document
    // The totals of a new document read nought rather than nothing.
    bool totalsShowNought;
    // An emptied amount box empties the other, rather than both reading nought.
    bool emptyAmountStaysEmpty;
    // A nought amount is refused, with this text; else only one below nought.
    bool refusesNoughtAmount;
    const char* amountRefusal;
    const char* adjustAmountRefusal;  // a negative amount at Adjust
    // Adjust looks for a tick on the invoices page of the party's grids only; else on any page.
    bool adjustNeedsInvoice;
    // Adjust is offered on a saved advance already, not only once it is processed.
    bool adjustsSavedAdvance;
    // A document whose cheque came back is allocated again by a re-process (its totals worked out
    // afresh, its grids open); else it is left as it stands.
    bool returnedAllocatesAgain;
    const char* storedChequeStatus;  // the library's word for a cheque in the register, and the form's
    const char* shownChequeStatus;
    const char* openingPrefix;  // an opening balance's document prefix: shown as an advance
    int tallTwips;
    int shortTwips;
    const char* lookupSelect;  // the branch's literal follows
    const char* lookupCaption;
    const char* lookupDisplayName;
    std::vector<std::string_view> displayMembers;
    const char* right;
    Toolkit::ManualNumberTexts manualNumber;
    const char* processProcedure;
    Toolkit::DocumentPrint print;
    const char* reportFile;
};

class MoneyForm : public MoneyEntryForm {
    Q_OBJECT
public:
    void NewRecord();
    void Locking(bool flag) override;
    void BankLock(bool flag);
    void CreditCardLock(bool flag);
    void ConvertCurrency(bool homeCurrencyYN) override;

    // The grids of a party laid out afresh.
    void SalesAdjustment();
    void PurchaseAdjustment();
    // The party's open memos from row stRow.
    void Display_Credit_Memos(int stRow);
    void Display_Debit_Memos(int stRow);
    void Display_Vendor_Credit_Memos(int stRow);
    void CalculateTotalBalance() override;
    void CalculateTotalAmount() override;
    // What the party's grids come to, at the form's digits.
    AMBAccountsExt::AllocationTotals allocationTotals() const;
    bool CheckInvoiceSelection() const override;
    bool CheckAdjustmentAmount() override;

    bool Validation();
    void Printing(const std::string& mode) override;
    void Display(std::string_view member, const std::string& documentNo) override;

protected:
    void followSetup() override;
    // The cheque's bank (with its account number for a payment) and the name on it.
    struct ChequeParty {
        std::string bank;
        std::string accountNo;
        std::string name;
    };

    MoneyForm(const MoneyFormText& text, QWidget* parent);

    virtual ChequeParty storedCheque(AMBAccountsExt::MoneyDocument& document) const = 0;
    virtual void writeCheque(AMBAccountsExt::MoneyDocument& document, const ChequeParty& cheque) const = 0;
    // Whether a manual number of that identity is in use already.
    virtual bool numberTaken(const std::string& identity) const = 0;
    // What only one of the forms keeps: checked before saving, written, checked once stored.
    virtual bool ownFieldsValid() { return true; }
    virtual void writeOwnFields(AMBAccountsExt::MoneyDocument&) const {}
    virtual bool storedOwnFields(Toolkit::SaveContext&, const std::string& /*number*/, const std::string& /*prefix*/) {
        return true;
    }
    // The lookup's third column of the document picked, once it is shown.
    virtual void lookedUp(const std::string& /*third*/) {}
    virtual void processPressed() { ProcessDocument(); }

    // The entry emptied for a new document of the party kind shown; the currency and grids stay.
    void ClearEntry();
    // The same but for what the user typed in the boxes that are no party's: the date, type,
    // payment details and comments stay.
    void clearParty();
    bool SaveDocument();
    bool ProcessDocument();
    // The stored document of that full number on the form; false, told, when there is none.
    bool showHeader(const std::string& number);
    // The same with its documents listed and its totals.
    void showStored(const std::string& number);
    void LookupDocument();
    bool FullyAdjusted() const;
    void listPage(bool customers, int page, int stRow);
    // The page of a party's memos of that prefix ("CRM", "DRM").
    void listMemoPage(bool customers, const char* prefix, int stRow);
    void showStatus(const std::string& status);
    void lockProcessed();
    std::string numberShown() const;
    AllocationGrids& advanceGrids() const;

    void partyKindChosen() override;
    void partyKindRepicked() override;
    void showPartyKind(bool keepTyping);
    void partyFollowUp() override;
    void partyPicked() override;
    StoredAllocation storedAllocation() const override;
    std::string documentPrefix() const override;
    std::unique_ptr<AMBAccountsExt::MoneyDocument> adjustedDocument(const std::string& documentNo) const override;

    const MoneyFormText& text_;
    QGroupBox* fraHeader_;
    Toolkit::FieldFrame header_;
    Toolkit::TextField& txtIdentity_;
    Toolkit::LookupImage& imgNumber_;
    Toolkit::DateField& date_;
    Toolkit::DateField& DTPDayDone_;  // the day a re-process or an adjustment happens
    Toolkit::TextField* txtRefNo_;
    Toolkit::ListField& cboType_;
    Toolkit::ListField& cboPartyKind_;
    QGroupBox* fraParty_;
    Toolkit::FieldFrame party_;
    Toolkit::TextField& txtCodeIdentity_;
    Toolkit::LookupImage& ImgCodeLookup_;
    Toolkit::TextField& txtName_;
    Toolkit::TickField& chkAdvPayment_;
    QGroupBox* fraBank_;
    Toolkit::FieldFrame bank_;
    Toolkit::TextField* txtBank_;
    Toolkit::TextField& txtChequeNo_;
    Toolkit::DateField& DTPChequeDate_;
    Toolkit::TextField& txtChequeName_;
    QGroupBox* fraCreditCard_;
    Toolkit::FieldFrame card_;
    Toolkit::TextField& txtCreditCardNo_;
    QGroupBox* fraAmount_;
    Toolkit::FieldFrame amount_;
    Toolkit::TextField& txtFCAmount_;
    Toolkit::MultiLineField& txtComments_;

    Toolkit::BankChequeChoice* bankChoice_ = nullptr;  // cboBankList and cboAccountNo
    QLabel* lblBalance_ = nullptr;
    QComboBox* cboBranch_ = nullptr;
    QLineEdit* txtNumber_ = nullptr;
    QLabel* lblTotAdjusted_ = nullptr;
    QLabel* lblTotDiscount_ = nullptr;
    QLabel* lblWriteOffTotal_ = nullptr;
    QLabel* lblTotBalance_ = nullptr;
    AllocationGrids* tabSalesAdjustment_ = nullptr;
    AllocationGrids* tabPurchaseAdjustment1_ = nullptr;

private:
    void buildHeader();
    void buildParty();
    void buildMoney();
    void buildAllocation();
    void connectEvents();
    void typeChosen();
    void advanceClicked();
    std::vector<QLabel*> totals() const;
    std::string bankName() const;
    void clearBank();
};

}  // namespace Accounts
