#pragma once
// A tappable UI widget: each click runs its actions, in the order they were added. Scene builders
// bind the actions once (`button->OnPress(BoundCall(menu, &MainMenu::OnHelpButton))`).

#include <functional>
#include <vector>

#include "engine/ui/tappable.h"

namespace engine {

class Button : public Tappable {
public:
    using Action = std::function<void()>;

    /// Adds an action run on every click, after those added before.
    void OnPress(Action action) { actions_.push_back(std::move(action)); }
    void ClearActions() { actions_.clear(); }
    int ActionCount() const { return static_cast<int>(actions_.size()); }

    /// Runs every action. Nothing when not interactable: returns false.
    bool Click();

private:
    std::vector<Action> actions_;
};

}  // namespace engine
