/*
 * Builds the input of one run and runs its queries. The template is read first and the job's
 * settings are checked against it; then the connection is opened, a snapshot transaction begun and
 * the lookups read. Later the layout asks for the main rows through openRows and for a sub-list's
 * rows through listRows. Each query goes through runQuery, which picks the SQL for the dialect,
 * binds its values from a scope and adds the query's origin to database errors.
 */
#include "Platform/Reporting/ReportInput.h"

#include "Platform/Database/Connection.h"
#include "Platform/Reporting/FormulaEntry.h"
#include "Platform/Reporting/NamedSql.h"
#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/RowScope.h"
#include "Platform/Reporting/TemplateReader.h"
#include "Platform/Text/Strings.h"

namespace Reporting {
namespace {

// Defaults go in first, then the job's entries in slot order, so the last one stands: slot 1
// "Title='A'" and slot 2 "title='B'" share the key TITLE and leave B. A name the template does not
// declare is an error.
void applyFormulas(ReportInput& in, const ReportJob& job) {
    for (const FormulaDecl& f : in.tpl.formulas) in.formulas[Text::UCase(f.name)] = f.defaultValue;
    for (const auto& [slot, text] : job.formulas) {
        if (Text::TrimView(text).empty()) continue;
        const FormulaEntry entry = parseFormulaEntry(text);
        if (!in.tpl.findFormula(entry.name))
            throw ReportError(in.tpl.name + ": the template has no formula named " + entry.name + " (formula entry " +
                              std::to_string(slot) + ")");
        in.formulas[Text::UCase(entry.name)] = entry.value;
    }
}

void applySectionFormats(ReportInput& in, const ReportJob& job) {
    for (const auto& [slot, text] : job.sectionFormats) {
        const SectionFormat format = parseSectionFormat(text);
        // Groups count from 1 in the job and from 0 in the vector: with two groups, 2 selects
        // groups[1], while 0 and 3 are refused.
        if (format.group < 1 || format.group > static_cast<int>(in.tpl.groups.size()))
            throw ReportError(in.tpl.name + ": the section format \"" + text + "\" names group " + std::to_string(format.group) +
                              ", but the template has " + std::to_string(in.tpl.groups.size()) + " groups");
        Group& group = in.tpl.groups[static_cast<size_t>(format.group - 1)];
        Band& band = format.section == SectionFormat::Section::GroupHeader ? group.header : group.footer;
        if (format.visible) band.shown = format.visible;
    }
}

void readParameters(ReportInput& in, const ReportJob& job) {
    for (const auto& [slot, text] : job.procedureParameters) in.parameters[slot] = parseProcedureParameter(text);
}

// Values are pushed in the order of names, which must match the positions in the SQL. A name
// without a declared bind takes the formula of that name; if two binds share a name, the last one
// counts.
Db::Params bindings(const Query& query, const std::vector<std::string>& names, const Scope& scope) {
    Db::Params params;
    for (const std::string& name : names) {
        const Bind* bind = nullptr;
        for (const Bind& b : query.binds)
            if (Text::EqualsNoCase(b.name, name)) bind = &b;
        params.push_back((bind ? bind->value.evaluate(scope) : scope.formula(name)).toDb());
    }
    return params;
}

// Runs a query with its parameters bound from scope: all its rows, or a cursor over them.
template <typename Read>
auto runQuery(const ReportInput& in, const Query& query, const Scope& scope, Read&& read) {
    const PositionalSql sql = toPositional(in.db->dialect() == Db::Dialect::SQLite ? query.sqliteSql : query.postgresSql);
    // Evaluated outside the try, so a ReportError from a bind passes on with its own text.
    const Db::Params params = bindings(query, sql.names, scope);
    try {
        // For a cursor, building the RowStream fetches the first batch here, so an error in that
        // fetch also carries the query's origin.
        return read(sql.sql, params);
    } catch (const Db::DatabaseError& error) {
        throw ReportError(query.origin + ": the query failed: " + error.numberAndDescription());
    }
}

void readLookups(ReportInput& in) {
    const RowScope scope(in, in.tpl.summaries, in.tpl.queries[0].name);  // binds see formulas and parameters
    // Starts at 1 because query 0 supplies the main rows. The scope refers to in itself, so a bind
    // can read a lookup filled earlier in this loop, but not a later one.
    for (size_t i = 1; i < in.tpl.queries.size(); ++i) {
        const Query& q = in.tpl.queries[i];
        if (in.tpl.isListQuery(q.name)) continue;
        in.lookups[Text::UCase(q.name)] =
            runQuery(in, q, scope, [&](const std::string& sql, const Db::Params& p) { return in.db->query(sql, p); });
    }
}

void connect(ReportInput& in, const ReportJob& job) {
    try {
        in.db = Db::Connection::open(job.connectionString);
        // Opened before the first read, so the lookups and the rows share one state of the
        // database.
        in.snapshot = std::make_unique<ReadSnapshot>(*in.db);
    } catch (const Db::DatabaseError& error) {
        throw ReportError(in.tpl.name + ": the report cannot reach its database: " + error.numberAndDescription());
    }
}

}  // namespace

// SQLite: a deferred transaction reads one snapshot from its first read on and takes no lock that
// stops writers (the connection's own begin() would take the write lock). PostgreSQL: a
// repeatable-read transaction, read only.
ReadSnapshot::ReadSnapshot(Db::Connection& db) : db_(db) {
    if (db_.dialect() == Db::Dialect::SQLite) {
        db_.execute("BEGIN DEFERRED");
    } else {
        db_.begin();
        // PostgreSQL accepts an isolation level only before the transaction's first query, so this
        // must directly follow begin.
        db_.execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    }
}

// Rolling back loses nothing, since the run only reads. Errors are swallowed because an exception
// leaving a destructor would end the program.
ReadSnapshot::~ReadSnapshot() {
    try {
        if (db_.dialect() == Db::Dialect::SQLite) db_.execute("ROLLBACK");
        else db_.rollback();
    } catch (...) {
    }
}

// The order matters: settings are checked against the template, and the lookups need formulas,
// parameters and connection. A bad setting throws before any connection is opened. The snapshot
// refers to the connection on the heap, so moving the result does not disturb it.
ReportInput ReportInput::prepare(const ReportJob& job) {
    ReportInput in;
    in.tpl = readTemplate(job.reportFile);
    applyFormulas(in, job);
    applySectionFormats(in, job);
    readParameters(in, job);
    connect(in, job);
    readLookups(in);
    return in;
}

// The scope has no fields, so a bind here that reads one throws. The cursor reads through db, so
// the stream must not outlive this input.
RowStream ReportInput::openRows() const {
    const RowScope scope(*this, tpl.summaries, tpl.queries[0].name);
    return runQuery(*this, tpl.queries[0], scope, [&](const std::string& sql, const Db::Params& p) {
        return RowStream(db->openCursor(sql, p));
    });
}

// Reads all rows at once, unlike openRows, so no cursor stays open for the list. The list's query
// must exist in the template.
RowStream ReportInput::listRows(const SubList& list, const Scope& band) const {
    const Query& query = *tpl.findQuery(list.query);
    return runQuery(*this, query, band, [&](const std::string& sql, const Db::Params& p) { return RowStream(db->query(sql, p)); });
}

}  // namespace Reporting
