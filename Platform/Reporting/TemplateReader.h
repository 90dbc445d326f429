#pragma once
// Reads a template file into a Template and checks that every name it uses is declared.

#include <string>

#include "Platform/Reporting/Template.h"

namespace Reporting {

// Throws ReportError naming the file (and the line, for a fault inside it).
Template readTemplate(const std::string& path);
// The same from the file's text; name stands for the file in error texts.
Template parseTemplate(const std::string& xml, const std::string& name);

}  // namespace Reporting
