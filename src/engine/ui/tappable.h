#pragma once
// What the tappable UI widgets (Button, Toggle) share: whether they take taps at all.

#include "engine/core/part.h"

namespace engine {

class Tappable : public Part {
public:
    /// A widget that is not interactable still takes taps (they do nothing).
    bool interactable = true;
    bool enabled = true;

    /// Enabled, interactable and its object active in the hierarchy.
    bool IsInteractable() const;

protected:
    Tappable() = default;
};

}  // namespace engine
