#pragma once
// Rise-and-fade for an image widget: waits in state 0, restarts from its place in state 1,
// rises and fades in state 2 and removes its object when the move time is over.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace engine {
class Image;
}

class ImageMoveUpFadeoutScript : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Vector3 NewPosition{0.0f};
    engine::Vector3 OrgPosition{0.0f};
    float Speed = 80.0f;
    float ColorSpeed = 0.98f;
    float OffsetY = 200.0f;
    float MoveTime = 2.0f;
    float DelayTime = 0.75f;
    int StartFlag = 0;  ///< 0 waiting, 1 restart, 2 running

private:
    engine::Image* image_ = nullptr;
    engine::Vector4 OrgClr{1.0f};
};
