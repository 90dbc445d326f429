#pragma once
// The frame the customer and vendor cards share: one party of the company at a time, a new one
// numbered from the branch's counter, a stored one found through the party search; the toolbar
// New, Save/Update, Delete, O/B and Close; the "Saved"/"Updated" status; the paired country and
// payment-terms lists; Cash or Credit; the balance label. What differs between the two cards is
// data (PartyCardText) or the library calls (the pure virtual members).

#include <memory>
#include <optional>
#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/MasterCodeCounter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Prompt/Prompter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Toolkit {
class LookupImage;
}

namespace Masters {

// A party as the card shows and stores it; the code with the company prefix in front.
struct PartyRecord {
    std::string code;
    std::string name, address, city, state, country;
    double countryId = 0;
    std::string postal, phone, fax, email, comments, contactName, contactPhone;
    std::string paymentType;  // "Cash" or "Credit"
    std::string paymentTerms;
    double paymentTermsId = 0;
    double discount = 0;
    double creditLimit = 0;
    double balance = 0;
};

// The opening-balance document a party's row names, which goes before the party itself.
struct OpeningDocument {
    std::string type;
    std::string number;  // empty: there is none
    double amount = 0;
};

// The most characters the boxes take; phone also counts for the fax and the contact's phone.
struct PartyCardLimits {
    int code, address, phone, email, contactName, comments;
};

struct PartyCardText {
    const char* formName;
    const char* caption;
    const char* noun;  // "Customer", "Vendor"
    const char* module;
    const char* codeBox;  // the code box and its caption
    const char* codeCaption;
    const char* searchImage;
    const char* newTip;
    const char* deleteCaption;
    const char* deleteTip;
    const char* obTip;
    const char* closeCaption;
    const char* closeTip;
    const char* emailCaption;
    const char* termsFrame;  // the frames and captions that read differently on the two cards
    const char* typeCaption;
    const char* creditLimitCaption;
    const char* contactFrame;
    const char* contactNameCaption;
    const char* contactPhoneCaption;
    Prompt::Icon validationIcon;  // of "Invalid ... Name" and "Invalid ... Code"
    const char* clearedPanel;     // what the status panel shows once the card is cleared
    const char* deleteQuestion;
    Prompt::Icon deleteIcon;
    Prompt::DefaultButton deleteDefault;
    const char* obCheckProcedure;  // the error records' procedure text of the opening-balance check
    const char* obCheckFailureProcedure;  // of a run-time failure in that check
    bool numbersRunTimeErrors;     // a run-time error's record carries its number
    bool focusesNameOnDisplay;     // a shown party puts the caret at the end of its name
    bool limitWithDigits;          // the credit limit shown with the pricing digits, else as a plain number
    int termsSelectedAbove;        // "Credit" selects the first terms when the list holds more entries
    // The branch's counter and the master table with its code, name, country and inactive flag.
    Toolkit::MasterCounter counter;
    const char* table;
    const char* codeColumn;
    const std::vector<std::string>& (*editedColumns)();  // what the update writes, compared before it
    const char* nameColumn;
    const char* countryColumn;
    const char* inactiveColumn;
    int lookupCriteria;
    const char* lookupCaption;
    const char* lookupDisplayName;
    const char* obForm;
    PartyCardLimits limits;
};

class PartyCard : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    PartyCard(const PartyCardText& text, QWidget* parent);

    void ClearAll();
    virtual void NewRecord();
    void Display(const std::string& storedCode);
    bool SaveRecord();
    bool DeleteRecord();
    void Search();
    void BeginningInvoices();
    // Reads the shown party's balance afresh; nothing for a new record.
    void RefreshBalance();

protected:
    // The stored party of that code into `party`; false (reported where the card reports it) when
    // it cannot be loaded.
    virtual bool loadParty(const std::string& code, PartyRecord& party) = 0;
    virtual std::optional<double> readBalance(const std::string& code) = 0;
    // Stores the party as a new one or over the stored one; false with the library's reason.
    virtual bool storeParty(const PartyRecord& party, bool isNew, std::string& error) = 0;
    // The opening-balance document of the stored party; nullopt when the party cannot be loaded.
    virtual std::optional<OpeningDocument> openingDocument(const std::string& code, std::string& error) = 0;
    virtual bool openingDocumentAdjusted(const std::string& code, const OpeningDocument& document) = 0;
    // Removes the opening-balance document on the caller's connection, inside its transaction.
    virtual bool removeOpeningDocument(Db::Connection& db, const std::string& code, const OpeningDocument& document,
                                       std::string& error) = 0;
    // The library's delete guard on the caller's connection: false with its refusal while the
    // party may not be deleted.
    virtual bool deletionAllowed(Db::Connection& db, const std::string& code, std::string& error) = 0;
    virtual bool deleteStored(const std::string& code, std::string& error) = 0;

    bool actionAllowed(Toolkit::FormAction action) const override;
    bool asksBeforeClosing() const override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const PartyCardText& text() const { return text_; }
    std::string storedCode() const;
    QLineEdit& codeBox() const { return *txtCode_; }
    Text::DateTime clickTime() const { return clickTime_; }
    // The stored row as the card showed it, for the library to refuse an update over another user's.
    const AMBSystem::ShownRow& shownRow() const { return shownRow_; }

private:
    void buildControls();
    // A text box of the card in the next row of the frame.
    QLineEdit* addBox(Toolkit::FieldFrame& frame, const char* name, const char* caption, int limit);
    void paymentTypeChosen(bool credit);
    void fillCountries();
    void fillPaymentTerms(bool selectFirst);
    void showParty(const PartyRecord& party);
    PartyRecord partyOnCard() const;
    std::optional<std::string> drawNumber();
    bool refuseNonNumber(QLineEdit& box);
    // The credit limit as the card shows it: with the pricing digits where the card's text says so.
    std::string creditLimitText(double limit) const;
    bool removeOpeningDocumentFirst(const std::string& code, const OpeningDocument& document);
    void setStatus(const std::string& status);
    void report(const char* procedure, const std::string& message);
    void report(const char* procedure, const std::exception& error);
    bool isUpdate() const;

    void rememberShownRow(const std::string& code);

    const PartyCardText& text_;
    AMBSystem::ShownRow shownRow_;
    QLabel* lblStatus_;
    QLabel* lblBalance_;
    QLineEdit* txtCode_;
    QLineEdit* txtName_;
    QLineEdit* txtAddress_;
    QLineEdit* txtCity_;
    QLineEdit* txtState_;
    QLineEdit* txtPostal_;
    QLineEdit* txtPhone_;
    QLineEdit* txtFax_;
    QLineEdit* txtEmail_;
    QLineEdit* txtContactName_;
    QLineEdit* txtContactPhone_;
    QLineEdit* txtDisc_;
    QLineEdit* txtCreditLimit_;
    Toolkit::MultiLineField* comments_;
    std::unique_ptr<Toolkit::CodeNameField> countries_;
    std::unique_ptr<Toolkit::CodeNameField> terms_;
    QComboBox* cboCountry_;
    QComboBox* cboCountryCode_;
    QComboBox* cboPaymentTerms_;
    QComboBox* cboPaymentTermsID_;
    QRadioButton* opnCash_;
    QRadioButton* opnCredit_;
    Toolkit::LookupImage* imgSearch_;
    Text::DateTime clickTime_;
};

}  // namespace Masters
