/*
 * Loads and saves the print settings of one document, in a row found by its trimmed name. Reading
 * falls back to the default printer when there is no such row, and Stored tells the two results
 * apart. Saving checks the properties first and then writes one insert-or-update statement, so it
 * need not know whether a row exists.
 */
#include "Components/AMBDocument/DocumentPrintSetup.h"

#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Connection.h"
#include "Platform/Printing/DefaultPrinter.h"
#include "Platform/Text/Strings.h"

namespace AMBDocument {

// Its constant false lets Validation report and leave in one statement.
bool DocumentPrintSetup::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool DocumentPrintSetup::DisplayPrinterSetup() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        const Db::Recordset row =
            db->query("SELECT * FROM Document_Print_Setup WHERE Document_Name = ?", {Text::Trim(DocumentName)});
        if (row.recordCount() == 1) {
            PrinterName = row["Default_Printer_Name"].toString();
            NoOfCopies = row["Number_Of_Copies"].toInt();
            PrintFlag = row["Print_Flag"].toBool();
            HeaderFlag = row["Header_Flag"].toBool();
            LastUpdate = row["Last_Update"].toDateTime();
            Stored = true;
            return true;
        }
        // Reached only without a stored row. Each property but LastUpdate is overwritten, so that
        // nothing from an earlier load or from the caller passes for a default.
        const Printing::PrinterSettings printer = Printing::DefaultPrinter();
        PrinterName = printer.deviceName;
        NoOfCopies = printer.copies;
        PrintFlag = false;
        HeaderFlag = false;
        Stored = false;
        return true;
    });
}

// The checks run in a fixed order and stop at the first failure, so ErrDesc names only one missing
// property at a time.
bool DocumentPrintSetup::Validation() {
    if (ConnectionString.empty()) return fail("Invalid Connection String");
    if (DocumentName.empty()) return fail("Invalid Document Name");
    if (UserID.empty()) return fail("Invalid User ID");
    return true;
}

// When the name is already stored, every column except Document_Name is replaced, so the row keeps
// the spelling it was first saved with.
bool DocumentPrintSetup::SavePrintSetup() {
    if (!Validation()) return false;
    // Done on the property before the database is opened, so the row and the object hold the same
    // number, and the 1 stays even if the save then fails.
    if (NoOfCopies == 0) NoOfCopies = 1;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        // The name is stored as it is found again: trimmed. One statement, so a second user saving
        // the same name at the same moment updates the row the first one added.
        db->execute(
            "INSERT INTO Document_Print_Setup (Document_Name, Default_Printer_Name, Number_Of_Copies, User_ID, "
            "Print_Flag, Header_Flag, Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (Document_Name) DO UPDATE SET Default_Printer_Name = excluded.Default_Printer_Name, "
            "Number_Of_Copies = excluded.Number_Of_Copies, User_ID = excluded.User_ID, "
            "Print_Flag = excluded.Print_Flag, Header_Flag = excluded.Header_Flag, Last_Update = excluded.Last_Update",
            {Text::Trim(DocumentName), PrinterName, NoOfCopies, UserID, PrintFlag, HeaderFlag, LastUpdate});
        return true;
    });
}

}  // namespace AMBDocument
