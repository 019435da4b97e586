#pragma once
// An on/off UI widget. A change of value sends its bindings with the new value as an int (0 or 1), or
// with the binding's own argument when it has one. Toggles with the same non-zero group under the
// same root object are exclusive: turning one on turns the others off, and tapping the one that is on
// leaves it on.

#include "platform/ui/tappable.h"

namespace engine {

class Toggle : public Tappable {
public:
    /// Current value. Writing it directly changes it without notifying (and without the group).
    bool isOn = false;
    /// 0: no group.
    int group = 0;

    /// Sets the value; when it changes and `notify` is set, sends the bindings. Turning on a grouped
    /// toggle turns its group mates off (notifying them likewise).
    void SetIsOn(bool value, bool notify = true);
    /// A tap: flips the value (a grouped toggle that is on stays on). False when not interactable.
    bool Click();

private:
    void Notify();
};

}  // namespace engine
