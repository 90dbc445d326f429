/*
 * Turns passwords into verifiers and compares typed passwords with stored values. Making and
 * checking start the library first and fold the password with the same function before hashing, or
 * the two would not agree. The form of the stored value alone decides whether it is checked by
 * hash or compared as text.
 */
#include "Platform/Passwords/Verifier.h"

#include <sodium.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "Platform/Text/Strings.h"

namespace Passwords {
namespace {

constexpr std::string_view kVerifierStart = "$argon2id$v=";

std::atomic<bool> leastWork{false};

void initialiseSodium() {
    static std::once_flag once;
    static bool ready = false;
    // sodium_init gives 1 when the library is already running, which counts as ready. A failure is
    // remembered, and later calls throw without another try.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready) throw std::runtime_error("The password library cannot start");
}

}  // namespace

bool IsVerifier(std::string_view stored) {
    // The size bound is strict because crypto_pwhash_STRBYTES counts the closing null. The
    // explicit length 5 keeps the null character in the searched set.
    return stored.substr(0, kVerifierStart.size()) == kVerifierStart && stored.size() < crypto_pwhash_STRBYTES &&
           stored.find_first_of(std::string_view(" \t\r\n\0", 5)) == std::string_view::npos;
}

std::string MakeVerifier(std::string_view password) {
    initialiseSodium();
    const std::string folded = Text::UCase(password);
    char verifier[crypto_pwhash_STRBYTES];
    const bool least = leastWork;
    if (crypto_pwhash_str_alg(verifier, folded.data(), folded.size(),
                              least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("The password verifier cannot be made");
    return verifier;
}

void UseLeastWorkForTests() { leastWork = true; }

std::string StoredValue(std::string_view passwordOrVerifier) {
    if (passwordOrVerifier.empty()) return "";
    // Tested before hashing, since a verifier hashed again would no longer match its password.
    if (IsVerifier(passwordOrVerifier)) return std::string(passwordOrVerifier);
    return MakeVerifier(passwordOrVerifier);
}

bool Matches(std::string_view typed, std::string_view stored) {
    if (!IsVerifier(stored)) return Text::UCase(typed) == Text::UCase(stored);
    initialiseSodium();
    const std::string folded = Text::UCase(typed);
    // The library needs a null-terminated string, which a string_view does not promise.
    const std::string verifier(stored);
    return crypto_pwhash_str_verify(verifier.c_str(), folded.data(), folded.size()) == 0;
}

}  // namespace Passwords
