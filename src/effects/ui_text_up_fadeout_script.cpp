/*
 * Start sets the local target and schedules removal; Update waits out DelayTime, then raises the
 * label while LifeTime lasts.
 */
#include "effects/ui_text_up_fadeout_script.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {
// At 120 a second the default 1 s life covers about 120 of these 500, so the label reaches the
// target only if LifeTime exceeds roughly 4.2 s.
constexpr float kRise = 500.0f;
constexpr float kRiseSpeed = 120.0f;
}  // namespace

void UiTextUpFadeoutScript::Start() {
    Destroy(&Owner(), LifeTime + DelayTime);
    OrgPosition = GetTransform().LocalPosition();
    NewPosition = OrgPosition + Vector3(0.0f, kRise, 0.0f);
}

void UiTextUpFadeoutScript::Update() {
    const float dt = Time::deltaTime;
    if (DelayTime > 0.0f) {
        DelayTime -= dt;
        return;
    }
    if (LifeTime <= 0.0f) return;
    LifeTime -= dt;
    Transform& t = GetTransform();
    t.SetLocalPosition(MoveTowards(t.LocalPosition(), NewPosition, kRiseSpeed * dt));
}
