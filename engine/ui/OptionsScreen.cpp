/*
 * Shows the world's PlayerOptions on a panel and passes the player's changes back to them. The
 * rows are built once on creation; after that each operation changes the options and calls
 * refresh(), which rewrites the captions and sliders from the current values. onUpdate() compares
 * revision numbers to pick up changes made elsewhere. Rebinding runs over several frames: rebind()
 * starts a capture, and onUpdate() or onDisable() cancels one that is left unanswered. In a world
 * without player options the operations change nothing.
 */
#include "engine/ui/OptionsScreen.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/options/PlayerOptions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

/// The window sizes the options offer, smallest first (px).
constexpr std::array<std::pair<int, int>, 6> kWindowSizes = {
    {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};

std::string onOff(bool on) { return on ? "On" : "Off"; }

std::string qualityLabel(PictureQuality q) {
    return q == PictureQuality::Low ? "Low" : q == PictureQuality::High ? "High" : "Auto";
}

// An empty reference is skipped, so a text that is missing does not stop the rest of a refresh.
void setText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

} // namespace

void OptionsScreen::reflect(TypeBuilder<OptionsScreen>& t) {
    t.field("returnTo", &OptionsScreen::returnTo);
    t.field("gameRows", &OptionsScreen::gameRows);
    t.op("Open", &OptionsScreen::Open);
    t.op("Close", &OptionsScreen::Close);
    t.op("NextWindowSize", &OptionsScreen::NextWindowSize);
    t.op("ToggleFullscreen", &OptionsScreen::ToggleFullscreen);
    t.op("ToggleVsync", &OptionsScreen::ToggleVsync);
    t.op("NextQuality", &OptionsScreen::NextQuality);
    t.op("ResetToDefaults", &OptionsScreen::ResetToDefaults);
}

// Null when the world has no player options; callers test for that.
PlayerOptions* OptionsScreen::options() const { return world().subsystem<PlayerOptions>(); }

void OptionsScreen::onCreate() {
    if (!options())
        world().log().debug(describe() + ": this world keeps no player options; only the scene's own rows show");
    // Runs without options too, so the scene's own rows and the Back button still work.
    build();
}

void OptionsScreen::Open() {
    if (returnTo) returnTo->setActive(false);
    gameObject().setActive(true);
    // Comes after activation, since refresh() does nothing until the rows have been built.
    refresh();
}

void OptionsScreen::Close() {
    gameObject().setActive(false);
    if (returnTo) returnTo->setActive(true);
}

// Ends a pending capture when the screen is hidden, by Close() or otherwise, so that a later key
// press in the game is not taken as a binding.
void OptionsScreen::onDisable() {
    if (PlayerOptions* p = options(); p && p->capture()) p->cancelCapture();
}

void OptionsScreen::onUpdate() {
    PlayerOptions* p = options();
    if (!p) return;
    // Unscaled time keeps the limit running while the game's time is slowed or paused.
    if (p->capture() && world().time().unscaledTime() - m_captureStarted > kCaptureSeconds) p->cancelCapture();
    // Skips the work of rewriting every caption on frames where nothing changed.
    if (p->revision() != m_seen) refresh();
}

void OptionsScreen::NextWindowSize() {
    PlayerOptions* p = options();
    if (!p) return;
    const Options& now = p->current();
    const auto limit = p->displayLimit();
    // Without a known display limit all sizes fit; otherwise both width and height must.
    auto fits = [&](std::pair<int, int> s) { return !limit || (s.first <= limit->first && s.second <= limit->second); };
    // The next size up that fits the display, round to the smallest.
    auto next = std::find_if(kWindowSizes.begin(), kWindowSizes.end(), [&](auto s) {
        // Compares by width, then by height, so the current size need not be in the list: 1366 x
        // 768 goes to 1600 x 900.
        return fits(s) && (s.first > now.windowWidth || (s.first == now.windowWidth && s.second > now.windowHeight));
    });
    // On a display limited to 1920 x 1080, that size has no successor that fits and wraps to 960 x
    // 540.
    if (next == kWindowSizes.end()) next = kWindowSizes.begin();
    p->setWindowSize(next->first, next->second);
    refresh();
}

