/*
 * Turns connection text into an ordered list of key and value pairs and back again, and builds
 * such a list from libpq's own format. parse() and PostgresDatabaseOn() both store through set(),
 * which keeps one entry per key regardless of letter case. toString() adds the braces that parse()
 * takes off, so values survive the round trip.
 */
#include "Platform/Database/ConnectionString.h"

#include <libpq-fe.h>
#include <strings.h>

#include "Platform/Database/DatabaseError.h"

namespace Db {
namespace {

// Equal sizes are checked first, since strncasecmp is given one length for both and a view need
// not end in a null character.
bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void malformed(std::string_view why) {
    throw DatabaseError(DatabaseError::Kind::Connection, 0, "Malformed connection string: " + std::string(why));
}

bool needsBraces(const std::string& v) {
    // An empty value needs no braces: "Key=" parses back to an empty value. It also has no front
    // or back to look at below.
    if (v.empty()) return false;
    if (v.front() == ' ' || v.back() == ' ' || v.front() == '\t' || v.back() == '\t') return true;
    return v.find_first_of(";={}") != std::string::npos;
}

}  // namespace

ConnectionString ConnectionString::parse(std::string_view text) {
    ConnectionString result;
    size_t i = 0;
    while (i < text.size()) {
        const size_t eq = text.find('=', i);
        const size_t semi = text.find(';', i);
        // No "=" before the next ";" means this stretch holds no pair. Blank stretches are
        // skipped, so "A=1;;B=2;" is accepted, while "A;B=2" is refused because of the "A".
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            if (!trimmed(text.substr(i, semi == std::string_view::npos ? text.size() - i : semi - i)).empty())
                malformed("a pair without \"=\"");
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        const std::string key(trimmed(text.substr(i, eq - i)));
        if (key.empty()) malformed("a value without a key");
        size_t j = eq + 1;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
        std::string value;
        if (j < text.size() && text[j] == '{') {
            ++j;
            for (;; ++j) {
                if (j >= text.size()) malformed("an unclosed \"{\"");
                if (text[j] == '}') {
                    // A doubled brace must be tested before a closing one. In "{x}}}" the first
                    // two braces give one "}" and the third closes, so the value is "x}". The
                    // extra step here and the loop's own step together pass both characters.
                    if (j + 1 < text.size() && text[j + 1] == '}') {
                        value += '}';
                        ++j;
                        continue;
                    }
                    // Leaving by break skips the loop's step, so the closing brace is passed by
                    // hand; otherwise it would be taken for text after the value.
                    ++j;
                    break;
                }
                value += text[j];
            }
            const size_t end = text.find(';', j);
            if (!trimmed(text.substr(j, end == std::string_view::npos ? text.size() - j : end - j)).empty())
                malformed("text after a closing \"}\"");
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else {
            // Only the first "=" splits a pair, so "A=b=c" gives A the value "b=c".
            const size_t end = text.find(';', j);
            value = std::string(trimmed(text.substr(j, end == std::string_view::npos ? text.size() - j : end - j)));
            i = end == std::string_view::npos ? text.size() : end + 1;
        }
        // A repeated key overwrites the earlier one: "A=1;a=2" leaves a single pair, A with 2.
        result.set(key, std::move(value));
    }
    return result;
}

std::optional<std::string> ConnectionString::get(std::string_view key) const {
    for (const auto& [k, v] : pairs_)
        if (sameKey(k, key)) return v;
    return std::nullopt;
}

// The fallback stands in for an absent key only; a key present with an empty value gives the empty
// text.
std::string ConnectionString::value(std::string_view key, std::string_view fallback) const {
    auto v = get(key);
    return v ? *v : std::string(fallback);
}

int ConnectionString::timeoutSeconds(int fallback) const {
    const auto text = get("Timeout");
    if (!text || text->empty()) return fallback;
    int seconds = 0;
    for (char c : *text) {
        // The limit is tested before the next digit is added, so seconds never exceeds 86400 * 10
        // + 9 = 864009 and cannot overflow an int. A sign or a blank inside the number is refused
        // as a non-digit.
        if (c < '0' || c > '9' || seconds > 86400) malformed("Timeout must be a whole number of seconds");
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}

// An existing pair keeps its place and the spelling of its key; only the value changes. New keys
// go to the end, so toString() writes pairs in the order they first came.
void ConnectionString::set(std::string_view key, std::string value) {
    for (auto& [k, v] : pairs_) {
        if (sameKey(k, key)) {
            v = std::move(value);
            return;
        }
    }
    pairs_.emplace_back(std::string(key), std::move(value));
}

void ConnectionString::remove(std::string_view key) {
    std::erase_if(pairs_, [&](const auto& p) { return sameKey(p.first, key); });
}

std::string ConnectionString::toString() const {
    std::string out;
    for (const auto& [k, v] : pairs_) {
        if (!out.empty()) out += ';';
        out += k;
        out += '=';
        if (needsBraces(v)) {
            out += '{';
            for (char c : v) {
                out += c;
                if (c == '}') out += '}';
            }
            out += '}';
        } else {
            out += v;
        }
    }
    return out;
}

ConnectionString PostgresDatabaseOn(const std::string& libpqText, const std::string& database) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(libpqText.c_str(), &error);
    if (options == nullptr) {
        // libpq allocates the message, so it is copied before being freed. It may be null when
        // memory ran out, hence the fallback text.
        std::string message = error ? error : "cannot read the server's connection text";
        PQfreemem(error);
        throw DatabaseError(DatabaseError::Kind::Connection, 0, message);
    }
    ConnectionString cs;
    cs.set("Driver", "POSTGRESQL");
    // The array ends at an entry with a null keyword, and options the text did not set have no
    // value. dbname is left out here because the caller's database is set after the loop. set()
    // copies the strings, so the options can be freed right away.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val && std::string_view(o->keyword) != "dbname") cs.set(o->keyword, o->val);
    PQconninfoFree(options);
    cs.set("dbname", database);
    return cs;
}

}  // namespace Db
