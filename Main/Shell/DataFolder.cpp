/*
 * Guards the data folder through file rights and two advisory flock locks. Each lock belongs to an
 * open descriptor kept in its object, so it lasts as long as the object does. The start lock is
 * exclusive and polled until a deadline, while the open mark tries an exclusive lock once to
 * detect other copies and then holds a shared one.
 */
#include "Main/Shell/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace Shell {

namespace fs = std::filesystem;

void MakeDataFolder(const fs::path& folder) {
    std::error_code ignored;
    if (fs::exists(folder, ignored)) return;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ignored);
    // create_directory returns true only when this call made the folder, so a folder that another
    // copy made in the meantime keeps its rights.
    if (fs::create_directory(folder, ignored)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ignored);
}

std::vector<fs::path> MakeOwnerOnly(const fs::path& folder, const std::vector<fs::path>& files) {
    std::vector<fs::path> refused;
    const auto restrict = [&](const fs::path& path) {
        std::error_code failure;
        const fs::file_status status = fs::status(path, failure);
        if (failure || !fs::exists(status)) return;
        const fs::perms others = fs::perms::group_all | fs::perms::others_all;
        // For a file with 0644 the masked rights are 0044, so they are removed and 0600 remains; a
        // file already at 0600 is left untouched and cannot end up among the refused.
        if ((status.permissions() & others) == fs::perms::none) return;
        fs::permissions(path, others, fs::perm_options::remove, failure);
        if (failure) refused.push_back(path);
    };
    restrict(folder);
    for (const fs::path& file : files) restrict(file);
    return refused;
}

std::string NotOwnerOnlyText(const std::vector<fs::path>& paths) {
    std::string text = "These files of the books cannot be made readable by their owner only, so other users of this "
                       "computer may read them:";
    for (const fs::path& path : paths) text += "\n" + path.string();
    return text;
}

DataFolderLock::DataFolderLock(const fs::path& folder, std::chrono::milliseconds patience) {
    MakeDataFolder(folder);
    const std::string file = (folder / "Ambrel.lock").string();
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock needs no write access, so a lock file that this user may only read still serves.
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // EINTR counts as held so that an interrupted call is tried again rather than taken for a
        // file system without locks.
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        if (!held || std::chrono::steady_clock::now() >= giveUp) {
            acquired_ = !held;  // a file system without locks is used unlocked
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

BooksOpenMark::BooksOpenMark(const fs::path& folder) {
    const std::string file = (folder / "Ambrel.open").string();
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;  // a folder that cannot hold the mark: nothing is said
    // Alone only when no other copy holds its share; then the mark is shared like theirs.
    othersOpen_ = ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::flock(fd_, LOCK_SH | LOCK_NB);
}

BooksOpenMark::~BooksOpenMark() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Shell
