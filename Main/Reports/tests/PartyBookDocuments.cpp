#include "Main/Reports/tests/PartyBookDocuments.h"

#include <gtest/gtest.h>

#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/VendorOB.h"
#include "Components/AMBSales/CustomerOB.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace PartyBook {
namespace {

const std::string kBookCompany = "DC";
const std::string kServiceCode = "SV1";  // without the company prefix
const std::string kServiceName = "Fitting";
constexpr const char* kBookCurrency = "BHD";
constexpr const char* kBookCurrencySymbol = "BD";

// A copy of one head-office row for the branch: its branch prefix and the accounts it names moved.
void copyHeadOfficeRow(Db::Connection& db, const std::string& table, const Db::Recordset& rows, size_t row,
                       const std::string& company, const std::string& branch, const char* skipped) {
    const std::string from = company + "HO";
    std::string names;
    std::string marks;
    Db::Params values;
    for (size_t i = 0; i < rows.fieldCount(); ++i) {
        const std::string& name = rows.fieldName(i);
        if (Text::EqualsNoCase(name, skipped)) continue;
        Db::Value value = rows.at(row, i);
        if (Text::EqualsNoCase(name, "Branch_Prefix"))
            value = branch;
        else if (value.type() == Db::Value::Type::Text && value.toString().compare(0, from.size(), from) == 0)
            value = company + branch + value.toString().substr(from.size());
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    db.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
}

template <class Money>
void attachMoney(Money& m, Db::Connection& db, const Document& d) {
    m.AdoConnectionObject = &db;
    m.CompanyPrefix = kBookCompany;
    m.BranchPrefix = d.branch;
    m.LastUpdate = d.date;
}

// Saves, allocates under the temporary number, processes and settles, as the entry forms do.
template <class Money, class Fill, class Number, class Process>
std::string saveAllocateAndProcess(Db::Connection& db, const Document& d, const Allocation& allocation, bool receipt,
                           const Fill& fill, const Number& number, const Process& process) {
    const std::string& settled = allocation.document;
    std::string saved;
    {
        Db::Transaction transaction(db);
        Money m;
        attachMoney(m, db, d);
        m.CurrencyCode = kBookCurrency;
        m.ExchangeRate = 1;
        fill(m);
        EXPECT_TRUE(process(m, false)) << m.ErrDesc();
        saved = number(m);
        if (!settled.empty()) {
            const std::string side = receipt ? "AR" : "AP";
            db.execute("INSERT INTO " + side + "_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, 1)",
                       {saved});
            db.execute("INSERT INTO " + side + "_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type, "
                       "Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount) VALUES "
                       "(?, ?, ?, ?, ?, 0, 0)",
                       {saved, settled, receipt ? "Invoice" : "Purchase Invoice", d.amount, d.amount});
        }
        transaction.commit();
    }
    Db::Transaction transaction(db);
    Money m;
    attachMoney(m, db, d);
    number(m) = saved;
    EXPECT_TRUE(process(m, true) && (settled.empty() || !allocation.applied || m.ApplyAllocation(d.date)))
        << m.ErrDesc();
    transaction.commit();
    return std::string(number(m));
}

// The opening grid of one line of the amount, referenced OB-1 on the day.
void fillOpeningGrid(GridModel::Grid& grid, const Document& d) {
    grid.setText(1, AMBAccounts::OpeningGrid::Reference, "OB-1");
    grid.setText(1, AMBAccounts::OpeningGrid::ReferenceDate, Text::Format(d.date, "dd/mm/yyyy"));
    grid.setText(1, AMBAccounts::OpeningGrid::Amount, Text::CStr(d.amount));
    grid.setText(1, AMBAccounts::OpeningGrid::ExchangeRate, "1");
}

// Saves the set, then processes it, each in a transaction of its own, as the opening form does;
// the number of the document it made.
template <class Opening, class Save, class Process>
std::string saveAndProcessOpening(Db::Connection& db, const Document& d, const std::string& table, const Save& save,
                                  const Process& process) {
    GridModel::Grid grid(3, 9);
    fillOpeningGrid(grid, d);
    for (bool processing : {false, true}) {
        Db::Transaction transaction(db);
        Opening ob;
        ob.setCompanyPrefix(kBookCompany);
        ob.setBranchPrefix(d.branch);
        ob.CurrencyCode = kBookCurrency;
        ob.LastUpdate = d.date;
        ob.GridName = &grid;
        ob.AdoConnectionObject = &db;
        EXPECT_TRUE(processing ? process(ob) : save(ob)) << ob.ErrDesc();
        transaction.commit();
    }
    return db.scalar("SELECT OB_Inv_No FROM " + table + " WHERE " + table.substr(0, table.size() - 3) + "_Code = ?",
                     {d.party})
        .toString();
}

// A direct delivery of the service, saved and processed as its form does; its final number.
std::string deliverService(Db::Connection& db, const std::string& connectionString, const Document& d) {
    namespace G = AMBSales::DirectDeliveryGrid;
    GridModel::Grid grid(3, G::Columns);
    grid.setText(1, G::ItemCode, kServiceCode);
    grid.setText(1, G::ItemName, kServiceName);
    grid.setText(1, G::UnitCode, "1");
    grid.setText(1, G::Unit, "Each");
    grid.setText(1, G::UnitQty, "1");
    grid.setText(1, G::Qty, "1");
    for (int column : {G::FCUnitPrice, G::UnitPrice, G::FCAmount, G::Amount}) grid.setText(1, column, Text::CStr(d.amount));
    grid.setText(1, G::LocationName, "Store");
    grid.setText(1, G::LocationCode, "1");
    grid.setText(1, G::FreeOfCost, "0");
    const auto common = [&](AMBSales::DirectDelivery& dd) {
        dd.AdoDBConnectionObject = &db;
        dd.ADOConnectionString = connectionString;
        dd.LastUpdate = d.date;
    };
    AMBSales::DirectDelivery saved;
    common(saved);
    saved.CompanyPrefix = kBookCompany;
    saved.BranchPrefix = d.branch;
    saved.DocumentPrefix = "DDL";
    saved.CustomerCode = d.party;
    saved.CustomerName = d.partyName;
    saved.CurrencyCode = kBookCurrency;
    saved.PaymentType = "Credit";
    saved.DirectDeliveryDate = d.date;
    saved.DirectDeliverySubtotal = saved.DirectDeliveryFCSubtotal = d.amount;
    saved.DirectDeliveryTotalAmount = saved.DirectDeliveryFCTotalAmount = d.amount;
    saved.ExchangeRate = 1;
    saved.DeliveryGridName = &grid;
    {
        Db::Transaction transaction(db);
        EXPECT_TRUE(saved.Create_Direct_Delivery()) << saved.ErrDesc();
        transaction.commit();
    }
    AMBSales::DirectDelivery processed;
    common(processed);
    processed.OnlineFlag = true;
    processed.StockMovementPrefix = "STM";
    processed.DirectDeliveryNo = saved.DirectDeliveryNo;
    Db::Transaction transaction(db);
    EXPECT_TRUE(processed.Process_Direct_Delivery()) << processed.ErrDesc();
    transaction.commit();
    return processed.DirectDeliveryNo;
}

// The service ordered from the vendor and received, each saved and processed as its form does.
void receiveService(Db::Connection& db, const std::string& connectionString, const Document& d) {
    const std::string expense = kBookCompany + d.branch + "EX51001";
    std::string order;
    {
        namespace G = AMBPurchase::LPOGrid;
        GridModel::Grid grid(3, G::Columns);
        grid.setText(1, G::ItemCode, kServiceCode);
        grid.setText(1, G::ItemName, kServiceName);
        grid.setText(1, G::Unit, "Each");
        grid.setText(1, G::UnitQty, "1");
        grid.setText(1, G::Quantity, "1");
        for (int column : {G::UnitPrice, G::Amount, G::HomeAmount}) grid.setText(1, column, Text::CStr(d.amount));
        grid.setText(1, G::AccountNo, expense);
        grid.setText(1, G::FreeOfCharge, "0");
        AMBPurchase::LPO saved;
        saved.AdoConnectionObject = &db;
        saved.ConnectionString = connectionString;
        saved.CompanyPrefix = kBookCompany;
        saved.BranchPrefix = d.branch;
        saved.DocumentPrefix = "LPO";
        saved.VendorCode = d.party;
        saved.VendorName = d.partyName;
        saved.CurrencyCode = kBookCurrency;
        saved.CurrencySymbol = kBookCurrencySymbol;
        saved.LPODate = saved.LPODueDate = d.date;
        saved.AmtDig = 2;
        saved.LastUpdate = d.date;
        saved.GridName = &grid;
        Db::Transaction transaction(db);
        EXPECT_TRUE(saved.Create_LPO()) << saved.ErrDesc();
        transaction.commit();
        GridModel::Grid loaded(2, G::Columns);
        AMBPurchase::LPO processed;
        processed.LPONo = saved.LPONo;
        processed.GridName = &loaded;
        processed.AdoConnectionObject = &db;
        processed.ConnectionString = connectionString;
        processed.LastUpdate = d.date;
        Db::Transaction processing(db);
        EXPECT_TRUE(processed.Process_LPO()) << processed.ErrDesc();
        processing.commit();
        order = processed.LPONo;
    }
    namespace G = AMBPurchase::GRNGrid;
    GridModel::Grid grid(3, G::Columns);
    grid.setText(1, G::Tick, "-1");
    grid.setText(1, G::ItemCode, kServiceCode);
    grid.setText(1, G::ItemName, kServiceName);
    grid.setText(1, G::Unit, "Each");
    grid.setText(1, G::UnitCode, "1");
    for (int column : {G::UnitQty, G::OrderedQty, G::ReceivedQty}) grid.setText(1, column, "1");
    grid.setText(1, G::LocationCode, "1");
    grid.setText(1, G::OrderLine,
                 db.scalar("SELECT SL_No FROM LPO_Detail WHERE LPO_No = ?", {order}).toString());
    grid.setText(1, G::AccountNo, expense);
    grid.setText(1, G::FreeOfCharge, "0");
    for (int column : {G::OverallDiscount, G::OverallFCDiscount, G::TaxRate}) grid.setText(1, column, "0");
    grid.setText(1, G::TaxType, "Exempted");
    AMBPurchase::GRN saved;
    saved.AdoConnectionObject = &db;
    saved.CompanyPrefix = kBookCompany;
    saved.BranchPrefix = d.branch;
    saved.DocumentPrefix = "GRN";
    saved.VendorCode = d.party;
    saved.VendorName = d.partyName;
    saved.CurrencyCode = kBookCurrency;
    saved.CurrencySymbol = kBookCurrencySymbol;
    saved.GRNDate = saved.OrderDate = d.date;
    saved.GRNRefDocumentNo = order;
    saved.GRNRefDocumentPrefix = "LPO";
    saved.ExchangeRate = 1;
    saved.AmtDig = 2;
    saved.LastUpdate = d.date;
    saved.GridName = &grid;
    {
        Db::Transaction transaction(db);
        EXPECT_TRUE(saved.Create_GRN()) << saved.ErrDesc();
        transaction.commit();
    }
    AMBPurchase::GRN processed;
    processed.GRNNo = saved.GRNNo;
    processed.AdoConnectionObject = &db;
    processed.ConnectionString = connectionString;
    processed.OnlineFlag = true;
    processed.TaxType = "GRN";
    processed.AmtDig = 2;
    processed.PurchaseLogPrefix = "PLG";
    processed.StockMovementPrefix = "STM";
    processed.LastUpdate = d.date;
    Db::Transaction transaction(db);
    EXPECT_TRUE(processed.ProcessGRN()) << processed.ErrDesc();
    transaction.commit();
}

}  // namespace

std::string CustomerOpening(Db::Connection& db, const Document& d) {
    using AMBSales::CustomerOB;
    const auto party = [&](CustomerOB& ob) {
        ob.CustomerCode = d.party;
        ob.setDocumentPrefix("COB");
    };
    return saveAndProcessOpening<CustomerOB>(
        db, d, "Customer_OB", [&](CustomerOB& ob) {
            party(ob);
            return ob.Create_OB("Debit");
        },
        [&](CustomerOB& ob) {
            party(ob);
            return ob.Process_OB("Debit");
        });
}

std::string VendorOpening(Db::Connection& db, const Document& d) {
    using AMBPurchase::VendorOB;
    const auto party = [&](VendorOB& ob) {
        ob.VendorCode = d.party;
        ob.setOBType("Credit");
        ob.setDocumentPrefix("VOB");
    };
    return saveAndProcessOpening<VendorOB>(
        db, d, "Vendor_OB", [&](VendorOB& ob) {
            party(ob);
            return ob.Create_OB();
        },
        [&](VendorOB& ob) {
            party(ob);
            return ob.Process_OB();
        });
}

void CopyHeadOfficeSettings(Db::Connection& db, const std::string& company, const std::string& branch) {
    for (const char* table : {"Default_Account_Preferences", "Default_Sales_Preferences", "Default_Purchase_Preferences",
                              "Document_Prefix"}) {
        const Db::Recordset rows = db.query(std::string("SELECT * FROM ") + table +
                                                " WHERE Company_Prefix = ? AND Branch_Prefix = 'HO'",
                                            {company});
        for (size_t i = 0; i < rows.recordCount(); ++i) copyHeadOfficeRow(db, table, rows, i, company, branch, "Document_Prefix_ID");
    }
}

void AddService(Db::Connection& db) {
    const std::string code = kBookCompany + kServiceCode;
    db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES "
               "(?, ?, ?, 2, 'FIFO')",
               {code, kBookCompany, kServiceName});
    db.execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, "
               "Inv_Location_Code, INV_Location_Name) VALUES (?, 1, 'Each', 1, 1, 1, 'Store')",
               {code});
}

