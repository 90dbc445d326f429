/*
 * Builds the small widgets that forms share and answers two lookups: the caption of a field, and
 * whether a table holds a value. The builders hand their widgets to a Qt parent, which owns and
 * deletes them, so callers must not free what they get back. Object names are set here so that
 * other code can find the widgets by name. Only DocumentsHold reads the database, and it checks
 * that the column exists before it queries.
 */
#include "Main/Toolkit/FormParts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "Components/AMBSystem/SqlIdentifier.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

QLabel& AddStatusLabel(FormToolbar& toolbar, QWidget& form) {
    // The expanding spacer takes up the free width and so pushes the status word to the right end;
    // it must be added before the label.
    auto* spacer = new QWidget(&form);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar.addEndWidget(spacer);
    auto* status = new QLabel(&form);
    status->setObjectName("lblStatus");
    QFont large("Arial");
    large.setPointSizeF(14.25);
    status->setFont(large);
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the longest word from the start, so the window opens wide enough to show it.
    const QFontMetrics metrics(large);
    int longest = 0;
    for (const char* word : {"Processed", "Cancelled", "Updated", "In Transit"})
        longest = std::max(longest, metrics.horizontalAdvance(word));
    // The minimum width counts for the whole label, so its margins are added to the width of the
    // text.
    status->setMinimumWidth(longest + status->contentsMargins().left() + status->contentsMargins().right());
    toolbar.addEndWidget(status);
    return *status;
}

QLabel* CaptionOf(QWidget& form, const Field& field) {
    // The link is the label's buddy, compared by address through all nested labels; a field whose
    // label has no buddy set gives nullptr.
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == &field.widget()) return label;
    return nullptr;
}

QLabel* BoxedLabel(QWidget& parent, const char* objectName, int widthTwips) {
    auto* label = new QLabel(&parent);
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(TwipsToPixels(widthTwips));
    // One line high however tall the window grows: the room goes to the lines and the comments.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QLineEdit& HiddenBox(QWidget& form, const char* objectName, int maxLength) {
    auto* box = new QLineEdit(&form);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    // An explicit hide stays in force when the form itself is shown later.
    box->hide();
    return *box;
}

QComboBox& HiddenCombo(QWidget& form, const char* objectName) {
    auto* box = new QComboBox(&form);
    box->setObjectName(objectName);
    box->hide();
    return *box;
}

QLabel& HiddenLabel(QWidget& form, const char* objectName) {
    auto* label = new QLabel(&form);
    label->setObjectName(objectName);
    label->hide();
    return *label;
}

QLabel& FigureLabel(QWidget& parent, const char* objectName, int widthTwips) {
    QLabel* label = BoxedLabel(parent, objectName, widthTwips);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return *label;
}

bool DocumentsHold(Db::Connection& db, const std::string& table, const std::string& column, const Db::Value& value) {
    const std::vector<std::string> columns = db.columnNames(AMBSystem::CheckedIdentifier(table));
    // Names are compared without regard to case, and an empty column list also ends in false, so
    // the query never names a missing column.
    const bool present = std::ranges::any_of(
        columns, [&column](const std::string& name) { return Text::UCase(name) == Text::UCase(column); });
    if (!present) return false;
    // SQL cannot bind table or column names, so they are joined into the text and only the value
    // is a parameter.
    return !db.query("SELECT 1 FROM " + table + " WHERE " + std::string(AMBSystem::CheckedIdentifier(column)) + " = ?",
                     {value})
                .empty();
}

}  // namespace Toolkit
