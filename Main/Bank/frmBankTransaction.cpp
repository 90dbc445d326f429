#include "Main/Bank/frmBankTransaction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "Main/Bank/BankAccountLookup.h"
#include "Main/Bank/KeyRules.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Bank {

using Toolkit::EntryState;
using Toolkit::FormAction;
using Toolkit::Program;

namespace {

const Toolkit::DocumentDescription kTransaction{.objectName = "frmBankTransaction",
                                                .caption = "Bank Transaction ",
                                                .documentName = "Bank Transaction",
                                                .module = "AMB.BankTransaction",
                                                .printKey = "BANK-TRANSACTION",
                                                .optionTip = "Print Option",
                                                .saveQuestionName = "Bank Transaction",
                                                .printsCancelled = true,
                                                .processCaption = "Process",
                                                .optionCaption = "Option",
                                                .closeCaption = "Clos&e",
                                                .previewCaption = "&Preview",
                                                .printCaption = "P&rint",
                                                .saveHidden = true};

// A saved transaction and its lines, each keyed by the number in a column of its own.
const Toolkit::ShownTables kStoredTransaction{.master = "BankTransaction",
                                              .numberColumn = "BANKTRANSExtDocumentNo",
                                              .rows = {{"BankTransactionDetail", "BANKTRANSDDocumentNo"}}};

const QStringList kTypes{"Withdrawal", "Deposit", "Transfer", "Debit Order", "Credit Note"};

// The frame caption of each type; a credit note takes the common steps under the neutral caption.
const char* frameCaptionOf(const std::string& type) {
    if (type == "Withdrawal") return "Withdrawal Account";
    if (type == "Deposit") return "Deposit Account";
    if (type == "Transfer" || type == "Debit Order") return "From Account";
    return "Bank Account";
}

bool proposesCheque(const std::string& type) { return type == "Withdrawal" || type == "Debit Order"; }

// Every look-up list of the window: one flag condition each, truth values as the engine writes them.
std::string transactionList(const std::string& condition) {
    const auto& g = Program().Globals;
    std::string sql =
        "SELECT SUBSTR(BANKTRANSExtDocumentNo, 8) AS \"Document No\", BANKTRANSExtDocumentNo, BANKTRANSType AS"
        " \"Transaction Type\", BANKTRANSDate AS \"Transaction Date\" FROM BankTransaction WHERE Branch_Prefix = " +
        Toolkit::SqlLiteral(g.BranchPrefix) + " AND Company_Prefix = " + Toolkit::SqlLiteral(g.CompanyPrefix);
    if (!condition.empty()) sql += " AND " + condition;
    return sql;
}

}  // namespace

frmBankTransaction::frmBankTransaction(QWidget* parent)
    : DocumentEntryForm(kTransaction, parent),
      fraTransaction_(new QGroupBox("Transaction", this)),
      fraAcct1_(new QGroupBox("Bank Account", this)),
      transaction_(*fraTransaction_),
      account_(*fraAcct1_),
      txtTransactionIdentity_(addField<Toolkit::TextField>(transaction_, "txtTransactionIdentity", "Transaction No.",
                                                            Toolkit::TextField::Options{.maxLength = 10})),
      imgTransactionNo_(Toolkit::AddLookupBeside(transaction_, "imgTransactionNo")),
      cboType_(addField<Toolkit::ListField>(transaction_, "cboType", "Transaction Type", kTypes)),
      dtpDate_(addField<Toolkit::DateField>(transaction_, "dtpDate", "Transaction Date")),
      txtBankIdentity_(addField<Toolkit::TextField>(account_, "txtBankIdentity", "No.",
                                                     Toolkit::TextField::Options{.maxLength = 10})),
      ImgAccountNo_(Toolkit::AddLookupBeside(account_, "ImgAccountNo")),
      lblBankName_(new QLabel(fraAcct1_)),
      txtChequeNo_(addField<Toolkit::TextField>(account_, "txtChequeNo", "Chq No.",
                                                 Toolkit::TextField::Options{.maxLength = 15})),
      txtTotalAmount_(addField<Toolkit::TextField>(account_, "txtTotalAmount", "Amount",
                                                    Toolkit::TextField::Options{.maxLength = 15})),
      MSFList_(new Toolkit::GridView(this)),
      lines_(*MSFList_, LineRules{.deposit = [this] { return type() == "Deposit"; },
                                  .editable = [this] { return action(FormAction::Process)->isEnabled(); },
                                  .deletable =
                                      [this] {
                                          // A processed transfer keeps Save on; its lines still stay.
                                          return SaveEnabled() && action(FormAction::Process)->isEnabled();
                                      }}),
      txtReference_(addField<Toolkit::MultiLineField>("txtReference", "Reference", 255)),
      txtTransactionNo_(Toolkit::HiddenBox(*this, "txtTransactionNo", 32767)),
      txtBankNo_(Toolkit::HiddenBox(*this, "txtBankNo", 32767)) {
    buildHeader();
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Process, [this] { Process(); });
    action(FormAction::Save)->setToolTip("Save this Transaction");
    action(FormAction::Process)->setToolTip("Process this Transaction");
    action(FormAction::Print)->setToolTip("Print this Transaction");
    checksShownDocument(kStoredTransaction, txtTransactionNo_);
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
}

