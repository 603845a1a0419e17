/*
 * Simulates an emitter's particles. Each update measures the emitter's own velocity, ages and
 * moves the live particles, then releases the new ones that the rate owes. Bursts come in through
 * emit, and both routes end in release, which holds the count to maxParticles and has make draw
 * each particle's random values. colourOf and sizeOf work out a particle's look from its age and
 * store nothing. Disabling the component drops the live particles.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f; ///< m/s²
constexpr float kTwoPi = 6.2831853f;

// The seed comes from a fixed formula rather than std::hash, whose results may differ between
// standard libraries.
std::uint64_t hashText(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

/// A unit vector within `spreadDegrees` of `axis`, spread evenly over that cap of the sphere.
Vec3 inCone(const Vec3& axis, float spreadDegrees, float u, float v) {
    // Picking the cosine evenly, not the angle, gives equal areas equal chances. At 60 degrees
    // cosMax is 0.5, so u = 0.5 gives a cosine of 0.75; at 180 degrees the cosine runs from 1 to
    // -1, the whole sphere.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
    const float cosTheta = 1 - u * (1 - cosMax);
    // Rounding can take the difference just below zero, where the square root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = kTwoPi * v;
    // The cross product with up shrinks to nothing as the axis nears vertical and could not be
    // normalised, so a fixed side is used there.
    const Vec3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, kUp)) : kRight;
    const Vec3 other = glm::cross(axis, side);
    return axis * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
}

/// Turns a colour about the grey axis by `turns` of the colour wheel, keeping its brightness.
Vec3 turnHue(const Vec3& c, float turns) {
    // Rotates the colour as a vector about (1, 1, 1) by Rodrigues' formula. A third of a turn
    // takes pure red (1, 0, 0) to pure green (0, 1, 0).
    const float a = turns * kTwoPi, cosA = std::cos(a), sinA = std::sin(a);
    const Vec3 k = Vec3(0.57735027f);
    const Vec3 turned = c * cosA + glm::cross(k, c) * sinA + k * glm::dot(k, c) * (1 - cosA);
    // The rotation can leave the colour range: half a turn of pure red gives a red of -1/3.
    return glm::clamp(turned, Vec3(0), Vec3(1));
}

} // namespace

void ParticleEmitter::reflect(TypeBuilder<ParticleEmitter>& t) {
    t.property("preset", &ParticleEmitter::preset, &ParticleEmitter::setPreset);
    t.field("emitting", &ParticleEmitter::emitting);
    t.field("burstOnEnable", &ParticleEmitter::burstOnEnable);
    t.field("rate", &ParticleEmitter::rate).range(0, 10000);
    t.field("burst", &ParticleEmitter::burst).range(0, 10000);
    t.field("lifetime", &ParticleEmitter::lifetime).range(0.01, 60);
    t.field("lifetimeJitter", &ParticleEmitter::lifetimeJitter).range(0, 1);
    t.field("direction", &ParticleEmitter::direction);
    t.field("speed", &ParticleEmitter::speed).range(0, 1000);
    t.field("speedJitter", &ParticleEmitter::speedJitter).range(0, 1);
    t.field("spread", &ParticleEmitter::spread).range(0, 180);
    t.field("radius", &ParticleEmitter::radius).range(0, 1000);
    t.field("inheritVelocity", &ParticleEmitter::inheritVelocity).range(0, 1);
    t.field("sizeStart", &ParticleEmitter::sizeStart).range(0, 100);
    t.field("sizeEnd", &ParticleEmitter::sizeEnd).range(0, 100);
    t.field("colourStart", &ParticleEmitter::colourStart);
    t.field("colourEnd", &ParticleEmitter::colourEnd);
    t.field("hueJitter", &ParticleEmitter::hueJitter).range(0, 1);
    t.field("gravity", &ParticleEmitter::gravity).range(-100, 100);
    t.field("drag", &ParticleEmitter::drag).range(0, 100);
    t.field("spin", &ParticleEmitter::spin).range(0, 10000);
    t.field("worldSpace", &ParticleEmitter::worldSpace);
    t.property("sprite", &ParticleEmitter::spriteName, &ParticleEmitter::setSpriteName);
    t.field("maxParticles", &ParticleEmitter::maxParticles).range(1, 10000);
    t.field("seed", &ParticleEmitter::seed);
    t.op("play", &ParticleEmitter::play);
    t.op("stop", &ParticleEmitter::stop);
    t.op("burst", &ParticleEmitter::burstNow);
    t.op("emit", &ParticleEmitter::emit);
    t.op("clear", &ParticleEmitter::clear);
    t.validate(&ParticleEmitter::validate);
}

void ParticleEmitter::setPreset(std::string name) {
    m_preset = std::move(name);
    // Assigning through the base class replaces the ParticleSettings part alone; emitting, seed,
    // burstOnEnable and the live particles stay as they are.
    if (const ParticlePreset* p = findParticlePreset(m_preset)) static_cast<ParticleSettings&>(*this) = p->settings;
}

// An unknown name leaves the current sprite in use and is kept for validate to report; a known one
// clears that earlier error.
void ParticleEmitter::setSpriteName(std::string name) {
    const auto kind = particleSpriteFromName(name);
    m_badSprite = kind ? std::string() : std::move(name);
    if (kind) sprite = *kind;
}

std::vector<FieldProblem> ParticleEmitter::validate() const {
    std::vector<FieldProblem> problems;
    if (!m_preset.empty() && !findParticlePreset(m_preset))
        problems.push_back({"preset", "unknown preset '" + m_preset + "' (" + particlePresetNames() + ")"});
    if (!m_badSprite.empty())
        problems.push_back({"sprite", "unknown sprite '" + m_badSprite + "' (" + particleSpriteNames() + ")"});
    return problems;
}

void ParticleEmitter::onCreate() {
    m_random = seed != 0 ? static_cast<std::uint64_t>(seed) : hashText(gameObject().path());
    // A xorshift state of zero would stay zero for good.
    if (m_random == 0) m_random = 1;
}

float ParticleEmitter::random() {
    m_random ^= m_random >> 12; // xorshift64*: small, fast and the same on every machine
    m_random ^= m_random << 25;
    m_random ^= m_random >> 27;
    // Keeps the top 24 bits, as many as a float holds exactly, so the result is at least 0 and
    // below 1.
    return static_cast<float>((m_random * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleEmitter::onEnable() {
    // Without this, a move made while disabled would count as motion in the next update and
    // stretch its stream along the jump.
    m_hasLastPosition = false;
    if (burstOnEnable) burstNow();
}

void ParticleEmitter::play() {
    emitting = true;
    burstNow();
}

void ParticleEmitter::stop() { emitting = false; }

void ParticleEmitter::burstNow() { emit(burst); }

// Clearing the velocity as well means that a burst released straight afterwards inherits nothing
// from before the jump.
void ParticleEmitter::placeAt(const Vec3& worldPosition) {
    gameObject().setPosition(worldPosition);
    m_hasLastPosition = false;
    m_velocity = Vec3(0);
}

void ParticleEmitter::emit(int count) {
    if (!isActiveAndEnabled() || count <= 0) return;
    // With no frame to spread over, the particles all start at the emitter's present place with
    // age 0.
    release(count, 0, 0);
}

Particle ParticleEmitter::make(const Vec3& at, const Quat& rotation) {
    Particle p;
    // Volume grows with the cube of the distance, so the cube root fills the sphere evenly: a draw
    // of 0.125 lands at half the radius.
    const Vec3 offset = inCone(kUp, 180, random(), random()) * (radius * std::cbrt(random()));
    // A direction of zero length cannot be normalised, so it counts as up.
    const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : kUp;
    const Vec3 velocity = inCone(axis, spread, random(), random()) * speed * (1 - speedJitter * random());
    // World-space particles leave in the emitter's axes as they were at release; local ones keep its axes.
    p.position = at + (worldSpace ? rotation * offset : offset);
    p.velocity = worldSpace ? rotation * velocity + m_velocity * inheritVelocity : velocity;
    // The floor keeps life above zero, which colourOf and sizeOf divide by, even with a jitter of
    // 1.
    p.life = std::max(0.01f, lifetime * (1 - lifetimeJitter * random()));
    p.angle = kTwoPi * random();
    p.spinRate = glm::radians(spin) * (2 * random() - 1);
    p.scale = 0.75f + 0.5f * random();
    // Centred on zero: a jitter of 1 turns the hue by up to half the wheel either way, which
    // reaches all of it.
    p.hue = hueJitter * (random() - 0.5f);
    return p;
}

void ParticleEmitter::release(int count, float dt, float spreadOverFrame) {
    const Quat rotation = gameObject().rotation();
    const Vec3 here = gameObject().position();
    const Vec3 from = m_hasLastPosition ? m_lastPosition : here;
    // maxParticles can be lowered below the number already alive, which would make the room
    // negative.
    const int room = std::max(0, maxParticles - static_cast<int>(m_particles.size()));
    count = std::min(count, room);
    if (m_particles.capacity() < static_cast<size_t>(maxParticles))
        m_particles.reserve(static_cast<size_t>(maxParticles));
    for (int i = 0; i < count; ++i) {
        // A stream released over a frame starts along the path the emitter took, each one as old as it
        // would be had it left on time, so a fast emitter leaves a trail rather than clumps.
        const float f = spreadOverFrame > 0 ? static_cast<float>(i + 1) / static_cast<float>(count) : 1;
        const Vec3 at = worldSpace ? glm::mix(from, here, f) : Vec3(0);
        Particle p = make(at, rotation);
        // With 4 particles over a 0.02 s frame, f runs 0.25, 0.5, 0.75, 1 and the ages are 0.015,
        // 0.01, 0.005 and 0 s.
        p.age = (1 - f) * dt * spreadOverFrame;
        // Covers the distance flown since the particle's due time, leaving out gravity and drag
        // for that part of a frame.
        p.position += p.velocity * p.age;
        m_particles.push_back(p);
    }
}

void ParticleEmitter::advance(float dt) {
    // Local particles move in the emitter's axes, so world down is turned into them; otherwise a
    // tilted emitter would tilt its gravity.
    const Vec3 down = worldSpace ? -kUp : glm::inverse(gameObject().rotation()) * -kUp;
    const Vec3 pull = down * (gravity * kGravity * dt);
    // Stops at zero so that strong drag over a long step halts a particle instead of reversing it:
    // drag 100 over 0.02 s would give -1.
    const float keep = std::max(0.0f, 1 - drag * dt);
    // The index stays put after a removal, because the particle moved into that slot has yet to be
    // advanced.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = m_particles.back(); // order does not matter: the front end sorts what it draws
            m_particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spinRate * dt;
        ++i;
    }
}

void ParticleEmitter::onUpdate() {
    const float dt = world().time().deltaTime();
    const Vec3 here = gameObject().position();
    if (m_hasLastPosition && dt > 0) m_velocity = (here - m_lastPosition) / dt;
    // Moving comes before releasing, so new particles are not aged by a frame that release has
    // already allowed for.
    if (dt > 0) advance(dt);
    if (emitting && rate > 0 && dt > 0) {
        // The fraction is carried over: a rate of 90 at 0.016 s owes 1.44, so one is released and
        // 0.44 waits for the next frame.
        m_owed += rate * dt;
        const int count = static_cast<int>(m_owed);
        m_owed -= static_cast<float>(count);
        if (count > 0) release(count, dt, 1);
    }
    // Stored after release, which needs the previous position as the start of the trail.
    m_lastPosition = here;
    m_hasLastPosition = true;
}

Colour ParticleEmitter::colourOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    const Colour& a = colourStart;
    const Colour& b = colourEnd;
    Vec3 rgb = glm::mix(Vec3(a.r, a.g, a.b), Vec3(b.r, b.g, b.b), t);
    if (p.hue != 0) rgb = turnHue(rgb, p.hue);
    // Fades in over the first 6% of life and out over the last 20%: the factor is 0.5 at t = 0.03
    // and again at t = 0.9.
    const float fade = std::min(1.0f, t / 0.06f) * std::min(1.0f, (1 - t) / 0.2f);
    return Colour{rgb.x, rgb.y, rgb.z, (a.a + (b.a - a.a) * t) * fade};
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    return (sizeStart + (sizeEnd - sizeStart) * t) * p.scale;
}

} // namespace engine
