#include "Main/Reports/tests/TradingBook.h"

#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace TradingBook {

namespace {

Text::DateTime day(int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); }

struct Sale {
    const char* number;
    const char* branch;
    Text::DateTime date;
    const char* customer;
    const char* payment;
    double qty;
    double price;
    const char* item = kItemA;
    bool processed = true;
};

const char* itemName(const std::string& code) { return code == kItemA ? "Bolt" : "Nut"; }

const char* customerName(const std::string& code) { return code == kCustomer1 ? "O'Neil Traders" : "Gulf Traders"; }

const char* unitName(const std::string& item) { return item == kItemA ? "Piece" : "Box"; }

// One line of a document form's grid, as (column, text) pairs.
void fillLine(GridModel::Grid& grid, std::initializer_list<std::pair<int, std::string>> cells) {
    for (const auto& [column, text] : cells) grid.setText(1, column, text);
}

// Runs each library verb in a transaction of its own, as the forms do; the book cannot go on
// without them.
template <class Document, class... Verbs>
void run(Db::Connection& db, Document& document, Verbs... verbs) {
    for (auto verb : {verbs...}) {
        Db::Transaction transaction(db);
        if (!(document.*verb)()) throw std::runtime_error("trading book: " + document.ErrDesc());
        transaction.commit();
    }
}

void memo(Db::Connection& db, const Sale& s) {
    const double amount = s.qty * s.price;
    db.execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Identity, Cash_Memo_Date, Cash_Memo_Total_Amount,"
               " Cash_Memo_SubTotal, Process_Flag, Customer_Code, Customer_Name, Payment_Type, Company_Prefix,"
               " Branch_Prefix, Document_Prefix) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, 'DC', ?, 'CHM')",
               {std::string("DC") + s.branch + s.number, s.date, amount, amount, s.processed ? 1 : 0, s.customer,
                customerName(s.customer), s.payment, s.branch});
    db.execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Item_Name, TaxType, Cash_Memo_Qty,"
               " Cash_Memo_Unit_Price, Cash_Memo_Item_Amount) VALUES (?, 1, ?, ?, 'Exempted', ?, ?, ?)",
               {std::string("DC") + s.branch + s.number, s.item, itemName(s.item), s.qty, s.price, amount});
}

struct Invoice {
    const char* number;
    Text::DateTime date;
    double subTotal;
    double tax;
    double balance;
    const char* taxCode;
    const char* deliveryFlag;
};

void invoice(Db::Connection& db, const Invoice& i) {
    const double total = i.subTotal + i.tax;
    db.execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, Sales_Inv_Total_Amount,"
               " Processed_Flag, Customer_Code, Customer_Name, Payment_Type, Company_Prefix, Branch_Prefix,"
               " Document_Prefix, Sales_Inv_SubTotal, Sales_Inv_Tax_Amount, TaxCode, Balance_Amount, Paid_Amount)"
               " VALUES (?, 1, ?, ?, 1, ?, ?, 'Credit', 'DC', 'HO', 'INV', ?, ?, ?, ?, ?)",
               {i.number, i.date, total, kCustomer1, customerName(kCustomer1), i.subTotal, i.tax, i.taxCode, i.balance,
                total - i.balance});
    db.execute("INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Item_Code, Item_Name, TaxType, Sales_Inv_Qty,"
               " Sales_Inv_Unit_Price, Sales_Inv_Item_Amount, Delivery_Flag, Delivery_No, Unit_Name)"
               " VALUES (?, 1, ?, ?, ?, 4, ?, ?, ?, 'DCHODEL1', 'Box')",
               {i.number, kItemB, itemName(kItemB), *i.taxCode ? "Taxable" : "Exempted", i.subTotal / 4, i.subTotal, i.deliveryFlag});
}

