#pragma once
// A benchmark's SQLite database in the temporary folder. The name carries the process id so that
// two runs side by side never share a file; a file left by a crashed run of the same id goes
// first, and the file goes with its journal when the object does.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Platform/Database/ConnectionString.h"

namespace Bench {

class TempSqliteFile {
public:
    // name: what the file is for, e.g. "ambrel-ledger-bench".
    explicit TempSqliteFile(const std::string& name)
        : path_((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".db")).string()) {
        remove();
    }
    ~TempSqliteFile() { remove(); }
    TempSqliteFile(const TempSqliteFile&) = delete;
    TempSqliteFile& operator=(const TempSqliteFile&) = delete;

    const std::string& path() const { return path_; }
    std::string connectionString() const {
        Db::ConnectionString cs;
        cs.set("Driver", "SQLITE");
        cs.set("Database", path_);
        return cs.toString();
    }

private:
    void remove() const {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
    }

    std::string path_;
};

}  // namespace Bench
