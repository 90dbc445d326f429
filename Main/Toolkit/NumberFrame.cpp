/*
 * Builds a document's number row and date row entirely through its initialiser list.
 */
#include "Main/Toolkit/NumberFrame.h"

#include <QGroupBox>
#include <QLabel>

#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/FormParts.h"

namespace Toolkit {

// Members initialise in the header's order, whatever this list says: the comma expression adds the
// identity row before its lookup, and the date row follows.
NumberFrame::NumberFrame(DocumentForm& form, const NumberFrameText& text)
    : frame(new QGroupBox(text.caption, &form)),
      fields(*frame),
      identity(text.numberRight ? &FigureLabel(*frame, "lblIdentity") : BoxedLabel(*frame, "lblIdentity")),
      lookup((fields.addRow(*identity, text.numberCaption), AddLookupBeside(fields, text.lookup))),
      date(form.addField<DateField>(fields, text.dateBox, text.dateCaption)) {
    if (text.frameName) frame->setObjectName(text.frameName);
}

}  // namespace Toolkit
