/*
 * Holds the built-in emitter presets and the text names of the sprite kinds, with the lookups that
 * scene loading and error messages use. Presets are found by exact name through the helpers of
 * NamedTable.h, and an emitter copies the settings of the one it finds. Sprite names convert both
 * ways through one small table. The lookups change nothing, and what they return refers to data
 * that lasts as long as the program, so callers may keep it.
 */
#include "engine/render/ParticleSettings.h"

#include <array>

#include "engine/render/NamedTable.h"

namespace engine {
namespace {

using S = ParticleSprite;

// A field left out keeps its default from ParticleSettings, so changing a default there also
// changes the presets that omit it. Designated initialisers must follow the order in which the
// struct declares its fields. A rate of 0, as in splash and confetti, releases particles by bursts
// alone, while a preset without a burst adds nothing at once on play. maxParticles has to leave
// room for rate times lifetime plus any burst: tyre_smoke keeps at most about 30 × 1.6 = 48 alive
// from its stream, well under 160.
const std::array kPresets{
    ParticlePreset{"tyre_smoke",
                   {.rate = 30,
                    .lifetime = 1.6f,
                    .speed = 1.2f,
                    .spread = 60,
                    .radius = 0.2f,
                    .inheritVelocity = 0.2f,
                    .sizeStart = 0.4f,
                    .sizeEnd = 2.4f,
                    .colourStart = {0.86f, 0.86f, 0.86f, 0.5f},
                    .colourEnd = {0.92f, 0.92f, 0.92f, 0},
                    .gravity = -0.03f,
                    .drag = 1.5f,
                    .spin = 40,
                    .sprite = S::Soft,
                    .maxParticles = 160}},
    ParticlePreset{"dust",
                   {.rate = 25,
                    .lifetime = 1.2f,
                    .speed = 1.5f,
                    .spread = 50,
                    .radius = 0.3f,
                    .inheritVelocity = 0.3f,
                    .sizeStart = 0.3f,
                    .sizeEnd = 1.8f,
                    .colourStart = {0.68f, 0.56f, 0.4f, 0.6f},
                    .colourEnd = {0.74f, 0.64f, 0.5f, 0},
                    .gravity = 0.05f,
                    .drag = 2,
                    .spin = 30,
                    .sprite = S::Soft,
                    .maxParticles = 160}},
    ParticlePreset{"sparks",
                   {.rate = 60,
                    .burst = 20,
                    .lifetime = 0.5f,
                    .lifetimeJitter = 0.5f,
                    .speed = 6,
                    .speedJitter = 0.5f,
                    .spread = 70,
                    .radius = 0.05f,
                    .inheritVelocity = 0.5f,
                    .sizeStart = 0.07f,
                    .sizeEnd = 0.03f,
                    .colourStart = {1, 0.85f, 0.45f, 1},
                    .colourEnd = {1, 0.35f, 0.05f, 0.6f},
                    .gravity = 1,
                    .drag = 0.5f,
                    .sprite = S::Spark,
                    .maxParticles = 200}},
    ParticlePreset{"nos_flame",
                   {.rate = 90,
                    .lifetime = 0.25f,
                    .lifetimeJitter = 0.3f,
                    .direction = {0, 0, -1},
                    .speed = 7,
                    .spread = 6,
                    .radius = 0.04f,
                    .sizeStart = 0.3f,
                    .sizeEnd = 0.08f,
                    .colourStart = {0.45f, 0.65f, 1, 0.9f},
                    .colourEnd = {1, 0.45f, 0.15f, 0.2f},
                    .gravity = -0.1f,
                    .worldSpace = false,
                    .sprite = S::Glow,
                    .maxParticles = 80}},
    ParticlePreset{"splash",
                   {.rate = 0,
                    .burst = 60,
                    .lifetime = 1.1f,
                    .lifetimeJitter = 0.4f,
                    .speed = 6,
                    .speedJitter = 0.5f,
                    .spread = 35,
                    .radius = 0.8f,
                    .sizeStart = 0.35f,
                    .sizeEnd = 1,
                    .colourStart = {0.86f, 0.94f, 1, 0.8f},
                    .colourEnd = {0.92f, 0.97f, 1, 0.1f},
                    .gravity = 1,
                    .drag = 0.4f,
                    .sprite = S::Soft,
                    .maxParticles = 120}},
    ParticlePreset{"coin_sparkle",
                   {.rate = 6,
                    .burst = 12,
                    .lifetime = 0.7f,
                    .speed = 0.6f,
                    .spread = 180,
                    .radius = 0.5f,
                    .sizeStart = 0.3f,
                    .sizeEnd = 0.02f,
                    .colourStart = {1, 0.93f, 0.55f, 1},
                    .colourEnd = {1, 0.8f, 0.3f, 0.3f},
                    .gravity = -0.05f,
                    .spin = 180,
                    .sprite = S::Glow,
                    .maxParticles = 40}},
    ParticlePreset{"confetti",
                   {.rate = 0,
                    .burst = 120,
                    .lifetime = 3,
                    .lifetimeJitter = 0.3f,
                    .speed = 9,
                    .speedJitter = 0.4f,
                    .spread = 35,
                    .radius = 0.5f,
                    .sizeStart = 0.3f,
                    .sizeEnd = 0.3f,
                    .colourStart = {1, 0.3f, 0.3f, 1},
                    .colourEnd = {1, 0.3f, 0.3f, 1},
                    .hueJitter = 1,
                    .gravity = 0.35f,
                    .drag = 1.2f,
                    .spin = 360,
                    .sprite = S::Flake,
                    .maxParticles = 300}},
};

// Serves both directions of the name lookup. A new sprite kind needs a row here and its name in
// particleSpriteNames, which is written out by hand.
constexpr std::array<std::pair<std::string_view, ParticleSprite>, 4> kSprites{{
    {"soft", S::Soft},
    {"glow", S::Glow},
    {"spark", S::Spark},
    {"flake", S::Flake},
}};

} // namespace

// A view of the table, not a copy, so pointers to its entries stay valid.
std::span<const ParticlePreset> particlePresets() { return kPresets; }

// Null for an unknown name, which setPreset takes as leaving the settings alone and validate as a
// problem to report. The match is exact, so case counts.
const ParticlePreset* findParticlePreset(std::string_view name) { return findNamed(particlePresets(), name); }

const std::string& particlePresetNames() {
    // Joined on the first call and kept, so later calls return the same string without building it
    // again.
    static const std::string names = namesOf(particlePresets());
    return names;
}

// An empty result, rather than a default kind, lets setSpriteName tell a wrong name from "soft"
// and keep the sprite it had.
std::optional<ParticleSprite> particleSpriteFromName(std::string_view name) {
    for (auto& [n, sprite] : kSprites)
        if (n == name) return sprite;
    return std::nullopt;
}

std::string_view particleSpriteName(ParticleSprite sprite) {
    for (auto& [n, s] : kSprites)
        if (s == sprite) return n;
    // Reached for a value that has no row in the table; the name matches the default sprite of
    // ParticleSettings.
    return "soft";
}

const char* particleSpriteNames() { return "soft, glow, spark, flake"; }

} // namespace engine
