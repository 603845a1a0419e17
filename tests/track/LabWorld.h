#pragma once
// The level lab scene running headless with its physics, as the game runs it: the shared ground of the
// level and autopilot tests.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "game/autopilot/Autopilot.h"
#include "game/track/LevelLab.h"
#include "game/track/TrackLevel.h"
#include "tests/support/HeadlessWorld.h"

namespace tracktest {

struct LabWorld : testsupport::HeadlessWorld {
    explicit LabWorld(bool loadLab = true) : HeadlessWorld(STUNTFALL_CONTENT) {
        if (!loadLab) return;
        std::vector<engine::Diagnostic> problems;
        const bool loaded = world->loadSceneNow("LevelLab", &problems);
        for (const auto& p : problems) ADD_FAILURE() << p.toString();
        EXPECT_TRUE(loaded);
        frames(1);
    }

    game::LevelLab& lab() const { return *world->findObjectOfType<game::LevelLab>(); }
    game::Autopilot& autopilot() const { return *world->findObjectOfType<game::Autopilot>(); }
    engine::GameObject& car() const { return *world->findPath("/TestCar"); }

    /// Plays a level of a mode as the lab does, and runs a frame.
    engine::GameObject& play(int mode, int level) {
        lab().mode = mode;
        lab().level = level;
        lab().Play();
        frames(1);
        return *activeLevel();
    }
    engine::GameObject* activeLevel() const {
        auto* level = world->findObjectOfType<game::TrackLevel>();
        return level ? &level->gameObject() : nullptr;
    }
    /// Drives with the autopilot until it has parked or given up, or the time is out (s of play).
    void driveUntilDone(double limit) {
        autopilot().engaged = true;
        for (double t = 0; t < limit && !autopilot().arrived && !autopilot().gaveUp; t += 0.5) seconds(0.5);
    }

    int errorLines() const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.channel == engine::LogChannel::Error;
        return n;
    }
};

/// Every object below root (root included) that passes a test.
template <class Test>
std::vector<engine::GameObject*> objectsBelow(engine::GameObject& root, Test test) {
    std::vector<engine::GameObject*> found;
    if (test(root)) found.push_back(&root);
    for (const auto& child : root.children()) {
        auto more = objectsBelow(*child, test);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

inline std::size_t tagged(engine::GameObject& root, std::string_view tag) {
    return objectsBelow(root, [&](engine::GameObject& o) { return o.compareTag(tag); }).size();
}
inline std::size_t named(engine::GameObject& root, std::string_view name) {
    return objectsBelow(root, [&](engine::GameObject& o) { return o.name() == name; }).size();
}

} // namespace tracktest