void frmBankTransaction::buildHeader() {
    lblBankName_->setObjectName("lblBankName");
    lblBankName_->setFrameShape(QFrame::Box);
    account_.addRow(*lblBankName_, "Name");
    txtTransactionIdentity_.box().setEnabled(false);
    txtBankIdentity_.box().setEnabled(false);
    txtTotalAmount_.box().setAlignment(Qt::AlignRight);
    MSFList_->setObjectName("MSFList");
    addContent(*fraTransaction_);
    addContent(*fraAcct1_);
    addContent(*MSFList_);
    connect(&imgTransactionNo_, &QToolButton::clicked, this, [this] {
        ShowTransactionLookup();
        imgTransactionNo_.showClosed();
    });
    connect(&ImgAccountNo_, &QToolButton::clicked, this, [this] {
        ShowBankAccountLookup();
        ImgAccountNo_.showClosed();
    });
    connect(&cboType_.box(), &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    connect(&txtBankNo_, &QLineEdit::textChanged, this, [this] { lblBankName_->clear(); });
    FilterKeys(txtChequeNo_.box(),
               [this](QChar c, const QString& text) { return type() != "Withdrawal" || AmountKey(c, text, false); });
    FilterKeys(txtTotalAmount_.box(), [](QChar c, const QString& text) { return AmountKey(c, text, true); });
    connect(&txtTotalAmount_.box(), &QLineEdit::editingFinished, this, [this] {
        if (NegativeAmount(txtTotalAmount_.text())) return;  // kept as typed for the checks to refuse
        txtTotalAmount_.setText(Text::FormatDecimal(Text::Val(txtTotalAmount_.text()), Program().Globals.AmountDigits));
    });
}

std::string frmBankTransaction::type() const { return cboType_.box().currentText().toStdString(); }

std::string frmBankTransaction::rightsNo() const {
    const QString number = property("RightsNo").toString();
    return number.isEmpty() ? std::string("602") : number.toStdString();
}

void frmBankTransaction::Display(std::string_view member, const std::string& number) {
    if (member == "ItemDisplay") ItemDisplay(number);
}

void frmBankTransaction::NewRecord() { Clear(); }

void frmBankTransaction::typeChanged() {
    QLabel* chequeLabel = Toolkit::CaptionOf(*this, txtChequeNo_);
    if (chequeLabel) chequeLabel->setText("Ref/Chq No.");
    fraAcct1_->setTitle(frameCaptionOf(type()));
    txtChequeNo_.setText("");
    lines_.hideEditor();
    lines_.GridHead();
}

void frmBankTransaction::Clear() {
    {
        const QSignalBlocker quiet(cboType_.box());
        cboType_.setIndex(0);
    }
    typeChanged();
    MSFList_->setEnabled(true);
    txtChequeNo_.box().setEnabled(true);
    txtBankNo_.clear();
    txtBankIdentity_.setText("");
    txtTransactionNo_.clear();
    txtTransactionIdentity_.setText("");
    lblBankName_->clear();
    txtTotalAmount_.setText("");
    fraAcct1_->setTitle("Bank Account");
    txtReference_.setText("");
    dtpDate_.setValue(Text::DateTime::now().datePart());
    lines_.clearLines();
    savesWhenProcessed_ = false;
    Locking(false);
    showState(EntryState::New);
    setChanged(false);
}

void frmBankTransaction::Locking(bool flag) {
    for (QWidget* box : {&cboType_.widget(), &dtpDate_.widget(), &txtTotalAmount_.widget(), &txtReference_.widget()})
        box->setEnabled(!flag);
    DocumentEntryForm::Locking(flag);
}

bool frmBankTransaction::actionAllowed(FormAction which) const {
    const EntryState shown = entryState();
    if (which == FormAction::Save && shown == EntryState::Processed) return savesWhenProcessed_;
    if (which == FormAction::Print || which == FormAction::Options)
        return shown != EntryState::New && DocumentEntryForm::actionAllowed(which);
    return DocumentEntryForm::actionAllowed(which);
}

void frmBankTransaction::ShowBankAccountLookup() {
    if (type().empty()) {
        Toolkit::ShowInformation("Select the Transaction");
        return;
    }
    if (!ShowBankAccountList(this)) return;
    const auto& g = Program().Globals;
    txtBankIdentity_.setText(g.Result1);
    txtBankNo_.setText(QString::fromStdString(g.Result2));
    lblBankName_->setText(QString::fromStdString(g.Result3));
    if (proposesCheque(type())) NextChequeNo();
    dtpDate_.widget().setFocus();
}

void frmBankTransaction::NextChequeNo() {
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const Db::Recordset bank =
            db->query("SELECT Next_Check_No FROM Bank_List WHERE Account_No = ?", {txtBankNo_.text().toStdString()});
        if (bank.empty()) {
            Toolkit::ShowInformation("Cheque No. is not exists in this bank account");
            return;
        }
        if (type() != "Deposit" && type() != "Transfer") txtChequeNo_.setText(bank["Next_Check_No"].toString());
    } catch (const std::exception&) {
        // A proposal that cannot be read leaves the box as it is.
    }
}

