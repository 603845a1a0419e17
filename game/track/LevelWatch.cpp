#include "game/track/LevelWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"
#include "physics/Rigidbody.h"

namespace game {

namespace {

constexpr auto kPollEvery = std::chrono::milliseconds(50); ///< real time between looks at the files
constexpr float kOffTrack = 0.5f;                          ///< m past a track's edge where a car no longer stands on it
constexpr float kRootHeight = 1.0f;                        ///< m above the road of a car's root put back on it
constexpr int kTextSize = 18;                              ///< px, the problems on screen

std::string metres(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

/// Whether a car's root at `at` is still over the course: beside its nearest route point, within the
/// track's width and a little above it, or anywhere over a jump (it is flying).
bool stillOnCourse(const LevelRoute& route, const engine::Vec3& at) {
    const RoutePoint* nearest = nullptr;
    for (const RoutePoint& p : route.points)
        if (!nearest || glm::length(p.position - at) < glm::length(nearest->position - at)) nearest = &p;
    if (!nearest) return false;
    if (nearest->air) return true;
    const float across = glm::length(engine::Vec2(at.x - nearest->position.x, at.z - nearest->position.z));
    const float above = at.y - nearest->position.y;
    return across <= nearest->width / 2 + kOffTrack && above > 0 && above < 4;
}

} // namespace

void LevelWatch::reflect(engine::TypeBuilder<LevelWatch>& t) {
    t.inherit<engine::OverlayPainter>();
    t.field("problems", &LevelWatch::problems);
    t.field("rebuilds", &LevelWatch::rebuilds);
    t.op("Poll", &LevelWatch::Poll);
}

void LevelWatch::onUpdate() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPoll < kPollEvery) return;
    m_lastPoll = now;
    Poll();
}

void LevelWatch::Poll() {
    for (engine::Component* c : world().findComponents(typeid(TrackLevel), true)) check(*static_cast<TrackLevel*>(c));
}

void LevelWatch::check(TrackLevel& level) {
    const int before = level.revision();
    TrackLevel::FileCheck found = level.checkFile();
    if (!found.changed) return;
    problems = std::move(found.problems);
    for (const std::string& p : problems) world().log().error("level watch: " + p);
    if (!problems.empty()) return world().log().error("level watch: " + level.file + " not rebuilt; fix it and save");
    if (level.revision() == before || !level.layout()) return;
    ++rebuilds;
    world().log().debug("level watch: rebuilt " + level.file);
    keepCar(*level.layout());
}

// The car stays put where the new course still runs; else it goes to the nearest place a fall puts it back.
void LevelWatch::keepCar(const LevelLayout& layout) {
    engine::GameObject* car = world().findWithTag("Player");
    const LevelRoute& route = layout.route;
    if (!car || route.respawns.empty() || stillOnCourse(route, car->position())) return;
    const RouteRespawn* nearest = nullptr;
    for (const RouteRespawn& r : route.respawns)
        if (!nearest || glm::length(route.points[r.point].position - car->position()) <
                            glm::length(route.points[nearest->point].position - car->position()))
            nearest = &r;
    const RoutePoint& at = route.points[nearest->point];
    const float yaw = std::atan2(at.forward.x, at.forward.z) * 180.0f / 3.14159265f;
    const engine::Vec3 position = at.position + engine::Vec3(0, kRootHeight, 0);
    const engine::Quat rotation = engine::quatFromEulerDegrees({0, yaw, 0});
    if (auto* body = car->getComponent<physics::Rigidbody>()) body->teleport(position, rotation);
    else car->setPositionAndRotation(position, rotation);
    world().log().debug("level watch: the car's spot is gone; put back at line " + std::to_string(nearest->line) +
                        " (" + metres(position.x) + "," + metres(position.y) + "," + metres(position.z) + ")");
}

void LevelWatch::onOverlay(engine::Overlay& overlay) {
    if (problems.empty()) return;
    const int line = kTextSize + 6;
    int y = overlay.height() / 10;
    const auto label = [&](const std::string& text, engine::Colour colour) {
        // A dark copy just below and to the right keeps the text readable over a bright sky.
        overlay.label({{22, y + 2, overlay.width() - 40, line},
                       text,
                       engine::TextAnchor::UpperLeft,
                       kTextSize,
                       {0, 0, 0, 0.85f}});
        overlay.label({{20, y, overlay.width() - 40, line}, text, engine::TextAnchor::UpperLeft, kTextSize, colour});
        y += line;
    };
    label("The level file has problems; the level shown is the last one that read clean:", {1, 0.85f, 0.3f, 1});
    for (const std::string& p : problems) label(p, {1, 0.35f, 0.3f, 1});
}

void watchLevels(engine::World& world) {
    engine::GameObject& holder = world.createObject("LevelWatch");
    holder.addComponent<LevelWatch>();
    world.dontDestroyOnLoad(holder);
}

} // namespace game
