#pragma once
// What a user is told when the books' file is damaged or the disk under the books is full: the
// engine's own words say neither what became of the work nor what to do next.

#include <string>
#include <string_view>

namespace Db {

inline std::string DamagedBooksText(std::string_view engineText) {
    return "The books are damaged (" + std::string(engineText) +
           "): nothing was written. Restore a copy of the books made before the damage, then press Process again.";
}

inline std::string FullDiskText(std::string_view engineText) {
    return "The disk that holds the books is full (" + std::string(engineText) +
           "): nothing was written. Free space on it, then press Process again.";
}

}  // namespace Db
