#pragma once
// Base of behaviours that follow a target object: holds the target, the automatic targeting
// of the object tagged "Player", and when the follow step runs.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

class AbstractTargetFollower : public engine::Behaviour {
public:
    enum class UpdateType : int {
        FixedUpdate = 0,   // each fixed physics step, with the fixed step as frame time
        LateUpdate = 1,    // each late frame, with the frame time
        ManualUpdate = 2,  // only when ManualUpdate() is called
    };

    engine::ObjRef m_Target;
    bool m_AutoTargetPlayer = true;
    UpdateType m_UpdateType = UpdateType::FixedUpdate;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    /// Follow step for UpdateType::ManualUpdate; does nothing for the other kinds.
    void ManualUpdate();

    virtual void SetTarget(engine::GameObject* newTarget);
    engine::GameObject* Target() const { return m_Target.Get(); }

protected:
    virtual void FollowTarget(float deltaTime) = 0;

    /// Makes the first active object tagged "Player" the target, if there is one.
    void FindAndTargetPlayer();

private:
    void RunFollowStep(float deltaTime);
    bool NeedsTarget() const;
};
