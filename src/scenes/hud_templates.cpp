#include "scenes/hud_templates.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "board/cell_name.h"
#include "effects/obj_up_fadeout_script.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/board_templates.h"

using namespace engine;

namespace {

// pictures: placeholders until the card art lands, lettered with a 3 x 5 pixel font

struct Glyph {
    char c;
    std::array<const char*, 5> rows;  // top row first
};

constexpr Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'M', {"#.#", "###", "###", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'Q', {"###", "#.#", "#.#", "###", "..#"}},
    {'+', {"...", ".#.", "###", ".#.", "..."}},
};

const Glyph* GlyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

void FillRect(Texture& t, int x0, int y0, int w, int h, const Vector4& color) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) t.SetPixel(x, y, color);
}

void Frame(Texture& t, int thickness, const Vector4& color) {
    FillRect(t, 0, 0, t.Width(), thickness, color);
    FillRect(t, 0, t.Height() - thickness, t.Width(), thickness, color);
    FillRect(t, 0, 0, thickness, t.Height(), color);
    FillRect(t, t.Width() - thickness, 0, thickness, t.Height(), color);
}

// Text centred on x, its bottom at y (texture rows count up from the bottom).
void DrawText(Texture& t, std::string_view text, int centreX, int bottomY, int scale, const Vector4& color) {
    const int advance = 4 * scale;
    int x = centreX - (static_cast<int>(text.size()) * advance - scale) / 2;
    for (const char c : text) {
        if (const Glyph* g = GlyphOf(c)) {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[static_cast<size_t>(row)][col] == '#')
                        FillRect(t, x + col * scale, bottomY + (4 - row) * scale, scale, scale, color);
        }
        x += advance;
    }
}

// "A", "2" … "10", "J", "Q", "K".
std::string RankLabel(int value) {
    switch (value) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(value);
    }
}

bool IsRedSuit(int faceIndex) {
    return faceIndex / 13 == 1 || faceIndex / 13 == 3;  // diamonds and hearts
}

void AddSprite(const std::string& path, std::shared_ptr<Texture> texture) {
    Resources::Add<Sprite>(path, Sprite::FromTexture(std::move(texture)));
}

void RegisterFacePictures() {
    const Vector4 red(0.85f, 0.10f, 0.12f, 1.0f);
    const Vector4 black(0.10f, 0.10f, 0.14f, 1.0f);
    for (int k = 0; k < 52; ++k) {
        const Vector4 paper = IsRedSuit(k) ? Vector4(1.0f, 0.86f, 0.86f, 1.0f) : Vector4(0.96f, 0.96f, 0.98f, 1.0f);
        const Vector4 ink = IsRedSuit(k) ? red : black;
        auto t = Texture::Solid(FaceName(k), 40, 56, paper);
        Frame(*t, 2, ink);
        FillRect(*t, 6, 6, 28, 6, ink);  // suit band
        DrawText(*t, RankLabel(k % 13 + 1), 20, 22, 4, ink);
        AddSprite("Sprites/Cells/Poker/" + FaceName(k), std::move(t));
    }
}

// Wanted-rank frames: a gold outline with the rank, see-through in the middle.
void RegisterBonusPictures() {
    const Vector4 gold(1.0f, 0.80f, 0.15f, 1.0f);
    for (int v = 1; v <= 13; ++v) {
        auto t = Texture::Solid(BonusSpriteName(v), 40, 56, Vector4(1.0f, 0.95f, 0.7f, 0.35f));
        Frame(*t, 3, gold);
        DrawText(*t, RankLabel(v), 20, 18, 4, gold);
        AddSprite("Sprites/Cells/BonusPoker/" + BonusSpriteName(v), std::move(t));
    }
}

// HUD items: pictures and texts under the tray and bonus holders. They must not take taps
// meant for the board beneath them.

GameObject* BuildPictureItem(World& world, const char* name, const Vector2& size) {
    GameObject* item = world.Create(name);
    item->AddComponent<RectTransform>()->size = size;
    item->AddComponent<Image>()->raycastTarget = false;
    return item;
}

