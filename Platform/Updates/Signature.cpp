/*
 * Signs update files and checks those signatures with libsodium. SignatureFileText writes the
 * version and the hex signature as two lines, ReadSignatureFile takes them apart again, and
 * SignatureVerifies rebuilds the signed message from the name, that version and the content. A
 * changed name, version or content byte therefore fails the check.
 */
#include "Platform/Updates/Signature.h"

#include <sodium.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Updates {

namespace {

// What is signed: the name and the version, each on a line of its own, then the bytes. Neither a
// name nor a version holds a line break, so no two files give one message.
std::string signedMessage(const std::string& fileName, const std::string& version, const std::string& content) {
    // Signing and checking both build their message here, so a change to this layout makes
    // signatures already written fail.
    return "Ambrel update\n" + fileName + "\n" + version + "\n" + content;
}

bool oneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

PublicKey ReadPublicKey(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string hex = text.str();
    PublicKey key{};
    size_t length = 0;
    // Blanks and line breaks between the hex digits are skipped. The length check catches a text
    // that is valid hex but too short for a key.
    if (!in || sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), " \r\n\t", &length, nullptr) != 0 ||
        length != key.size())
        throw std::runtime_error("The publisher key " + file.string() + " cannot be read.");
    return key;
}

std::string SignatureFileText(const std::string& fileName, const std::string& version, const std::string& content,
                              const SecretKey& key) {
    // ReadSignatureFile ends the version at the first line break, so one inside it would push the
    // rest into the signature.
    if (!oneLine(fileName) || !oneLine(version) || version.empty())
        throw std::invalid_argument("A published file needs a name and a version of one line each.");
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    const std::string message = signedMessage(fileName, version, content);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), key.data());
    // Two characters per byte plus the closing zero that sodium_bin2hex writes, which is then
    // removed: 64 bytes leave 128 characters.
    std::string hex(2 * signature.size() + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), signature.data(), signature.size());
    hex.pop_back();
    return version + "\n" + hex + "\n";
}

std::optional<FileSignature> ReadSignatureFile(const std::string& text) {
    const size_t end = text.find('\n');
    if (end == std::string::npos) return std::nullopt;
    FileSignature read{.version = text.substr(0, end), .signature = std::string(crypto_sign_BYTES, '\0')};
    // A file with CRLF line ends must give the same version as was signed, without the carriage
    // return.
    if (!read.version.empty() && read.version.back() == '\r') read.version.pop_back();
    const std::string hex = text.substr(end + 1);
    size_t length = 0;
    if (read.version.empty() ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(read.signature.data()), read.signature.size(), hex.data(),
                       hex.size(), "\r\n", &length, nullptr) != 0 ||
        length != read.signature.size())
        return std::nullopt;
    return read;
}

bool SignatureVerifies(const std::string& fileName, const FileSignature& signature, const std::string& content,
                       const PublicKey& key) {
    // The size is checked first because libsodium gets only a pointer and reads crypto_sign_BYTES
    // bytes from it. sodium_init returns 1 when already started, so only a negative result is a
    // failure.
    if (sodium_init() < 0 || signature.signature.size() != crypto_sign_BYTES) return false;
    const std::string message = signedMessage(fileName, signature.version, content);
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.signature.data()),
                                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                       key.data()) == 0;
}

}  // namespace Updates
