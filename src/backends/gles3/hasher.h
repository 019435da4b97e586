#pragma once
// A 64-bit multiply-xor hash over whole words: enough to tell frames, and the things in them,
// apart.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

struct Hasher {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, p + i, 8);
            Word(v);
        }
        std::uint64_t tail = 0;
        if (n > i) std::memcpy(&tail, p + i, n - i);  // an empty vector's data() may be null
        Word(tail ^ n);
    }
    void Pointer(const void* p) { Word(reinterpret_cast<std::uintptr_t>(p)); }
    template <class T>
    void Vector(const std::vector<T>& v) {
        Bytes(v.data(), v.size() * sizeof(T));
    }
};

}  // namespace engine
