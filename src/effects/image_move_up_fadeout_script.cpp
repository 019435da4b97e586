#include "effects/image_move_up_fadeout_script.h"

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/world.h"

using namespace engine;

void ImageMoveUpFadeoutScript::Start() {
    image_ = Owner().GetComponent<Image>();
    if (image_ == nullptr) Debug::LogWarning("ImageMoveUpFadeoutScript: no image on " + Owner().Name());
    // The tray and bonus pictures may have been dimmed; a fade always begins fully visible.
    OrgClr = Vector4(1.0f);
    if (image_ != nullptr) image_->color = OrgClr;
    OrgPosition = GetTransform().Position();
    NewPosition = OrgPosition + Vector3(0.0f, OffsetY, 0.0f);
}

void ImageMoveUpFadeoutScript::Update() {
    if (StartFlag == 1) {
        if (image_ != nullptr) image_->color = OrgClr;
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
    if (image_ != nullptr) image_->color.a *= ColorSpeed;  // per frame, not scaled by time
    Transform& t = GetTransform();
    t.SetPosition(MoveTowards(t.Position(), NewPosition, Speed * dt));
}
