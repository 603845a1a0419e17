#pragma once
// The headless game as the level proofs start it: past the splash, seeded (the same drive every run) and
// saving nothing, in a data folder of its own.
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/GameApp.h"
#include "tests/support/TempDir.h"

namespace testsupport {

struct MenuGame {
    explicit MenuGame(std::string_view purpose) : dir(purpose) {
        CommandLine options;
        options.headless = true;
        options.skipSplash = true;
        options.noSave = true;
        options.seed = 11;
        options.dataDir = dir.path().string();
        std::ostringstream err;
        app = GameApp::create(options, err);
        error = err.str();
    }
    void frame() { app->frame(1.0 / 60); }

    TempDir dir; // outlives the game, which writes into it
    std::unique_ptr<GameApp> app;
    std::string error; ///< why app is null
};

} // namespace testsupport
