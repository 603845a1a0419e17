#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Overlay.h"

namespace engine {
class World;
}

namespace game {

class TrackLevel;
struct LevelLayout;

/// For level makers (`--watch`): rebuilds the level being played when its file changes on disk, looking at
/// the file every 50 ms of real time. The car stays where it is when the new course still runs there (or
/// it is in the air), else it goes to the nearest place a fall would put it back. A file with problems
/// leaves the running level alone: its located problems go to the error log and stay on screen until the
/// file reads clean again. Lives on an object of its own that outlasts scene loads.
class LevelWatch : public engine::OverlayPainter {
public:
    /// The problems of the last change that did not read clean, "levels/NAME.lvl:LINE: piece: message".
    std::vector<std::string> problems;
    int rebuilds = 0; ///< courses rebuilt from a changed file in this run

    /// Looks at the files of the levels being played now.
    void Poll();

    static void reflect(engine::TypeBuilder<LevelWatch>& t);

protected:
    void onUpdate() override;
    void onOverlay(engine::Overlay& overlay) override;

private:
    void check(TrackLevel& level);
    void keepCar(const LevelLayout& layout);

    std::chrono::steady_clock::time_point m_lastPoll{};
};

/// Starts watching the level files of whatever the world plays, from now on and across scene loads.
void watchLevels(engine::World& world);

} // namespace game
