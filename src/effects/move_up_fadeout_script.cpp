/*
 * Runs a rise and fade driven by StartFlag. The subclass's Start records the place, state 1 resets
 * the widget and schedules removal, and state 2 counts down the delay, then moves and fades.
 */
#include "effects/move_up_fadeout_script.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace engine;

void MoveUpFadeoutScript::TakeStartPlace() {
    OrgPosition = GetTransform().Position();
    NewPosition = OrgPosition + Vector3(0.0f, OffsetY, 0.0f);
}

void MoveUpFadeoutScript::Update() {
    Vector4* color = WidgetColor();
    if (StartFlag == 1) {
        if (color != nullptr) *color = OrgClr;
        GetTransform().SetPosition(OrgPosition);
        NewPosition = OrgPosition + Vector3(0.0f, OffsetY, 0.0f);
        Destroy(&Owner(), DelayTime + MoveTime);
        // There is no return here, so the delay starts counting in the same frame.
        StartFlag = 2;
    }
    if (StartFlag != 2) return;

    const float dt = Time::deltaTime;
    if (DelayTime > 0.0f) {
        DelayTime -= dt;
        return;
    }
    if (MoveTime <= 0.0f) return;
    MoveTime -= dt;
    if (MoveTime <= 0.0f) Destroy(&Owner());
    // At 0.98 a full alpha is down to about 0.3 after 60 frames.
    if (color != nullptr) color->a *= ColorSpeed;  // per frame, not scaled by time
    Transform& t = GetTransform();
    // The default 80 units a second for 2 s covers 160 of the 200 units, so time ends the rise.
    t.SetPosition(MoveTowards(t.Position(), NewPosition, Speed * dt));
}