void OptionsScreen::ToggleFullscreen() {
    if (PlayerOptions* p = options()) p->setFullscreen(!p->current().fullscreen);
    refresh();
}

void OptionsScreen::ToggleVsync() {
    if (PlayerOptions* p = options()) p->setVsync(!p->current().vsync);
    refresh();
}

void OptionsScreen::NextQuality() {
    if (PlayerOptions* p = options()) {
        const PictureQuality now = p->current().quality;
        // Cycles Auto, Low, High and back to Auto.
        p->setQuality(now == PictureQuality::Auto  ? PictureQuality::Low
                      : now == PictureQuality::Low ? PictureQuality::High
                                                   : PictureQuality::Auto);
    }
    refresh();
}

void OptionsScreen::ResetToDefaults() {
    if (PlayerOptions* p = options()) p->resetToDefaults();
    refresh();
}

// Only starts the capture; the binding changes later, when the options receive the player's input.
// `slot` is 0 to 2, in the order the boxes were built.
void OptionsScreen::rebind(Action action, int slot) {
    PlayerOptions* p = options();
    if (!p) return;
    p->beginCapture(action, static_cast<PlayerOptions::Slot>(slot));
    // onUpdate() measures the time limit from here, so choosing another box starts it afresh.
    m_captureStarted = world().time().unscaledTime();
    // Shows "press..." in the chosen box at once.
    refresh();
}

// Copies the options to the screen, never the other way. Safe to call before the rows exist, when
// it returns without marking the revision as seen.
void OptionsScreen::refresh() {
    PlayerOptions* p = options();
    if (!p || !m_built) return;
    // Noted so that onUpdate() does not repeat this refresh for the same revision.
    m_seen = p->revision();
    const Options& o = p->current();
    // Must enclose both setValue calls: the slider listeners ignore changes while it is set.
    m_refreshing = true;
    if (m_volume) m_volume->setValue(static_cast<float>(o.volume));
    if (m_steering) m_steering->setValue(static_cast<float>(o.steering));
    m_refreshing = false;
    setText(m_volumeLabel, "Volume: " + std::to_string(o.volume) + "%");
    setText(m_steeringLabel, "Steering: " + std::to_string(o.steering) + "%");
    setText(m_window, std::to_string(o.windowWidth) + " x " + std::to_string(o.windowHeight));
    setText(m_fullscreen, onOff(o.fullscreen));
    setText(m_vsync, onOff(o.vsync));
    setText(m_quality, qualityLabel(o.quality));
    refreshBindings(*p);
}

void OptionsScreen::refreshBindings(const PlayerOptions& p) {
    const auto& capture = p.capture();
    for (int i = 0; i < kActionCount; ++i) {
        const Binding& b = p.current().binding(static_cast<Action>(i));
        // In slot order, to match the columns of m_bindings.
        const std::array<std::string, 3> shown = {b.key1, b.key2, padLabel(b.pad)};
        for (int slot = 0; slot < 3; ++slot) {
            const bool waiting =
                capture && static_cast<int>(capture->action) == i && static_cast<int>(capture->slot) == slot;
            // A waiting box hides its present binding behind "press..."; an unbound one shows "-"
            // so that it does not look blank.
            setText(m_bindings[static_cast<size_t>(i)][static_cast<size_t>(slot)],
                    waiting                                    ? "press..."
                    : shown[static_cast<size_t>(slot)].empty() ? "-"
                                                               : shown[static_cast<size_t>(slot)]);
        }
    }
    if (!capture) {
        setText(m_status, "Choose a box and press Enter, A or click it, then the new key or controller input");
        return;
    }
    // Made a std::string because the choice below gives a plain character pointer, and + needs a
    // string on one side.
    const std::string what(actionLabel(capture->action));
    setText(m_status, (capture->slot == PlayerOptions::Slot::Pad ? "Press a controller button or move a stick for "
                                                                 : "Press a key for ") +
                          what + " (Esc cancels, Backspace clears)");
}

} // namespace engine
