// The money form's party and documents: the open-document lists, the party's follow-up, the
// stored allocation, and a stored document shown again by its number.

#include <QComboBox>

#include <algorithm>
#include <QLabel>
#include <QLineEdit>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/MoneyForm.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using Toolkit::Program;

// Gives an empty string where substr would throw for a position past the end, so a number no
// longer than its prefix shows as blank. With position 7, "ABCDEFG0012" gives "0012" and "ABCDEFG"
// gives "".
std::string from(const std::string& text, size_t position) {
    return text.size() > position ? text.substr(position) : std::string();
}

}  // namespace

// ---- open documents ----

void MoneyForm::listPage(bool customers, int page, int stRow) {
    // One page number indexes both the source list and the grids, so the sources must stand in the
    // order of the grid's pages, and page must be below the size of the list.
    const PageSource& source = (customers ? text_.customerSources : text_.vendorSources)[static_cast<size_t>(page)];
    AllocationGrids& grids = customers ? *tabSalesAdjustment_ : *tabPurchaseAdjustment1_;
    const std::string code = Text::Trim(txtCode_->text().toStdString());
    // A source with invoice text is filled from that text alone; an empty one marks a memo page,
    // and only then is source.memos read.
    if (!source.invoices.empty()) {
        ListOpenDocuments(grids, page, source.invoices, code, stRow, lngDigits, !code.empty(),
                          text_.description.module.c_str());
        return;
    }
    try {
        ListMemos(grids, page, source.memos, code, stRow, !code.empty());
    } catch (const std::exception& error) {
        // A failed memo read is told under the source's own procedure name and goes no further, so
        // a caller listing several pages carries on with the next.
        Toolkit::ReportError(text_.description.module, source.failure, Toolkit::FailureText(error));
    }
}

void MoneyForm::listMemoPage(bool customers, const char* prefix, int stRow) {
    const std::vector<PageSource>& sources = customers ? text_.customerSources : text_.vendorSources;
    // Pages are found by what they hold, not by a fixed index, so reordering the sources needs no
    // change here. Each match is listed, and a prefix that no page has does nothing. The
    // string_view makes this a comparison of characters, not of addresses.
    for (size_t page = 0; page < sources.size(); ++page)
        if (sources[page].invoices.empty() && std::string_view(sources[page].memos.prefix) == prefix)
            listPage(customers, static_cast<int>(page), stRow);
}

void MoneyForm::Display_Credit_Memos(int stRow) { listMemoPage(true, "CRM", stRow); }
// Works on the vendor grids, unlike Display_Credit_Memos above, which takes the customer side.
void MoneyForm::Display_Debit_Memos(int stRow) { listMemoPage(false, "DRM", stRow); }
void MoneyForm::Display_Vendor_Credit_Memos(int stRow) { listMemoPage(false, "CRM", stRow); }

void MoneyForm::partyPicked() {
    // Only the lookup's road names the cheque after the party.
    if (Text::UCase(cboType_.box().currentText().toStdString()) == "CHEQUE") txtChequeName_.setText(txtName_.text());
}

// The party's currency, its grids laid out afresh and filled, and the totals.
void MoneyForm::partyFollowUp() {
    const auto& g = Program().Globals;
    const std::string code = Text::Trim(txtCode_->text().toStdString());
    // Catches a failed currency read on its own, so that it is reported and the party's documents
    // are still listed. Left to the outer catch, it would skip the listing without a word.
    const auto readCurrency = [this](const char* procedure, const auto& read) {
        try {
            read();
        } catch (const std::exception& error) {
            Toolkit::ReportError(text_.description.module, procedure, Toolkit::FailureText(error));
        }
    };
    try {
        if (vendor()) {
            PurchaseAdjustment();
            readCurrency("Vendor Display", [&] {
                AMBPurchase::Vendor party;
                party.ConnectionString = g.ConnectionString;
                // A code that is not found leaves the currency chosen before as it is.
                if (party.Get_Vendor(code)) chooseCurrency(party.CurrencyCode);
            });
            varVendor_Code = code;
        } else if (customer()) {
            SalesAdjustment();
            varCustomer_Code = code;
            readCurrency("Customer Display", [&] {
                AMBSales::Customer party;
                party.ConnectionString = g.ConnectionString;
                if (party.Get_Customer(code)) chooseCurrency(party.CurrencyCode);
            });
        }
        // The flag covers only the filling of the rows and is lowered again before the totals are
        // worked out; showStored keeps the same order around CalculateTotalBalance.
        blnRetrieving = true;
        if (!code.empty()) listPartyDocuments();
        blnRetrieving = false;
        if (!general()) CalculateTotalBalance();
        FormatColumns();
    } catch (const std::exception&) {
        // Nothing is told: the rest of the follow-up is skipped.
    }
    // Needed for the path through the catch: an exception while the documents are listed jumps
    // over the reset above and would leave the form marked as retrieving.
    blnRetrieving = false;
}

