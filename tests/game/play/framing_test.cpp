// The camera frames the current group in the play area: the geometry on its own, then real
// play scenes on screens of every shape.
//
// Index
//   the geometry        FrameView on hand-made points
//   the sweep           levels of both themes at every screen shape, at the start and after a
//                       group change (a sample here; ORBIT_FRAMING_SWEEP=all takes every level,
//                       as scripts/framing_sweep.sh does)
//   thinning, orbit, continue
//                       the camera follows a group that thins and an orbit, and frames a
//                       continued game

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "game/play/orbit_camera.h"
#include "game/play/play_area.h"
#include "game/play/play_screen.h"
#include "game/play/view_framing.h"
#include "game/rules/cell_name.h"
#include "scenes/play_scene_fixture.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// ---- the geometry

// Where a point of the pivot's frame falls in the window, in tangents off the camera's axis.
Vector2 Sight(const Vector3& p, const ViewFraming& f, float distance) {
    return Vector2(p.x - f.offset.x, p.y - f.offset.y) / (p.z + distance);
}

TEST(ViewFramingTest, PointsFitTheWindowTouchingItsLimitingSidesAndCentredOnTheOther) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector2 window;
        bool wide;  // the width limits
    };
    const std::vector<Case> cases = {
        {"a flat row in a tall window",
         {{-3, -0.5f, 0}, {3, 0.5f, 0}, {-3, 0.5f, 0}, {3, -0.5f, 0}},
         {0.1f, 0.2f},
         true},
        {"a tall column in a wide window", {{-0.5f, -4, 0}, {0.5f, 4, 0}}, {0.3f, 0.1f}, false},
        {"a lopsided block in depth",
         {{1, 2, -3}, {4, -1, 2}, {2, 5, 0}, {-1, 0, 4}, {0, 1, 1}},
         {0.12f, 0.15f},
         false},
        {"one point", {{2, -1, 3}}, {0.1f, 0.1f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewFraming f = FrameView(c.points, c.window, 0.5f);
        ASSERT_TRUE(f.Valid());
        Vector2 low(std::numeric_limits<float>::infinity());
        Vector2 high(-std::numeric_limits<float>::infinity());
        float nearest = std::numeric_limits<float>::infinity();
        for (const Vector3& p : c.points) {
            const Vector2 s = Sight(p, f, f.distance);
            low = glm::min(low, s);
            high = glm::max(high, s);
            nearest = std::min(nearest, p.z);
        }
        EXPECT_NEAR(low.x + high.x, 0.0f, 1e-4f) << "centred across";
        EXPECT_NEAR(low.y + high.y, 0.0f, 1e-4f) << "centred up and down";
        EXPECT_LE(high.x, c.window.x + 1e-4f);
        EXPECT_LE(high.y, c.window.y + 1e-4f);
        if (c.points.size() > 1) {
            EXPECT_NEAR(c.wide ? high.x : high.y, c.wide ? c.window.x : c.window.y, 1e-4f);
        }
        EXPECT_NEAR(f.frontDepth, f.distance + nearest, 1e-4f);
    }
}

TEST(ViewFramingTest, ZoomRunsFromTheWholeViewToTheNearestPointACardDepthAway) {
    const std::vector<Vector3> row = {{-3, 0, 0}, {3, 0, 0}, {0, 0, -1}};
    const ViewFraming f = FrameView(row, {0.1f, 0.1f}, 2.0f);
    EXPECT_NEAR(f.distance, 30.0f, 1e-3f);  // 3 / 0.1: the front point is on the axis
    EXPECT_NEAR(f.frontDepth, 29.0f, 1e-3f);
    EXPECT_NEAR(f.MostZoom(), 14.5f, 1e-3f);
    EXPECT_NEAR(f.DistanceAt(1.0f), 30.0f, 1e-3f);
    EXPECT_NEAR(f.DistanceAt(f.MostZoom()) - 1.0f, 2.0f, 1e-3f) << "the front point a card depth ahead";

    // Too few cards to fill the window: they stop at a card's nearest size, and there is no zoom.
    const std::vector<Vector3> pair = {{-0.2f, 0, 0}, {0.2f, 0, 0}};
    const ViewFraming close = FrameView(pair, {0.1f, 0.1f}, 5.0f);
    EXPECT_NEAR(close.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(close.MostZoom(), 1.0f, 1e-5f);

    EXPECT_FALSE(FrameView({}, {0.1f, 0.1f}, 1.0f).Valid());
    EXPECT_FALSE(FrameView(row, {0.0f, 0.1f}, 1.0f).Valid());
    EXPECT_FALSE(FrameView(row, {0.1f, 0.1f}, 0.0f).Valid());
}

// ---- the sweep

struct ScreenShape {
    int w, h;
};
// Phone portrait 9:16 to 9:21, tablet, desktop and phone landscape.
constexpr ScreenShape kShapes[] = {{1080, 1920}, {390, 844}, {1080, 2436}, {768, 1024}, {1280, 720}, {844, 390}};

// The least share of the play area left free at any side, the share of its limiting side the
// board fills, and how far the board's middle is off the area's, as a share of the side.
struct Fit {
    float margin = 0.0f;
    float fill = 0.0f;
    float offCentre = 0.0f;
};

// The screen rectangle of every box corner of the current group's cubes in play.
std::optional<Rect> BoardRect(Board& board) {
    const Camera* cam = Camera::Primary();
    const int group = board.Select().Group();
    const Node* g = group >= 0 ? board.State().groupObjects[static_cast<size_t>(group)].Get() : nullptr;
    if (cam == nullptr || g == nullptr) return std::nullopt;
    Vector2 low(std::numeric_limits<float>::infinity());
    Vector2 high(-std::numeric_limits<float>::infinity());
    for (int c = 0; c < g->ChildCount(); ++c) {
        const Node* cube = g->GetChild(c);
        if (!IsCubeInPlay(cube->Name())) continue;
        for (const BoxCollider* box : cube->FindParts<BoxCollider>()) {
            if (box->isTrigger) continue;
            const Obb& obb = box->WorldShape();
            for (int k = 0; k < 8; ++k) {
                const Vector3 corner((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f);
                const Vector3 s = cam->WorldToPixel(obb.center + obb.rotation * (corner * obb.halfExtents));
                low = glm::min(low, Vector2(s));
                high = glm::max(high, Vector2(s));
            }
        }
    }
    if (!(low.x <= high.x)) return std::nullopt;
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

Fit Measure(const Rect& b, const Rect& area) {
    Fit f;
    f.margin = std::min({(b.x - area.x) / area.w, (area.x + area.w - b.x - b.w) / area.w, (b.y - area.y) / area.h,
                         (area.y + area.h - b.y - b.h) / area.h});
    f.fill = std::max(b.w / area.w, b.h / area.h);
    const Vector2 off = b.Center() - area.Center();
    f.offCentre = std::max(std::fabs(off.x) / area.w, std::fabs(off.y) / area.h);
    return f;
}

// Levels of a theme the sweep takes: all of them when asked, else a spread.
std::vector<int> SweptLevels(int theme, int count) {
    const char* all = std::getenv("ORBIT_FRAMING_SWEEP");
    std::vector<int> levels;
    if (all != nullptr && std::string(all) == "all") {
        for (int i = 0; i < count; ++i) levels.push_back(i);
        return levels;
    }
    const std::vector<int> sample =
        theme == 0 ? std::vector<int>{0, 1, 3, 40, 120, 179} : std::vector<int>{0, 1, 90, 179};
    for (const int level : sample)
        if (level < count) levels.push_back(level);
    return levels;
}

class FramingTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        SetUpGame(4);
        SetShape(kShapes[0]);
    }

    static void SetShape(ScreenShape s) {
        Screen::width = s.w;
        Screen::height = s.h;
    }

    // In steps coarser than the fixture's frames: the sweep loads many levels.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) eng.Tick(kStep);
    }

    /// A new level of `theme` until its cubes have landed.
    void StartLevel(int theme, int level) {
        context.selection.theme = theme;
        context.selection.level = level;
        context.selection.mode = 0;
        context.selection.continueSaved = false;
        ASSERT_TRUE(eng.LoadSceneNow(theme == 0 ? "MainGame1" : "MainGame"));
        eng.Tick(kStep);
        Bind();
        WaitForLanding();
    }
    void Bind() {
        PlaySceneFixture::Bind();
        orbit = Find("Cameras/FreeLookCameraRig")->GetPart<OrbitCamera>();
    }
    void WaitForLanding() {
        for (float t = 0.0f; t < 15.0f && !(board->State().flyInDone && play->playStarted); t += kStep) eng.Tick(kStep);
        ASSERT_TRUE(board->State().flyInDone);
        ASSERT_GE(board->Select().Group(), 0);
    }

    /// Measures the view as it stands and checks it; keeps the worst figures.
    void Check(const std::string& what) {
        SCOPED_TRACE(what);
        const auto rect = BoardRect(*board);
        ASSERT_TRUE(rect.has_value());
        const Fit f = Measure(*rect, PlayArea());
        EXPECT_GE(f.margin, 0.02f) << "pulled in: " << orbit->PulledIn();
        EXPECT_GE(f.fill, 0.6f);
        EXPECT_LE(f.offCentre, 0.02f) << "pulled in: " << orbit->PulledIn();
        worst.margin = std::min(worst.margin, f.margin);
        worst.fill = std::min(worst.fill, f.fill);
        worst.offCentre = std::max(worst.offCentre, f.offCentre);
        ++views;
    }
    /// Every screen shape in turn, the first as the level started on it, each other after the
    /// camera has had time to re-frame.
    void CheckEveryShape(const std::string& what, float settle) {
        for (size_t s = 0; s < std::size(kShapes); ++s) {
            SetShape(kShapes[s]);
            if (s > 0 || settle > 0.0f) Run(s > 0 ? 1.5f : settle);
            Check(what + " at " + std::to_string(kShapes[s].w) + "x" + std::to_string(kShapes[s].h));
        }
        SetShape(kShapes[0]);
    }

    static constexpr float kStep = 0.05f;
    OrbitCamera* orbit = nullptr;
    Fit worst{1.0f, 1.0f, 0.0f};
    int views = 0;
};

TEST_F(FramingTest, EveryGroupStartsCentredInThePlayAreaFillingItAtEveryShapeOfScreen) {
    for (const int theme : {0, 1}) {
        for (const int level : SweptLevels(theme, context.progress.levelCounts[static_cast<size_t>(theme)])) {
            const std::string name = (theme == 0 ? "challenge " : "adventure ") + std::to_string(level);
            SetShape(kShapes[0]);
            StartLevel(theme, level);
            CheckEveryShape(name + " at the start", 0.0f);
            if (context.play.groupCount < 2) continue;
            // The next group, as a player's tap on one of its cubes makes it current.
            const int next = board->Select().Group() + 1;
            const Node* g = board->Groups().Object(next);
            ASSERT_NE(g, nullptr);
            ASSERT_GT(g->ChildCount(), 0);
            board->SelectCube(g->GetChild(0)->Name());
            ASSERT_EQ(board->Select().Group(), next);
            CheckEveryShape(name + " after a group change", 5.0f);
        }
    }
    std::printf("framing: %d views, least margin %.1f %%, least fill %.1f %%, most off centre %.2f %%\n", views,
                100.0 * worst.margin, 100.0 * worst.fill, 100.0 * worst.offCentre);
}

// ---- thinning, continue

// The left half of the group goes (as the cubes of removed pairs leave play): the camera closes
// in on what is left, step by small step, and keeps it framed.
TEST_F(FramingTest, TheCameraFollowsAThinningGroupSmoothly) {
    StartLevel(0, 40);
    const Node* g = board->Groups().Object(board->Select().Group());
    std::vector<Node*> cubes;
    for (int c = 0; c < g->ChildCount(); ++c) cubes.push_back(g->GetChild(c));
    const Camera* cam = Camera::Primary();
    const auto screenX = [cam](const Node* cube) { return cam->WorldToPixel(cube->GetTransform().Position()).x; };
    std::sort(cubes.begin(), cubes.end(), [&](const Node* a, const Node* b) { return screenX(a) < screenX(b); });
    const float before = orbit->Distance();
    for (size_t i = 0; i < cubes.size() / 2; ++i) cubes[i]->SetName("zzz0");
    float last = orbit->Distance();
    float largestStep = 0.0f;
    for (float t = 0.0f; t < 2.0f; t += kStep) {
        eng.Tick(kStep);
        largestStep = std::max(largestStep, std::fabs(orbit->Distance() - last));
        last = orbit->Distance();
    }
    EXPECT_LT(orbit->Distance(), before * 0.9f) << "closer to the half that is left";
    EXPECT_LT(largestStep, 0.1f * before) << "eased, not a jump";
    Check("the half left");
}

// The orbit keeps the group framed from every side, above and below.
TEST_F(FramingTest, EveryViewOfTheOrbitKeepsTheGroupFramed) {
    struct View {
        float turn, tilt;  // inputs held for half a second
    };
    for (const int theme : {0, 1}) {
        StartLevel(theme, theme == 0 ? 40 : 1);
        for (const View v : {View{3.0f, 0.0f}, View{2.0f, -2.0f}, View{-4.0f, 4.0f}, View{1.0f, -6.0f}}) {
            context.orbitCamera.turnInput = v.turn;
            context.orbitCamera.tiltInput = v.tilt;
            Run(0.5f);
            context.orbitCamera.turnInput = 0.0f;
            context.orbitCamera.tiltInput = 0.0f;
            Run(1.5f);
            Check("theme " + std::to_string(theme) + " at look " + std::to_string(orbit->LookAngle()) + ", tilt " +
                  std::to_string(orbit->TiltAngle()));
        }
    }
}

TEST_F(FramingTest, AContinuedGameStartsFramed) {
    for (const int theme : {0, 1}) {
        SCOPED_TRACE(theme);
        SetShape({390, 844});
        StartLevel(theme, theme == 0 ? 3 : 1);
        // A few pairs away, as a player leaves them, then the game is saved and continued.
        const Node* g = board->Groups().Object(board->Select().Group());
        for (int c = 0; c < 6 && c < g->ChildCount(); ++c) g->GetChild(c)->SetName("zzz0");
        board->State().cardsLeft -= 6;
        board->State().cardsLeftInGroup[static_cast<size_t>(board->Select().Group())] -= 6;
        Run(0.5f);
        play->SaveGame();
        context.selection.continueSaved = true;
        ASSERT_TRUE(eng.LoadSceneNow(theme == 0 ? "MainGame1" : "MainGame"));
        eng.Tick(kStep);
        Bind();
        WaitForLanding();
        Check("continued at 390x844");
        SetShape({844, 390});
        Run(1.5f);
        Check("continued at 844x390");
    }
}

}  // namespace
