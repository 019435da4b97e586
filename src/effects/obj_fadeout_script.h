#pragma once
// Fades a sprite by a per-frame factor after a delay, for its life time; the object is removed
// once delay and life time are over (at the end of the first frame with the default values).

#include "platform/core/behaviour.h"

namespace engine {
class SpriteRenderer;
}

class ObjFadeoutScript : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    float Speed = 0.0f;  // fade factor per frame
    float LifeTime = -1.0f;
    float DelayTime = 0.5f;

private:
    engine::SpriteRenderer* sprite_ = nullptr;
};