// ---- a stored allocation ----

StoredAllocation MoneyForm::storedAllocation() const {
    // The places follow the order of storedSlots and point at the form's own grids, so the result
    // must not be used after the form is gone.
    std::vector<AllocationPlace> places;
    for (const AllocationSlot& slot : text_.storedSlots)
        places.push_back({slot.customers ? tabSalesAdjustment_ : tabPurchaseAdjustment1_, slot.page});
    return {text_.rules.side, std::move(places), lngDigits};
}

// ---- a stored document ----

void MoneyForm::LookupDocument() {
    auto& g = Program().Globals;
    const std::string select = text_.lookupSelect + Toolkit::SqlLiteral(g.BranchPrefix);
    const bool chosen = ChooseStoredDocument(select, text_.noun, text_.lookupCaption, text_.lookupDisplayName, this);
    // Both results are copied out of the program-wide globals at once, so nothing that
    // LookupSelected, the save question or NewRecord does there can change which document is
    // shown.
    const std::string number = g.Result2;
    const std::string third = g.Result3;
    // This and the closing of the image stand before the early return, so they also happen when
    // the lookup is given up.
    g.LookupSelected(false);
    imgNumber_.showClosed();
    // Another document replaces the typing only once the save question lets it go.
    if (!chosen || !confirmNewRecord()) return;
    NewRecord();
    showStored(number);
    lookedUp(third);
}

void MoneyForm::Display(std::string_view member, const std::string& documentNo) {
    // All the member names the form is set up with lead to the same display; any other name is
    // ignored without a message.
    if (std::ranges::find(text_.displayMembers, member) != text_.displayMembers.end()) showStored(documentNo);
}

void MoneyForm::showStored(const std::string& number) {
    blnRetrieving = true;
    // showHeader has already told the user why it failed, so only the flag has to be lowered here.
    // The grids and the changed mark are left alone.
    if (!showHeader(number)) {
        blnRetrieving = false;
        return;
    }
    // Both codes take the same text whatever the kind of party, so code reading either one finds
    // the party of the document shown.
    varCustomer_Code = Text::Trim(txtCode_->text().toStdString());
    varVendor_Code = varCustomer_Code;
    try {
        if (customer() || vendor()) CustomerDocumentsDisplay();
        cboBranch_->setEnabled(false);
        advanceGrids().setEnabled(true);
        if (customer() || vendor()) {
            const bool advance = chkAdvPayment_.value();
            // A returned document counts as open again although it is processed, but only on a
            // form whose texts allow it.
            const bool allocatedAgain = text_.returnedAllocatesAgain && blnProcessed &&
                                        statusLabel().text() == text_.rules.returnedStatus;
            // Totals are worked out again only where the allocation can still change. An advance
            // with a balance of 120 passes, since blnFullyAdjusted is false; with a balance of 0
            // it does not. An ordinary document passes until it is processed, and after that only
            // as a returned one.
            if ((!advance && !blnProcessed) || (advance && !blnFullyAdjusted) || allocatedAgain) {
                blnRetrieving = false;
                CalculateTotalBalance();
                CalculateTotalAmount();
            }
            // An advance not yet processed has only its height cut to the short form; the width
            // stays as the user has it.
            if (advance && !blnProcessed) resize(width(), Toolkit::TwipsToPixels(text_.shortTwips));
            FormatColumns();
            FormatRows();
        }
    } catch (const std::exception& error) {
        Toolkit::ReportError(text_.description.module, std::string("Display ") + text_.noun, Toolkit::FailureText(error));
    }
    blnRetrieving = false;
    // Comes last, so that filling the controls above does not leave a document just shown counted
    // as edited.
    setChanged(false);
}

