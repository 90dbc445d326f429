#pragma once
// Files from the update server are used only when the publisher's Ed25519 signature verifies with
// the publisher's public key, which ships read-only as "Resources/Update/publisher.key" (64
// hexadecimal digits). The publisher signs a file's name and version together with its bytes, so
// a signature holds only for the file it was made for: an older signed file served under the
// current name, or a signed file under another name, fails. The signature file "<file>.sig" is
// two lines: the version, then the signature in 128 hexadecimal digits. The signing and the check
// both go through the functions below, so they agree on one format.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Updates {

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

// No signature file is longer; a download of one that is stops there.
constexpr uint64_t kSignatureFileLimit = 1024;

struct FileSignature {
    std::string version;
    std::string signature;  // the 64 bytes
};

// Throws std::runtime_error when the file is missing or holds no key.
PublicKey ReadPublicKey(const std::filesystem::path& file);

// The publisher's side: the text of "<fileName>.sig" for these bytes published as that version.
std::string SignatureFileText(const std::string& fileName, const std::string& version, const std::string& content,
                              const SecretKey& key);
// The version and signature of a signature file's text; nullopt when it is not one.
std::optional<FileSignature> ReadSignatureFile(const std::string& text);
// True when the signature is the publisher's over the file's name, the version and the bytes.
bool SignatureVerifies(const std::string& fileName, const FileSignature& signature, const std::string& content,
                       const PublicKey& key);

}  // namespace Updates
