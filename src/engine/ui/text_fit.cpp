/*
 * Remembers the text, rect and `largest` of the last fit, compares them after each update and runs
 * the size search again on a difference. The result is written straight to the Text's fontSize.
 */
#include "engine/ui/text_fit.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_extent.h"

namespace engine {

void TextFit::Refit() {
    Text* text = Owner().GetPart<Text>();
    const RectTransform* rect = Owner().GetPart<RectTransform>();
    // Leaving the remembered values alone here lets AfterUpdate fit once both parts are present.
    if (text == nullptr || rect == nullptr) return;
    fitted_ = text->text;
    box_ = rect->WorldRect();
    largestFitted_ = largest;
    const float scale = std::abs(GetTransform().LossyScale().y);
    text->fontSize = FittingFontSize(*text, box_, scale, largest, smallest);
}

void TextFit::AfterUpdate() {
    const Text* text = Owner().GetPart<Text>();
    const RectTransform* rect = Owner().GetPart<RectTransform>();
    if (text == nullptr || rect == nullptr) return;
    // Only the size matters: a widget that moves keeps its fit.
    const Rect box = rect->WorldRect();
    if (text->text != fitted_ || box.w != box_.w || box.h != box_.h || largest != largestFitted_) Refit();
}

}  // namespace engine
