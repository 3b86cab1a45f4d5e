/*
 * Moves particles on the CPU: a frame tick ages and moves the live ones, drops those past their
 * lifetime, then emits the new ones owed for the time gone by. Positions are in the world, so
 * particles already born do not follow the emitter. The renderer finds the effect through its
 * registry, reads the particle list and asks for the current colour and size, which are worked out
 * from a particle's age.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
// Effects draw their own random numbers so that looks never shift the game's random sequence.
std::uint32_t nextSeed = 0x9e3779b9u;
}  // namespace

void ParticleEffect::play() { playing_ = true; }

void ParticleEffect::stop() {
    playing_ = false;
    owed_ = 0;
}

// A xorshift generator seeded on first use. A zero state would stay zero for good, hence the
// seed's lowest bit is set; 24 bits over 2^24 give 0 up to but not including 1.
float ParticleEffect::random01() {
    if (seed_ == 0) {
        nextSeed = nextSeed * 1664525u + 1013904223u;
        seed_ = nextSeed | 1u;
    }
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleEffect::emit(int count) {
    if (count <= 0 || !object().activeInHierarchy()) return;
    // From where the emitter is drawn: a trail from a moving body leaves it where it is seen.
    Vector3 origin = object().drawnPosition();
    Quaternion rot = object().drawnRotation();
    Vector3 axis = (rot * direction).normalized();
    if (axis.sqrLength() == 0) axis = Vector3::up();
    // Any two directions across the axis.
    Vector3 side = std::fabs(axis.y) < 0.9f ? cross(axis, Vector3::up()).normalized() : Vector3::right();
    Vector3 side2 = cross(axis, side);
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles_.size()) >= maxParticles) {
            // Room for the new one: the oldest goes.
            auto oldest = std::max_element(
                particles_.begin(), particles_.end(),
                [](const Particle& a, const Particle& b) { return a.age / a.lifetime < b.age / b.lifetime; });
            // With maxParticles at 0 there is nothing to remove, so nothing is emitted.
            if (oldest == particles_.end()) return;
            particles_.erase(oldest);
        }
        float a = random01() * 2 * kPi;
        // The square root spreads directions evenly over the cone's disc instead of crowding its
        // middle; 25 degrees gives offsets up to about 0.47.
        float r = std::tan(clamp(spread, 0.0f, 89.0f) * kDeg2Rad) * std::sqrt(random01());
        Vector3 dir = (axis + side * (r * std::cos(a)) + side2 * (r * std::sin(a))).normalized();
        Particle p;
        p.position = origin;
        p.velocity = dir * (speed * (0.75f + 0.5f * random01()));
        p.lifetime = std::max(0.01f, lifetime * (0.8f + 0.4f * random01()));
        p.size = size * (0.8f + 0.4f * random01());
        particles_.push_back(p);
    }
}

void ParticleEffect::simulate(float dt) {
    if (dt <= 0) return;
    // Floored at zero so that a long tick with strong drag stops a particle rather than reversing
    // it.
    float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && emitting_ && rate > 0) {
        // At 20 per second and ticks of 0.02 s, 0.4 is owed per tick: the third tick emits one and
        // carries 0.2.
        owed_ += rate * dt;
        int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        emit(n);
    }
}

Color ParticleEffect::colorOf(const Particle& p) const {
    float t = clamp01(p.age / p.lifetime);
    // Quick fade in, long fade out: soft puffs rather than popping squares.
    float alpha = std::min(1.0f, t * 8) * (1 - t) * (1 - t);
    Color c = startColor;
    c.a *= alpha;
    return c;
}

float ParticleEffect::sizeOf(const Particle& p) const { return p.size * lerp(1.0f, endSize, p.age / p.lifetime); }

void ParticleEffect::onEnable() {
    if (auto* r = engine().system<Renderer>()) r->registry().add(this);
}

void ParticleEffect::onDisable() {
    if (auto* r = engine().system<Renderer>()) r->registry().remove(this);
}

void ParticleEffect::onStart() {
    if (playOnStart) play();
}

void ParticleEffect::onFrame() { simulate(engine().time().deltaTime); }

}  // namespace engine