std::string SalesInvoice(Db::Connection& db, const std::string& connectionString, const Document& d) {
    deliverService(db, connectionString, d);
    const auto common = [&](AMBSales::SalesInvoice& i) {
        i.AdoDBConnectionObject = &db;
        i.ADOConnectionString = connectionString;
        i.AmtDig = 2;
        i.LastUpdate = d.date;
    };
    AMBSales::SalesInvoice saved;
    common(saved);
    saved.CompanyPrefix = kBookCompany;
    saved.BranchPrefix = d.branch;
    saved.DocumentPrefix = "INV";
    saved.CustomerCode = d.party;
    saved.CustomerName = d.partyName;
    saved.CurrencyCode = kBookCurrency;
    saved.PaymentType = "Credit";
    saved.SalesInvDate = d.date;
    saved.SalesInvSubtotal = saved.SalesInvFCsubtotal = d.amount;
    saved.SalesInvTotalAmount = saved.SalesInvFCTotalAmount = d.amount;
    saved.ExchangeRate = 1;
    // The customer's open lines as the form offers them, the one delivered line ticked.
    GridModel::Grid grid(2, AMBSales::InvoiceGrid::Columns);
    saved.InvoiceGridName = &grid;
    EXPECT_TRUE(saved.Get_Delivery_Details()) << saved.ErrDesc();
    EXPECT_EQ(grid.rows(), 2);
    grid.setText(1, AMBSales::InvoiceGrid::Selected, "1");
    {
        Db::Transaction transaction(db);
        EXPECT_TRUE(saved.Create_Sales_Invoice()) << saved.ErrDesc();
        transaction.commit();
    }
    AMBSales::SalesInvoice processed;
    common(processed);
    processed.OnlineFlag = true;
    processed.SalesLogPrefix = "SLG";
    processed.SalesInvNo = saved.SalesInvNo;
    Db::Transaction transaction(db);
    EXPECT_TRUE(processed.Process_Invoice()) << processed.ErrDesc();
    transaction.commit();
    return processed.SalesInvNo;
}

