// Frame times the game does not expect: a long frame now and then, a clock that stands still,
// one that goes backwards or reads garbage, and thousands of 1 ms frames. A level still flies
// in, plays out pair by pair and ends, every removed cube goes, and no transform holds a NaN.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// Plays one whole level under each of several clocks, from the fly-in through removing all pairs
// to the end sequence. Each clock is a function from frame number to frame time, and one frame
// counter runs through the entire test, so its pattern continues across the phases. Waiting is
// done by ticking until the game reports a state, with an upper limit on the frames so that a
// stall becomes a failure and not a hang.
constexpr float kDisplayFrame = 1.0f / 60.0f;

struct ClockCase {
    const char* name;
    std::function<float(int)> dt;  // frame index -> frame time
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first object (by path) whose pose is not finite, or "".
std::string FirstNotFinite(const Node& o) {
    // A node is checked before its children, so a bad value that children inherit through their
    // world position is reported at the topmost node. Inactive nodes are checked too.
    const Transform& t = o.GetTransform();
    const Quaternion q = t.Rotation();
    if (!Finite(t.Position()) || !Finite(t.LocalScale()) ||
        !(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)))
        return o.Path();
    for (int i = 0; i < o.ChildCount(); ++i)
        if (std::string bad = FirstNotFinite(*o.GetChild(i)); !bad.empty()) return bad;
    return "";
}

class FrameTimesTest : public ::testing::TestWithParam<ClockCase> {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        // A fixed seed gives every clock the same random sequence to start from.
        Random::Seed(5);
        // A fresh in-memory store for each case, so nothing saved by one reaches the next.
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        AudioBackend::SetCurrent(&audio);
        RegisterScenes(context);
        Screen::width = 1080;
        Screen::height = 1920;
        context.selection.theme = 0;
        context.selection.level = 12;  // a few groups of cubes
        context.selection.mode = 0;
        context.selection.continueSaved = false;
    }
    // The backend is a member of this fixture, so the global pointer to it is cleared before the
    // fixture is destroyed.
    void TearDown() override { AudioBackend::SetCurrent(nullptr); }

    void Tick() { eng.Tick(GetParam().dt(frame++)); }

    void ExpectFinite(const char* when) {
        for (const auto& root : eng.GetWorld().Roots())
            ASSERT_EQ(FirstNotFinite(*root), "") << when << ", frame " << frame;
    }

    // Two cubes of one value in the current group, still in play.
    bool NextPair(Board& board, std::string& a, std::string& b) {
        // No selected group is a normal state between groups; the caller then just ticks on and
        // asks again.
        if (board.Select().Group() < 0) return false;
        Node* group = board.State().groupObjects[static_cast<size_t>(board.Select().Group())].Get();
        if (group == nullptr) return false;
        // Holds the first cube seen of each value, with an empty name meaning none yet. Values
        // index it directly and so must lie in 0 to 13. For children with values 3, 5, 3 the first
        // and third are returned.
        std::vector<std::string> byValue(14);
        for (int c = 0; c < group->ChildCount(); ++c) {
            const std::string& name = group->GetChild(c)->Name();
            const auto cell = ParseCellName(name);
            if (!cell || !IsCubeInPlay(name)) continue;
            std::string& other = byValue[static_cast<size_t>(cell->value)];
            if (!other.empty()) {
                a = other;
                b = name;
                return true;
            }
            other = name;
        }
        return false;
    }

    NullAudio audio;
    Engine eng;
    int frame = 0;
};

TEST_P(FrameTimesTest, ALevelFliesInPlaysOutAndEnds) {
    ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
    Tick();
    auto* play = Find("PlayControl")->GetPart<PlayScreen>();
    auto* board = Find("Scripts")->GetPart<Board>();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(board, nullptr);

    // Waits for three things, since a started level may still have its input locked or no group
    // selected. At 1 ms a frame the limit equals 20 seconds of game time.
    for (int i = 0; i < 20000 && !(play->playStarted && play->inputLockTime <= 0.0f && board->Select().Group() >= 0);
         ++i)
        Tick();
    ASSERT_TRUE(play->playStarted) << "the fly-in never ended";
    ExpectFinite("after the fly-in");
    for (int i = 0; i < board->Cubes().count; ++i) {
        const Node* cube = board->Cubes().objects[static_cast<size_t>(i)].Get();
        ASSERT_NE(cube, nullptr);
        // Compared exactly: a cube must end on its place, however uneven the frames that took it
        // there.
        EXPECT_EQ(cube->GetTransform().Position(), board->Cubes().places[static_cast<size_t>(i)])
            << "cube " << i << " short of its place";
    }

    const int cards = board->State().cardsLeft;
    // Makes sure that there is a real level to play, so the later counts cannot match trivially.
    ASSERT_GE(cards, 20);
    int removed = 0;
    std::string a;
    std::string b;
    for (int guard = 0; guard < 2000 && play->endStage == 0; ++guard) {
        if (NextPair(*board, a, b)) {
            for (const std::string* name : {&a, &b}) {
                // Both cubes are picked with no tick between them, and a zero lock time is passed
                // ahead of each pick.
                board->Select().Lock(0.0f);
                board->SelectCube(*name);
            }
            removed += 2;
        }
        // Runs whether or not a pair was found, so that removals and group changes can proceed: 40
        // frames are 0.67 s on the steady clock but only 0.04 s at 1 ms.
        for (int i = 0; i < 40; ++i) Tick();
        ExpectFinite("in play");
    }
    // A pair that was picked but not removed would be offered again and push this count above the
    // number of cards; a level that stalls leaves it below.
    EXPECT_EQ(removed, cards);
    for (int i = 0; i < 3000 && play->endStage < 2; ++i) Tick();
    EXPECT_EQ(play->endStage, 2) << "the end sequence stalled";
    int cubesLeft = 0;
    for (int i = 0; i < board->Cubes().count; ++i)
        cubesLeft += board->Cubes().objects[static_cast<size_t>(i)].Get() != nullptr ? 1 : 0;
    EXPECT_EQ(cubesLeft, 0) << "a removed cube stayed";
    ExpectFinite("at the end");
}

// In the backwards case five frames add up to 4/60 - 0.25, about -0.18 s, so a level that simply
// summed its frame times would never get through the fly-in. The paused case starts with 100
// frames of zero. The case names become part of the test names, so they use only letters and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Clocks, FrameTimesTest,
    ::testing::Values(ClockCase{"steady", [](int) { return kDisplayFrame; }},
                      ClockCase{"half_second_frames", [](int i) { return i % 40 == 7 ? 0.5f : kDisplayFrame; }},
                      ClockCase{"paused", [](int i) { return i % 200 < 100 ? 0.0f : kDisplayFrame; }},
                      ClockCase{"backwards", [](int i) { return i % 5 == 2 ? -0.25f : kDisplayFrame; }},
                      ClockCase{"not_a_number",
                                [](int i) {
                                    // Not-a-number comes first and infinity right after it, in
                                    // every nine frames. A timer that once added the former would
                                    // stay not-a-number for good, and the normal frames after it
                                    // could not repair it.
                                    return i % 9 == 4
                                               ? std::numeric_limits<float>::quiet_NaN()
                                               : (i % 9 == 5 ? std::numeric_limits<float>::infinity() : kDisplayFrame);
                                }},
                      ClockCase{"one_millisecond", [](int) { return 0.001f; }}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

}  // namespace
