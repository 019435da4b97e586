/*
 * Changes a toggle's value, turns off its group mates and sends the bindings. A tap goes through
 * SetIsOn too, so the group rule holds for taps and code alike.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/game_object.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn) return;
    // Stored before any mate or handler runs, so a handler that reads isOn sees the new value.
    isOn = value;
    if (value && group != 0) {
        const GameObject* root = &Owner();
        while (root->Parent() != nullptr) root = root->Parent();
        // The mates are gathered as refs before any is turned off: a handler run by one may
        // destroy another, whose Get() is then null.
        std::vector<Ref<Toggle>> mates;
        for (Toggle* t : root->GetComponentsInChildren<Toggle>())
            if (t != this && t->group == group && t->isOn) mates.emplace_back(t);
        for (const Ref<Toggle>& t : mates)
            if (Toggle* mate = t.Get()) mate->SetIsOn(false, notify);
    }
    if (notify) Notify();
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    // In group 2, a tap on the toggle that is on changes nothing, yet still returns true.
    if (!(isOn && group != 0)) SetIsOn(!isOn, true);
    return true;
}

void Toggle::Notify() {
    // Sent from a copy, since a handler may change the bindings during the loop.
    const std::vector<UiBinding> toSend = bindings;
    const int value = isOn ? 1 : 0;
    for (const UiBinding& b : toSend) SendBinding(b, MessageArg(b.argument.value_or(value)));
}

}  // namespace engine
