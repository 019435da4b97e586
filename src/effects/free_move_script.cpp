/*
 * Uses up MoveTime first, then steps toward NewPosition on each update.
 */
#include "effects/free_move_script.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"

using namespace engine;

void FreeMoveScript::Update() {
    const float dt = Time::deltaTime;
    // Zero still counts as waiting: the initial 0 drops to -dt and this frame does not move.
    if (MoveTime >= 0.0f) {
        MoveTime -= dt;
        return;
    }
    Transform& t = GetTransform();
    t.SetPosition(MoveTowards(t.Position(), NewPosition, 1.5f * dt));
}
