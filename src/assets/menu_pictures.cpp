/*
 * Paints menu pictures and tile faces straight into textures, whose y runs up from the bottom row,
 * using coverage tests per pixel and a small dot font. The lock, the ribbons and the run-coded
 * pictures are registered as painters that run later, so what they capture must outlive the
 * registering call. Rounded rectangles and tile faces are drawn at once when asked for; the former
 * are cached and shared, the latter made anew on each call.
 */
#include "assets/menu_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "assets/zh_pictures.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

// ---- drawing ----

void FillRect(Texture& t, int x0, int y0, int w, int h, const Vector4& color) {
    // Replaces colour and alpha outright, with no blending, so the order of calls decides what
    // shows.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) t.SetPixel(x, y, color);
}

// Coverage of a rounded rectangle at pixel centre (x, y): 1 inside, 0 outside, soft at the edge.
float RoundedCoverage(float x, float y, float w, float h, float r) {
    // Measures how far the point lies outside the rectangle shrunk by r on every side; taking r
    // off again gives the signed distance to the rounded edge. For w = 80 and r = 8, x = 0.5 at
    // mid-height gives qx = 7.5 and d = -0.5, so coverage is 1. A point right on the edge gets
    // 0.5.
    const float qx = std::max(std::abs(x - w * 0.5f) - (w * 0.5f - r), 0.0f);
    const float qy = std::max(std::abs(y - h * 0.5f) - (h * 0.5f - r), 0.0f);
    const float d = std::sqrt(qx * qx + qy * qy) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void FillRounded(Texture& t, int x0, int y0, int w, int h, float r, const Vector4& color) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = RoundedCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                            static_cast<float>(w), static_cast<float>(h), r);
            if (a <= 0.0f) continue;
            const Vector4 under = t.GetPixel(x0 + x, y0 + y);
            const float ca = color.a * a;
            // Source-over blending with colours not premultiplied: the weighted sum is divided by
            // the new alpha. Half coverage of an opaque colour over a clear pixel gives alpha 0.5
            // and the full colour, so soft edges don't darken. The test below avoids dividing by
            // zero when both layers are clear.
            const float outA = ca + under.a * (1.0f - ca);
            Vector4 out(0.0f);
            if (outA > 0.0f) {
                for (int c = 0; c < 3; ++c) out[c] = (color[c] * ca + under[c] * under.a * (1.0f - ca)) / outA;
            }
            out.a = outA;
            t.SetPixel(x0 + x, y0 + y, out);
        }
}

void FillCircle(Texture& t, float cx, float cy, float r, const Vector4& color) {
    // The extra pixel on each side takes in the soft edge, which reaches half a pixel past r.
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            const float a = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            if (a <= 0.0f) continue;
            Vector4 c = color;
            const Vector4 under = t.GetPixel(x, y);
            // Weighs by coverage alone and treats the pixel below as opaque, unlike FillRounded.
            // That suits the lock body and the tile faces, which are opaque where circles are
            // drawn.
            for (int k = 0; k < 3; ++k) c[k] = color[k] * a + under[k] * (1.0f - a);
            c.a = std::max(under.a, a * color.a);
            t.SetPixel(x, y, c);
        }
}

// 5 x 7 letters for the pictures' words, top row first.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

// Holds just the letters of the two ribbon words, the compass letters and the digits 1 to 9. A new
// word may need new entries, since a character not listed here is drawn as a gap.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".####", "#....", "#....", "#..##", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
};

const Glyph* GlyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// Text centred on x with its bottom at y, `scale` pixels per glyph dot.
void DrawWord(Texture& t, std::string_view text, int centreX, int bottomY, int scale, const Vector4& color) {
    // A letter takes five dots and a gap of one. The last gap is left out of the width when
    // centring: CHALLENGE at scale 6 is 9 * 36 - 6 = 318 pixels wide, so around x = 220 it starts
    // at 61.
    const int advance = 6 * scale;
    int x = centreX - (static_cast<int>(text.size()) * advance - scale) / 2;
    for (const char c : text) {
        if (const Glyph* g = GlyphOf(c)) {
            // Glyph rows are listed from the top while y runs up, so row 0 is placed six dots
            // above bottomY.
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[static_cast<size_t>(row)][col] == '#')
                        FillRect(t, x + col * scale, bottomY + (6 - row) * scale, scale, scale, color);
        }
        x += advance;
    }
}

