#pragma once
// A part with code. The engine calls the lifecycle in one documented order each frame:
// fixed steps (FixedStep, OnOverlap, OnContact) → OnStart (once, before the first
// OnUpdate) → OnUpdate → AfterUpdate → render → OnDrawGui. OnCreate runs when the behaviour is
// added (after the whole scene is built when added by a scene builder). OnDestroy runs before
// its node leaves the world.

#include "engine/core/part.h"

namespace engine {

class Collider;

class Behaviour : public Part {
public:
    bool enabled = true;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The defaults note that the class has nothing to do in the phase, so the engine stops
    // calling it there: a board of a thousand cubes pays only for the callbacks it has.
    virtual void OnUpdate() { skipped_ |= 1u << kPhaseUpdate; }
    virtual void AfterUpdate() { skipped_ |= 1u << kPhaseAfterUpdate; }
    virtual void FixedStep() { skipped_ |= 1u << kPhaseFixedStep; }
    virtual void OnDrawGui() { skipped_ |= 1u << kPhaseDrawGui; }
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnDestroy() {}
    virtual void OnOverlap(Collider& /*other*/) {}
    virtual void OnContact(Collider& /*other*/) {}

    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

private:
    friend class Engine;
    enum : unsigned { kPhaseFixedStep, kPhaseUpdate, kPhaseAfterUpdate, kPhaseDrawGui };
    void OnAttached() override;
    // Set by the running engine, which wakes and ticks what it is given; null without one.
    static inline void (*registrar_)(Behaviour&) = nullptr;

    bool created_ = false;
    bool started_ = false;
    unsigned skipped_ = 0;  // phases whose default (empty) callback ran
};

}  // namespace engine
