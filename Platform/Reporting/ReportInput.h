#pragma once
// Everything one run needs, read and checked before a page is laid out: the template with the
// job's section formats applied, the formula values, the stored-procedure parameters, the lookups
// and a connection of the report's own, through which the rows are read as they are laid out.

#include <map>
#include <memory>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Reporting/ReportJob.h"
#include "Platform/Reporting/RowStream.h"
#include "Platform/Reporting/Template.h"

namespace Reporting {

class Scope;

// Holds every read of a run, over all its passes, to one state of the database while others
// commit: a header's total and the lines below it, or a page count and the pages, always agree.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Db::Connection& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Db::Connection& db_;
};

struct ReportInput {
    Template tpl;
    std::map<std::string, Value> formulas;  // by upper-case name
    std::map<int, Text::DateTime> parameters;
    std::map<std::string, Db::Recordset> lookups;  // by upper-case query name
    std::unique_ptr<Db::Connection> db;
    std::unique_ptr<ReadSnapshot> snapshot;  // after db: it ends first

    // Throws ReportError with a description for the caller.
    static ReportInput prepare(const ReportJob& job);

    // The rows of the first query, from the first; each pass of the layout reads them again.
    RowStream openRows() const;
    // A sub-list's rows, its query bound from the band's scope.
    RowStream listRows(const SubList& list, const Scope& band) const;
};

}  // namespace Reporting
