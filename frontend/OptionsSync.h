#pragma once
// The player's options (engine/options/PlayerOptions.h) applied to the window, the sound and the input.
#include <cstdint>
#include <optional>

#include "engine/options/Options.h"

namespace engine {
class Log;
class PlayerOptions;
} // namespace engine

namespace frontend {

class AudioDevice;
class GlWindow;
class InputMap;

class OptionsSync {
public:
    /// Applies what changed since the last call. The first call takes the window as it opened (with the
    /// options already) and sets the master volume, the bindings and the display's size limit.
    void update(engine::PlayerOptions& options, GlWindow& window, AudioDevice& audio, InputMap& input,
                engine::Log& log);

private:
    void applyWindow(const engine::Options& now, GlWindow& window);

    std::uint64_t m_revision = ~std::uint64_t(0);
    std::optional<engine::Options> m_applied;
};

} // namespace frontend
