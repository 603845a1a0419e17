#pragma once
// The player's options (engine/options/PlayerOptions.h) applied to the window, the 3D view, the sound and
// the input.
#include <cstdint>
#include <optional>

#include "engine/options/Options.h"
#include "frontend/render/RenderQuality.h"

namespace engine {
class Log;
class PlayerOptions;
} // namespace engine

namespace frontend {

class AudioDevice;
class GlWindow;
class InputMap;
class Renderer;

/// The renderer's quality for the player's choice: none for Auto (the window picks for its GL driver).
std::optional<RenderQuality> renderQualityFor(engine::PictureQuality quality);

class OptionsSync {
public:
    /// What Auto stands for on this window's GL driver (defaultRenderQuality of its GL_RENDERER).
    void setAutoQuality(RenderQuality quality) { m_autoQuality = quality; }

    /// Applies what changed since the last call. The first call takes the window and the 3D view as they
    /// opened (with the options already) and sets the master volume, the bindings and the display's size
    /// limit.
    void update(engine::PlayerOptions& options, GlWindow& window, Renderer& renderer, AudioDevice& audio,
                InputMap& input, engine::Log& log);

private:
    void applyWindow(const engine::Options& now, GlWindow& window);
    void applyQuality(engine::PictureQuality quality, Renderer& renderer, engine::Log& log);

    std::uint64_t m_revision = ~std::uint64_t(0);
    std::optional<engine::Options> m_applied;
    RenderQuality m_autoQuality = RenderQuality::Low;
};

} // namespace frontend
