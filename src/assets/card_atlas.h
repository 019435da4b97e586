#pragma once
// One texture holding the 52 card faces and the 13 bonus pictures. Every face material and face
// picture points into it (uvRect / rect), so redrawing it in place (the deck colour setting)
// changes every card on the board and in the HUD at once.
//
// Layout, rows from the top: faces in 256-pixel cells, 8 a row, in face index order; the 13
// bonus pictures in 128-pixel cells after the last face. 2048 x 1792 RGBA8, 14 MB, kept only
// until a renderer has its copy (the texture's painter draws them again when they are read).

#include <memory>

#include "assets/card_faces.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

struct GameContext;

class CardAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1792;
    static constexpr int kColumns = kWidth / CardFacePainter::kFaceSize;

    /// The program's atlas, drawn on first use in the classic two colours. A cache: one texture
    /// for every scene and run, redrawn in place when the deck setting changes.
    static CardAtlas& Instance();

    const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
    /// The deck colours the pixels are drawn in now.
    bool FourColour() const { return fourColour_; }

    /// Draws every picture again, in place: same texture object, its revision goes up.
    void Draw(bool fourColour);
    /// Draws again only when `fourColour` differs from what the pixels show.
    void Sync(bool fourColour);

    /// Where face 0..51 lies, texture pixels (origin bottom left); empty out of range.
    static engine::Rect FaceRect(int faceIndex);
    /// Where the bonus picture of value 1..13 lies; empty out of range.
    static engine::Rect BonusRect(int value);
    /// A pixel rect of the atlas in uv units.
    static engine::Rect ToUv(const engine::Rect& pixels);

private:
    CardAtlas();

    std::shared_ptr<engine::Texture> texture_;
    bool fourColour_ = false;
};

/// Registers the face materials ("CellMaterials/Poker/" + face name), the face pictures
/// ("Sprites/Cells/Poker/" + face name) and the bonus pictures ("Sprites/Cells/BonusPoker/" +
/// bonus name), all over the atlas, after reading the deck setting from the preferences.
void RegisterCardAtlas(GameContext& context);
/// Reads the deck setting from the preferences and redraws the atlas when it differs. The scenes
/// are registered before a front end loads the player's preferences, so every scene that shows
/// cards calls this when it is built: a saved four-colour choice holds from the first board.
void ApplyDeckSetting(GameContext& context);
