#pragma once
// The game's world on a content folder (the shipped one unless told), with physics, for the level
// benchmarks: the level lab loaded to its first frame, or levels read and built into it.
#include <memory>
#include <string>

#include "tests/support/HeadlessWorld.h"

namespace benchsupport {

struct LabWorld : testsupport::HeadlessWorld {
    explicit LabWorld(const std::string& content = STUNTFALL_CONTENT) : HeadlessWorld(content) {}
    /// Loads the level lab and runs its first frame, which plays the lab's level.
    bool loadLab() {
        if (!world->loadSceneNow("LevelLab")) return false;
        world->frame(1.0 / 60);
        return true;
    }
    /// A file of the content folder, or "" when it cannot be read.
    std::string text(const std::string& file) const {
        std::string out, error;
        world->content().read(file, out, error);
        return out;
    }
};

} // namespace benchsupport
