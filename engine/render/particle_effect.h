// A particle effect: camera-facing billboards that rise from the object, fade and grow.
//
// Playing and emitting are separate switches: new particles appear only while both are on.
// stop() ends the playing; live particles fade out on their own. The simulation runs in the
// component's frame tick in game time, so the null renderer sees the same particles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Particle {
    Vector3 position;  // world
    Vector3 velocity;  // metres per second
    float age = 0;
    float lifetime = 1;
    float size = 0.3f;
};

class ParticleEffect : public Component {
public:
    Color startColor = Color::white();  // alpha fades to 0 over a particle's life
    float rate = 20;                    // particles per second while emitting
    float lifetime = 1;                 // seconds
    float speed = 2;                    // metres per second along the emit direction
    float size = 0.3f;                  // metres across at birth
    float endSize = 2;                  // size multiplier at the end of its life
    float spread = 25;                  // cone half-angle, degrees
    Vector3 direction = Vector3::up();  // in the object's own axes
    Vector3 gravity = Vector3::zero();  // metres per second², world
    float drag = 1;                     // fraction of speed lost per second
    int maxParticles = 200;
    bool additive = false;  // glowing sparks instead of smoke and dust
    bool playOnStart = true;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    void setEmitting(bool emitting) { emitting_ = emitting; }
    bool isEmitting() const { return emitting_; }
    // Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    void emit(int count);
    void clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds (the frame tick calls it).
    void simulate(float dt);
    // The colour of a particle now (start colour, fading).
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;

private:
    float random01();
    std::vector<Particle> particles_;
    float owed_ = 0;  // fractional particles carried to the next tick
    bool playing_ = false;
    bool emitting_ = true;
    std::uint32_t seed_ = 0;
};

}  // namespace engine
