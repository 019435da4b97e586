#pragma once
// One item of the scroll list: shows its index (as index + 1), a background by the index's
// parity and one of ten icons, and reports a press of its button with the index it shows.

#include <array>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ScrollItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> indexLabel;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Button> itemButton;
    /// What a press of the item's button does with the index shown; set by the list's builder.
    std::function<void(int index)> onChosen;
    std::array<engine::Vector4, 2> colors{engine::Vector4(1.0f, 1.0f, 1.0f, 1.0f),
                                          engine::Vector4(0.9f, 0.9f, 1.0f, 1.0f)};

    void ShowIndex(int index);
    void OnButton(int value);

    /// The index text: index + 1 with at least two digits ("01", "100", "-01").
    static std::string IndexText(int index);
    /// The icon's resource path, "icon001" to "icon010".
    static std::string IconPath(int index);
};
