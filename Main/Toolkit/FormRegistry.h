#pragma once
// Every form the main window can open, by its name ("frmSalesInvoice"): a form registers its
// factory here when it is built, and the menus, the toolbar and the background show the entries
// of forms that are not registered as disabled.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace Toolkit {

using FormFactory = std::function<QWidget*()>;

class FormRegistry {
public:
    // Replaces an earlier factory of the same name.
    void add(std::string formName, FormFactory factory);
    void remove(std::string_view formName);
    bool contains(std::string_view formName) const;
    // A new form (its object name set to formName), or nullptr when the form is not registered.
    QWidget* create(std::string_view formName) const;
    // The registered names, in order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, FormFactory, std::less<>> factories_;
};

// The program's forms.
FormRegistry& Forms();

}  // namespace Toolkit
