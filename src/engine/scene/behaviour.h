#pragma once
// Scripted component. The engine calls the lifecycle in one documented order each frame:
// fixed steps (FixedUpdate, OnTriggerStay, OnCollisionEnter) → Start (once, before the first
// Update) → Update → LateUpdate → render → OnGUI. Awake runs when the behaviour is added
// (after the whole scene is built when added by a scene builder). OnDestroy runs before the
// object leaves the world.

#include "engine/core/component.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    bool enabled = true;

    virtual void Awake() {}
    virtual void Start() {}
    // The defaults note that the class has nothing to do in the phase, so the engine stops
    // calling it there: a board of a thousand cubes pays only for the callbacks it has.
    virtual void Update() { skipped_ |= 1u << kPhaseUpdate; }
    virtual void LateUpdate() { skipped_ |= 1u << kPhaseLateUpdate; }
    virtual void FixedUpdate() { skipped_ |= 1u << kPhaseFixedUpdate; }
    virtual void OnGUI() { skipped_ |= 1u << kPhaseOnGUI; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

private:
    friend class Engine;
    enum : unsigned { kPhaseFixedUpdate, kPhaseUpdate, kPhaseLateUpdate, kPhaseOnGUI };
    void OnAttached() override;
    // Set by the running engine, which wakes and ticks what it is given; null without one.
    static inline void (*registrar_)(Behaviour&) = nullptr;

    bool awoken_ = false;
    bool started_ = false;
    unsigned skipped_ = 0;  // phases whose default (empty) callback ran
};

}  // namespace engine
