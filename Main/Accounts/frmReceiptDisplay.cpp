// A receipt's party and documents on the form: the party lookup and typed code, the open-document
// lists, the saved and the processed allocation, and a stored receipt shown again by its number.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/ReceiptPages.h"
#include "Main/Accounts/frmReceipt.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using namespace ReceiptPages;

namespace Col = AMBAccountsExt::AllocationGrid;
using Toolkit::Program;


std::string textOf(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }
double storedAmount(const Db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }
std::string dateText(const Db::Value& value) {
    return value.isNull() ? std::string() : Text::Format(value.toDateTime(), "dd/mm/yyyy");
}
std::string from(const std::string& text, size_t position) {
    return text.size() > position ? text.substr(position) : std::string();
}
void tell(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
}

// One listed document in row r; a Null shows empty.
struct ListedDocument {
    std::string branch, number, identity, date, comments, currency;
    double total = 0, balance = 0;
    std::string rate;
};

void writeListed(GridModel::Grid& g, int r, const ListedDocument& d, int digits, bool invoice) {
    g.setText(r, Col::BranchName, d.branch);
    g.setText(r, Col::DocumentNo, d.number);
    g.setText(r, Col::Identity, d.identity);
    g.setText(r, Col::Date, d.date);
    if (!Text::Trim(d.comments).empty()) g.setText(r, Col::Comments, d.comments);
    g.setText(r, Col::Currency, d.currency);
    g.setText(r, Col::DocumentAmount, Text::FormatDecimal(d.total, digits));
    g.setText(r, Col::Allocated, Text::FormatDecimal(0, digits));
    if (invoice) {
        g.setText(r, Col::Discount, Text::FormatDecimal(0, digits));
        g.setText(r, Col::WriteOff, Text::FormatDecimal(0, digits));
    }
    g.setText(r, Col::Balance, Text::FormatDecimal(d.balance, digits));
    g.setText(r, Col::Listed, Text::FormatDecimal(d.balance, digits));
    g.setText(r, Col::Rate, d.rate);
}

// The page and counter of an allocation row, by its side and kind; -1 for none.
struct RowPlace {
    bool sales;
    int page;
};
std::optional<RowPlace> placeOf(const std::string& documentType, const std::string& vendorCust) {
    const std::string type = Text::UCase(Text::Trim(documentType));
    const std::string side = Text::UCase(Text::Trim(vendorCust));
    const bool customerSide = side.empty() || side == "CUSTOMER";
    const bool vendorSide = side.empty() || side == "VENDOR";
    if (customerSide && type == "INVOICE") return RowPlace{true, SalesInvoices};
    if (customerSide && type == "CREDIT MEMO") return RowPlace{true, CreditMemos};
    if (vendorSide && type == "DEBIT MEMO") return RowPlace{false, DebitMemos};
    if (vendorSide && type == "CREDIT MEMO") return RowPlace{false, VendorCreditMemos};
    if (customerSide && type == "DEBIT MEMO") return RowPlace{true, CustomerDebitMemos};
    return std::nullopt;
}

Db::Recordset allocationRows(const std::string& receiptNo) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return db->query("SELECT * FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {receiptNo});
}

// The open balance a settled document has now.
double currentBalance(Db::Connection& db, const std::string& documentType, const std::string& documentNo) {
    const bool invoice = Text::UCase(Text::Trim(documentType)) == "INVOICE";
    const Db::Recordset row = db.query(invoice ? "SELECT Balance_FCAmount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?"
                                               : "SELECT Balance_FCAmount FROM Voucher_Master WHERE Voucher_No = ?",
                                       {documentNo});
    return row.empty() ? 0 : storedAmount(row["Balance_FCAmount"]);
}

}  // namespace

// ---- open documents ----

