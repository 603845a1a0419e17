/*
 * Keeps the player's saved options apart from the command line's overrides and derives the options
 * in force from the two. Each setter edits the saved copy, drops the override of the same option
 * if there is one, and ends in changed(), which rebuilds the current options, raises the revision
 * and writes the file. Only the saved copy is written.
 */
#include "engine/options/PlayerOptions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/options/OptionsFile.h"

namespace engine {

PlayerOptions::PlayerOptions(Log& log, std::string path) : m_log(log), m_path(std::move(path)) {}

std::string PlayerOptions::load() {
    if (m_path.empty()) return {};
    LoadedOptions loaded = loadOptionsFile(m_path);
    // Copied out first, because take is handed the whole struct by move.
    std::string warning = loaded.warning;
    take(std::move(loaded));
    return warning;
}

void PlayerOptions::take(LoadedOptions loaded) {
    m_saved = loaded.options;
    if (!loaded.warning.empty()) m_log.error(loaded.warning);
    // Puts the overrides already set back over the newly loaded options, so loading and setting
    // overrides may come in either order.
    setOverrides(m_overrides);
}

Options PlayerOptions::withOverrides(Options saved, const Overrides& o) {
    // A width without a height, or the reverse, has no effect.
    if (o.width && o.height) {
        saved.windowWidth = *o.width;
        saved.windowHeight = *o.height;
    }
    if (o.fullscreen) saved.fullscreen = *o.fullscreen;
    if (o.vsync) saved.vsync = *o.vsync;
    if (o.quality) saved.quality = *o.quality;
    return saved;
}

void PlayerOptions::setOverrides(const Overrides& overrides) {
    m_overrides = overrides;
    m_current = withOverrides(m_saved, m_overrides);
    // Rises on every call, even if the resulting options are equal to the old ones.
    ++m_revision;
}

void PlayerOptions::changed() {
    setOverrides(m_overrides);
    if (m_path.empty()) return;
    std::string error;
    // A failed save is only logged; the change stays in force for this run.
    if (!saveOptionsFile(m_path, m_saved, error)) m_log.error("options not saved: " + error);
}

void PlayerOptions::setVolume(int percent) {
    m_saved.volume = std::clamp(percent, Options::kMinVolume, Options::kMaxVolume);
    changed();
}

void PlayerOptions::setWindowSize(int width, int height) {
    m_saved.windowWidth = std::clamp(width, Options::kMinWindow, Options::kMaxWindow);
    m_saved.windowHeight = std::clamp(height, Options::kMinWindow, Options::kMaxWindow);
    // Both go together, otherwise the command line's size would still cover the one just chosen.
    m_overrides.width.reset();
    m_overrides.height.reset();
    changed();
}

void PlayerOptions::setFullscreen(bool on) {
    m_saved.fullscreen = on;
    m_overrides.fullscreen.reset();
    changed();
}

void PlayerOptions::setVsync(bool on) {
    m_saved.vsync = on;
    m_overrides.vsync.reset();
    changed();
}

void PlayerOptions::setQuality(PictureQuality quality) {
    m_saved.quality = quality;
    m_overrides.quality.reset();
    changed();
}

void PlayerOptions::setSteering(int percent) {
    m_saved.steering = std::clamp(percent, Options::kMinSteering, Options::kMaxSteering);
    changed();
}

void PlayerOptions::setBinding(Action action, Slot slot, std::string name) {
    // A key or controller input drives one action: binding it here takes it from wherever it was.
    if (!name.empty())
        for (Binding& other : m_saved.bindings)
            for (std::string* held : {&other.key1, &other.key2, &other.pad})
                if (*held == name) held->clear();
    // Filled after the clearing above, which would otherwise wipe the new name too. Binding
    // "Space" to the brake, for example, first empties the handbrake's default key1.
    Binding& b = m_saved.binding(action);
    (slot == Slot::Key1 ? b.key1 : slot == Slot::Key2 ? b.key2 : b.pad) = std::move(name);
    changed();
}

void PlayerOptions::resetToDefaults() {
    m_saved = Options{};
    // Must come before changed(), which lays m_overrides over the saved options again.
    m_overrides = {};
    m_capture.reset();
    changed();
}

void PlayerOptions::completeCapture(std::string name) {
    if (!m_capture) return;
    const Capture c = *m_capture;
    // The capture is copied and ended before binding, so it is already over when the revision
    // rises. With no capture running, the name is ignored.
    m_capture.reset();
    setBinding(c.action, c.slot, std::move(name));
}

} // namespace engine
