/*
 * Runs the small movement and fade scripts frame by frame and checks where an object is, how
 * opaque it is and when it is removed. Many tests step by sixteenths of a second, so times can be
 * counted in frames: 0.125 s is two, and a speed of 16 moves one unit a frame. An object that
 * removes itself cannot be read afterwards, so a DeathProbe on it copies its last state into a
 * shared Death, while an ObjRef just tells whether the object still exists. Script values are set
 * right after the component is added, before the next frame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "effects/free_move_script.h"
#include "effects/image_move_up_fadeout_script.h"
#include "effects/move_up_script.h"
#include "effects/obj_fadeout_script.h"
#include "effects/obj_move_to_loc_script.h"
#include "effects/obj_random_drop_down_script.h"
#include "effects/obj_up_fadeout_script.h"
#include "effects/self_rotate.h"
#include "effects/text_move_up_fadeout_script.h"
#include "effects/ui_text_up_fadeout_script.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace engine;

namespace {

// Frame time that is exact in binary, so that timers of whole sixteenths run out on a known frame.
constexpr float kDt = 1.0f / 16.0f;

// What an object looked like when it was removed (after the last Update it got).
struct Death {
    bool died = false;
    float time = 0.0f;
    Vector3 position{0.0f};
    Vector3 localPosition{0.0f};
    // Stays at -1 when the object has no SpriteRenderer, which cannot be mistaken for a sprite
    // faded to 0.
    float spriteAlpha = -1.0f;
};

// Copies the state in OnDestroy, while the transform and the sprite can still be read.
class DeathProbe : public Behaviour {
public:
    // Shared with the test, because the probe goes away with its object and the record has to be
    // readable after that.
    std::shared_ptr<Death> record = std::make_shared<Death>();
    void OnDestroy() override {
        record->died = true;
        record->time = Time::time;
        record->position = GetTransform().Position();
        record->localPosition = GetTransform().LocalPosition();
        if (const auto* sprite = Owner().GetComponent<SpriteRenderer>()) record->spriteAlpha = sprite->color.a;
    }
};

class FadeMoveTest : public ::testing::Test {
protected:
    GameObject* Make(const char* name, const Vector3& position = Vector3(0.0f)) {
        GameObject* o = eng.GetWorld().Create(name);
        o->GetTransform().SetPosition(position);
        return o;
    }
    // Has to be called before the frames that may remove the object. Tests assert died first,
    // since the other fields hold their defaults until then.
    static std::shared_ptr<Death> Watch(GameObject* o) { return o->AddComponent<DeathProbe>()->record; }

    Engine eng;
};

// --- the two move-up faders share their states; run the same cases on both ---

struct ImageCase {
    using Script = ImageMoveUpFadeoutScript;
    static void AddWidget(GameObject* o, const Vector4& colour) { o->AddComponent<Image>()->color = colour; }
    static Vector4 Colour(GameObject* o) { return o->GetComponent<Image>()->color; }
    // The image fader always starts from opaque white.
    static Vector4 Restored(const Vector4&) { return Vector4(1.0f); }
};

// The text fader goes back to the colour its widget was given, not to white; Restored hides that
// difference from the shared tests.
struct TextCase {
    using Script = TextMoveUpFadeoutScript;
    static void AddWidget(GameObject* o, const Vector4& colour) { o->AddComponent<Text>()->color = colour; }
    static Vector4 Colour(GameObject* o) { return o->GetComponent<Text>()->color; }
    static Vector4 Restored(const Vector4& given) { return given; }
};

// Each test of this suite runs once per case type. The base class depends on the template
// parameter, so the test bodies reach inherited members through this->.
template <class Case>
class MoveUpFaderTest : public FadeMoveTest {
protected:
    using Script = typename Case::Script;
    const Vector3 place{300.0f, 400.0f, 0.0f};
    // Four different channels, none of them 1, so a reset to white, a colour put back and swapped
    // channels can all be told apart.
    const Vector4 given{0.9f, 0.5f, 0.1f, 0.6f};

    // The flag picks the state the first frame sees: 0 is idle, 1 restarts and turns into 2, and 2
    // runs at once without the removal request a restart makes.
    Script* Fader(int startFlag) {
        object = Make("Fader", place);
        Case::AddWidget(object, given);
        auto* f = object->AddComponent<Script>();
        f->StartFlag = startFlag;
        return f;
    }
    GameObject* object = nullptr;
};

using FaderCases = ::testing::Types<ImageCase, TextCase>;
TYPED_TEST_SUITE(MoveUpFaderTest, FaderCases);

TYPED_TEST(MoveUpFaderTest, StateZeroNeitherMovesNorFadesNorDies) {
    this->Fader(0);
    const ObjRef ref(this->object);
    this->eng.Run(160, kDt);  // 10 s, far beyond delay and move time
    ASSERT_TRUE(ref);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place);
    // For the image this is white although the fader is idle: its reset does not wait for a start.
    EXPECT_EQ(TypeParam::Colour(this->object), TypeParam::Restored(this->given));
}

TYPED_TEST(MoveUpFaderTest, DirectRunWaitsThenRisesFadesAndGoesWhenMoveTimeEnds) {
    auto* f = this->Fader(2);
    f->DelayTime = 0.125f;
    f->MoveTime = 0.5f;
    f->Speed = 16.0f;
    const ObjRef ref(this->object);
    this->eng.Run(2, kDt);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place) << "still waiting";
    // Seven of the eight moving frames (0.5 s / 0.0625 s) at one unit each, so the next frame uses
    // up the move time.
    this->eng.Run(7, kDt);
    ASSERT_TRUE(ref);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place + Vector3(0, 7, 0));
    const Vector4 start = TypeParam::Restored(this->given);
    const Vector4 now = TypeParam::Colour(this->object);
    // The fade counts frames, not seconds: a different frame length would give another alpha after
    // the same time.
    EXPECT_NEAR(now.a, start.a * std::pow(f->ColorSpeed, 7.0f), 1e-5f) << "one factor per moving frame";
    EXPECT_EQ(Vector3(now), Vector3(start)) << "red, green and blue untouched";
    this->eng.Tick(kDt);  // the move time runs out: removed at the end of this frame
    EXPECT_FALSE(ref);
}

TYPED_TEST(MoveUpFaderTest, RestartPutsBackPlaceAndColourAndSchedulesRemoval) {
    auto* f = this->Fader(2);  // running without a removal request
    f->DelayTime = 0.0f;
    // 4 s are 64 frames, so after eight of them the object is still on its way, 8 units up, when
    // the restart comes.
    f->MoveTime = 4.0f;
    f->Speed = 16.0f;
    this->eng.Run(8, kDt);
    ASSERT_EQ(this->object->GetTransform().Position(), this->place + Vector3(0, 8, 0));

    f->OffsetY = 50.0f;
    f->DelayTime = 0.5f;
    f->MoveTime = 1.0f;
    // The next Update handles the 1 and leaves 2 behind. The new delay of 0.5 s keeps that frame
    // from moving the object, so it stands exactly at its old place.
    f->StartFlag = 1;
    this->eng.Tick(kDt);
    EXPECT_EQ(f->StartFlag, 2);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place);
    EXPECT_EQ(f->NewPosition, this->place + Vector3(0, 50, 0));
    EXPECT_EQ(TypeParam::Colour(this->object), TypeParam::Restored(this->given));

    // Frozen from here on, so only the request made by the restart can remove it, 1.5 s on.
    f->StartFlag = 0;
    const ObjRef ref(this->object);
    // Delay 0.5 + move 1.0 = 1.5 s is 24 frames. The restart frame was the first, so 22 more make
    // 23 and the object still exists; the tick after them is the 24th.
    this->eng.Run(22, kDt);
    EXPECT_TRUE(ref) << "1.4375 s after the restart";
    this->eng.Tick(kDt);
    EXPECT_FALSE(ref);
}

TEST_F(FadeMoveTest, TextFaderRisesItsOffsetThenRestsUntilItsMoveTimeIsOver) {
    GameObject* o = Make("Bonus", {540, 960, 0});
    o->AddComponent<Text>()->color = Vector4(1.0f, 0.8f, 0.0f, 1.0f);
    auto* f = o->AddComponent<TextMoveUpFadeoutScript>();
    f->OffsetY = 100.0f;
    f->Speed = 150.0f;
    f->DelayTime = 0.0f;
    f->StartFlag = 1;
    const ObjRef ref(o);
    const float dt = 1.0f / 60.0f;
    // At 150 a second the 100 units take 0.667 s. After 39 frames the rise is 97.5, to about
    // 1057.5; 41 frames would make it 102.5, so the position has to be held at 1060.
    eng.Run(39, dt);  // 0.65 s
    EXPECT_LT(o->GetTransform().Position().y, 1060.0f);
    EXPECT_GT(o->GetTransform().Position().y, 1055.0f);
    eng.Run(2, dt);  // 0.683 s
    EXPECT_EQ(o->GetTransform().Position().y, 1060.0f) << "arrived, never past";
    eng.Run(76, dt);  // 1.95 s
    ASSERT_TRUE(ref);
    EXPECT_EQ(o->GetTransform().Position().y, 1060.0f);
    // 117 frames have run; five more make 122, or 2.03 s. The test leaves MoveTime alone, so the 2
    // s are the script's own value.
    eng.Run(5, dt);
    EXPECT_FALSE(ref) << "gone once its 2 s are over";
}

// --- time-limited movers and faders ---

TEST_F(FadeMoveTest, MoveUpRisesForItsMoveTimeAndGoesAfterDelayAndMove) {
    GameObject* o = Make("Up", {1, 2, 3});
    auto* m = o->AddComponent<MoveUpScript>();
    m->DelayTime = 0.125f;
    m->MoveTime = 1.0f;
    m->Speed = 16.0f;
    const auto death = Watch(o);
    // Two waiting and sixteen moving frames are 18 x 0.0625 = 1.125 s, and y goes from 2 to 18.
    // The extra frames do no harm, since the record keeps the moment of removal.
    eng.Run(40, kDt);
    ASSERT_TRUE(death->died);
    EXPECT_FLOAT_EQ(death->time, 1.125f);
    EXPECT_EQ(death->position, Vector3(1, 18, 3)) << "16 moving frames of one unit each";
}

TEST_F(FadeMoveTest, MoveUpWithItsValuesAtCreationGoesWithoutMoving) {
    GameObject* o = Make("Up", {1, 2, 3});
    o->AddComponent<MoveUpScript>();
    const auto death = Watch(o);
    // Frames end at 0.0625 and 0.125 s, so a limit of 0.1 s is first found passed at the second.
    eng.Run(4, kDt);
    ASSERT_TRUE(death->died);
    EXPECT_FLOAT_EQ(death->time, 0.125f) << "the first frame end at or after 0.1 s";
    EXPECT_EQ(death->position, Vector3(1, 2, 3));
}

TEST_F(FadeMoveTest, SpriteFadeByFactorPerFrameAfterItsDelay) {
    GameObject* o = Make("Sprite");
    o->AddComponent<SpriteRenderer>()->color = Vector4(0.2f, 0.4f, 0.6f, 1.0f);
    auto* f = o->AddComponent<ObjFadeoutScript>();
    // Speed is a factor on alpha per frame here. A life of 0.25 s is four frames, so alpha ends at
    // 0.5^4 = 0.0625, and with two waiting frames the removal falls at 6 x 0.0625 = 0.375 s.
    f->Speed = 0.5f;
    f->LifeTime = 0.25f;
    f->DelayTime = 0.125f;
    const auto death = Watch(o);
    eng.Run(10, kDt);
    ASSERT_TRUE(death->died);
    EXPECT_FLOAT_EQ(death->time, 0.375f);
    EXPECT_FLOAT_EQ(death->spriteAlpha, 0.0625f) << "four fading frames";

    GameObject* d = Make("Default");
    d->AddComponent<SpriteRenderer>();
    d->AddComponent<ObjFadeoutScript>();
    const ObjRef ref(d);
    eng.Tick(kDt);
    EXPECT_FALSE(ref) << "negative total: removed at the end of its first frame";
}

TEST_F(FadeMoveTest, RiseAndFadeSnapsAlphaToZeroBelowOnePercent) {
    // The holder stands away from the origin, so local and world positions differ and the rise can
    // be checked as a local one.
    GameObject* parent = Make("Holder", {100, 100, 100});
    GameObject* o = eng.GetWorld().Create("Spark", parent);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* f = o->AddComponent<ObjUpFadeoutScript>();
    f->Speed = 0.5f;
    f->DelayTime = 0.0f;
    f->FadeOutFlag = true;
    GameObject* plain = Make("Plain");
    auto* plainSprite = plain->AddComponent<SpriteRenderer>();
    plain->AddComponent<ObjUpFadeoutScript>()->DelayTime = 0.0f;

    // Alpha halves each frame: 0.5^6 = 0.015625 is still above 0.01, while the seventh halving
    // gives 0.0078 and is replaced by 0.
    eng.Run(6, kDt);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.015625f);
    eng.Tick(kDt);
    EXPECT_EQ(sprite->color.a, 0.0f) << "0.0078 is below the floor";
    eng.Tick(kDt);
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(o->GetTransform().LocalPosition(), Vector3(0, 0.5f, 0)) << "one local unit a second";
    EXPECT_EQ(plainSprite->color.a, 1.0f) << "no fade without the flag";
}

TEST_F(FadeMoveTest, UiTextRisesLocallyForItsLifeAndLogsWhereItStarted) {
    GameObject* parent = Make("Canvas", {500, 500, 0});
    GameObject* o = eng.GetWorld().Create("Label", parent);
    o->GetTransform().SetLocalPosition({10, 20, 0});
    auto* text = o->AddComponent<Text>();
    text->color = Vector4(0.3f, 0.3f, 0.3f, 0.7f);
    auto* u = o->AddComponent<UiTextUpFadeoutScript>();
    u->DelayTime = 0.125f;
    u->LifeTime = 0.5f;
    const auto death = Watch(o);
    // 120 a second is 7.5 units a frame, so eight frames lift the local y from 20 to 80. With two
    // waiting frames the removal comes at 10 x 0.0625 = 0.625 s.
    eng.Run(12, kDt);
    ASSERT_TRUE(death->died);
    EXPECT_FLOAT_EQ(death->time, 0.625f);
    EXPECT_EQ(death->localPosition, Vector3(10, 80, 0)) << "8 frames at 120 a second";
}

TEST_F(FadeMoveTest, RandomDropFallsItsSpeedForOneSecondThenGoes) {
    // A fixed seed gives the same delays and speeds on each run, so the spread checked at the end
    // is repeatable.
    Random::Seed(7);
    struct Drop {
        ObjRandomDropDownScript* script;
        std::shared_ptr<Death> death;
        Vector3 start;
    };
    std::vector<Drop> drops;
    for (int i = 0; i < 8; ++i) {
        const Vector3 start(static_cast<float>(i), 3.0f, 0.0f);
        GameObject* o = Make("Card", start);
        auto* s = o->AddComponent<ObjRandomDropDownScript>();
        drops.push_back({s, Watch(o), start});
    }
    const float dt = 1.0f / 64.0f;
    eng.Run(19, dt);  // 0.297 s: every delay is at least 0.3
    // Speeds are copied now because the scripts are gone by the time the falls are measured.
    std::vector<float> speeds;
    for (const Drop& d : drops) {
        EXPECT_EQ(d.script->GetTransform().Position(), d.start);
        EXPECT_GE(d.script->Speed, 5.0f);
        EXPECT_LE(d.script->Speed, 7.0f);
        EXPECT_EQ(d.script->NewPosition, d.start - Vector3(0, 10, 0));
        speeds.push_back(d.script->Speed);
    }
    eng.Run(120, dt);  // past 0.75 + 1 s
    float earliest = 10.0f, latest = 0.0f;
    for (size_t i = 0; i < drops.size(); ++i) {
        const Death& d = *drops[i].death;
        ASSERT_TRUE(d.died) << i;
        // At up to 7 a second one frame covers about 0.11, far more than the tolerance. The last
        // step therefore has to be shortened to the time left; whole frames would not pass.
        EXPECT_NEAR(drops[i].start.y - d.position.y, speeds[i], 1e-3f) << "a second of falling, cut by time";
        EXPECT_GE(d.time, 1.3f);
        // The shortest delay of 0.3 s plus one second of falling; the longest is 0.75 s, and
        // removal may come up to a frame later.
        EXPECT_LE(d.time, 1.75f + dt);
        earliest = std::min(earliest, d.time);
        latest = std::max(latest, d.time);
    }
    EXPECT_GT(latest - earliest, 0.05f) << "staggered";
}

// --- movers that never end ---

TEST_F(FadeMoveTest, MoveToLocWaitsForItsSwitchAndSkipsTheFrameItsTimeRunsOut) {
    GameObject* parent = Make("Panel", {50, 50, 50});
    GameObject* o = eng.GetWorld().Create("Card", parent);
    auto* m = o->AddComponent<ObjMoveToLocScript>();
    m->NewPos = Vector3(0, 10, 0);
    m->Speed = 1.0f;
    m->DelayTime = 0.125f;
    m->MoveTime = 0.25f;
    const ObjRef ref(o);
    eng.Run(8, kDt);
    EXPECT_EQ(o->GetTransform().LocalPosition(), Vector3(0.0f)) << "switched off";
    // The delay does not count down while the switch is off, so the wait starts in full once it is
    // on.
    EXPECT_EQ(m->DelayTime, 0.125f);
    m->StartFlag = true;
    // A move time of 0.25 s is four frames, but the one in which it runs out does not move: 3 x
    // 0.0625 = 0.1875.
    eng.Run(5, kDt);  // two waiting, three moving
    EXPECT_EQ(o->GetTransform().LocalPosition(), Vector3(0, 0.1875f, 0));
    eng.Run(20, kDt);
    EXPECT_EQ(o->GetTransform().LocalPosition(), Vector3(0, 0.1875f, 0)) << "short of NewPos, and left there";
    EXPECT_TRUE(ref);
}

TEST_F(FadeMoveTest, FreeMoveStartsInItsSecondFrameAndStaysAtItsTarget) {
    GameObject* o = Make("Drifter");
    auto* m = o->AddComponent<FreeMoveScript>();
    m->NewPosition = Vector3(3, 0, 0);
    const ObjRef ref(o);
    eng.Tick(0.5f);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(0.0f));
    eng.Tick(0.5f);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(0.75f, 0, 0));
    // At 0.75 a step the target is four moving steps from the start, so most of these frames check
    // that the object rests there without overshooting.
    eng.Run(10, 0.5f);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_TRUE(ref);
}

TEST_F(FadeMoveTest, SelfRotateTurnsAboutItsOwnBackAxis) {
    GameObject* o = Make("Spinner");
    // A tilted start makes the object's own axes differ from the world's, so a turn about a world
    // axis would fail.
    o->GetTransform().SetEulerAngles({30, 90, 0});
    const Vector3 forward = o->GetTransform().Forward();
    const Vector3 up = o->GetTransform().Up();
    const Vector3 right = o->GetTransform().Right();
    o->AddComponent<SelfRotate>();
    eng.Run(4, 0.25f);  // 10 degrees
    const float a = 10.0f * Mathf::Deg2Rad;
    // Turning about the forward-back line leaves forward as it was and tips up towards right by
    // the angle.
    const Vector3 expectedUp = std::cos(a) * up + std::sin(a) * right;
    EXPECT_NEAR(Distance(o->GetTransform().Forward(), forward), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(o->GetTransform().Up(), expectedUp), 0.0f, 1e-5f);
}

}  // namespace
