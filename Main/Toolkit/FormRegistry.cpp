/*
 * Maps form names to factories and builds a new form at each request, keeping no pointer to it.
 */
#include "Main/Toolkit/FormRegistry.h"

#include <QWidget>

namespace Toolkit {

void FormRegistry::add(std::string formName, FormFactory factory) {
    factories_.insert_or_assign(std::move(formName), std::move(factory));
}

void FormRegistry::remove(std::string_view formName) {
    if (const auto found = factories_.find(formName); found != factories_.end()) factories_.erase(found);
}

bool FormRegistry::contains(std::string_view formName) const { return factories_.find(formName) != factories_.end(); }

QWidget* FormRegistry::create(std::string_view formName) const {
    const auto found = factories_.find(formName);
    if (found == factories_.end()) return nullptr;
    QWidget* form = found->second();
    // Set after the factory has run, so the registered name replaces any object name given there.
    if (form) form->setObjectName(QString::fromUtf8(formName.data(), static_cast<qsizetype>(formName.size())));
    return form;
}

std::vector<std::string> FormRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, factory] : factories_) all.push_back(name);
    return all;
}

FormRegistry& Forms() {
    // Built on first use, so registrations made during static initialisation find it ready.
    static FormRegistry forms;
    return forms;
}

}  // namespace Toolkit
