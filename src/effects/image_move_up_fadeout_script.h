#pragma once
// Rise-and-fade for an image widget; it always begins fully visible.

#include "effects/move_up_fadeout_script.h"

namespace engine {
class Image;
}

class ImageMoveUpFadeoutScript : public MoveUpFadeoutScript {
public:
    ImageMoveUpFadeoutScript() : MoveUpFadeoutScript(0.98f) {}
    void Start() override;

private:
    engine::Vector4* WidgetColor() override;
    engine::Image* image_ = nullptr;
};
