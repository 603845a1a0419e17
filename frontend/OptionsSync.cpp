/*
 * Carries the player's options into the window, the renderer, the mixer and the input map, and
 * does nothing while the options' revision stays the same. On a new revision, update() compares
 * the current options with m_applied, the copy kept from the previous pass, and leaves window and
 * picture differences to the two apply helpers. Volume and key capture are sent on each new
 * revision; bindings go out on the first pass and when they or the steering differ.
 */
#include "frontend/OptionsSync.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/options/PlayerOptions.h"
#include "frontend/audio/AudioDevice.h"
#include "frontend/input/InputMap.h"
#include "frontend/platform/GlWindow.h"
#include "frontend/render/Renderer.h"

namespace frontend {

std::optional<RenderQuality> renderQualityFor(engine::PictureQuality quality) {
    switch (quality) {
    case engine::PictureQuality::Low: return RenderQuality::Low;
    case engine::PictureQuality::High: return RenderQuality::High;
    case engine::PictureQuality::Auto: break;
    }
    return std::nullopt;
}

void OptionsSync::applyQuality(engine::PictureQuality quality, Renderer& renderer, engine::Log& log) {
    // Auto maps to no quality, so m_autoQuality stands in; it is Low until setAutoQuality() is
    // called.
    const RenderQuality wanted = renderQualityFor(quality).value_or(m_autoQuality);
    if (wanted == renderer.quality()) return;
    std::string error;
    // A quality that cannot be built leaves the renderer as it was: the game goes on at the old picture.
    if (!renderer.setQuality(wanted, error)) {
        log.error(std::string("picture quality ") + renderQualityName(wanted) + " not applied: " + error);
        return;
    }
    log.debug(std::string("picture quality: ") + renderQualityName(renderer.quality()));
}

void OptionsSync::applyWindow(const engine::Options& now, GlWindow& window) {
    const engine::Options& was = *m_applied;
    // Fullscreen goes first, so a size changed in the same revision reaches a window already told
    // to leave it.
    if (now.fullscreen != was.fullscreen) window.setFullscreen(now.fullscreen);
    if (!now.fullscreen && (now.windowWidth != was.windowWidth || now.windowHeight != was.windowHeight))
        window.resize(now.windowWidth, now.windowHeight);
    if (now.vsync != was.vsync) window.setVsync(now.vsync);
}

void OptionsSync::update(engine::PlayerOptions& options, GlWindow& window, Renderer& renderer, AudioDevice& audio,
                         InputMap& input, engine::Log& log) {
    if (options.revision() == m_revision) return;
    // Recorded before anything is applied, so a revision that moves during this pass still counts
    // as new on the next call.
    m_revision = options.revision();
    const engine::Options& now = options.current();
    if (!m_applied) {
        if (auto limit = window.displayLimit()) options.setDisplayLimit(limit->first, limit->second);
    } else {
        applyWindow(now, window);
        if (now.quality != m_applied->quality) applyQuality(now.quality, renderer, log);
    }
    // The option is a percentage: 80 becomes 0.8.
    audio.setMasterVolume(static_cast<float>(now.volume) / 100.0f);
    if (!m_applied || m_applied->bindings != now.bindings || m_applied->steering != now.steering) {
        std::vector<std::string> problems;
        input.setBindings(KeyBindings::from(now, &problems));
        for (const std::string& p : problems) log.error(options.path() + ": " + p);
    }
    const auto& capture = options.capture();
    input.setCapture(!capture                                            ? InputMap::Capture::None
                     : capture->slot == engine::PlayerOptions::Slot::Pad ? InputMap::Capture::Pad
                                                                         : InputMap::Capture::Key);
    // Stored even if a quality could not be built, so the failed choice is not retried until the
    // quality option changes.
    m_applied = now;
}

} // namespace frontend
