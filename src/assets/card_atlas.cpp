/*
 * Paints the card faces and the bonus cards into one shared texture, then registers named
 * materials and sprites that each show a rectangle of it. Drawing and registration take their
 * rectangles from the same functions, so the two agree as long as the layout changes only there. A
 * change of deck colours repaints the pixels in place: the rectangles stay put, and nothing has to
 * be registered again.
 */
#include "assets/card_atlas.h"

#include "assets/embedded_font.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"
#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {
constexpr int kFaceCell = CardFacePainter::kFaceSize;
constexpr int kBonusCell = CardFacePainter::kBonusSize;

// Cell i of the 256-pixel grid, in reading order from the top left.
Rect CellRect(int cell) {
    const int col = cell % CardAtlas::kColumns;
    // Rows count down from the top while y counts up from the bottom, so row 0 starts at kHeight -
    // kFaceCell.
    const int row = cell / CardAtlas::kColumns;  // from the top
    return {static_cast<float>(col * kFaceCell), static_cast<float>(CardAtlas::kHeight - (row + 1) * kFaceCell),
            static_cast<float>(kFaceCell), static_cast<float>(kFaceCell)};
}
}  // namespace

// The painter set here captures this, so the atlas must not move or go away while the texture may
// still ask for its pixels.
CardAtlas::CardAtlas() : texture_(std::make_shared<engine::Texture>("CardAtlas", kWidth, kHeight)) {
    Draw(false);
    // Once the renderer has its copy the pixels go; they are painted again only if read.
    texture_->SetPainter([this](engine::Texture&) { Draw(fourColour_); });
}

CardAtlas& CardAtlas::Instance() {
    static CardAtlas atlas;
    return atlas;
}

void CardAtlas::Draw(bool fourColour) {
    // Kept for the comparison in Sync and for the texture's repaint callback.
    fourColour_ = fourColour;
    // The painter's blank cards and letters (0.7 MB) are made for each drawing, not kept.
    const CardFacePainter painter(*EmbeddedFont());
    const std::span<std::uint8_t> pixels = texture_->EditPixels();
    // One scratch picture serves all the faces and is not cleared in between, so PaintFace has to
    // cover what the previous card left.
    Picture scratch(kFaceCell, kFaceCell);
    for (int k = 0; k < kFaceCount; ++k) {
        painter.PaintFace(scratch, k, fourColour);
        const Rect r = FaceRect(k);
        scratch.CopyInto(pixels.data(), kWidth, kHeight, static_cast<int>(r.x), static_cast<int>(r.y));
    }
    Picture bonus(kBonusCell, kBonusCell);
    for (int v = 1; v <= 13; ++v) {
        painter.PaintBonus(bonus, v);
        const Rect r = BonusRect(v);
        bonus.CopyInto(pixels.data(), kWidth, kHeight, static_cast<int>(r.x), static_cast<int>(r.y));
    }
}

void CardAtlas::Sync(bool fourColour) {
    if (fourColour_ != fourColour) Draw(fourColour);
}

Rect CardAtlas::FaceRect(int faceIndex) {
    // kFaceCount itself must be refused too: that cell belongs to the bonus cards.
    if (faceIndex < 0 || faceIndex >= kFaceCount) return {};
    return CellRect(faceIndex);
}

Rect CardAtlas::BonusRect(int value) {
    if (value < 1 || value > 13) return {};
    // Two rows of 128-pixel cells in the face cells after the last face, left to right.
    const Rect first = CellRect(kFaceCount);
    // The bonus rows run from the first free cell to the right edge. Row 0 is the upper half of
    // that cell (first.y + 128) and row 1 the lower half (first.y). All 13 fit only while perRow
    // is at least 7; a third row would drop below the cell.
    const int perRow = (kWidth - static_cast<int>(first.x)) / kBonusCell;
    const int i = value - 1;
    return {first.x + static_cast<float>((i % perRow) * kBonusCell),
            first.y + static_cast<float>(kFaceCell - (i / perRow + 1) * kBonusCell), static_cast<float>(kBonusCell),
            static_cast<float>(kBonusCell)};
}

Rect CardAtlas::ToUv(const Rect& pixels) {
    return {pixels.x / kWidth, pixels.y / kHeight, pixels.w / kWidth, pixels.h / kHeight};
}

// The first call to Instance() paints with four colours off; Sync then repaints only if the
// preference differs.
void ApplyDeckSetting(GameContext& context) {
    context.settings.fourColourDeck = PrefsStore::GetInt("SelDeck4") != 0;
    CardAtlas::Instance().Sync(context.settings.fourColourDeck);
}

void RegisterCardAtlas(GameContext& context) {
    ApplyDeckSetting(context);
    CardAtlas& atlas = CardAtlas::Instance();
    const auto& texture = atlas.Texture();
    for (int k = 0; k < kFaceCount; ++k) {
        const std::string name = FaceName(k);
        auto material = std::make_shared<Material>(name);
        material->texture = texture;
        // A material takes its rectangle as fractions of the texture, while the sprite below takes
        // the same one in pixels.
        material->uvRect = CardAtlas::ToUv(CardAtlas::FaceRect(k));
        Resources::Add<Material>("CellMaterials/Poker/" + name, std::move(material));
        Resources::Add<Sprite>("Sprites/Cells/Poker/" + name,
                               std::make_shared<Sprite>(texture, CardAtlas::FaceRect(k), name));
    }
    for (int v = 1; v <= 13; ++v) {
        const std::string name = BonusSpriteName(v);
        Resources::Add<Sprite>("Sprites/Cells/BonusPoker/" + name,
                               std::make_shared<Sprite>(texture, CardAtlas::BonusRect(v), name));
    }
}
