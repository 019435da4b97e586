#pragma once
// A tappable UI widget: each click runs its actions, in the order they were added. Scene builders
// bind the actions once (`button->OnPress(BoundCall(menu, &MenuScript::OnBottonHelp))`).

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Button : public Component {
public:
    using Action = std::function<void()>;

    /// A non-interactable button still takes taps (they do nothing).
    bool interactable = true;
    bool enabled = true;

    /// Adds an action run on every click, after those added before.
    void OnPress(Action action) { actions_.push_back(std::move(action)); }
    void ClearActions() { actions_.clear(); }
    int ActionCount() const { return static_cast<int>(actions_.size()); }

    /// Enabled, interactable and its object active in the hierarchy.
    bool IsInteractable() const;
    /// Runs every action. Nothing when not interactable: returns false.
    bool Click();

private:
    std::vector<Action> actions_;
};

}  // namespace engine
