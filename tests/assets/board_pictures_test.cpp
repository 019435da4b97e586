// The pictures of the board and the HUD besides the card faces: they exist under their paths,
// masks frame the cube without hiding its face, backs are opaque, HUD pictures keep the shape
// of the widgets that show them.

#include "assets/board_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

class BoardPicturesTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        RegisterScenes(context);
    }
};

TEST(PictureTest, APictureForLaterIsPaintedOnItsFirstReadAsItWouldBeNow) {
    int paints = 0;
    const auto later = Picture::PaintLater("back", 64, 64, [&paints] {
        ++paints;
        return PaintCardBack(Rgba::Hex(0x173a6e), Rgba::Hex(0x2f6db0), 64);
    });
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(later->Width(), 64);
    const auto now = PaintCardBack(Rgba::Hex(0x173a6e), Rgba::Hex(0x2f6db0), 64).ToTexture("back");
    const auto a = later->Pixels();
    const auto b = now->Pixels();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "upright, byte for byte";
}

TEST_F(BoardPicturesTest, MasksAndHintGlowAtTheRimAndLetTheFaceThrough) {
    for (const char* path :
         {"CellMaterials/Mask/pk__mask", "CellMaterials/Mask/pk__MaskError", "CellMaterials/Mask/pk__hint"}) {
        SCOPED_TRACE(path);
        const auto m = Resources::Load<Material>(path);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->texture, nullptr);
        EXPECT_TRUE(m->transparent);
        const Texture& t = *m->texture;
        EXPECT_GT(t.GetPixel(1, 1).a, 0.9f);                            // corner
        EXPECT_LT(t.GetPixel(t.Width() / 2, t.Height() / 2).a, 0.15f);  // middle
    }
    // The selection frame and the error frame differ in colour; the hint differs in shape.
    const auto mask = Resources::Load<Material>("CellMaterials/Mask/pk__mask");
    const auto error = Resources::Load<Material>("CellMaterials/Mask/pk__MaskError");
    const auto hint = Resources::Load<Material>("CellMaterials/Mask/pk__hint");
    EXPECT_NE(mask->color, error->color);
    const Texture& marks = *hint->texture;
    EXPECT_LT(marks.GetPixel(marks.Width() / 2, 2).a, 0.6f);  // no bracket in the middle of an edge
    EXPECT_GT(mask->texture->GetPixel(mask->texture->Width() / 2, 2).a, 0.9f);
}

TEST_F(BoardPicturesTest, BacksAreOpaqueAndTellTheModesApart) {
    const auto back0 = Resources::Load<Material>("CellMaterials/PokerBack/pk_back0");
    const auto back2 = Resources::Load<Material>("CellMaterials/PokerBack/pk_back2");
    ASSERT_TRUE(back0 && back2 && back0->texture && back2->texture);
    for (const auto& back : {back0, back2}) {
        const auto pixels = back->texture->Pixels();
        for (size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 255) << back->name;
    }
    const Vector4 c0 = back0->texture->GetPixel(60, 128);
    const Vector4 c2 = back2->texture->GetPixel(60, 128);
    EXPECT_GT(c0.b, c0.r);  // Matching blue
    EXPECT_GT(c2.r, c2.b);  // Pyramid plum
}

TEST_F(BoardPicturesTest, HudPicturesKeepTheShapeOfTheirWidgets) {
    const struct {
        const char* name;
        float widgetW, widgetH;
    } cases[] = {{"ButtonSquare", 150, 150},
                 {"ButtonWide", 300, 120},
                 {"Panel", 860, 760},
                 {"TopBar", 1080, 240},
                 {"Badge", 64, 64}};
    for (const auto& c : cases) {
        const auto sprite = Resources::Load<Sprite>(std::string("Sprites/UI/") + c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_FLOAT_EQ(sprite->rect.w / sprite->rect.h, c.widgetW / c.widgetH) << c.name;
    }
}

}  // namespace
