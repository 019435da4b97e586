// The card atlas: 52 distinct faces and 13 bonus pictures in one texture, the deck colours,
// and the materials and pictures that point into it.

#include "assets/card_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"
#include "game/rules/cell_name.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

using Pixel = std::tuple<int, int, int, int>;

// The tests read pixels back out of the one shared atlas texture and compare them with the
// rectangles, materials and sprites that point into it. DifferingPixels tells two pictures apart
// byte by byte, while InkOf finds a face's suit colour by counting exact colours, using this
// rounding to whole 0 to 255 values. The atlas outlives each test, so the fixture sets the deck
// colours back afterwards. Registering the scenes reads the stored deck setting, so the
// preferences must be in place first.
Pixel At(const Texture& t, int x, int y) {
    const Vector4 c = t.GetPixel(x, y) * 255.0f;
    return {static_cast<int>(c.r + 0.5f), static_cast<int>(c.g + 0.5f), static_cast<int>(c.b + 0.5f),
            static_cast<int>(c.a + 0.5f)};
}

// How many pixels of two equal-sized regions differ, counting no further than `enough`.
int DifferingPixels(const Texture& t, const Rect& a, const Rect& b, int enough) {
    // Only `a` gives the size; the width and height of `b` are never looked at, so the two must
    // match.
    const auto bytes = t.Pixels();
    const auto offset = [&t](float x, float y) {
        // Rows follow one another with four bytes a pixel: in a texture 1000 wide, x 2 and y 1
        // would start at (1000 + 2) * 4 = 4008.
        return (static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)) * 4u;
    };
    int count = 0;
    // The limit is tested between rows only, so the result can go past `enough`. Callers therefore
    // compare with at least, not with equal.
    for (int y = 0; y < static_cast<int>(a.h) && count < enough; ++y) {
        const size_t ra = offset(a.x, a.y + static_cast<float>(y));
        const size_t rb = offset(b.x, b.y + static_cast<float>(y));
        // Steps a whole pixel at a time, so a pixel that differs in several channels still counts
        // once.
        for (size_t i = 0; i < static_cast<size_t>(a.w) * 4u; i += 4)
            if (std::memcmp(&bytes[ra + i], &bytes[rb + i], 4) != 0) ++count;
    }
    return count;
}

// The ink of a face: the commonest exact colour among its dark or saturated pixels (the symbols
// are solid, so their inside pixels carry the ink exactly).
Vector4 InkOf(const Texture& t, int faceIndex) {
    const Rect r = CardAtlas::FaceRect(faceIndex);
    std::map<Pixel, int> counts;
    for (int y = 0; y < static_cast<int>(r.h); ++y)
        for (int x = 0; x < static_cast<int>(r.w); ++x) {
            const Vector4 c = t.GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
            const float hi = std::max({c.r, c.g, c.b});
            const float lo = std::min({c.r, c.g, c.b});
            // Bright and nearly grey means paper: 0.95, 0.93, 0.88 has a spread of 0.07 and is
            // skipped. A red of 0.8, 0.1, 0.1 is as bright but spreads 0.7, and black is too dark,
            // so both are counted.
            if (hi > 0.75f && hi - lo < 0.25f) continue;  // paper
            // Blended edge pixels scatter over many colours with small counts, which leaves the
            // solid ink near the top.
            ++counts[At(t, static_cast<int>(r.x) + x, static_cast<int>(r.y) + y)];
        }
    // The bezel around every face is the commonest dark colour of all; the ink comes next.
    std::pair<Pixel, int> first{{}, 0};
    std::pair<Pixel, int> second{{}, 0};
    for (const auto& entry : counts) {
        // Finds the two highest counts in one pass. The old leader has to move down to second
        // before it is overwritten, or the runner-up would be lost.
        if (entry.second > first.second) {
            second = first;
            first = entry;
        } else if (entry.second > second.second) {
            second = entry;
        }
    }
    // The corner pixel belongs to the bezel and so names its colour. If that colour leads the
    // count the ink is second, otherwise the ink itself leads; either order gives the right
    // answer.
    const Pixel bezel = At(t, static_cast<int>(r.x), static_cast<int>(r.y));
    const Pixel ink = first.first == bezel ? second.first : first.first;
    // Scales back to 0 to 1 with full alpha. Inks passed through the same rounding can be compared
    // exactly.
    return Vector4(static_cast<float>(std::get<0>(ink)), static_cast<float>(std::get<1>(ink)),
                   static_cast<float>(std::get<2>(ink)), 255.0f) /
           255.0f;
}

class CardAtlasTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        // Has to come before RegisterScenes, which reads the deck setting from the store. A new
        // store for every test keeps one test's setting out of the next.
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        RegisterScenes(context);
    }
    // The atlas lives for the process: leave it in the classic colours for the next test.
    void TearDown() override { CardAtlas::Instance().Sync(false); }
    const Texture& Atlas() const { return *CardAtlas::Instance().Texture(); }
};

TEST_F(CardAtlasTest, HoldsFiftyTwoDistinctFacesAndThirteenDistinctBonusPictures) {
    // With the classic deck clubs and spades share an ink, so those faces have to differ by shape
    // alone, which is the harder case.
    ASSERT_FALSE(CardAtlas::Instance().FourColour());
    // Visits each pair once, 52 * 51 / 2 = 1326 in all; stopping at 300 differing pixels keeps
    // that affordable.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            EXPECT_GE(DifferingPixels(Atlas(), CardAtlas::FaceRect(a), CardAtlas::FaceRect(b), 300), 300)
                << FaceName(a) << " and " << FaceName(b) << " look alike";
    // Bonus pictures are numbered from 1, unlike the faces, which start at 0.
    for (int a = 1; a <= 13; ++a)
        for (int b = a + 1; b <= 13; ++b)
            EXPECT_GE(DifferingPixels(Atlas(), CardAtlas::BonusRect(a), CardAtlas::BonusRect(b), 100), 100)
                << BonusSpriteName(a) << " and " << BonusSpriteName(b) << " look alike";
}

TEST_F(CardAtlasTest, PicturesLieInsideTheAtlasWithoutOverlapping) {
    // Holds 65 rectangles, faces first, so an index of 52 or more in a failure message is bonus
    // picture index - 51.
    std::vector<Rect> rects;
    for (int k = 0; k < 52; ++k) rects.push_back(CardAtlas::FaceRect(k));
    for (int v = 1; v <= 13; ++v) rects.push_back(CardAtlas::BonusRect(v));
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        EXPECT_GT(r.w, 0.0f);
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.w, static_cast<float>(CardAtlas::kWidth));
        EXPECT_LE(r.y + r.h, static_cast<float>(CardAtlas::kHeight));
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& o = rects[j];
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Equality is allowed, so neighbours may share an edge.
            const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
            EXPECT_TRUE(apart) << "pictures " << i << " and " << j << " overlap";
        }
    }
    // One step outside either end of both ranges yields an empty rectangle and not a neighbour's
    // picture.
    EXPECT_EQ(CardAtlas::FaceRect(-1), Rect{});
    EXPECT_EQ(CardAtlas::FaceRect(52), Rect{});
    EXPECT_EQ(CardAtlas::BonusRect(0), Rect{});
    EXPECT_EQ(CardAtlas::BonusRect(14), Rect{});
}

