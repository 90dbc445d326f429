#pragma once
// The data folder holds the books: it is made readable by its owner only, and a start that
// creates its files holds a lock on it, so that copies started at once make them only once.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Shell {

// Makes the folder when it is missing, owner-only (0700); its missing parents get the usual
// rights. A folder that exists keeps its rights. Failures are left to the first file written.
void MakeDataFolder(const std::filesystem::path& folder);

// Takes every right of the group and of others from the folder and from each of the files that
// exists (the owner's own rights stay, so read-only books stay read-only). The paths whose rights
// could not be changed come back.
std::vector<std::filesystem::path> MakeOwnerOnly(const std::filesystem::path& folder,
                                                 const std::vector<std::filesystem::path>& files);

// What the user is told of the paths MakeOwnerOnly could not change.
std::string NotOwnerOnlyText(const std::vector<std::filesystem::path>& paths);

// An exclusive lock on the data folder (the file "Ambrel.lock" in it), released when destroyed or
// when the process ends. Another copy of the program waits for it.
class DataFolderLock {
public:
    // Makes the folder, then waits up to `patience` for the lock. In a folder where no lock file
    // can be made nothing can be created either, and the start goes on unlocked.
    explicit DataFolderLock(const std::filesystem::path& folder,
                            std::chrono::milliseconds patience = std::chrono::seconds(60));
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False only when another copy kept the lock longer than the patience allowed.
    bool acquired() const { return acquired_; }

private:
    int fd_ = -1;
    bool acquired_ = true;
};

// Held, shared, while a copy of the program has the books of the data folder open (the file
// "Ambrel.open" in it), so that a start can tell that it is not the only one. Several copies may
// work on one folder at once, as several users do on a server.
class BooksOpenMark {
public:
    explicit BooksOpenMark(const std::filesystem::path& folder);
    ~BooksOpenMark();
    BooksOpenMark(const BooksOpenMark&) = delete;
    BooksOpenMark& operator=(const BooksOpenMark&) = delete;

    // Another copy had the books open when this one took its mark.
    bool othersOpen() const { return othersOpen_; }

private:
    int fd_ = -1;
    bool othersOpen_ = false;
};

}  // namespace Shell
