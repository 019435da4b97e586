/*
 * Changes a toggle's value, switches off its group mates and then runs its actions. Click goes
 * through SetIsOn, so taps and code follow the same path.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/node.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn) return;
    // Stored before any action runs, so an action setting the same value again returns at once.
    isOn = value;
    if (value && group != 0) {
        const Node* root = &Owner();
        while (root->Parent() != nullptr) root = root->Parent();
        // Held as Refs because one mate's action may destroy another.
        std::vector<Ref<Toggle>> mates;
        for (Toggle* t : root->FindParts<Toggle>())
            if (t != this && t->group == group && t->isOn) mates.emplace_back(t);
        for (const Ref<Toggle>& t : mates)
            if (Toggle* mate = t.Get()) mate->SetIsOn(false, notify);
    }
    if (notify) Notify();
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    if (!(isOn && group != 0)) SetIsOn(!isOn, true);
    return true;
}

void Toggle::Notify() {
    // An action may destroy this toggle or change its actions: run a copy.
    const std::vector<Action> toRun = actions_;
    const bool value = isOn;
    for (const Action& action : toRun)
        if (action) action(value);
}

}  // namespace engine
