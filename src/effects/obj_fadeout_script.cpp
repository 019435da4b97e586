/*
 * Start finds the sprite and schedules removal; Update spends DelayTime, then LifeTime,
 * multiplying the alpha in each frame of the latter.
 */
#include "effects/obj_fadeout_script.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace engine;

void ObjFadeoutScript::Start() {
    sprite_ = Owner().GetComponent<SpriteRenderer>();
    if (sprite_ == nullptr) Log::Warning("effects", "ObjFadeoutScript: no sprite renderer on " + Owner().Name());
    Destroy(&Owner(), LifeTime + DelayTime);
}

void ObjFadeoutScript::Update() {
    const float dt = Time::deltaTime;
    if (DelayTime > 0.0f) {
        DelayTime -= dt;
        return;
    }
    if (LifeTime <= 0.0f) return;
    LifeTime -= dt;
    // The factor compounds: 0.5 takes a full alpha to 0.5, then 0.25. A factor of 0 hides the
    // sprite in the first fading frame.
    if (sprite_ != nullptr) sprite_->color.a *= Speed;  // per frame, not scaled by time
}
