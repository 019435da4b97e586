/*
 * Attaches tweens with fixed settings to an object and returns them, so the caller can still
 * adjust the fields. AddShake and AddFlip first finish a running tween of the same kind, which
 * puts the object back at rest before the new tween saves its starting pose.
 */
#include "game/fx/tween_presets.h"

#include <utility>

#include "engine/scene/node.h"

using namespace engine;

namespace {
constexpr float kShakeSeconds = 0.36f;
constexpr float kFlipSeconds = 0.4f;

// Finishes every running tween of `object` that `same` picks.
template <class Pick>
void FinishRunning(Node& object, Pick same) {
    for (const auto& part : object.Parts())
        if (auto* t = dynamic_cast<Tween*>(part.get()); t != nullptr && !t->Done() && same(*t)) t->Finish();
}
}  // namespace

Tween* AddWidgetRiseAndFade(Node& object, Tween::Widget widget) {
    auto* t = object.AddPart<Tween>();
    t->delay = 0.75f;
    t->duration = 2.0f;
    // Two seconds at 80 a second cover about 160 of the 200 units, so the widget is still rising
    // when it is removed.
    t->move = {.enabled = true,
               .space = Tween::Space::kWorld,
               .target = {0.0f, 200.0f, 0.0f},
               .fromStart = true,
               .speed = 80.0f};
    const bool picture = widget == Tween::Widget::kImage;
    t->fade = {.widget = widget, .factorPerFrame = picture ? 0.98f : 0.95f, .fromOpaque = picture};
    t->removeWhenDurationRunsOut = true;
    return t;
}

Tween* AddBadgeRiseAndFade(Node& object, float rise) {
    auto* t = object.AddPart<Tween>();
    t->delay = 0.3f;
    t->duration = 3.0f;
    // The speed is taken from the duration, which must be set first: a rise of 60 over 3 s gives
    // 20 a second.
    t->move = {.enabled = true,
               .space = Tween::Space::kLocal,
               .target = {0.0f, rise, 0.0f},
               .fromStart = true,
               .speed = rise / t->duration};
    // Without fromOpaque the fade begins at the picture's own alpha. From 1, the 90th step falls
    // below 0.01 and snaps to 0.
    t->fade = {.widget = Tween::Widget::kImage, .factorPerFrame = 0.95f, .floor = 0.01f};
    t->removeAfterDelayAndDuration = true;
    return t;
}

Tween* AddShake(Node& object, const Vector3& reach) {
    FinishRunning(object, [](const Tween& t) { return t.shake.reach != Vector3(0.0f); });
    auto* t = object.AddPart<Tween>();
    t->duration = kShakeSeconds;
    t->move.space = Tween::Space::kWorld;
    t->shake = {.reach = reach, .swings = 3.0f};
    t->removeSelfWhenDone = true;
    return t;
}

Tween* AddFlip(Node& object, float delay, std::function<void()> atHalf) {
    FinishRunning(object, [](const Tween& t) { return t.flip.axis != Vector3(0.0f); });
    auto* t = object.AddPart<Tween>();
    t->delay = delay;
    t->duration = kFlipSeconds;
    t->flip = {.axis = kRight, .shrink = 0.25f, .atHalf = std::move(atHalf)};
    t->removeSelfWhenDone = true;
    return t;
}