void frmReceipt::Display_Sales_Invoice(int stRow) {
    AllocationGrids& grids = *tabSalesAdjustment_;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const Db::Recordset rows = db->query(
            "SELECT s.Sales_Inv_No, s.Sales_Inv_Identity, s.Sales_Inv_Date, s.Sales_Inv_Comments, s.Currency_Code,"
            " s.Sales_Inv_FC_Total_Amount, s.Balance_FCAmount, s.Exchange_Rate, b.Branch_Name FROM Sales_Invoice_Master s"
            " JOIN Branch_Master b ON b.Company_Prefix = s.Company_Prefix AND b.Branch_Prefix = s.Branch_Prefix"
            " WHERE s.Customer_Code = ? AND s.Processed_Flag <> 0 AND s.Cancel_Flag = 0 AND s.Balance_FCAmount > 0"
            " ORDER BY s.Sales_Inv_Date, s.Sales_Inv_No",
            {varCustomer_Code});
        if (!Text::Trim(txtCode_->text().toStdString()).empty())
            grids.setCount(SalesInvoices, static_cast<int>(rows.recordCount()));
        GridModel::Grid& g = grids.grid(SalesInvoices);
        int r = stRow;
        for (size_t i = 0; i < rows.recordCount(); ++i, ++r) {
            grids.makeRoomFor(SalesInvoices, r);
            writeListed(g, r,
                        {textOf(rows.at(i, "Branch_Name")), textOf(rows.at(i, "Sales_Inv_No")),
                         textOf(rows.at(i, "Sales_Inv_Identity")), dateText(rows.at(i, "Sales_Inv_Date")),
                         textOf(rows.at(i, "Sales_Inv_Comments")), textOf(rows.at(i, "Currency_Code")),
                         storedAmount(rows.at(i, "Sales_Inv_FC_Total_Amount")), storedAmount(rows.at(i, "Balance_FCAmount")),
                         rows.at(i, "Exchange_Rate").isNull() ? "1" : Text::CStr(rows.at(i, "Exchange_Rate").toDouble())},
                        Program().Globals.PricingDigits, true);
        }
    } catch (const std::exception&) {
        // The rows listed so far stay.
    }
}

void frmReceipt::listMemos(AllocationGrids& grids, int page, const char* partyTable, const char* codeColumn,
                           const std::string& partyCode, const char* prefix, const char* type, int stRow) {
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        // One row per memo, however many of its lines name the party; processed, never cancelled.
        const Db::Recordset rows = db->query(
            "SELECT m.Voucher_No, m.Voucher_Date, m.Voucher_Identity, m.Voucher_Comments, m.Currency_code AS Currency,"
            " m.Balance_FCAmount, m.Voucher_Amount, m.Voucher_FCAmount, b.Branch_Name FROM Voucher_Master m"
            " JOIN Branch_Master b ON b.Branch_Prefix = m.Branch_Prefix"
            " WHERE m.Company_Prefix = ? AND m.process_Flag <> 0 AND m.Cancel_Flag = 0 AND m.Balance_FCAmount > 0"
            " AND m.Document_Prefix = ? AND m.Type = ? AND EXISTS (SELECT 1 FROM Voucher_Detail d JOIN " +
                std::string(partyTable) + " c ON c." + codeColumn + " = d.Account_No WHERE d.Voucher_No = m.Voucher_No"
                " AND c." + codeColumn + " = ?) ORDER BY m.Voucher_Date, m.Voucher_No",
            {Program().Globals.CompanyPrefix, std::string(prefix), std::string(type), partyCode});
        if (!Text::Trim(txtCode_->text().toStdString()).empty())
            grids.setCount(page, static_cast<int>(rows.recordCount()));
        GridModel::Grid& g = grids.grid(page);
        int r = stRow;
        for (size_t i = 0; i < rows.recordCount(); ++i, ++r) {
            grids.makeRoomFor(page, r);
            const double fc = storedAmount(rows.at(i, "Voucher_FCAmount"));
            // The memo's own rate: home over foreign amount.
            const double rate = fc == 0 ? 1 : storedAmount(rows.at(i, "Voucher_Amount")) / fc;
            writeListed(g, r,
                        {textOf(rows.at(i, "Branch_Name")), textOf(rows.at(i, "Voucher_No")),
                         textOf(rows.at(i, "Voucher_Identity")), dateText(rows.at(i, "Voucher_Date")),
                         textOf(rows.at(i, "Voucher_Comments")), textOf(rows.at(i, "Currency")), fc,
                         storedAmount(rows.at(i, "Balance_FCAmount")), Text::CStr(rate)},
                        Program().Globals.PricingDigits, false);
        }
    } catch (const std::exception& error) {
        Toolkit::ReportError(kReceiptModule, page == CreditMemos && &grids == tabSalesAdjustment_ ? "Display Credit Memos"
                                                                                        : "Display Debit Memos",
                             Toolkit::FailureText(error));
    }
}

