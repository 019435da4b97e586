#pragma once
// An on/off UI widget. A change of value runs its actions with the new value. Toggles with the same non-zero group
// under the same root object are exclusive: turning one on turns the others off, and tapping the one that is on leaves
// it on.

#include <functional>
#include <vector>

#include "engine/ui/tappable.h"

namespace engine {

class Toggle : public Tappable {
public:
    /// Current value. Writing it directly changes it without notifying (and without the group).
    bool isOn = false;
    /// 0: no group.
    int group = 0;
    using Action = std::function<void(bool isOn)>;

    /// Adds an action run on every change of value (when notifying), after those added before.
    void OnValueChanged(Action action) { actions_.push_back(std::move(action)); }

    /// Sets the value; when it changes and `notify` is set, runs the actions. Turning on a grouped
    /// toggle turns its group mates off (notifying them likewise).
    void SetIsOn(bool value, bool notify = true);
    /// A tap: flips the value (a grouped toggle that is on stays on). False when not interactable.
    bool Click();

private:
    void Notify();

    std::vector<Action> actions_;
};

}  // namespace engine
