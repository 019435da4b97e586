/*
 * Start schedules removal and sets a local target above the object. Update waits out DelayTime,
 * then drifts and optionally fades while LifeTime lasts.
 */
#include "effects/obj_up_fadeout_script.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {
// Below this the sprite is as good as gone; snapping to 0 ends the geometric tail.
constexpr float kAlphaFloor = 0.01f;
}  // namespace

void ObjUpFadeoutScript::Start() {
    sprite_ = Owner().GetComponent<SpriteRenderer>();
    if (sprite_ == nullptr) Log::Warning("effects", "ObjUpFadeoutScript: no sprite renderer on " + Owner().Name());
    Destroy(&Owner(), LifeTime + DelayTime);
    OrgPosition = GetTransform().LocalPosition();
    // At one unit a second the default 3 s covers about 3 of these 50 units, so the life time ends
    // the drift.
    NewPosition = OrgPosition + Vector3(0.0f, 50.0f, 0.0f);
}

void ObjUpFadeoutScript::Update() {
    const float dt = Time::deltaTime;
    if (DelayTime > 0.0f) {
        DelayTime -= dt;
        return;
    }
    if (LifeTime <= 0.0f) return;
    LifeTime -= dt;
    Transform& t = GetTransform();
    t.SetLocalPosition(MoveTowards(t.LocalPosition(), NewPosition, dt));
    // The flag is read every frame, so a fade can be switched on mid-drift; without a sprite the
    // object still moves.
    if (FadeOutFlag && sprite_ != nullptr) {
        const float alpha = sprite_->color.a * Speed;
        // With the default 0.95, an alpha of 1 falls below the floor on the 90th fading frame.
        sprite_->color.a = alpha < kAlphaFloor ? 0.0f : alpha;
    }
}
