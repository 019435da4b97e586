#pragma once
// Keeps the Text on its object inside the object's rect: after every update in which the text,
// the rect or its scale changed, the font size becomes the largest from `largest` down to
// `smallest` that fits (wrapped text: in width and height).
//
//   auto* fit = label->AddPart<TextFit>();
//   fit->largest = 44;   // the size it is drawn at when there is room
//   fit->smallest = 20;

#include <string>

#include "engine/render/screen.h"
#include "engine/scene/behaviour.h"

namespace engine {

class TextFit : public Behaviour {
public:
    int largest = 40;
    int smallest = 12;

    /// Fits now, whatever changed.
    void Refit();

    void AfterUpdate() override;

private:
    std::string fitted_;
    Rect box_{};
    int largestFitted_ = -1;
};

}  // namespace engine
