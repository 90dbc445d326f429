#pragma once
// The texts a caller hands a report: formula entries "Name = value", section formats
// "GH2;F;X;X;X;X;X;X" and stored-procedure parameters "yyyy-MM-dd HH:mm:ss.fff".

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Reporting/Value.h"
#include "Platform/Text/DateTime.h"

namespace Reporting {

struct FormulaEntry {
    std::string name;
    Value value;
};

// "Name = value": blanks around the name and the value are dropped. Throws ReportError when
// there is no "=", the name is not a plain name, or the value is malformed.
FormulaEntry parseFormulaEntry(std::string_view entry);

// A value as callers and template defaults write it: 'text' (a doubled quote inside stands for
// one; a quote that is not doubled is kept as it stands, so that a spliced "O'Neil" still reads),
// a number, True or False, Date(y,m,d), nothing (an empty value), or a bare word (a text).
Value parseFormulaValue(std::string_view text);

struct SectionFormat {
    enum class Section { GroupHeader, GroupFooter };
    Section section;
    int group;                     // 1 = outermost
    std::optional<bool> visible;   // T shows, F hides, X leaves the template's setting
};

// "GHn;v;X;X;X;X;X;X" or "GFn;...": only the visibility may differ from X.
SectionFormat parseSectionFormat(std::string_view text);

// "yyyy-MM-dd HH:mm:ss.fff"; the fraction may be left out and is dropped.
Text::DateTime parseProcedureParameter(std::string_view text);

}  // namespace Reporting
