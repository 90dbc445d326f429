#pragma once
// Everything one run needs, read and checked before a page is laid out: the template with the
// job's section formats applied, the formula values, the stored-procedure parameters and the rows.

#include <map>
#include <string>

#include "Platform/Database/Recordset.h"
#include "Platform/Reporting/ReportJob.h"
#include "Platform/Reporting/Template.h"

namespace Reporting {

struct ReportInput {
    Template tpl;
    std::map<std::string, Value> formulas;  // by upper-case name
    std::map<int, Text::DateTime> parameters;
    Db::Recordset rows;                        // of the first query
    std::map<std::string, Db::Recordset> lookups;  // by upper-case query name

    // Throws ReportError with a description for the caller.
    static ReportInput prepare(const ReportJob& job);
};

}  // namespace Reporting
