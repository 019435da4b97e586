#pragma once
// A one-shot burst of particles (match sparkles, shockwaves). Play() emits `count` particles from the
// node's world position in random directions (engine::Random, so a seeded run repeats exactly); each
// frame's OnUpdate moves and ages them in world space, and removes them when their lifetime is over.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace engine {

class ParticleBurst : public Behaviour {
public:
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        Vector4 color{1.0f};
        float size = 0.0f;
        float age = 0.0f;  ///< seconds since emission
    };

    /// Largest burst; more is clamped (with a warning).
    static constexpr int kMaxCount = 10000;

    int count = 20;
    /// Seconds each particle lives.
    float lifetime = 1.0f;
    /// World units per second at emission.
    float speed = 3.0f;
    /// Each particle's speed is speed * (1 ± up to this fraction).
    float speedVariation = 0.0f;
    /// Colour at birth, blended to endColor over the lifetime.
    Vector4 startColor{1.0f};
    Vector4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// World size at birth, blended to endSize.
    float startSize = 0.2f;
    float endSize = 0.0f;
    /// Acceleration, world units per second squared.
    Vector3 gravity{0.0f};
    /// Plays once when the behaviour starts (objects built from a template that burst as they appear).
    bool playOnStart = false;

    /// Emits a new burst (adding to any particles still alive). Bad settings log and emit nothing.
    void Play();
    /// Removes every particle.
    void Clear() { particles_.clear(); }

    const std::vector<Particle>& Particles() const { return particles_; }
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    bool IsAlive() const { return !particles_.empty(); }

    /// Advances the particles by `dt` seconds (OnUpdate calls it with the frame's scaled time).
    void Simulate(float dt);

    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<Particle> particles_;
};

}  // namespace engine
