/*
 * Builds the party's code row, with its lookup, and then its name row through the initialiser
 * list.
 */
#include "Main/Toolkit/PartyFrame.h"

#include <QGroupBox>

#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"

namespace Toolkit {

PartyFrame::PartyFrame(DocumentForm& form, const PartyFrameText& text)
    : frame(new QGroupBox(text.caption, &form)),
      fields(*frame),
      code(form.addField<TextField>(fields, text.codeBox, "ID", LimitedTo(10))),
      lookup(AddLookupBeside(fields, text.lookup)),
      name(form.addField<TextField>(fields, text.nameBox, "Name", LimitedTo(text.nameLength))) {
    frame->setObjectName(text.frameName);
    // Read-only stops typing but not setText, so the name on a VendorFrame can still be filled by
    // code.
    name.box().setReadOnly(text.nameShownOnly);
}

}  // namespace Toolkit
