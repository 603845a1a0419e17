#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiNavigation.h"
#include "frontend/FrameStats.h"
#include "frontend/Host.h"
#include "frontend/OptionsSync.h"
#include "frontend/audio/AudioDevice.h"
#include "frontend/audio/AudioSync.h"
#include "frontend/input/InputMap.h"
#include "frontend/input/PointerControls.h"
#include "frontend/platform/GlWindow.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/Renderer.h"
#include "frontend/ui/AdsOverlay.h"
#include "frontend/ui/ImGuiLayer.h"
#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiPainter.h"
#include "frontend/ui/UiTree.h"

namespace frontend {

/// One windowed run: the window, its input, the 3D view, the UI and the sound, around a Host's game.
/// Each frame: window events; the keyboard and controllers into the controls; the host's script; the
/// game's frame; sound; the UI (presses, then drawing); the 3D view under it; screenshots; swap.
class GameWindow final : public Window {
public:
    GameWindow(Host& host, WindowOptions options);
    ~GameWindow() override;

    /// Opens everything; false with a reason (`refused`: the size the options insist on cannot be had).
    bool open(std::string& error, bool* refused = nullptr);

    // Window
    double step() override;
    bool closed() const override { return m_quit; }
    int run() override;
    std::string bench(int frames) override;

    // FrameContext
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool requestScreenshot(const std::string& path, std::string* error) override;
    void holdPointer(float x, float y, bool pressed) override;
    void releasePointer() override { m_synthetic.reset(); }
    bool setKey(const std::string& keyName, bool down) override;
    bool setPad(const std::string& name, float value) override;
    std::optional<ScreenRect> screenRectOf(const engine::GameObject& object) const override;

private:
    struct Finger {
        engine::Vec2 position{0};
        bool down = true;
    };
    bool pollEvents();
    void handleFinger(const SDL_Event& e);
    std::vector<Pointer> pointers() const;
    void applyActions(double realSeconds);
    void navigate(const std::vector<NavCommand>& commands);
    /// The world's focus (engine/ui/UiNavigation.h), or the window's own for a world without one.
    engine::UiNavigation& navigation();
    /// The window as the UI is laid out in: less the banner's strip while a banner shows.
    engine::Screen screen() const;
    /// The drive's on-screen controls are up: the keys and the controller drive, and only the way back
    /// (Esc, B) reaches the UI.
    bool driving() const;
    /// An advertisement's card or video covers the game.
    bool adCovers() const;
    void frame(double realSeconds, FrameTimes& times);
    void updateUi();
    void paintUi(double realSeconds);
    void drawScene();
    void saveScreenshots();
    /// Waits for each pass of a frame to finish and times it (the benchmark's frames only).
    void setTimedPasses(bool timed);

    Host& m_host;
    WindowOptions m_options;
    GlWindow m_window;
    ImGuiLayer m_imgui;
    Renderer m_renderer;
    AudioDevice m_audio;
    std::unique_ptr<AudioSync> m_audioSync;
    InputMap m_input;
    PointerControls m_pointerControls;
    InputActions m_actions;
    UiTree m_tree;
    UiInput m_uiInput;
    std::unique_ptr<UiPainter> m_painter;
    AdsOverlay m_ads;
    RenderFrame m_scene;
    std::uint64_t m_drawnScenes = 0; ///< the world's scene loads when the renderer last heard of one
    FrameStats::Clock::time_point m_lastStep{};
    bool m_stepped = false;
    FrameTimes m_lastTimes;
    bool m_showHelp = false;
    std::unique_ptr<engine::UiNavigation> m_ownNavigation;
    OptionsSync m_optionsSync;
    bool m_pointerLast = false;    ///< the pointer moved or pressed since the keys or controller last navigated
    int m_width = 0, m_height = 0; ///< window coordinates
    int m_pixelWidth = 0, m_pixelHeight = 0; ///< framebuffer pixels
    std::optional<std::pair<engine::Vec2, bool>> m_synthetic;
    std::map<SDL_FingerID, Finger> m_fingers;
    std::vector<std::string> m_screenshots;
    int m_screenshotCount = 0;
    bool m_quit = false;
    bool m_timedPasses = false;
};

} // namespace frontend
