/*
 * Keeps the rows of Document_Category: it adds, renames, deletes, looks up and loads one category
 * at a time. Every verb passes the SMStatus gate, and each runs its database work in a lambda
 * under RunVerb, which is handed errDesc_, the text that fail fills as well. Creating and renaming
 * first open a transaction, then lock the table, then read, and only then write, because both
 * decide from what they read. A refusal in either comes before its write, so the commit is reached
 * only with a finished change.
 */
#include "Components/AMBDocument/DocumentCategory.h"

#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBDocument {
namespace {

// Shared by deleting, renaming and loading, so that all three find a category by its code alone.
constexpr const char* kSelectByCode = "SELECT * FROM Document_Category WHERE Doc_Category_Code = ?";

// Creating and renaming read the table and then write it: SQLite's transaction already holds the
// one write lock, PostgreSQL needs a lock that a second writer waits on while readers pass.
void lockForWriting(Db::Connection& db) {
    // PostgreSQL holds a table lock until the transaction ends and refuses LOCK TABLE outside one,
    // so the caller must have opened its transaction first.
    if (db.dialect() == Db::Dialect::PostgreSQL) db.execute("LOCK TABLE Document_Category IN SHARE ROW EXCLUSIVE MODE");
}

}  // namespace

// Trimming here is what lets the check for an empty name also catch a name of blanks: "   " is
// kept as "".
void DocumentCategory::CategoryName(std::string_view name) { categoryName_ = Text::Trim(name); }

// Always returns false, so a check can record its message and leave the verb in one statement.
bool DocumentCategory::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The gate object lives only for this call, so its message is handed to fail, which keeps it in
// errDesc_.
bool DocumentCategory::passGate() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    return true;
}

// The first check that fails decides the message: the gate, then the connection string, then the
// name.
bool DocumentCategory::Validate_Category() {
    if (!passGate()) return false;
    if (ConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (categoryName_.empty()) return fail("Invalid Category Name.");
    return true;
}

// The category's own row is no clash, which lets a rename keep its name or change only the case of
// its letters. With code 1 stored as "Invoices", the name "INVOICES" finds that row, 1 != 1 is
// false, and the rename goes on; from code 2 the same name is taken.
bool DocumentCategory::nameTakenByAnother(Db::Connection& db) {
    const Db::Recordset rows =
        db.query("SELECT Doc_Category_Code FROM Document_Category WHERE Doc_Category_Name = ?", {categoryName_});
    return !rows.empty() && rows["Doc_Category_Code"].toDouble() != CategoryCode;
}

bool DocumentCategory::Create_Category() {
    if (!Validate_Category()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        // Must come before the MAX query: two creators reading the same largest code would
        // otherwise both give out the same next one.
        lockForWriting(*db);
        // Any code set by the caller is overwritten: with 1, 2 and 7 stored, 99 becomes 7 + 1 = 8,
        // and the gap from 3 to 6 stays. It is assigned before the name check, so a refused name
        // leaves the new code behind.
        CategoryCode = db->scalar("SELECT MAX(Doc_Category_Code) FROM Document_Category").toDouble() + 1;
        // Unlike nameTakenByAnother, a match counts whatever its code, since a new category has no
        // row of its own yet.
        if (!db->query("SELECT Doc_Category_Code FROM Document_Category WHERE Doc_Category_Name = ?", {categoryName_})
                 .empty())
            return fail("This Category Already exists");
        if (CategoryCode == 0) CategoryCode = 1;
        // Allow_Delete_Flag is not in the list, so a new row gets whatever the table gives that
        // column by default.
        db->execute(
            "INSERT INTO Document_Category (Doc_Category_Code, Doc_Category_Name, Doc_Parent_Code, Last_Update) "
            "VALUES (?, ?, ?, ?)",
            {CategoryCode, categoryName_, ParentCode, LastUpdate});
        transaction.commit();
        return true;
    });
}

bool DocumentCategory::Delete_Category() {
    if (!Validate_Category()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        const Db::Recordset rows = db->query(kSelectByCode, {CategoryCode});
        if (rows.empty()) return false;
        // The class has no property for this flag, so it is read from the row, and before the
        // DELETE.
        if (!rows["Allow_Delete_Flag"].toBool()) return fail("You Can Not Delete this Category");
        db->execute("DELETE FROM Document_Category WHERE Doc_Category_Code = ?", {CategoryCode});
        return true;
    });
}

bool DocumentCategory::Update_Category() {
    if (!Validate_Category()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        lockForWriting(*db);
        if (nameTakenByAnother(*db)) return fail("This Category Already Exists");
        // An UPDATE that matches no row is no error in SQL, so a missing code has to be found by
        // this query. The name is checked first: a missing code with a taken name reports the
        // name.
        if (db->query(kSelectByCode, {CategoryCode}).empty()) return fail("This Category Does Not Exist");
        // Doc_Parent_Code is left out, so a ParentCode changed on the object has no effect here.
        db->execute("UPDATE Document_Category SET Doc_Category_Name = ?, Last_Update = ? WHERE Doc_Category_Code = ?",
                    {categoryName_, LastUpdate, CategoryCode});
        transaction.commit();
        return true;
    });
}

// No name is required here, and false stands for a failed check as well as for a free name.
bool DocumentCategory::Exist_Category() {
    if (!passGate()) return false;
    if (ConnectionString.empty()) return fail("Invalid Connection String ");
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        return nameTakenByAnother(*db);
    });
}

bool DocumentCategory::Get_Category(const std::string& Category_Code) {
    if (!Text::IsNumeric(Category_Code))
        return fail("Invalid Category Code: \"" + Category_Code + "\" is not a number.");
    // Set before the remaining checks and the query, so CategoryCode keeps the requested code even
    // when the load is then refused.
    CategoryCode = Text::CDbl(Category_Code);
    if (ConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (!passGate()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        const Db::Recordset rows = db->query(kSelectByCode, {CategoryCode});
        if (rows.empty()) return fail("Category Code does not Exists.");
        if (rows.recordCount() == 1) {
            // Assigned directly, past the trimming setter: a name stored as " Spaced " is loaded
            // with its blanks.
            categoryName_ = rows["Doc_Category_Name"].toString();
            LastUpdate = rows["Last_Update"].toDateTime();
        }
        return true;
    });
}

}  // namespace AMBDocument
