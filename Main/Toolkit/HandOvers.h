#pragma once
// What one form hands another that it opens on a record. The hand-overs are typed: a form offers
// one by deriving from it, so a renamed member fails to build instead of doing nothing, and the
// opener asks the form it opened for it with HandOverTo.

#include <QString>
#include <QWidget>

#include <stdexcept>

namespace Toolkit {

// A master record by its code as the user sees it and its name (the item and party cards to
// their opening balances).
class ShowsRecord {
public:
    virtual ~ShowsRecord() = default;
    virtual void showRecord(const QString& code, const QString& name) = 0;
};

// A row by its identity (the accounts card to the opening balances).
class SelectsIdentity {
public:
    virtual ~SelectsIdentity() = default;
    virtual void selectIdentity(const QString& identity) = 0;
};

// The hand-over the opened form offers; a form registered without it is a fault of the program.
template <class HandOver>
HandOver& HandOverTo(QWidget& form) {
    if (auto* handOver = dynamic_cast<HandOver*>(&form)) return *handOver;
    throw std::logic_error(form.objectName().toStdString() + " does not take the hand-over of its opener");
}

}  // namespace Toolkit
