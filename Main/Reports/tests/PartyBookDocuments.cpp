/*
 * Builds test data for customer and supplier books by running the application's own document
 * classes against a database, as its entry forms would. Settings, cards and the service item come
 * first, since the documents name them. Saving and processing are separate committed steps, so the
 * second works on a fresh object from what the first stored. Invoices first create the delivery or
 * goods receipt they bill, and money documents can be allocated to invoices and memos in between.
 * A failed step is reported through gtest, and the returned numbers let a test link one document
 * to the next.
 */
#include "Main/Reports/tests/PartyBookDocuments.h"

#include <gtest/gtest.h>

#include <functional>

#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBAccountsExt/DebitCreditNote.h"
#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Components/AMBBank/ChequeRegister.h"
#include "Components/AMBBank/PDC.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBPurchase/VendorOB.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/CustomerOB.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace PartyBook {
namespace {

const std::string kBookCompany = "DC";  // whose head office the other branches copy
// Grid lines carry this short code, while AddService stores the item with the company in front:
// for company DC the item is DCSV1.
const std::string kServiceCode = "SV1";  // without the company prefix
const std::string kServiceName = "Fitting";
constexpr const char* kBookCurrency = "BHD";
constexpr const char* kBookCurrencySymbol = "BD";

// A copy of one head-office row for the branch: its company and branch prefixes and the accounts it
// names moved.
void copyHeadOfficeRow(Db::Connection& db, const std::string& table, const Db::Recordset& rows, size_t row,
                       const std::string& company, const std::string& branch, const char* skipped) {
    // The text that marks a value as belonging to the head office, DCHO. With company DC and
    // branch MU, an account DCHOEX51001 is rewritten as DCMUEX51001.
    const std::string from = kBookCompany + "HO";
    std::string names;
    std::string marks;
    Db::Params values;
    for (size_t i = 0; i < rows.fieldCount(); ++i) {
        const std::string& name = rows.fieldName(i);
        // The skipped column is left out of the INSERT altogether, so the copy does not repeat the
        // head office's value. The comparison ignores case, and a table without such a column is
        // copied whole.
        if (Text::EqualsNoCase(name, skipped)) continue;
        Db::Value value = rows.at(row, i);
        // The two prefix columns are matched by name because they hold a bare branch or company,
        // which the DCHO test below would not catch. Other text changes only when it starts with
        // DCHO; shorter text, numbers and nulls pass through as they are.
        if (Text::EqualsNoCase(name, "Branch_Prefix"))
            value = branch;
        else if (Text::EqualsNoCase(name, "Company_Prefix"))
            value = company;
        else if (value.type() == Db::Value::Type::Text && value.toString().compare(0, from.size(), from) == 0)
            value = company + branch + value.toString().substr(from.size());
        // Names, marks and values grow together, one entry per copied column, so that each
        // question mark meets its own value. Three columns give "A, B, C" and "?, ?, ?".
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    // Table and column names are joined into the statement because placeholders can stand for
    // values only.
    db.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
}

// The opening grid of one line of the amount, referenced OB-1 on the day.
void fillOpeningGrid(GridModel::Grid& grid, const Document& d) {
    // The line goes in row 1; rows 0 and 2 of the three-row grid are left untouched. The same
    // layout is used by the other entry grids here.
    grid.setText(1, AMBAccounts::OpeningGrid::Reference, "OB-1");
    grid.setText(1, AMBAccounts::OpeningGrid::ReferenceDate, Text::Format(d.date, "dd/mm/yyyy"));
    grid.setText(1, AMBAccounts::OpeningGrid::Amount, Text::CStr(d.amount));
    // With a rate of 1 the amount is the same in the document's currency and in the home currency,
    // which lets this code use one amount for both throughout.
    grid.setText(1, AMBAccounts::OpeningGrid::ExchangeRate, "1");
}

// Saves the set, then processes it, each in a transaction of its own, as the opening form does;
// the number of the document it made.
template <class Opening, class Save, class Process>
std::string saveAndProcessOpening(Db::Connection& db, const Document& d, const std::string& table, const Save& save,
                                  const Process& process) {
    // One grid serves both passes, so the processing step sees the same line as the saving step.
    GridModel::Grid grid(3, 9);
    fillOpeningGrid(grid, d);
    // The order matters: false saves and commits, then true processes what was saved. The object
    // is built anew in each pass, so all its header fields have to be set again, including those
    // the save and process callbacks add.
    for (bool processing : {false, true}) {
        Db::Transaction transaction(db);
        Opening ob;
        ob.setCompanyPrefix(d.company);
        ob.setBranchPrefix(d.branch);
        ob.CurrencyCode = kBookCurrency;
        ob.LastUpdate = d.date;
        ob.GridName = &grid;
        ob.AdoConnectionObject = &db;
        // EXPECT_TRUE records a failure with the object's own error text and carries on, so the
        // commit and the next pass still run. The first message in the test output is therefore
        // the one to read first.
        EXPECT_TRUE(processing ? process(ob) : save(ob)) << ob.ErrDesc();
        transaction.commit();
    }
    // The key column is derived from the table name by cutting its last three characters:
    // Customer_OB gives Customer_Code and Vendor_OB gives Vendor_Code. A new table must end in a
    // three-character suffix of this kind. The search is by party alone, so it suits a party with
    // a single opening.
    return db.scalar("SELECT OB_Inv_No FROM " + table + " WHERE " + table.substr(0, table.size() - 3) + "_Code = ?",
                     {d.party})
        .toString();
}

// A document saved in a transaction of its own, then a fresh one of the number the save gave
// processed in another, as the entry forms do; the final number. prepare sets what the form sets
// for the save (saving) or for the processing; afterSave writes under the saved number what the
// form writes there before it processes.
template <class Doc, class Prepare, class Save, class Process, class Number>
std::string saveThenProcess(Db::Connection& db, const Prepare& prepare, const Save& save, const Process& process,
                            Number Doc::*number, const std::function<void(const std::string&)>& afterSave = {}) {
    Doc saved;
    // Preparation runs before the transaction opens. The invoice functions use this to read the
    // delivered or received lines while filling in the header.
    prepare(saved, true);
    {
        Db::Transaction transaction(db);
        EXPECT_TRUE(save(saved)) << saved.ErrDesc();
        // The callback runs inside the saving transaction, so the allocations it writes are
        // committed together with the document and are in place when processing starts. An empty
        // std::function tests false and is skipped.
        if (afterSave) afterSave(saved.*number);
        transaction.commit();
    }
    // Nothing carries over from the saved object except its number. Whatever processing needs must
    // come from the database or be set by prepare when its flag is false.
    Doc processed;
    prepare(processed, false);
    processed.*number = std::string(saved.*number);
    Db::Transaction transaction(db);
    EXPECT_TRUE(process(processed)) << processed.ErrDesc();
    transaction.commit();
    // The number is read back from the processed object, not from the saved one, because
    // processing can replace it. Callers that look up a finished document need this later number.
    return processed.*number;
}

// What a document's form sets of its branch, party and currency.
template <class Doc>
void customerHeader(Doc& doc, const Document& d, const char* documentPrefix) {
    doc.CompanyPrefix = d.company;
    doc.BranchPrefix = d.branch;
    doc.DocumentPrefix = documentPrefix;
    doc.CustomerCode = d.party;
    doc.CustomerName = d.partyName;
    doc.CurrencyCode = kBookCurrency;
    // This is a default for the documents sharing the header. ChequeMemo overwrites it, so it must
    // set its own payment type after calling this.
    doc.PaymentType = "Credit";
    doc.ExchangeRate = 1;
}
// Differs from the customer header in what it leaves out: it sets the currency symbol but no
// payment type and no exchange rate. A document that needs a rate sets it afterwards, as
// receiveService does.
template <class Doc>
void vendorHeader(Doc& doc, const Document& d, const char* documentPrefix) {
    doc.CompanyPrefix = d.company;
    doc.BranchPrefix = d.branch;
    doc.DocumentPrefix = documentPrefix;
    doc.VendorCode = d.party;
    doc.VendorName = d.partyName;
    doc.CurrencyCode = kBookCurrency;
    doc.CurrencySymbol = kBookCurrencySymbol;
}

// The one line of the service in a document's grid: its code, name, unit and quantity 1.
struct ServiceColumns {
    // Callers fill these by position, so changing the order here would silently put values in the
    // wrong columns. The last one varies by document: Qty, Quantity or OrderedQty.
    int itemCode, itemName, unit, unitQty, quantity;
};
void fillService(GridModel::Grid& grid, const ServiceColumns& c) {
    grid.setText(1, c.itemCode, kServiceCode);
    grid.setText(1, c.itemName, kServiceName);
    // Unit name and quantity must agree with the Item_Detail row that AddService inserts, which
    // has Each with a quantity of 1.
    grid.setText(1, c.unit, "Each");
    grid.setText(1, c.unitQty, "1");
    grid.setText(1, c.quantity, "1");
}

// A direct delivery of the service.
void deliverService(Db::Connection& db, const std::string& connectionString, const Document& d) {
    namespace G = AMBSales::DirectDeliveryGrid;
    GridModel::Grid grid(3, G::Columns);
    fillService(grid, {G::ItemCode, G::ItemName, G::Unit, G::UnitQty, G::Qty});
    grid.setText(1, G::UnitCode, "1");
    // Quantity 1 at a rate of 1 makes the unit price and the line amount equal in both currencies,
    // so a delivery of 50 has 50 in all four columns.
    for (int column : {G::FCUnitPrice, G::UnitPrice, G::FCAmount, G::Amount}) grid.setText(1, column, Text::CStr(d.amount));
    grid.setText(1, G::LocationName, "Store");
    grid.setText(1, G::LocationCode, "1");
    grid.setText(1, G::FreeOfCost, "0");
    using AMBSales::DirectDelivery;
    // The delivery number is dropped, because SalesInvoice finds the delivered line through the
    // customer's open deliveries.
    saveThenProcess<DirectDelivery>(
        db,
        [&](DirectDelivery& dd, bool saving) {
            dd.AdoDBConnectionObject = &db;
            dd.ADOConnectionString = connectionString;
            dd.LastUpdate = d.date;
            dd.StockMovementPrefix = "STM";
            // The connection, date and stock prefix above are needed in both passes. The header,
            // totals and grid below belong to the save alone.
            if (!saving) return;
            customerHeader(dd, d, "DDL");
            dd.DirectDeliveryDate = d.date;
            dd.DirectDeliverySubtotal = dd.DirectDeliveryFCSubtotal = d.amount;
            dd.DirectDeliveryTotalAmount = dd.DirectDeliveryFCTotalAmount = d.amount;
            dd.DeliveryGridName = &grid;
        },
        [](DirectDelivery& dd) { return dd.Create_Direct_Delivery(); },
        [](DirectDelivery& dd) { return dd.Process_Direct_Delivery(); }, &DirectDelivery::DirectDeliveryNo);
}

// The service ordered from the vendor; the order's number.
std::string orderService(Db::Connection& db, const std::string& connectionString, const Document& d,
                         const std::string& expense) {
    namespace G = AMBPurchase::LPOGrid;
    GridModel::Grid grid(3, G::Columns);
    fillService(grid, {G::ItemCode, G::ItemName, G::Unit, G::UnitQty, G::Quantity});
    for (int column : {G::UnitPrice, G::Amount, G::HomeAmount}) grid.setText(1, column, Text::CStr(d.amount));
    grid.setText(1, G::AccountNo, expense);
    grid.setText(1, G::FreeOfCharge, "0");
    // The processing pass gets this blank grid in place of the entered one, so the order's lines
    // cannot reach it by way of the grid. The saving pass swaps in the filled grid further down.
    GridModel::Grid loaded(2, G::Columns);
    using AMBPurchase::LPO;
    return saveThenProcess<LPO>(
        db,
        [&](LPO& o, bool saving) {
            o.AdoConnectionObject = &db;
            o.ConnectionString = connectionString;
            o.LastUpdate = d.date;
            o.GridName = &loaded;
            if (!saving) return;
            vendorHeader(o, d, "LPO");
            o.LPODate = o.LPODueDate = d.date;
            o.GridName = &grid;
        },
        [](LPO& o) { return o.Create_LPO(); }, [](LPO& o) { return o.Process_LPO(); }, &LPO::LPONo);
}

// The service ordered and received.
void receiveService(Db::Connection& db, const std::string& connectionString, const Document& d) {
    // Company, branch and account code joined: DC and HO give DCHOEX51001. The order line and the
    // received line both use this account, and it has to exist for the branch.
    const std::string expense = d.company + d.branch + "EX51001";
    // The order has to be saved and processed first, since the receipt refers to it by its final
    // number and by the number of its line.
    const std::string order = orderService(db, connectionString, d, expense);
    namespace G = AMBPurchase::GRNGrid;
    GridModel::Grid grid(3, G::Columns);
    fillService(grid, {G::ItemCode, G::ItemName, G::Unit, G::UnitQty, G::OrderedQty});
    // The tick here is -1, while the invoice grids further down are ticked with 1.
    grid.setText(1, G::Tick, "-1");
    grid.setText(1, G::UnitCode, "1");
    // Equal to the ordered quantity that fillService wrote, so the order is received in full.
    grid.setText(1, G::ReceivedQty, "1");
    grid.setText(1, G::LocationCode, "1");
    // The line number is looked up because the database holds it only once the order is saved. The
    // order has one line, so its number alone identifies the row.
    grid.setText(1, G::OrderLine, db.scalar("SELECT SL_No FROM LPO_Detail WHERE LPO_No = ?", {order}).toString());
    grid.setText(1, G::AccountNo, expense);
    grid.setText(1, G::FreeOfCharge, "0");
    for (int column : {G::OverallDiscount, G::OverallFCDiscount, G::TaxRate}) grid.setText(1, column, "0");
    grid.setText(1, G::TaxType, "Exempted");
    using AMBPurchase::GRN;
    saveThenProcess<GRN>(
        db,
        [&](GRN& n, bool saving) {
            n.AdoConnectionObject = &db;
            n.LastUpdate = d.date;
            // The two passes share only the connection and the date. The connection string, tax
            // type and log prefixes are set for processing, the header, order reference and grid
            // for the save.
            if (!saving) {
                n.ConnectionString = connectionString;
                n.TaxType = "GRN";
                n.PurchaseLogPrefix = "PLG";
                n.StockMovementPrefix = "STM";
                return;
            }
            vendorHeader(n, d, "GRN");
            n.GRNDate = n.OrderDate = d.date;
            n.GRNRefDocumentNo = order;
            n.GRNRefDocumentPrefix = "LPO";
            n.ExchangeRate = 1;
            n.GridName = &grid;
        },
        [](GRN& n) { return n.Create_GRN(); }, [](GRN& n) { return n.ProcessGRN(); }, &GRN::GRNNo);
}

// Cash received or paid, allocated in full to the document to settle (when named) under the
// saved number, processed and settled on its day.
template <class Money, class Fill, class Save, class Process, class Number>
std::string moveMoney(Db::Connection& db, const Document& d, const Allocation& allocation, bool receipt,
                      const Fill& fill, const Save& save, const Process& process, Number Money::*number) {
    // A copy, because the named document is added to the caller's own list. If both are given, the
    // named document still takes the full amount on top of the listed parts, so callers normally
    // choose one or the other.
    std::vector<Allocation::Part> parts = allocation.parts;
    if (!allocation.document.empty()) parts.push_back({allocation.document, receipt ? "Invoice" : "Purchase Invoice", d.amount});
    const auto allocate = [&](const std::string& saved) {
        // With nothing to settle no master row is written either, and the money stays unallocated.
        if (parts.empty()) return;
        // Receipts write to the AR_Adjustment tables and payments to the AP_Adjustment tables,
        // which have the same columns.
        const std::string side = receipt ? "AR" : "AP";
        db.execute("INSERT INTO " + side + "_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, 1)", {saved});
        for (const Allocation::Part& part : parts) {
            // A memo reduces what the money has to cover, so its part is stored as a negative
            // amount. A receipt of 70 with an Invoice part of 100 and a Credit Memo part of 30
            // stores 100 and -30, which add up to 70. Parts are given as positive amounts.
            const bool lowers = part.type == (receipt ? "Credit Memo" : "Debit Memo");
            db.execute("INSERT INTO " + side + "_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type, "
                       "Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount) VALUES "
                       "(?, ?, ?, ?, ?, 0, 0)",
                       {saved, part.document, part.type, lowers ? -part.amount : part.amount,
                        lowers ? -part.amount : part.amount});
        }
    };
    return saveThenProcess<Money>(
        db,
        [&](Money& m, bool saving) {
            m.AdoConnectionObject = &db;
            m.CompanyPrefix = d.company;
            m.BranchPrefix = d.branch;
            m.LastUpdate = d.date;
            if (!saving) return;
            m.CurrencyCode = kBookCurrency;
            m.ExchangeRate = 1;
            // The part specific to receipts or payments comes last and only for the save, so it
            // can override the common fields above.
            fill(m);
        },
        save, [&](Money& m) { return process(m); }, number, allocate);
}

}  // namespace

// Gives a new branch the preferences and document prefixes of company DC's head office, whichever
// company the branch belongs to. These rows are inserted without a check for existing ones, so
// call it once per branch. Default_Setting is keyed by branch and name without a company, and
// names the branch already has keep their values.
void CopyHeadOfficeSettings(Db::Connection& db, const std::string& company, const std::string& branch) {
    for (const char* table : {"Default_Account_Preferences", "Default_Sales_Preferences", "Default_Purchase_Preferences",
                              "Document_Prefix"}) {
        const Db::Recordset rows = db.query(std::string("SELECT * FROM ") + table +
                                                " WHERE Company_Prefix = ? AND Branch_Prefix = 'HO'",
                                            {kBookCompany});
        for (size_t i = 0; i < rows.recordCount(); ++i) copyHeadOfficeRow(db, table, rows, i, company, branch, "Document_Prefix_ID");
    }
    // Settings are the branch's own (the on-line flag among them).
    db.execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) SELECT ?, Default_Name, "
               "Default_Value FROM Default_Setting s WHERE Branch_Prefix = 'HO' AND NOT EXISTS (SELECT 1 FROM "
               "Default_Setting o WHERE o.Branch_Prefix = ? AND o.Default_Name = s.Default_Name)",
               {branch, branch});
}