void frmReceipt::Display_Credit_Memos(int stRow) {
    listMemos(*tabSalesAdjustment_, CreditMemos, "Customer_Master", "Customer_Code", varCustomer_Code, "CRM", "Customer",
              stRow);
}
void frmReceipt::Display_Cust_Debit_Memos(int stRow) {
    listMemos(*tabSalesAdjustment_, CustomerDebitMemos, "Customer_Master", "Customer_Code", varCustomer_Code, "DRM",
              "Customer", stRow);
}
void frmReceipt::Display_Debit_Memos(int stRow) {
    listMemos(*tabPurchaseAdjustment1_, DebitMemos, "Vendor_Master", "Vendor_Code", varVendor_Code, "DRM", "Vendor", stRow);
}
void frmReceipt::Display_Vendor_Credit_Memos(int stRow) {
    listMemos(*tabPurchaseAdjustment1_, VendorCreditMemos, "Vendor_Master", "Vendor_Code", varVendor_Code, "CRM",
              "Vendor", stRow);
}

void frmReceipt::listPartyDocuments() {
    if (customer()) {
        Display_Sales_Invoice(1);
        Display_Credit_Memos(1);
        Display_Cust_Debit_Memos(1);
    } else if (vendor()) {
        Display_Debit_Memos(1);
        Display_Vendor_Credit_Memos(1);
    }
}

// ---- the party ----

bool frmReceipt::DisplayCode(const std::string& code) {
    const auto& g = Program().Globals;
    const auto forget = [this](const std::string& text) {
        tell(text);
        txtCode_->clear();
        txtName_.clear();
        blnRetrieving = true;
        txtCodeIdentity_.clear();
        blnRetrieving = false;
        return false;
    };
    try {
        if (cboReceiptTo_.box().currentText() == "General") {
            if (!Text::IsNumeric(code)) return forget("Invalid Account Number");
            AMBAccounts::Account account;
            account.ADOConnectionString = g.ConnectionString;
            account.BranchPrefix = g.BranchPrefix;
            account.CompanyPrefix = g.CompanyPrefix;
            account.AccountIdentity = code;
            if (!account.Get_Account_Details(AMBAccounts::AccountType::Identity)) return forget(account.ErrDesc());
            txtCode_->setText(QString::fromStdString(account.AccountNo));
            txtName_.setText(account.AccountName);
            return true;
        }
        if (customer()) {
            AMBSales::Customer party;
            party.ConnectionString = g.ConnectionString;
            if (!party.Get_Customer(g.CompanyPrefix + Text::Trim(code))) return forget(party.ErrDesc());
            txtCode_->setText(QString::fromStdString(party.CustomerCode));
            txtName_.setText(party.CustomerName);
            txtCodeIdentity_.setText(from(party.CustomerCode, 2));
            return true;
        }
        AMBPurchase::Vendor party;
        party.ConnectionString = g.ConnectionString;
        if (!party.Get_Vendor(g.CompanyPrefix + Text::Trim(code))) return forget(party.ErrDesc());
        txtCode_->setText(QString::fromStdString(party.VendorCode));
        txtName_.setText(party.VendorName);
        txtCodeIdentity_.setText(from(party.VendorCode, 2));
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kReceiptModule, "Display Code", Toolkit::FailureText(error));
        return false;
    }
}

