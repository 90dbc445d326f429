#include "Main/Toolkit/Lookups/Lookups.h"

#include <QDialog>

#include <memory>

#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/Lookups/DocumentLookup.h"
#include "Main/Toolkit/Lookups/ListLookup.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

namespace {

template <typename Dialog, typename Variant>
bool showLookup(const Variant& variant, const LookupRequest& request, QWidget* parent) {
    Dialog dialog(variant, parent);
    if (!request.Caption.empty()) dialog.setWindowTitle(QString::fromStdString(request.Caption));
    if (request.DisplayName) dialog.DisplayName(*request.DisplayName);
    dialog.LookupName(request.LookupName);
    dialog.exec();
    return Program().Globals.LookupSelected() != 0;
}

}  // namespace

bool ShowSalesLookup(const LookupRequest& request, QWidget* parent) {
    return showLookup<DocumentLookupDialog>(SalesLookup, request, parent);
}

bool ShowPurchaseLookup(const LookupRequest& request, QWidget* parent) {
    return showLookup<DocumentLookupDialog>(PurchaseLookup, request, parent);
}

bool ShowInventoryLookup(const LookupRequest& request, QWidget* parent) {
    return showLookup<DocumentLookupDialog>(InventoryLookup, request, parent);
}

bool ShowBankLookup(const LookupRequest& request, QWidget* parent) {
    return showLookup<ListLookupDialog>(BankLookup, request, parent);
}

bool ShowAccountLookup(const LookupRequest& request, QWidget* parent) {
    return showLookup<ListLookupDialog>(AccountLookup, request, parent);
}

bool ShowCOALookup(const LookupRequest& request, QWidget* parent) {
    std::unique_ptr<QWidget> form(Forms().create("frmCOALookup"));
    auto* dialog = qobject_cast<QDialog*>(form.get());
    if (!dialog) {
        Program().Globals.LookupSelected(false);
        return false;
    }
    if (parent) dialog->setParent(parent, dialog->windowFlags());
    if (!request.Caption.empty()) dialog->setWindowTitle(QString::fromStdString(request.Caption));
    dialog->exec();
    return Program().Globals.LookupSelected() != 0;
}

}  // namespace Toolkit