// Saved and processed as the order form does; what its deliveries (kept as rows) leave on it and
// on the item is written after.
void order(Db::Connection& db, int identity, const Text::DateTime& date, const char* customer, double ordered,
           double delivered) {
    namespace G = AMBSales::SalesOrderGrid;
    GridModel::Grid grid(3, G::Columns);
    fillLine(grid, {{G::ItemCode, std::string(kItemB).substr(2)},
                    {G::ItemName, itemName(kItemB)},
                    {G::Unit, unitName(kItemB)},
                    {G::UnitQty, "1"},
                    {G::Qty, Text::CStr(ordered)},
                    {G::FreeOfCost, "0"}});
    AMBSales::SalesOrder o;
    o.AdoConnectionObject = &db;
    o.ADOConnectionString = db.connectionString();
    o.CompanyPrefix = "DC";
    o.BranchPrefix = "HO";
    o.DocumentPrefix = "SOR";
    o.CustomerCode = customer;
    o.CustomerName = customerName(customer);
    o.CurrencyCode = "BHD";
    o.PaymentType = "Credit";
    o.SalesOrdDate = date;
    o.AmtDig = 2;
    o.LastUpdate = date;
    o.OrderGridName = &grid;
    o.DocManualFlag = true;
    o.DocIdentity = identity;
    run(db, o, &AMBSales::SalesOrder::Create_Order, &AMBSales::SalesOrder::Process_Order);
    db.execute("UPDATE Sales_Order_Detail SET Sales_Ord_Delivered_Qty = ? WHERE Sales_Ord_No = ?",
               {delivered, o.SalesOrdNo});
    db.execute("UPDATE Item_Master SET Sales_Order_Qty = Sales_Order_Qty - ? WHERE Item_Code = ?", {delivered, kItemB});
}

// Another branch's order: HO's book holds no numbering series of branch BR.
void otherBranchOrder(Db::Connection& db) {
    db.execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Sales_Ord_Identity, Sales_Ord_Date, Process_Flag,"
               " Customer_Code, Customer_Name, Company_Prefix, Branch_Prefix, Document_Prefix) VALUES"
               " ('DCBRSO3', 3, ?, 1, ?, ?, 'DC', 'BR', 'SOR')",
               {day(2025, 1, 3), kCustomer2, customerName(kCustomer2)});
    db.execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Sales_Ord_Ordered_Qty,"
               " Sales_Ord_Delivered_Qty) VALUES ('DCBRSO3', 1, ?, ?, 2, 1)",
               {kItemA, itemName(kItemA)});
}

void delivery(Db::Connection& db, const std::string& stem, const char* number, const Text::DateTime& date,
              const char* customer, double qty, double invoiced) {
    db.execute("INSERT INTO " + stem + "_Master (" + stem + "_No, " + stem + "_Identity, " + stem + "_Date, Processed_Flag,"
               " Customer_Code, Customer_Name, Company_Prefix, Branch_Prefix) VALUES (?, 1, ?, 1, ?, ?, 'DC', 'HO')",
               {number, date, customer, customerName(customer)});
    db.execute("INSERT INTO " + stem + "_Detail (" + stem + "_No, SL_No, Item_Code, Item_Name, " + stem + "_Qty,"
               " Invoiced_Qty) VALUES (?, 1, ?, ?, ?, ?)",
               {number, kItemB, itemName(kItemB), qty, invoiced});
}

// Saved and processed as the order form does; what its goods receipts and invoice (kept as rows)
// leave on it is written after.
void purchaseOrder(Db::Connection& db, int identity, const Text::DateTime& date, const char* vendor,
                   const char* vendorName, double qty, double price, double received, bool invoiced, const char* item) {
    namespace G = AMBPurchase::LPOGrid;
    GridModel::Grid grid(3, G::Columns);
    const std::string amount = Text::CStr(qty * price);
    fillLine(grid, {{G::ItemCode, std::string(item).substr(2)},
                    {G::ItemName, itemName(item)},
                    {G::Unit, unitName(item)},
                    {G::UnitQty, "1"},
                    {G::Quantity, Text::CStr(qty)},
                    {G::UnitPrice, Text::CStr(price)},
                    {G::Amount, amount},
                    {G::HomeAmount, amount},
                    {G::AccountNo, "DCHOEX51001"},
                    {G::FreeOfCharge, "0"},
                    {G::Taxable, "False"}});
    AMBPurchase::LPO order;
    order.AdoConnectionObject = &db;
    order.ConnectionString = db.connectionString();
    order.CompanyPrefix = "DC";
    order.BranchPrefix = "HO";
    order.DocumentPrefix = "LPO";
    order.VendorCode = vendor;
    order.VendorName = vendorName;
    order.CurrencyCode = "BHD";
    order.LPODate = order.LPODueDate = date;
    order.LPOSubTotal = order.LPOFCSubtotal = order.LPOTotalAmount = order.LPOFCTotalAmount = qty * price;
    order.AmtDig = 2;
    order.LastUpdate = date;
    order.GridName = &grid;
    order.DocFlag = true;
    order.manualDocIdentity = identity;
    run(db, order, &AMBPurchase::LPO::Create_LPO, &AMBPurchase::LPO::Process_LPO);
    db.execute("UPDATE LPO_Master SET Invoiced_Flag = ? WHERE LPO_No = ?", {invoiced ? 1 : 0, order.LPONo});
    db.execute("UPDATE LPO_Detail SET Received_Qty = ? WHERE LPO_No = ?", {received, order.LPONo});
}

