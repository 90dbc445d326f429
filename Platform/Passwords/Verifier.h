#pragma once
// Password columns hold a verifier, never the password: a salted Argon2id hash (libsodium) of the
// password folded to upper case, so that passwords match without regard to letter case. An empty
// column means no password. A column written before verifiers existed may still hold the password
// itself; it is compared as such until the password is next written.

#include <string>
#include <string_view>

namespace Passwords {

// Whether a stored value is a verifier made here (and not a password kept in the clear).
bool IsVerifier(std::string_view stored);

// A new verifier of the password (a new salt each time); std::runtime_error when it cannot be made.
std::string MakeVerifier(std::string_view password);

// Test programs make hundreds of verifiers: from this call on, new verifiers cost the least work
// the hash allows. A verifier records its own work, so every kind matches later. Never called by
// the program.
void UseLeastWorkForTests();

// What a password column receives: empty for an empty password, a value that already is a verifier
// unchanged (as a load hands it back), and otherwise the password's verifier.
std::string StoredValue(std::string_view passwordOrVerifier);

// Whether a typed password matches the stored value: by the verifier, or, for a value kept in the
// clear, by comparing both in upper case. An empty stored value matches only an empty password.
bool Matches(std::string_view typed, std::string_view stored);

}  // namespace Passwords
