#pragma once
// Files from the update server are used only when the publisher's Ed25519 signature over them
// (the detached signature "<file>.sig", 64 bytes) verifies with the publisher's public key, which
// ships read-only as "Resources/Update/publisher.key" (64 hexadecimal digits).

#include <array>
#include <filesystem>
#include <string>

namespace Updates {

using PublicKey = std::array<unsigned char, 32>;

// Throws std::runtime_error when the file is missing or holds no key.
PublicKey ReadPublicKey(const std::filesystem::path& file);
// True when `signature` is the publisher's signature of `content`.
bool SignatureVerifies(const std::string& content, const std::string& signature, const PublicKey& key);

}  // namespace Updates
