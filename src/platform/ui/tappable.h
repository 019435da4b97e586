#pragma once
// What the tappable UI widgets (Button, Toggle) share: whether they take taps, and the bindings
// they send as messages by name (GameObject::SendMessage), in order. A binding whose target is
// gone, or whose target has no such handler, is skipped quietly.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/message_arg.h"
#include "platform/core/ref.h"

namespace engine {

/// One handler a widget calls: a message `handler` sent to `target`, with `argument` when it has one.
struct UiBinding {
    ObjRef target;
    std::string handler;
    std::optional<int> argument;
};

/// Sends one binding with `arg`; returns how many handlers ran (0 for a gone target).
int SendBinding(const UiBinding& binding, const MessageArg& arg);

class Tappable : public Component {
public:
    /// A widget that is not interactable still takes taps (they do nothing).
    bool interactable = true;
    bool enabled = true;
    std::vector<UiBinding> bindings;

    void AddBinding(ObjRef target, std::string handler, std::optional<int> argument = std::nullopt) {
        bindings.push_back(UiBinding{target, std::move(handler), argument});
    }

    /// Enabled, interactable and its object active in the hierarchy.
    bool IsInteractable() const;

protected:
    Tappable() = default;
};

}  // namespace engine
