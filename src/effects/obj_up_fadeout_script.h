#pragma once
// Sprite that drifts up one unit a second (local) after a delay and, when asked, fades out by a
// per-frame factor; removed once delay and life time are over.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace engine {
class SpriteRenderer;
}

class ObjUpFadeoutScript : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    float Speed = 0.95f;  // fade factor per frame
    float LifeTime = 3.0f;
    float DelayTime = 0.3f;
    bool FadeOutFlag = false;

private:
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::Vector3 NewPosition{0.0f};
    engine::Vector3 OrgPosition{0.0f};
};
