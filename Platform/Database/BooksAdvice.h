#pragma once
// What a user is told when the books' file is damaged or the disk under the books is full: the
// engine's own words do not say what to do. What became of the work is the caller's to say: a
// save rolled back, or a document saved whose processing failed, or books that would not open.

#include <string>
#include <string_view>

namespace Db {

inline constexpr std::string_view kDamagedBooks = "The books are damaged (";
inline constexpr std::string_view kFullDisk = "The disk that holds the books is full (";

inline std::string DamagedBooksText(std::string_view engineText) {
    return std::string(kDamagedBooks) + std::string(engineText) + "). Restore a copy of the books made before the damage.";
}

inline std::string FullDiskText(std::string_view engineText) {
    return std::string(kFullDisk) + std::string(engineText) + "). Free space on it.";
}

// Whether a text (an error's description, as a library passed it on) tells of the books failing.
inline bool TellsOfFailingBooks(std::string_view text) {
    return text.find(kDamagedBooks) != std::string_view::npos || text.find(kFullDisk) != std::string_view::npos;
}

}  // namespace Db
