#pragma once
// A master card remembers the row it shows, so that its update can be refused when another user
// changed that row since (see AMBSystem::ShownRow).

#include <string>
#include <vector>

#include "Components/AMBSystem/ShownRow.h"

namespace Toolkit {

// The row of that key as it stands now, read on the program's connection string. Nothing shown
// when it cannot be read: the update is then not checked, as before. Only the columns named are
// compared (none: all).
AMBSystem::ShownRow ReadShownRow(const std::string& table, const std::string& keyColumn, const Db::Value& key,
                                 const std::vector<std::string>& columns = {});
// Of a key of several columns.
AMBSystem::ShownRow ReadShownRow(const std::string& table, const AMBSystem::ShownRow::Key& key,
                                 const std::vector<std::string>& columns = {});

}  // namespace Toolkit
