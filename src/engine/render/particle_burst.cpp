/*
 * Emits bursts of particles and moves, fades and removes them as they age. Play appends to the
 * live list, OnUpdate passes the frame time to Simulate, and Simulate drops those whose time is
 * up. Lifetime, end values and gravity are read at every step, so changing them also affects
 * particles in flight.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/redraw.h"
#include "engine/scene/node.h"

namespace engine {
namespace {
// Uniform on the unit sphere: uniform height and uniform angle around it.
Vector3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * Scalar::kPi);
    // The radius of the circle at height z, for example 0.8 at z = 0.6. The max keeps a rounding
    // error from giving sqrt a negative number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

void ParticleBurst::Play() {
    // Written as !(x > 0) so that NaN fails too.
    if (!(lifetime > 0.0f) || !std::isfinite(lifetime) || !std::isfinite(speed)) {
        Log::Warning("render", "ParticleBurst on " + Owner().Name() + ": lifetime must be positive and speed finite");
        return;
    }
    int n = count;
    if (n > kMaxCount) {
        Log::Warning("render", "ParticleBurst on " + Owner().Name() + ": " + std::to_string(n) +
                                   " particles clamped to " + std::to_string(kMaxCount));
        n = kMaxCount;
    }
    if (n <= 0) return;
    const Vector3 origin = GetTransform().Position();
    // Limited to 1 so the speed factor stays within 0..2 and cannot reverse a direction; speed 3
    // with variation 0.25 gives 2.25 to 3.75.
    const float variation = Scalar::Clamp01(speedVariation);
    particles_.reserve(particles_.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = RandomDirection() * (speed * (1.0f + Random::Range(-variation, variation)));
        p.color = startColor;
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleBurst::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new velocity already moves the particle in this
        // step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // With lifetime 1 and age 0.25, a size going from 0.2 to 0 is 0.15.
        const float t = lifetime > 0.0f ? Scalar::Clamp01(p.age / lifetime) : 1.0f;
        p.color = startColor + (endColor - startColor) * t;
        p.size = Scalar::Lerp(startSize, endSize, t);
    }
    std::erase_if(particles_, [this](const Particle& p) { return !(p.age < lifetime); });
}

void ParticleBurst::OnStart() {
    if (playOnStart) Play();
}

void ParticleBurst::OnUpdate() {
    // Read before Simulate, which may empty the list.
    const bool alive = IsAlive();
    Simulate(FrameClock::frameTime);
    if (alive) Redraw::Animate();  // the frame the last particle goes is drawn too
}

}  // namespace engine
