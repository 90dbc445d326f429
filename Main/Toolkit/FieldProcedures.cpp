#include "Main/Toolkit/FieldProcedures.h"

#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/TableEdits.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
namespace {

AMBSystem::General lookups() {
    AMBSystem::General general;
    general.ADOConnectionString = Program().Globals.ConnectionString;
    return general;
}

std::string storedForm(const std::string& keyValue) {
    return Text::Trim(keyValue).empty() ? keyValue : Text::ReplaceQuotes(keyValue, true);
}

}  // namespace

std::string GetFldValue(const std::string& table, const std::string& column, const std::string& keyColumn,
                        const std::string& keyValue, bool keyIsNumeric, const std::string& secondKeyColumn,
                        const std::string& secondKeyValue, bool secondKeyIsNumeric) {
    AMBSystem::General general = lookups();
    std::string value = general.GetFldValue(table, column, keyColumn, storedForm(keyValue), keyIsNumeric,
                                            secondKeyColumn, storedForm(secondKeyValue), secondKeyIsNumeric);
    if (!general.ErrDesc().empty()) ShowInformation(general.ErrDesc());
    return value;
}

bool ExistDocument(const std::string& table, const std::string& keyColumn, const std::string& keyValue,
                   bool keyIsNumeric, const std::string& secondKeyColumn, const std::string& secondKeyValue,
                   bool secondKeyIsNumeric) {
    AMBSystem::General general = lookups();
    const bool exists = general.ExistDocument(table, keyColumn, keyValue, keyIsNumeric, secondKeyColumn,
                                              secondKeyValue, secondKeyIsNumeric);
    if (!general.ErrDesc().empty()) ShowInformation(general.ErrDesc());
    return exists;
}

bool UpdateFldValue(const std::string& table, const std::string& column, int32_t value, const std::string& keyColumn,
                    const std::string& keyValue, const std::string& secondKeyColumn,
                    const std::string& secondKeyValue, Db::Connection* savingConnection) {
    try {
        std::unique_ptr<Db::Connection> own;
        Db::Connection* connection = savingConnection;
        if (!connection || !connection->inTransaction()) {
            own = Db::Connection::open(Program().Globals.ConnectionString);
            connection = own.get();
        }
        AMBSystem::SetColumnValue(*connection, table, column, value, keyColumn, keyValue, secondKeyColumn,
                                  secondKeyValue);
        return true;
    } catch (const std::exception& error) {
        ShowInformation(FailureText(error));
    }
    return false;
}

void DeleteTmpRecords(const std::string& table, const std::string& numberColumn) {
    const AMBSystem::GlobalVariables& globals = Program().Globals;
    AMBSystem::DeleteTemporaryDocuments(*Db::Connection::open(globals.ConnectionString), table, numberColumn,
                                        globals.CompanyPrefix, globals.BranchPrefix);
}

}  // namespace Toolkit
