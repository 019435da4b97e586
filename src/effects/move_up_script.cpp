#include "effects/move_up_script.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/world.h"

using namespace engine;

void MoveUpScript::Start() {
    OrgPosition = GetTransform().Position();
    NewPosition = OrgPosition + Vector3(0.0f, 200.0f, 0.0f);
    Destroy(&Owner(), DelayTime + MoveTime);
}

void MoveUpScript::Update() {
    const float dt = Time::deltaTime;
    if (DelayTime > 0.0f) {
        DelayTime -= dt;
        return;
    }
    if (MoveTime <= 0.0f) return;
    MoveTime -= dt;
    Transform& t = GetTransform();
    t.SetPosition(MoveTowards(t.Position(), NewPosition, Speed * dt));
}
