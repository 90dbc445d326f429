#pragma once
// Small pieces the master-data forms share: the large status word on the toolbar and the hidden
// boxes that hold what the user does not see.

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include "Components/AMBSystem/SqlIdentifier.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace Masters {

// "lblStatus" at the right end of the toolbar, Arial 14.25, right-aligned.
inline QLabel& AddStatusLabel(Toolkit::FormToolbar& toolbar, QWidget& form) {
    auto* spacer = new QWidget(&form);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar.addWidget(spacer);
    auto* status = new QLabel(&form);
    status->setObjectName("lblStatus");
    QFont large("Arial");
    large.setPointSizeF(14.25);
    status->setFont(large);
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toolbar.addWidget(status);
    return *status;
}

// A program value (a prefix, never the user's typing) written into lookup SQL.
inline std::string SqlLiteral(const std::string& value) {
    std::string quoted = "'";
    for (char c : value) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The search list of a master table in the current company: the code as the user sees it (the
// stored code without the company prefix), the stored code, the name and a third column under
// their headings. The query ends with the inactive flag, for the caller to finish (" = 0" lists
// the active ones, " <> 0" the inactive).
struct SearchColumns {
    std::string table, code, codeHeading, name, nameHeading, third, thirdHeading, inactive;
};

inline std::string SearchSelect(const SearchColumns& c, const std::string& companyPrefix) {
    return "SELECT SUBSTR(" + c.code + ", 3) AS \"" + c.codeHeading + "\", " + c.code + ", " + c.name + " AS \"" +
           c.nameHeading + "\", " + c.third + " AS \"" + c.thirdHeading + "\" FROM " + c.table +
           " WHERE Company_Prefix = " + SqlLiteral(companyPrefix) + " AND " + c.inactive;
}

// The caption label the form's layout gave a field.
inline QLabel* CaptionOf(QWidget& form, const Toolkit::Field& field) {
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == &field.widget()) return label;
    return nullptr;
}

// A box of the form that is never shown.
inline QLineEdit& HiddenBox(QWidget& form, const char* objectName, int maxLength) {
    auto* box = new QLineEdit(&form);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    box->hide();
    return *box;
}

// Whether a row of the table holds the value in that column. The delete guards read documents
// whose tables or columns arrive with later schema steps: one not there yet holds nothing.
inline bool DocumentsHold(Db::Connection& db, const std::string& table, const std::string& column,
                          const Db::Value& value) {
    const std::vector<std::string> columns = db.columnNames(AMBSystem::CheckedIdentifier(table));
    const bool present = std::any_of(columns.begin(), columns.end(), [&column](const std::string& name) {
        return Text::UCase(name) == Text::UCase(column);
    });
    if (!present) return false;
    return !db.query("SELECT 1 FROM " + table + " WHERE " + std::string(AMBSystem::CheckedIdentifier(column)) + " = ?",
                     {value})
                .empty();
}

}  // namespace Masters
