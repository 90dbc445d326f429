#include "Database/Tables/Tables.h"

#include "Platform/Text/CardNumber.h"

namespace Schema {
namespace {

struct TextColumn {
    const char* table;
    const char* column;
};

// Where whole card numbers were stored: the cheque register's and the cash memo's card data.
constexpr TextColumn kCardNumbers[] = {{"PDC_Master", "CreditCard_No"}, {"Cash_Memo_Master", "CreditCard_No"}};

// The texts the cheque register and the ledgers made from them: comments, descriptions and the
// cheque number a card payment's lines carry.
constexpr TextColumn kCardTexts[] = {
    {"PDC_Master", "CreditCard_No"},
    {"PDC_Master", "PDC_Comments"},
    {"Cash_Memo_Master", "CreditCard_No"},
    {"General_Ledger", "GL_Description"},
    {"General_Ledger", "GL_Comments"},
    {"General_Ledger", "Cheque_No"},
    {"Bank_Ledger", "BL_Description"},
    {"Bank_Ledger", "BL_Comments"},
    {"Bank_Ledger", "BL_Cheque_No"},
    {"Accounts_Receivable_Ledger", "ARL_Description"},
    {"Accounts_Receivable_Ledger", "ARL_Comments"},
    {"Accounts_Receivable_Ledger", "Cheque_No"},
    {"Accounts_Payable_Ledger", "APL_Description"},
    {"Accounts_Payable_Ledger", "APL_Comments"},
    {"Accounts_Payable_Ledger", "Cheque_No"},
};

// A LIKE pattern finding the text anywhere, its own wildcards taken literally.
std::string containing(const std::string& text) {
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

// Replaces every whole card number stored so far, wherever it was copied, by its masked form.
void maskStoredCardNumbers(Db::Connection& db) {
    for (const TextColumn& source : kCardNumbers) {
        Db::Recordset numbers = db.query(std::string("SELECT DISTINCT ") + source.column + " AS Card_No FROM " +
                                         source.table + " WHERE " + source.column + " IS NOT NULL");
        for (; !numbers.eof(); numbers.moveNext()) {
            const std::string number = numbers["Card_No"].toString();
            const std::string masked = Text::MaskedCardNumber(number);
            if (masked == number) continue;
            for (const TextColumn& text : kCardTexts)
                db.execute(std::string("UPDATE ") + text.table + " SET " + text.column + " = REPLACE(" + text.column +
                               ", ?, ?) WHERE " + text.column + " LIKE ? ESCAPE '\\'",
                           {number, masked, containing(number)});
        }
    }
}

}  // namespace

void addBankTables(Catalog& c) {
    // One row per bank account of a branch, tied to the ledger account that carries its money.
    // Texts are kept within: Bank_Account_No 25, Bank_Account_Name 100, Bank_Name and
    // Bank_Address 250, the prefixes 2. Two bank cards may share one ledger account, so the
    // account at the bank, not Account_No, is what a branch holds once.
    c.table("Bank_List")
        .text("Bank_Account_No")
        .text("Bank_Account_Name")
        .text("Account_No")
        .text("Account_Name")
        .text("Bank_Name")
        .text("Bank_Address")
        .text("Next_Check_No")  // digits as the card gives them: "000101"
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .real("Bank_OB_Amount", 0)
        .integer("Processed_Flag", 0)
        .uniqueIndex({"Company_Prefix", "Branch_Prefix", "Bank_Account_No"})
        .index({"Account_No"});

    // One row per movement on a bank account; the reconciliation marks lines by BL_ID.
    c.table("Bank_Ledger")
        .identity("BL_ID")
        .dateTime("BL_Date")
        .text("Account_No")
        .text("Account_Name")
        .text("BL_Description")
        .real("BL_Credit_Amount", 0)
        .real("BL_Debit_Amount", 0)
        .real("BL_FC_Credit_Amount", 0)
        .real("BL_FC_Debit_Amount", 0)
        .text("Document_No")
        .text("Document_Prefix")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .text("BL_Comments")
        .text("BL_Cheque_No")
        .dateTime("Last_Update")
        .dateTime("BL_Cheque_Date")
        .text("BL_Bank_Name")
        .integer("BL_Reconcil_Flag", 0)
        .index({"Document_No"})
        .index({"Account_No"});

    // One row per cheque or card payment received or issued, from its document's processing
    // until it is cleared, returned or dishonoured (and after).
    c.table("PDC_Master")
        .text("PDCNo")
        .real("PDC_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime("PDCDate")
        .dateTime("PDCDueDate")
        .text("CustomerID")
        .text("CustomerName")
        .text("ChequeNo")
        .text("BankName")
        .text("BankID")
        .real("ChequeAmount", 0)
        .integer("SavedYN", 0)
        .text("TransactionType")
        .text("Status")
        .text("Cleared")
        .text("Source_No")
        .text("Source_Prefix")
        .real("Cheque_FCAmount", 0)
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .text("PDC_Comments")
        .dateTime("Last_Update")
        .text("CreditCard_Code")
        .text("CreditCard_Name")
        .text("CreditCard_No")
        .dateTime("Deposit_Date")
        .primaryKey({"PDCNo"})
        .index({"Company_Prefix", "Branch_Prefix", "Status"})
        .index({"Source_No"})
        .index({"CustomerID"});

    // One header per bank transaction, saved under a temporary number and renamed when processed.
    c.table("BankTransaction")
        .text("BANKTRANSExtDocumentNo")
        .text("Temporary_No")  // the number it was saved under, once processed
        .integer("Bank_Trans_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .text("Currency_Code")
        .text("Currency_Symbol")
        .text("BANKTRANSBankAcct1")
        .text("BANKTRANSBankAcctName1")
        .text("BANKTRANSType")
        .dateTime("BANKTRANSDate")
        .real("BANKTRANSAmount", 0)
        .text("BANKTRANSReference")
        .text("ChequeNo")
        .integer("BankTransactionYN", 0)
        .integer("BANKTRANSSavedYN", 0)
        .integer("BANKTRANSPostedYN", 0)
        .integer("CancelYN", 0)
        .text("BankFlag")
        .text("Clear")
        .dateTime("Last_Update")
        .primaryKey({"BANKTRANSExtDocumentNo"})
        .index({"Company_Prefix", "Branch_Prefix"});

    // The lines of a bank transaction; the identity keeps them in the order they were stored.
    c.table("BankTransactionDetail")
        .identity("BANKTRANSD_ID")
        .text("BANKTRANSDDocumentNo")
        .text("BANKTRANSDGLAcctNo")
        .text("BANKTRANSDGLAcctName")
        .text("BANKTRANSDNarration")
        .real("BANKTRANSDAmount", 0)
        .text("ChequeNo")
        .dateTime("Last_Update")
        .index({"BANKTRANSDDocumentNo"});

    // One row per bank reconciliation statement, numbered at its first save; processed once final.
    c.table("Bank_Reconcil_Master")
        .text("Bank_Reconcil_No")
        .integer("Bank_Reconcil_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Bank_Account_No")
        .text("Bank_Account_Name")
        .dateTime("Bank_Reconcil_Date")
        .real("Bank_Book_Balance", 0)
        .real("Bank_Statement_Balance", 0)
        .dateTime("Bank_Statement_From_Date")
        .dateTime("Bank_Statement_To_Date")
        .real("UnReconcil_Amount", 0)
        .text("Bank_Reconcil_Comments")
        .dateTime("Last_Update")
        .integer("Processed_Flag", 0)
        // The account's balance once processed: its reconciled lines, where the next statement
        // starts. Empty on those processed before it was kept.
        .real("Reconciled_Balance")
        .primaryKey({"Bank_Reconcil_No"})
        .index({"Company_Prefix", "Branch_Prefix"});

    // The bank ledger lines a reconciliation ticked, in the worksheet's order; BL_ID names the line.
    c.table("Bank_Reconcil_Detail")
        .identity("Bank_Reconcil_Detail_ID")
        .text("Bank_Reconcil_No")
        .integer("BL_ID")
        .dateTime("Transaction_Date")
        .text("Transaction_Description")
        .text("Reference_Document")
        .text("Document_No")
        .text("Cheque_No")
        .real("Debit_Amount", 0)
        .real("Credit_Amount", 0)
        .dateTime("Last_Update")
        .index({"Bank_Reconcil_No"});

    c.step("card numbers masked", maskStoredCardNumbers);
    // An older server book kept the next cheque number as a number, which drops its leading zeros.
    c.step("cheque numbers keep their digits", [](Db::Connection& db) {
        if (db.dialect() == Db::Dialect::PostgreSQL)
            db.execute("ALTER TABLE Bank_List ALTER COLUMN Next_Check_No TYPE citext USING CAST(Next_Check_No AS TEXT)");
    });
}

}  // namespace Schema