void frmBankTransaction::ShowTransactionLookup() {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    // A layout of its own, so that the dialog offers its status options: saved transactions can be
    // called back, not only processed ones.
    g.LookupCriteria = 3;
    g.LookupSql1 = transactionList("BANKTRANSPostedYN = 0 AND CancelYN = 0");
    g.LookupSql2 = transactionList("BANKTRANSPostedYN <> 0 AND CancelYN = 0");
    g.LookupSql3 = transactionList("CancelYN <> 0");
    g.LookupSql4 = transactionList("");
    g.LookupColumn1 = "Bank_Trans_Identity";
    g.LookupColumn2 = "BANKTRANSType";
    g.LookupColumn3 = "BANKTRANSDate";
    g.LookupOrder = "BANKTRANSDate";
    const bool chosen =
        Toolkit::ShowAccountLookup({.Caption = "Bank Transaction Number Lookup", .DisplayName = "Bank Transactions"}, this);
    if (chosen) ItemDisplay(Text::Trim(g.Result2));
    g.LookupSelected(false);
}

void frmBankTransaction::ItemDisplay(const std::string& transNo) {
    Clear();
    Db::Recordset row;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        row = db->query("SELECT * FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {transNo});
    } catch (const std::exception& error) {
        Toolkit::ReportFailure("AMB.BankTransaction", "Item Display", error, true);
        return;
    }
    if (row.empty()) return;
    const auto text = [&row](const char* column) { return row[column].isNull() ? std::string() : row[column].toString(); };
    txtTransactionNo_.setText(QString::fromStdString(transNo));
    txtTransactionIdentity_.setText(transNo.size() > 7 ? transNo.substr(7) : std::string());
    dtpDate_.setValue(row["BANKTRANSDate"].toDateTime());
    const std::string bankNo = text("BANKTRANSBankAcct1");
    txtBankNo_.setText(QString::fromStdString(bankNo));
    txtBankIdentity_.setText(bankNo.size() > 6 ? bankNo.substr(6) : std::string());
    lblBankName_->setText(QString::fromStdString(text("BANKTRANSBankAcctName1")));
    {
        const QSignalBlocker quiet(cboType_.box());
        cboType_.setIndex(static_cast<int>(kTypes.indexOf(QString::fromStdString(text("BANKTRANSType")))));
    }
    typeChanged();
    txtReference_.setText(text("BANKTRANSReference"));
    txtChequeNo_.setText(text("ChequeNo"));
    txtTotalAmount_.setText(Text::FormatDecimal(row["BANKTRANSAmount"].toDouble(), Program().Globals.AmountDigits));
    DetailDisplay();
    showMode(row["CancelYN"].toBool(), row["BANKTRANSPostedYN"].toBool(), row["BANKTRANSSavedYN"].toBool());
    setChanged(false);
}

void frmBankTransaction::DetailDisplay() {
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        Db::Recordset rows = db->query(
            "SELECT BANKTRANSDGLAcctNo, BANKTRANSDGLAcctName, BANKTRANSDNarration, ChequeNo, BANKTRANSDAmount FROM"
            " BankTransactionDetail WHERE BANKTRANSDDocumentNo = ? ORDER BY BANKTRANSD_ID",
            {txtTransactionNo_.text().toStdString()});
        const auto text = [&rows](const char* column) {
            return rows[column].isNull() ? std::string() : rows[column].toString();
        };
        for (int row = 1; !rows.eof(); rows.moveNext(), ++row)
            lines_.appendStored(row, text("BANKTRANSDGLAcctNo"), text("BANKTRANSDGLAcctName"),
                                Text::Trim(text("BANKTRANSDNarration")), text("ChequeNo"), text("BANKTRANSDAmount"));
        lines_.CalTotal();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure("AMB.BankTransaction", "Detail Display", error, true);
    }
}

void frmBankTransaction::showMode(bool cancelled, bool posted, bool saved) {
    if (cancelled || posted) {
        savesWhenProcessed_ = !cancelled && (type() == "Debit Order" || type() == "Transfer");
        showState(cancelled ? EntryState::Cancelled : EntryState::Processed);
        Locking(true);
    } else if (saved) {
        showState(EntryState::Saved);
    }
}

}  // namespace Bank
