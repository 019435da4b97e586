// The tween behaviour and its presets.
//
// Index
//   timing and the end value of each operation   one table, one row a case
//   the quirks                                   inclusive delay, spin axis, fade floor
//   the widget rise-and-fade and its states      on a picture and on a text
//   shake and flip                               away and back to rest, the half-way call, restarts

#include "game/fx/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/fx/tween_presets.h"

using namespace engine;

namespace {

// Frame time that is exact in binary, so that timers of whole sixteenths run out on a known frame.
constexpr float kDt = 1.0f / 16.0f;

// What an object looked like when it was removed (after the last Update it got).
struct Death {
    bool died = false;
    float time = 0.0f;
    Vector3 localPosition{0.0f};
    float spriteAlpha = -1.0f;
};

class DeathProbe : public Behaviour {
public:
    std::shared_ptr<Death> record = std::make_shared<Death>();
    void OnDestroy() override {
        record->died = true;
        record->time = FrameClock::gameTime;
        record->localPosition = GetTransform().LocalPosition();
        if (const auto* sprite = Owner().GetPart<SpriteRenderer>()) record->spriteAlpha = sprite->color.a;
    }
};

class TweenTest : public ::testing::Test {
protected:
    Node* Make(const char* name, const Vector3& position = Vector3(0.0f), Node* parent = nullptr) {
        Node* o = eng.GetWorld().Create(name, parent);
        o->GetTransform().SetLocalPosition(position);
        return o;
    }
    static std::shared_ptr<Death> Watch(Node* o) { return o->AddPart<DeathProbe>()->record; }