TEST_F(CardAtlasTest, EveryFaceBonusAndBackResourceResolvesIntoItsPicture) {
    const auto& atlas = CardAtlas::Instance().Texture();
    for (int k = 0; k < 52; ++k) {
        const auto material = Resources::Load<Material>("CellMaterials/Poker/" + FaceName(k));
        ASSERT_NE(material, nullptr) << FaceName(k);
        EXPECT_EQ(material->name, FaceName(k));
        EXPECT_EQ(material->texture, atlas);
        // The material keeps its rectangle as fractions of the texture, while the sprite keeps
        // pixels and converts through UvRect. Both routes must arrive at the same place.
        EXPECT_EQ(material->uvRect, CardAtlas::ToUv(CardAtlas::FaceRect(k)));
        const Rect uv = material->uvRect;
        // Leaving the 0 to 1 range would sample outside the texture.
        EXPECT_TRUE(uv.x >= 0.0f && uv.y >= 0.0f && uv.w > 0.0f && uv.x + uv.w <= 1.0f && uv.y + uv.h <= 1.0f);
        const auto sprite = Resources::Load<Sprite>("Sprites/Cells/Poker/" + FaceName(k));
        ASSERT_NE(sprite, nullptr) << FaceName(k);
        EXPECT_EQ(sprite->texture, atlas);
        EXPECT_EQ(sprite->UvRect(), uv);
    }
    for (int v = 1; v <= 13; ++v) {
        const auto sprite = Resources::Load<Sprite>("Sprites/Cells/BonusPoker/" + BonusSpriteName(v));
        ASSERT_NE(sprite, nullptr) << BonusSpriteName(v);
        EXPECT_EQ(sprite->texture, atlas);
        EXPECT_EQ(sprite->rect, CardAtlas::BonusRect(v));
    }
    for (const char* back : {"pk_back0", "pk_back2"}) {
        const auto material = Resources::Load<Material>(std::string("CellMaterials/PokerBack/") + back);
        ASSERT_NE(material, nullptr) << back;
        ASSERT_NE(material->texture, nullptr) << back;
        EXPECT_GT(material->texture->Width(), 0);
    }
}

TEST_F(CardAtlasTest, SuitColoursFollowTheDeckSetting) {
    // Suit types run from 1 to 4 with 13 faces each, so suit 3 gives 2 * 13 + 6 = face 32. The
    // atlas is read on each call, so the same lambda shows the new colours after Sync.
    const auto ink = [this](int suitType) { return InkOf(Atlas(), (suitType - 1) * 13 + 6); };  // the sevens
    const Vector4 clubs2 = ink(1), diamonds2 = ink(2), spades2 = ink(3), hearts2 = ink(4);
    EXPECT_EQ(clubs2, spades2);
    EXPECT_EQ(diamonds2, hearts2);
    EXPECT_NE(clubs2, hearts2);
    // The margin of 0.3 asks for a clear hue and not a slight tint; the blue and green checks
    // below do the same.
    EXPECT_GT(hearts2.r, hearts2.g + 0.3f);  // red
    // Every rank of a suit carries the suit's ink.
    for (int k = 0; k < 52; ++k) EXPECT_EQ(InkOf(Atlas(), k), ink(k / 13 + 1)) << FaceName(k);

    // Held by value, so it still refers to the texture from before the redraw when the two are
    // compared.
    const auto texture = CardAtlas::Instance().Texture();
    const auto revision = texture->Revision();
    CardAtlas::Instance().Sync(true);
    // Redrawn in place: the same texture object, a new revision for the renderer.
    EXPECT_EQ(CardAtlas::Instance().Texture(), texture);
    EXPECT_GT(texture->Revision(), revision);
    const Vector4 clubs4 = ink(1), diamonds4 = ink(2), spades4 = ink(3), hearts4 = ink(4);
    // Only clubs and diamonds change colour in the four-colour deck; spades and hearts keep the
    // inks they had.
    EXPECT_EQ(spades4, spades2);
    EXPECT_EQ(hearts4, hearts2);
    EXPECT_GT(diamonds4.b, diamonds4.r + 0.3f);  // blue
    EXPECT_GT(clubs4.g, clubs4.r + 0.3f);        // green
    EXPECT_NE(clubs4, spades4);
    EXPECT_NE(diamonds4, hearts4);
}

TEST_F(CardAtlasTest, RegistrationReadsTheStoredDeckSetting) {
    // SetUp has already registered once with an empty store, so the setting is written first and
    // the scenes registered again to pick it up.
    PrefsStore::SetInt("SelDeck4", 1);
    RegisterScenes(context);
    EXPECT_TRUE(context.settings.fourColourDeck);
    EXPECT_TRUE(CardAtlas::Instance().FourColour());
    // Going back to 0 shows that registration also switches the four colours off, even though the
    // atlas was left in them.
    PrefsStore::SetInt("SelDeck4", 0);
    RegisterScenes(context);
    EXPECT_FALSE(CardAtlas::Instance().FourColour());
}

}  // namespace
