#pragma once
// The frame of a document's number: a group box holding the number as stored (a label, the
// document's identity) with the lookup picture beside it, then the document's date, declared as
// fields of the form in that order. The form declares its other header fields below them.

#include <QString>

#include "Main/Toolkit/FieldFrame.h"

class QGroupBox;
class QLabel;

namespace Toolkit {

class DateField;
class DocumentForm;
class LookupImage;

struct NumberFrameText {
    QString caption;
    const char* frameName;  // nullptr: none
    const char* lookup;
    const char* dateBox;
    bool numberRight = false;  // the number right-aligned, as a figure
    const char* numberCaption = "No.";
    const char* dateCaption = "Date";
};

class NumberFrame {
public:
    NumberFrame(DocumentForm& form, const NumberFrameText& text);

    QGroupBox* frame;
    FieldFrame fields;
    QLabel* identity;
    LookupImage& lookup;
    DateField& date;
};

}  // namespace Toolkit
