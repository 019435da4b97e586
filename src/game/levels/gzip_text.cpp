#include "game/levels/gzip_text.h"

#include <cstdlib>

#include "engine/core/log.h"

// Only stb's inflate is used (static, so nothing of it leaks into other objects); its picture
// decoders stay out of the program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {
constexpr unsigned char kFlagHeaderCrc = 2;
constexpr unsigned char kFlagExtra = 4;
constexpr unsigned char kFlagName = 8;
constexpr unsigned char kFlagComment = 16;

std::string Fail(const char* why) {
    engine::Log::Error("levels", std::string("the packed level data cannot be read: ") + why);
    return {};
}
}  // namespace

std::string InflateGzip(std::span<const unsigned char> gzip) {
    // The header: magic, method 8 (deflate), flags, time, extra flags, system; then what the
    // flags announce.
    if (gzip.size() < 18 || gzip[0] != 0x1f || gzip[1] != 0x8b || gzip[2] != 8) return Fail("no gzip header");
    const unsigned char flags = gzip[3];
    std::size_t at = 10;
    if ((flags & kFlagExtra) != 0) {
        if (at + 2 > gzip.size()) return Fail("cut short");
        at += 2 + (gzip[at] | (static_cast<std::size_t>(gzip[at + 1]) << 8));
    }
    for (const unsigned char flag : {kFlagName, kFlagComment})
        if ((flags & flag) != 0) {
            while (at < gzip.size() && gzip[at] != 0) ++at;
            ++at;
        }
    if ((flags & kFlagHeaderCrc) != 0) at += 2;
    if (at + 8 > gzip.size()) return Fail("cut short");
    // The trailer's last four bytes give the size, modulo 2^32.
    const std::size_t end = gzip.size();
    const std::size_t size = gzip[end - 4] | (static_cast<std::size_t>(gzip[end - 3]) << 8) |
                             (static_cast<std::size_t>(gzip[end - 2]) << 16) |
                             (static_cast<std::size_t>(gzip[end - 1]) << 24);
    int got = 0;
    char* out = stbi_zlib_decode_noheader_malloc(reinterpret_cast<const char*>(gzip.data() + at),
                                                 static_cast<int>(end - 8 - at), &got);
    if (out == nullptr) return Fail("the deflate stream is broken");
    std::string text(out, static_cast<std::size_t>(got));
    std::free(out);
    if (text.size() != size) return Fail("it unpacks to the wrong size");
    return text;
}
