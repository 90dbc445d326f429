/*
 * Keeps two combo boxes in step by position, so the row picked among the bank names also selects
 * the account number that the next cheque number is looked up with. Opening the list or calling
 * fill reloads both boxes and then runs choose directly, while a user's pick reaches choose
 * through the activated signal. The clear and showStored methods move both indexes themselves and
 * never pass through choose, so the cheque number box keeps its text.
 */
#include "Main/Toolkit/BankChequeChoice.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "Components/AMBBank/Bank.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
namespace {

// The names' list, which reads the accounts again each time it opens.
class BankNamesCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> aboutToOpen;

    void showPopup() override {
        // Runs before the base class builds the popup, so the list opens on the entries just read.
        // An unset function is skipped.
        if (aboutToOpen) aboutToOpen();
        QComboBox::showPopup();
    }
};

}  // namespace

BankChequeChoice::BankChequeChoice(QWidget& parent, QLineEdit& chequeNo, std::string module)
    : QObject(&parent),
      names_(new BankNamesCombo(&parent)),
      accountNumbers_(new QComboBox(&parent)),
      chequeNo_(chequeNo),
      module_(std::move(module)) {
    names_->setObjectName("cboBankList");
    accountNumbers_->setObjectName("cboAccountNo");
    accountNumbers_->hide();
    static_cast<BankNamesCombo*>(names_)->aboutToOpen = [this] { fill(true); };
    // This signal comes only from a user's pick, not from setCurrentIndex, which is why fill has
    // to call choose itself.
    connect(names_, &QComboBox::activated, this, &BankChequeChoice::choose);
    names_->installEventFilter(this);
}

void BankChequeChoice::fill(bool selectFirst) {
    {
        // The inner block ends the silence before choose runs. An empty list leaves the index at
        // -1, and then no number is drawn.
        const QSignalBlocker quiet(names_);
        FillBankCombo(*names_, *accountNumbers_, selectFirst);
    }
    if (names_->currentIndex() >= 0) choose(names_->currentIndex());
}

void BankChequeChoice::clear() {
    const QSignalBlocker quiet(names_);
    names_->setCurrentIndex(-1);
    accountNumbers_->setCurrentIndex(-1);
}

void BankChequeChoice::showStored(const std::string& bankName, const std::string& accountNo) {
    const QSignalBlocker quiet(names_);
    // The match is on the whole text and ignores case.
    int index = accountNumbers_->findText(QString::fromStdString(accountNo), Qt::MatchFixedString);
    if (index < 0 && !accountNo.empty()) {
        // Both lists must grow together or their positions part: with three accounts listed, the
        // stored one lands at index 3 in each.
        names_->addItem(QString::fromStdString(bankName));
        accountNumbers_->addItem(QString::fromStdString(accountNo));
        index = accountNumbers_->count() - 1;
    }
    names_->setCurrentIndex(index);
    accountNumbers_->setCurrentIndex(index);
}

std::string BankChequeChoice::bankName() const { return Text::Trim(names_->currentText().toStdString()); }
std::string BankChequeChoice::accountNo() const { return accountNumbers_->currentText().toStdString(); }

// An account that the bank list does not have, or has no next number for, leaves the number as
// it was, unreported.
void BankChequeChoice::choose(int index) {
    // This has to come first, as the lookup below takes the account from this box's current text.
    accountNumbers_->setCurrentIndex(index);
    try {
        AMBBank::Bank bank;
        bank.ConnectionString = Program().Globals.ConnectionString;
        bank.Accountno = accountNumbers_->currentText().toStdString();
        if (bank.Get_Bank()) chequeNo_.setText(QString::fromStdString(bank.NextCheckNo));
    } catch (const std::exception& error) {
        ReportFailure(module_, "cboBankList", error, false);
    }
}

// Keys that would type (and so search the list) are dropped; the arrows still move the choice.
bool BankChequeChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == names_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows carry no text and Enter carries an unprintable character, so both pass on to the
        // combo box; a space is printable and is dropped.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace Toolkit
