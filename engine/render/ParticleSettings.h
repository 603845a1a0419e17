#pragma once
// What a particle emitter releases and how its particles move and look; the presets are named settings.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

/// How the front end draws one particle.
enum class ParticleSprite {
    Soft,  ///< a soft round puff that covers what is behind it (smoke, dust, spray)
    Glow,  ///< a soft round light that adds to what is behind it (flame, sparkle)
    Spark, ///< a bright streak stretched along the particle's motion
    Flake, ///< a small tumbling square, solid (confetti, debris)
};

/// Every tunable of an emitter. Units: s, m, m/s, degrees; sizes are sprite widths.
struct ParticleSettings {
    float rate = 20;                   ///< particles per second while emitting
    int burst = 0;                     ///< particles released at once by Play and Burst
    float lifetime = 1;                ///< s a particle lives
    float lifetimeJitter = 0.25f;      ///< 0..1: each particle lives up to this fraction shorter
    Vec3 direction{0, 1, 0};           ///< the way particles set off, in the emitter's axes
    float speed = 2;                   ///< m/s at release
    float speedJitter = 0.3f;          ///< 0..1: each particle is up to this fraction slower
    float spread = 25;                 ///< degrees, half-angle of the cone around direction (180: every way)
    float radius = 0.1f;               ///< m, particles start anywhere within this sphere around the emitter
    float inheritVelocity = 0;         ///< 0..1: the share of the emitter's own motion that particles keep
    float sizeStart = 0.3f;            ///< m at release
    float sizeEnd = 0.8f;              ///< m at the end of life
    Colour colourStart{1, 1, 1, 0.8f}; ///< at release (alpha: how much it covers, or adds for glows)
    Colour colourEnd{1, 1, 1, 0};      ///< at the end of life
    float hueJitter = 0;               ///< 0..1: each particle's hue is turned by up to this share of the colour wheel
    float gravity = 0;                 ///< times 9.81 m/s² downward; negative rises (smoke, flame)
    float drag = 0;                    ///< 1/s, how fast particles lose speed in the air
    float spin = 0;                    ///< degrees/s at most, each particle's own turn (either way)
    bool worldSpace = true;            ///< particles stay where released; false: they move with the emitter
    ParticleSprite sprite = ParticleSprite::Soft;
    int maxParticles = 200; ///< live particles at most; more are not released
};

/// A named settings set: tyre smoke, dust, sparks, NOS flame, water splash, coin sparkle, confetti.
struct ParticlePreset {
    std::string_view name;
    ParticleSettings settings;
};

std::span<const ParticlePreset> particlePresets();
const ParticlePreset* findParticlePreset(std::string_view name);
/// Every preset's name, comma-separated, for messages.
const std::string& particlePresetNames();

std::optional<ParticleSprite> particleSpriteFromName(std::string_view name);
std::string_view particleSpriteName(ParticleSprite sprite);
/// "soft, glow, spark, flake".
const char* particleSpriteNames();

} // namespace engine