    Engine eng;
};

// --- timing and the end value of each operation, one row a case ---

struct TimedCase {
    const char* name;
    std::function<void(Tween&)> configure;
    bool underParent;  // local moves run under a moved parent, so local and world differ
    int frames;
    float deathTime;  // < 0: still alive after the frames
    Vector3 localEnd;
    float alphaEnd;  // < 0: no sprite
};

const Vector3 kStart{1.0f, 2.0f, 3.0f};

const TimedCase kTimedCases[] = {
    {"RiseGoesAfterDelayAndDuration",
     [](Tween& t) {
         t.delay = 0.125f;
         t.duration = 1.0f;
         t.move = {.enabled = true, .target = {0, 200, 0}, .fromStart = true, .speed = 16.0f};
         t.removeAfterDelayAndDuration = true;
     },
     false,
     40,
     1.125f,
     {1, 18, 3},
     -1.0f},  // 16 moving frames of one unit each
    {"NoDurationGoesAtTheFirstFrameEndPastTheDelay",
     [](Tween& t) {
         t.delay = 0.1f;
         t.move = {.enabled = true, .target = {0, 200, 0}, .fromStart = true, .speed = 2.5f};
         t.removeAfterDelayAndDuration = true;
     },
     false, 4, 0.125f, kStart, -1.0f},
    {"FadeByAFactorPerFrame",
     [](Tween& t) {
         t.delay = 0.125f;
         t.duration = 0.25f;
         t.fade = {.widget = Tween::Widget::kSprite, .factorPerFrame = 0.5f};
         t.removeAfterDelayAndDuration = true;
     },
     false, 10, 0.375f, kStart, 0.0625f},  // four fading frames
    {"NegativeTotalGoesAtTheEndOfTheFirstFrame",
     [](Tween& t) {
         t.delay = 0.5f;
         t.duration = -1.0f;
         t.fade = {.widget = Tween::Widget::kSprite};
         t.removeAfterDelayAndDuration = true;
     },
     false, 1, kDt, kStart, 1.0f},
    {"LocalRiseUnderAMovedParent",
     [](Tween& t) {
         t.delay = 0.125f;
         t.duration = 0.5f;
         t.move = {
             .enabled = true, .space = Tween::Space::kLocal, .target = {0, 500, 0}, .fromStart = true, .speed = 120.0f};
         t.removeAfterDelayAndDuration = true;
     },
     true,
     12,
     0.625f,
     {1, 62, 3},
     -1.0f},  // 8 frames at 120 a second
    {"DropEndsByTimeNotOnArrival",
     [](Tween& t) {
         t.delay = 0.3125f;
         t.duration = 1.0f;
         t.move = {.enabled = true, .target = {0, -10, 0}, .fromStart = true, .speed = 6.0f};
         t.removeAfterDelayAndDuration = true;
     },
     false,
     40,
     1.3125f,
     {1, -4, 3},
     -1.0f},
    {"MoveToAPlaceSkipsTheFrameItsTimeRunsOut",
     [](Tween& t) {
         t.delay = 0.125f;
         t.duration = 0.25f;
         t.move = {.enabled = true, .space = Tween::Space::kLocal, .target = {1, 12, 3}, .speed = 1.0f};
         t.skipLastFrame = true;
     },
     true,
     30,
     -1.0f,
     {1, 2.1875f, 3},
     -1.0f},  // two waiting, three moving, short of the place
    {"NoTweenRemovesItsObjectUnlessAsked",
     [](Tween& t) {
         t.duration = 0.25f;
         t.move = {.enabled = true, .target = {1, 3, 3}, .speed = 1.0f};
     },
     false,
     30,
     -1.0f,
     {1, 2.25f, 3},
     -1.0f},
};

class TimedTweenTest : public TweenTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedTweenTest, EndsWhereAndWhenItShould) {
    const TimedCase& c = GetParam();
    Node* parent = c.underParent ? Make("Parent", {100, 100, 100}) : nullptr;
    Node* o = Make("Tweened", kStart, parent);
    SpriteRenderer* sprite = nullptr;
    if (c.alphaEnd >= 0.0f) sprite = o->AddPart<SpriteRenderer>();
    c.configure(*o->AddPart<Tween>());
    const auto death = Watch(o);
    const NodeRef ref(o);
    eng.Run(c.frames, kDt);
    if (c.deathTime < 0.0f) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(o->GetTransform().LocalPosition(), c.localEnd);
        if (sprite != nullptr) {
            EXPECT_FLOAT_EQ(sprite->color.a, c.alphaEnd);
        }
        return;
    }
    ASSERT_TRUE(death->died);
    EXPECT_FLOAT_EQ(death->time, c.deathTime);
    EXPECT_EQ(death->localPosition, c.localEnd);
    if (sprite != nullptr) {
        EXPECT_FLOAT_EQ(death->spriteAlpha, c.alphaEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedTweenTest, ::testing::ValuesIn(kTimedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the quirks ---

TEST_F(TweenTest, InclusiveDelayStartsTheDriftInItsSecondFrameAndItNeverEnds) {
    Node* o = Make("Drifter");
    auto* t = o->AddPart<Tween>();
    t->duration = Tween::kForever;
    t->move = {.enabled = true, .target = {3, 0, 0}, .speed = 1.5f};
    t->delayInclusive = true;
    const NodeRef ref(o);
    eng.Tick(0.5f);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(0.0f));
    eng.Tick(0.5f);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(0.75f, 0, 0));
    eng.Run(10, 0.5f);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_TRUE(ref);
}

TEST_F(TweenTest, SpinTurnsAboutTheObjectsOwnBackAxis) {
    Node* o = Make("Spinner");
    o->GetTransform().SetEulerAngles({30, 90, 0});
    const Vector3 forward = o->GetTransform().Forward();
    const Vector3 up = o->GetTransform().Up();
    const Vector3 right = o->GetTransform().Right();
    auto* t = o->AddPart<Tween>();
    t->duration = Tween::kForever;
    t->spinDegreesPerSecond = 10.0f;
    eng.Run(4, 0.25f);  // 10 degrees
    const float a = 10.0f * Scalar::kDegToRad;
    const Vector3 expectedUp = std::cos(a) * up + std::sin(a) * right;
    EXPECT_NEAR(Distance(o->GetTransform().Forward(), forward), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(o->GetTransform().Up(), expectedUp), 0.0f, 1e-5f);
}

TEST_F(TweenTest, BadgeFadeSnapsAlphaToZeroBelowItsFloor) {
    Node* o = Make("Spark", Vector3(0.0f), Make("Holder", {100, 100, 100}));
    auto* image = o->AddPart<Image>();
    Tween* t = AddBadgeRiseAndFade(*o, 30.0f);
    t->fade.factorPerFrame = 0.5f;
    t->delay = 0.0f;
    eng.Run(6, kDt);
    EXPECT_FLOAT_EQ(image->color.a, 0.015625f);
    eng.Tick(kDt);
    EXPECT_EQ(image->color.a, 0.0f) << "0.0078 is below the floor";
    eng.Tick(kDt);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_NEAR(o->GetTransform().LocalPosition().y, 30.0f / 3.0f * 0.5f, 1e-4f) << "the rise spread over 3 s";
}

// --- the widget rise-and-fade and its states, on a picture and on a text ---

struct ImageCase {
    static constexpr Tween::Widget kWidget = Tween::Widget::kImage;
    static void AddWidget(Node* o, const Vector4& colour) { o->AddPart<Image>()->color = colour; }
    static Vector4 Colour(Node* o) { return o->GetPart<Image>()->color; }
    // A picture always starts from opaque white.
    static Vector4 Restored(const Vector4&) { return Vector4(1.0f); }
};

struct TextCase {
    static constexpr Tween::Widget kWidget = Tween::Widget::kText;
    static void AddWidget(Node* o, const Vector4& colour) { o->AddPart<Text>()->color = colour; }
    static Vector4 Colour(Node* o) { return o->GetPart<Text>()->color; }
    static Vector4 Restored(const Vector4& given) { return given; }
};

template <class Case>
class WidgetFadeTest : public TweenTest {
protected:
    const Vector3 place{300.0f, 400.0f, 0.0f};
    const Vector4 given{0.9f, 0.5f, 0.1f, 0.6f};

    Tween* Fader(Tween::State state) {
        object = Make("Fader", place);
        Case::AddWidget(object, given);
        Tween* t = AddWidgetRiseAndFade(*object, Case::kWidget);
        t->state = state;
        return t;
    }
    Node* object = nullptr;
};

using WidgetCases = ::testing::Types<ImageCase, TextCase>;
TYPED_TEST_SUITE(WidgetFadeTest, WidgetCases);

TYPED_TEST(WidgetFadeTest, WaitingNeitherMovesNorFadesNorGoes) {
    this->Fader(Tween::State::kWaiting);
    const NodeRef ref(this->object);
    this->eng.Run(160, kDt);  // 10 s, far beyond delay and duration
    ASSERT_TRUE(ref);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place);
    EXPECT_EQ(TypeParam::Colour(this->object), TypeParam::Restored(this->given));
}

