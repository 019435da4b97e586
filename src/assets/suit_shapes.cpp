#include "assets/suit_shapes.h"

#include <algorithm>
#include <cmath>

#include "assets/picture.h"
#include "assets/sdf.h"

namespace {

// Shapes in a unit square centred on the origin, y up; distances in the same units.

float Heart(float u, float v) {
    // A square on its corner with a half circle on each upper side: the classic heart.
    constexpr float q = 0.414f;
    constexpr float lift = 0.043f;
    const float body[] = {0.0f, -0.5f + lift, q, lift - 0.5f + q, 0.0f, lift - 0.5f + 2.0f * q, -q, lift - 0.5f + q};
    const float r = q * 0.7071f;
    const float cy = lift - 0.5f + 1.5f * q;
    float d = sdf::Polygon(u, v, body, 4);
    d = std::min(d, sdf::Circle(u, v, -q * 0.5f, cy, r));
    d = std::min(d, sdf::Circle(u, v, q * 0.5f, cy, r));
    return d;
}

// The flared foot of the spade and the club.
float Stem(float u, float v) {
    const float trap[] = {-0.035f, -0.02f, 0.035f, -0.02f, 0.21f, -0.5f, -0.21f, -0.5f};
    float d = sdf::Polygon(u, v, trap, 4);
    d = std::max(d, -sdf::Circle(u, v, -0.30f, -0.24f, 0.245f));
    d = std::max(d, -sdf::Circle(u, v, 0.30f, -0.24f, 0.245f));
    return d;
}

float Spade(float u, float v) {
    constexpr float s = 0.86f;
    constexpr float cy = 0.5f - 0.457f * s;
    const float body = Heart(u / s, -(v - cy) / s) * s;  // a heart upside down
    return std::min(body, Stem(u, v));
}

float Club(float u, float v) {
    constexpr float r = 0.222f;
    float d = sdf::Circle(u, v, 0.0f, 0.272f, r);
    d = std::min(d, sdf::Circle(u, v, -0.262f, -0.075f, r));
    d = std::min(d, sdf::Circle(u, v, 0.262f, -0.075f, r));
    d = std::min(d, sdf::Circle(u, v, 0.0f, 0.02f, 0.13f));
    return std::min(d, Stem(u, v));
}

float Diamond(float u, float v) {
    // Sides bowed in a little, as printed decks draw it: each side loses a shallow circular
    // segment through its two corners.
    const float rhombus[] = {0.0f, 0.5f, 0.4f, 0.0f, 0.0f, -0.5f, -0.4f, 0.0f};
    float d = sdf::Polygon(u, v, rhombus, 4);
    constexpr float kBow = 0.035f;
    constexpr float kHalfSide = 0.3202f;  // |(0.4, 0.5)| / 2
    constexpr float kRadius = (kHalfSide * kHalfSide + kBow * kBow) / (2.0f * kBow);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            const float nx = 0.7809f * sx;  // outward normal of the side
            const float ny = 0.6247f * sy;
            const float cx = 0.2f * sx + nx * (kRadius - kBow);
            const float cy = 0.25f * sy + ny * (kRadius - kBow);
            d = std::max(d, -sdf::Circle(u, v, cx, cy, kRadius));
        }
    return d;
}

}  // namespace

float SuitDistance(Suit suit, float px, float py, float cx, float cy, float size) {
    const float u = (px - cx) / size;
    const float v = (cy - py) / size;
    switch (suit) {
        case Suit::Clubs:
            return Club(u, v) * size;
        case Suit::Diamonds:
            return Diamond(u, v) * size;
        case Suit::Spades:
            return Spade(u, v) * size;
        case Suit::Hearts:
            return Heart(u, v) * size;
    }
    return 0.0f;
}

engine::AlphaBitmap SuitMask(Suit suit, int size) {
    engine::AlphaBitmap mask;
    mask.width = std::max(size, 0);
    mask.height = mask.width;
    mask.baseline = mask.height;
    mask.alpha.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const float d = SuitDistance(suit, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, half, half,
                                         static_cast<float>(size));
            mask.alpha[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)] =
                static_cast<std::uint8_t>(Picture::CoverageOf(d));
        }
    return mask;
}
