#pragma once
// Rise-and-fade of a UI widget: waits in state 0, restarts from its place in state 1, rises and
// fades in state 2 and removes its object when the move time is over. The image and text
// faders differ only in the widget whose colour fades and where the starting colour comes from.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class MoveUpFadeoutScript : public engine::Behaviour {
public:
    void Update() override;

    engine::Vector3 NewPosition{0.0f};
    engine::Vector3 OrgPosition{0.0f};
    float Speed = 80.0f;
    float ColorSpeed;
    float OffsetY = 200.0f;
    float MoveTime = 2.0f;
    float DelayTime = 0.75f;
    int StartFlag = 0;  ///< 0 waiting, 1 restart, 2 running

protected:
    explicit MoveUpFadeoutScript(float colorSpeed) : ColorSpeed(colorSpeed) {}
    /// The colour that fades, or nullptr when the object has no such widget.
    virtual engine::Vector4* WidgetColor() = 0;
    /// Takes the starting place; the subclass's Start calls it once it has its widget.
    void TakeStartPlace();

    engine::Vector4 OrgClr{1.0f};
};
