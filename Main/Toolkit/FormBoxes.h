#pragma once
// What a document form reads off its boxes and labels, and how it writes its figures back: the
// libraries' numbers and trimmed texts, amounts with the company's digits, limited text boxes and
// the comments box.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <string>

#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

// The leading number of what a box or label shows; 0 when there is none.
inline double FigureOf(const QLineEdit& box) { return Text::Val(box.text().toStdString()); }
inline double FigureOf(const QLabel& label) { return Text::Val(label.text().toStdString()); }
inline double FigureOf(const TextField& box) { return Text::Val(box.text()); }

// What a box, list or label shows without its surrounding blanks.
inline std::string TrimmedOf(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }
inline std::string TrimmedOf(const QComboBox& box) { return Text::Trim(box.currentText().toStdString()); }
inline std::string TrimmedOf(const QLabel& label) { return Text::Trim(label.text().toStdString()); }

// Whether a list shows that entry, whatever its letter case and surrounding blanks.
inline bool ShowsEntry(const QComboBox& box, const char* entry) { return Text::EqualsNoCase(TrimmedOf(box), entry); }

// An amount with the company's amount digits.
inline std::string AmountText(double value) { return Text::FormatDecimal(value, Program().Globals.AmountDigits); }

// A text box that takes at most that many characters.
inline TextField::Options LimitedTo(int maxLength) { return {.maxLength = maxLength}; }

// A document's comments box, "txtComments": a few lines high, at most `maxLength` characters.
struct CommentsBoxOptions {
    int maxLength = 255;
    bool scrollBarShown = false;  // the vertical scroll bar always shown
    const char* toolTip = nullptr;
};
inline QPlainTextEdit& CommentsBox(QWidget& parent, CommentsBoxOptions options = {}) {
    auto* box = new QPlainTextEdit(&parent);
    box->setObjectName("txtComments");
    if (options.toolTip) box->setToolTip(options.toolTip);
    if (options.scrollBarShown) box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMaximumHeight(60);
    SetMaxLength(*box, options.maxLength);
    return *box;
}

// A grid column's display pattern: "##########0." and as many "0" as the digits (the point stays
// even with none, as the stored layouts have it).
inline std::string ColumnPattern(int digits) { return "##########0." + std::string(std::max(0, digits), '0'); }

// A stored number or code without its first `count` characters (the company, branch and document
// prefixes); empty when it has no more.
inline std::string TextAfter(const std::string& text, size_t count) {
    return text.size() > count ? text.substr(count) : std::string();
}

}  // namespace Toolkit
