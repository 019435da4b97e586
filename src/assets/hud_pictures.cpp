/*
 * Draws the HUD widgets as stacked distance shapes in pictures whose y runs down, later shapes
 * covering earlier ones. RegisterHudPictures pairs a size and a name with a painter for each
 * sprite; the painter runs later and must return a picture of that same size. The sprite's name
 * also forms its resource path, so renaming one changes where the HUD finds it.
 */
#include "assets/hud_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "assets/palette.h"
#include "assets/picture.h"
#include "assets/sdf.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

// A raised gold button: a darker lip below, a bright face, a soft highlight across its top.
Picture PaintButton(int w, int h, float radius) {
    Picture p(w, h);
    const PixelBox all{0, 0, w, h};
    const float cx = static_cast<float>(w) * 0.5f;
    const float cy = static_cast<float>(h) * 0.5f;
    // The body stops 3 pixels short of the picture's border, which leaves room for its soft edge.
    const float hx = cx - 3.0f;
    const float hy = cy - 3.0f;
    const auto body = [=](float x, float y) { return sdf::RoundBox(x, y, cx, cy, hx, hy, radius); };
    p.FillShape(all, body, palette::kGoldDeep);  // the lip
    // Moving the centre up 4 and cutting the half height by 4 keeps the top edge in place and
    // lifts the bottom by 8. In a 150-pixel button the body spans rows 3 to 147 and the face 3 to
    // 139, so the lip shows below.
    const auto face = [=](float x, float y) { return sdf::RoundBox(x, y, cx, cy - 4.0f, hx, hy - 4.0f, radius); };
    const Rgba top = Rgba::Hex(0xffd978);
    const Rgba bottom = Rgba::Hex(0xf0b23c);
    p.ShadeShape(all, face, [=](float, float y) { return top.Mix(bottom, y / static_cast<float>(h)); });
    p.FillShape(
        all,
        [=](float x, float y) {
            // The highlight reaches from 0.2 to 0.9 of cy, rows 15 to 67.5 of a 150-pixel button,
            // so it stays in the upper half.
            return sdf::RoundBox(x, y, cx, cy * 0.55f, hx - 10.0f, cy * 0.35f, std::max(radius - 10.0f, 4.0f));
        },
        Rgba{255, 255, 255, 60});
    return p;
}

// The dialog: deep navy, a gold rule inside the edge.
Picture PaintPanel(int w, int h) {
    Picture p(w, h);
    const PixelBox all{0, 0, w, h};
    const float cx = static_cast<float>(w) * 0.5f;
    const float cy = static_cast<float>(h) * 0.5f;
    const Rgba top = Rgba::Hex(0x243256, 240);
    const Rgba bottom = Rgba::Hex(0x141c33, 240);
    p.ShadeShape(
        all, [=](float x, float y) { return sdf::RoundBox(x, y, cx, cy, cx - 2.0f, cy - 2.0f, 24.0f); },
        [=](float, float y) { return top.Mix(bottom, y / static_cast<float>(h)); });
    p.FillShape(
        all,
        [=](float x, float y) {
            const float d = sdf::RoundBox(x, y, cx, cy, cx - 9.0f, cy - 9.0f, 18.0f);
            // d is negative inside the box, so this is at most zero just where d lies between -2
            // and 0: a rule 2 pixels wide.
            return std::max(d, -(d + 2.0f));
        },
        palette::kGold.WithAlpha(200));
    return p;
}

// A shade that fades out downwards, so the read-outs stay legible over a bright board.
Picture PaintTopBar(int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes t exactly 1 on the last row, so the shade ends fully clear. It
        // needs h of at least 2.
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);
        // The square holds the shade longer than a straight ramp would: halfway down, alpha is
        // still 150 of 200.
        const auto a = static_cast<std::uint8_t>(std::lround(200.0f * (1.0f - t * t)));
        for (int x = 0; x < w; ++x) p.Set(x, y, Rgba::Hex(0x0e1428, a));
    }
    return p;
}

Picture PaintBadge(int size) {
    Picture p(size, size);
    const float c = static_cast<float>(size) * 0.5f;
    const PixelBox all{0, 0, size, size};
    p.FillShape(
        all, [=](float x, float y) { return sdf::Circle(x, y, c, c, c - 1.0f); }, Rgba::Hex(0xffffff));
    // The smaller red disc goes on second and leaves a white rim 4 pixels wide.
    p.FillShape(
        all, [=](float x, float y) { return sdf::Circle(x, y, c, c, c - 5.0f); }, Rgba::Hex(0xe0323c));
    return p;
}

// A sprite over the whole of a w x h picture, painted when first shown.
std::shared_ptr<Sprite> SpriteOf(int w, int h, std::function<Picture()> paint, const std::string& name) {
    return std::make_shared<Sprite>(Picture::PaintLater(name, w, h, std::move(paint)),
                                    Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)}, name);
}

}  // namespace

void RegisterHudPictures() {
    // Drawn once a process; every registration shares them.
    static const std::shared_ptr<Sprite> kSprites[] = {
        SpriteOf(
            150, 150, [] { return PaintButton(150, 150, 40.0f); }, "ButtonSquare"),
        SpriteOf(
            300, 120, [] { return PaintButton(300, 120, 40.0f); }, "ButtonWide"),
        SpriteOf(
            430, 380, [] { return PaintPanel(430, 380); }, "Panel"),
        SpriteOf(
            270, 60, [] { return PaintTopBar(270, 60); }, "TopBar"),
        SpriteOf(
            64, 64, [] { return PaintBadge(64); }, "Badge")};
    for (const auto& sprite : kSprites) Resources::Add<Sprite>("Sprites/UI/" + sprite->name, sprite);
}
