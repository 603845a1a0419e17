#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace engine {

struct FieldProblem;

/// One live particle, in world space or in the emitter's own axes (see ParticleSettings::worldSpace).
struct Particle {
    Vec3 position{0};   ///< m
    Vec3 velocity{0};   ///< m/s
    float age = 0;      ///< s since release
    float life = 1;     ///< s it lives in all
    float angle = 0;    ///< rad, the sprite's turn
    float spinRate = 0; ///< rad/s
    float scale = 1;    ///< its own size factor
    float hue = 0;      ///< turns of the colour wheel it is shifted by
};

/// Releases and moves particles: a steady stream (rate) while emitting, and bursts on request. The model
/// runs in every run, headless too, in game time (slow motion slows it); the front end draws what it holds.
/// Its random numbers are its own, seeded from `seed` (or its object's path), so runs repeat exactly and
/// particles never change the game's other random draws.
///
/// Start from a preset: naming one sets every setting to the preset's values, so name it before the
/// fields it should change ({"preset": "dust", "rate": 40}).
class ParticleEmitter : public Component, public ParticleSettings {
public:
    bool emitting = true;       ///< releasing `rate` particles a second (from the start, when set in the scene)
    int seed = 0;               ///< its random numbers' seed; 0 takes one from the object's path
    bool burstOnEnable = false; ///< releases a burst each time it comes into play (its object shown)

    const std::string& preset() const { return m_preset; }
    /// Applies a preset's settings (an unknown name changes nothing; a scene file reports it).
    void setPreset(std::string name);
    std::string spriteName() const { return std::string(particleSpriteName(sprite)); }
    void setSpriteName(std::string name);

    /// Starts emitting and releases a burst.
    void play();
    /// Stops emitting; live particles live on.
    void stop();
    /// Releases `burst` particles now.
    void burstNow();
    /// Releases `count` particles now (up to maxParticles in all). Ignored while inactive or disabled.
    void emit(int count);
    /// Removes every live particle.
    void clear() { m_particles.clear(); }
    /// Moves the emitter's object there at once: a jump, not motion its particles should inherit.
    void placeAt(const Vec3& worldPosition);

    const std::vector<Particle>& particles() const { return m_particles; }
    /// A particle's colour now: over its life from colourStart to colourEnd, faded in and out at the ends.
    Colour colourOf(const Particle& p) const;
    /// A particle's width now (m).
    float sizeOf(const Particle& p) const;

    static void reflect(TypeBuilder<ParticleEmitter>& t);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override { clear(); }
    void onUpdate() override;

private:
    std::vector<FieldProblem> validate() const;
    float random();
    void advance(float dt);
    void release(int count, float dt, float spreadOverFrame);
    Particle make(const Vec3& at, const Quat& rotation);

    std::vector<Particle> m_particles;
    std::string m_preset;
    std::string m_badSprite; ///< an unknown sprite name a scene gave, for its error
    float m_owed = 0;        ///< fractional particles the rate owes
    std::uint64_t m_random = 0;
    Vec3 m_lastPosition{0};
    Vec3 m_velocity{0};
    bool m_hasLastPosition = false;
};

} // namespace engine
