#pragma once
// What the receipt and the payment forms are alike: a document-entry form with the party's
// allocation grids on two tabs and the totals below them, the bank and card frames, the amount box
// with its hidden home-amount twin, and the hidden currency lists; the state the to-do list reads
// and sets; the number formats of grids, boxes and totals; the party typed or looked up by its
// code; the party's open documents listed page by page, and a stored allocation shown again. The
// money form (MoneyForm) adds the header, party boxes, pages, totals and steps; where these shared
// steps differ between the two, the difference is data (MoneyRules).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Main/Accounts/AllocationGrids.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/MoneyDocument.h"
#include "Main/Accounts/AllocationLists.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Components/AMBSystem/ShownDocument.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace AMBAccountsExt {
class MoneyDocument;
}

namespace Toolkit {
class DateField;
class FieldFrame;
class ListField;
class LookupImage;
class TextField;
class TickField;
}  // namespace Toolkit

namespace Accounts {

// Where the two forms' shared steps differ.
struct MoneyRules {
    AMBBank::AllocationSide side;
    const char* documentType;      // of the stored allocation: "Receipt", "Payment"
    const char* returnedStatus;    // the status of a document whose cheque came back
    bool unknownCustomerReported;  // an unknown customer code goes to the error records, not a message
    bool adjustRefusalReported;    // a refused Adjust goes to the error records, not a message
    const char* savingText;          // the status text while saving
    // What the door guards the document by: the document and its allocation, checked for another
    // user's save since it was shown.
    const AMBSystem::DocumentKind* kind;
};

class MoneyEntryForm : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    // Read and set by the to-do list.
    std::string varCustomer_Code;
    std::string varVendor_Code;
    bool blnProcessed = false;
    bool blnRetrieving = false;
    bool blnFullyAdjusted = false;

    virtual void CalculateTotalBalance() = 0;
    virtual void CalculateTotalAmount() = 0;
    // Both amount boxes from the one typed (the home amount when homeCurrencyYN).
    virtual void ConvertCurrency(bool homeCurrencyYN) = 0;

    // The party of the code typed shown by its code and name; false, told, when there is none.
    bool DisplayCode(const std::string& code);
    // The party's documents of a stored document: the saved allocation marked on the open
    // documents, the open documents alone when its cheque came back, or else the processed
    // allocation with the documents still open below it.
    void CustomerDocumentsDisplay();
    void VendorDocumentsDisplay() { CustomerDocumentsDisplay(); }
    // Whether any document of the party's grids is ticked; whether the amount covers what they allocate.
    virtual bool CheckInvoiceSelection() const = 0;
    virtual bool CheckAdjustmentAmount() = 0;
    // Adjust of a processed advance: the allocation stored and applied within one save.
    bool AdjustmentProcess();
    // Whether the user typed the amount (not empty, not nought): the allocation then no longer
    // replaces it, it is checked against it.
    bool amountTyped() const { return amountTyped_; }
    // The amounts of the grids, both amount boxes and the totals in the form's number format.
    void FormatColumns();
    // The ticked rows of every grid shaded.
    void FormatRows();

protected:
    // Each form's own boxes that the shared steps read: the party kind list ("Customer", "Vendor",
    // "General"), the code the user sees with its lookup, the name; the hidden full number of the
    // document and its date.
    struct EntryBoxes {
        Toolkit::ListField& kind;
        Toolkit::TextField& identity;
        Toolkit::LookupImage& lookup;
        Toolkit::TextField& name;
        QLineEdit& documentNo;
        Toolkit::DateField& date;
    };
    // How each page of a party kind's grids lists the party's open documents from a row.
    using PageLists = std::vector<std::function<void(int stRow)>>;

    MoneyEntryForm(Toolkit::DocumentDescription description, MoneyRules rules, QWidget* parent);
    ~MoneyEntryForm() override;
    // The box of the day a re-process or an adjustment happens.
    void setVerbDayBox(Toolkit::DateField& box) { verbDayBox_ = &box; }

    // The bank and card frames side by side, then the amount frame; the card list, the amount
    // box's twin and the currency lists.
    void addMoneyBoxes(QGroupBox& bank, QGroupBox& card, Toolkit::FieldFrame& cardFrame, const char* cardCaption,
                       QGroupBox& amountFrame, Toolkit::TextField& fcAmount);
    // The totals, then the grid tabs, each edit in a grid followed by the totals and the formats.
    void addAllocation(std::initializer_list<AllocationTotal> totals, std::initializer_list<AllocationGrids*> grids);
    // The currency of the code chosen in both lists; without a match the choice stays.
    void chooseCurrency(const std::string& code);

