#include "scenes/hud_templates.h"

#include <memory>
#include <string>

#include "assets/board_pictures.h"
#include "assets/embedded_font.h"
#include "assets/palette.h"
#include "assets/picture.h"
#include "assets/sdf.h"
#include "engine/render/font_raster.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"
#include "game/board/scoring.h"
#include "game/fx/tween_presets.h"
#include "game/play/hud_layout.h"
#include "scenes/board_templates.h"

using namespace engine;

namespace {

constexpr int kComboPoints[] = {100, 200, 500};

constexpr int kBadgeWidth = 384;
constexpr int kBadgeHeight = 192;

// The combo badge: a pill in the tier's colour with "COMBO" and the points in white.
Picture PaintComboBadge(int points) {
    static const Rgba kTop[] = {Rgba::Hex(0xffb347), Rgba::Hex(0xff5f8f), Rgba::Hex(0xa66bff)};
    static const Rgba kBottom[] = {Rgba::Hex(0xe8791c), Rgba::Hex(0xd6336c), Rgba::Hex(0x6a3de8)};
    const int tier = points >= 500 ? 2 : points >= 200 ? 1 : 0;
    constexpr int kW = kBadgeWidth;
    constexpr int kH = kBadgeHeight;
    Picture p(kW, kH);
    const PixelBox all{0, 0, kW, kH};
    const auto pill = [](float x, float y) {
        return sdf::RoundBox(x, y, kW * 0.5f, kH * 0.5f, kW * 0.5f - 6.0f, kH * 0.5f - 6.0f, 70.0f);
    };
    p.FillShape(
        all, [&](float x, float y) { return pill(x, y - 5.0f); }, Rgba{0, 0, 0, 90});  // shadow below
    p.FillShape(all, pill, Rgba::Hex(0xffffff));
    p.ShadeShape(
        all, [&](float x, float y) { return pill(x, y) + 6.0f; },
        [&](float, float y) { return kTop[tier].Mix(kBottom[tier], y / kH); });
    const FontRaster raster(*EmbeddedFont());
    const auto text = [&](const std::string& line, float height, int centreY) {
        const AlphaBitmap b = raster.Rasterize(line, height);
        const int x = (kW - b.width) / 2;
        const int y = centreY - b.baseline + static_cast<int>(height * 0.36f);
        p.BlendMask(b, x + 2, y + 3, Rgba{0, 0, 0, 80});
        p.BlendMask(b, x, y, Rgba::Hex(0xffffff));
    };
    text("COMBO", 58.0f, 62);
    text("+" + std::to_string(points), 84.0f, 128);
    return p;
}

std::shared_ptr<Sprite> ComboBadgePicture(int points) {
    const std::string name = "Inc" + std::to_string(points);
    return std::make_shared<Sprite>(
        Picture::PaintLater(name, kBadgeWidth, kBadgeHeight, [points] { return PaintComboBadge(points); }),
        Rect{0.0f, 0.0f, static_cast<float>(kBadgeWidth), static_cast<float>(kBadgeHeight)}, name);
}

// HUD items: pictures and texts under the tray and bonus holders. They must not take taps
// meant for the board beneath them.

Node* BuildPictureItem(World& world, const char* name, const Vector2& size) {
    Node* item = world.Create(name);
    item->AddPart<RectTransform>()->size = size;
    item->AddPart<Image>()->raycastTarget = false;
    return item;
}

// The "+points" of a bonus run; the board gives it the size of the place it shows in.
Node* BuildBonusText(World& world) {
    Node* item = world.Create("BonusAddText");
    item->AddPart<RectTransform>()->size = Vector2(600.0f, 90.0f);
    auto* text = item->AddPart<Text>();
    text->fontSize = 72;
    text->color = palette::kGold.ToVector();
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalOverflow::Overflow;
    auto* fit = item->AddPart<TextFit>();
    fit->largest = 72;
    fit->smallest = 24;
    return item;
}

// The badge, a HUD picture the board sizes to its holder, with the fader that removes it.
Node* BuildComboBadge(World& world, const std::shared_ptr<Sprite>& picture) {
    Node* badge = world.Create(picture->name);
    badge->AddPart<RectTransform>()->size = Vector2(280.0f, 140.0f);
    auto* image = badge->AddPart<Image>();
    image->sprite = picture;
    image->raycastTarget = false;
    AddBadgeRiseAndFade(*badge, Scoring::kBadgeRise);
    return badge;
}

Node* BuildHintMarker(World& world) {
    static const auto mesh = Mesh::Cube(kCellEdge * 1.18f);
    Node* marker = world.Create("pk__hint");
    auto* r = marker->AddPart<MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(0, Resources::Load<Material>("CellMaterials/Mask/pk__hint"));
    return marker;
}

// Level-cleared fireworks: three colours bursting together and falling away.
Node* BuildFinalParticles(World& world) {
    static const Vector4 kColors[] = {{1.0f, 0.82f, 0.3f, 1.0f}, {1.0f, 0.42f, 0.55f, 1.0f}, {0.4f, 0.8f, 1.0f, 1.0f}};
    Node* root = world.Create("Zol_FinalParticles");
    for (int i = 0; i < 3; ++i) {
        Node* part = world.Create("Burst" + std::to_string(i), root);
        auto* burst = part->AddPart<ParticleBurst>();
        burst->count = 120;
        burst->lifetime = 2.2f;
        burst->speed = 5.0f + 1.5f * static_cast<float>(i);
        burst->speedVariation = 0.45f;
        burst->startColor = kColors[i];
        burst->endColor = Vector4(kColors[i].r, kColors[i].g, kColors[i].b, 0.0f);
        burst->startSize = 0.28f;
        burst->endSize = 0.05f;
        burst->gravity = Vector3(0.0f, -3.5f, 0.0f);
        burst->playOnStart = true;
    }
    return root;
}

}  // namespace

