/*
 * Builds a SELECT from a list descriptor, reads the rows into entries and puts them into two combo
 * boxes or a grid column's drop-down. Table and column names are checked and filter values bound,
 * but the filter and order texts join the statement as they are, so they must come from code. Rows
 * are appended one by one to the caller's vector, which lets FillCombo show what was read before a
 * failure.
 */
#include "Main/Toolkit/ComboDescriptor.h"

#include <QComboBox>

#include <stdexcept>

#include "Components/AMBSystem/SqlIdentifier.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
namespace {

using AMBSystem::CheckedIdentifier;

std::string entryText(const Db::Value& value, const std::string& column) {
    if (value.isNull()) throw std::runtime_error("Invalid use of Null (" + column + ")");
    return Text::Trim(value.toString());
}

std::string selectStatement(const ComboDescriptor& list) {
    std::string sql = "SELECT " + std::string(CheckedIdentifier(list.codeColumn)) + ", " +
                      std::string(CheckedIdentifier(list.nameColumn));
    if (!list.extraColumn.empty()) sql += ", " + std::string(CheckedIdentifier(list.extraColumn));
    sql += " FROM " + std::string(CheckedIdentifier(list.table));
    if (!list.filter.empty()) sql += " WHERE " + list.filter;
    // The order may name several columns, so it is not checked as one identifier. A list without
    // one, such as the credit cards, ends in ORDER BY CreditCard_Name.
    return sql + " ORDER BY " + (list.order.empty() ? list.nameColumn : list.order);
}

// Between the two calls the boxes disagree: a handler of the name box's index change still sees
// the old code.
void select(QComboBox& names, QComboBox& codes, int index) {
    names.setCurrentIndex(index);
    codes.setCurrentIndex(index);
}

}  // namespace

void ReadComboEntries(const ComboDescriptor& list, std::vector<ComboEntry>& entries) {
    const Db::Params values = list.filterValues ? list.filterValues() : Db::Params{};
    Db::Recordset rs = Db::Connection::open(Program().Globals.ConnectionString)->query(selectStatement(list), values);
    for (; !rs.eof(); rs.moveNext()) {
        const Db::Value& name = rs[list.nameColumn];
        // Tested before entryText(), which would throw on a Null name; a Null code still stops the
        // read.
        if (list.skipEmptyNames && (name.isNull() || Text::Trim(name.toString()).empty())) continue;
        ComboEntry entry;
        entry.name = entryText(name, list.nameColumn);
        if (list.namesWithApostrophes) entry.name = Text::ReplaceQuotes(entry.name, false);
        entry.code = entryText(rs[list.codeColumn], list.codeColumn);
        if (!list.extraColumn.empty()) entry.extra = Text::Trim(rs[list.extraColumn].toString());
        entries.push_back(std::move(entry));
    }
}

std::vector<ComboEntry> ReadComboEntries(const ComboDescriptor& list) {
    std::vector<ComboEntry> entries;
    ReadComboEntries(list, entries);
    return entries;
}

std::vector<ComboEntry> FillGridColumnList(GridModel::Grid& grid, int column, const ComboDescriptor& list) {
    std::vector<ComboEntry> entries = ReadComboEntries(list);
    std::string names;
    // Entries Cash and Visa give "Cash|Visa". The grid gets no codes, so a caller needs the
    // returned entries to turn a name into its code.
    for (const ComboEntry& entry : entries) names += (names.empty() ? "" : "|") + entry.name;
    grid.setComboList(column, names);
    return entries;
}

int DefaultEntry(const ComboDescriptor& list, const std::vector<ComboEntry>& entries) {
    if (list.defaultCode) {
        if (const std::optional<std::string> code = list.defaultCode()) {
            for (size_t i = 0; i < entries.size(); ++i) {
                // With codes "1", "2", "3" and the default "03", numericCodes selects index 2;
                // compared as texts nothing matches, and firstOtherwise decides between 0 and -1.
                // The first match wins.
                const bool same = list.numericCodes ? Text::Val(entries[i].code) == Text::Val(*code)
                                                    : entries[i].code == *code;
                if (same) return static_cast<int>(i);
            }
        }
    }
    return list.firstOtherwise && !entries.empty() ? 0 : -1;
}

std::vector<ComboEntry> FillCombo(QComboBox& names, QComboBox& codes, const ComboDescriptor& list,
                                  bool selectDefault, const std::function<void(const std::exception&)>& reportFailure) {
    names.clear();
    codes.clear();
    std::vector<ComboEntry> entries;
    try {
        ReadComboEntries(list, entries);
    } catch (const std::exception& error) {
        if (reportFailure) reportFailure(error);
        else ShowInformation(FailureText(error));
        // A list cut short by a failure gets no default.
        selectDefault = false;
    }
    for (const ComboEntry& entry : entries) {
        // The count is taken before either box grows, so both items carry the same position,
        // starting at 0.
        const QVariant data = list.positionAsData ? QVariant(names.count()) : QVariant();
        names.addItem(QString::fromStdString(entry.name), data);
        codes.addItem(QString::fromStdString(entry.code), data);
    }
    // Qt makes the first item added to an empty box current by itself; this undoes it for callers
    // that want no selection.
    select(names, codes, -1);
    if (!selectDefault) return entries;
    try {
        // Looking up the default may query the database. If that throws, the filled lists stay and
        // the index remains -1.
        select(names, codes, DefaultEntry(list, entries));
    } catch (const std::exception& error) {
        ShowInformation(FailureText(error));
    }
    return entries;
}

}  // namespace Toolkit
