#pragma once
// The title of the message boxes this library shows itself.

namespace AMBSales {

inline constexpr const char* kLibraryTitle = "AMBSales";

}  // namespace AMBSales
