#include "effects/image_move_up_fadeout_script.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

using namespace engine;

void ImageMoveUpFadeoutScript::Start() {
    image_ = Owner().GetComponent<Image>();
    if (image_ == nullptr) Log::Warning("effects", "ImageMoveUpFadeoutScript: no image on " + Owner().Name());
    // The tray and bonus pictures may have been dimmed; a fade always begins fully visible.
    OrgClr = Vector4(1.0f);
    if (image_ != nullptr) image_->color = OrgClr;
    TakeStartPlace();
}

Vector4* ImageMoveUpFadeoutScript::WidgetColor() {
    return image_ != nullptr ? &image_->color : nullptr;
}
