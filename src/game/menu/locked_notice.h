#pragma once
// The answer to a tap on a locked level, the same in the grid and the pickers: the tapped widget
// wiggles and a line says which level opens the way; the line clears itself after a while.

#include "engine/core/ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class LockedNotice {
public:
    static constexpr float kSeconds = 2.5f;

    /// Where the line is written (optional).
    engine::Ref<engine::Text> line;

    /// Level `level` (0-based) was tapped while levels up to `openLimit` are open; `tapped` (may
    /// be null) wiggles.
    void Show(int level, int openLimit, engine::Node* tapped);
    /// Counts the line's time down; empties it when the time is over.
    void Update(float dt);
    bool Showing() const { return left_ > 0.0f; }

private:
    float left_ = 0.0f;
};