// Saves a customer card through the application's class, before any document names the customer.
// The card is filed under the head office whatever branch later trades with it.
void AddCustomer(const std::string& connectionString, const Card& card) {
    AMBSales::Customer c;
    c.ConnectionString = connectionString;
    c.CompanyPrefix = card.company;
    c.BranchPrefix = "HO";
    c.CustomerCode = card.code;
    c.CustomerName = card.name;
    c.CustomerCity = "Manama";
    // One flag drives three fields that must agree: credit gives Credit, 30 Days and terms 4,
    // otherwise Cash, Cash and terms 1. AddVendor uses the same pairs.
    c.CustomerPaymentType = card.credit ? "Credit" : "Cash";
    c.CustomerPaymentTerms = card.credit ? "30 Days" : "Cash";
    c.PaymentTermsID = card.credit ? 4 : 1;
    c.CustomerInActiveFlag = card.inactive;
    c.ARAccountNo = card.account;
    c.CustomerCurrencyCode = c.CurrencyCode = kBookCurrency;
    EXPECT_TRUE(c.Create_Customer()) << c.ErrDesc();
}

// The supplier's counterpart of AddCustomer; it sets no branch prefix, but adds the country and
// the currency symbol.
void AddVendor(const std::string& connectionString, const Card& card) {
    AMBPurchase::Vendor v;
    v.ConnectionString = connectionString;
    v.CompanyPrefix = card.company;
    v.VendorCode = card.code;
    v.VendorName = card.name;
    v.VendorCity = "Manama";
    v.VendorCountry = "Bahrain";
    v.VendorPaymentType = card.credit ? "Credit" : "Cash";
    v.VendorPaymentTerms = card.credit ? "30 Days" : "Cash";
    v.PaymentTermsID = card.credit ? 4 : 1;
    v.VendorInActiveFlag = card.inactive;
    v.APAccountNo = card.account;
    v.VendorCurrencyCode = v.CurrencyCode = kBookCurrency;
    v.CurrencySymbol = kBookCurrencySymbol;
    EXPECT_TRUE(v.Create_Vendor()) << v.ErrDesc();
}