void RegisterHudTemplates() {
    // The hint marker: bright corner brackets in mint green, unlike the gold selection frame.
    static const auto marks = Picture::PaintLater("CornerMarks", 128, 128, [] { return PaintCornerMarks(128); });
    auto hint = std::make_shared<Material>("pk__hint", Vector4(0.35f, 1.0f, 0.7f, 1.0f));
    hint->texture = marks;
    hint->transparent = true;
    hint->emission = Vector4(0.12f, 0.5f, 0.3f, 1.0f);
    Resources::Add<Material>("CellMaterials/Mask/pk__hint", hint);

    Resources::Add<NodeTemplate>("Sprites/SeledObj0", std::make_shared<NodeTemplate>([](World& w) {
                                     return BuildPictureItem(w, "SeledObj0", Vector2(HudLayout::kTrayItem));
                                 }));
    Resources::Add<NodeTemplate>("Sprites/BonusObj0", std::make_shared<NodeTemplate>([](World& w) {
                                     return BuildPictureItem(w, "BonusObj0", Vector2(HudLayout::kBonusFrame));
                                 }));
    Resources::Add<NodeTemplate>("Sprites/BonusAddText", std::make_shared<NodeTemplate>(BuildBonusText));
    // Drawn once a process: the scenes are registered again by every test.
    static const std::shared_ptr<Sprite> kBadges[] = {
        ComboBadgePicture(kComboPoints[0]), ComboBadgePicture(kComboPoints[1]), ComboBadgePicture(kComboPoints[2])};
    for (int i = 0; i < 3; ++i) {
        const int points = kComboPoints[i];
        const auto& picture = kBadges[i];
        Resources::Add<NodeTemplate>(
            "Main/Inc" + std::to_string(points),
            std::make_shared<NodeTemplate>([picture](World& w) { return BuildComboBadge(w, picture); }));
    }
    Resources::Add<NodeTemplate>("BasePokerOrg/pk__hint", std::make_shared<NodeTemplate>(BuildHintMarker));
    Resources::Add<NodeTemplate>("Particles/Zol_FinalParticles", std::make_shared<NodeTemplate>(BuildFinalParticles));
}