TYPED_TEST(WidgetFadeTest, RunningWaitsThenRisesFadesAndGoesWhenItsTimeIsUsedUp) {
    Tween* t = this->Fader(Tween::State::kRunning);
    t->delay = 0.125f;
    t->duration = 0.5f;
    t->move.speed = 16.0f;
    const NodeRef ref(this->object);
    this->eng.Run(2, kDt);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place) << "still waiting";
    this->eng.Run(7, kDt);
    ASSERT_TRUE(ref);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place + Vector3(0, 7, 0));
    const Vector4 start = TypeParam::Restored(this->given);
    const Vector4 now = TypeParam::Colour(this->object);
    EXPECT_NEAR(now.a, start.a * std::pow(t->fade.factorPerFrame, 7.0f), 1e-5f) << "one factor per moving frame";
    EXPECT_EQ(Vector3(now), Vector3(start)) << "red, green and blue untouched";
    this->eng.Tick(kDt);  // the duration runs out: removed at the end of this frame
    EXPECT_FALSE(ref);
}

TYPED_TEST(WidgetFadeTest, RestartPutsBackPlaceAndColourAndAsksForRemoval) {
    Tween* t = this->Fader(Tween::State::kRunning);  // running without a removal request
    t->delay = 0.0f;
    t->duration = 4.0f;
    t->move.speed = 16.0f;
    this->eng.Run(8, kDt);
    ASSERT_EQ(this->object->GetTransform().Position(), this->place + Vector3(0, 8, 0));

    t->move.target.y = 50.0f;
    t->delay = 0.5f;
    t->duration = 1.0f;
    t->state = Tween::State::kRestart;
    this->eng.Tick(kDt);
    EXPECT_EQ(t->state, Tween::State::kRunning);
    EXPECT_EQ(this->object->GetTransform().Position(), this->place);
    EXPECT_EQ(t->Target(), this->place + Vector3(0, 50, 0));
    EXPECT_EQ(TypeParam::Colour(this->object), TypeParam::Restored(this->given));

    // Frozen from here on, so only the request made by the restart can remove it, 1.5 s on.
    t->state = Tween::State::kWaiting;
    const NodeRef ref(this->object);
    this->eng.Run(22, kDt);
    EXPECT_TRUE(ref) << "1.4375 s after the restart";
    this->eng.Tick(kDt);
    EXPECT_FALSE(ref);
}

