#pragma once
// Where Save as PDF offers to write: the folder the user last saved a PDF in (the documents
// folder until then) and a file named after the document.

#include <QString>

namespace Reporting {

// `name` without folder or extension ("Sales Order 1001"); characters a file name cannot hold
// become '-', and an empty name becomes "Report".
QString SuggestedPdfPath(const QString& name);

// The folder of a saved PDF is offered for the next one.
void RememberPdfFolder(const QString& savedPath);

}  // namespace Reporting