bool MoneyForm::showHeader(const std::string& number) {
    const auto& g = Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        std::unique_ptr<AMBAccountsExt::MoneyDocument> document = text_.verbs.make();
        AMBAccountsExt::MoneyDocument& d = *document;
        auto& f = d.fields();
        // The document only borrows the connection. db is declared before it and so is destroyed
        // after it; swapping the two would leave the document with a dangling pointer while it is
        // torn down.
        d.AdoConnectionObject = db.get();
        d.BranchPrefix = g.BranchPrefix;
        d.CompanyPrefix = g.CompanyPrefix;
        d.ConnectionString = g.ConnectionString;
        f.number = number;
        // The prefix is compared after the load, so a document that loads with another company's
        // prefix is refused with the same message as a number that does not exist.
        if (!text_.verbs.load(d) || d.CompanyPrefix.str() != g.CompanyPrefix) {
            Prompt::message(std::string("Invalid ") + text_.noun + " No", Program().ProductTitle, Prompt::Buttons::OK,
                            Prompt::Icon::None);
            setChanged(false);
            return false;
        }
        // The old value is kept, not assumed false: showStored calls with the flag already up, and
        // lowering it here would end the retrieving before the party's documents are filled in.
        const bool wasRetrieving = blnRetrieving;
        // MatchFixedString ignores case, so a stored "CUSTOMER" finds "Customer". Without a match
        // the index is -1.
        cboPartyKind_.setIndex(cboPartyKind_.box().findText(QString::fromStdString(f.to.str()), Qt::MatchFixedString));
        partyKindChosen();
        const std::string stored = f.number;
        txtNumber_->setText(QString::fromStdString(stored));
        txtIdentity_.setText(from(stored, 7));
        date_.setValue(f.date);
        blnRetrieving = true;
        // The box shows the code without its prefix, which is six characters long for a general
        // party and two for the others: a customer's "AB0015" shows as "0015".
        txtCodeIdentity_.setText(from(f.toCode, general() ? 6 : 2));
        cboType_.setIndex(cboType_.box().findText(QString::fromStdString(f.type.str()), Qt::MatchFixedString));
        typeChosen();
        chooseCurrency(d.CurrencyCode);
        // The two amounts are rounded differently: this one to the program's pricing digits, the
        // foreign one below to the form's own lngDigits.
        txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(f.amount, g.PricingDigits)));
        txtFCAmount_.setText(Text::FormatDecimal(f.fcAmount, lngDigits));
        // A document under the opening prefix is treated as an advance even when its flag is not
        // set.
        const bool advance = d.AdvancePaymentFlag || d.DocumentPrefix.str() == text_.openingPrefix;
        chkAdvPayment_.setValue(advance);
        blnRetrieving = wasRetrieving;
        txtCode_->setText(QString::fromStdString(f.toCode.str()));
        txtName_.setText(f.toName);
        // Only an advance with money left is not fully adjusted. An advance with a balance of 250
        // gives false and one with 0 gives true; an ordinary document gives true whatever its
        // balance.
        blnFullyAdjusted = !(advance && d.BalanceAmount > 0);
        if (text_.adjustsSavedAdvance) allowAdjust(!blnFullyAdjusted);
        const std::string type = Text::UCase(f.type.str());
        if (type == "CREDIT CARD") {
            // One index serves both boxes, so the lists of card codes and card names must run in
            // the same order. A code no longer listed leaves both boxes as they are.
            const int card = cboCCCode_->findText(QString::fromStdString(d.CreditCardCode.str()), Qt::MatchFixedString);
            if (card >= 0) {
                cboCCCode_->setCurrentIndex(card);
                cboCreditCard_->setCurrentIndex(card);
            }
            txtCreditCardNo_.setText(d.CreditCardNo);
        }
        if (type == "CHEQUE") {
            const ChequeParty cheque = storedCheque(d);
            // A form has either a bank box to type in or a bank choice; a null txtBank_ means that
            // bankChoice_ must be there.
            if (txtBank_) {
                txtBank_->setText(cheque.bank);
            } else {
                // The stored account, and its stored cheque number rather than the next one.
                bankChoice_->fill(false);
                bankChoice_->showStored(cheque.bank, cheque.accountNo);
            }
            txtChequeNo_.setText(f.chequeNo);
            DTPChequeDate_.setValue(d.ChequeDate);
            txtChequeName_.setText(cheque.name);
        }
        if (!f.comments.empty()) txtComments_.setText(f.comments);
        const std::string status = f.status;
        const bool allocatedAgain = text_.returnedAllocatesAgain && status == text_.rules.returnedStatus;
        // A cancelled document is locked like a processed one and also sets blnProcessed. Where
        // both flags are set, it is shown as cancelled.
        if (d.ProcessedFlag || d.CancelFlag) {
            blnProcessed = true;
            showState(d.CancelFlag ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
            lockProcessed();
            if (!allocatedAgain) {
                // A fully allocated document takes no tick and no amount in any grid.
                tabSalesAdjustment_->setReadOnly(blnFullyAdjusted);
                tabPurchaseAdjustment1_->setReadOnly(blnFullyAdjusted);
                allowAdjust(!blnFullyAdjusted);
            }
        } else {
            blnProcessed = false;
            showState(Toolkit::EntryState::Saved);
        }
        showStatus(status);
        // Must follow lockProcessed, since it opens again part of what that call has locked;
        // placed earlier, BankLock(true) would close the cheque fields once more.
        if (allocatedAgain) {
            // Offered again with a new cheque or as another kind of document: cash or card.
            captionReprocess(true);
            allowAdjust(false);
            chkAdvPayment_.widget().setEnabled(false);
            cboType_.widget().setEnabled(true);
            BankLock(false);
            if (!txtName_.text().empty()) txtChequeName_.setText(txtName_.text());
        }
        setChanged(false);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(text_.description.module, std::string("Display ") + text_.noun, Toolkit::FailureText(error));
        return false;
    }
}

}  // namespace Accounts
