#include "Platform/Updates/Signature.h"

#include <sodium.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Updates {

PublicKey ReadPublicKey(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string hex = text.str();
    PublicKey key{};
    size_t length = 0;
    if (!in || sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), " \r\n\t", &length, nullptr) != 0 ||
        length != key.size())
        throw std::runtime_error("The publisher key " + file.string() + " cannot be read.");
    return key;
}

bool SignatureVerifies(const std::string& content, const std::string& signature, const PublicKey& key) {
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                                       key.data()) == 0;
}

}  // namespace Updates
