#pragma once
// Rise-and-fade for a text widget; the same states as the image fader, with a faster fade.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace engine {
class Text;
}

class TextMoveUpFadeoutScript : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Vector3 NewPosition{0.0f};
    engine::Vector3 OrgPosition{0.0f};
    float Speed = 80.0f;
    float ColorSpeed = 0.95f;
    float OffsetY = 200.0f;
    float MoveTime = 2.0f;
    float DelayTime = 0.75f;
    int StartFlag = 0;  ///< 0 waiting, 1 restart, 2 running

private:
    engine::Text* text_ = nullptr;
    engine::Vector4 OrgClr{1.0f};
};
