#pragma once
// The level message in 3D text: on request shows the message text, sinks it 5 units, holds it
// and brings it back up, all within 2.75 s.

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

namespace engine {
class TextMesh;
}

class LevelMessage : public engine::Behaviour {
public:
    explicit LevelMessage(GameContext& context) : context_(context) {}

    engine::NodeRef messageObject;
    engine::Ref<engine::TextMesh> messageText;
    int step = 0;
    float waitTime = 0.0f;
    engine::Vector3 destination{0.0f};

    void OnStart() override;
    void OnUpdate() override;
    /// Slides on towards `to`, for a second, then goes to `nextStep`.
    void NextSlide(const engine::Vector3& to, int nextStep);

private:
    GameContext& context_;
};