// Inserts the service straight into the item tables, once per company, before any document sells
// or buys it.
void AddService(Db::Connection& db, const std::string& company) {
    const std::string code = company + kServiceCode;
    db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES "
               "(?, ?, ?, 2, 'FIFO')",
               {code, company, kServiceName});
    // The unit and the location repeat what the document grids write: Each, quantity 1, location 1
    // named Store. Change them together.
    db.execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, "
               "Inv_Location_Code, INV_Location_Name) VALUES (?, 1, 'Each', 1, 1, 1, 'Store')",
               {code});
}

std::string CustomerOpening(Db::Connection& db, const Document& d) {
    using AMBSales::CustomerOB;
    // Called in both passes, because saveAndProcessOpening builds a new object for each and the
    // party would otherwise be missing from the second.
    const auto party = [&](CustomerOB& ob) {
        ob.CustomerCode = d.party;
        ob.setDocumentPrefix("COB");
    };
    // Debit means the customer owes the amount. The side is an argument of both calls here, while
    // VendorOpening sets it on the object.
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
        // Credit means the amount is owed to the vendor, the opposite side from a customer's
        // opening.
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

std::string SalesInvoice(Db::Connection& db, const std::string& connectionString, const Document& d) {
    // The delivery must be committed before the invoice is prepared, because the invoice bills
    // lines found in the database and does not enter its own.
    deliverService(db, connectionString, d);
    namespace G = AMBSales::InvoiceGrid;
    GridModel::Grid grid(2, G::Columns);
    using AMBSales::SalesInvoice;
    return saveThenProcess<SalesInvoice>(
        db,
        [&](SalesInvoice& i, bool saving) {
            i.AdoDBConnectionObject = &db;
            i.ADOConnectionString = connectionString;
            i.LastUpdate = d.date;
            i.SalesLogPrefix = "SLG";
            if (!saving) return;
            customerHeader(i, d, "INV");
            i.SalesInvDate = d.date;
            i.SalesInvSubtotal = i.SalesInvFCsubtotal = d.amount;
            i.SalesInvTotalAmount = i.SalesInvFCTotalAmount = d.amount;
            // The customer's open lines as the form offers them, the one delivered line ticked.
            i.InvoiceGridName = &grid;
            // Runs while the save is being prepared, after the header has named the branch and
            // customer whose deliveries are wanted.
            EXPECT_TRUE(i.Get_Delivery_Details()) << i.ErrDesc();
            // Two rows are row 0 and a single delivered line. A customer with another delivery
            // still to be invoiced fails here, since ticking row 1 might then bill the wrong one.
            EXPECT_EQ(grid.rows(), 2);
            grid.setText(1, G::Selected, "1");
        },
        [](SalesInvoice& i) { return i.Create_Sales_Invoice(); }, [](SalesInvoice& i) { return i.Process_Invoice(); },
        &SalesInvoice::SalesInvNo);
}

std::string PurchaseInvoice(Db::Connection& db, const std::string& connectionString, const Document& d) {
    // Orders and receives the service first, so that there is a received line for the invoice to
    // pick up.
    receiveService(db, connectionString, d);
    namespace G = AMBPurchase::PurchaseInvoiceGrid;
    GridModel::Grid grid(2, G::Columns);
    using AMBPurchase::PurchaseInvoice;
    return saveThenProcess<PurchaseInvoice>(
        db,
        [&](PurchaseInvoice& i, bool saving) {
            i.AdoConnectionObject = &db;
            i.ConnectionString = connectionString;
            // The reference type and the tax type are set for both passes, unlike InvoiceType
            // below, which only the save gets.
            i.RefInvoiceType = "GRN";
            i.LastUpdate = d.date;
            i.TaxType = "PI";
            if (!saving) return;
            vendorHeader(i, d, "PIV");
            i.PurchaseInvDate = d.date;
            i.Purchase_Type = "Item";
            i.InvoiceType = "GRN";
            i.PurchaseInvSubTotal = i.PurchaseInvFCSubTotal = d.amount;
            i.PurchaseInvAmount = i.PurchaseInvFCAmount = d.amount;
            // The vendor's received lines as the form offers them, the one received line ticked.
            i.PInvoiceGridName = &grid;
            EXPECT_TRUE(i.Get_GRN_details()) << i.ErrDesc();
            // As with sales, the vendor may have just one received line waiting; the tick below
            // relies on it being in row 1.
            EXPECT_EQ(grid.rows(), 2);
            grid.setText(1, G::Tick, "1");
        },
        [](PurchaseInvoice& i) { return i.Create_Purchase_Invoice(); },
        [](PurchaseInvoice& i) { return i.Process_Invoice(); }, &PurchaseInvoice::PurchaseInvNo);
}

// Records cash from the party, with the flag true choosing the AR side and Invoice as the type of
// the named document. The caller passes the kind of party in to, and the code and name come from
// the document.
std::string Receipt(Db::Connection& db, const Document& d, const Allocation& settled, const std::string& to) {
    using AMBAccountsExt::Receipt;
    return moveMoney<Receipt>(
        db, d, settled, true,
        [&](Receipt& r) {
            r.DocumentPrefix = "REC";
            r.ReceiptDate = d.date;
            r.ReceiptAmount = r.ReceiptFCAmount = d.amount;
            r.ReceiptTo = to;
            r.ReceiptToCode = d.party;
            r.ReceiptToName = d.partyName;
            r.ReceiptType = "CASH";
        },
        [](Receipt& r) { return r.Create_Receipt(); }, [](Receipt& r) { return r.Process_Receipt(); },
        &Receipt::ReceiptNo);
}

// The mirror of Receipt: the flag false chooses the AP side, Purchase Invoice as the named type
// and Debit Memo as the type that counts as negative.
std::string Payment(Db::Connection& db, const Document& d, const Allocation& settled, const std::string& to) {
    using AMBAccountsExt::Payment;
    return moveMoney<Payment>(
        db, d, settled, false,
        [&](Payment& p) {
            p.DocumentPrefix = "PAY";
            p.PaymentDate = d.date;
            p.PaymentAmount = p.PaymentFCAmount = d.amount;
            p.PaymentTo = to;
            p.PaymentToCode = d.party;
            p.PaymentToName = d.partyName;
            p.PaymentType = "CASH";
        },
        [](Payment& p) { return p.Create_Payment(); }, [](Payment& p) { return p.Process_Payment(); },
        &Payment::PaymentNo);
}

// Writes a memo that lowers a party's balance against the allowance expense: a credit memo for a
// customer, a debit memo for a vendor. The single grid row is the expense side; the party's side
// is set on the document itself.
std::string Allowance(Db::Connection& db, const std::string& connectionString, const Document& d, bool customer) {
    namespace G = AMBAccountsExt::VoucherGrid;
    const std::string expense = d.company + d.branch + "EX51001";
    const std::string amount = Text::CStr(d.amount);
    GridModel::Grid grid(3, G::Columns);
    grid.setText(1, G::Kind, "General");
    // Cuts company, branch and the two letters after them, so DCHOEX51001 gives 51001. This relies
    // on two-character company and branch prefixes.
    grid.setText(1, G::Code, expense.substr(6));
    grid.setText(1, G::AccountNo, expense);
    grid.setText(1, G::Name, "Allowances");
    // The counter-line moves the expense the other way from the party.
    grid.setText(1, customer ? G::Debit : G::Credit, amount);
    grid.setText(1, customer ? G::FCDebit : G::FCCredit, amount);
    grid.setText(1, customer ? G::Credit : G::Debit, "0");
    grid.setText(1, customer ? G::FCCredit : G::FCDebit, "0");
    using AMBAccountsExt::DebitCreditNote;
    // These names are also the part types moveMoney looks for, so a memo made here can be passed
    // on as an allocation part of that type.
    const char* name = customer ? "Credit Memo" : "Debit Memo";
    return saveThenProcess<DebitCreditNote>(
        db,
        [&](DebitCreditNote& n, bool saving) {
            n.AdoConnectionObject = &db;
            n.ADOConnectionString = connectionString;
            n.DocumentName = name;
            n.LastUpdate = d.date;
            if (!saving) return;
            n.CompanyPrefix = d.company;
            n.BranchPrefix = d.branch;
            n.DocumentPrefix = customer ? "CRM" : "DRM";
            n.CurrencyCode = kBookCurrency;
            n.CurrencySymbol = kBookCurrencySymbol;
            n.ExchangeRate = 1;
            n.VoucherDate = d.date;
            n.VoucherComments = "Allowance";
            n.VoucherAmount = n.VoucherFCAmount = d.amount;
            n.mType = customer ? "Customer" : "Vendor";
            n.mAccountNo = d.party;
            n.mAccountName = d.partyName;
            (customer ? n.mAmountcr : n.mAmountdr) = d.amount;
            (customer ? n.mAmountFCcr : n.mAmountFCdr) = d.amount;
            n.VoucherGridName = &grid;
        },
        [](DebitCreditNote& n) { return n.Create_Voucher(); },
        [](DebitCreditNote& n) { return n.Process_Voucher(n.VoucherNo); },
        static_cast<std::string DebitCreditNote::*>(&DebitCreditNote::VoucherNo));
}

// Sells the service on a cash memo paid by cheque or by card. Any value of paidBy other than
// Cheque takes the card branch, where due is not used.
std::string ChequeMemo(Db::Connection& db, const Document& d, const std::string& paidBy, const Text::DateTime& due) {
    namespace G = AMBSales::CashMemoGrid;
    const std::string amount = Text::CStr(d.amount);
    GridModel::Grid grid(3, G::Columns);
    fillService(grid, {G::ItemCode, G::ItemName, G::Unit, G::UnitQty, G::Qty});
    grid.setText(1, G::UnitCode, "1");
    for (int column : {G::FCUnitPrice, G::HomeUnitPrice, G::FCAmount, G::HomeAmount}) grid.setText(1, column, amount);
    grid.setText(1, G::FreeOfCharge, "0");
    grid.setText(1, G::LocationName, "Store");
    grid.setText(1, G::LocationCode, "1");
    using AMBSales::CashMemo;
    return saveThenProcess<CashMemo>(
        db,
        [&](CashMemo& m, bool saving) {
            m.AdoDBConnectionObject = &db;
            m.ADOConnectionString = db.connectionString();
            m.LastUpdate = d.date;
            m.SalesLogPrefix = "SLG";
            m.StockMovementPrefix = "STM";
            if (!saving) return;
            customerHeader(m, d, "CHM");
            // Must follow customerHeader, which has just set Credit.
            m.PaymentType = paidBy;
            if (paidBy == "Cheque") {
                m.ChequeNo = m.ChequeBank = "NBB 55";
                m.ChequeDate = due;
            } else {
                m.CreditCardCode = "V";
                m.CreditCardName = "Visa";
                m.CreditCardNo = "4111111111111111";
            }
            m.CashMemoDate = d.date;
            m.CashMemoSubTotal = m.CashMemoFCSubTotal = m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = d.amount;
            m.CMGridName = &grid;
        },
        [](CashMemo& m) { return m.Create_CashMemo(); }, [](CashMemo& m) { return m.Process_CashMemo(); },
        &CashMemo::CashMemoNo);
}

// Takes a cheque from the register to Cleared in one step. It returns void because gtest's ASSERT
// macros leave the function on failure, and they can do so only from a void function.
void ClearCheque(Db::Connection& db, const std::string& sourceNo, const Text::DateTime& day) {
    // The register row is found by the number of the document that brought the cheque in, so pass
    // the final number the document function returned.
    const std::string pdcNo = db.scalar("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {sourceNo}).toString();
    ASSERT_FALSE(pdcNo.empty()) << "no register row of " << sourceNo;
    // The first four characters of the document number are its company and branch, so a number
    // starting with DCHO gives DCHOAS11102.
    const std::string bank = sourceNo.substr(0, 4) + "AS11102";  // the branch's bank account
    Db::Transaction transaction(db);
    // The cheque is first deposited by hand: bank, deposit date and In Transit are written before
    // the change to Cleared. Both happen in one transaction, and a refused change leaves the
    // function before the commit.
    db.execute("UPDATE PDC_Master SET BankID = ?, Status = 'In Transit', Deposit_Date = ?, Last_Update = ? WHERE PDCNo = ?",
               {bank, day, day, pdcNo});
    AMBBank::ChequeRegister cheque;
    cheque.AdoConnectionObject = &db;
    cheque.PDCNo = pdcNo;
    cheque.LastUpdate = day;
    cheque.Day = day;
    ASSERT_TRUE(cheque.ChangeStatus("Cleared")) << cheque.ErrDesc();
    transaction.commit();
}

// Settles part or all of a customer's invoice with a journal voucher that debits the expense and
// credits the customer. The invoice must already be processed, because its open balance is read
// from the database.
std::string VoucherSettlement(Db::Connection& db, const std::string& connectionString, const Document& d,
                              const std::string& invoice) {
    namespace G = AMBAccountsExt::VoucherGrid;
    namespace Col = AMBAccountsExt::AllocationGrid;
    const std::string expense = d.company + d.branch + "EX51001";
    const std::string amount = Text::CStr(d.amount);
    GridModel::Grid lines(4, G::Columns);
    const auto line = [&](int row, const char* kind, const std::string& account, bool debit) {
        lines.setText(row, G::Kind, kind);
        // The expense code loses six characters, as in Allowance, but the party code loses only
        // its two-character company prefix: DCC01 becomes C01.
        lines.setText(row, G::Code, account.substr(debit ? 6 : 2));
        lines.setText(row, G::AccountNo, account);
        lines.setText(row, G::Name, "Name of " + account);
        for (int column : {G::Debit, G::FCDebit}) lines.setText(row, column, debit ? amount : "0");
        for (int column : {G::Credit, G::FCCredit}) lines.setText(row, column, debit ? "0" : amount);
    };
    // The two lines carry the same amount on opposite sides, so the voucher balances.
    line(1, "General", expense, true);
    line(2, "Customer", d.party, false);
    // Read before the voucher is saved, so this is the balance the settlement starts from.
    const double balance =
        db.scalar("SELECT Balance_FCAmount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?", {invoice}).toDouble();
    const AMBAccountsExt::AllocationColumns& c = AMBAccountsExt::kVoucherSalesColumns;
    GridModel::Grid settled(3, Col::Columns);
    settled.setText(1, Col::Selected, "1");
    settled.setText(1, Col::BranchName, "Head Office");
    settled.setText(1, Col::DocumentNo, invoice);
    // The number without its first seven characters. A shorter number would make substr throw
    // std::out_of_range.
    settled.setText(1, Col::Identity, invoice.substr(7));
    settled.setText(1, Col::Currency, kBookCurrency);
    settled.setText(1, Col::DocumentAmount, Text::CStr(balance));
    // The allocation is negative because it lowers the invoice. For a balance of 100 and an amount
    // of 40 the row holds 100 listed, -40 allocated and 60 left.
    settled.setText(1, c.allocated, Text::CStr(-d.amount));
    settled.setText(1, c.listed, Text::CStr(balance));
    settled.setText(1, c.balance, Text::CStr(balance - d.amount));
    settled.setText(1, c.rate, "1");
    using AMBAccountsExt::Voucher;
    std::string saved;
    const auto allocate = [&](const std::string& number) {
        // Kept for the processing step, which gets a new voucher object and must still find the
        // allocation stored under this number.
        saved = number;
        AMBAccountsExt::VoucherAllocation a;
        a.party = AMBAccountsExt::VoucherParty::Customer;
        a.voucherNo = number;
        a.partyCode = d.party;
        a.currencyCode = a.homeCurrency = kBookCurrency;
        a.lastUpdate = d.date;
        // The grid is passed by pointer, so it has to outlive the call; it belongs to the
        // enclosing function, which lasts until processing is done.
        a.grids = {{&settled, "Invoice", "Customer", false, c, true}};
        std::string refused;
        EXPECT_TRUE(AMBAccountsExt::StoreVoucherAllocation(db, a, refused)) << refused;
    };
    return saveThenProcess<Voucher>(
        db,
        [&](Voucher& v, bool saving) {
            v.AdoConnectionObject = &db;
            v.ADOConnectionString = connectionString;
            v.DocumentName = "Journal Voucher";
            v.LastUpdate = d.date;
            if (!saving) return;
            v.CompanyPrefix = d.company;
            v.BranchPrefix = d.branch;
            v.DocumentPrefix = "JVR";
            v.CurrencyCode = kBookCurrency;
            v.CurrencySymbol = kBookCurrencySymbol;
            v.VoucherDate = d.date;
            v.VoucherComments = "Settled by voucher";
            v.VoucherAmount = v.VoucherFCAmount = d.amount;
            v.VoucherGridName = &lines;
        },
        [](Voucher& v) { return v.Create_Voucher(); },
        [&](Voucher& v) {
            std::string refused;
            // The allocation is processed only if the voucher was, as && stops at the first
            // failure. It takes both the saved number and the voucher's number after processing,
            // which may differ, and shares the voucher's transaction.
            const bool processed = v.Process_Voucher(v.VoucherNo) &&
                                   AMBAccountsExt::ProcessVoucherAllocation(
                                       db, AMBAccountsExt::VoucherParty::Customer, saved, v.VoucherNo, 2, d.date, refused);
            // Reports the allocation's own reason for refusing, which the voucher's error text
            // printed by saveThenProcess need not contain.
            EXPECT_TRUE(refused.empty()) << refused;
            return processed;
        },
        static_cast<std::string Voucher::*>(&Voucher::VoucherNo), allocate);
}

}  // namespace PartyBook
