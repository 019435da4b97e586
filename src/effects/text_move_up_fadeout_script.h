#pragma once
// Rise-and-fade for a text widget: it keeps the text's own colour and fades faster.

#include "effects/move_up_fadeout_script.h"

namespace engine {
class Text;
}

class TextMoveUpFadeoutScript : public MoveUpFadeoutScript {
public:
    TextMoveUpFadeoutScript() : MoveUpFadeoutScript(0.95f) {}
    void Start() override;

private:
    engine::Vector4* WidgetColor() override;
    engine::Text* text_ = nullptr;
};
