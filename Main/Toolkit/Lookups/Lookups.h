#pragma once
// How forms open the lookup dialogs. The caller writes the queries, columns, order and layout code
// into the lookup exchange of the program state, calls one of these, and reads Result1 to Result5
// when it returns true (LookupSelected). A display name left unset keeps the one of the dialog's
// previous showing.

#include <optional>
#include <string>

class QWidget;

namespace Toolkit {

struct LookupRequest {
    std::string Caption{};                     // empty: the dialog's own
    std::optional<std::string> DisplayName{};  // the plural noun of the record count
    std::string LookupName{};                  // a special mode, where the dialog has them
};

bool ShowSalesLookup(const LookupRequest& request, QWidget* parent = nullptr);
bool ShowPurchaseLookup(const LookupRequest& request, QWidget* parent = nullptr);
bool ShowInventoryLookup(const LookupRequest& request, QWidget* parent = nullptr);
bool ShowBankLookup(const LookupRequest& request, QWidget* parent = nullptr);
bool ShowAccountLookup(const LookupRequest& request, QWidget* parent = nullptr);
// The account picker (the tree of the chart of accounts, "frmCOALookup" of the form registry);
// false when it is not registered. Reads LookupCriteria (0: the whole chart of the branch) and, for
// another layout, LookupSql1.
bool ShowCOALookup(const LookupRequest& request, QWidget* parent = nullptr);

}  // namespace Toolkit