std::string PurchaseInvoice(Db::Connection& db, const std::string& connectionString, const Document& d) {
    receiveService(db, connectionString, d);
    const auto common = [&](AMBPurchase::PurchaseInvoice& i) {
        i.AdoConnectionObject = &db;
        i.ConnectionString = connectionString;
        i.RefInvoiceType = "GRN";
        i.AmtDig = 2;
        i.LastUpdate = d.date;
    };
    AMBPurchase::PurchaseInvoice saved;
    common(saved);
    saved.CompanyPrefix = kBookCompany;
    saved.BranchPrefix = d.branch;
    saved.DocumentPrefix = "PIV";
    saved.PurchaseInvDate = d.date;
    saved.VendorCode = d.party;
    saved.VendorName = d.partyName;
    saved.CurrencyCode = kBookCurrency;
    saved.CurrencySymbol = kBookCurrencySymbol;
    saved.Purchase_Type = "Item";
    saved.InvoiceType = "GRN";
    saved.PurchaseInvSubTotal = saved.PurchaseInvFCSubTotal = d.amount;
    saved.PurchaseInvAmount = saved.PurchaseInvFCAmount = d.amount;
    // The vendor's received lines as the form offers them, the one received line ticked.
    GridModel::Grid grid(2, AMBPurchase::PurchaseInvoiceGrid::Columns);
    saved.PInvoiceGridName = &grid;
    EXPECT_TRUE(saved.Get_GRN_details()) << saved.ErrDesc();
    EXPECT_EQ(grid.rows(), 2);
    grid.setText(1, AMBPurchase::PurchaseInvoiceGrid::Tick, "1");
    {
        Db::Transaction transaction(db);
        EXPECT_TRUE(saved.Create_Purchase_Invoice()) << saved.ErrDesc();
        transaction.commit();
    }
    AMBPurchase::PurchaseInvoice processed;
    common(processed);
    processed.TaxType = "PI";
    processed.PurchaseInvNo = saved.PurchaseInvNo;
    Db::Transaction transaction(db);
    EXPECT_TRUE(processed.Process_Invoice()) << processed.ErrDesc();
    transaction.commit();
    return processed.PurchaseInvNo;
}

