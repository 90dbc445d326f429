/*
 * Opens the program-wide connection and turns a failure to open it into a message and a false
 * result, so the caller need not catch the database's errors.
 */
#include "Main/Shell/DatabaseConnection.h"

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Prompt/Prompter.h"

using Toolkit::Program;
using Toolkit::ProgramState;

namespace Shell {

bool OpenDatabaseConnection() {
    ProgramState& program = Program();
    // The old connection is released first, so after a failed attempt the program holds none
    // rather than a stale one.
    program.DatabaseConnection.reset();
    try {
        program.DatabaseConnection = Db::Connection::open(program.Globals.ConnectionString);
        return true;
    } catch (const Db::DatabaseError& error) {
        // Connection failures get a fixed text; other database errors show their own description.
        if (error.kind() == Db::DatabaseError::Kind::Connection)
            Prompt::message("Unable to connect the Database. Check the Database Connection.", "Information",
                            Prompt::Buttons::OK, Prompt::Icon::Critical);
        else
            Prompt::message(error.description(), "Information", Prompt::Buttons::OK, Prompt::Icon::Information);
    } catch (const std::exception& error) {
        Prompt::message(error.what(), "Information", Prompt::Buttons::OK, Prompt::Icon::Information);
    }
    return false;
}

}  // namespace Shell
