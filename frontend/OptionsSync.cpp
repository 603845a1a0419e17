#include "frontend/OptionsSync.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/options/PlayerOptions.h"
#include "frontend/audio/AudioDevice.h"
#include "frontend/input/InputMap.h"
#include "frontend/platform/GlWindow.h"

namespace frontend {

void OptionsSync::applyWindow(const engine::Options& now, GlWindow& window) {
    const engine::Options& was = *m_applied;
    if (now.fullscreen != was.fullscreen) window.setFullscreen(now.fullscreen);
    if (!now.fullscreen && (now.windowWidth != was.windowWidth || now.windowHeight != was.windowHeight))
        window.resize(now.windowWidth, now.windowHeight);
    if (now.vsync != was.vsync) window.setVsync(now.vsync);
}

void OptionsSync::update(engine::PlayerOptions& options, GlWindow& window, AudioDevice& audio, InputMap& input,
                         engine::Log& log) {
    if (options.revision() == m_revision) return;
    m_revision = options.revision();
    const engine::Options& now = options.current();
    if (!m_applied) {
        if (auto limit = window.displayLimit()) options.setDisplayLimit(limit->first, limit->second);
    } else {
        applyWindow(now, window);
    }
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
    m_applied = now;
}

} // namespace frontend