void frmReceipt::codeLeft() {
    if (blnRetrieving || !editable()) return;
    const std::string code = txtCodeIdentity_.trimmedText();
    if (code.empty() || code == from(txtCode_->text().toStdString(), 2) ||
        (cboReceiptTo_.box().currentText() == "General" && !txtCode_->text().isEmpty() && !txtName_.text().empty()))
        return;  // the party on the form already
    blnRetrieving = true;
    const bool known = DisplayCode(code);
    blnRetrieving = false;
    if (!known) {
        LookupParty();
        return;
    }
    ImgCodeLookup_.showClosed();
    partyFollowUp();
}

void frmReceipt::LookupParty() {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 0;
    bool chosen = false;
    try {
        if (cboReceiptTo_.box().currentText() == "General") {
            chosen = Toolkit::ShowCOALookup({}, this);
            if (chosen && !g.Result1.empty()) {
                blnRetrieving = true;
                txtCodeIdentity_.setText(g.Result1);
                blnRetrieving = false;
                txtCode_->setText(QString::fromStdString(g.Result2));
                txtName_.setText(g.Result3);
            }
        } else {
            const bool isCustomer = customer();
            const std::string table = isCustomer ? "Customer_Master" : "Vendor_Master";
            const std::string stem = isCustomer ? "Customer" : "Vendor";
            g.LookupSql1 = "SELECT SUBSTR(" + stem + "_Code, 3) AS \"" + stem + " Code\", " + stem + "_Name AS \"" +
                           stem + " Name\", " + stem + "_Payment_Type AS \"" + (isCustomer ? "Payment Type" : "Vendor Type") +
                           "\" FROM " + table + " WHERE Company_Prefix = " + Toolkit::SqlLiteral(g.CompanyPrefix) +
                           " AND " + stem + "_InActive_Flag = 0";
            g.LookupColumn1 = stem + "_Code";
            g.LookupColumn2 = stem + "_Name";
            g.LookupColumn3 = stem + "_Payment_Type";
            g.LookupOrder = stem + "_Code";
            chosen = Toolkit::ShowAccountLookup(
                {.Caption = stem + " Lookup", .DisplayName = isCustomer ? "Customers" : "Vendors"}, this);
            if (chosen) {
                txtCode_->setText(QString::fromStdString(g.CompanyPrefix + Text::Trim(g.Result1)));
                blnRetrieving = true;
                txtCodeIdentity_.setText(Text::Trim(g.Result1));
                blnRetrieving = false;
                txtName_.setText(g.Result2);
            }
        }
        // Only the lookup's road names the cheque after the party.
        if (chosen && Text::UCase(cboReceiptType_.box().currentText().toStdString()) == "CHEQUE")
            txtChequeRef_.setText(txtName_.text());
    } catch (const std::exception&) {
        // A lookup that fails leaves the party as it was.
    }
    g.LookupSelected(false);
    ImgCodeLookup_.showClosed();
    partyFollowUp();
}

void frmReceipt::partyFollowUp() {
    const auto& g = Program().Globals;
    const auto chooseCurrency = [this](const std::string& code) {
        for (int i = 0; i < cboCurrencyCode_->count(); ++i)
            if (cboCurrencyCode_->itemText(i).toUpper().toStdString() == Text::UCase(code)) {
                cboCurrencyCode_->setCurrentIndex(i);
                cboCurrency_->setCurrentIndex(i);
                return;
            }
    };
    const std::string code = Text::Trim(txtCode_->text().toStdString());
    try {
        if (vendor()) {
            AMBPurchase::Vendor party;
            party.ConnectionString = g.ConnectionString;
            if (party.Get_Vendor(code)) chooseCurrency(party.CurrencyCode);
            PurchaseAdjustment();
            varVendor_Code = code;
        } else if (customer()) {
            AMBSales::Customer party;
            party.ConnectionString = g.ConnectionString;
            if (party.Get_Customer(code)) chooseCurrency(party.CurrencyCode);
            SalesAdjustment();
            varCustomer_Code = code;
        }
        blnRetrieving = true;
        if (!code.empty()) listPartyDocuments();
        CalculateTotalBalance();
        FormatColumns();
    } catch (const std::exception&) {
        // Nothing is told: the rest of the follow-up is skipped.
    }
    blnRetrieving = false;
}

