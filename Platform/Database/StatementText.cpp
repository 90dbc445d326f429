#include "Platform/Database/StatementText.h"

#include <cstdint>
#include <cstring>

namespace Db {
namespace {

uint64_t wordAt(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

}  // namespace

size_t StatementTextHash::operator()(std::string_view text) const {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t hash = text.size() * kMultiplier;
    const auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 32;
    };
    if (text.size() < sizeof(uint64_t)) {
        for (const char c : text) mix(static_cast<unsigned char>(c));
        return hash;
    }
    // Eight words from the first to the last: every byte of a text up to 64 long.
    constexpr size_t kWords = 8;
    const size_t last = text.size() - sizeof(uint64_t), step = last / (kWords - 1);
    for (size_t k = 0; k + 1 < kWords; ++k) mix(wordAt(text.data() + k * step));
    mix(wordAt(text.data() + last));
    return hash;
}

}  // namespace Db