void goodsReceipt(Db::Connection& db, const char* number, const Text::DateTime& date, double qty) {
    db.execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, Document_Prefix,"
               " GRN_Date, GRN_Ref_Document_No, GRN_Ref_Document_Prefix, Vendor_Code, Vendor_name, GRN_Total_Amount,"
               " Processed_Flag) VALUES (?, 1, 'DC', 'HO', 'GRN', ?, 'DCHOLPO1', 'LPO', ?, 'Acme Supplies', ?, 1)",
               {number, date, kVendor1, qty * 3});
    db.execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, grn_qty, GRN_Unit_Price,"
               " GRN_Item_Amount, POD_SL_NO) VALUES (?, 1, 'DCIT1', 'Bolt', ?, 3, ?, 1)",
               {number, qty, qty * 3});
}

struct Movement {
    const char* item;
    const char* document;
    const char* type;
    Text::DateTime date;
    double in;
    double out;
    double price;
};

// The items' ledgers in ID order, each row opening at the one before; the item keeps the last
// row's close.
void ledger(Db::Connection& db, const std::vector<Movement>& moves) {
    std::map<std::string, std::pair<double, double>> held;  // item -> quantity, amount
    for (const Movement& m : moves) {
        auto& [qty, amount] = held[m.item];
        const double inAmount = m.in * m.price;
        const double outAmount = m.out * m.price;
        const double closeQty = qty + m.in - m.out;
        const double closeAmount = amount + inAmount - outAmount;
        db.execute("INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Item_Code, Item_Name,"
                   " Unit_Qty, Document_No, Document_Date, Document_Type, Ob_Qty, Ob_Price, Ob_Amount, In_Qty, In_Price,"
                   " In_Amount, Out_Qty, Out_Price, Out_Amount, Cb_Qty, Cb_Price, Cb_Amount) VALUES"
                   " (?, 'DC', 'HO', ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {m.document, m.item, itemName(m.item), m.document, m.date, m.type, qty, qty ? amount / qty : 0.0,
                    amount, m.in, m.in ? m.price : 0.0, inAmount, m.out, m.out ? m.price : 0.0, outAmount, closeQty,
                    closeQty ? closeAmount / closeQty : 0.0, closeAmount});
        qty = closeQty;
        amount = closeAmount;
    }
    for (const auto& [item, figures] : held)
        db.execute("UPDATE Item_Master SET Stock_In_Hand = ?, Stock_Amount = ? WHERE Item_Code = ?",
                   {figures.first, figures.second, item});
}

void items(Db::Connection& db) {
    struct Item {
        const char* code;
        const char* unit;
        double price;
        int type;
        double reorderLevel;
    };
    for (const Item& i : {Item{kItemA, "Piece", 5, 0, 20}, Item{kItemB, "Box", 30, 0, 5}, Item{kService, "Hour", 15, 2, 0}}) {
        db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, Sales_Flag,"
                   " ReOrder_Level, ReOrder_qty, Purchase_Order_Qty) VALUES (?, 'DC', ?, ?, 'FIFO', 1, ?, 10, 0)",
                   {i.code, i.code == std::string(kService) ? "Fitting" : itemName(i.code), i.type, i.reorderLevel});
        db.execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Cash_Sales_Price,"
                   " Credit_Sales_Price, Default_Unit_Flag) VALUES (?, 1, ?, 1, ?, ?, 1)",
                   {i.code, i.unit, i.price, i.price});
    }
}