// ---- a stored allocation ----

void frmReceipt::SavedAdjustmentsDisplay() {
    listPartyDocuments();
    const Db::Recordset rows = allocationRows(txtReceiptNo_->text().toStdString());
    for (size_t i = 0; i < rows.recordCount(); ++i) {
        const std::optional<RowPlace> place = placeOf(textOf(rows.at(i, "Document_Type")), textOf(rows.at(i, "VendorCust")));
        if (!place) continue;
        AllocationGrids& grids = place->sales ? *tabSalesAdjustment_ : *tabPurchaseAdjustment1_;
        GridModel::Grid& g = grids.grid(place->page);
        const double sign = grids.page(place->page).reducing ? -1 : 1;
        const std::string number = textOf(rows.at(i, "Document_No"));
        const double allocated = sign * storedAmount(rows.at(i, "Adjustment_FC_Amount"));
        const double discount = sign * storedAmount(rows.at(i, "Discount_FCAmount"));
        const double writeOff = sign * storedAmount(rows.at(i, "WriteOff_FCAmount"));
        int row = 1;
        const int listed = AMBAccountsExt::DocumentRowCount(g);
        while (row <= listed && g.text(row, Col::DocumentNo) != number) ++row;
        if (row > listed) {
            // No longer open (settled by another receipt since): shown ticked from its own row,
            // so the next save keeps it.
            row = grids.nextFreeRow(place->page);
            grids.makeRoomFor(place->page, row);
            writeListed(g, row,
                        {textOf(rows.at(i, "Branch_Name")), number, textOf(rows.at(i, "Document_Identity")),
                         dateText(rows.at(i, "Document_Date")), textOf(rows.at(i, "Document_Comments")),
                         textOf(rows.at(i, "Currency_Code")), storedAmount(rows.at(i, "Document_FC_Amount")),
                         allocated + discount + writeOff, Text::CStr(storedAmount(rows.at(i, "Exchange_Rate")))},
                        lngDigits, grids.page(place->page).settlesWithDiscount);
        }
        g.setText(row, Col::Selected, "1");
        g.setText(row, Col::Allocated, Text::CStr(allocated));
        g.setText(row, Col::Discount, Text::CStr(discount));
        g.setText(row, Col::WriteOff, Text::CStr(writeOff));
        g.setText(row, Col::Balance, Text::FormatDecimal(g.value(row, Col::Listed) - (allocated + discount + writeOff), lngDigits));
    }
}