    // The form's boxes taken over: a party kind picked, a party code typed (looked up on Enter or
    // on leaving the box) or picked with the lookup beside it, or the code emptied (the party
    // afresh) asks before it drops an allocation; leaving an amount box converts it.
    void connectParty(EntryBoxes boxes);
    // New and Save with the form's own steps, and Adjust: Save locks the branch and shows
    // "Saved" when it went through; the changed flag is cleared either way.
    void connectButtons(std::function<void()> newRecord, std::function<bool()> save, QComboBox& branch);
    void setDocumentLists(AllocationGrids& customerGrids, PageLists customers, AllocationGrids& vendorGrids,
                          PageLists vendors);
    bool customer() const;
    bool vendor() const;
    bool general() const;
    AllocationGrids& partyGrids() const;
    // Adjust offered on the advance this window has just processed, as it is stored now.
    void offerAdjust();
    // The company, branch, connection and time stamp of the save.
    void setDocumentHeader(AMBAccountsExt::MoneyDocument& document) const;
    // The allocation typed in the party's grids, for the document to store.
    AMBAccountsExt::TypedAllocation typedAllocation() const;
    // The form's document prefix of the branch.
    virtual std::string documentPrefix() const = 0;
    // The stored document of that number, its header set, for Adjust.
    virtual std::unique_ptr<AMBAccountsExt::MoneyDocument> adjustedDocument(const std::string& documentNo) const = 0;
    // Every page of the party's grids from the first row.
    void listPartyDocuments();
    void codeLeft();
    void codeEmptied();
    // The party lookup, from its button or for a typed code that names no party (the question
    // answered already): the party picked shown and its documents listed. Picking nothing, or the
    // party on the form, changes nothing.
    void lookUpParty(bool asked);
    // The form's own steps once a party is picked in the lookup (the cheque named after it).
    virtual void partyPicked() = 0;
    // The kind picked by the user: the party afresh, once the question lets the ticked documents go.
    void partyKindPicked();
    // Before another party drops the documents ticked against this one: the save question with
    // Cancel when it is due; true when the change may go on.
    bool allocationMayGo(const std::function<void()>& showParty, const std::function<void()>& showPicked);
    virtual void partyKindChosen() = 0;
    // The kind changed by the user: the party afresh, what was typed in the other boxes kept.
    virtual void partyKindRepicked() = 0;
    // The party's currency, its grids laid out afresh and filled, and the totals.
    virtual void partyFollowUp() = 0;
    // The refusal of an allocation that is not the amount, with what the user can do about it: the
    // amounts typed to add up to it or, where the advance tick is open, the amount kept on account.
    void refuseAllocationOtherThanAmount(double allocated, double amount, const Toolkit::TickField& advance) const;
    // Ticks typed on a processed advance are stored by Adjust: closing asks about them too, and Yes adjusts.
    bool asksBeforeClosing() const override;
    bool storeOnYes() override;
    virtual StoredAllocation storedAllocation() const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* txtCode_ = nullptr;  // the party's full code
    QComboBox* cboCreditCard_ = nullptr;
    QComboBox* cboCCCode_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtAmount_ = nullptr;
    int lngDigits = 2;
    double dblExchangeVariance = 0;
    double dblFCExchangeVariance = 0;

private:
    void SavedAdjustmentsDisplay();
    void DisplayAdjustments();
    // The open documents below the allocation rows, those shown already left out.
    void DisplayUnAdjustedDocuments();
    std::string documentNo() const;
    // The code box as the party on the form has it; written without starting the party afresh.
    std::string shownIdentity() const;
    void showIdentity(const std::string& text);

    // The processed document as it stands now, read on the program's connection.
    void rememberProcessed(const std::string& number);

    MoneyRules rules_;
    // The processed document Adjust allocates, as it was shown: another window's Adjust since
    // refuses this one's, which would replace that allocation without a word.
    AMBSystem::ShownDocument shownProcessed_;
    Toolkit::ListField* partyKind_ = nullptr;
    Toolkit::TextField* partyIdentity_ = nullptr;
    Toolkit::LookupImage* partyLookup_ = nullptr;
    Toolkit::TextField* partyName_ = nullptr;
    QLineEdit* identityBox_ = nullptr;
    QLineEdit* fcAmountBox_ = nullptr;
    QLineEdit* documentNo_ = nullptr;
    Toolkit::DateField* date_ = nullptr;
    // The day the user gives a verb on the processed document: its postings and settlement carry it.
    Toolkit::DateField* verbDayBox_ = nullptr;
    AllocationGrids* customerGrids_ = nullptr;
    AllocationGrids* vendorGrids_ = nullptr;
    PageLists customerLists_;
    PageLists vendorLists_;
    Toolkit::TextField* fcAmount_ = nullptr;
    bool amountTyped_ = false;
    std::vector<QLabel*> totals_;
    std::vector<AllocationGrids*> grids_;
};

}  // namespace Accounts