void AddSprite(const std::string& path, std::shared_ptr<Texture> texture) {
    Resources::Add<Sprite>(path, Sprite::FromTexture(std::move(texture)));
}

// ---- pictures ----

// The pictures below are painted when first shown: the play scene shows none of them.

void PaintLock(Texture& t) {
    const Vector4 metal(0.86f, 0.88f, 0.92f, 1.0f);
    // Shackle: a thick arc over the body.
    for (int y = 26; y < 52; ++y)
        for (int x = 6; x < 42; ++x) {
            // Keeps the points between radius 10 and 16 around (24, 34). The loop starts at row
            // 26, cutting the ring open below; the body, painted next up to row 31, covers the
            // ends.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 24.0f, static_cast<float>(y) + 0.5f - 34.0f);
            if (d >= 10.0f && d <= 16.0f) t.SetPixel(x, y, metal);
        }
    FillRounded(t, 4, 2, 40, 30, 6.0f, metal);
    const Vector4 hole(0.20f, 0.24f, 0.32f, 1.0f);
    // The round hole reaches down to 15.5 and the slot up to 19, so the two overlap into one
    // keyhole.
    FillCircle(t, 24.0f, 20.0f, 4.5f, hole);
    FillRect(t, 22, 9, 4, 10, hole);
}

std::shared_ptr<Texture> LockPicture() {
    return Texture::Painted("lock", 48, 56, PaintLock);
}

// A ribbon with a word: the grid's title, gold for challenge levels, teal for adventure.
std::shared_ptr<Texture> RibbonPicture(const std::string& name, std::string_view word, const Vector4& color) {
    constexpr int kW = 440;
    constexpr int kH = 80;
    // The word is copied into a string because the painter runs after this call, when the view's
    // text may be gone.
    return Texture::Painted(name, kW, kH, [word = std::string(word), color](Texture& t) {
        const Vector4 tail(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1.0f);
        // The darker tails go first, so the band covers their inner ends. They start 8 pixels
        // lower than the band and stick out 30 pixels at either side.
        FillRounded(t, 0, 2, 80, 58, 8.0f, tail);
        FillRounded(t, kW - 80, 2, 80, 58, 8.0f, tail);
        FillRounded(t, 30, 10, kW - 60, 66, 16.0f, color);
        // At scale 6 the letters are 42 pixels tall, rows 22 to 63, which centres them in the
        // band's rows 10 to 75.
        DrawWord(t, word, kW / 2, 22, 6, Vector4(0.11f, 0.12f, 0.16f, 1.0f));
    });
}

// The Chinese pictures come as alpha runs: a byte b < 128 is b + 1 clear pixels, any other
// byte one pixel of alpha (b - 128) / 127. Rows run top first.
void PaintAlphaRuns(const ZhPicture& p, const Vector4& color, Texture& t);

std::shared_ptr<Texture> DecodeAlphaPicture(const ZhPicture& p, const Vector4& color) {
    // An empty size gives null, which the caller must check. It also keeps PaintAlphaRuns from
    // dividing by a zero width.
    if (p.width <= 0 || p.height <= 0) return nullptr;
    // Picture record and colour are captured by value, because the references are not kept alive
    // until painting.
    return Texture::Painted(p.name, p.width, p.height, [p, color](Texture& t) { PaintAlphaRuns(p, color, t); });
}