TEST_F(TweenTest, TextRisesItsOffsetThenRestsUntilItsDurationIsOver) {
    Node* o = Make("Bonus", {540, 960, 0});
    o->AddPart<Text>()->color = Vector4(1.0f, 0.8f, 0.0f, 1.0f);
    Tween* t = AddWidgetRiseAndFade(*o, Tween::Widget::kText);
    t->move.target.y = 100.0f;
    t->move.speed = 150.0f;
    t->delay = 0.0f;
    t->state = Tween::State::kRestart;
    const NodeRef ref(o);
    const float dt = 1.0f / 60.0f;
    eng.Run(39, dt);  // 0.65 s
    EXPECT_LT(o->GetTransform().Position().y, 1060.0f);
    EXPECT_GT(o->GetTransform().Position().y, 1055.0f);
    eng.Run(2, dt);  // 0.683 s
    EXPECT_EQ(o->GetTransform().Position().y, 1060.0f) << "arrived, never past";
    eng.Run(76, dt);  // 1.95 s
    ASSERT_TRUE(ref);
    EXPECT_EQ(o->GetTransform().Position().y, 1060.0f);
    eng.Run(5, dt);
    EXPECT_FALSE(ref) << "gone once its 2 s are over";
}

// --- shake and flip ---

int TweensOn(const Node& o) {
    int n = 0;
    for (const auto& p : o.Parts()) n += dynamic_cast<const Tween*>(p.get()) != nullptr;
    return n;
}

// A shake swings its object away from its place and back to it exactly, under a turned and moved
// parent too; then the tween has gone and the object is left as it was.
TEST_F(TweenTest, ShakeSwingsAwayAndEndsExactlyWhereItStarted) {
    constexpr float kFrame = 1.0f / 64.0f;  // a swing is 0.12 s: sixteenths would see only its ends
    Node* parent = Make("Cube", {100, 2, 100});
    parent->GetTransform().SetEulerAngles({0, 135, 0});
    Node* body = Make("Body", Vector3(0.0f), parent);
    const Vector3 rest = body->GetTransform().Position();
    const Vector3 localRest = body->GetTransform().LocalPosition();
    const Vector3 reach{0.05f, 0.0f, 0.0f};
    AddShake(*body, reach);
    float farthest = 0.0f;
    for (int f = 0; f < 12; ++f) {
        eng.Tick(kFrame);
        const Vector3 away = body->GetTransform().Position() - rest;
        farthest = std::max(farthest, glm::length(away));
        EXPECT_LT(Distance(away, reach * glm::dot(away, reach) / glm::dot(reach, reach)), 1e-5f) << "along its reach";
    }
    EXPECT_GT(farthest, 0.02f) << "it visibly moved";
    EXPECT_LE(farthest, 0.05f + 1e-6f);
    eng.Run(12, kFrame);  // past its 0.36 s
    EXPECT_EQ(body->GetTransform().LocalPosition(), localRest);
    EXPECT_EQ(TweensOn(*body), 0) << "the tween removed itself, not its object";
}

