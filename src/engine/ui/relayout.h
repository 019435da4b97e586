#pragma once
// Lays a tree of widgets out again whenever the screen changes: size, turn or safe-area insets.
// A scene builder creates its widgets once, puts a Relayout on their root and gives it the
// function that places them from the current Screen; it runs when the part starts and before
// the first frame drawn at a new size.

#include <functional>

#include "engine/render/screen.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Relayout : public Behaviour {
public:
    using Arrange = std::function<void()>;

    explicit Relayout(Arrange arrange) : arrange_(std::move(arrange)) {}

    /// Runs the arrangement now (and remembers the screen it was made for).
    void ArrangeNow();

    void OnStart() override { ArrangeNow(); }
    void OnUpdate() override;

private:
    Arrange arrange_;
    int width_ = -1;
    int height_ = -1;
    ScreenInsets insets_{};
};

}  // namespace engine
