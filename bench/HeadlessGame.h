#pragma once
// The whole headless game for benchmarks, its saved progress and logs in a scratch folder of its own.
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "tests/support/TempDir.h"

namespace benchsupport {

struct HeadlessGame {
    /// app is null, and error says why, when the folder or the game cannot be made.
    explicit HeadlessGame(bool skipSplash = false) {
        try {
            dir = std::make_unique<testsupport::TempDir>("bench");
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        CommandLine options;
        options.headless = true;
        options.skipSplash = skipSplash;
        options.dataDir = dir->path().string();
        std::ostringstream err;
        app = GameApp::create(options, err);
        if (!app) error = err.str();
    }

    std::unique_ptr<testsupport::TempDir> dir; // outlives the game, which writes into it
    std::unique_ptr<GameApp> app;
    std::string error;
};

} // namespace benchsupport
