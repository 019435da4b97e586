// Whether a frame is drawn: Engine::DecideDraw and the reasons gathered for it, and the frame
// figures a backend keeps.
//
// Index
//   the decision    a still scene draws nothing; input, an animation, a caller, a scene load
//                   and an unannounced change each draw, and only that frame
//   the figures     counts, quantiles, the JSON a run writes

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/redraw.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_stats.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"

using namespace engine;

namespace {

// A renderer that only says whether the picture changed, and counts how often it was asked.
class StubRenderer final : public Renderer {
public:
    void Draw(Engine&, int, int) override {}
    bool Changed(Engine&) override {
        ++looks;
        return changed;
    }
    std::vector<std::uint8_t> ReadPixels(int, int) override { return {}; }
    bool changed = false;
    int looks = 0;
};

// Moves for `frames` frames, saying so each time.
class Mover : public Behaviour {
public:
    void OnUpdate() override {
        if (frames <= 0) return;
        --frames;
        Redraw::Animate();
    }
    int frames = 0;
};

class DrawDecisionTest : public ::testing::Test {
protected:
    // One frame, then the decision on it.
    DrawDecision Frame(float dt = 1.0f / 60.0f) {
        eng.Tick(dt);
        return eng.DecideDraw(&renderer);
    }
    Engine eng;
    StubRenderer renderer;
};

// ---- the decision

TEST_F(DrawDecisionTest, AStillSceneDrawsNothingAndSaysNothingMoves) {
    eng.GetWorld().Create("Still");
    const DrawDecision d = Frame();
    EXPECT_FALSE(d.Draw());
    EXPECT_FALSE(d.KeepGoing());
    EXPECT_EQ(renderer.looks, 1) << "with nothing asked for, the renderer has the last word";
}

TEST_F(DrawDecisionTest, EachReasonDrawsItsOwnFrameOnly) {
    struct Case {
        const char* name;
        std::uint32_t reason;
        bool keepGoing;
    };
    const Case cases[] = {
        {"input", Redraw::kInput, false},
        {"the window", Redraw::kWindow, false},
        {"a caller", Redraw::kForced, false},
        {"an animation", Redraw::kAnimation, true},
    };
    for (const Case& c : cases) {
        Redraw::Request(c.reason);
        const DrawDecision d = Frame();
        EXPECT_EQ(d.reasons, c.reason) << c.name;
        EXPECT_EQ(d.KeepGoing(), c.keepGoing) << c.name;
        EXPECT_FALSE(Frame().Draw()) << c.name << ": the next frame has no reason of its own";
    }
    EXPECT_EQ(renderer.looks, 4) << "a frame with a reason draws without looking";
}

TEST_F(DrawDecisionTest, InputOfTheFrameDrawsIt) {
    eng.GetInput().PointerMove({10.0f, 20.0f});
    EXPECT_EQ(Frame().reasons, Redraw::kInput);
    eng.GetInput().Key(KeyCode::Escape);
    EXPECT_EQ(Frame().reasons, Redraw::kInput);
    EXPECT_FALSE(Frame().Draw()) << "a held position is no new input";
}

TEST_F(DrawDecisionTest, AnAnimationDrawsEveryFrameItRunsThenStops) {
    eng.GetWorld().Create("Mover")->AddPart<Mover>()->frames = 3;
    int drawn = 0;
    for (int i = 0; i < 6; ++i) drawn += Frame().Draw() ? 1 : 0;
    EXPECT_EQ(drawn, 3);
}

TEST_F(DrawDecisionTest, ASceneLoadDrawsTheNewScene) {
    SceneRegistry::Register("DrawDecisionEmpty", [] {});
    ASSERT_TRUE(eng.LoadSceneNow("DrawDecisionEmpty"));
    EXPECT_EQ(Frame().reasons, Redraw::kScene);
    EXPECT_FALSE(Frame().Draw());
}

TEST_F(DrawDecisionTest, AnUnannouncedChangeDrawsAndKeepsTheFramesComing) {
    renderer.changed = true;
    const DrawDecision d = Frame();
    EXPECT_EQ(d.reasons, Redraw::kChanged);
    EXPECT_TRUE(d.KeepGoing());
}

TEST_F(DrawDecisionTest, WithoutARendererNothingIsDrawnAndNothingIsLeftOver) {
    Redraw::Request(Redraw::kForced);
    eng.Tick(0.02f);
    EXPECT_FALSE(eng.DecideDraw(nullptr).Draw());
    EXPECT_EQ(Redraw::Pending(), Redraw::kNone);
}

TEST_F(DrawDecisionTest, TheRendererLooksAtMostAsOftenAsAsked) {
    for (int i = 0; i < 10; ++i) {
        eng.Tick(0.02f);
        eng.DecideDraw(&renderer, 0.1f);
    }
    EXPECT_EQ(renderer.looks, 2) << "0.2 s of frames, a look every 0.1 s";
}

TEST_F(DrawDecisionTest, TheEarliestTimedChangeIsWhenAnIdleLoopLooksAgain) {
    Redraw::WakeIn(0.5f);
    Redraw::WakeIn(0.25f);
    Redraw::WakeIn(2.0f);
    EXPECT_FLOAT_EQ(Frame().wakeIn, 0.25f);
    EXPECT_GE(Frame().wakeIn, Redraw::kNoWake) << "asked for one frame only";
}

// ---- the figures

TEST(FrameStatsTest, CountsBothKindsAndTakesQuantilesOfTheDrawnOnes) {
    FrameStats stats;
    EXPECT_EQ(stats.Quantile(0.5), 0.0) << "none drawn";
    for (int ms = 1; ms <= 100; ++ms) stats.Add(true, ms);
    stats.Add(false, 500.0);  // a skipped frame's time counts for nothing
    EXPECT_EQ(stats.Drawn(), 100);
    EXPECT_EQ(stats.Skipped(), 1);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.5), 50.0);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.99), 99.0);
    EXPECT_DOUBLE_EQ(stats.Quantile(1.0), 100.0);
    EXPECT_EQ(stats.ToJson(),
              "{\"frames_drawn\": 100, \"frames_skipped\": 1, \"frame_ms\": {\"median\": 50.000, \"p95\": 95.000, "
              "\"p99\": 99.000, \"max\": 100.000}}");
}

}  // namespace
