/*
 * Opens the window that belongs to a document's name and has it show the document with the given
 * number. The caller passes one of two fixed tables; a name missing there is looked up by its
 * document type in the database, which leads to the voucher or the debit and credit note window.
 * The entry found gives the form, a property to set before the display, and the member name handed
 * to the form's Display. One connection, opened at first need, serves a whole call. Failure is
 * told only by the returned false.
 */
#include "Main/Accounts/SourceDocuments.h"

#include <QVariant>
#include <QWidget>

#include "Main/Accounts/frmAccounts.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

// Names are matched exactly, case included. A null member opens the window without showing a
// document. No entry here names a master table, so the number is passed on unchecked.
constexpr SourceDocument kPostingSources[] = {
    {"DIRECT DELIVERY", "frmDirectDelivery", "DisplayDirectDelivery"},
    {"DELIVERY NOTE", "frmDelivery", "DisplayDelivery"},
    {"SALES INVOICE", "frmSalesInvoice", "DisplayInvoice"},
    {"CASH MEMO", "frmCashMemo", "DisplayCashMemo"},
    {"SALES RETURN", "frmSalesReturn", "DisplaySalesReturn"},
    {"GOODS RECEIVED NOTE", "frmGRN", "DisplayGRN"},
    {"PURCHASE INVOICE", "frmPurchaseInvoice", "DisplayPurchaseInvoice", nullptr, nullptr, "OpnType", "0"},
    {"CASH PURCHASE", "frmCashPurchase", "DisplayCashPurchase"},
    {"PURCHASE RETURN", "frmPurchaseReturn", "DisplayPurchaseReturn"},
    {"OPENING BALANCE", "frmAccountBalance", nullptr},
    {"PAYMENT", "frmPayment", "DisplayPayment"},
    {"RECEIPT", "frmReceipt", "DisplayFromGLPosting"},
    {"BANK TRANSACTION", "frmBankTransaction", "ItemDisplay", nullptr, nullptr, "RightsNo", "602"},
    {"ACCOUNT OPENING BALANCE", "frmAccountBalance", nullptr},
};

// The first two entries name a master table, so their number is looked up before it is displayed.
constexpr SourceDocument kHistorySources[] = {
    {"GOODS RECEIVED NOTE", "frmGRN", "DisplayGRN", "Goods_Receive_Master", "GRN_No"},
    {"PURCHASE INVOICE", "frmPurchaseInvoice", "DisplayPurchaseInvoice", "Purchase_Invoice_Master", "Purchase_Inv_No"},
    {"OPENING BALANCE", "frmAccountBalance", nullptr},
    {"PAYMENT", "frmPayment", "DisplayPayment"},
    {"RECEIPT", "frmReceipt", "DisplayFromGLPosting"},
    {"ACCOUNT OPENING BALANCE", "frmAccountBalance", nullptr},
};

// The empty names are placeholders: these two entries stand in no table and are reached only
// through byDocumentType.
constexpr SourceDocument kVoucher{"", "frmVouchers", "DisplayVoucher"};
constexpr SourceDocument kDebitCreditNote{"", "frmDebitCreditNote", "DisplayVoucher"};

Db::Connection& connection(std::unique_ptr<Db::Connection>& db) {
    if (!db) db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
    return *db;
}

// The entry of a name that is not in the table: by its document type in this company and branch.
const SourceDocument* byDocumentType(const std::string& name, std::unique_ptr<Db::Connection>& db) {
    const auto& g = Toolkit::Program().Globals;
    const Db::Value type = connection(db).scalar(
        "SELECT Document_Type FROM Document_Prefix WHERE Document_Name = ? AND Company_Prefix = ? AND Branch_Prefix = ?",
        {name, g.CompanyPrefix, g.BranchPrefix});
    // A missing type becomes an empty string and matches neither kind; trimming and upper case let
    // " Voucher " match.
    const std::string upper = type.isNull() ? "" : Text::UCase(Text::Trim(type.toString()));
    if (upper == "VOUCHER") return &kVoucher;
    if (upper == "DEBITCREDIT") return &kDebitCreditNote;
    return nullptr;
}

// A master table that cannot be read holds nothing: the window then opens empty.
bool inMasterTable(const SourceDocument& source, const std::string& documentNo, std::unique_ptr<Db::Connection>& db) {
    if (!source.masterTable) return true;
    try {
        // Table and column names cannot be bound as parameters, so they are joined in from the
        // constant tables; the document number is bound.
        return !connection(db)
                    .query(std::string("SELECT ") + source.masterColumn + " FROM " + source.masterTable + " WHERE " +
                               source.masterColumn + " = ?",
                           {documentNo})
                    .empty();
    } catch (const std::exception&) {
        // Drops the connection that failed, so that a later use opens a new one.
        db.reset();
        return false;
    }
}

}  // namespace

std::span<const SourceDocument> PostingSources() { return kPostingSources; }
std::span<const SourceDocument> HistorySources() { return kHistorySources; }

bool OpenSourceDocument(QWidget& from, std::span<const SourceDocument> sources, const std::string& documentName,
                        const std::string& documentNo) {
    std::unique_ptr<Db::Connection> db;
    try {
        const SourceDocument* source = nullptr;
        for (const SourceDocument& entry : sources)
            if (documentName == entry.documentName) {
                source = &entry;
                break;
            }
        if (!source) source = byDocumentType(documentName, db);
        if (!source) return false;
        QWidget* form = OpenSiblingForm(from, source->formName);
        if (!form) return false;
        if (source->property) form->setProperty(source->property, source->propertyValue);
        // True means that the window is open, not that the document is shown: a number missing
        // from the master table, or a form that is no DocumentDisplay, still ends in true.
        if (source->member && inMasterTable(*source, documentNo, db))
            if (auto* display = dynamic_cast<DocumentDisplay*>(form)) display->Display(source->member, documentNo);
        return true;
    } catch (...) {
        return false;  // the drill-down tells nothing of its own
    }
}

}  // namespace Accounts
