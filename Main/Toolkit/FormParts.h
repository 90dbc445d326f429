#pragma once
// Small pieces the forms of every module share: the large status word on the toolbar, the hidden
// boxes that hold what the user does not see, bordered labels, a field's caption label, and
// whether documents name a value.

#include <string>

#include "Platform/Database/Connection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace Toolkit {

class Field;
class FormToolbar;

// "lblStatus" at the right end of the toolbar, Arial 14.25, right-aligned: "Saved", "Updated",
// "Processed" or empty.
QLabel& AddStatusLabel(FormToolbar& toolbar, QWidget& form);

// The caption label the form's layout gave a field.
QLabel* CaptionOf(QWidget& form, const Field& field);

// A bordered label that shows a number or figure the user does not type (a document's identity,
// a sub total), 1500 twips wide at least.
QLabel* BoxedLabel(QWidget& parent, const char* objectName, int widthTwips = 1500);

// A box of the form that is never shown.
QLineEdit& HiddenBox(QWidget& form, const char* objectName, int maxLength);
// A list and a label of the form that are never shown (codes beside the names a user picks, a
// figure of the home currency).
QComboBox& HiddenCombo(QWidget& form, const char* objectName);
QLabel& HiddenLabel(QWidget& form, const char* objectName);
// A sunken, right-aligned panel that shows a figure or a number (a sub total, a document's number).
QLabel& FigureLabel(QWidget& parent, const char* objectName, int widthTwips = 1500);

// Whether a row of the table holds the value in that column. The delete guards read documents
// whose tables or columns arrive with later schema steps: one not there yet holds nothing.
bool DocumentsHold(Db::Connection& db, const std::string& table, const std::string& column, const Db::Value& value);

}  // namespace Toolkit
