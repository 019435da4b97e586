#include "effects/obj_move_to_loc_script.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"

using namespace engine;

void ObjMoveToLocScript::Update() {
    if (!StartFlag) return;
    const float dt = Time::deltaTime;
    if (DelayTime > 0.0f) {
        DelayTime -= dt;
        return;
    }
    if (MoveTime <= 0.0f) return;
    MoveTime -= dt;
    // The frame that uses up the move time does not move.
    if (MoveTime <= 0.0f) return;
    Transform& t = GetTransform();
    t.SetLocalPosition(MoveTowards(t.LocalPosition(), NewPos, Speed * dt));
}