void stock(Db::Connection& db) {
    for (const auto& [item, number, qty, price] :
         {std::tuple{kItemA, "DCHOIOB1", 20.0, 2.0}, std::tuple{kItemB, "DCHOIOB2", 10.0, 25.0}})
        db.execute("INSERT INTO Item_OB (Item_ObNo, OB_Identity, Company_Prefix, Branch_Prefix, Document_Prefix,"
                   " Item_Code, Item_Name, OB_Date, Unit_Name, Location_Name, Opening_Qty, Opening_Price,"
                   " Opening_Amount, Processed_Flag) VALUES (?, 1, 'DC', 'HO', 'IOB', ?, ?, ?, 'Piece', 'Store', ?, ?,"
                   " ?, 1)",
                   {number, item, itemName(item), day(2024, 4, 1), qty, price, qty * price});
    db.execute("INSERT INTO Sales_Return_Master (Sales_Rtn_No, Sales_Rtn_Identity, Sales_Rtn_Date, Sales_Rtn_Total_Amount,"
               " Processed_Flag, Customer_Code, Customer_Name, Company_Prefix, Branch_Prefix, Document_Prefix)"
               " VALUES ('DCHOSRN1', 1, ?, 5, 1, ?, ?, 'DC', 'HO', 'SRN')",
               {day(2025, 2, 2), kCustomer1, customerName(kCustomer1)});
    db.execute("INSERT INTO Sales_Return_Detail (Sales_Rtn_No, SL_No, Item_Code, Item_Name, Unit_Qty, Sales_Rtn_Qty,"
               " Sales_Rtn_Unit_Price, Sales_Rtn_Item_Amount) VALUES ('DCHOSRN1', 1, ?, 'Bolt', 1, 1, 5, 5)",
               {kItemA});
    ledger(db, {{kItemA, "DCHOIOB1", "IOB", day(2024, 4, 1), 20, 0, 2},
                {kItemB, "DCHOIOB2", "IOB", day(2024, 4, 1), 10, 0, 25},
                {kItemB, "DCHODEL1", "DEL", day(2025, 1, 4), 0, 4, 25},
                {kItemA, "DCHOGRN1", "GRN", day(2025, 1, 4), 6, 0, 3},
                {kItemA, "DCHOCHM1", "CHM", day(2025, 1, 5), 0, 10, 2},
                {kItemB, "DCHOCHM2", "CHM", day(2025, 1, 6), 0, 2, 25},
                {kItemB, "DCHOCPI1", "CPI", day(2025, 1, 6), 5, 0, 20},
                {kItemA, "DCHOCHM3", "CHM", day(2025, 1, 7), 0, 1, 2},
                {kItemB, "DCHODEL2", "DEL", day(2025, 1, 12), 0, 2, 25},
                {kItemB, "DCHODDL1", "DDL", day(2025, 1, 13), 0, 1, 25},
                {kItemA, "DCHOCHM5", "CHM", day(2025, 2, 1), 0, 1, 2},
                {kItemA, "DCHOSRN1", "SRN", day(2025, 2, 2), 1, 0, 2},
                {kItemA, "DCHOGRN2", "GRN", day(2025, 2, 3), 2, 0, 3}});
}

}  // namespace

