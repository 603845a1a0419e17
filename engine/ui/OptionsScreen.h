#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/options/Options.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class PlayerOptions;
class Slider;
class Text;

/// The options screen, for any scene: put it on a panel under a Canvas (a RectLayout stretched over the
/// canvas, an Image as its backdrop), inactive, and bind a button to `OptionsScreen.Open`. It builds its
/// own rows when first opened: master volume, window size, full screen, vsync, picture quality (Auto, Low,
/// High), steering, and a key, a
/// second key and a controller input for each driving action, with Defaults and Back. The scene's own rows
/// (`gameRows`: the game's sound and music switches, which keep their saved keys) come first. While open it
/// hides `returnTo`; Back (or Esc) closes it and shows `returnTo` again.
///
/// The options are the world's PlayerOptions (engine/options/PlayerOptions.h): a change is applied by the
/// front end at once and saved in the settings file. A key or controller box starts a capture: the next
/// key or controller input the player presses is bound (Esc cancels, Backspace clears the box).
class OptionsScreen : public Component {
public:
    static constexpr double kCaptureSeconds = 8; ///< a capture nobody answers ends after this (real time)

    Ref<GameObject> returnTo;
    std::vector<Ref<GameObject>> gameRows;

    void Open();
    void Close();
    void NextWindowSize();
    void ToggleFullscreen();
    void ToggleVsync();
    void NextQuality();
    void ResetToDefaults();

    static void reflect(TypeBuilder<OptionsScreen>& t);

protected:
    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

private:
    PlayerOptions* options() const;
    void build();
    void buildGeneral(GameObject& column);
    void buildBindings(GameObject& column);
    void rebind(Action action, int slot);
    void refresh();
    void refreshBindings(const PlayerOptions& p);

    Ref<Text> m_status, m_volumeLabel, m_window, m_fullscreen, m_vsync, m_quality, m_steeringLabel;
    Ref<Slider> m_volume, m_steering;
    std::array<std::array<Ref<Text>, 3>, kActionCount> m_bindings;
    bool m_built = false;
    bool m_refreshing = false; ///< the screen sets its sliders from the options: not a player's change
    std::uint64_t m_seen = ~std::uint64_t(0);
    double m_captureStarted = 0;
};

} // namespace engine