void frmReceipt::DisplayAdjustments() {
    try {
        const Db::Recordset rows = allocationRows(Text::Trim(txtReceiptNo_->text().toStdString()));
        if (rows.empty()) {
            allowAdjust(true);
            return;
        }
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        int counts[2][3] = {{0, 0, 0}, {0, 0, 0}};
        for (size_t i = 0; i < rows.recordCount(); ++i) {
            const std::optional<RowPlace> place =
                placeOf(textOf(rows.at(i, "Document_Type")), textOf(rows.at(i, "VendorCust")));
            if (!place) continue;
            AllocationGrids& grids = place->sales ? *tabSalesAdjustment_ : *tabPurchaseAdjustment1_;
            const int r = ++counts[place->sales ? 0 : 1][place->page];
            GridModel::Grid& g = grids.grid(place->page);
            const double sign = grids.page(place->page).reducing ? -1 : 1;
            const std::string number = textOf(rows.at(i, "Document_No"));
            const double allocated = sign * storedAmount(rows.at(i, "Adjustment_FC_Amount"));
            const double discount = sign * storedAmount(rows.at(i, "Discount_FCAmount"));
            const double writeOff = sign * storedAmount(rows.at(i, "WriteOff_FCAmount"));
            const double now = currentBalance(*db, textOf(rows.at(i, "Document_Type")), number);
            if (g.rows() < r + 1) g.setRows(r + 1);
            // The balance it may take again is what is open now plus what this receipt settled.
            const double rate = storedAmount(rows.at(i, "Exchange_Rate"));
            writeListed(g, r,
                        {textOf(rows.at(i, "Branch_Name")), number, textOf(rows.at(i, "Document_Identity")),
                         dateText(rows.at(i, "Document_Date")), textOf(rows.at(i, "Document_Comments")),
                         textOf(rows.at(i, "Currency_Code")), storedAmount(rows.at(i, "Document_FC_Amount")),
                         now + allocated + discount + writeOff, Text::CStr(rate == 0 ? 1 : rate)},
                        lngDigits, grids.page(place->page).settlesWithDiscount);
            g.setText(r, Col::Selected, "1");
            g.setText(r, Col::Allocated, Text::FormatDecimal(allocated, lngDigits));
            g.setText(r, Col::Discount, Text::FormatDecimal(discount, lngDigits));
            g.setText(r, Col::WriteOff, Text::FormatDecimal(writeOff, lngDigits));
            g.setText(r, Col::Balance, Text::FormatDecimal(now, lngDigits));
        }
        for (int side = 0; side < 2; ++side) {
            AllocationGrids& grids = side == 0 ? *tabSalesAdjustment_ : *tabPurchaseAdjustment1_;
            for (int page = 0; page < grids.pageCount(); ++page) grids.appendCount(page, counts[side][page]);
        }
    } catch (const std::exception& error) {
        Toolkit::ReportError(kReceiptModule, "Display Adjustment", Toolkit::FailureText(error));
    }
}

// The open documents below the allocation rows, those shown already left out.
void frmReceipt::DisplayUnAdjustedDocuments() {
    AllocationGrids& grids = partyGrids();
    std::vector<std::vector<std::string>> shown(static_cast<size_t>(grids.pageCount()));
    for (int page = 0; page < grids.pageCount(); ++page) {
        const GridModel::Grid& g = grids.grid(page);
        for (int r = 1; r <= AMBAccountsExt::DocumentRowCount(g); ++r) shown[static_cast<size_t>(page)].push_back(g.text(r, Col::DocumentNo));
    }
    const auto start = [&grids](int page) { return grids.nextFreeRow(page); };
    if (customer()) {
        Display_Sales_Invoice(start(SalesInvoices));
        Display_Credit_Memos(start(CreditMemos));
        Display_Cust_Debit_Memos(start(CustomerDebitMemos));
    } else {
        Display_Debit_Memos(start(DebitMemos));
        Display_Vendor_Credit_Memos(start(VendorCreditMemos));
    }
    for (int page = 0; page < grids.pageCount(); ++page) {
        GridModel::Grid& g = grids.grid(page);
        const std::vector<std::string>& before = shown[static_cast<size_t>(page)];
        int r = static_cast<int>(before.size()) + 1;
        while (r <= AMBAccountsExt::DocumentRowCount(g)) {
            if (std::find(before.begin(), before.end(), g.text(r, Col::DocumentNo)) != before.end())
                g.removeRows(r);
            else
                ++r;
        }
        grids.setCount(page, AMBAccountsExt::DocumentRowCount(g));
    }
}

void frmReceipt::CustomerDocumentsDisplay() {
    if (!blnProcessed) {
        SavedAdjustmentsDisplay();
    } else if (statusLabel().text() == "Dis Honoured") {
        listPartyDocuments();
    } else {
        const bool full = blnFullyAdjusted;
        blnRetrieving = true;
        DisplayAdjustments();
        if (!full) DisplayUnAdjustedDocuments();
    }
}

