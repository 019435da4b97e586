// The menu decoration: the tile-map parser, where boxes go, and the viewer's swing.

#include "game/menu/menu_decoration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "assets/card_atlas.h"
#include "engine/core/redraw.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/level_tables.h"
#include "menu_fixture.h"
#include "scenes/menu_scene.h"

using namespace engine;

namespace {

class MenuDecorationTest : public MenuFixture {
protected:
    MenuDecoration& MakeViewer(const std::string& map) {
        Node* target = CreateNode("Target");
        target->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        Node* viewer = CreateNode("Viewer");
        auto* ani = viewer->AddPart<MenuDecoration>();
        ani->target = target;
        ani->OnCreate();  // added outside a scene build: the engine already woke it with no target
        ani->tileMap = map;
        return *ani;
    }
};

TEST_F(MenuDecorationTest, ASmallMapGivesItsExtentsAndBoxPlaces) {
    MenuDecoration& ani = MakeViewer("##-#@-+z");
    Frames(1);
    EXPECT_EQ(ani.columnEnd, 3);
    EXPECT_EQ(ani.rowEnd, 4);
    EXPECT_EQ(ani.layerCount, 1);
    EXPECT_EQ(ani.tileCount, 4);
    EXPECT_EQ(ani.CellAt(2, 2, 0), '@');
    ASSERT_EQ(ani.boxes.size(), 4u);
    // Built bottom row first: the lower row's "#" and "@", then the upper row's two "#".
    const Vector3 expected[] = {
        {-0.135f, -0.111f, 0.2f}, {0.0f, -0.111f, 0.2f}, {-0.135f, 0.259f, 0.2f}, {0.135f, 0.259f, 0.2f}};
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 p = ani.boxes[i].Get()->GetTransform().Position() - ani.targetPosition;
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(p.z, expected[i].z, 1e-3f) << i;
    }
}

TEST_F(MenuDecorationTest, TheLevelTableHoldsNoTileMapSoTheViewerOnlySwings) {
    MenuDecoration& ani = MakeViewer("");
    Frames(1);
    EXPECT_EQ(ani.layerCount, 0);
    EXPECT_TRUE(ani.boxes.empty());
    // The map without an end mark builds nothing either, and marks beyond the map are not kept.
    ani.ParseTileMap(std::string(40, '#') + "-");
    EXPECT_EQ(ani.layerCount, 0);
    EXPECT_EQ(ani.tileCount, 40);
}

TEST_F(MenuDecorationTest, TheViewerSwingsSeventyDegreesEachWayAroundTheTarget) {
    MenuDecoration& ani = MakeViewer("");
    const Vector3 created = ani.Owner().GetTransform().Position() - ani.targetPosition;
    EXPECT_NEAR(Distance(created, Vector3(0.0f, -3.5f, -3.5f)), 0.0f, 1e-4f);
    const auto angle = [&] {  // of the viewer about the forward axis through the target
        const Vector3 d = ani.Owner().GetTransform().Position() - ani.targetPosition;
        return std::atan2(d.x, -d.y) * 180.0f / 3.14159265f;
    };
    Frames(1);  // Start: -45 degrees; the first picture of the swing is due a thirtieth of a second on
    EXPECT_NEAR(angle(), -45.0f, 0.05f);
    EXPECT_EQ(Redraw::Pending() & Redraw::kAnimation, 0u) << "holds still between its pictures";
    EXPECT_LE(Redraw::NextWake(), 1.0f / 30.0f) << "and says when the next is due";
    Frames(1);
    EXPECT_NE(Redraw::Pending() & Redraw::kAnimation, 0u);
    const float start = angle();
    EXPECT_NEAR(start, -45.0f + 7.0f * 2.0f * kDt, 0.05f);
    float lo = start;
    float hi = start;
    for (int i = 0; i < 60 * 25; ++i) {
        Frames(1);
        lo = std::min(lo, angle());
        hi = std::max(hi, angle());
    }
    EXPECT_NEAR(hi - lo, 70.0f, 0.5f);
    EXPECT_NEAR(lo, -45.0f, 0.5f);
    EXPECT_NEAR(Distance(ani.Owner().GetTransform().Position(), ani.targetPosition), std::sqrt(2.0f) * 3.5f, 1e-3f);
}

// The menu's cubes are the board's card cubes, each showing a card face of the atlas.
TEST_F(MenuDecorationTest, TheMenuBuildsItsOwnPyramidOfCardCubes) {
    ASSERT_TRUE(eng.LoadSceneNow("Menu"));
    Frames(1);
    auto* ani = Find("MenuViewer")->GetPart<MenuDecoration>();
    EXPECT_EQ(ani->layerCount, 3);
    EXPECT_EQ(static_cast<int>(ani->boxes.size()), ani->tileCount);
    EXPECT_GE(ani->tileCount, 30);
    const auto faces = CardAtlas::Instance().Texture();
    for (const auto& box : ani->boxes) {
        ASSERT_NE(box.Get(), nullptr);
        const auto* body = box.Get()->FindChild("pk_body")->GetPart<MeshRenderer>();
        ASSERT_NE(body, nullptr) << "the board's cube";
        ASSERT_EQ(body->materials.size(), 2u);
        EXPECT_EQ(body->materials[1]->texture, faces) << "a card face";
        EXPECT_EQ(body->materials[1]->name.rfind("pk_", 0), 0u) << body->materials[1]->name;
    }
    // The program's own table entry 1 holds layout records, not a tile map.
    MenuDecoration probe;
    probe.ParseTileMap(ChallengeLevelString(1));
    EXPECT_EQ(probe.layerCount, 0);
    EXPECT_EQ(probe.tileCount, 0);
}

}  // namespace