// A new shake on a shaking object finishes the first at once: the second starts from the rest
// place, so the object cannot end up displaced by a swing caught half-way.
TEST_F(TweenTest, ShakeOnAShakingObjectRestartsFromItsRestPlace) {
    Node* body = Make("Body", kStart);
    AddShake(*body, {0.05f, 0, 0});
    eng.Run(2, kDt);
    ASSERT_NE(body->GetTransform().Position(), kStart);
    AddShake(*body, {0, 0.05f, 0});
    EXPECT_EQ(body->GetTransform().Position(), kStart);
    eng.Run(12, kDt);
    EXPECT_EQ(body->GetTransform().Position(), kStart);
    EXPECT_EQ(TweensOn(*body), 0);
}

// A flip waits its delay, turns out to edge-on and shrinks, calls its half-way function once
// there, comes back from the other side and rests exactly as it started.
TEST_F(TweenTest, FlipTurnsOverCallsItsHalfOnceAndComesBackToRest) {
    Node* body = Make("Body", kStart);
    body->GetTransform().SetLocalEulerAngles({0, 30, 0});
    const Quaternion rotation = body->GetTransform().LocalRotation();
    int halves = 0;
    AddFlip(*body, 0.125f, [&halves] { ++halves; });
    eng.Run(2, kDt);
    EXPECT_EQ(body->GetTransform().LocalRotation(), rotation) << "still waiting";
    float turnedMost = 0.0f;
    float smallest = 1.0f;
    for (int f = 0; f < 3; ++f) {  // 0.1875 s of 0.4: not yet half-way
        eng.Tick(kDt);
        turnedMost = std::max(turnedMost, glm::angle(glm::inverse(rotation) * body->GetTransform().LocalRotation()));
        smallest = std::min(smallest, body->GetTransform().LocalScale().x);
    }
    EXPECT_EQ(halves, 0);
    EXPECT_GT(turnedMost, 60.0f * Scalar::kDegToRad);
    EXPECT_LT(smallest, 0.9f);
    eng.Tick(kDt);
    EXPECT_EQ(halves, 1) << "at the half";
    eng.Run(10, kDt);
    EXPECT_EQ(halves, 1) << "once";
    EXPECT_LT(glm::angle(glm::inverse(rotation) * body->GetTransform().LocalRotation()), 1e-3f);
    EXPECT_EQ(body->GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(TweensOn(*body), 0);
}

// Finishing a flip early (a second flip on the object) makes its half-way call and puts the
// object at rest; before its first frame nothing has moved and only the call is made.
TEST_F(TweenTest, FinishingAFlipEarlyMakesItsHalfCallAndRests) {
    for (const int frames : {0, 6}) {
        SCOPED_TRACE(frames);
        Node* body = Make("Body", kStart);
        std::vector<int> calls;
        AddFlip(*body, 0.0f, [&calls] { calls.push_back(1); });
        eng.Run(frames, kDt);
        ASSERT_EQ(calls.size(), frames == 6 ? 1u : 0u);
        AddFlip(*body, 0.0f, [&calls] { calls.push_back(2); });
        EXPECT_EQ(calls.front(), 1) << "the first flip's face is shown before the second turn";
        EXPECT_EQ(body->GetTransform().LocalRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        eng.Run(8, kDt);
        EXPECT_EQ(calls, (std::vector<int>{1, 2}));
        EXPECT_EQ(TweensOn(*body), 0);
    }
}

}  // namespace