std::string Receipt(Db::Connection& db, const Document& d, const Allocation& settled) {
    using AMBAccountsExt::Receipt;
    return saveAllocateAndProcess<Receipt>(
        db, d, settled, true,
        [&](Receipt& r) {
            r.DocumentPrefix = "REC";
            r.ReceiptDate = d.date;
            r.ReceiptAmount = r.ReceiptFCAmount = d.amount;
            r.ReceiptTo = "Customer";
            r.ReceiptToCode = d.party;
            r.ReceiptToName = d.partyName;
            r.ReceiptType = "CASH";
        },
        [](Receipt& r) -> auto& { return r.ReceiptNo; },
        [](Receipt& r, bool process) { return process ? r.Process_Receipt() : r.Create_Receipt(); });
}

std::string Payment(Db::Connection& db, const Document& d, const Allocation& settled) {
    using AMBAccountsExt::Payment;
    return saveAllocateAndProcess<Payment>(
        db, d, settled, false,
        [&](Payment& p) {
            p.DocumentPrefix = "PAY";
            p.PaymentDate = d.date;
            p.PaymentAmount = p.PaymentFCAmount = d.amount;
            p.PaymentTo = "Vendor";
            p.PaymentToCode = d.party;
            p.PaymentToName = d.partyName;
            p.PaymentType = "CASH";
        },
        [](Payment& p) -> auto& { return p.PaymentNo; },
        [](Payment& p, bool process) { return process ? p.Process_Payment() : p.Create_Payment(); });
}

}  // namespace PartyBook