void PaintAlphaRuns(const ZhPicture& p, const Vector4& color, Texture& t) {
    const auto w = static_cast<size_t>(p.width);
    const auto h = static_cast<size_t>(p.height);
    const std::span<std::uint8_t> rgba = t.EditPixels();
    size_t pixel = 0;
    const auto put = [&](std::uint8_t alpha) {
        // Pixels past the end of the picture are dropped, so long data can't write outside the
        // buffer.
        if (pixel >= w * h) return;
        const size_t row = pixel / w;
        const size_t col = pixel % w;
        // With w = 10 and h = 4, pixel 0 is the top left one and lands at byte 120, the start of
        // the last row stored.
        const size_t at = ((h - 1 - row) * w + col) * 4;  // textures keep the bottom row first
        rgba[at + 0] = static_cast<std::uint8_t>(color.r * 255.0f);
        rgba[at + 1] = static_cast<std::uint8_t>(color.g * 255.0f);
        rgba[at + 2] = static_cast<std::uint8_t>(color.b * 255.0f);
        rgba[at + 3] = alpha;
        ++pixel;
    };
    for (size_t i = 0; i < p.size; ++i) {
        const std::uint8_t b = p.data[i];
        if (b < 128) {
            // A run just moves the index, so it may cross row ends, and the skipped pixels keep
            // what the texture held. Byte 0 skips one pixel, byte 127 skips 128.
            pixel += static_cast<size_t>(b) + 1;
        } else {
            // Stretches the 7-bit alpha to 8 bits: 128 gives 0, 191 gives 126 and 255 gives 255.
            put(static_cast<std::uint8_t>((b - 128) * 255 / 127));
        }
    }
}

// ---- tile faces ----

const Vector4 kIvory(0.97f, 0.95f, 0.88f, 1.0f);
const Vector4 kTileRed(0.80f, 0.16f, 0.14f, 1.0f);
const Vector4 kTileGreen(0.12f, 0.55f, 0.30f, 1.0f);
const Vector4 kTileBlue(0.14f, 0.28f, 0.62f, 1.0f);
const Vector4 kTileInk(0.10f, 0.10f, 0.14f, 1.0f);

// Where n marks sit on a 40 x 56 face, in the usual dice-like groupings.
std::vector<std::pair<float, float>> MarkPlaces(int n) {
    // Indexed by the count itself, so entry 0 is empty and draws nothing. Places are mark centres
    // with y running up: the 7 begins with a slanting row of three near the top.
    static const std::vector<std::vector<std::pair<float, float>>> kPlaces = {
        {},
        {{20, 28}},
        {{20, 40}, {20, 16}},
        {{11, 44}, {20, 28}, {29, 12}},
        {{12, 40}, {28, 40}, {12, 16}, {28, 16}},
        {{12, 42}, {28, 42}, {20, 28}, {12, 14}, {28, 14}},
        {{12, 44}, {28, 44}, {12, 28}, {28, 28}, {12, 12}, {28, 12}},
        {{9, 46}, {20, 41}, {31, 36}, {12, 22}, {28, 22}, {12, 10}, {28, 10}},
        {{12, 46}, {28, 46}, {12, 34}, {28, 34}, {12, 22}, {28, 22}, {12, 10}, {28, 10}},
        {{9, 44}, {20, 44}, {31, 44}, {9, 28}, {20, 28}, {31, 28}, {9, 12}, {20, 12}, {31, 12}},
    };
    return kPlaces[static_cast<size_t>(std::clamp(n, 0, 9))];
}

}  // namespace

