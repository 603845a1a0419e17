#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/options/Options.h"

namespace engine {

class Log;
struct LoadedOptions;

/// The options of one run: what the settings file holds, with what the command line sets for this run
/// over it. A change the player makes (the options screen) applies at once and is saved before the call
/// returns; it also replaces the command line's value of that option for the rest of the run. What the
/// command line set is never written to the file.
///
/// The front end applies current() whenever revision() changes. Rebinding goes through a capture: the
/// options screen asks for one, the front end hands it the next key or controller input the player presses.
class PlayerOptions {
public:
    /// What the command line sets for this run.
    struct Overrides {
        std::optional<int> width, height; ///< px
        std::optional<bool> fullscreen, vsync;
        std::optional<PictureQuality> quality;
    };
    /// Which part of a binding a capture fills.
    enum class Slot { Key1, Key2, Pad };
    struct Capture {
        Action action;
        Slot slot;
    };

    /// Options kept in the file at path; an empty path keeps them for this run only.
    PlayerOptions(Log& log, std::string path);

    /// Reads the file. Returns the warning to show the player (a bad file moved aside, an unreadable one),
    /// also written to the error log; empty when all went well.
    std::string load();
    /// Takes what a caller read from the file itself (its warning goes to the error log).
    void take(LoadedOptions loaded);
    /// The options in force with these overrides over these saved ones.
    static Options withOverrides(Options saved, const Overrides& overrides);
    void setOverrides(const Overrides& overrides);

    /// The options in force now.
    const Options& current() const { return m_current; }
    /// What the file holds (the player's own choices).
    const Options& saved() const { return m_saved; }
    const std::string& path() const { return m_path; }
    /// Counts every change of current(), so that whoever applies the options sees that they changed.
    std::uint64_t revision() const { return m_revision; }

    /// The largest window the display takes (px), which the options screen offers no size beyond; none headless.
    const std::optional<std::pair<int, int>>& displayLimit() const { return m_displayLimit; }
    void setDisplayLimit(int width, int height) { m_displayLimit = std::make_pair(width, height); }

    void setVolume(int percent);
    void setWindowSize(int width, int height);
    void setFullscreen(bool on);
    void setVsync(bool on);
    void setQuality(PictureQuality quality);
    void setSteering(int percent);
    /// Binds one slot of an action ("" unbinds it). The key or input leaves any other slot that had it.
    void setBinding(Action action, Slot slot, std::string name);
    /// Every option back to its default (the command line's values for this run are dropped too).
    void resetToDefaults();

    void beginCapture(Action action, Slot slot) {
        m_capture = Capture{action, slot};
        ++m_revision;
    }
    /// Ends a capture without a change (Esc, a timeout).
    void cancelCapture() {
        m_capture.reset();
        ++m_revision;
    }
    const std::optional<Capture>& capture() const { return m_capture; }
    /// Binds the captured slot to `name` ("" unbinds it) and ends the capture.
    void completeCapture(std::string name);

private:
    void changed();

    Log& m_log;
    std::string m_path;
    Options m_saved;
    Overrides m_overrides;
    Options m_current;
    std::optional<Capture> m_capture;
    std::optional<std::pair<int, int>> m_displayLimit;
    std::uint64_t m_revision = 0;
};

} // namespace engine
