#include "effects/text_move_up_fadeout_script.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/world.h"

using namespace engine;

void TextMoveUpFadeoutScript::Start() {
    text_ = Owner().GetComponent<Text>();
    if (text_ != nullptr) {
        OrgClr = text_->color;  // bonus texts come in several colours; keep the one given
    } else {
        Debug::LogWarning("TextMoveUpFadeoutScript: no text on " + Owner().Name());
    }
    OrgPosition = GetTransform().Position();
    NewPosition = OrgPosition + Vector3(0.0f, OffsetY, 0.0f);
}

void TextMoveUpFadeoutScript::Update() {
    if (StartFlag == 1) {
        if (text_ != nullptr) text_->color = OrgClr;
        GetTransform().SetPosition(OrgPosition);
        NewPosition = OrgPosition + Vector3(0.0f, OffsetY, 0.0f);
        Destroy(&Owner(), DelayTime + MoveTime);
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
    if (text_ != nullptr) text_->color.a *= ColorSpeed;  // per frame, not scaled by time
    Transform& t = GetTransform();
    t.SetPosition(MoveTowards(t.Position(), NewPosition, Speed * dt));
}
