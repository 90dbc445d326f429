#pragma once
// What waits for the current branch: processed sales orders with undelivered lines, back orders,
// what customers still owe (every kind of document, as the bank library answers it), issued
// cheques falling due and received cheques not yet deposited. The lines are written into the
// to-do window's grid by the column numbers below (rows from 1; columns 0 and 1 are never
// written). No widgets here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace Utilities {

// The combined list, layout "To Do List".
namespace ToDoCol {
enum : int { Type = 2, DocumentNo = 3, Date = 4, Customer = 5, CustomerName = 6, Amount = 7, WholeNo = 8 };
}
// The order and back-order lists, layouts "To Do List Order" and "To Do List BackOrder".
namespace OrderCol {
enum : int { OrderNo = 2, OrderDate = 3, DeliveryDate = 4, Customer = 5, CustomerName = 6, Employee = 7, Amount = 8,
             WholeNo = 9 };
}
// The invoice list, layout "To Do List Invoices".
namespace InvoiceCol {
enum : int { InvoiceNo = 2, Date = 3, Kind = 4, Customer = 5, CustomerName = 6, Total = 8, Paid = 9, Balance = 10,
             WholeNo = 11 };
}
// The two cheque lists, layouts "To Do List Cheque Issues" and "To Do List Cheque Received".
namespace ChequeCol {
enum : int { ChequeNo = 2, ChequeDate = 3, DueDate = 4, Party = 5, PartyName = 6, Bank = 7, Amount = 8, PDCNo = 9,
             SourceNo = 10 };
}

// The combined list, then the lists of one kind in the order of the window's option buttons.
enum class ToDoKind { Combined, Orders, BackOrders, Invoices, ChequeIssues, ChequeReceived };

struct ToDoKindText {
    const char* caption;    // the option button's caption; empty for the combined list
    const char* layout;     // the grid layout
    const char* operation;  // the operation of a failure's error record
};
const ToDoKindText& TextOf(ToDoKind kind);

// The branch's day settings; a row that cannot be read ends the reading, keeping what came before.
struct ToDoDays {
    int32_t QuotationDays = 0;
    int32_t OrderDays = 0;
    int32_t ChequeIssueDays = 0;
};
ToDoDays ReadToDoDays(Db::Connection& db, const std::string& branchPrefix);

// What the lists are read for.
struct ToDoScope {
    std::string CompanyPrefix;
    std::string BranchPrefix;
    int PricingDigits = 2;
    Text::DateTime Today;  // its date part counts
    int32_t ChequeIssueDays = 0;
};

// The last due date of the issued cheques listed: today plus the cheque days, the whole day.
Text::DateTime DueWindowDate(const ToDoScope& scope);

// Writes the lines of the kind into rows 1 to n of the grid (n + 1 rows) and returns n; with no
// lines the grid keeps its rows. Database failures reach the caller.
int FillToDoList(Db::Connection& db, const ToDoScope& scope, ToDoKind kind, GridModel::Grid& grid);

// The count under the list: "Total No. Documents 4", "Total No. of Documents : 0",
// "Total No. of Back Orders : 2".
std::string ToDoCountText(ToDoKind kind, int count);

// An amount as the window shows it: the pricing digits, no 0 before the point, negatives in
// parentheses, no thousands separators (".50", "(12.00)").
std::string ToDoAmount(double amount, int digits);

// "Show To Do List" of the branch: ticks "Don't show on start up" when it is "No" exactly or the
// branch has no such row.
bool DontShowOnStartUp(Db::Connection& db, const std::string& branchPrefix);
// Writes "No" (ticked) or "Yes" into the branch's row; a branch without the row keeps none.
void StoreShowOnStartUp(Db::Connection& db, const std::string& branchPrefix, bool dontShow);

// The window a line of the combined list opens, and the member that shows the document.
struct ToDoDocument {
    const char* formName;
    const char* member;
};
// By the line's type and its whole number (characters 5 to 7 are the document prefix); nothing
// for a line that opens no window.
std::optional<ToDoDocument> DocumentOfLine(std::string_view type, std::string_view documentNo);

}  // namespace Utilities
