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

Db::Recordset runQuery(const ReportInput& in, const Query& query, Db::Connection& db) {
    const PositionalSql sql = toPositional(db.dialect() == Db::Dialect::SQLite ? query.sqliteSql : query.postgresSql);
    const RowScope scope(in);  // before the data is read, binds see formulas and parameters
    Db::Params params;
    for (const std::string& name : sql.names) {
        const Bind* bind = nullptr;
        for (const Bind& b : query.binds)
            if (Text::EqualsNoCase(b.name, name)) bind = &b;
        params.push_back((bind ? bind->value.evaluate(scope) : scope.formula(name)).toDb());
    }
    try {
        return db.query(sql.sql, params);
    } catch (const Db::DatabaseError& error) {
        throw ReportError(in.tpl.name + ": the query " + query.name + " failed: " + error.numberAndDescription());
    }
}

void readData(ReportInput& in, const ReportJob& job) {
    std::unique_ptr<Db::Connection> db;
    try {
        db = Db::Connection::open(job.connectionString);
    } catch (const Db::DatabaseError& error) {
        throw ReportError("The report cannot reach its database: " + error.numberAndDescription());
    }
    for (size_t i = 0; i < in.tpl.queries.size(); ++i) {
        Db::Recordset rows = runQuery(in, in.tpl.queries[i], *db);
        if (i == 0) in.rows = std::move(rows);
        else in.lookups[Text::UCase(in.tpl.queries[i].name)] = std::move(rows);
    }
}

}  // namespace

ReportInput ReportInput::prepare(const ReportJob& job) {
    ReportInput in;
    in.tpl = readTemplate(job.reportFile);
    applyFormulas(in, job);
    applySectionFormats(in, job);
    readParameters(in, job);
    readData(in, job);
    return in;
}

}  // namespace Reporting
