/*
 * Gives the shared rise and fade a text widget to work on: Start records its colour, which the
 * base class restores on a restart.
 */
#include "effects/text_move_up_fadeout_script.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

using namespace engine;

void TextMoveUpFadeoutScript::Start() {
    text_ = Owner().GetComponent<Text>();
    if (text_ != nullptr)
        OrgClr = text_->color;  // bonus texts come in several colours; keep the one given
    else
        Log::Warning("effects", "TextMoveUpFadeoutScript: no text on " + Owner().Name());
    TakeStartPlace();
}

// The base class writes through this pointer; with nullptr the object rises without fading.
Vector4* TextMoveUpFadeoutScript::WidgetColor() {
    return text_ != nullptr ? &text_->color : nullptr;
}
