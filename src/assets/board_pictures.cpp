#include "assets/board_pictures.h"

#include <algorithm>
#include <cmath>

#include "assets/palette.h"
#include "assets/sdf.h"

namespace {
// Distance from the nearest line of a lattice of spacing `s` at 45 degrees both ways.
float LatticeDistance(float x, float y, float s) {
    const auto lineDistance = [s](float t) {
        const float f = std::fmod(std::fabs(t), s);
        return std::min(f, s - f);
    };
    return std::min(lineDistance(x + y), lineDistance(x - y)) * 0.7071f;
}
}  // namespace

Picture PaintCardBack(Rgba deep, Rgba light, int size) {
    Picture p(size, size, palette::kBezel);
    const float n = static_cast<float>(size);
    const float k = n / 256.0f;  // the layout is drawn for 256 pixels
    const float c = n * 0.5f;
    const PixelBox all{0, 0, size, size};
    const float half = c - 7.0f * k;
    const float radius = 30.0f * k;
    const auto panel = [=](float x, float y) { return sdf::RoundBox(x, y, c, c, half, half, radius); };
    // The panel, lighter towards the middle.
    p.ShadeShape(all, panel, [=](float x, float y) {
        const float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (n * 0.7f);
        return light.Mix(deep, std::clamp(r, 0.0f, 1.0f));
    });
    // The lattice, inside a rule, fading out near the medallion.
    const float inner = half - 16.0f * k;
    const Rgba line = light.Mix(Rgba::Hex(0xffffff), 0.25f).WithAlpha(110);
    p.FillShape(
        all,
        [=](float x, float y) {
            const float inside = sdf::RoundBox(x, y, c, c, inner, inner, radius - 14.0f * k);
            const float lattice = LatticeDistance(x - c, y - c, 22.0f * k) - 1.1f * k;
            return std::max(inside, lattice);
        },
        line);
    // The gold rule.
    p.FillShape(
        all,
        [=](float x, float y) {
            const float d = sdf::RoundBox(x, y, c, c, half - 10.0f * k, half - 10.0f * k, radius - 9.0f * k);
            return std::max(d, -(d + 3.0f * k));
        },
        palette::kGold.Mix(light, 0.2f));
    // The medallion: a deep disc ringed in gold with a gold diamond.
    p.FillShape(
        all, [=](float x, float y) { return sdf::Circle(x, y, c, c, 40.0f * k); }, deep);
    p.FillShape(
        all,
        [=](float x, float y) {
            const float d = sdf::Circle(x, y, c, c, 40.0f * k);
            return std::max(d, -(d + 3.5f * k));
        },
        palette::kGold);
    const float r = 24.0f * k;
    const float diamond[] = {c, c - r, c + r * 0.72f, c, c, c + r, c - r * 0.72f, c};
    p.FillShape(
        all, [&](float x, float y) { return sdf::Polygon(x, y, diamond, 4); }, palette::kGold);
    return p;
}

Picture PaintGlowFrame(int size) {
    Picture p(size, size);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float edge = std::min(std::min(fx, n - fx), std::min(fy, n - fy)) / n;  // 0 at the rim
            // A solid rim, then a glow that falls off quickly, then almost clear.
            float a = edge < 0.06f ? 1.0f : 0.85f * std::exp(-(edge - 0.06f) * 16.0f);
            a = std::max(a, 0.06f);
            p.Set(x, y, Rgba{255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f)});
        }
    return p;
}

Picture PaintCornerMarks(int size) {
    Picture p(size, size);
    const float n = static_cast<float>(size);
    const PixelBox all{0, 0, size, size};
    const float t = n * 0.07f;    // bracket thickness
    const float len = n * 0.34f;  // bracket arm
    p.FillShape(
        all,
        [=](float x, float y) {
            // Fold every corner onto the top left one.
            const float fx = std::min(x, n - x);
            const float fy = std::min(y, n - y);
            const float armH = sdf::RoundBox(fx, fy, len * 0.5f, t * 0.5f, len * 0.5f, t * 0.5f, t * 0.3f);
            const float armV = sdf::RoundBox(fx, fy, t * 0.5f, len * 0.5f, t * 0.5f, len * 0.5f, t * 0.3f);
            return std::min(armH, armV);
        },
        Rgba{255, 255, 255, 255});
    // A faint rim and a faint wash, so the whole marker reads as one box.
    p.FillShape(
        all,
        [=](float x, float y) {
            const float d = sdf::RoundBox(x, y, n * 0.5f, n * 0.5f, n * 0.5f, n * 0.5f, 0.0f);
            return std::max(d, -(d + n * 0.025f));
        },
        Rgba{255, 255, 255, 120});
    p.FillShape(
        all, [=](float, float) { return -1.0f; }, Rgba{255, 255, 255, 18});
    return p;
}