void Make(Db::Connection& db) {
    for (const char* code : {kCustomer1, kCustomer2})
        db.execute("INSERT INTO Customer_Master (Customer_Code, Customer_Name, Company_Prefix) VALUES (?, ?, 'DC')",
                   {code, customerName(code)});
    db.execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name, Company_Prefix) VALUES (?, 'Acme Supplies', 'DC'),"
               " (?, 'Bahrain Timber', 'DC')",
               {kVendor1, kVendor2});
    items(db);
    db.execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate) VALUES"
               " ('DC', 'HO', 'DCHOSTATE', 'STATE', 5)");
    db.execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate) VALUES"
               " ('DC', 'HO', 'DCHOVAT5', 'VAT 5 %', 5)");
    db.execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
               " ('DCHOVAT5', 'DCHOSTATE', 'STATE', 5)");

    memo(db, {"CHM1", "HO", day(2025, 1, 5), kCustomer2, "Cash", 10, 5});
    memo(db, {"CHM2", "HO", day(2025, 1, 6), kCustomer2, "Credit Card", 2, 30, kItemB});
    memo(db, {"CHM3", "HO", day(2025, 1, 7), kCustomer1, "Cheque", 1, 5});
    memo(db, {"CHM4", "BR", day(2025, 1, 8), kCustomer2, "Cash", 1, 7});
    memo(db, {"CHM5", "HO", day(2025, 2, 1), kCustomer2, "Cash", 1, 9});
    memo(db, {"CHM6", "HO", day(2025, 1, 9), kCustomer2, "Cash", 1, 11, kItemA, false});
    invoice(db, {"DCHOINV1", Text::DateTime::fromDateTime(2025, 1, 10, 16, 45, 0), 100, 5, 105, "DCHOVAT5", "SalesOrder"});
    invoice(db, {"DCHOINV2", day(2025, 2, 1), 40, 0, 1e-7, "", "Direct"});

    order(db, 1, day(2025, 1, 2), kCustomer1, 10, 6);
    order(db, 2, day(2025, 1, 3), kCustomer2, 3, 0);
    otherBranchOrder(db);
    delivery(db, "Delivery", "DCHODEL1", day(2025, 1, 4), kCustomer1, 4, 4);
    delivery(db, "Delivery", "DCHODEL2", day(2025, 1, 12), kCustomer1, 2, 0);
    delivery(db, "Direct_Delivery", "DCHODDL1", day(2025, 1, 13), kCustomer2, 1, 0);

    purchaseOrder(db, 1, day(2025, 1, 3), kVendor1, "Acme Supplies", 10, 3, 8, true, kItemA);
    purchaseOrder(db, 2, day(2025, 1, 5), kVendor2, "Bahrain Timber", 4, 20, 0, false, kItemB);
    goodsReceipt(db, "DCHOGRN1", day(2025, 1, 4), 6);
    goodsReceipt(db, "DCHOGRN2", day(2025, 2, 3), 2);
    db.execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Vendor_Code, Vendor_name,"
               " Company_Prefix, Branch_Prefix, Document_Prefix, Purchase_Inv_Date, Purchase_Inv_Amount,"
               " Purchase_Inv_SubTotal, Balance_Amount, Processed_Flag, Invoice_Type) VALUES"
               " ('DCHOPIN1', 1, ?, 'Acme Supplies', 'DC', 'HO', 'PIN', ?, 18, 18, 18, 1, 'GRN')",
               {kVendor1, day(2025, 1, 5)});
    db.execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Vendor_Code, Order_No, Item_Code, Item_Name,"
               " Purchase_Inv_Qty, Purchase_Inv_Unit_Price, Purchase_Inv_Item_Amount, GRN_No, GRN_SL_NO, GRN_Flag)"
               " VALUES ('DCHOPIN1', 1, ?, 'DCHOLPO1', 'DCIT1', 'Bolt', 6, 3, 18, 'DCHOGRN1', 1, 'GRN')",
               {kVendor1});
    db.execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity, Vendor_Code, Vendor_name,"
               " Company_Prefix, Branch_Prefix, Document_Prefix, Cash_Pur_Inv_Date, Cash_Pur_Inv_Amount,"
               " Cash_Pur_Inv__SubTotal, Payment_Type, process_Flag) VALUES"
               " ('DCHOCPI1', 1, ?, 'Bahrain Timber', 'DC', 'HO', 'CPI', ?, 100, 100, 'Cash', 1)",
               {kVendor2, day(2025, 1, 6)});
    db.execute("INSERT INTO Cash_Purchase_Detail (Cash_Pur_Inv_No, SL_No, Item_Code, Item_Name, Cash_Pur_Inv_Qty,"
               " Cash_Pur_Inv_Unit_Price, Cash_Pur_Inv_Item_Amount) VALUES ('DCHOCPI1', 1, 'DCIT2', 'Nut', 5, 20, 100)");
    stock(db);
}

}  // namespace TradingBook
