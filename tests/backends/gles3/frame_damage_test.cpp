// What the renderer draws again between two frames: the boxes of what changed, where it was and
// where it is, and no more.

#include "backends/gles3/frame_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

// Takes the footprint of one fixed frame, changes a copy of that frame in one way, and checks the
// pixel box that Damage returns for the pair. Scene builds the same frame at every call, so a
// difference can only come from the case's own edit. Boxes run up to but not including x1 and y1,
// so the whole framebuffer is {0, 0, 200, 100}.
constexpr int kW = 200;
constexpr int kH = 100;

// A screen-sized quad list with one square of `side` screen pixels at (x, y).
void AddSquare(QuadList& list, float x, float y, float side, const Vector4& color = Vector4(1.0f)) {
    const Vector3 corners[4] = {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}};
    list.Add(QuadSource::White, nullptr, corners, {0, 0, 1, 1}, color, 0.0f);
}

// Two squares on the screen and a camera over the right half looking at a unit cube.
Frame Scene() {
    Frame f;
    f.screenWidth = kW;
    f.screenHeight = kH;
    AddSquare(f.ui, 10, 10, 20);
    AddSquare(f.ui, 60, 10, 20);
    CameraPass& pass = f.cameras.emplace_back();
    // In fractions of the screen: x from 0.5 * 200 = 100 to 200 over the full height, which is the
    // box called rightHalf below.
    pass.viewport = Rect{0.5f, 0.0f, 0.5f, 1.0f};
    pass.clear = CameraClear::DepthOnly;
    // The aspect is 1 because the viewport is 100 x 100 pixels. The eye sits at z = -5, so the
    // case that moves the cube's centre to z = -8 puts all of it behind the eye.
    pass.viewProjection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
                          glm::lookAt(Vector3(0, 0, -5), Vector3(0), Vector3(0, 1, 0));
    // Static, so that the frames before and after hold the very same mesh object.
    static const auto cube = Mesh::Cube(1.0f);
    MeshInstance instance{};
    // The rows form an identity matrix; the w of each row is the translation.
    instance.rows[0] = Vector4(1, 0, 0, 0);
    instance.rows[1] = Vector4(0, 1, 0, 0);
    instance.rows[2] = Vector4(0, 0, 1, 0);
    instance.color = Vector4(1.0f);
    pass.opaque.push_back(MeshBatch{cube, 0, nullptr, {instance}});
    return f;
}

bool Holds(const engine::PixelBox& outer, const engine::PixelBox& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// The checks allow a margin of 5 pixels around the exact box. The moved square covers {60, 10, 80,
// 30} and then {70, 40, 90, 60}, so the damage must hold both yet stay within {55, 5, 95, 65},
// clear of the other square, which ends at x = 30.
TEST(FrameDamageTest, OnlyWhatChangedIsDrawnAgain) {
    const engine::PixelBox whole{0, 0, kW, kH};
    const engine::PixelBox rightHalf{100, 0, 200, 100};
    const struct {
        const char* change;
        std::function<void(Frame&)> apply;
        std::function<void(const engine::PixelBox&)> check;
    } cases[] = {
        {"nothing", [](Frame&) {}, [](const engine::PixelBox& d) { EXPECT_TRUE(d.Empty()); }},
        {"a square moved",
         [](Frame& f) {
             f.ui.Clear();
             AddSquare(f.ui, 10, 10, 20);
             AddSquare(f.ui, 70, 40, 20);
         },
         [](const engine::PixelBox& d) {
             EXPECT_TRUE(Holds(d, {60, 10, 80, 30})) << "where it was";
             EXPECT_TRUE(Holds(d, {70, 40, 90, 60})) << "where it is";
             EXPECT_TRUE(Holds({55, 5, 95, 65}, d)) << "and not the other square";
         }},
        {"a square's colour",
         [](Frame& f) {
             f.ui.Clear();
             AddSquare(f.ui, 10, 10, 20, Vector4(0.5f));
             AddSquare(f.ui, 60, 10, 20);
         },
         [](const engine::PixelBox& d) {
             EXPECT_TRUE(Holds({5, 5, 35, 35}, d) && Holds(d, {10, 10, 30, 30}));
         }},
        {"the cube turned",
         [](Frame& f) { f.cameras[0].opaque[0].instances[0].rows[0] = Vector4(0.8f, 0.0f, 0.6f, 0.0f); },
         [&](const engine::PixelBox& d) {
             EXPECT_FALSE(d.Empty());
             EXPECT_TRUE(Holds(rightHalf, d));
         }},
        {"the camera turned, its viewport kept",
         [](Frame& f) {
             f.cameras[0].viewProjection = glm::rotate(f.cameras[0].viewProjection, 0.3f, {0, 1, 0});
         },
         [&](const engine::PixelBox& d) {
             EXPECT_FALSE(d.Empty());
             EXPECT_TRUE(Holds(rightHalf, d));
         }},
        {"the camera clears to a colour", [](Frame& f) { f.cameras[0].clear = CameraClear::SolidColor; },
         [&](const engine::PixelBox& d) { EXPECT_EQ(d, rightHalf); }},
        {"the cube behind the eye", [](Frame& f) { f.cameras[0].opaque[0].instances[0].rows[2].w = -8.0f; },
         [&](const engine::PixelBox& d) { EXPECT_EQ(d, rightHalf) << "its projection folds over: all of its view"; }},
        {"the screen's size", [](Frame& f) { f.screenWidth = kW / 2; },
         [&](const engine::PixelBox& d) { EXPECT_EQ(d, whole); }},
    };
    const Frame before = Scene();
    const FrameFootprint drawn = FootprintOf(before, kW, kH, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A new frame for each case, so that edits don't add up.
        Frame after = Scene();
        c.apply(after);
        c.check(Damage(drawn, FootprintOf(after, kW, kH, 0)));
    }
    // The frame is the same and only the last argument differs. Equal quads no longer prove equal
    // pixels then, so everything is drawn again.
    EXPECT_EQ(Damage(drawn, FootprintOf(before, kW, kH, 1)), whole) << "the glyph atlas started over";
    // The box takes the new size, 201 pixels wide, not the old one.
    EXPECT_EQ(Damage(drawn, FootprintOf(before, kW + 1, kH, 0)), (engine::PixelBox{0, 0, kW + 1, kH}))
        << "another framebuffer";
    EXPECT_EQ(Damage(FrameFootprint{}, drawn), whole) << "nothing drawn before";
}

}  // namespace