// Draws at half the asked size, in white. The key is built from the halved, truncated numbers, so
// widths 100 and 101 share one sprite when the rest agrees. Callers get the cached object itself,
// and a change to it would show everywhere it is used.
std::shared_ptr<Sprite> RoundedPicture(const Vector2& size, float radius) {
    static std::map<std::array<int, 3>, std::shared_ptr<Sprite>> cache;
    const int w = std::max(2, static_cast<int>(size.x * 0.5f));
    const int h = std::max(2, static_cast<int>(size.y * 0.5f));
    // The radius stops at half the shorter side: size 40 x 20 with radius 30 becomes 20 x 10 with
    // radius 5.
    const int r = std::clamp(static_cast<int>(radius * 0.5f), 0, std::min(w, h) / 2);
    const std::array<int, 3> key{w, h, r};
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    auto t = std::make_shared<Texture>("rounded" + std::to_string(w) + "x" + std::to_string(h), w, h);
    FillRounded(*t, 0, 0, w, h, static_cast<float>(r), Vector4(1.0f));
    auto sprite = Sprite::FromTexture(std::move(t));
    cache.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<Texture> TileFacePicture(std::string_view name) {
    auto t = Texture::Solid(std::string(name), 40, 56, kIvory);
    // Characters 6 and 7 are read below, so a shorter name gets the blank ivory face.
    if (name.size() < 8) return t;
    const char suit = name[6];
    const char kind = name[7];
    const int n = kind >= '1' && kind <= '9' ? kind - '0' : 0;
    // Numbered suits end in a digit; the winds and dragons ("Mjbox_ww", "Mjbox_cc") do not.
    switch (n > 0 ? suit : '\0') {
        case 'w':  // characters: the number over a red seal
            DrawWord(*t, std::string(1, kind), 20, 30, 3, kTileBlue);
            FillRounded(*t, 10, 6, 20, 18, 3.0f, kTileRed);
            break;
        case 'c':  // circles
            for (const auto& [x, y] : MarkPlaces(n)) {
                // The nine places are as close as 11 pixels, where marks of radius 6 would
                // overlap; 4.5 leaves 2 pixels between them. The smaller ivory circle then turns
                // the disc into a ring, so it must come second.
                FillCircle(*t, x, y, n > 6 ? 4.5f : 6.0f, n % 2 != 0 ? kTileRed : kTileBlue);
                FillCircle(*t, x, y, n > 6 ? 2.0f : 2.8f, kIvory);
            }
            break;
        case 't':  // bamboo
            // A bar is 6 x 12 around its place. The eight has rows 12 apart, so its bars just meet
            // end to end.
            for (const auto& [x, y] : MarkPlaces(n))
                FillRounded(*t, static_cast<int>(x) - 3, static_cast<int>(y) - 6, 6, 12, 2.5f,
                            n == 1 ? kTileRed : kTileGreen);
            break;
        default:
            if (name == "Mjbox_cc") {
                FillRect(*t, 17, 8, 6, 40, kTileRed);
                FillRounded(*t, 8, 20, 24, 16, 3.0f, kTileRed);
            } else if (name == "Mjbox_ff") {
                FillRect(*t, 17, 8, 6, 40, kTileGreen);
                FillRect(*t, 8, 30, 24, 5, kTileGreen);
                FillRect(*t, 8, 18, 24, 5, kTileGreen);
            } else if (name == "Mjbox_bb") {
                FillRect(*t, 7, 8, 26, 40, kTileBlue);
                // The ivory inset is 3 pixels smaller on every side and leaves a blue frame of
                // that width.
                FillRect(*t, 10, 11, 20, 34, kIvory);
            } else {
                // winds: the compass letter
                const char letter = static_cast<char>(kind - 'a' + 'A');
                // 'w' becomes 'W'. A kind whose result has no glyph leaves the face plain.
                DrawWord(*t, std::string(1, letter), 20, 18, 3, kTileInk);
            }
            break;
    }
    return t;
}

void RegisterMenuPictures() {
    AddSprite("Sprites/Menu/lock", LockPicture());
    AddSprite("Sprites/Level/lv_dec_challenge",
              RibbonPicture("lv_dec_challenge", "CHALLENGE", Vector4(0.965f, 0.760f, 0.310f, 1.0f)));
    AddSprite("Sprites/Level/lv_dec_adventure",
              RibbonPicture("lv_dec_adventure", "ADVENTURE", Vector4(0.420f, 0.760f, 0.780f, 1.0f)));
    for (const ZhPicture& p : ZhPictures()) {
        auto texture = DecodeAlphaPicture(p, Vector4(0.985f, 0.955f, 0.880f, 1.0f));
        // Pictures without a size came back null and are skipped, so no sprite is registered for
        // them.
        if (texture != nullptr) AddSprite(std::string("Sprites/Menu/") + p.name, std::move(texture));
    }
}