void frmReceipt::VendorDocumentsDisplay() { CustomerDocumentsDisplay(); }

// ---- a stored receipt ----

void frmReceipt::LookupReceipt() {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 1;
    const std::string select =
        "SELECT SUBSTR(Receipt_No, 8) AS \"Receipt No\", Receipt_No, Receipt_Date AS \"Receipt Date\", Receipt_Type AS"
        " \"Receipt Type\", Receipt_To_Name AS \"Customer\", CASE WHEN Document_Prefix = 'COB' THEN 'Opening Balance'"
        " WHEN Advance_Payment_Flag = 1 THEN 'Yes' ELSE 'No' END AS \"Advance Payment/Opening Balance\" FROM"
        " Receipt_Master WHERE Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
    g.LookupSql1 = select + " AND Processed_Flag = 0 AND Cancel_Flag = 0";
    g.LookupSql2 = select + " AND Processed_Flag = 1 AND Cancel_Flag = 0";
    g.LookupSql3 = select + " AND Cancel_Flag = 1";
    g.LookupSql4 = select;
    g.LookupColumn1 = "Receipt_Identity";
    g.LookupColumn2 = "Receipt_Date";
    g.LookupColumn3 = "Receipt_Type";
    g.LookupColumn4 = "Receipt_To_Name";
    g.LookupOrder = "Receipt_Date";
    bool chosen = false;
    try {
        chosen = Toolkit::ShowAccountLookup({.Caption = "Receipt Number Lookup", .DisplayName = "Receipts"}, this);
    } catch (const std::exception&) {
        // As every lookup.
    }
    const std::string number = g.Result2;
    g.LookupSelected(false);
    ImgReceiptNo_.showClosed();
    if (!chosen) return;
    NewRecord();
    DisplayFromGLPosting(number);
}

void frmReceipt::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayFromGLPosting" || member == "DisplayReceipt") DisplayFromGLPosting(documentNo);
}

void frmReceipt::DisplayFromGLPosting(const std::string& receiptNo) {
    blnRetrieving = true;
    if (!DisplayReceipt(receiptNo)) {
        blnRetrieving = false;
        return;
    }
    varCustomer_Code = Text::Trim(txtCode_->text().toStdString());
    varVendor_Code = varCustomer_Code;
    if (customer() || vendor()) CustomerDocumentsDisplay();
    cboBranch_->setEnabled(false);
    tabSalesAdjustment_->setEnabled(true);
    if (customer() || vendor()) {
        const bool advance = chkAdvPayment_.value();
        const bool dishonoured = statusLabel().text() == "Dis Honoured" && blnProcessed;
        if ((!advance && !blnProcessed) || (advance && !blnFullyAdjusted) || dishonoured) {
            blnRetrieving = false;
            CalculateTotalBalance();
            CalculateTotalAmount();
        }
        if (advance && !blnProcessed) resize(width(), Toolkit::TwipsToPixels(4850));
        FormatColumns();
        FormatRows();
    }
    blnRetrieving = false;
    setChanged(false);
}

