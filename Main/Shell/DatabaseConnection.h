#pragma once
// The program-wide start-up connection: opened when the main window loads, to prove that the
// database can be reached; forms open connections of their own.

namespace Shell {

// Replaces Program().DatabaseConnection with a new connection on the program's connection
// string. When the database cannot be reached the user is told, and the result is false: the
// caller then ends the program.
bool OpenDatabaseConnection();

}  // namespace Shell
