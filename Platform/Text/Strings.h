#pragma once
// Trimming, letter case and the stored-apostrophe convention for UTF-8 texts, the same whatever the locale.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Text {

// Blanks (spaces) removed at both ends, at the start or at the end; other white space stays.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
// Empty or only blanks.
inline bool IsBlank(std::string_view text) { return TrimView(text).empty(); }

// Letter case of ASCII and of the Western European letters (Latin-1, with Š, Œ, Ž and Ÿ);
// other characters are left as they are, so the result never depends on the locale.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// The parts trimmed and joined by the separator, blank parts left out ("12 Quay St, Cork").
std::string JoinNonBlank(std::initializer_list<std::string_view> parts, std::string_view separator);
// '0' to '9', whatever the locale.
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Texts typed by users are stored with "~" in place of every "'" (toTilde true) and shown with the
// apostrophe again (toTilde false). Every occurrence is replaced; nothing else changes.
std::string ReplaceQuotes(std::string_view text, bool toTilde);

// The text in double quotes for a message; a text longer than maxCharacters is cut to its head
// (never inside a UTF-8 character) and ends in "...", so that a huge bad value makes no huge message.
std::string QuotedHead(std::string_view text, size_t maxCharacters = 40);

}  // namespace Text
