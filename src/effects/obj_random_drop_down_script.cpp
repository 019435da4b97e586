#include "effects/obj_random_drop_down_script.h"

#include "effects/delayed_move.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace engine;

void ObjRandomDropDownScript::Start() {
    MoveTime = 1.0f;
    OrgPosition = GetTransform().Position();
    // Further than the fall can reach in its second: the drop ends by time, not on arrival.
    NewPosition = OrgPosition - Vector3(0.0f, 10.0f, 0.0f);
    DelayTime = Random::Range(0.3f, 0.75f);
    Speed = Random::Range(5.0f, 7.0f);
    Destroy(&Owner(), MoveTime + DelayTime);
}

void ObjRandomDropDownScript::Update() {
    StepDelayedMove(GetTransform(), DelayTime, MoveTime, NewPosition, Speed, Time::deltaTime);
}