bool frmReceipt::DisplayReceipt(const std::string& receiptNo) {
    const auto& g = Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        AMBAccountsExt::Receipt receipt;
        receipt.AdoConnectionObject = db.get();
        receipt.BranchPrefix = g.BranchPrefix;
        receipt.CompanyPrefix = g.CompanyPrefix;
        receipt.ConnectionString = g.ConnectionString;
        receipt.ReceiptNo = receiptNo;
        if (!receipt.Get_Receipt() || receipt.CompanyPrefix.str() != g.CompanyPrefix) {
            tell("Invalid Receipt No");
            setChanged(false);
            return false;
        }
        const bool wasRetrieving = blnRetrieving;
        const int kind = cboReceiptTo_.box().findText(QString::fromStdString(receipt.ReceiptTo.str()), Qt::MatchFixedString);
        cboReceiptTo_.setIndex(kind);
        partyKindChosen();
        blnRetrieving = wasRetrieving;
        const std::string number = receipt.ReceiptNo;
        txtReceiptNo_->setText(QString::fromStdString(number));
        txtReceiptIdentity_.setText(from(number, 7));
        blnRetrieving = true;
        txtCodeIdentity_.setText(from(receipt.ReceiptToCode, kind == 2 ? 6 : 2));
        blnRetrieving = wasRetrieving;
        cboReceiptType_.setIndex(cboReceiptType_.box().findText(QString::fromStdString(receipt.ReceiptType.str()),
                                                                Qt::MatchFixedString));
        receiptTypeChosen();
        const bool advance = receipt.AdvancePaymentFlag || receipt.DocumentPrefix.str() == "COB";
        chkAdvPayment_.setValue(advance);
        for (int i = 0; i < cboCurrencyCode_->count(); ++i)
            if (cboCurrencyCode_->itemText(i).toUpper().toStdString() == Text::UCase(receipt.CurrencyCode.str())) {
                cboCurrencyCode_->setCurrentIndex(i);
                cboCurrency_->setCurrentIndex(i);
                break;
            }
        txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(receipt.ReceiptAmount, g.PricingDigits)));
        txtFCAmount_.setText(Text::FormatDecimal(receipt.ReceiptFCAmount, lngDigits));
        txtCode_->setText(QString::fromStdString(receipt.ReceiptToCode.str()));
        txtName_.setText(receipt.ReceiptToName);
        const std::string type = Text::UCase(receipt.ReceiptType.str());
        if (type == "CREDIT CARD") {
            const int card = cboCCCode_->findText(QString::fromStdString(receipt.CreditCardCode.str()), Qt::MatchFixedString);
            if (card >= 0) {
                cboCCCode_->setCurrentIndex(card);
                cboCreditCard_->setCurrentIndex(card);
            }
            txtCreditCardNo_.setText(receipt.CreditCardNo);
        }
        if (type == "CHEQUE") {
            txtBank_.setText(receipt.ReceiptChequeBank);
            txtChequeNo_.setText(receipt.ReceiptChequeNo);
            DTPChequeDate_.setValue(receipt.ChequeDate);
            txtChequeRef_.setText(receipt.ReceiptChequeRef);
        }
        blnFullyAdjusted = !(advance && receipt.BalanceAmount > 0);
        allowAdjust(!blnFullyAdjusted);
        if (!receipt.ReceiptComments.empty()) txtComments_.setText(receipt.ReceiptComments);
        DTPReceiptDate_.setValue(receipt.ReceiptDate);
        const std::string status = receipt.ReceiptStatus();
        const bool dishonoured = status == "Dis Honoured";
        if (receipt.ProcessedFlag || receipt.CancelFlag) {
            blnProcessed = true;
            showState(receipt.CancelFlag ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
            lockProcessed();
            if (!dishonoured) {
                tabSalesAdjustment_->setReadOnly(blnFullyAdjusted);
                tabPurchaseAdjustment1_->setReadOnly(blnFullyAdjusted);
                allowAdjust(!blnFullyAdjusted);
            }
        } else {
            blnProcessed = false;
            showState(Toolkit::EntryState::Saved);
        }
        showReceiptStatus(status);
        if (dishonoured) {
            // Offered again with a new cheque or as another kind of receipt.
            captionReprocess(true);
            allowAdjust(false);
            chkAdvPayment_.widget().setEnabled(false);
            cboReceiptType_.widget().setEnabled(false);
            BankLock(false);
            if (!txtName_.text().empty()) txtChequeRef_.setText(txtName_.text());
        }
        setChanged(false);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kReceiptModule, "Display Receipt", Toolkit::FailureText(error));
        return false;
    }
}

}  // namespace Accounts