GameObject* BuildBonusText(World& world) {
    GameObject* item = world.Create("BonusAddText");
    item->AddComponent<RectTransform>()->size = Vector2(600.0f, 90.0f);
    auto* text = item->AddComponent<Text>();
    text->fontSize = 72;
    text->color = Vector4(1.0f, 0.85f, 0.1f, 1.0f);
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalOverflow::Overflow;
    return item;
}

// The combo badge in front of the camera: one sprite, so the whole badge fades together.
std::shared_ptr<Sprite> ComboBadgePicture(int points) {
    static const Vector4 kFill[] = {{1.0f, 0.55f, 0.1f, 0.9f}, {0.95f, 0.25f, 0.45f, 0.9f}, {0.6f, 0.2f, 0.95f, 0.9f}};
    const int tier = points >= 500 ? 2 : points >= 200 ? 1 : 0;
    auto t = Texture::Solid("Inc" + std::to_string(points), 64, 32, kFill[tier]);
    const Vector4 yellow(1.0f, 0.95f, 0.3f, 1.0f);
    Frame(*t, 1, yellow);
    DrawText(*t, "COMBO", 32, 19, 2, yellow);
    DrawText(*t, "+" + std::to_string(points), 32, 4, 2, Vector4(1.0f));
    return Sprite::FromTexture(std::move(t));
}

// The badge object, with the fader that removes it.
GameObject* BuildComboBadge(World& world, const std::shared_ptr<Sprite>& picture) {
    GameObject* badge = world.Create(picture->name);
    auto* sprite = badge->AddComponent<SpriteRenderer>();
    sprite->sprite = picture;
    sprite->size = Vector2(6.0f, 3.0f);
    sprite->sortingOrder = 10;
    badge->AddComponent<ObjUpFadeoutScript>()->FadeOutFlag = true;
    return badge;
}

GameObject* BuildHintMarker(World& world) {
    static const auto mesh = Mesh::Cube(kCellEdge * 1.18f);
    GameObject* marker = world.Create("pk__hint");
    auto* r = marker->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(0, Resources::Load<Material>("CellMaterials/Mask/pk__hint"));
    return marker;
}

// Level-cleared fireworks: three colours bursting together and falling away.
GameObject* BuildFinalParticles(World& world) {
    static const Vector4 kColors[] = {{1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.3f, 0.35f, 1.0f}, {0.3f, 0.85f, 1.0f, 1.0f}};
    GameObject* root = world.Create("Zol_FinalParticles");
    for (int i = 0; i < 3; ++i) {
        GameObject* part = world.Create("Burst" + std::to_string(i), root);
        auto* burst = part->AddComponent<ParticleBurst>();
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
    RegisterFacePictures();
    RegisterBonusPictures();

    auto hint = std::make_shared<Material>("pk__hint", Vector4(0.25f, 1.0f, 0.55f, 0.5f));
    hint->transparent = true;
    hint->emission = Vector4(0.2f, 0.8f, 0.4f, 1.0f);
    Resources::Add<Material>("CellMaterials/Mask/pk__hint", hint);

    Resources::Add<Prefab>("Sprites/SeledObj0", std::make_shared<Prefab>([](World& w) {
                               return BuildPictureItem(w, "SeledObj0", Vector2(100.0f, 140.0f));
                           }));
    Resources::Add<Prefab>("Sprites/BonusObj0", std::make_shared<Prefab>([](World& w) {
                               return BuildPictureItem(w, "BonusObj0", Vector2(120.0f, 160.0f));
                           }));
    Resources::Add<Prefab>("Sprites/BonusAddText", std::make_shared<Prefab>(BuildBonusText));
    for (const int points : {100, 200, 500}) {
        auto picture = ComboBadgePicture(points);
        Resources::Add<Prefab>("Main/Inc" + std::to_string(points),
                               std::make_shared<Prefab>([picture](World& w) { return BuildComboBadge(w, picture); }));
    }
    Resources::Add<Prefab>("BasePokerOrg/pk__hint", std::make_shared<Prefab>(BuildHintMarker));
    Resources::Add<Prefab>("Particles/Zol_FinalParticles", std::make_shared<Prefab>(BuildFinalParticles));
}
