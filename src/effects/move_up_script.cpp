/*
 * Start fixes the target and schedules removal; Update lets StepDelayedMove count DelayTime and
 * MoveTime down in place.
 */
#include "effects/move_up_script.h"

#include "effects/delayed_move.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace engine;

void MoveUpScript::Start() {
    OrgPosition = GetTransform().Position();
    NewPosition = OrgPosition + Vector3(0.0f, 200.0f, 0.0f);
    // Needs the full times, so it must run before Update starts reducing them.
    Destroy(&Owner(), DelayTime + MoveTime);
}

void MoveUpScript::Update() {
    StepDelayedMove(GetTransform(), DelayTime, MoveTime, NewPosition, Speed, Time::deltaTime);
}
